// The client and article dialogs, the name lists and the reminders without windows, on fixture
// tables: the client row in both modes with its references, the proposed number, where an
// article goes and what its OK keeps, the list search, and the reminders due on a given day with
// their write-back. Every failed write leaves memory and files as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "document/fiches_dialogues.h"
#include "document/listes_noms.h"
#include "document/rappels.h"
#include "platform/regional.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using dialogues::Conclusion;
using fiches::FicheArticle;
using fiches::FicheClient;
using fiches::LigneReference;

// A data folder holding the fixture tables, Module1's paths pointing into it, and every message
// box recorded instead of shown.
class Tables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testenv::copyFixture("gestion", dossier()));
    Module1::FichierLangue = QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini");
    Module1::bChargement = false;
    Module1::DataPath = dir.path();
    Module1::TablesPath = dossier();
    Module1::FichierClients = fichier("Clients.csv");
    Module1::FichierArticles = fichier("Articles.csv");
    Module1::FichierReferences = fichier("References.csv");
    ancien = core::MsgBox;
    core::MsgBox = [this](const QString& t, int, const QString&) {
      messages << t;
      return static_cast<int>(core::vbOK);
    };
    ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
    ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
    ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierReferences, 9));
  }
  void TearDown() override {
    core::MsgBox = ancien;
    Module1::chemins = {};
    Module1::tables = {};
    Module1::FichierLangue.clear();
  }
  QString dossier() const { return dir.file(QStringLiteral("Data")); }
  QString fichier(const char* nom) const {
    return QDir(dossier()).filePath(QString::fromLatin1(nom));
  }
  // Makes the table file unwritable: a folder takes its place (its content is kept aside).
  QByteArray bloque(const char* nom) {
    const QByteArray avant = testenv::readAll(fichier(nom));
    QFile::remove(fichier(nom));
    QDir().mkpath(fichier(nom));
    return avant;
  }
  testenv::TempDir dir;
  QStringList messages;
  std::function<int(const QString&, int, const QString&)> ancien;
};

FicheClient Client(const char* numero, const char* nom, const char* civilite = "") {
  FicheClient f;
  f.Numero = QString::fromUtf8(numero);
  f.Nom = QString::fromUtf8(nom);
  f.Complement = civilite[0] ? QStringLiteral("Maître") : QString();
  f.Ville = QStringLiteral("1200 Genève");
  f.Civilite = QString::fromUtf8(civilite);
  return f;
}

// ---- Clients -------------------------------------------------------------------------------------

