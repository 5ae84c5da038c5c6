// A data folder copied from the Windows program into the program's data folder, started through
// the real start-up in each variant (names as written, names in other cases, folder names in
// Windows-1252 bytes or with decomposed accents, a table saved from Notepad in UTF-8, Windows
// paths for pictures and tables, Param.ini exactly as copied): the company, its tables, journal,
// reminders, word list, layouts, pictures and documents are found; an old invoice opens and makes its PDF; a new invoice takes the next
// number in the existing folders; and a start and a close without an edit change only the keys
// the close writes, each keeping its meaning. With no data folder to be found, the configuration
// window points the start at one.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/docs_ini.h"
#include "document/fichiers_documents.h"
#include "document/rappels.h"
#include "lists/frmRappels.h"
#include "payments/frmPay.h"
#include "spelling/modOrthographe_dico.h"
#include "platform/ini.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace demarrage;
namespace dw = dossierwindows;

// Every file under Folder with its bytes, by its path on disk relative to Folder.
QMap<QByteArray, QByteArray> Contenu(const QString& Folder) { return dw::ContenuBrut(QFile::encodeName(Folder)); }

// The files added, removed or changed between two contents.
QStringList Changes(const QMap<QByteArray, QByteArray>& Avant, const QMap<QByteArray, QByteArray>& Apres) {
  QStringList out;
  for (auto it = Apres.begin(); it != Apres.end(); ++it)
    if (!Avant.contains(it.key()) || Avant.value(it.key()) != it.value()) out << platform::paths::decodeName(it.key());
  for (auto it = Avant.begin(); it != Avant.end(); ++it)
    if (!Apres.contains(it.key())) out << platform::paths::decodeName(it.key()) + QStringLiteral(" (supprimé)");
  return out;
}

