// The record of the saves in progress is input like any other: a note names only a document file
// below the data folder, and what its completion writes (the journal row, the counter) comes from
// that file alone; a counter never goes past the file's number nor past what it holds, and is never
// lowered; a record larger than saves leave is set aside and named once; a note that cannot be
// completed at a start is kept for the next one.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <malloc.h>
#include <unistd.h>

#include "document/enregistrement_en_cours.h"
#include "document/numerotation.h"
#include "platform/regional.h"
#include "document_env.h"
#include "tests/common/pannes_fs.h"

namespace {

using documenttest::DocumentTest;

constexpr const char* kNom = "Atelier Nord_F-2024-17_20240315";

class ReleveEnregistrements : public DocumentTest {
 protected:
  QString record() const { return dir_.path() + u'/' + encours::kFichier; }
  QString relatif() const {
    return QDir(dir_.path()).relativeFilePath(modFiles::DossierEtat(QStringLiteral("2024"), 2, 2)) + u'/' +
           QString::fromLatin1(kNom) + QStringLiteral(".vur");
  }
  QString fichier() const { return dir_.path() + u'/' + relatif(); }
  QStringList rangs(const QString& Numero) const {
    QStringList r;
    for (const QString& l : journal().split(QStringLiteral("\r\n")))
      if (Module1::ChampJournal(2, l) == Numero) r << l;
    return r;
  }
  // A note as a save of an invoice writes it (with the values the journal row would take).
  static QJsonObject Note(const QString& Fichier, const QByteArray& Octets, const QString& Numero,
                          const QString& Compteur, const QString& Client = QStringLiteral("Client Pirate"),
                          const QString& Net = QStringLiteral("9999")) {
    return QJsonObject{
        {"fichier", Fichier},
        {"empreinte", QString::fromLatin1(QCryptographicHash::hash(Octets, QCryptographicHash::Sha256).toHex())},
        {"famille", 2},
        {"numero", Numero},
        {"compteur", Compteur},
        {"journal", true},
        {"etat", 3},
        {"valeurs", QJsonObject{{"Date", "01/01/2024"}, {"Numero", Numero}, {"Client", Client},
                                {"MotEtat", "Payée"}, {"Brut", Net}, {"Net", Net}}}};
  }
  void Ecrit(const QJsonArray& Notes) {
    ASSERT_TRUE(testenv::writeAll(record(), QJsonDocument(Notes).toJson(QJsonDocument::Compact)));
  }
  // Invoice F-2024-17 saved in the second state, then the folder as a stop before its counter and
  // journal writes leaves it: the counter at 17, no row of the number.
  void SauveeSansSuite() {
    nouveau(2);
    m->cmbEtat.setListIndex(1);
    const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
    ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant));
    ecrit("Numero", "Facture", QStringLiteral("17"));
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
  }
  // Nombre invoices F-2024-20, -21 … whose description is Taille characters long, placed in the
  // folder of the second state, each with a note (the counter it noted: Compteur + its rank, or
  // none when Compteur is 0); their numbers.
  QStringList GrandesFactures(int Nombre, qint64 Taille, int Compteur, QJsonArray& Notes) {
    const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
    QString description;
    while (description.size() < Taille) description += QStringLiteral("carrelage pose ");
    description.truncate(int(Taille));
    QStringList numeros;
    for (int i = 0; i < Nombre; ++i) {
      vur::Document d;
      d.Info[0] = d.Info6 = QStringLiteral("Atelier Nord");
      d.Type = QStringLiteral("1");
      d.NFacture = QStringLiteral("F-2024-%1").arg(20 + i);
      vur::LigneDocument l;
      l.Descr = description;
      l.Unit = QStringLiteral("10");
      l.Quant = QStringLiteral("1");
      l.Tva = QStringLiteral("1");
      d.Lignes.push_back(l);
      const QString nom = QStringLiteral("Atelier Nord_%1_20240315.vur").arg(d.NFacture);
      const QByteArray octets = vur::Ecrit(d);
      EXPECT_LE(octets.size(), vur::TailleMax);
      EXPECT_TRUE(testenv::writeAll(dossier + u'/' + nom, octets));
      Notes << Note(QDir(dir_.path()).relativeFilePath(dossier) + u'/' + nom, octets, d.NFacture,
                    Compteur ? QString::number(Compteur + i) : QString());
      numeros << d.NFacture;
    }
    return numeros;
  }
  // The start's boxes.
  QStringList Demarre() {
    QStringList boites;
    ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
    modFiles::ReprendEnregistrements();
    return boites;
  }
};