TEST(NumeroAuto, OneAboveTheGreatestKeyInItsForm) {
  struct Cas {
    QStringList cles;
    const char* attendu;
  };
  const Cas cas[] = {
      {{"7", "12", "A3"}, "13"},
      {{"A3", "", "B"}, "A4"},
      {{"", "B"}, "1"},
      {{}, "1"},
      {{"2.5", "3,5"}, "5"},     // halves go to the even neighbour: 2 and 4
      {{"-8", "4"}, "5"},        // a negative key leaves the proposal alone
      {{"99999999999", "6"}, "7"},  // beyond 32 bits: ignored, never a wrapped value
      {{" 41 ", "40"}, "42"},
      {{"-8"}, "1"},
      {{"008", "3"}, "009"},       // the zeros in front kept
      {{"099", "98"}, "100"},
      // No key is a number: the next in the form of the keys, prefix and width kept.
      {{"C01", "C02"}, "C03"},
      {{"C09", "C10", "C2"}, "C11"},
      {{"C99"}, "C100"},
      {{"CL-2024-07", "X1", "CL-2024-12"}, "CL-2024-13"},  // the prefix most keys share
      {{"A1", "B5"}, "B6"},                               // as common: the later one
  };
  for (const Cas& c : cas) {
    QStringList table{QString()};
    for (const QString& cle : c.cles) table << cle + QStringLiteral(";Nom;;");
    EXPECT_EQ(dialogues::NumeroAuto(table, static_cast<int>(c.cles.size())), c.attendu)
        << c.cles.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(Tables, AutoNumberOverTheFixtureClients) {
  // Keys "1", "2", "" (the empty record), "C3" and "12".
  EXPECT_EQ(dialogues::NumeroAuto(Module1::TabClients, Module1::NbClients), "13");
}

TEST_F(Tables, ClientAddedWithItsTitleFlagAndReferences) {
  const auto sans = dialogues::AjouteClient(Client("13", "Sans titre"), {"13", "", "", ""});
  ASSERT_EQ(sans.Etat, Conclusion::Enregistre);
  EXPECT_EQ(sans.Rang, 6);
  const auto avec =
      dialogues::AjouteClient(Client("14", "Avec titre", "X"), {"14", "Dossier", "", "B; C"});
  ASSERT_EQ(avec.Etat, Conclusion::Enregistre);
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
  ASSERT_EQ(Module1::NbClients, 7);
  EXPECT_EQ(Module1::TabClients.at(6), "13;Sans titre;;;1200 Genève;;;;");  // nine fields
  EXPECT_EQ(Module1::TabClients.at(7), "14;Avec titre;Maître;;1200 Genève;;;;;X");
  // A number with three empty references still gets its reference row.
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierReferences, 9));
  ASSERT_EQ(Module1::NbReferences, 4);
  EXPECT_EQ(Module1::TabReferences.at(3), "13;;;");
  EXPECT_EQ(Module1::TabReferences.at(4), "14;Dossier;;B; C");
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Tables, ClientReferencesReplaceTheFirstRowOfTheNumber) {
  // Client "2" has a reference row already: adding in detail mode replaces it, in place.
  ASSERT_EQ(dialogues::EnregistreClient(2, Client("2", "Martin", "X"), {"2", "N1", "N2", "N3"}).Etat,
            Conclusion::Enregistre);
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierReferences, 9));
  EXPECT_EQ(Module1::NbReferences, 2);
  EXPECT_EQ(Module1::TabReferences.at(2), "2;N1;N2;N3");
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
  EXPECT_EQ(Module1::NbClients, 5);
  EXPECT_EQ(Module1::TabClients.at(2), "2;Martin;Maître;;1200 Genève;;;;;X");
  // Detail mode appends a reference row for a client without one, even an empty one.
  ASSERT_EQ(dialogues::EnregistreClient(5, Client("12", "Court"), {"12", "", "", ""}).Etat,
            Conclusion::Enregistre);
  EXPECT_EQ(Module1::NbReferences, 3);
  EXPECT_EQ(Module1::TabReferences.at(3), "12;;;");
}

TEST_F(Tables, DuplicateNumbersAndTheLimitWriteNothing) {
  const QByteArray clients = testenv::readAll(fichier("Clients.csv"));
  const QByteArray refs = testenv::readAll(fichier("References.csv"));
  // "C3" exists: refused, with the row that holds it.
  EXPECT_EQ(dialogues::AjouteClient(Client("C3", "Autre"), {"C3", "x", "", ""}).Rang, 4);
  // A client without a number (none, or blanks) is never written, whether the table holds a row
  // without a number (its empty record) or not.
  for (const char* numero : {"", " ", "\t"}) {
    const auto vide = dialogues::AjouteClient(Client(numero, "Sans numéro"), {numero, "r", "", ""});
    EXPECT_EQ(vide.Etat, Conclusion::SansNumero) << '"' << numero << '"';
  }
  Module1::TabClients.removeAt(3);
  --Module1::NbClients;
  EXPECT_EQ(dialogues::AjouteClient(Client("", "Sans numéro"), {"", "", "", ""}).Etat,
            Conclusion::SansNumero);
  // The comparison is exact: "c3" is another number.
  Module1::NbClients = dialogues::kMaxFiches;
  EXPECT_EQ(dialogues::AjouteClient(Client("c3", "Plein"), {"c3", "", "", ""}).Etat, Conclusion::Limite);
  EXPECT_EQ(testenv::readAll(fichier("Clients.csv")), clients);
  EXPECT_EQ(testenv::readAll(fichier("References.csv")), refs);
}

