// What a stop that cannot ask keeps: a setting confirmed with OK is in Param.ini at once, before
// any close; SIGTERM and SIGHUP end the program itself as a close without questions (its files
// whole, its running-program socket let go, status 0); the open document's unsaved changes are
// kept by that end, offered by the next start, and the kept copy goes once answered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <algorithm>
#include <csignal>
#include <iterator>
#include <utility>

#include "app/fin_systeme.h"
#include "common/evenements_x.h"
#include "document/document_garde.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/vur.h"
#include "settings/frmParam.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/affichage_x.h"
#include "tests/common/moitie_enfant.h"
#include "tests/common/dossier_court.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/pannes_fs.h"

namespace {

using namespace demarrage;

QString Ini(const QString& file, const QString& section, const QString& key) {
  return modFiles::LitIni(section, key, file, QStringLiteral("<absent>"));
}

using FinSysteme = AccueilVide;

// First start, "Oui" to the address question, a company name typed and OK: Param.ini holds it
// while the program still runs.
TEST_F(FinSysteme, TheAddressConfirmedAtTheFirstStartIsOnDiskAtOnce) {
  modFiles::bAdressePerso = false;
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("Personnaliser votre adresse maintenant ?"), ui::vbYes);
  bool ouverte = false;
  dlg.expectModal<FrmParam>([&](FrmParam& f) {
    ouverte = true;
    f.txtSociete[0].setText(QStringLiteral("Atelier Test SARL"));
    f.cmdOk.Click.raise();
  });
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  ASSERT_TRUE(ouverte);
  ASSERT_TRUE(frmMain.isLoaded());
  EXPECT_EQ(Ini(DossierDefaut() + QStringLiteral("/Param.ini"), QStringLiteral("Societe"), QStringLiteral("Adr0")),
            QStringLiteral("Atelier Test SARL"));
}

// The program started on an empty home, the company's address already its own: no box at the
// start.
void DemarreSurAccueilVide() {
  FermeTout();
  Reinitialise();
  VideAccueil();
  modFiles::bAdressePerso = true;
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
}

// A new invoice of one line typed in the main window of a program just started.
FrmMain& NouvelleFacture() {
  FrmMain& m = frmMain.get();
  m.NewFD(2);
  m.lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
  m.txtD[0].setText(QStringLiteral("Pose de la cuisine"));
  m.txtU[0].setText(QStringLiteral("145,80"));
  m.txtQ[0].setText(QStringLiteral("1"));
  m.Montant(0);
  Module1::bModifie = true;
  return m;
}

// The end by the system keeps the changed document; the next start offers it, Oui reopens it
// changed and unsaved, Non leaves the new document; either way the kept copy is gone.
TEST_F(FinSysteme, TheDocumentKeptAtTheEndIsOfferedByTheNextStart) {
  for (const int reponse : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(reponse);
    [&] {
      ASSERT_NO_FATAL_FAILURE(DemarreSurAccueilVide());
      uitest::Dialogs dlg;
      const QString numero = NouvelleFacture().ucNFact1.Numero;
      ASSERT_FALSE(numero.isEmpty());

      EXPECT_TRUE(fin::GardeAvantFin().isEmpty());
      const QString garde = DossierDefaut() + QStringLiteral("/.document-garde");
      ASSERT_TRUE(QFile::exists(garde));

      // The next start.
      FermeTout();
      Reinitialise();
      modFiles::bAdressePerso = true;
      dlg.expectMsgBox(ui::testing::contains(QStringLiteral("alors qu'un document n'était pas enregistré : la "
                                                            "facture %1 du client « Atelier Nord ». Ses "
                                                            "modifications ont été gardées : rouvrir ce "
                                                            "document ?")
                                                 .arg(numero)),
                       reponse);
      ASSERT_TRUE(Module1::Main());
      dlg.verify();
      EXPECT_FALSE(QFile::exists(garde));
      FrmMain& n = frmMain.get();
      if (reponse == ui::vbYes) {
        EXPECT_EQ(n.txtD[0].text(), QStringLiteral("Pose de la cuisine"));
        EXPECT_EQ(n.ucNFact1.Numero, numero);
        EXPECT_TRUE(n.FichierDocument.isEmpty());
        EXPECT_TRUE(Module1::bModifie);
      } else {
        EXPECT_TRUE(n.txtD[0].text().isEmpty());
        EXPECT_FALSE(Module1::bModifie);
      }
    }();
  }
}