// A note naming a file outside the data folder, absolutely or by "..", with that file's right
// digest: nothing is written from it, and it is dropped.
TEST_F(ReleveEnregistrements, ANoteNamesOnlyAFileBelowTheDataFolder) {
  testenv::TempDir dehors;
  const QByteArray faux = "[Client]\r\nInfo0=Pirate\r\nInfo6=Pirate\r\n[Facture]\r\nType=1\r\nNFacture=F-2024-77\r\n"
                          "Date=01/01/2024\r\nEtat=2\r\nDescr0=x\r\nUnit0=9999\r\nQuant0=1\r\n";
  const QString f = dehors.file(QStringLiteral("Pirate_F-2024-77_20240101.vur"));
  ASSERT_TRUE(testenv::writeAll(f, faux));
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  for (const QString& nom : {f, QDir(dir_.path()).relativeFilePath(f),
                             relatif().section(u'/', 0, -2) + QStringLiteral("/../../../") +
                                 QDir(dir_.path()).relativeFilePath(f)}) {
    SCOPED_TRACE(nom.toStdString());
    Ecrit({Note(nom, faux, QStringLiteral("F-2024-77"), QStringLiteral("78"))});
    const QStringList boites = Demarre();
    EXPECT_EQ(testenv::readAll(Module1::FichierJournal), journalAvant);
    EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
    EXPECT_FALSE(QFile::exists(record()));
    for (const QString& b : boites) {
      EXPECT_FALSE(b.contains(QStringLiteral("F-2024-77"))) << b.toStdString();
    }
  }
}

// A note naming an invoice's own file: its row is written from the file (its client, its total),
// never from the note; a counter in the note beyond anything is taken no further than the file's
// number.
TEST_F(ReleveEnregistrements, TheCompletionTakesEverythingFromTheFile) {
  SauveeSansSuite();
  const QByteArray octets = testenv::readAll(fichier());
  ASSERT_FALSE(octets.isEmpty());
  Ecrit({Note(relatif(), octets, QStringLiteral("F-2024-17"), QStringLiteral("9223372036854775807"))});
  const QStringList boites = Demarre();
  EXPECT_EQ(compteur("Facture"), QStringLiteral("18")) << boites.join(u'|').toStdString();
  const QStringList r = rangs(QStringLiteral("F-2024-17"));
  ASSERT_EQ(r.size(), 1) << journal().toStdString();
  EXPECT_EQ(Module1::ChampJournal(3, r.first()), QStringLiteral("Atelier Nord"));
  EXPECT_EQ(Module1::ChampJournal(5, r.first()), QStringLiteral("En attente"));
  const vur::Document d = vur::LitFichier(fichier());
  EXPECT_EQ(platform::regional::toDouble(Module1::ChampJournal(10, r.first())), platform::regional::toDouble(d.Net));
  EXPECT_FALSE(journal().contains(QStringLiteral("Pirate")));
  EXPECT_FALSE(QFile::exists(record()));
  // The next invoice takes the next number, and the one after it too.
  Module1::bModifie = false;
  nouveau(2);
  EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-18"));
}

// A counter ahead of the note's file stays where it is.
TEST_F(ReleveEnregistrements, ACounterIsNeverLoweredByACompletion) {
  SauveeSansSuite();
  ecrit("Numero", "Facture", QStringLiteral("40"));
  Ecrit({Note(relatif(), testenv::readAll(fichier()), QStringLiteral("F-2024-17"), QStringLiteral("18"))});
  Demarre();
  EXPECT_EQ(compteur("Facture"), QStringLiteral("40"));
  EXPECT_EQ(rangs(QStringLiteral("F-2024-17")).size(), 1);
  EXPECT_FALSE(QFile::exists(record()));
}