TEST_F(Tables, FailedClientWriteLeavesTablesAsTheyWere) {
  const QStringList avant = Module1::TabClients;
  bloque("Clients.csv");
  const auto r = dialogues::AjouteClient(Client("20", "Perdu?"), {"20", "a", "", ""});
  EXPECT_EQ(r.Etat, Conclusion::EchecTable);
  EXPECT_EQ(Module1::TabClients, avant);
  EXPECT_EQ(Module1::NbClients, 5);
  EXPECT_EQ(Module1::NbReferences, 2);
  EXPECT_EQ(messages.size(), 1);
  // References that cannot be written: the client is stored, the references table untouched,
  // and the row given back so that the dialog can go on as for a stored client.
  nettoyage::SupprimeTemporaire(fichier("Clients.csv"));
  const QStringList refs = Module1::TabReferences;
  bloque("References.csv");
  const auto r2 = dialogues::AjouteClient(Client("20", "Gardé"), {"20", "a", "", ""});
  EXPECT_EQ(r2.Etat, Conclusion::EchecReferences);
  EXPECT_EQ(r2.Rang, 6);
  EXPECT_EQ(Module1::TabReferences, refs);
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierClients, 2));
  EXPECT_EQ(Module1::TabClients.at(6), "20;Gardé;;;1200 Genève;;;;");
}

// ---- Articles ------------------------------------------------------------------------------------

TEST_F(Tables, ArticlePlaceSearchesEveryRowBeforeTheFreeOne) {
  // Rows: A1, A2, "" (empty record), A3.
  struct Cas {
    const char* ref;
    dialogues::PlaceArticle::Type genre;
    int rang;
  };
  const Cas cas[] = {
      {"A1", dialogues::PlaceArticle::Trouve, 1},
      {"A3", dialogues::PlaceArticle::Trouve, 4},  // stored after the empty record
      {"B7", dialogues::PlaceArticle::Libre, 3},
      {"", dialogues::PlaceArticle::Trouve, 3},    // the empty record is its own reference
      {"a1", dialogues::PlaceArticle::Libre, 3},   // exact comparison
  };
  for (const Cas& c : cas) {
    const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles,
                                             QString::fromUtf8(c.ref));
    EXPECT_EQ(p.Genre, c.genre) << c.ref;
    EXPECT_EQ(p.Rang, c.rang) << c.ref;
  }
  QStringList pleine{QString(), QStringLiteral("X;x")};
  EXPECT_EQ(dialogues::ChercheArticle(pleine, 1, QStringLiteral("Y")).Genre,
            dialogues::PlaceArticle::Nouveau);
  EXPECT_EQ(dialogues::ChercheArticle(pleine, 1, QStringLiteral("Y")).Rang, 2);
}

FicheArticle Article(const char* ref, const char* stock) {
  return {QString::fromUtf8(ref), QStringLiteral("Écrou"), QStringLiteral("2.5"),
          QStringLiteral("2"), QStringLiteral("ignoré"), QStringLiteral("1"),
          QString::fromUtf8(stock), QStringLiteral("pce")};
}

TEST_F(Tables, ArticleOkPathsOnTheFixtureTable) {
  auto ok = [](const char* ref, const char* stock, bool stockModifie = true) {
    const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles,
                                             QString::fromUtf8(ref));
    return dialogues::StockeArticle(p, {Article(ref, stock), stockModifie, {}, false});
  };
  // A3 stored after the empty record is replaced, not stored again in the free row.
  ASSERT_EQ(ok("A3", "5"), Conclusion::Enregistre);
  // A new reference takes the free row; the rows after it stay.
  ASSERT_EQ(ok("B1", "6"), Conclusion::Enregistre);
  // The next new one goes after the last row.
  ASSERT_EQ(ok("B2", "7"), Conclusion::Enregistre);
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  ASSERT_EQ(Module1::NbArticles, 5);
  EXPECT_EQ(Module1::TabArticles.at(3), "B1;Écrou;2.5;2;;1;6;pce");
  EXPECT_EQ(Module1::TabArticles.at(4), "A3;Écrou;2.5;2;;1;5;pce");
  EXPECT_EQ(Module1::TabArticles.at(5), "B2;Écrou;2.5;2;;1;7;pce");
  // A replaced article keeps its field 5; at the limit a replacement still works, a new one not.
  Module1::TabArticles[1] = QStringLiteral("A1;Vis;12,50;1;gardé;8.2;100;x 24");
  Module1::NbArticles = dialogues::kMaxFiches;
  EXPECT_EQ(ok("B9", "1"), Conclusion::Limite);
  EXPECT_EQ(Module1::TabArticles.size(), 6);
  ASSERT_EQ(ok("A1", "100"), Conclusion::Enregistre);
  Module1::NbArticles = 5;
  EXPECT_EQ(Module1::TabArticles.at(1), "A1;Écrou;2.5;2;gardé;1;100;pce");
}