// Each key of the settings file before, as "[section] key: before -> after" when its value has
// another meaning after (a flag read as a flag, a number as a number, anything else as text).
QStringList SensChanges(const QByteArray& Avant, const QByteArray& Apres) {
  platform::ini::IniDocument a, b;
  a.parse(Avant);
  b.parse(Apres);
  QStringList out;
  for (const QString& s : a.sectionNames())
    for (const QString& k : a.keyNames(s)) {
      const QString va = a.value(s, k).value_or(QString());
      const std::optional<QString> vb = b.value(s, k);
      if (vb && *vb == va) continue;
      if (vb && !va.isEmpty() && !vb->isEmpty()) {
        const auto na = platform::regional::toDouble(va), nb = platform::regional::toDouble(*vb);
        if (na && nb && *na == *nb) continue;
        const auto drapeau = [](const QString& v) {
          return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                 v.compare(QLatin1String("vrai"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
        };
        const auto faux = [](const QString& v) {
          return v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                 v.compare(QLatin1String("faux"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0");
        };
        if ((drapeau(va) && drapeau(*vb)) || (faux(va) && faux(*vb))) continue;
      }
      out << QStringLiteral("[%1] %2: %3 -> %4").arg(s, k, va, vb.value_or(QStringLiteral("<absente>")));
    }
  return out;
}

struct Variante {
  const char* nom;
  dw::Options options;
  const char* payees;  // the paid invoices' folder of 2023 as its name stands on disk
};
void PrintTo(const Variante& v, std::ostream* os) { *os << v.nom; }

class DossierCopie : public AccueilVide, public ::testing::WithParamInterface<Variante> {
 protected:
  void SetUp() override {
    AccueilVide::SetUp();
    dw::SupprimeBrut(DossierDefaut());
    d = {DossierDefaut(), GetParam().options};
    ASSERT_TRUE(d.Construit());
    // The folder holds the names in the variant's bytes.
    const QByteArray factures = QFile::encodeName(DossierDefaut()) + "/2023/" + d.nom("Factures").toUtf8();
    ASSERT_TRUE(dw::NomsBruts(factures).contains(QByteArray(GetParam().payees)))
        << dw::Texte(dw::NomsBruts(factures));
  }
  void TearDown() override {
    AccueilVide::TearDown();
    dw::SupprimeBrut(DossierDefaut());
  }
  // Starts the program; Param.ini as copied is adopted with a notice.
  void Demarre(uitest::Dialogs& dlg) {
    if (d.o.paramCopie)
      dlg.expectMsgBox(ui::testing::contains("n'existe pas sur cet ordinateur"), ui::vbOK)
          .buttons(ui::vbOKOnly | ui::vbInformation);
    // The twin of a state's folder is said once.
    if (d.o.encodages) dlg.expectMsgBox(ui::testing::contains("portent le même nom"), ui::vbOK);
    ASSERT_TRUE(Module1::Main());
  }
  dw::Dossier d;
};

TEST_P(DossierCopie, StartsWithTheCompanyTablesPicturesAndDocuments) {
  uitest::Dialogs dlg;
  Demarre(dlg);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Module1::DataPath, DossierDefaut());
  EXPECT_EQ(Module1::NbClients, 4);
  EXPECT_EQ(Module1::NbArticles, d.o.encodages ? 3 : 2);
  for (const QString& f : {Module1::FichierLangue, Module1::FichierClients, Module1::FichierArticles,
                           Module1::FichierJournal, Module1::FichierModesP})
    EXPECT_TRUE(platform::paths::fileExists(f)) << f.toStdString();
  EXPECT_FALSE(Module1::bReparerLangue);
  EXPECT_EQ(frmMain->lblSociete[0].caption(), QString::fromUtf8(dw::kSociete));
  // The pictures are shown; their settings keep the paths as stored.
  EXPECT_FALSE(frmMain->imgLogo.picture().isNull());
  EXPECT_EQ(frmMain->imgLogo.tag(), d.logoStocke());
  EXPECT_EQ(frmMain->chkLogo[0].value(), 1);
  EXPECT_FALSE(frmMain->imgBas.picture().isNull());
  EXPECT_EQ(frmMain->imgBas.tag(), d.imgBasStocke());
  // The documents of every state, family and year are found where they lie, and read.
  for (const auto& doc : dw::Dossier::kDocuments) {
    SCOPED_TRACE(doc.numero);
    const QStringList f = modFiles::FichiersDuNumero(QString::fromLatin1(doc.numero), doc.famille,
                                                     QString::fromLatin1(doc.annee), {doc.etat});
    EXPECT_EQ(f.size(), 1);
    if (f.size() != 1) continue;
    EXPECT_EQ(modFiles::LitIni("Facture", "NFacture", f.first(), ""), QString::fromLatin1(doc.numero));
    EXPECT_EQ(QFileInfo(f.first()).dir().dirName().normalized(QString::NormalizationForm_C).toUpper(),
              dw::Dossier::NomEtat(doc.famille, doc.etat).toUpper())
        << f.first().toStdString();
  }
  // The table saved in UTF-8 is read as the text it holds.
  EXPECT_TRUE(Module1::TabArticles.contains(
      d.o.articlesUtf8 ? QString::fromUtf8(dw::kArticleUtf8) : QStringLiteral("A2;Vis;0,20;1;;0,1;500;pce")))
      << Module1::TabArticles.join(" | ").toStdString();
  // The journal's rows, the reminders, the word list and the custom layouts.
  // (The journal is read when a window needs it.)
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierJournal, 4));
  EXPECT_EQ(Module1::NbJournal, 3);
  // The reminders window lists both reminders; closing it leaves their file as it was.
  const QByteArray rappelsAvant = dw::LitBrut(platform::paths::onDisk(rappels::Fichier()));
  ASSERT_FALSE(rappelsAvant.isEmpty()) << rappels::Fichier().toStdString();
  dlg.expectModal<FrmRappels>([](FrmRappels& f) {
    ASSERT_EQ(f.gridRappels.rows(), 3);
    for (int k = 0; k < 2; ++k)
      EXPECT_EQ(f.gridRappels.textMatrix(k + 1, 0) + ';' + f.gridRappels.textMatrix(k + 1, 1) + ';' +
                    f.gridRappels.textMatrix(k + 1, 2),
                QString::fromUtf8(dw::kRappels[k]));
    f.cmdClose.click();
  });
  frmMain->AfficheRappels();
  dlg.verify();
  EXPECT_EQ(dw::LitBrut(platform::paths::onDisk(rappels::Fichier())), rappelsAvant);
  modOrthographe::ChargeDico();
  EXPECT_TRUE(modOrthographe::MotConnu(QStringLiteral("chêne")));
  EXPECT_EQ(docs_ini::NomsDocs(docs_ini::FichierDocs(Module1::DataPath)),
            (QStringList{QStringLiteral("Bon de commande"), QStringLiteral("Étiquette")}));
}

TEST_P(DossierCopie, AStartAndACloseWithoutAnEditChangeOnlyTheKeysTheCloseWrites) {
  const auto avant = Contenu(DossierDefaut());
  {
    uitest::Dialogs dlg;
    Demarre(dlg);
    if (HasFatalFailure()) return;
    frmMain.Unload();
  }
  const auto apres = Contenu(DossierDefaut());
  const QStringList changes = Changes(avant, apres);
  EXPECT_TRUE(changes.isEmpty() || changes == QStringList{QStringLiteral("Param.ini")})
      << changes.join(", ").toStdString();
  // Within Param.ini, only the company folder of a copied Param.ini is rewritten to this folder.
  const QStringList sens = SensChanges(avant.value("Param.ini"), apres.value("Param.ini"));
  const QStringList attendus =
      d.o.paramCopie ? QStringList{QStringLiteral("[XlPath] InstallPath: %1 -> %2")
                                       .arg(dw::DossierWindows(), DossierDefaut())}
                     : QStringList{};
  EXPECT_EQ(sens, attendus) << sens.join("\n").toStdString();
  // Flags keep the words they were stored with.
  for (const auto& [cle, texte] : {std::pair{"FontBold", "Vrai"}, std::pair{"fDate", "True"},
                                   std::pair{"FontItalic", "False"}})
    EXPECT_EQ(modFiles::LitIni("Societe", cle, DossierDefaut() + "/Param.ini", ""), texte) << cle;
}

TEST_P(DossierCopie, AnOldInvoiceMakesItsPdfAndANewInvoiceTakesTheNextNumber) {
  uitest::Dialogs dlg;
  Demarre(dlg);
  if (HasFatalFailure()) return;
  FrmMain& m = *frmMain;
  const QStringList anciens =
      modFiles::FichiersDuNumero(QString::fromLatin1(dw::kFactureAncienne), 2, QStringLiteral("2023"));
  ASSERT_EQ(anciens.size(), 1);
  // The old invoice keeps the VAT rates it was made with.
  dlg.expectMsgBox(ui::testing::contains("taux de TVA différents"), ui::vbOK);
  ASSERT_TRUE(m.OuvreFichier(anciens.first(), false));
  EXPECT_EQ(m.ucNFact1.Numero, QString::fromLatin1(dw::kFactureAncienne));
  EXPECT_EQ(m.lblClient[0].caption(), "Atelier Nord");
  const QString pdf = m.CreatePDFFile(0, 0, QString(), 0, 1);
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(testenv::readAll(pdf).startsWith("%PDF"));
  dlg.verify();

  // A new invoice is saved in this year's existing folder for invoices in progress, and the
  // next number is counted on.
  const QString enCours = QFileInfo(modFiles::FichiersDuNumero(QString::fromLatin1(dw::kDerniereFacture), 2,
                                                               QStringLiteral("2024"))
                                        .value(0))
                              .absolutePath();
  const QStringList avant = QDir(enCours).entryList(QDir::Files);
  const QStringList annee = QDir(DossierDefaut() + "/2024").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_TRUE(m.NewFD(2));
  m.lblClient[0].setCaption(QStringLiteral("Dupont SA"));
  m.txtD[0].setText(QStringLiteral("Porte en chêne"));
  m.lstArticles.setVisible(false);
  m.txtU[0].setText(QStringLiteral("100"));
  m.txtQ[0].setText(QStringLiteral("1"));
  m.cmbTVA[0].setListIndex(1);
  m.Montant(0);
  dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
  ASSERT_TRUE(m.EnregistrerDoc());
  const QStringList apres = QDir(enCours).entryList(QDir::Files);
  ASSERT_EQ(apres.size(), avant.size() + 1) << apres.join(", ").toStdString();
  EXPECT_EQ(QDir(DossierDefaut() + "/2024").entryList(QDir::Dirs | QDir::NoDotAndDotDot), annee);
  EXPECT_EQ(modFiles::LitIni("Numero", "Facture", DossierDefaut() + "/Param.ini", ""),
            QString::number(QString::fromLatin1(dw::kProchainNumero).toInt() + 1));
}

// "Ouvrir" > "Recherche": the journal window lists the copied documents; the last invoice, chosen
// in it, opens in the editor.
TEST_P(DossierCopie, TheSearchOpensTheLastInvoice) {
  uitest::Dialogs dlg;
  Demarre(dlg);
  if (HasFatalFailure()) return;
  FrmMain& m = *frmMain;
  QStringList listes;
  dlg.expectModal<FrmPay>([&](FrmPay& f) {
    for (int i = 1; i < f.gridFact.rows(); ++i) {
      listes << f.gridFact.textMatrix(i, 0) + ' ' + f.gridFact.textMatrix(i, 2);
      if (f.gridFact.textMatrix(i, 2) == QLatin1String(dw::kDerniereFacture)) f.cmbNFacture.setListIndex(i - 1);
    }
    ASSERT_GE(f.cmbNFacture.listIndex(), 0) << listes.join(", ").toStdString();
    dlg.expectMsgBox(ui::testing::contains("taux de TVA différents"), ui::vbOK);
    f.cmdOpen[0].click();
    EXPECT_FALSE(frmPay.isLoaded());
  });
  m.mnuPayOpen.click();
  dlg.verify();
  listes.sort();
  EXPECT_EQ(listes, (QStringList{"C F-2024-17", "D D-2024-2", "D D-2024-3", "O F-2024-16"}));
  EXPECT_EQ(m.ucNFact1.Numero, QString::fromLatin1(dw::kDerniereFacture));
  EXPECT_EQ(m.lblClient[0].caption(), "Atelier Nord");
}

INSTANTIATE_TEST_SUITE_P(
    Variantes, DossierCopie,
    ::testing::Values(
        Variante{"NomsTelsQuels", {}, "Pay\xc3\xa9" "es"},
        Variante{"NomsDAutreCasse", {true, false, false}, "PAY\xc3\x89" "ES"},
        Variante{"CheminsWindows", {false, true, false}, "Pay\xc3\xa9" "es"},
        Variante{"ParamTelQueCopie", {false, true, true}, "Pay\xc3\xa9" "es"},
        Variante{"ParamTelQueCopieAutreCasse", {true, true, true}, "PAY\xc3\x89" "ES"},
        Variante{"NomsWindows1252", {false, false, false, true}, "Pay\xe9" "es"},
        Variante{"NomsWindows1252CopieComplete", {true, true, true, true, false, true}, "PAY\xc9" "ES"},
        Variante{"NomsNfd", {false, false, false, false, true}, "Paye\xcc\x81" "es"},
        Variante{"NomsNfdAutreCasse", {true, false, false, false, true}, "PAYE\xcc\x81" "ES"},
        Variante{"ArticlesUtf8", {false, false, false, false, false, true}, "Pay\xc3\xa9" "es"},
        Variante{"Encodages", {.encodages = true}, "Pay\xc3\xa9" "es"}),
    [](const auto& i) { return std::string(i.param.nom); });

// The folder whose files come in every encoding, with a twin folder: a day's work on it (a start,
// an invoice filed in the twin under its client's name in decomposed accents opened, changed and
// saved, a close) changes the bytes of what the user changed alone, each file in the form it came
// in and in the folder it came from.
class DossierEncodages : public DossierCopie {};

TEST_P(DossierEncodages, AnEditAndASaveChangeOnlyWhatTheUserChanged) {
  const auto avant = Contenu(DossierDefaut());
  const QString client = QString::fromUtf8(dw::kClientNfd);
  {
    uitest::Dialogs dlg;
    Demarre(dlg);
    if (HasFatalFailure()) return;
    FrmMain& m = *frmMain;
    // The settings in UTF-16 are read: the company, the rates and the counter.
    EXPECT_EQ(m.lblSociete[0].caption(), QString::fromUtf8(dw::kSociete));
    EXPECT_EQ(modFiles::LitIni("TVA", "Taux1", DossierDefaut() + "/Param.ini", ""), QStringLiteral("20,0"));
    EXPECT_EQ(docs_ini::NomsDocs(docs_ini::FichierDocs(Module1::DataPath)),
              (QStringList{QStringLiteral("Bon de commande"), QStringLiteral("Étiquette")}));
    EXPECT_TRUE(Module1::TabArticles.contains(QString::fromUtf8(dw::kArticleOslash)))
        << Module1::TabArticles.join(" | ").toStdString();
    const QStringList f = modFiles::FichiersDuNumero(QString::fromLatin1(dw::kFactureNfd), 2, QStringLiteral("2024"));
    ASSERT_EQ(f.size(), 1);
    dlg.expectMsgBox(ui::testing::contains("taux de TVA différents"), ui::vbOK);
    ASSERT_TRUE(m.OuvreFichier(f.first(), false));
    dlg.verify();
    EXPECT_EQ(m.lblClient[0].tag(), client);
    m.txtQ[0].setText(QStringLiteral("3"));
    m.Montant(0);
    dlg.expectMsgBox(modFiles::TexteMessage(1), ui::vbOK);
    dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
    ASSERT_TRUE(m.EnregistrerDoc());
    dlg.verify();
    frmMain.Unload();
  }
  const auto apres = Contenu(DossierDefaut());
  QStringList changes = Changes(avant, apres);
  for (QString& c : changes) c = c.normalized(QString::NormalizationForm_C);
  changes.sort();
  const QString facture = QStringLiteral("2024/factures/en attente/") + client + QStringLiteral("_F-2024-16_20240310.vur");
  EXPECT_EQ(changes, (QStringList{facture, QStringLiteral("Data/Journal.csv"), QStringLiteral("Param.ini")}))
      << changes.join(", ").toStdString();
  // The invoice stays under its name as it stands on disk, in Windows-1252, with the new quantity.
  QByteArray octets;
  for (auto it = apres.begin(); it != apres.end(); ++it)
    if (platform::paths::decodeName(it.key()).normalized(QString::NormalizationForm_C) == facture) {
      EXPECT_TRUE(avant.contains(it.key()));
      octets = it.value();
    }
  EXPECT_TRUE(octets.contains("\r\nQuant0=3\r\n")) << octets.toStdString();
  EXPECT_EQ(platform::cp1252::detectForm(octets).encoding, platform::cp1252::Encoding::Cp1252);
  // Param.ini is still UTF-16, and no key took another meaning.
  EXPECT_EQ(platform::cp1252::detectForm(apres.value("Param.ini")).encoding, platform::cp1252::Encoding::Utf16LE);
  EXPECT_EQ(SensChanges(avant.value("Param.ini"), apres.value("Param.ini")), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Variantes, DossierEncodages,
    ::testing::Values(Variante{"Encodages", {.encodages = true}, "Pay\xc3\xa9" "es"}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace

namespace {

class Configuration : public AccueilVide {
 protected:
  testenv::TempDir dir;
};

// The company folder named by the settings is gone: the configuration window offers the folders;
// a folder without Param.ini is refused, the copied data folder is taken and the start goes on
// in it, its path kept for the next start.
TEST_F(Configuration, TheUserPointsTheStartAtTheDataFolder) {
  const QString perdu = dir.path() + "/perdu";
  ASSERT_TRUE(EcritTexte(DossierDefaut() + "/Param.ini", {"[XlPath]", "InstallPath=" + perdu}));
  const QString societe = dir.path() + "/Copie/Brix";
  ASSERT_TRUE(dw::Construit(societe, {}));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/Copie/Vide"));

  uitest::Dialogs dlg;
  dlg.expectMsgBox("Le dossier - " + perdu + " - n'existe pas", ui::vbOK)
      .buttons(ui::vbOKOnly | ui::vbCritical);
  dlg.expectModal<FrmPath>([&](FrmPath& f) {
    EXPECT_EQ(f.caption(), "Configuration");
    EXPECT_GE(f.Drive1.listCount(), 2);
    EXPECT_EQ(f.Drive1.list(f.Drive1.listCount() - 1), "/");
    // An empty folder is refused with its name.
    f.Ouvre(dir.path() + "/Copie");
    const int vide = f.Dir1.listCount() - 1;
    ASSERT_EQ(f.dossierDe(vide), dir.path() + "/Copie/Vide");
    f.Dir1.setListIndex(vide);
    dlg.expectMsgBox("Pas de fichier Param.ini dans " + dir.path() + "/Copie/Vide", ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbCritical);
    f.cmdOk.click();
    EXPECT_TRUE(f.visible());
    // Enter in the folder list opens the folder chosen in it; "Définir" takes it.
    f.Dir1.setListIndex(vide - 1);
    ASSERT_EQ(f.dossierDe(vide - 1), societe);
    f.Dir1.SetFocus();
    Touche(f.Dir1.widget(), Qt::Key_Return);
    EXPECT_EQ(f.chemin(), societe);
    EXPECT_EQ(f.dossierDe(f.Dir1.listIndex()), societe);
    f.cmdOk.click();
  });
  ASSERT_TRUE(Module1::Main());
  EXPECT_EQ(Module1::DataPath, societe);
  EXPECT_EQ(frmMain->lblSociete[0].caption(), QString::fromUtf8(dw::kSociete));
  EXPECT_EQ(Module1::NbClients, 4);
  EXPECT_EQ(modFiles::LitIni("XlPath", "InstallPath", DossierDefaut() + "/Param.ini", ""), societe);
}

// A picture whose file is nowhere to be found is reported once; its settings are kept, and the
// close writes them back as they were.
TEST_F(Configuration, AMissingPictureKeepsItsSettings) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(dw::Construit(d, {false, true, true}));
  QFile::remove(d + "/Data/logo.jpg");
  const QByteArray avant = testenv::readAll(d + "/Param.ini");
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("n'existe pas sur cet ordinateur"), ui::vbOK);
    dlg.expectMsgBox(ui::testing::contains("est introuvable"), ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbExclamation);
    ASSERT_TRUE(Module1::Main());
    EXPECT_TRUE(frmMain->imgLogo.picture().isNull());
    EXPECT_FALSE(frmMain->fraImg.visible());
    frmMain.Unload();
  }
  const QByteArray apres = testenv::readAll(d + "/Param.ini");
  platform::ini::IniDocument a, b;
  a.parse(avant);
  b.parse(apres);
  for (const char* cle : {"Logo", "LogoShow", "LogoLeft", "LogoTop", "LogoWidth", "LogoHeight"})
    EXPECT_EQ(b.value("Societe", cle), a.value("Societe", cle)) << cle;
}

// A stored logo whose file is missing keeps its tick with its frame hidden; a readable picture
// chosen afterwards with "Image Logo" of the page-layout mode shows at once, in the logo's frame.
TEST_F(Configuration, APictureChosenForAMissingLogoShowsAtOnce) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(dw::Construit(d, {false, true, true}));
  // A name of its own: a missing picture is told once a run for each name.
  const QString absent = "logo-" + QFileInfo(dir.path()).fileName() + ".jpg";
  ASSERT_NE(modFiles::EcritIni("Societe", "Logo", "Data\\" + absent, d + "/Param.ini"), 0);
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains("n'existe pas sur cet ordinateur"), ui::vbOK);
  dlg.expectMsgBox(ui::testing::contains(absent), ui::vbOK);
  ASSERT_TRUE(Module1::Main());
  FrmMain& m = *frmMain;
  ASSERT_EQ(m.chkLogo[0].value(), ui::vbChecked);
  ASSERT_FALSE(m.fraImg.visible());
  const QRect place(m.fraImg.left(), m.fraImg.top(), m.fraImg.width(), m.fraImg.height());

  const QString image = dir.path() + "/nouveau-logo.png";
  QImage dessin(90, 30, QImage::Format_RGB32);
  dessin.fill(Qt::darkGreen);
  ASSERT_TRUE(dessin.save(image));
  m.mnuMiseEnPage.Click.raise();
  dlg.expectOpenFile(image);
  m.cmdMiseenPage[0].Click.raise();
  dlg.verify();
  EXPECT_EQ(m.imgLogo.tag(), image);
  EXPECT_EQ(m.imgLogo.picture().width(), 90 * 15);
  EXPECT_EQ(m.chkLogo[0].value(), ui::vbChecked);
  EXPECT_TRUE(m.fraImg.visible());
  EXPECT_EQ(QRect(m.fraImg.left(), m.fraImg.top(), m.fraImg.width(), m.fraImg.height()), place);
  m.QuitterMiseEnPage();
  EXPECT_TRUE(m.fraImg.visible());
}