// A save whose journal cannot be written leaves its note; a start that still cannot write the
// journal keeps it; the next start, the journal writable again, completes it.
TEST_F(ReleveEnregistrements, ANoteNotCompletedAtAStartIsKeptForTheNext) {
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner));
  {
    ui::testing::ScriptedDialogs dlg([](const QString&) {});
    EXPECT_FALSE(modFiles::SauveDocument(*m, QString::fromLatin1(kNom), 2, 2, 1));
  }
  ASSERT_TRUE(QFile::exists(record()));
  const QStringList premier = Demarre();
  EXPECT_TRUE(premier.join(u'|').contains(QStringLiteral("n'a pas pu être terminé maintenant")))
      << premier.join(u'|').toStdString();
  EXPECT_TRUE(QFile::exists(record()));
  EXPECT_TRUE(rangs(QStringLiteral("F-2024-17")).isEmpty());
  ASSERT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner | QFile::WriteOwner));
  const QStringList second = Demarre();
  EXPECT_EQ(rangs(QStringLiteral("F-2024-17")).size(), 1) << second.join(u'|').toStdString();
  EXPECT_FALSE(QFile::exists(record()));
}

// Notes naming many large invoices: one start reads no more than kOctetsLus bytes of them in all,
// completes those it read, keeps the others and says how many wait; the next start completes
// them. (A record of 256 notes naming invoices of 7.5 MB made one start read 2 GB.)
TEST_F(ReleveEnregistrements, AStartReadsABoundedNumberOfBytesOfTheNotedFiles) {
  const qint64 taille = 5 * 1024 * 1024;
  const int nombre = int(encours::kOctetsLus / taille) + 2;
  QJsonArray notes;
  const QStringList numeros = GrandesFactures(nombre, taille, 0, notes);
  Ecrit(notes);
  const auto faits = [&] {
    int n = 0;
    for (const QString& no : numeros) n += rangs(no).size();
    return n;
  };
  const QStringList premier = Demarre();
  EXPECT_EQ(faits(), nombre - 2) << premier.join(u'|').toStdString();
  EXPECT_TRUE(premier.join(u'|').contains(QStringLiteral("2 enregistrements interrompus n'ont pas été terminés maintenant")))
      << premier.join(u'|').toStdString();
  EXPECT_TRUE(QFile::exists(record()));
  const QStringList second = Demarre();
  EXPECT_EQ(faits(), nombre) << second.join(u'|').toStdString();
  EXPECT_FALSE(QFile::exists(record()));
}

// Several notes naming one document that cannot be read (larger than any document): the document
// is named once, in one sentence, by the start and by the next save alike; its notes are dropped
// and the file stays as it is.
TEST_F(ReleveEnregistrements, AnUnreadableDocumentIsNamedOnceWhateverItsNotes) {
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
  const QString nom = QStringLiteral("Perdu_F-2024-9_20240101.vur");
  const QString texte = QStringLiteral("« ") + Module1::DataPath + u'/' + QDir(Module1::DataPath).relativeFilePath(dossier) +
                        u'/' + nom + QStringLiteral(" »");
  ASSERT_TRUE(testenv::writeAll(dossier + u'/' + nom, QByteArray()));
  ASSERT_EQ(::truncate(QFile::encodeName(dossier + u'/' + nom).constData(), vur::TailleMax + 1), 0);
  for (const bool auDemarrage : {true, false}) {
    SCOPED_TRACE(auDemarrage ? "at the start" : "at the next save");
    QJsonArray notes;
    for (int i = 0; i < 3; ++i)
      notes << Note(QDir(dir_.path()).relativeFilePath(dossier) + u'/' + nom, "x", QStringLiteral("F-2024-%1").arg(9 + i),
                    QStringLiteral("%1").arg(10 + i));
    Ecrit(notes);
    QStringList boites;
    if (auDemarrage) {
      boites = Demarre();
    } else {
      Module1::bModifie = false;
      nouveau(1);
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      EXPECT_TRUE(m->EnregistrerDoc());
    }
    const QString tout = boites.join(u'|');
    EXPECT_EQ(tout.count(texte), 1) << tout.toStdString();
    EXPECT_EQ(tout.count(QStringLiteral("ne peut pas être terminé")), 1) << tout.toStdString();
    EXPECT_FALSE(QFile::exists(record()));
    EXPECT_EQ(QFileInfo(dossier + u'/' + nom).size(), vur::TailleMax + 1);
    EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
  }
}

