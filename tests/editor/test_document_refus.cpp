// Files that are no document the program can open (a FIFO, an empty, binary or UTF-16 file, a file
// of more lines than a document holds) leave the open document as it was, and the user is told
// why; text typed in the window reads back as typed; characters the file cannot hold are announced
// before the save.
#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

#include "document/documents_etat.h"
#include "platform/cp1252.h"
#include "document_env.h"

namespace {

using documenttest::DocumentTest;

struct CasFichier {
  const char* nom;
  const char* quoi;  // "fifo", or the file's content
  int taille;        // bytes of that content
  int lignes;        // a document of so many lines instead
  const char* message;
};
void PrintTo(const CasFichier& c, std::ostream* os) { *os << c.nom; }

class FichierRefuse : public DocumentTest, public ::testing::WithParamInterface<CasFichier> {};

TEST_P(FichierRefuse, LeavesTheOpenDocumentAsItWas) {
  const CasFichier& c = GetParam();
  nouveau(2);
  m->txtD[0].setText(QStringLiteral("Pose du carrelage"));
  Module1::bModifie = false;
  m->FichierDocument = QStringLiteral("/ailleurs/Atelier Nord_F-2024-3_20240301.vur");
  const QString f = dir_.path() + QStringLiteral("/Bureau Sud_F-2024-9_20240301.vur");
  if (QLatin1String(c.quoi) == QLatin1String("fifo")) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(f), 0600), 0);
  } else {
    QByteArray b(c.quoi, c.taille);
    if (c.lignes > 0) {
      b = "[Facture]\r\nNFacture=F-2024-9\r\n";
      for (int i = 0; i < c.lignes; ++i) b += "Descr" + QByteArray::number(i) + "=x\r\n";
    }
    ASSERT_TRUE(testenv::writeAll(f, b));
  }
  for (int mode : {0, 1}) {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QString::fromUtf8(c.message)), ui::vbOK);
    if (mode == 0) {
      EXPECT_FALSE(m->OuvreFichier(f, false));
    } else
      EXPECT_FALSE(m->OuvreDocumentRecherche(f, 0, nullptr));
  }
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Pose du carrelage"));
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-17"));
  EXPECT_EQ(m->FichierDocument, QStringLiteral("/ailleurs/Atelier Nord_F-2024-3_20240301.vur"));
  EXPECT_FALSE(Module1::bModifie);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FichierRefuse,
    ::testing::Values(
        CasFichier{"Tube", "fifo", 0, 0, "n'est pas un fichier ordinaire"},
        CasFichier{"Vide", "", 0, 0, "ne contient pas de devis ni de facture"},
        CasFichier{"Binaire", "\x7f" "ELF\2\1\1\0\0[Facture]\nDescr0=x", 27, 0,
                   "ne contient pas de devis ni de facture"},
        CasFichier{"CentMilleLignes", "", 0, 100000, "contient plus de lignes qu'un document"}),
    [](const auto& info) { return std::string(info.param.nom); });

// A FIFO named like a document of the number, in the folder where the save looks for the earlier
// file and the content search reads, is passed over: nothing waits on it.
TEST_F(DocumentTest, AFifoAmongTheDocumentsIsNeverWaitedOn) {
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1);
  const QString tube = dossier + QStringLiteral("/Bureau Sud_F-2024-17_20240301.vur");
  ASSERT_EQ(::mkfifo(QFile::encodeName(tube), 0600), 0);
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  EXPECT_EQ(fichiers(2, 1), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
  QString erreur;
  EXPECT_TRUE(etatdoc::LitTexte(tube, &erreur).isEmpty());
  EXPECT_EQ(erreur, QStringLiteral("ce n'est pas un fichier ordinaire"));
  EXPECT_EQ(etatdoc::ChercheDocument(QStringLiteral("F-2024-17"), false, true),
            dossier + QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur"));
}

// Quotes, blanks, and a value of 3,000 characters with line breaks are saved and opened again as
// they were typed.
TEST_F(DocumentTest, TypedTextReadsBackAsTyped) {
  nouveau(2);
  const QString longue = QString(2000, u'a') + QStringLiteral("\r\n") + QString(998, u'"');
  m->txtD[0].setText(QStringLiteral("\"Vis inox\""));
  m->txtRef[0].setText(QStringLiteral("  CMD 12 "));
  m->txtComment.setText(longue);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString f = m->FichierDocument;
  ASSERT_TRUE(m->NewFD(0));
  ASSERT_TRUE(m->OuvreFichier(f, false));
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("\"Vis inox\""));
  EXPECT_EQ(m->txtRef[0].text(), QStringLiteral("  CMD 12 "));
  EXPECT_EQ(m->txtComment.text(), longue);
}