// Every box answered as a hurried user does (Oui, OK); at the first one, while it is open, Pendant
// runs: the end the system asks for runs there, from the box's event loop, as its signal's
// handler does.
class BoitesPressees : public uitest::Dialogs {
 public:
  std::function<void()> Pendant;
  QStringList boites;
  int msgBox(const QString& prompt, int buttons, const QString&) override {
    boites << prompt;
    if (auto f = std::exchange(Pendant, nullptr)) f();
    const int b = buttons & 7;
    return b == ui::vbYesNo || b == ui::vbYesNoCancel ? int(ui::vbYes) : int(ui::vbOK);
  }
};

// The bytes of every document file under Dossier.
QList<QByteArray> Documents(const QString& Dossier) {
  QList<QByteArray> l;
  QDirIterator it(Dossier, {QStringLiteral("*.vur")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) l << testenv::readAll(it.next());
  return l;
}

// The end asked by the system while a save of a new invoice is under way, at the first box the
// save shows ("Le document a été enregistré.", or the failure's message), each file call of the
// save failing in turn: the document is kept exactly when no document file holds what the window
// shows, so that the next start never offers a document that is saved.
TEST_F(FinSysteme, TheEndKeepsTheDocumentOnlyWhenNoFileHoldsIt) {
  const QString garde = DossierDefaut() + QStringLiteral("/.document-garde");
  for (int n = 0;; ++n) {
    SCOPED_TRACE("call " + std::to_string(n) + " of the save fails");
    bool donnee = false;
    [&] {
      ASSERT_NO_FATAL_FAILURE(DemarreSurAccueilVide());
      FrmMain& m = NouvelleFacture();
      bool vue = false, gardee = false;
      QByteArray montre;
      {
        BoitesPressees boites;
        pannes_fs::Panne p(n, EIO);
        boites.Pendant = [&] {
          p.Fin();
          vue = true;
          montre = vur::Ecrit(m.DocumentFenetre());
          EXPECT_TRUE(fin::GardeAvantFin().isEmpty());
          gardee = QFile::exists(garde);
        };
        (void)m.EnregistrerDoc();
        p.Fin();
        donnee = p.Donnee();
        EXPECT_TRUE(vue) << boites.boites.join(u'|').toStdString();
      }
      const bool enregistree = Documents(DossierDefaut()).contains(montre);
      EXPECT_NE(gardee, enregistree);
      if (gardee) {
        garde::Garde g;
        ASSERT_EQ(garde::Lit(DossierDefaut(), g), garde::Etat::Lu);
        EXPECT_EQ(g.octets, montre);
      }
    }();
    if (n > 0 && !donnee) break;
  }
}

// A document kept at the end names its file inside its data folder: the folder carried whole
// into another home (its settings naming it there), the next start offers the document, Oui
// reopens it as that invoice, and its save replaces the invoice's file instead of refusing its
// number as another document's.
TEST_F(FinSysteme, AKeptDocumentFollowsItsDataFolderIntoAnotherHome) {
  {
    uitest::Dialogs dlg;
    ASSERT_TRUE(Module1::Main());
  }
  FrmMain& m = NouvelleFacture();
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
    ASSERT_TRUE(m.EnregistrerDoc());
  }
  const QString numero = m.ucNFact1.Numero;
  m.txtQ[0].setText(QStringLiteral("2"));
  m.Montant(0);
  Module1::bModifie = true;
  EXPECT_TRUE(fin::GardeAvantFin().isEmpty());
  FermeTout();
  Reinitialise();

  // Another home, the data folder moved into it.
  const QString ancien = DossierDefaut();
  testenv::TempDir autre;
  struct Environnement {
    QByteArray donnees = qgetenv("XDG_DATA_HOME"), reglages = qgetenv("XDG_CONFIG_HOME");
    ~Environnement() {
      qputenv("XDG_DATA_HOME", donnees);
      qputenv("XDG_CONFIG_HOME", reglages);
    }
  } remise;
  qputenv("XDG_DATA_HOME", QFile::encodeName(autre.path() + QStringLiteral("/share")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(autre.path() + QStringLiteral("/config")));
  ASSERT_TRUE(QDir().mkpath(autre.path() + QStringLiteral("/share")));
  ASSERT_TRUE(QDir().rename(ancien, DossierDefaut()));
  ASSERT_TRUE(modFiles::EcritIni(QStringLiteral("XlPath"), QStringLiteral("InstallPath"), DossierDefaut(),
                                 DossierDefaut() + QStringLiteral("/Param.ini")));
  const QList<QByteArray> avant = Documents(DossierDefaut());
  ASSERT_EQ(avant.size(), 1);

  modFiles::bAdressePerso = true;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("la facture %1 du client « Atelier Nord »").arg(numero)),
                     ui::vbYes);
    ASSERT_TRUE(Module1::Main());
    dlg.verify();
  }
  FrmMain& n = frmMain.get();
  EXPECT_EQ(n.txtQ[0].text(), QStringLiteral("2"));
  BoitesPressees boites;
  EXPECT_TRUE(n.EnregistrerDoc()) << boites.boites.join(u'|').toStdString();
  EXPECT_FALSE(boites.boites.join(u'|').contains(QStringLiteral("déjà celui d'un autre document")))
      << boites.boites.join(u'|').toStdString();
  const QList<QByteArray> apres = Documents(DossierDefaut());
  ASSERT_EQ(apres.size(), 1);
  EXPECT_EQ(apres[0], vur::Ecrit(n.DocumentFenetre()));
  FermeTout();
  Reinitialise();
  VideAccueil();
}