// Notes naming several large invoices, each completed in turn: the completion holds one of them in
// memory at a time, never all of them to its end. (The memory in use is read before each write the
// completion makes, after each document.)
TEST_F(ReleveEnregistrements, TheCompletionHoldsOneDocumentAtATime) {
  const qint64 taille = 2 * 1024 * 1024;
  const int nombre = 8;
  ASSERT_LE(taille * nombre, encours::kOctetsLus);
  QJsonArray notes;
  const QStringList numeros = GrandesFactures(nombre, taille, 21, notes);
  Ecrit(notes);
  notes = {};
  // The bytes the program has in use now.
  const auto enUsage = [] {
    const struct mallinfo2 i = ::mallinfo2();
    return qint64(i.uordblks + i.hblkhd);
  };
  const qint64 avant = enUsage();
  qint64 pic = avant;
  QStringList boites;
  {
    pannes_fs::Panne p(0);
    for (int n = 1; n <= 1000; ++n) p.Avant(n, [&] { pic = std::max(pic, enUsage()); });
    boites = Demarre();
    EXPECT_GT(p.Appels(), nombre);
  }
  int faits = 0;
  for (const QString& no : numeros) faits += rangs(no).size();
  EXPECT_EQ(faits, nombre) << boites.join(u'|').toStdString();
  EXPECT_EQ(compteur("Facture"), QString::number(20 + nombre));
  EXPECT_FALSE(QFile::exists(record()));
  EXPECT_LT(pic - avant, 2 * taille) << "held " << (pic - avant) << " bytes beyond the start's";
}