// A page head from Windows whose user moved the blocks (tests/fixtures/entete_deplace), with the
// keys of the case changed, on a new document of the kind given.
struct TeteDeplacee {
  const char* name;
  std::vector<std::pair<const char*, const char*>> cles;
  int kind;  // 1 a quote, 2 an invoice
};
void PrintTo(const TeteDeplacee& c, std::ostream* os) { *os << c.name; }

class TetesDeplacees : public Configuration, public ::testing::WithParamInterface<TeteDeplacee> {};

// A data folder from Windows whose user moved the blocks of the page head (where the Windows
// program's blocks were narrower or lower): Nouveau › Facture (or Devis) shows each block whole,
// none under another, the date's whole line readable, the state list covering none; the places
// stay the user's, written back unchanged by the close.
TEST_P(TetesDeplacees, EveryBlockShowsWholeAndThePlacesStayTheUsers) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(dw::Construit(d, {}));
  const QString param = d + "/Param.ini";
  QMap<QString, QString> entete;
  for (const QString& ligne : platform::cp1252::decode(testenv::readAll(
           QStringLiteral(BRIX_FIXTURES_DIR "/entete_deplace/Param.ini"))).split("\r\n")) {
    const qsizetype egal = ligne.indexOf(u'=');
    if (ligne.startsWith(u';') || egal < 0) continue;
    entete[ligne.left(egal)] = ligne.mid(egal + 1);
  }
  for (const auto& [cle, valeur] : GetParam().cles) entete[QString::fromLatin1(cle)] = QString::fromLatin1(valeur);
  for (auto it = entete.cbegin(); it != entete.cend(); ++it)
    ASSERT_NE(modFiles::EcritIni("Societe", it.key(), it.value(), param), 0);
  ASSERT_EQ(entete.value("LAdr"), "4560");

  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  FrmMain& m = *frmMain;
  ASSERT_TRUE(m.NewFD(GetParam().kind));
  ui::DoEvents();
  ASSERT_TRUE(m.fraEtat.visible());
  ASSERT_TRUE(m.fraImg.visible());
  ASSERT_TRUE(m.fraRef[2].visible());
  EXPECT_EQ(m.fraSociete.left(), 4560);
  const auto fautes = [&] {
    const QStringList f = ui::testing::layoutFaults(m);
    return f.join(QLatin1Char('\n')).toStdString();
  };
  // The date's line is reached by a click at its foot as at its middle: nothing lies over it.
  const auto dateLisible = [&] {
    QWidget* w = m.DTPicker1.widget();
    QWidget* fenetre = w->window();
    for (const QPoint p : {w->rect().center(), QPoint(w->width() / 2, w->height() - 2)}) {
      const QWidget* touche = fenetre->childAt(w->mapTo(fenetre, p));
      if (!touche || ui::Control::fromWidget(touche) != &m.DTPicker1) return false;
    }
    return true;
  };
  EXPECT_EQ(fautes(), "");
  EXPECT_TRUE(dateLisible());
  // Through the page-layout mode and back, the same.
  m.mnuMiseEnPage.Click.raise();
  m.QuitterMiseEnPage();
  ui::DoEvents();
  EXPECT_EQ(fautes(), "");
  EXPECT_TRUE(dateLisible());

  frmMain.Unload();
  for (auto it = entete.cbegin(); it != entete.cend(); ++it)
    EXPECT_EQ(modFiles::LitIni("Societe", it.key(), param, "?"), it.value()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Configuration, TetesDeplacees,
    ::testing::Values(
        TeteDeplacee{"AsMoved", {}, 2},
        // The delivery address moved just under the date's top: on Windows the date's line was
        // lower than here, so it covers the lower half of "le 14 décembre 2026".
        TeteDeplacee{"DeliveryAddressOverTheDate", {{"LRef2", "3000"}, {"TRef2", "2065"}}, 2},
        TeteDeplacee{"DeliveryAddressOverTheDateOfAQuote", {{"LRef2", "2400"}, {"TRef2", "2080"}}, 1},
        // The date moved onto the number's lower half.
        TeteDeplacee{"DateOverTheNumber", {{"LnDat", "300"}, {"TnDat", "800"}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// An invoice whose file lies in another state's folder than the state it stores (moved by hand
// between the folders): the search lists it under its stored state and opens it from where it lies.
TEST_F(Configuration, TheSearchOpensAnInvoiceLyingInAnotherStatesFolder) {
  const QString d = DossierDefaut();
  ASSERT_TRUE(dw::Construit(d, {}));
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  const QStringList f = modFiles::FichiersDuNumero(QString::fromLatin1(dw::kDerniereFacture), 2, "2024");
  ASSERT_EQ(f.size(), 1);
  ASSERT_NE(modFiles::EcritIni("Facture", "Etat", "2", f.first()), 0);  // stored as paid
  const QByteArray octets = testenv::readAll(f.first());
  FrmMain& m = *frmMain;
  dlg.expectModal<FrmPay>([&](FrmPay& p) {
    for (int i = 1; i < p.gridFact.rows(); ++i)
      if (p.gridFact.textMatrix(i, 2) == QLatin1String(dw::kDerniereFacture)) {
        EXPECT_EQ(p.gridFact.textMatrix(i, 0), "V");
        p.cmbNFacture.setListIndex(i - 1);
      }
    ASSERT_GE(p.cmbNFacture.listIndex(), 0);
    dlg.expectMsgBox(ui::testing::contains("taux de TVA différents"), ui::vbOK);
    p.cmdOpen[0].click();
  });
  m.mnuPayOpen.click();
  dlg.verify();
  EXPECT_EQ(m.ucNFact1.Numero, QString::fromLatin1(dw::kDerniereFacture));
  EXPECT_EQ(testenv::readAll(f.first()), octets);

  // Removed once listed, it is said not found; the editor keeps its new invoice.
  ASSERT_TRUE(m.NewFD(2));
  ASSERT_EQ(m.lblClient[0].caption(), QString());
  dlg.expectModal<FrmPay>([&](FrmPay& p) {
    for (int i = 1; i < p.gridFact.rows(); ++i)
      if (p.gridFact.textMatrix(i, 2) == QLatin1String(dw::kDerniereFacture)) p.cmbNFacture.setListIndex(i - 1);
    ASSERT_GE(p.cmbNFacture.listIndex(), 0);
    ASSERT_TRUE(QFile::remove(f.first()));
    dlg.expectMsgBox("Erreur - Le fichier n'a pas été trouvé", ui::vbOK);
    p.cmdOpen[0].click();
    EXPECT_TRUE(p.visible());
    p.cmdOk.click();  // "Annuler"
  });
  m.mnuPayOpen.click();
  dlg.verify();
  EXPECT_EQ(m.lblClient[0].caption(), QString());
}

}  // namespace