TEST_F(Tables, UntouchedStockBoxKeepsTheStockStoredMeanwhile) {
  // The dialog loaded A1 with the stock 100; the stock window then moved it to 80.
  Module1::TabArticles[1] = QStringLiteral("A1;Vis;12,50;1;;8.2;80;x 24");
  const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, "A1");
  ASSERT_EQ(dialogues::StockeArticle(p, {Article("A1", "100"), false, {}, false}),
            Conclusion::Enregistre);
  EXPECT_EQ(fiches::FicheArticle::Lit(Module1::TabArticles.at(1)).Stock, "80");
  // A stock typed by the user is written.
  ASSERT_EQ(dialogues::StockeArticle(p, {Article("A1", "60"), true, {}, false}), Conclusion::Enregistre);
  ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
  EXPECT_EQ(fiches::FicheArticle::Lit(Module1::TabArticles.at(1)).Stock, "60");
}

TEST_F(Tables, PictureCopiedAndDeletedOnlyAfterSupprimer) {
  const QString images = dialogues::DossierImages();
  const QString source = dir.file(QStringLiteral("choix.v1/photo.JPG"));
  ASSERT_TRUE(testenv::writeAll(source, "jpeg"));
  const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, "A2");
  ASSERT_EQ(dialogues::StockeArticle(p, {Article("A2", ""), true, source, false}),
            Conclusion::Enregistre);
  EXPECT_EQ(testenv::readAll(images + QStringLiteral("/A2.JPG")), "jpeg");
  // The picture shown again (its own file as the source) is left alone.
  ASSERT_EQ(dialogues::StockeArticle(p, {Article("A2", ""), true, images + "/A2.JPG", false}),
            Conclusion::Enregistre);
  // No picture shown, "Supprimer" not pressed: the stored picture stays.
  ASSERT_EQ(dialogues::StockeArticle(p, {Article("A2", ""), true, {}, false}), Conclusion::Enregistre);
  EXPECT_TRUE(QFile::exists(images + QStringLiteral("/A2.JPG")));
  // Only the exact base name is deleted: "A2x.jpg" is another article's.
  ASSERT_TRUE(testenv::writeAll(images + QStringLiteral("/A2x.jpg"), "x"));
  ASSERT_EQ(dialogues::StockeArticle(p, {Article("A2", ""), true, {}, true}), Conclusion::Enregistre);
  EXPECT_FALSE(QFile::exists(images + QStringLiteral("/A2.JPG")));
  EXPECT_TRUE(QFile::exists(images + QStringLiteral("/A2x.jpg")));
  // A reference that cannot name a file stores the article and says why the picture could not.
  const auto q = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, "../x");
  QString erreur;
  EXPECT_EQ(dialogues::StockeArticle(q, {Article("../x", ""), true, source, false}, &erreur),
            Conclusion::EchecImage);
  EXPECT_FALSE(erreur.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("Data/x.JPG"))));
}