// Records no save leaves: far too many notes (naming a folder, or one large file), or no record
// at all. Set aside under a free name and named in one short sentence, which ends with the
// document whose save is left incomplete when a note names one; nothing written from them; the
// next start says nothing more.
TEST_F(ReleveEnregistrements, ARecordNoSaveLeavesIsSetAsideAndNamedOnce) {
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QByteArray octets = testenv::readAll(fichier());
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  struct Releve {
    const char* nom;
    QByteArray contenu;
    QString raison;  // said once, in the words of the sentence
    QString fin;     // what it means for the user, the end of the sentence
  };
  const QString rien = QStringLiteral(". Rien n'a été perdu : aucun document n'a été modifié.\"");
  const QString inacheve =
      QStringLiteral(". Aucun document n'a été modifié, mais l'enregistrement interrompu du document « %1 » ne sera pas "
                     "terminé : vérifiez le compteur des numéros et le journal de ce document.\"")
          .arg(fichier());
  QJsonArray dossier, fichierGros;
  for (int i = 0; i < encours::kNotesMax + 1; ++i) {
    dossier.append(Note(relatif().section(u'/', 0, -2), octets, QStringLiteral("F-2024-17"), QStringLiteral("18")));
    fichierGros.append(Note(relatif(), octets, QStringLiteral("F-2024-17"), QStringLiteral("18")));
  }
  const QString tropDeNotes =
      QStringLiteral("(%1 notes, plus qu'aucun enregistrement n'en laisse)").arg(encours::kNotesMax + 1);
  const Releve cas[] = {
      {"ManyNotesNamingAFolder", QJsonDocument(dossier).toJson(QJsonDocument::Compact), tropDeNotes, rien},
      {"ManyNotesNamingOneFile", QJsonDocument(fichierGros).toJson(QJsonDocument::Compact), tropDeNotes, inacheve},
      {"NotARecord", "\x01\x02 pas du JSON",
       QStringLiteral("(son contenu n'est pas celui d'un relevé d'enregistrements)"), rien},
      {"LargerThanAnySave", QByteArray(encours::kTailleMax + 1, ' '),
       QStringLiteral("(%1 octets, plus que le programme n'y écrit jamais)").arg(encours::kTailleMax + 1), rien},
  };
  for (const Releve& c : cas) {
    SCOPED_TRACE(c.nom);
    [&] {
    ASSERT_TRUE(testenv::writeAll(record(), c.contenu));
    QFile::remove(record() + QStringLiteral(".ecarte"));
    const QStringList boites = Demarre();
    ASSERT_EQ(boites.size(), 1) << boites.join(u'|').left(2000).toStdString();
    // Short: the document it names, if any, aside.
    EXPECT_LT(boites.first().size() - (c.fin == rien ? 0 : fichier().size()), 600);
    // The record named once, in words; its reason once; what it means for the user; one full stop
    // at the end of each sentence.
    const QString& b = boites.first();
    EXPECT_TRUE(b.contains(QStringLiteral("\"Le relevé des enregistrements en cours "))) << b.toStdString();
    EXPECT_EQ(b.count(QStringLiteral("relevé des enregistrements en cours")), 1) << b.toStdString();
    EXPECT_FALSE(b.contains(record() + QStringLiteral(" »"))) << b.toStdString();
    EXPECT_FALSE(b.contains(encours::kFichier + QStringLiteral(" »"))) << b.toStdString();
    EXPECT_EQ(b.count(c.raison), 1) << b.toStdString();
    EXPECT_EQ(b.count(c.fin), 1) << b.toStdString();
    EXPECT_FALSE(b.contains(QStringLiteral(".."))) << b.toStdString();
    EXPECT_TRUE(boites.first().contains(QStringLiteral("« ") + encours::kFichier + QStringLiteral(".ecarte »")))
        << boites.first().toStdString();
    EXPECT_EQ(testenv::readAll(record() + QStringLiteral(".ecarte")), c.contenu);
    EXPECT_FALSE(QFile::exists(record()));
    // Nothing written from it.
    EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
    EXPECT_EQ(testenv::readAll(Module1::FichierJournal), journalAvant);
    EXPECT_TRUE(Demarre().isEmpty());
    }();
  }
}

// A note naming the invoice's own file, with its right digest, by a path that is no plain path
// below the data folder (absolute, from "/", or through "..", "." or an empty name): nothing is completed
// from it (no journal row, no sentence of a completion), and it is dropped.
TEST_F(ReleveEnregistrements, ANoteNamesItsFileOnlyByAPlainRelativePath) {
  SauveeSansSuite();
  const QByteArray octets = testenv::readAll(fichier());
  ASSERT_FALSE(octets.isEmpty());
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  const QString dossier = relatif().section(u'/', 0, -2);
  const QString etat = relatif().section(u'/', -2, -2);
  const QString nom = relatif().section(u'/', -1);
  const struct {
    const char* cas;
    QString chemin;
  } cas[] = {
      {"Absolute", fichier()},
      {"LeadingSlash", u'/' + relatif()},
      {"DotDotBackToItsFolder", dossier + QStringLiteral("/../") + etat + u'/' + nom},
      {"Dot", QStringLiteral("./") + relatif()},
      {"EmptyName", dossier + QStringLiteral("//") + nom},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant));
    Ecrit({Note(c.chemin, octets, QStringLiteral("F-2024-17"), QStringLiteral("18"))});
    const QStringList boites = Demarre();
    EXPECT_TRUE(rangs(QStringLiteral("F-2024-17")).isEmpty()) << journal().toStdString();
    EXPECT_TRUE(testenv::readAll(Module1::FichierJournal) == journalAvant);
    EXPECT_FALSE(QFile::exists(record()));
    for (const QString& b : boites) {
      EXPECT_FALSE(b.contains(QStringLiteral("avait été interrompu"))) << b.toStdString();
    }
  }
}