// The program itself, in a home of its own: started, waiting at its first question, ended by the
// signal. It ends by itself (status 0, not killed), leaves its data folder whole with no
// temporary file, and lets its running-program socket go.
struct CasSignal {
  const char* nom;
  int signal;
};
void PrintTo(const CasSignal& c, std::ostream* os) { *os << c.nom; }
const CasSignal kSignaux[] = {{"Term", SIGTERM}, {"Hangup", SIGHUP}};

class FinParSignal : public ::testing::TestWithParam<CasSignal> {};

// Starts the program itself in a home of its own: its data and settings under `home`, its
// running-program socket in `runtime`, shown through the Qt platform `plateforme`, with no server
// to talk to; its output and errors read together.
void LanceLeProgramme(QProcess& p, const QString& home, const QString& runtime, const QString& plateforme) {
  const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/brix");
  ASSERT_TRUE(QFileInfo(programme).isExecutable()) << programme.toStdString();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), plateforme);
  env.remove(QStringLiteral("BRIX_SERVER_URL"));
  env.remove(QStringLiteral("BRIX_FIN_X"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programme, {});
  ASSERT_TRUE(p.waitForStarted(10000));
}

// Sends `signal` to the running program and sees it end by itself: status 0, not killed.
void TermineParLeSignal(QProcess& p, int signal) {
  ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), signal), 0);
  ASSERT_TRUE(p.waitForFinished(20000)) << "still running";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
}

