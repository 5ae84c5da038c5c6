// The record of the saves in progress is input like any other: a note names only a document file
// below the data folder, and what its completion writes (the journal row, the counter) comes from
// that file alone; a counter never goes past the file's number nor past what it holds, and is never
// lowered; a record larger than saves leave is set aside and named once; a note that cannot be
// completed at a start is kept for the next one.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/enregistrement_en_cours.h"
#include "document/numerotation.h"
#include "platform/regional.h"
#include "document_env.h"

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
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 2);
  QString description;
  while (description.size() < taille) description += QStringLiteral("carrelage pose ");
  description.truncate(int(taille));
  QJsonArray notes;
  QStringList numeros;
  for (int i = 0; i < nombre; ++i) {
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
    ASSERT_LE(octets.size(), vur::TailleMax);
    ASSERT_TRUE(testenv::writeAll(dossier + u'/' + nom, octets));
    notes << Note(QDir(dir_.path()).relativeFilePath(dossier) + u'/' + nom, octets, d.NFacture, QString());
    numeros << d.NFacture;
  }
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
  }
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
    }
  }
}