// The completion brings the counter past the file's number and no further than the value its save
// noted: a note without a value leaves it, one below the number's next stops there, one at it or
// above reaches the number's next and no more.
TEST_F(ReleveEnregistrements, ACompletionRaisesTheCounterNoFurtherThanItsNote) {
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
  const QString nom = QStringLiteral("Pose_F-2024-40_20240101.vur");
  const QByteArray octets = "[Client]\r\nInfo0=Pose\r\nInfo6=Pose\r\n[Facture]\r\nType=1\r\nNFacture=F-2024-40\r\n"
                            "Date=01/01/2024\r\nEtat=1\r\nDescr0=x\r\nUnit0=10\r\nQuant0=1\r\n";
  ASSERT_TRUE(testenv::writeAll(dossier + u'/' + nom, octets));
  const struct {
    const char* note;
    const char* compteur;  // after the completion
  } cas[] = {{"", "17"}, {"18", "18"}, {"40", "40"}, {"41", "41"}, {"42", "41"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string("note \"") + c.note + "\"");
    ecrit("Numero", "Facture", QStringLiteral("17"));
    QJsonObject n = Note(QDir(dir_.path()).relativeFilePath(dossier) + u'/' + nom, octets,
                         QStringLiteral("F-2024-40"), QString::fromLatin1(c.note));
    n["journal"] = false;
    Ecrit({n});
    const encours::Bilan b = encours::Reprend(dir_.path(), param());
    EXPECT_EQ(compteur("Facture"), QString::fromLatin1(c.compteur)) << b.termines.join(u'|').toStdString();
    EXPECT_TRUE(b.enAttente.isEmpty() && b.abandonnes.isEmpty() && b.ecartes.isEmpty());
    EXPECT_FALSE(QFile::exists(record()));
  }
}

// A record at its size bound (a note and blanks up to kTailleMax bytes) is completed; one byte
// more and it is set aside and named, nothing completed from it. A backup's record is read with
// the same bound.
TEST_F(ReleveEnregistrements, ARecordIsReadUpToItsSizeBoundAndSetAsidePastIt) {
  SauveeSansSuite();
  const QByteArray octets = testenv::readAll(fichier());
  const QByteArray journalAvant = testenv::readAll(Module1::FichierJournal);
  const QByteArray note =
      QJsonDocument(QJsonArray{Note(relatif(), octets, QStringLiteral("F-2024-17"), QStringLiteral("18"))})
          .toJson(QJsonDocument::Compact);
  for (const qint64 taille : {encours::kTailleMax + 1, encours::kTailleMax}) {
    SCOPED_TRACE(taille);
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant));
    ecrit("Numero", "Facture", QStringLiteral("17"));
    QFile::remove(record() + QStringLiteral(".ecarte"));
    const QByteArray contenu = note + QByteArray(taille - note.size(), ' ');
    ASSERT_TRUE(testenv::writeAll(record(), contenu));
    // As a backup's record is read for a restore, the same bound.
    QString raison;
    const std::optional<QList<encours::Note>> notes = encours::NotesDe(dir_.path(), &raison);
    EXPECT_EQ(notes.has_value() ? notes->size() : -1, taille > encours::kTailleMax ? -1 : 1) << raison.toStdString();
    const QString boites = Demarre().join(u'|');
    EXPECT_FALSE(QFile::exists(record()));
    if (taille > encours::kTailleMax) {
      EXPECT_TRUE(boites.contains(QStringLiteral("(%1 octets, plus que le programme n'y écrit jamais)").arg(taille)))
          << boites.left(2000).toStdString();
      EXPECT_EQ(testenv::readAll(record() + QStringLiteral(".ecarte")), contenu);
      EXPECT_TRUE(rangs(QStringLiteral("F-2024-17")).isEmpty());
    } else {
      EXPECT_TRUE(boites.contains(QStringLiteral("L'enregistrement de la facture F-2024-17 avait été interrompu")))
          << boites.left(2000).toStdString();
      EXPECT_FALSE(QFile::exists(record() + QStringLiteral(".ecarte")));
      EXPECT_EQ(rangs(QStringLiteral("F-2024-17")).size(), 1);
    }
  }
}