TEST_F(DocumentTest, CharactersTheFileCannotHoldAreAnnouncedBeforeTheSave) {
  nouveau(2);
  m->txtD[0].setText(QStringLiteral("Łódź → Kraków"));
  const QString annonce = QStringLiteral("Ces caractères du document ne peuvent pas être enregistrés : Ł, ź, →\r\n"
                                         "Ils seront remplacés par ?. Enregistrer quand même ?");
  EXPECT_FALSE(enregistre({{annonce, ui::vbCancel}}));
  EXPECT_TRUE(fichiers(2, 1).isEmpty());
  EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
  ASSERT_TRUE(enregistre({{annonce, ui::vbOK}, {msg(4), ui::vbOK}}));
  EXPECT_TRUE(testenv::readAll(m->FichierDocument).contains("Descr0=?\xF3" "d? ? Krak\xF3w\r\n"));
}

// A description pasted from elsewhere may hold a character that ends a line or a file: a line or
// paragraph separator is stored as the file's line break, with no question; a NUL (which made the
// file unreadable) is named before the save and left out, a look-alike is named by what it is.
// The invoice always opens again.
TEST_F(DocumentTest, ACharacterThatEndsALineOrAFileNeverReachesTheFileRaw) {
  const QString debut = QStringLiteral("Ces caractères du document ne peuvent pas être enregistrés : ");
  const struct {
    const char* nom;
    QString tape;
    QString question;  // "" none
    QByteArray ligne;  // the description's line in the file
    QString relu;
  } cas[] = {
      {"NUL", QStringLiteral("Vis") + QChar(0) + QStringLiteral(" inox"),
       debut + QStringLiteral("caractère nul (U+0000)\r\nIls seront retirés. Enregistrer quand même ?"),
       "Descr0=Vis inox\r\n", QStringLiteral("Vis inox")},
      {"line separator", QStringLiteral("Pose\u2028Réglage\u2029Fin"), QString(),
       "Descr0=Pose;&;R\xE9glage;&;Fin\r\n", QStringLiteral("Pose\r\nRéglage\r\nFin")},
      {"Greek question mark", QStringLiteral("Prix\u037E total"),
       debut + QStringLiteral("point d'interrogation grec (U+037E)\r\nIls seront remplacés par ?. "
                              "Enregistrer quand même ?"),
       "Descr0=Prix? total\r\n", QStringLiteral("Prix? total")},
      {"a control and a thin space", QStringLiteral("A") + QChar(0x1B) + QStringLiteral("B\u2009C"),
       debut + QStringLiteral("caractère de contrôle (U+001B), espace fine (U+2009)\r\nLes caractères de "
                              "contrôle seront retirés, les autres remplacés par ?. Enregistrer quand même ?"),
       "Descr0=AB?C\r\n", QStringLiteral("AB?C")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      nouveau(2);
      m->txtD[0].setText(c.tape);
      if (c.question.isEmpty()) {
        ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      } else
        ASSERT_TRUE(enregistre({{c.question, ui::vbOK}, {msg(4), ui::vbOK}}));
      const QString f = m->FichierDocument;
      const QByteArray octets = testenv::readAll(f);
      EXPECT_TRUE(octets.contains(c.ligne)) << octets.toStdString();
      EXPECT_FALSE(octets.contains('\0'));
      ASSERT_TRUE(m->NewFD(0));
      uitest::Dialogs dlg;
      ASSERT_TRUE(m->OuvreFichier(f, false));
      dlg.verify();
      EXPECT_EQ(m->txtD[0].text(), c.relu);
      // The next case takes the same number.
      ASSERT_TRUE(m->NewFD(0));
      ASSERT_TRUE(QFile::remove(f));
    }();
  }
}