TEST_P(FinParSignal, TheProgramEndsAsACloseThatCannotAsk) {
  testenv::TempDir dir;
  testenv::DossierCourt runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString home = dir.path() + QStringLiteral("/home");
  ASSERT_TRUE(QDir().mkpath(home));
  QProcess p;
  ASSERT_NO_FATAL_FAILURE(LanceLeProgramme(p, home, runtime.path(), QStringLiteral("offscreen")));

  // Waiting at the address question of the first start: the data folder made, the language file
  // fetched by the main window's load, the socket there.
  const QString data = home + QStringLiteral("/.local/share/Brix");
  const QString socket = runtime.path() + QStringLiteral("/brix-facturation");
  QDeadlineTimer limite(30000);
  while (!(QFile::exists(data + QStringLiteral("/LangueF.ini")) && QFile::exists(socket)) && !limite.hasExpired() &&
         p.state() == QProcess::Running)
    p.waitForFinished(20);
  ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
  ASSERT_TRUE(QFile::exists(socket));

  ASSERT_NO_FATAL_FAILURE(TermineParLeSignal(p, GetParam().signal));
  EXPECT_FALSE(QFile::exists(socket));
  EXPECT_EQ(Ini(data + QStringLiteral("/Param.ini"), QStringLiteral("Numero"), QStringLiteral("Facture")),
            QStringLiteral("1"));
  // Nothing to keep: no document was changed.
  EXPECT_FALSE(QFile::exists(data + QStringLiteral("/.document-garde")));
  EXPECT_TRUE(QDir(data).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The program itself, on an X display of the test's own, holding a changed document and a changed
// setting when the signal comes: it starts on a data folder whose kept document it offers, the
// answer Oui is given with the keyboard (through the X server, as a user presses Entrée), and the
// document comes back changed and unsaved, its "sans TVA" box checked where the page's setting
// says unchecked. The signal's end keeps both: the document in the kept document, the setting in
// Param.ini.
TEST_P(FinParSignal, AChangedDocumentAndAChangedSettingAreKept) {
  if (!testenv::AffichageX::installe()) {
    GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to answer the program on";
  }
  testenv::AffichageX x;
  ASSERT_TRUE(x.ok()) << x.journal().toStdString();
  QString sortie;
  EXPECT_EQ(x.LanceTest(QStringLiteral("FinParSignalSurAffichage.KeepsOnTheDisplay"), QStringLiteral("BRIX_FIN_X"),
                        &sortie, QString::fromLatin1(GetParam().nom)),
            0)
      << sortie.toStdString();
  EXPECT_TRUE(testenv::UnSeulTestPasse(sortie)) << sortie.toStdString();
}

// Run on the display by AChangedDocumentAndAChangedSettingAreKept, for the signal that BRIX_FIN_X
// names.
TEST_ENFANT(FinParSignalSurAffichage, KeepsOnTheDisplay, ::testing::Test, "BRIX_FIN_X") {
  const QString nom = qEnvironmentVariable("BRIX_FIN_X");
  const auto cas = std::find_if(std::begin(kSignaux), std::end(kSignaux),
                                [&](const CasSignal& c) { return nom == QLatin1String(c.nom); });
  ASSERT_NE(cas, std::end(kSignaux)) << "no signal named " << nom.toStdString();
  ASSERT_TRUE(bench::x::Disponible()) << "no XTEST input on " << qgetenv("DISPLAY").constData();
  testenv::TempDir dir;
  testenv::DossierCourt runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString home = dir.path() + QStringLiteral("/home");
  const QString data = home + QStringLiteral("/.local/share/Brix");
  ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Data")));
  ASSERT_TRUE(EcritTexte(data + QStringLiteral("/Param.ini"),
                         {"[Societe]", "Adr0=Atelier Témoin", "[References]", "TVA=0", "[Numero]", "Facture=1",
                          "Devis=1", "[XlPath]", "InstallPath=" + data}));
  // The document a former end kept: a new invoice of one line, without VAT.
  vur::Document d;
  d.Type = QStringLiteral("1");
  d.Etat = QStringLiteral("0");
  d.TVA = QStringLiteral("1");
  d.Info[0] = QStringLiteral("Atelier Nord");
  d.Lignes.resize(1);
  d.Lignes[0].Descr = QStringLiteral("Plinthes assorties");
  d.Lignes[0].Tva = QStringLiteral("1");
  ASSERT_TRUE(garde::Ecrit(data, {vur::Ecrit(d), QString(), QDateTime::currentDateTime()}));
  const QString garde = garde::Chemin(data);

  QProcess p;
  ASSERT_NO_FATAL_FAILURE(LanceLeProgramme(p, home, runtime.path(), QStringLiteral("xcb")));

  // The pointer over the middle of the screen, where the question stands over the main window;
  // Entrée until the kept document is taken (the question answered Oui removes it).
  const QPoint milieu = QGuiApplication::primaryScreen()->geometry().center();
  QDeadlineTimer limite(60000);
  bool pointe = false;
  while (QFile::exists(garde) && !limite.hasExpired() && p.state() == QProcess::Running) {
    if (!pointe && QFile::exists(runtime.path() + QStringLiteral("/brix-facturation")))
      pointe = bench::x::Clique(milieu);
    if (pointe) bench::x::ToucheSym(0xff0d);  // Return
    p.waitForFinished(300);
  }
  ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
  // The kept document goes once the document is open again in the window.
  ASSERT_FALSE(QFile::exists(garde)) << "the kept document was not offered and answered";

  ASSERT_NO_FATAL_FAILURE(TermineParLeSignal(p, cas->signal));
  garde::Garde g;
  ASSERT_EQ(garde::Lit(data, g), garde::Etat::Lu) << "the changed document was not kept";
  EXPECT_TRUE(g.octets.contains("Plinthes assorties"));
  EXPECT_EQ(Ini(data + QStringLiteral("/Param.ini"), QStringLiteral("References"), QStringLiteral("TVA")),
            QStringLiteral("1"))
      << "the changed setting was not kept";
}

INSTANTIATE_TEST_SUITE_P(Signaux, FinParSignal,
                         ::testing::ValuesIn(kSignaux),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