// Notes naming one document file by several names (its folder's and its own name in another case):
// the file is read once, so that a file that fits what a start may read is completed at that start
// however many names it goes by. Four names of a file of 7 MB (three fit in kOctetsLus, four do
// not); then two names of a file, with exactly its size to read.
TEST_F(ReleveEnregistrements, AFileNamedByManyNotesIsReadOnce) {
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
  const QString relDossier = QDir(dir_.path()).relativeFilePath(dossier);
  vur::Document d;
  d.Info[0] = d.Info6 = QStringLiteral("Atelier Nord");
  d.Type = QStringLiteral("1");
  d.NFacture = QStringLiteral("F-2024-20");
  vur::LigneDocument l;
  l.Descr = QString(7 * 1024 * 1024, u'x');
  l.Unit = QStringLiteral("10");
  l.Quant = QStringLiteral("1");
  l.Tva = QStringLiteral("1");
  d.Lignes.push_back(l);
  const QString nom = QStringLiteral("Atelier Nord_F-2024-20_20240315.vur");
  const QByteArray octets = vur::Ecrit(d);
  ASSERT_LE(octets.size(), vur::TailleMax);
  ASSERT_GT(4 * qint64(octets.size()), encours::kOctetsLus);
  ASSERT_LE(3 * qint64(octets.size()), encours::kOctetsLus);
  ASSERT_TRUE(testenv::writeAll(dossier + u'/' + nom, octets));
  const QStringList noms = {relDossier + u'/' + nom, relDossier + u'/' + nom.toUpper(),
                            relDossier.toUpper() + u'/' + nom, relDossier.toLower() + u'/' + nom.toLower()};
  QJsonArray notes;
  for (const QString& n : noms) notes << Note(n, octets, d.NFacture, QString());
  Ecrit(notes);
  const QStringList boites = Demarre();
  EXPECT_EQ(rangs(d.NFacture).size(), 1) << boites.join(u'|').toStdString();
  EXPECT_FALSE(boites.join(u'|').contains(QStringLiteral("pas été terminé"))) << boites.join(u'|').toStdString();
  EXPECT_FALSE(QFile::exists(record()));

  // Exactly the file's size to read, two names of it: both completed at once.
  Ecrit({Note(noms[1], octets, d.NFacture, QString()), Note(noms[2], octets, d.NFacture, QString())});
  const encours::Bilan b = encours::Reprend(dir_.path(), param(), octets.size());
  EXPECT_TRUE(b.enAttente.isEmpty()) << b.enAttente.join(u'|').toStdString();
  EXPECT_FALSE(QFile::exists(record()));
}

// A counter at the end of what it holds: a new invoice is refused with its reason, the counter
// stays; it never wraps round to refuse every invoice after.
TEST_F(ReleveEnregistrements, ACounterAtItsLimitRefusesTheSaveAndStays) {
  for (const QString& limite : {QStringLiteral("9223372036854775807"), QString::number(numerotation::CompteurMax)}) {
    SCOPED_TRACE(limite.toStdString());
    ecrit("Numero", "Facture", limite);
    Module1::bModifie = false;
    nouveau(2);
    m->cmbEtat.setListIndex(1);
    EXPECT_FALSE(enregistre({{QStringLiteral("Le numéro *"), ui::vbOK}}));
    EXPECT_EQ(compteur("Facture"), limite);
    EXPECT_TRUE(fichiers(2, 2).isEmpty());
  }
}

}  // namespace