// A document kept in UTF-8 without its byte-order mark is read as UTF-8 and keeps every
// character typed, without a question: the file holds them in UTF-8 and reads back as written
// (no "Å™" garbage, never a Windows-1252 byte among the UTF-8 ones).
TEST_F(DocumentTest, AUtf8DocumentWithoutItsMarkKeepsEveryCharacter) {
  nouveau(2);
  m->txtD[0].setText(QStringLiteral("Écrou"));
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString f = m->FichierDocument;
  const QByteArray cp1252 = testenv::readAll(f);
  ASSERT_TRUE(cp1252.contains("Descr0=\xC9" "crou\r\n"));
  ASSERT_TRUE(testenv::writeAll(f, platform::cp1252::decode(cp1252).toUtf8()));
  ASSERT_TRUE(m->NewFD(0));
  ASSERT_TRUE(m->OuvreFichier(f, false));
  ASSERT_EQ(m->txtD[0].text(), QStringLiteral("Écrou"));
  const QString tape = QStringLiteral("Dvořák ř – ŁÓDŹ ؽ → 北京 ") + QString::fromUtf8("\xF0\x9F\x94\xA9");
  m->txtD[0].setText(tape);
  ASSERT_TRUE(enregistre({{QStringLiteral("Ce document a déjà été enregistré. Voulez-vous le remplacer ?"), ui::vbOK},
                          {msg(4), ui::vbOK}}));
  const QByteArray ecrit = testenv::readAll(m->FichierDocument);
  EXPECT_TRUE(ecrit.contains((QStringLiteral("Descr0=") + tape + QStringLiteral("\r\n")).toUtf8())) << ecrit.toStdString();
  EXPECT_EQ(ecrit, QString::fromUtf8(ecrit).toUtf8());
  EXPECT_EQ(platform::cp1252::detectForm(ecrit).encoding, platform::cp1252::Encoding::Utf8);
  const QString relu = m->FichierDocument;
  ASSERT_TRUE(m->NewFD(0));
  ASSERT_TRUE(m->OuvreFichier(relu, false));
  EXPECT_EQ(m->txtD[0].text(), tape);
}

// A document kept in UTF-8 without the byte-order mark, which held "→" (its proof of UTF-8), whose
// client line becomes a text whose only characters above ASCII are lone letters of another
// script: read without the mark, the file would come back as Windows-1252 ("Client ×" and a
// control). The save says so and, on OK, writes it with the mark; the document reads back as
// typed. Cancel writes nothing.
TEST_F(DocumentTest, AUtf8DocumentWithoutItsMarkTakesItForWhatWouldReadBackChanged) {
  const struct {
    const char* nom;
    QString client;
    QString noms;  // the characters named ("" : no question, the form stays)
  } cas[] = {
      {"Hebrew", QStringLiteral("Client א"), QStringLiteral("א (U+05D0)")},
      {"Arabic", QStringLiteral("Raccord ؽ laiton"), QStringLiteral("ؽ (U+063D)")},
      {"modifier apostrophe", QStringLiteral("Lʼatelier"), QStringLiteral("apostrophe modificative (U+02BC)")},
      {"Hebrew and an arrow", QStringLiteral("Client א → Nord"), QString()},
  };
  const auto question = [](const QString& quoi, const QString& noms) {
    return quoi + QStringLiteral(" est en UTF-8 : sans marque UTF-8, ces caractères y seraient relus "
                                 "comme d'autres : ") +
           noms + QStringLiteral("\r\nIl sera enregistré en UTF-8 avec cette marque, qui les garde. "
                                 "Enregistrer ?");
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      nouveau(2, QStringLiteral("Atelier Nord"));
      ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      // Another program rewrote the file in UTF-8, the client with an arrow.
      const QString f = m->FichierDocument;
      QString doc = platform::cp1252::decode(testenv::readAll(f));
      doc.replace(QStringLiteral("Atelier Nord"), QStringLiteral("Atelier → Nord"));
      ASSERT_TRUE(testenv::writeAll(f, doc.toUtf8()));
      ASSERT_TRUE(m->NewFD(0));
      ASSERT_TRUE(m->OuvreFichier(f, false));
      ASSERT_EQ(m->lblClient[0].caption(), QStringLiteral("Atelier → Nord"));

      m->lblClient[0].setCaption(c.client);
      m->lblClient[0].setTag(QString());
      const QString docQuestion = question(QStringLiteral("Le document"), c.noms);
      const QString remplace = QStringLiteral("Ce document a déjà été enregistré. Voulez-vous le remplacer ?");
      if (!c.noms.isEmpty()) {
        // A question with OK and Cancel, shown with the question icon.
        uitest::Dialogs dlg;
        dlg.expectMsgBox(docQuestion, ui::vbCancel).buttons(ui::vbOKCancel | ui::vbQuestion);
        EXPECT_FALSE(m->EnregistrerDoc());
        EXPECT_EQ(testenv::readAll(f), doc.toUtf8());
      }
      if (c.noms.isEmpty()) {
        ASSERT_TRUE(enregistre({{remplace, ui::vbOK}, {msg(4), ui::vbOK}}));
      } else {
        ASSERT_TRUE(enregistre({{docQuestion, ui::vbOK},
                                {remplace, ui::vbOK},
                                {msg(4), ui::vbOK}}));
      }
      const QByteArray ecrit = testenv::readAll(m->FichierDocument);
      EXPECT_EQ(ecrit.startsWith("\xEF\xBB\xBF"), !c.noms.isEmpty());
      EXPECT_TRUE(ecrit.contains((QStringLiteral("Info0=") + c.client + QStringLiteral("\r\n")).toUtf8()))
          << ecrit.toStdString();
      // Read back as typed.
      const QString relu = m->FichierDocument;
      ASSERT_TRUE(m->NewFD(0));
      ASSERT_TRUE(m->OuvreFichier(relu, false));
      EXPECT_EQ(m->lblClient[0].caption(), c.client);
      ASSERT_TRUE(m->NewFD(0));
      ASSERT_TRUE(QFile::remove(relu));
    }();
  }
}

