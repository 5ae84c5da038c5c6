// The program's own hidden files never keep the user from saving: a record of the saves in
// progress made read-only or unreadable, or full of notes no completion can finish, is set aside
// and the save goes on; a note whose document cannot be read is named once and dropped. Whatever
// is set aside (there, under the kept document's name, or an older twin of a document) is named
// exactly once: by the step that set it aside, or by the next start when a failure or a kill came
// between; and no message names what is not there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "common/retrait_temporaire.h"
#include "document/document_garde.h"
#include "document/enregistrement_en_cours.h"
#include "document_env.h"
#include "editor/frmMain.h"
#include "platform/marche_dossier.h"
#include "tests/common/moitie_enfant.h"
#include "tests/common/openat2_systeme.h"
#include "tests/common/pannes_fs.h"

namespace {

using documenttest::DocumentTest;

// Every box shown, answered OK (Oui to a question); Vues counts only those shown while Vivant
// holds (a process killed at a call shows nothing after it).
class Boites : public uitest::Dialogs {
 public:
  std::function<bool()> Vivant = [] { return true; };
  QStringList vues;
  int msgBox(const QString& prompt, int buttons, const QString&) override {
    if (Vivant()) vues << prompt;
    const int b = buttons & 7;
    return b == ui::vbYesNo || b == ui::vbYesNoCancel ? int(ui::vbYes) : int(ui::vbOK);
  }
};

class FichiersPropresEcartes : public DocumentTest {
 protected:
  QString record() const { return dir_.path() + u'/' + encours::kFichier; }
  QString kept() const { return dir_.path() + u'/' + garde::kFichier; }
  QString etat(int Famille, int Etat) const { return modFiles::DossierEtat(QStringLiteral("2024"), Famille, Etat); }

  void SetUp() override {
    DocumentTest::SetUp();
    if (HasFatalFailure()) return;
    journalAvant_ = testenv::readAll(Module1::FichierJournal);
  }

  // The next start: the completion of the saves, then the kept document offered (Oui).
  QStringList Demarre() {
    Boites b;
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
    modFiles::ReprendEnregistrements();
    m->ProposeDocumentGarde();
    return b.vues;
  }
  // A note of an invoice's save naming Fichier (relative to the data folder).
  static QJsonObject Note(const QString& Fichier) {
    return QJsonObject{{"fichier", Fichier},
                       {"empreinte", QString::fromLatin1(QCryptographicHash::hash("x", QCryptographicHash::Sha256).toHex())},
                       {"famille", 2},
                       {"numero", "F-2024-9"},
                       {"compteur", "10"},
                       {"journal", true},
                       {"etat", 2}};
  }
  QString relatif(const QString& f) const { return QDir(dir_.path()).relativeFilePath(f); }

  // Every name under the data folder and its state folders of the year that something set aside
  // bears (".ecarte…", ".ancien…", or a waiting name).
  QStringList Ecartes() const {
    QStringList l;
    QStringList dossiers{dir_.path()};
    for (int f = 1; f <= 2; ++f)
      for (int s = 1; s <= 3; ++s) dossiers << etat(f, s);
    for (const QString& d : dossiers)
      for (const QString& n : QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (n.contains(QStringLiteral(".ecarte")) || n.contains(QStringLiteral(".ancien")) ||
            n.endsWith(QStringLiteral(".a-nommer")))
          l << n;
    return l;
  }
  // Each set-aside name is named in exactly one of the boxes, and every set-aside name a box
  // gives is there.
  void NommesUneFois(const QStringList& boites) {
    const QString tout = boites.join(QStringLiteral("\n"));
    for (const QString& n : Ecartes()) {
      const qsizetype fois = tout.count(n + QStringLiteral(" »"));
      EXPECT_EQ(fois, 1) << n.toStdString() << " named " << fois << " times in:\n" << tout.toStdString();
    }
    NommesLa(tout);
  }
  // Each set-aside name is named in one of the boxes at least (a stop between a box and the name
  // it gives makes the next start say it again), none waits for its name, and every set-aside
  // name a box gives is there.
  void NommesAuMoinsUneFois(const QStringList& boites) {
    const QString tout = boites.join(QStringLiteral("\n"));
    for (const QString& n : Ecartes()) {
      EXPECT_FALSE(n.endsWith(QStringLiteral(".a-nommer"))) << n.toStdString();
      EXPECT_TRUE(tout.contains(n + QStringLiteral(" »"))) << n.toStdString() << " never named in:\n" << tout.toStdString();
    }
    NommesLa(tout);
  }
  // Every set-aside name the boxes' text Tout gives is there, and none gives a waiting name.
  void NommesLa(const QString& tout) {
    static const QRegularExpression donne(QStringLiteral("([^«/ ]+\\.(ecarte|ancien)[^» ]*) »"));
    const QStringList la = Ecartes();
    for (auto it = donne.globalMatch(tout); it.hasNext();) {
      // The end of the name (a name may hold blanks).
      const QString n = it.next().captured(1);
      EXPECT_TRUE(std::any_of(la.begin(), la.end(), [&](const QString& e) { return e.endsWith(n); }))
          << n.toStdString() << " is named but not there:\n" << tout.toStdString();
    }
    EXPECT_FALSE(tout.contains(QStringLiteral(".a-nommer"))) << tout.toStdString();
  }
  // An invoice saved with the command, whatever the boxes; its journal row and counter.
  void Sauvee() {
    EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
    EXPECT_TRUE(journal().contains(QStringLiteral(";F-2024-17;Atelier Nord;"))) << journal().toStdString();
    EXPECT_EQ(fichiers(2, 2).size(), 1);
  }
  // Back to the folder as the fixture made it: no hidden file of ours, nothing set aside, no
  // document saved, the counter and the journal as they were.
  void Remet() {
    for (const QString& d : {dir_.path(), etat(1, 1), etat(1, 2), etat(1, 3), etat(2, 1), etat(2, 2), etat(2, 3)})
      for (const QString& n : QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (n.startsWith(encours::kFichier) || n.startsWith(garde::kFichier) || n.contains(QStringLiteral(".vur"))) {
          const QString p = d + u'/' + n;
          QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
          nettoyage::SupprimeTemporaire(p);
        }
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant_));
    ecrit("Numero", "Facture", QStringLiteral("17"));
    ecrit("Numero", "Devis", QStringLiteral("4"));
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
    Module1::bModifie = false;
    m->FichierDocument.clear();
  }