// The article's own picture chosen again under another name of it (its folder named in another
// case, as a folder copied from Windows may be, or a link to it) is the same file: left as it is,
// never rewritten over itself nor failed.
TEST_F(Tables, OwnPictureChosenUnderAnotherNameIsLeftAsItIs) {
  const QString images = dialogues::DossierImages();
  ASSERT_FALSE(QFileInfo::exists(images));
  const QString stockee = QFileInfo(images).path() + QStringLiteral("/IMAGES/A2.JPG");
  ASSERT_TRUE(testenv::writeAll(stockee, "jpeg"));
  const QString lien = dir.file(QStringLiteral("lien.JPG"));
  ASSERT_TRUE(QFile::link(stockee, lien));
  struct stat avant {};
  ASSERT_EQ(::stat(QFile::encodeName(stockee).constData(), &avant), 0);
  const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, "A2");
  for (const QString& choisi : {stockee, lien}) {
    SCOPED_TRACE(choisi.toStdString());
    [&] {
      QString erreur;
      EXPECT_EQ(dialogues::StockeArticle(p, {Article("A2", ""), true, choisi, false}, &erreur),
                Conclusion::Enregistre)
          << erreur.toStdString();
      struct stat apres {};
      ASSERT_EQ(::stat(QFile::encodeName(stockee).constData(), &apres), 0);
      EXPECT_EQ(apres.st_ino, avant.st_ino);
      EXPECT_EQ(testenv::readAll(stockee), "jpeg");
      EXPECT_EQ(QDir(QFileInfo(stockee).path()).entryList(QDir::Files), QStringList{"A2.JPG"});
    }();
  }
}

TEST_F(Tables, FailedArticleWriteKeepsTableAndPicture) {
  const QString images = dialogues::DossierImages();
  ASSERT_TRUE(testenv::writeAll(images + QStringLiteral("/A1.jpg"), "old"));
  const QStringList avant = Module1::TabArticles;
  bloque("Articles.csv");
  const auto p = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, "A1");
  EXPECT_EQ(dialogues::StockeArticle(p, {Article("A1", "1"), true, {}, true}), Conclusion::EchecTable);
  EXPECT_EQ(Module1::TabArticles, avant);
  EXPECT_EQ(testenv::readAll(images + QStringLiteral("/A1.jpg")), "old");
  const auto n = dialogues::ChercheArticle(Module1::TabArticles, Module1::NbArticles, "Z");
  EXPECT_EQ(dialogues::StockeArticle(n, {Article("Z", "1"), true, {}, false}), Conclusion::EchecTable);
  EXPECT_EQ(Module1::TabArticles, avant);
  EXPECT_EQ(Module1::NbArticles, 4);
}

// ---- Name lists ----------------------------------------------------------------------------------

TEST(ListesNoms, SearchRowsCarryTheirPosition) {
  const QStringList noms{"VIREMENT", "Chèque", "Carte [bleue]", "Espèces", "virement 2", "B12"};
  struct Cas {
    const char* texte;
    std::vector<int> positions;
  };
  const Cas cas[] = {
      {"vire", {0, 4}},          // lower case finds capitals, start and middle
      {"ment", {0, 4}},
      {"es", {3}},               // end of a name; "Espèces" only
      {"c?r", {2}},              // "?" one character
      {"v*2", {4}},              // "*" any run
      {"#", {4, 5}},             // "#" one digit
      {"[BC]", {1, 2, 3, 5}},    // a list of characters ("ESPÈCES" holds a C)
      {"[bleue", {}},            // an unbalanced "[" matches nothing
      {"Carte [", {}},
      {"zz", {}},
  };
  for (const Cas& c : cas) {
    const QStringList lignes = listes::Resultats(noms, QString::fromUtf8(c.texte));
    std::vector<int> positions;
    for (const QString& l : lignes) {
      const int p = listes::PositionResultat(l);
      positions.push_back(p);
      // The row shows the name, then 70 blanks, then the position.
      EXPECT_EQ(l, noms.at(p) + QString(70, QLatin1Char(' ')) + QString::number(p));
    }
    EXPECT_EQ(positions, c.positions) << c.texte;
  }
  EXPECT_EQ(listes::PositionResultat(QStringLiteral("nom")), -1);
  EXPECT_EQ(listes::TableDeListe({"a", "b"}), (QStringList{"", "a", "b"}));
}

// ---- Reminders -----------------------------------------------------------------------------------