// A document another program wrote with a line break inside a value (a lone LF or CR in a file of
// CR LF lines, CR LF in a file of LF lines) opens with that break in the text, and its save keeps
// the whole text, as a line break of the file.
TEST_F(DocumentTest, ALineBreakInsideAValueIsKept) {
  const struct {
    const char* nom;
    QByteArray ligne;  // the description's line as the other program wrote it
    bool lf;           // the file's lines end with LF alone
  } cas[] = {
      {"LF in CR LF", "Descr0=Pose\nR\xE9glage", false},
      {"CR in CR LF", "Descr0=Pose\rR\xE9glage", false},
      {"two LF in CR LF", "Descr0=Pose\nR\xE9glage\nFin", false},
      {"CR LF in LF", "Descr0=Pose\r\nR\xE9glage", true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
      nouveau(2);
      m->txtD[0].setText(QStringLiteral("Pose"));
      ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      const QString f = m->FichierDocument;
      QByteArray octets = testenv::readAll(f);
      ASSERT_TRUE(octets.contains("Descr0=Pose\r\n"));
      octets.replace("Descr0=Pose\r\n", c.ligne + "\r\n");
      if (c.lf) {
        octets.replace("\r\n", "\n");
        octets.replace("Pose\n", "Pose\r\n");
      }
      ASSERT_TRUE(testenv::writeAll(f, octets));
      ASSERT_TRUE(m->NewFD(0));
      {
        uitest::Dialogs dlg;
        ASSERT_TRUE(m->OuvreFichier(f, false));
        dlg.verify();
      }
      const QString attendu = QString::fromUtf8(c.ligne.mid(7) == "Pose\nR\xE9glage\nFin" ? "Pose\r\nRéglage\r\nFin"
                                                                                        : "Pose\r\nRéglage");
      EXPECT_EQ(m->txtD[0].text(), attendu);
      m->txtComment.setText(QStringLiteral("Joint"));
      ASSERT_TRUE(enregistre({{QStringLiteral("Ce document a déjà été enregistré. Voulez-vous le remplacer ?"), ui::vbOK},
                              {msg(4), ui::vbOK}}));
      const QByteArray ecrit = testenv::readAll(m->FichierDocument);
      EXPECT_TRUE(ecrit.contains(platform::cp1252::encode(QStringLiteral("Descr0=") + attendu).replace("\r\n", ";&;") + "\r\n"))
          << ecrit.toStdString();
      const QString ecrite = m->FichierDocument;
      ASSERT_TRUE(m->NewFD(0));
      // The next case takes the same number.
      ASSERT_TRUE(QFile::remove(ecrite));
    }();
  }
}

// A document another program left a NUL in opens, the NUL named; the save asks before leaving it
// out, as for one typed, and the rest of the text stays.
TEST_F(DocumentTest, ANulInADocumentIsNamedWhenItOpens) {
  nouveau(2);
  m->txtD[0].setText(QStringLiteral("Vis inox"));
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString f = m->FichierDocument;
  QByteArray octets = testenv::readAll(f);
  ASSERT_TRUE(octets.contains("Descr0=Vis inox\r\n"));
  octets.replace("Descr0=Vis inox\r\n", QByteArray("Descr0=Vis\0 inox\r\n", 18));
  ASSERT_TRUE(testenv::writeAll(f, octets));
  ASSERT_TRUE(m->NewFD(0));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("caractère nul (U+0000)")), ui::vbOK);
    ASSERT_TRUE(m->OuvreFichier(f, false));
    dlg.verify();
  }
  EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Vis") + QChar(0) + QStringLiteral(" inox"));
  ASSERT_TRUE(enregistre({{QStringLiteral("Ces caractères du document ne peuvent pas être enregistrés : "
                                          "caractère nul (U+0000)\r\nIls seront retirés. Enregistrer quand même ?"),
                           ui::vbOK},
                          {QStringLiteral("Ce document a déjà été enregistré. Voulez-vous le remplacer ?"), ui::vbOK},
                          {msg(4), ui::vbOK}}));
  const QByteArray ecrit = testenv::readAll(m->FichierDocument);
  EXPECT_TRUE(ecrit.contains("Descr0=Vis inox\r\n")) << ecrit.toStdString();
  EXPECT_FALSE(ecrit.contains('\0'));
}

}  // namespace