  QByteArray journalAvant_;
};

// ---- The record never refuses a save ---------------------------------------------------------

// A record `[]` copied read-only, one that cannot be read, or one whose 256 notes name a document
// that cannot be read (a folder, a file larger than any document): the invoice is saved with its
// row and counter, what was set aside is named once, and the next start says nothing more.
TEST_F(FichiersPropresEcartes, NoRecordOfOursStopsASave) {
  enum class Cas { LectureSeule, Illisible, IllisibleDisque, NotesSurUnDossier, NotesSurUnFichierTropGros, NotesSurDesDossiers };
  const std::pair<Cas, const char*> cas[] = {
      {Cas::LectureSeule, "ReadOnlyRecord"},
      {Cas::Illisible, "UnreadableRecord"},
      {Cas::IllisibleDisque, "RecordOnAFailingDisk"},
      {Cas::NotesSurUnDossier, "NotesNamingAFolder"},
      {Cas::NotesSurUnFichierTropGros, "NotesNamingAFileTooLarge"},
      {Cas::NotesSurDesDossiers, "NotesNamingManyFolders"},
  };
  for (const auto& [c, nom] : cas) {
    SCOPED_TRACE(nom);
    Remet();
    QJsonArray notes;
    const QString dossier = etat(2, 3) + QStringLiteral("/Perdu_F-2024-9_20240101.vur");
    switch (c) {
      case Cas::LectureSeule:
        EXPECT_TRUE(testenv::writeAll(record(), "[]"));
        EXPECT_TRUE(QFile::setPermissions(record(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        break;
      case Cas::Illisible:
      case Cas::IllisibleDisque: EXPECT_TRUE(testenv::writeAll(record(), "[]")); break;
      case Cas::NotesSurUnDossier:
        EXPECT_TRUE(QDir().mkpath(dossier));
        for (int i = 0; i < encours::kNotesMax; ++i) notes << Note(relatif(dossier));
        break;
      case Cas::NotesSurUnFichierTropGros:
        EXPECT_TRUE(testenv::writeAll(dossier, QByteArray(vur::TailleMax + 1, 'x')));
        for (int i = 0; i < encours::kNotesMax; ++i) notes << Note(relatif(dossier));
        break;
      case Cas::NotesSurDesDossiers:
        for (int i = 0; i < encours::kNotesMax; ++i) {
          const QString d = etat(2, 2) + QStringLiteral("/Perdu_F-2024-%1_20240101.vur").arg(i + 100);
          EXPECT_TRUE(QDir().mkpath(d));
          notes << Note(relatif(d));
        }
        break;
    }
    if (!notes.isEmpty()) {
      EXPECT_TRUE(testenv::writeAll(record(), QJsonDocument(notes).toJson()));
    }
    nouveau(2);
    m->cmbEtat.setListIndex(1);
    QStringList boites;
    {
      std::optional<pannes_fs::Panne> illisible;
      if (c == Cas::Illisible) illisible.emplace("lecture", encours::kFichier, EACCES);
      if (c == Cas::IllisibleDisque) illisible.emplace("lecture", encours::kFichier, EIO);
      Boites b;
      EXPECT_TRUE(m->EnregistrerDoc()) << b.vues.join(u'|').left(3000).toStdString();
      boites = b.vues;
    }
    EXPECT_TRUE(boites.contains(msg(4))) << boites.join(u'|').left(3000).toStdString();
    // One box names what was set aside (a record that cannot be read is set aside at each reading
    // of the save that fails), one says the invoice is saved.
    const bool illisible = c == Cas::Illisible || c == Cas::IllisibleDisque;
    EXPECT_LE(boites.size(), illisible ? 3 : 2) << boites.join(u'|').left(3000).toStdString();
    // A record that cannot be read is named in words, once in its sentence, with its reason once
    // and one full stop; its hidden name is never shown.
    if (illisible) {
      const QString dit = QStringLiteral("Le relevé des enregistrements en cours ne pouvait plus servir (%1) : il a été "
                                         "mis de côté dans le dossier de données sous le nom « ")
                              .arg(c == Cas::Illisible ? QStringLiteral("accès refusé")
                                                       : QStringLiteral("erreur d'entrée-sortie"));
      EXPECT_TRUE(boites.join(u'|').contains(dit)) << boites.join(u'|').left(3000).toStdString();
    }
    for (const QString& b : boites) {
      EXPECT_FALSE(b.contains(encours::kFichier + QStringLiteral(" »"))) << b.toStdString();
      EXPECT_FALSE(b.contains(QStringLiteral(".."))) << b.toStdString();
      EXPECT_LE(b.count(QStringLiteral("relevé des enregistrements en cours")), 1) << b.toStdString();
    }
    for (const QString& b : boites) EXPECT_FALSE(b.contains(QStringLiteral("n'a pas été enregistré"))) << b.toStdString();
    Sauvee();
    NommesUneFois(boites);
    // The unreadable document is named once, by the save, and stays as it was.
    if (!notes.isEmpty()) {
      EXPECT_TRUE(boites.join(u'|').contains(QStringLiteral("n'a pas pu être lu"))) << boites.join(u'|').left(3000).toStdString();
      if (c == Cas::NotesSurUnFichierTropGros) {
        EXPECT_EQ(QFileInfo(dossier).size(), vur::TailleMax + 1);
      }
    }
    // Nothing more at the next start, and the next save asks nothing more either.
    EXPECT_EQ(Demarre(), QStringList());
    Module1::bModifie = false;
    nouveau(1);
    {
      Boites b;
      EXPECT_TRUE(m->EnregistrerDoc());
      EXPECT_EQ(b.vues, QStringList{msg(4)});
    }
    EXPECT_EQ(compteur("Devis"), QStringLiteral("5"));
  }
}

// A record whose notes wait for a journal that cannot be written (each names the saved invoice,
// whose row is missing): a save that adds its note to a record holding kNotesMax of them sets that
// record aside, names it once and saves; one holding a note fewer takes the new note and keeps its
// own for the next start, which completes them.
TEST_F(FichiersPropresEcartes, ASaveSetsAsideARecordThatHoldsAsManyNotesAsItMay) {
  for (const int attente : {encours::kNotesMax - 1, encours::kNotesMax}) {
    SCOPED_TRACE(attente);
    Remet();
    nouveau(2);
    m->cmbEtat.setListIndex(1);
    {
      Boites b;
      EXPECT_TRUE(m->EnregistrerDoc());
    }
    Sauvee();
    const QString facture = etat(2, 2) + u'/' + fichiers(2, 2).value(0);
    const QByteArray octets = testenv::readAll(facture);
    // The row never written; the journal read-only from now on.
    EXPECT_TRUE(testenv::writeAll(Module1::FichierJournal, journalAvant_));
    EXPECT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner));
    QJsonObject note = Note(relatif(facture));
    note["empreinte"] = QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
    note["numero"] = QStringLiteral("F-2024-17");
    note["compteur"] = QString();
    QJsonArray notes;
    for (int i = 0; i < attente; ++i) notes << note;
    const QByteArray releve = QJsonDocument(notes).toJson();
    EXPECT_TRUE(testenv::writeAll(record(), releve));

    Module1::bModifie = false;
    nouveau(1);
    QStringList boites;
    {
      Boites b;
      EXPECT_TRUE(m->EnregistrerDoc()) << b.vues.join(u'|').left(3000).toStdString();
      boites = b.vues;
    }
    EXPECT_EQ(compteur("Devis"), QStringLiteral("5"));
    EXPECT_TRUE(boites.contains(msg(4))) << boites.join(u'|').left(3000).toStdString();
    const QString ecarte = record() + QStringLiteral(".ecarte");
    if (attente == encours::kNotesMax) {
      EXPECT_EQ(boites.size(), 2) << boites.join(u'|').left(3000).toStdString();
      EXPECT_TRUE(boites.join(u'|').contains(
          QStringLiteral("%1 enregistrements interrompus qui n'ont pas pu être terminés").arg(encours::kNotesMax)))
          << boites.join(u'|').left(3000).toStdString();
      EXPECT_EQ(testenv::readAll(ecarte), releve);
      EXPECT_FALSE(QFile::exists(record()));
      NommesUneFois(boites);
    } else {
      EXPECT_EQ(boites, QStringList{msg(4)});
      EXPECT_FALSE(QFile::exists(ecarte));
      const std::optional<QList<encours::Note>> restent = encours::NotesDe(dir_.path());
      ASSERT_TRUE(restent.has_value());
      EXPECT_EQ(restent->size(), attente);
    }
    // The journal writable again: the next start completes what the record still holds, and
    // says nothing of a record it cannot read.
    EXPECT_TRUE(QFile::setPermissions(Module1::FichierJournal, QFile::ReadOwner | QFile::WriteOwner));
    const QStringList suite = Demarre();
    for (const QString& b : suite) {
      EXPECT_FALSE(b.contains(QStringLiteral("pas un fichier du programme"))) << b.toStdString();
      EXPECT_FALSE(b.contains(QStringLiteral("ne pouvait plus servir"))) << b.toStdString();
    }
    EXPECT_EQ(journal().count(QStringLiteral(";F-2024-17;Atelier Nord;")), attente == encours::kNotesMax ? 0 : 1)
        << suite.join(u'|').left(3000).toStdString();
    EXPECT_FALSE(QFile::exists(record()));
    if (HasFailure()) break;
  }
}

// The folders below g_dossier (relative to the data folder) that the kernel's walks went to, each
// once however many walks went there.
QByteArray g_dossier;
std::set<QByteArray> g_sousDossiers;
long CompteSousDossiers(int dirfd, const char* path, void* how, std::size_t size) {
  if (!g_dossier.isEmpty() && QByteArray(path).startsWith(g_dossier + '/')) g_sousDossiers.insert(path);
  return testenv::Openat2DuSysteme(dirfd, path, how, size);
}
// While it lives, the folders below Dossier walked to are gathered in g_sousDossiers.
class SousDossiersMarches {
 public:
  explicit SousDossiersMarches(const QString& Dossier) {
    g_dossier = QFile::encodeName(Dossier);
    g_sousDossiers.clear();
    avant_ = platform::chemin_donnees::setOpenat2(CompteSousDossiers);
  }
  ~SousDossiersMarches() {
    platform::chemin_donnees::setOpenat2(avant_);
    g_dossier.clear();
    g_sousDossiers.clear();
  }
  SousDossiersMarches(const SousDossiersMarches&) = delete;
  SousDossiersMarches& operator=(const SousDossiersMarches&) = delete;

 private:
  platform::chemin_donnees::Openat2 avant_ = nullptr;
};

// A record of more notes than saves leave is set aside, and the sentence that says so names the
// documents whose saves it leaves incomplete (their journal rows and counters are never
// completed): each document once, a few by name and the others counted, only names that pass a
// note's checks and files that are there, their invisible characters written out. Never "Rien
// n'a été perdu" then. No more documents are walked to than a record may hold notes, however many
// tiny notes fill the record: the notes past them are counted, neither walked to nor named (each
// document of these cases lies in a folder of its own, so that the folders walked to count them).
TEST_F(FichiersPropresEcartes, ARecordSetAsideNamesTheDocumentsItLeavesIncomplete) {
  struct Cas {
    const char* nom;
    QStringList fichiers;  // the documents the notes name, relative to the data folder, in order
    QString dit;           // what the box says of them
    int marches;           // the documents' own folders walked to
  };
  const QString d = relatif(etat(2, 2));
  const auto chemin = [&](const QString& f) { return dir_.path() + u'/' + f; };
  // The i-th of the documents, in a folder of its own: there (Perdu_) or not (Absent_, the longer
  // name, which sizes the full records below).
  const auto document = [&](int i, bool la) {
    return d + QStringLiteral("/%1_%2/F-2024-%2_20240101.vur")
                   .arg(la ? QStringLiteral("Perdu") : QStringLiteral("Absent"))
                   .arg(i + 100, 5, 10, QLatin1Char('0'));
  };
  QStringList beaucoup, autantQuePermis;
  for (int i = 0; i < encours::kNotesMax + 1; ++i) beaucoup << document(i, true);
  for (int i = 0; i < encours::kNotesMax; ++i) autantQuePermis << document(i, true);
  autantQuePermis << autantQuePermis.first();
  // A record as full of notes as a start reads: three documents there, then files that are not.
  const qsizetype uneNote = QJsonDocument(QJsonArray{Note(document(0, false))}).toJson().size();
  const qsizetype parNote =
      QJsonDocument(QJsonArray{Note(document(0, false)), Note(document(0, false))}).toJson().size() - uneNote;
  const int pleines = int((encours::kTailleMax - uneNote) / parNote) + 1;
  QStringList plein, pleinDAbsents;
  for (int i = 0; i < pleines; ++i) {
    plein << document(i, i < 3);
    pleinDAbsents << document(i, false);
  }
  QStringList un;
  for (int i = 0; i < encours::kNotesMax + 1; ++i) un << d + QStringLiteral("/Seul\nF-2024-5.vur");
  un << QStringLiteral("../Dehors_F-2024-6.vur") << d + QStringLiteral("/Absent_F-2024-7.vur");
  const QString plusieurs =
      QStringLiteral("Aucun document n'a été modifié, mais les enregistrements interrompus de %1 documents ne seront "
                     "pas terminés (« %2 », « %3 », « %4 » et %5 autres) : vérifiez le compteur des numéros et le "
                     "journal de ces documents.")
          .arg(encours::kNotesMax)
          .arg(chemin(beaucoup[0]), chemin(beaucoup[1]), chemin(beaucoup[2]))
          .arg(encours::kNotesMax - 3);
  const Cas cas[] = {
      {"as many documents as a record may hold", autantQuePermis, plusieurs, encours::kNotesMax},
      {"many documents", beaucoup,
       plusieurs + QStringLiteral(" 1 autre enregistrement interrompu, au-delà de ce qu'un relevé peut contenir, n'a "
                                  "pas été examiné et ne sera pas terminé."),
       encours::kNotesMax},
      {"a full record of tiny notes", plein,
       QStringLiteral("Aucun document n'a été modifié, mais les enregistrements interrompus de 3 documents ne seront "
                      "pas terminés (« %1 », « %2 » et « %3 ») : vérifiez le compteur des numéros et le journal de "
                      "ces documents. %4 autres enregistrements interrompus, au-delà de ce qu'un relevé peut "
                      "contenir, n'ont pas été examinés et ne seront pas terminés.")
           .arg(chemin(plein[0]), chemin(plein[1]), chemin(plein[2]))
           .arg(pleines - encours::kNotesMax),
       encours::kNotesMax},
      {"a full record of tiny notes naming no file there", pleinDAbsents,
       QStringLiteral("Aucun document n'a été modifié, mais %1 enregistrements interrompus, au-delà de ce qu'un relevé "
                      "peut contenir, n'ont pas été examinés et ne seront pas terminés.")
           .arg(pleines - encours::kNotesMax),
       encours::kNotesMax},
      {"one document named by every note, and a note out of the data folder", un,
       QStringLiteral("Aucun document n'a été modifié, mais l'enregistrement interrompu du document « %1 » ne sera "
                      "pas terminé : vérifiez le compteur des numéros et le journal de ce document.")
           .arg(chemin(d + QStringLiteral("/Seul\\nF-2024-5.vur"))),
       0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Remet();
    for (const QString& n : QDir(chemin(d)).entryList({QStringLiteral("Perdu_*")}, QDir::Dirs))
      EXPECT_TRUE(QDir(chemin(d) + u'/' + n).removeRecursively()) << n.toStdString();
    QJsonArray notes;
    for (const QString& f : c.fichiers) {
      notes << Note(f);
      if (!f.contains(QStringLiteral("Absent_")) && !f.startsWith(QStringLiteral("../"))) {
        ASSERT_TRUE(testenv::writeAll(chemin(f), "x"));
      }
    }
    const QByteArray releve = QJsonDocument(notes).toJson();
    ASSERT_LE(releve.size(), encours::kTailleMax);
    ASSERT_TRUE(testenv::writeAll(record(), releve));
    QStringList boites;
    size_t marches = 0;
    {
      SousDossiersMarches compte(d);
      boites = Demarre();
      marches = g_sousDossiers.size();
    }
    EXPECT_EQ(marches, size_t(c.marches));
    const QString tout = boites.join(u'|');
    EXPECT_TRUE(tout.contains(QStringLiteral("Le relevé des enregistrements en cours avait été remplacé par autre "
                                             "chose (%1 notes, plus qu'aucun enregistrement n'en laisse)")
                                  .arg(c.fichiers.size())))
        << tout.toStdString();
    EXPECT_TRUE(tout.contains(c.dit)) << tout.toStdString();
    EXPECT_EQ(tout.count(QStringLiteral("examiné")), c.dit.count(QStringLiteral("examiné"))) << tout.toStdString();
    EXPECT_FALSE(tout.contains(QStringLiteral("Rien n'a été perdu"))) << tout.toStdString();
    EXPECT_FALSE(tout.contains(QStringLiteral("Dehors_"))) << tout.toStdString();
    EXPECT_FALSE(tout.contains(QStringLiteral("Absent_"))) << tout.toStdString();
    EXPECT_FALSE(QFile::exists(record()));
    NommesUneFois(boites);
  }
}

// A save that sets a read-only record aside and then cannot write a new one is refused, and its
// box says what was done: the record set aside (named by the box before it), no document changed;
// the reason joined with one full stop.
TEST_F(FichiersPropresEcartes, ASaveRefusedAfterSettingTheRecordAsideSaysSo) {
  ASSERT_TRUE(testenv::writeAll(record(), "[]"));
  ASSERT_TRUE(QFile::setPermissions(record(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  nouveau(2);
  m->cmbEtat.setListIndex(1);
  QStringList boites;
  {
    pannes_fs::Panne plein("openat", encours::kFichier + QStringLiteral(".tmp"), ENOSPC);
    Boites b;
    EXPECT_FALSE(m->EnregistrerDoc());
    boites = b.vues;
  }
  const QString tout = boites.join(u'|');
  ASSERT_EQ(boites.size(), 2) << tout.toStdString();
  EXPECT_TRUE(boites[0].startsWith(QStringLiteral("Le relevé des enregistrements en cours ne pouvait plus servir")))
      << tout.toStdString();
  EXPECT_TRUE(boites[1].startsWith(QStringLiteral("Le document n'a pas été enregistré : "))) << tout.toStdString();
  EXPECT_TRUE(boites[1].endsWith(QStringLiteral("le disque est plein. Aucun document n'a été modifié ; seul le relevé "
                                                "des enregistrements en cours a été mis de côté, comme le dit le "
                                                "message précédent.")))
      << tout.toStdString();
  EXPECT_FALSE(tout.contains(QStringLiteral(".."))) << tout.toStdString();
  EXPECT_TRUE(fichiers(2, 2).isEmpty());
  EXPECT_EQ(compteur("Facture"), QStringLiteral("17"));
  NommesUneFois(boites);
}

// ---- What cannot be set aside is said as what it is ------------------------------------------

// A folder under the record's and the kept document's names that cannot be moved: the start says
// it stands there, never that saves wait nor that a kept document lies there.
TEST_F(FichiersPropresEcartes, WhatCannotBeSetAsideIsNamedAsWhatItIs) {
  EXPECT_TRUE(QDir().mkpath(record()));
  EXPECT_TRUE(QDir().mkpath(kept()));
  QStringList boites;
  {
    pannes_fs::Panne p("ecriture", QStringLiteral("/."), EPERM);
    boites = Demarre();
  }
  const QString tout = boites.join(u'|');
  EXPECT_FALSE(tout.contains(QStringLiteral("Les enregistrements interrompus"))) << tout.toStdString();
  EXPECT_FALSE(tout.contains(QStringLiteral("Un document gardé"))) << tout.toStdString();
  EXPECT_TRUE(tout.contains(QStringLiteral("« ") + record() + QStringLiteral(" » n'est pas un fichier du programme (un dossier)")))
      << tout.toStdString();
  EXPECT_TRUE(tout.contains(QStringLiteral("« ") + kept() + QStringLiteral(" » n'est pas un fichier du programme (un dossier)")))
      << tout.toStdString();
  EXPECT_TRUE(QFileInfo(record()).isDir());
  EXPECT_TRUE(QFileInfo(kept()).isDir());
}

// ---- Named once, whatever fails or stops ------------------------------------------------------

// What the end on a signal sets aside to keep the document (nobody reads a window then) is named
// by the next start, once, before the kept document is offered.
TEST_F(FichiersPropresEcartes, WhatTheEndSetAsideIsNamedByTheNextStart) {
  for (const char* genre : {"Folder", "Fifo"}) {
    SCOPED_TRACE(genre);
    Remet();
    const bool place = QByteArray(genre) == "Folder" ? QDir().mkpath(kept())
                                                     : ::mkfifo(QFile::encodeName(kept()).constData(), 0600) == 0;
    EXPECT_TRUE(place);
    nouveau(2);
    QString erreur;
    {
      Boites b;
      EXPECT_TRUE(m->GardeDocument(&erreur)) << erreur.toStdString();
      EXPECT_EQ(b.vues, QStringList());
    }
    Module1::bModifie = false;
    const QStringList boites = Demarre();
    EXPECT_EQ(boites.size(), 2) << boites.join(u'|').toStdString();
    if (boites.size() != 2) continue;
    EXPECT_TRUE(boites[0].contains(QStringLiteral("« ") + garde::kFichier + QStringLiteral(".ecarte »")))
        << boites[0].toStdString();
    EXPECT_TRUE(boites[1].startsWith(QStringLiteral("Le programme a été arrêté par le système"))) << boites[1].toStdString();
    NommesUneFois(boites);
    EXPECT_EQ(Demarre(), QStringList());
  }
}

// The steps that set things aside, each file call failed in turn, then each killed at that call
// (a kill leaves the disk as every later call failing does, and shows nothing after it): each
// thing set aside is named exactly once by the step or the next start (at least once under a
// kill), no box names what is not
// there, and nothing is lost: the save is made or refused whole, the next save works.
TEST_F(FichiersPropresEcartes, EachSettingAsideIsNamedOnceWhateverFailsOrStops) {
  enum class Etape { SauveSurReleveEnLectureSeule, SauveSurDossierAuReleve, GardeSurDossier, DemarreSurJumeaux };
  const std::pair<Etape, const char*> etapes[] = {
      {Etape::SauveSurReleveEnLectureSeule, "SaveOverAReadOnlyRecord"},
      {Etape::SauveSurDossierAuReleve, "SaveOverAFolderAtTheRecord"},
      {Etape::GardeSurDossier, "KeepOverAFolderAtTheKeptDocument"},
      {Etape::DemarreSurJumeaux, "StartWithTwinDocuments"},
  };
  for (const auto& [etape, nom] : etapes)
    for (const bool tue : {false, true})
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(nom) + (tue ? " killed at call " : " call failed ") + std::to_string(n));
        Remet();
        nouveau(2);
        m->cmbEtat.setListIndex(1);
        switch (etape) {
          case Etape::SauveSurReleveEnLectureSeule:
            EXPECT_TRUE(testenv::writeAll(record(), "[]"));
            EXPECT_TRUE(QFile::setPermissions(record(), QFile::ReadOwner));
            break;
          case Etape::SauveSurDossierAuReleve: EXPECT_TRUE(QDir().mkpath(record())); break;
          case Etape::GardeSurDossier: EXPECT_TRUE(QDir().mkpath(kept())); break;
          case Etape::DemarreSurJumeaux: {
            // The invoice saved, then a copy of it left in the other state folder by a move that
            // was killed, older.
            {
              Boites b;
              EXPECT_TRUE(m->EnregistrerDoc());
            }
            const QString f = etat(2, 2) + u'/' + fichiers(2, 2).value(0);
            const QString jumeau = etat(2, 3) + u'/' + fichiers(2, 2).value(0);
            EXPECT_TRUE(QFile::copy(f, jumeau));
            const utimbuf vieux{1000000000, 1000000000};
            EXPECT_EQ(::utime(QFile::encodeName(jumeau).constData(), &vieux), 0);
            break;
          }
        }
        QStringList boites;
        bool donnee = false;
        {
          pannes_fs::Panne p(n, EIO, tue ? pannes_fs::Duree::Suivants : pannes_fs::Duree::Seul);
          Boites b;
          if (tue) b.Vivant = [&] { return !p.Donnee(); };
          switch (etape) {
            case Etape::SauveSurReleveEnLectureSeule:
            case Etape::SauveSurDossierAuReleve: (void)m->EnregistrerDoc(); break;
            case Etape::GardeSurDossier: (void)m->GardeDocument(); break;
            case Etape::DemarreSurJumeaux:
              Module1::TabJournal = QStringList{QString()};
              Module1::NbJournal = 0;
              modFiles::ReprendEnregistrements();
              break;
          }
          p.Fin();
          donnee = p.Donnee();
          boites = b.vues;
        }
        Module1::bModifie = false;
        boites << Demarre();
        // A failed call names each thing once; a kill between a box and the name it gives makes
        // the next start say it again (twice rather than never).
        if (tue) NommesAuMoinsUneFois(boites);
        else NommesUneFois(boites);
        // A kill leaves nothing waiting once the next start is done.
        for (const QString& e : Ecartes()) EXPECT_FALSE(e.endsWith(QStringLiteral(".a-nommer"))) << e.toStdString();
        // Nothing lost: the next save of the open invoice works.
        if (etape != Etape::GardeSurDossier && etape != Etape::DemarreSurJumeaux) {
          Module1::bModifie = true;
          Boites b;
          EXPECT_TRUE(m->EnregistrerDoc()) << b.vues.join(u'|').toStdString();
          EXPECT_EQ(fichiers(2, 2).size(), 1);
        }
        if (!donnee) break;
      }
}

// ---- A real kill at each call ------------------------------------------------------------------

// The steps run in a child process killed at a call (tests/common/pannes_fs.h, Duree::Tue): the
// start, over a folder at the record's name, a FIFO at the kept document's and a document with an
// older twin that a killed move left (two faults before it); a save over a folder at the record's
// name while the kept document an end on a signal set aside waits for its name.
enum class EtapeTuee { Demarre, Sauve };
constexpr char kVariableTue[] = "BRIX_TUE_A_L_APPEL";

// Every box shown, answered as Boites does, each written to the file Fichier as it is shown (one
// write: a kill before it is a box never seen).
class BoitesNotees : public Boites {
 public:
  explicit BoitesNotees(const QString& Fichier) : fichier_(QFile::encodeName(Fichier)) {}
  int msgBox(const QString& prompt, int buttons, const QString& titre) override {
    const int fd = ::open(fichier_.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const QByteArray t = prompt.toUtf8() + '\x1e';
      (void)!::write(fd, t.constData(), size_t(t.size()));
      ::close(fd);
    }
    return Boites::msgBox(prompt, buttons, titre);
  }

 private:
  QByteArray fichier_;
};

// The step, killed at the N-th call, or run to its end; then the next start. Whatever it set
// aside is named once at least by the boxes the killed step showed and those of the next start,
// nothing waits for its name after it, and a step that was not killed names each thing once.
TEST_F(FichiersPropresEcartes, WhatAKilledStepSetAsideIsNamedAtLeastOnce) {
  const std::pair<EtapeTuee, const char*> etapes[] = {
      {EtapeTuee::Demarre, "StartOverTwinsAndTwoHiddenNames"},
      {EtapeTuee::Sauve, "SaveWhileTheKeptDocumentWaitsForItsName"},
  };
  for (const auto& [etape, nom] : etapes) {
    [&, &etape = etape, &nom = nom] {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(nom) + " killed at call " + std::to_string(n));
      ASSERT_LT(n, 400) << "the step never ends";
      Remet();
      Module1::bModifie = false;
      switch (etape) {
        case EtapeTuee::Demarre: {
          nouveau(2);
          m->cmbEtat.setListIndex(1);
          {
            Boites b;
            EXPECT_TRUE(m->EnregistrerDoc());
          }
          Module1::bModifie = false;
          const QString f = etat(2, 2) + u'/' + fichiers(2, 2).value(0);
          const QString jumeau = etat(2, 3) + u'/' + fichiers(2, 2).value(0);
          EXPECT_TRUE(QFile::copy(f, jumeau));
          const utimbuf vieux{1000000000, 1000000000};
          EXPECT_EQ(::utime(QFile::encodeName(jumeau).constData(), &vieux), 0);
          EXPECT_TRUE(QDir().mkpath(record()));
          EXPECT_EQ(::mkfifo(QFile::encodeName(kept()).constData(), 0600), 0);
          break;
        }
        case EtapeTuee::Sauve:
          EXPECT_TRUE(QDir().mkpath(record()));
          EXPECT_EQ(::mkfifo(QFile::encodeName(kept() + QStringLiteral(".ecarte.a-nommer")).constData(), 0600), 0);
          break;
      }
      // The child's own folders under one of this test's, removed with it whether it ends or not.
      testenv::TempDir enfant;
      const QString notees = enfant.file(QStringLiteral("boites"));
      QProcess p;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QString::fromLatin1(kVariableTue), QString::number(n));
      env.insert(QStringLiteral("BRIX_TUE_ETAPE"), QString::number(int(etape)));
      env.insert(QStringLiteral("BRIX_TUE_DOSSIER"), dir_.path());
      env.insert(QStringLiteral("BRIX_TUE_BOITES"), notees);
      env.insert(QStringLiteral("TMPDIR"), enfant.path());
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
      p.setProcessEnvironment(env);
      p.setProcessChannelMode(QProcess::MergedChannels);
      p.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=FichiersPropresEcartes.KilledAtACall")});
      ASSERT_TRUE(p.waitForFinished(120000));
      const QString sortie = QString::fromUtf8(p.readAll());
      const bool tue = sortie.contains(QStringLiteral("pannes_fs: tué à l'appel %1 ").arg(n));
      if (tue) {
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << sortie.toStdString();
      } else {
        ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << sortie.toStdString();
        ASSERT_EQ(p.exitCode(), 0) << sortie.toStdString();
        ASSERT_TRUE(testenv::UnSeulTestPasse(sortie)) << sortie.toStdString();
      }
      QStringList boites;
      for (const QByteArray& b : testenv::readAll(notees).split('\x1e'))
        if (!b.isEmpty()) boites << QString::fromUtf8(b);
      boites << Demarre();
      NommesAuMoinsUneFois(boites);
      if (!tue) NommesUneFois(boites);
        if (!tue) break;
      }
    }();
    }
}

// The step of WhatAKilledStepSetAsideIsNamedAtLeastOnce, in the folder it prepared, armed to be
// killed at the call it says.
TEST_ENFANT(FichiersPropresEcartes, KilledAtACall, FichiersPropresEcartes, kVariableTue) {
  const QString d = qEnvironmentVariable("BRIX_TUE_DOSSIER");
  ASSERT_FALSE(d.isEmpty());
  Module1::DataPath = d;
  Module1::MainPath = d;
  Module1::TablesPath = d + QStringLiteral("/Data");
  Module1::FichierLangue = d + QStringLiteral("/LangueF.ini");
  Module1::FichierArticles = Module1::TablesPath + QStringLiteral("/Articles.csv");
  Module1::FichierClients = Module1::TablesPath + QStringLiteral("/Clients.csv");
  Module1::FichierVendeurs = Module1::TablesPath + QStringLiteral("/Vendeurs.csv");
  Module1::FichierModesP = Module1::TablesPath + QStringLiteral("/ModesP.csv");
  Module1::FichierJournal = Module1::TablesPath + QStringLiteral("/Journal.csv");
  QString annee;
  ASSERT_TRUE(Module1::CreeRepAnnee(annee));
  const auto etape = EtapeTuee(qEnvironmentVariableIntValue("BRIX_TUE_ETAPE"));
  if (etape == EtapeTuee::Sauve) {
    nouveau(2);
    m->cmbEtat.setListIndex(1);
  }
  Module1::TabJournal = QStringList{QString()};
  Module1::NbJournal = 0;
  BoitesNotees b(qEnvironmentVariable("BRIX_TUE_BOITES"));
  pannes_fs::Panne p(qEnvironmentVariableIntValue(kVariableTue), EIO, pannes_fs::Duree::Tue);
  switch (etape) {
    case EtapeTuee::Demarre:
      modFiles::ReprendEnregistrements();
      m->ProposeDocumentGarde();
      break;
    case EtapeTuee::Sauve: EXPECT_TRUE(m->EnregistrerDoc()); break;
  }
  p.Fin();
  Module1::bModifie = false;
}

}  // namespace