class Rappels : public Tables {
 protected:
  static QString Jour(int decalage) {
    return platform::regional::dateToText(testenv::fixedToday().addDays(decalage));
  }
  void ecrit(const QStringList& lignes) {
    ASSERT_TRUE(testenv::writeAll(rappels::Fichier(),
                                  ("Date;Client;Texte\r\n" + lignes.join("\r\n") + "\r\n").toLatin1()));
  }
  QStringList relit() {
    Module1::TabRappels.clear();
    if (!modCSV::LoadCSV(rappels::Fichier(), 6)) return {};
    return Module1::TabRappels.mid(1);
  }
};

TEST_F(Rappels, DueListForAGivenToday) {
  const QStringList lignes{Jour(0) + ";Dupont;aujourd'hui", Jour(1) + ";Martin;demain",
                           Jour(-365) + ";Court;l'an passé", "pas une date;X;jamais",
                           "incomplet;seul", Jour(-1) + ";;"};
  ecrit(lignes);
  const auto c = rappels::Charge(testenv::fixedToday());
  ASSERT_EQ(c.Rappels.size(), 6u);
  EXPECT_EQ(c.Echus, (std::vector<int>{0, 2, 5}));
  EXPECT_FALSE(c.Rappels[4].Visible);  // fewer than three fields: not shown...
  EXPECT_EQ(rappels::Lignes(c.Rappels), lignes);  // ...but kept as read
}

TEST_F(Rappels, PostponeAndAcknowledgeTwoIdenticalReminders) {
  const QString meme = Jour(-2) + ";Dupont;Relancer";
  ecrit({meme, Jour(0) + ";Martin;Appeler", meme, Jour(5) + ";Court;Plus tard"});
  // Acknowledge both identical ones, postpone the one in between.
  std::vector<QString> vus;
  bool echec = true;
  const int n = rappels::Controle(
      testenv::fixedToday(),
      [&](const rappels::Rappel& r) {
        vus.push_back(r.Client);
        return r.Client == QLatin1String("Dupont");
      },
      &echec);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(vus, (std::vector<QString>{"Dupont", "Martin", "Dupont"}));
  EXPECT_FALSE(echec);
  EXPECT_EQ(relit(), (QStringList{Jour(0) + ";Martin;Appeler", Jour(5) + ";Court;Plus tard"}));
  // Postponing every alert still writes the file back, unchanged.
  EXPECT_EQ(rappels::Controle(testenv::fixedToday(), [](const rappels::Rappel&) { return false; }),
            1);
  EXPECT_EQ(relit().size(), 2);
}

TEST_F(Rappels, FileDeletedWhenNoneRemainsAndKeptOnAFailedWrite) {
  ecrit({Jour(0) + QStringLiteral(";Dupont;Ligne 1§_Ligne 2")});
  const auto c = rappels::Charge(testenv::fixedToday());
  ASSERT_EQ(c.Rappels.size(), 1u);
  EXPECT_EQ(c.Rappels[0].Texte, "Ligne 1\r\nLigne 2");  // line breaks come back
  // Nothing due: the check neither reads back nor writes.
  const QByteArray avant = testenv::readAll(rappels::Fichier());
  EXPECT_EQ(rappels::Controle(testenv::fixedToday().addDays(-1),
                              [](const rappels::Rappel&) { return true; }),
            0);
  EXPECT_EQ(testenv::readAll(rappels::Fichier()), avant);
  // A failed write-back leaves the file as it was and says so.
  std::vector<rappels::Rappel> r = c.Rappels;
  r.push_back({Jour(3), "Martin", "Nouveau", true, {}});
  QFile(rappels::Fichier()).setPermissions(QFileDevice::ReadOwner);
  EXPECT_FALSE(rappels::Ecrit(r, rappels::Fichier()));
  QFile(rappels::Fichier()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(testenv::readAll(rappels::Fichier()), avant);
  // Acknowledging the only reminder deletes the file.
  EXPECT_EQ(rappels::Controle(testenv::fixedToday(), [](const rappels::Rappel&) { return true; }),
            1);
  EXPECT_FALSE(QFile::exists(rappels::Fichier()));
}

}  // namespace