// The one rule of the counter, met by the save and by the next start alike: only the number the
// program composes (prefix, folder year, the sequence as a counter writes it) brings the counter
// past itself, and never to a counter that numbers no new invoice. A first save raises it by one
// whatever its number. The start then finds nothing to raise, and says nothing.
TEST_F(ReleveEnregistrements, ATypedNumberMovesTheCounterNeitherAtItsSaveNorAtTheNextStart) {
  struct Cas {
    const char* numero;
    const char* compteur;  // after the save and after the next start
  };
  const Cas cas[] = {
      {"F-2024-050", "18"},              // a leading zero
      {"F-2023-80", "18"},               // another year
      {"G-2024-60", "18"},               // another prefix
      {"F-2024-60b", "18"},              // not a sequence
      {"F-2024-999999999999998", "18"},  // a counter past it would number nothing
      {"F-2024-17", "18"},               // the counter's own number
      {"f-2024-40", "41"},               // composed, the prefix's case aside
  };
  int i = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.numero);
    ecrit("Numero", "Facture", QStringLiteral("17"));
    Module1::bModifie = false;
    nouveau(2, QStringLiteral("Client %1").arg(++i));
    m->cmbEtat.setListIndex(1);
    m->ucNFact1.Numero = QString::fromLatin1(c.numero);
    EXPECT_TRUE(enregistre({{msg(4), ui::vbOK}}));
    EXPECT_EQ(compteur("Facture"), QString::fromLatin1(c.compteur));
    const QStringList boites = Demarre();
    EXPECT_EQ(compteur("Facture"), QString::fromLatin1(c.compteur));
    EXPECT_TRUE(boites.isEmpty()) << boites.join(u'|').toStdString();
  }
}

// An invoice placed in a state folder, with a note of its save and without: the counter comes out
// the same, and a new invoice is saved after it. A note never brings the counter past a number
// the save would not (a typed one, one no counter can follow).
TEST_F(ReleveEnregistrements, APlacedInvoiceMovesTheCounterAlikeWithAndWithoutANote) {
  struct Cas {
    const char* numero;
    const char* compteur;  // after the start
  };
  const Cas cas[] = {
      {"F-2024-999999999999998", "17"},
      {"F-2024-999999999999999", "17"},
      {"F-2024-040", "17"},
      {"F-2024-40", "41"},
  };
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
  for (const Cas& c : cas) {
    for (const bool note : {true, false}) {
      SCOPED_TRACE(std::string(c.numero) + (note ? " with a note" : " without a note"));
      [&] {
      const QString numero = QString::fromLatin1(c.numero);
      const QString nom = QStringLiteral("Pose_%1_20240101.vur").arg(numero);
      const QByteArray octets = "[Client]\r\nInfo0=Pose\r\nInfo6=Pose\r\n[Facture]\r\nType=1\r\nNFacture=" +
                                numero.toLatin1() + "\r\nDate=01/01/2024\r\nEtat=1\r\nDescr0=x\r\nUnit0=10\r\nQuant0=1\r\n";
      for (const QString& f : QDir(dossier).entryList({QStringLiteral("*.vur")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(dossier + u'/' + f));
      ASSERT_TRUE(testenv::writeAll(dossier + u'/' + nom, octets));
      ecrit("Numero", "Facture", QStringLiteral("17"));
      QFile::remove(record());
      if (note)
        Ecrit({Note(QDir(dir_.path()).relativeFilePath(dossier) + u'/' + nom, octets, numero,
                    QString::number(numerotation::CompteurMax))});
      const QStringList boites = Demarre();
      EXPECT_EQ(compteur("Facture"), QString::fromLatin1(c.compteur)) << boites.join(u'|').toStdString();
      EXPECT_FALSE(QFile::exists(record()));
      for (const QString& b : boites) {
        EXPECT_FALSE(b.contains(QStringLiteral("interrompu")) && !note) << b.toStdString();
      }
      // Numbering goes on.
      Module1::bModifie = false;
      nouveau(2);
      m->cmbEtat.setListIndex(1);
      EXPECT_EQ(m->ucNFact1.Numero, QStringLiteral("F-2024-") + QString::fromLatin1(c.compteur));
      EXPECT_TRUE(enregistre({{msg(4), ui::vbOK}}));
      }();
    }
  }
}
