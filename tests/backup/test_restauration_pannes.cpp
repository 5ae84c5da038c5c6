// A restore, the recovery of a stopped restore at the next start, and a table save, each with
// every one of its file-system calls failing in turn (tests/common/pannes_fs.h): after each
// failure the user's data stand whole in the data folder or in the place the message names, and
// the next start ends or undoes the work and says truly which.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "backup/restauration.h"
#include "backup/restauration_reprise.h"
#include "backup/sauvegarde.h"
#include "backup/restauration_releve.h"
#include "backup/restauration_sur_place.h"
#include "platform/atomicfile.h"
#include "tests/common/pannes_fs.h"
#include "tests/common/testenv.h"

namespace {

using testenv::bytesTree;
using testenv::writeAll;

// How the restore puts the restored folder in place: by one exchange of names beside the data
// folder, by two renames where the file system cannot exchange names, or inside the data folder.
enum class Voie { Echange, DeuxRenames, Dedans };

const char* Nom(Voie v) {
  return v == Voie::Echange ? "exchange" : v == Voie::DeuxRenames ? "two renames" : "inside";
}
void PrintTo(Voie v, std::ostream* os) { *os << Nom(v); }

// The restore's own names at the data folder's root.
const QStringList kTravail = {".restauration-en-cours", ".restauration-en-place", ".restauration-ancienne",
                              ".restauration-bascule"};

// The entries of bytesTree without the restore's own names at the root (with the temporary files
// of its marks' writes, ".<name>.tmp…").
QStringList SansTravail(const QStringList& arbre) {
  QStringList out;
  for (const QString& l : arbre)
    if (!std::any_of(kTravail.begin(), kTravail.end(), [&](const QString& t) {
          return l.startsWith(t + "/") || l.startsWith(t + " :") || l == t || l.startsWith("." + t + ".tmp");
        }))
      out << l;
  return out;
}

class PannesRestauration : public ::testing::TestWithParam<Voie> {
 protected:
  void SetUp() override {
    data = dir.path() + "/Brix";
    source = dir.path() + "/sauve/20240101";
    ecarte = dir.path() + "/.Brix.restauration-ancien";
    ASSERT_TRUE(writeAll(source + "/Param.ini", "[XlPath]\r\nBackup=restauré\r\n"));
    ASSERT_TRUE(writeAll(source + "/Data/Articles.csv", "restauré\r\n"));
    ASSERT_TRUE(writeAll(source + "/Data/Nouveau.csv", "nouveau\r\n"));
    ASSERT_TRUE(QFile::link("Articles.csv", source + "/Data/Raccourci.csv"));
    // A save the backup noted as unfinished: the restore writes its note into the data folder.
    ASSERT_TRUE(writeAll(source + "/.enregistrements-en-cours",
                         "[{\"fichier\": \"2024/Factures/En cours/F1.vur\", \"empreinte\": \"" +
                             QByteArray(64, 'a') + "\", \"famille\": 2, \"numero\": \"F-2024-1\", "
                                                   "\"compteur\": \"\", \"journal\": true, \"etat\": 1}]"));
    force_ = sauvegarde::surplace::setForce(GetParam() == Voie::Dedans);
    // What the data folder holds after a restore made without a failure.
    Ancien();
    avant = bytesTree(data);
    const sauvegarde::Restauration r = Restaure();
    ASSERT_TRUE(r.Fait) << sauvegarde::TexteEchecs(r.echecs).toStdString();
    apres = bytesTree(data);
    ASSERT_NE(avant, apres);
    ASSERT_TRUE(std::any_of(apres.begin(), apres.end(),
                            [](const QString& e) { return e.startsWith(".enregistrements-en-cours :"); }));
  }
  void TearDown() override { sauvegarde::surplace::setForce(force_); }

  // The data folder as the user had it before the restore; nothing else beside it.
  void Ancien() {
    nettoyage::SupprimeTemporaire(data);
    nettoyage::SupprimeTemporaire(ecarte);
    nettoyage::SupprimeTemporaire(dir.path() + "/.Brix.restauration");
    ASSERT_TRUE(writeAll(data + "/Param.ini", "[XlPath]\r\n"));
    ASSERT_TRUE(writeAll(data + "/Data/Articles.csv", "ancien\r\n"));
    ASSERT_TRUE(writeAll(data + "/Data/Journal.csv", "journal\r\n"));
    ASSERT_TRUE(writeAll(data + "/2024/Factures/En cours/F1.vur", "f1"));
    ASSERT_TRUE(QFile::link("Journal.csv", data + "/Data/lien.csv"));
  }
  sauvegarde::Restauration Restaure(pannes_fs::Panne* p = nullptr) {
    if (p && GetParam() == Voie::DeuxRenames) p->SansEchange();
    if (!p && GetParam() == Voie::DeuxRenames) {
      pannes_fs::Panne seule(0);
      seule.SansEchange();
      return sauvegarde::Restaure(source, data);
    }
    return sauvegarde::Restaure(source, data);
  }
  // What lies beside the data folder, the backup's folder aside.
  QStringList Autour() const {
    QStringList l = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    l.removeAll("sauve");
    return l;
  }
  // The entries under Dossier, the links listed with where they lead as seen from the data folder.
  QStringList Arbre(const QString& Dossier) const {
    return bytesTree(Dossier).replaceInStrings(Dossier + "/", data + "/");
  }
  // True when the data Attendu stand whole in the data folder, or in one of the places the message
  // names: the folder set aside beside it, or inside it the folders the restore works in, together
  // with what is at its root.
  bool QuelquePart(const QString& avis, const QStringList& Attendu) const {
    const QStringList racine = SansTravail(bytesTree(data));
    if (racine == Attendu) return true;
    if (avis.contains(ecarte) && Arbre(ecarte) == Attendu) return true;
    for (const QString& dedans : {sauvegarde::surplace::kAncien, sauvegarde::surplace::kTravail}) {
      if (!avis.contains(dedans)) continue;
      const QStringList la = SansTravail(Arbre(data + "/" + dedans));
      if (la == Attendu) return true;
      QStringList tout = racine + la;
      tout.sort();
      tout.removeDuplicates();
      if (tout == Attendu) return true;
    }
    return false;
  }
  bool AncienQuelquePart(const QString& avis) const { return QuelquePart(avis, avant); }
  // The next start: it ends or undoes the work, says which, and leaves nothing of the restore.
  void ProchainDemarrage(const QString& contexte, std::optional<bool> restaureAttendu = std::nullopt) {
    SCOPED_TRACE(contexte.toStdString());
    const sauvegarde::Reprise rp = sauvegarde::RepriseRestauration(data);
    EXPECT_TRUE(rp.Finie) << rp.Notice.toStdString();
    const QStringList arbre = bytesTree(data);
    const bool restaure = arbre == apres;
    EXPECT_TRUE(restaure || arbre == avant) << arbre.join("\n").toStdString();
    if (restaureAttendu) { EXPECT_EQ(restaure, *restaureAttendu); }
    if (!rp.Notice.isEmpty()) {
      // A true notice: it says what the data folder now holds.
      EXPECT_EQ(rp.Notice.contains("contient les données restaurées"), restaure) << rp.Notice.toStdString();
      EXPECT_EQ(rp.Notice.contains("tel qu'il était"), !restaure) << rp.Notice.toStdString();
    }
    EXPECT_EQ(Autour(), QStringList{"Brix"});
    EXPECT_EQ(sauvegarde::releve::Lit(data).Jeton, "");
    EXPECT_EQ(sauvegarde::RepriseRestauration(data).Notice, "");
  }

  testenv::TempDir dir;
  QString data, source, ecarte;
  QStringList avant, apres;
  bool force_ = false;
};

// Each call of a restore fails in turn, alone or with every later one (a disk that fills up or
// turns read-only, so that the steps that put things back fail too): the restore says it is not
// made and the data folder is as it was, or it is made; when it could not put everything back or
// remove its work, its message says so truly and where the data are. The next start then leaves
// the former data or the restored data, whole, and says which.
TEST_P(PannesRestauration, EveryFailedCallOfARestoreKeepsTheData) {
  // The messages of a second failure, by what they say; each must be met by some run.
  const struct {
    const char* nom;
    const char* texte;
  } avis[] = {
      {"preparation", " est resté tel qu'il était ; "},
      {"ancien", "n'a pu être supprimé entièrement ("},
      {"marque", "La marque de la restauration "},
      {"bascule", "La restauration n'a pu ni se terminer ni être défaite ("},
      {"nom", "Le dossier de données n'a pu reprendre son nom ("},
  };
  QStringList vus;
  // The N-th call alone, every call from it on, or the N-th and a second one shortly after it
  // (a step that puts things back fails, those after it work).
  const struct {
    pannes_fs::Duree duree;
    int ensuite;
  } facons[] = {{pannes_fs::Duree::Seul, 0}, {pannes_fs::Duree::Suivants, 0}, {pannes_fs::Duree::Seul, 1},
                {pannes_fs::Duree::Seul, 2}, {pannes_fs::Duree::Seul, 3}, {pannes_fs::Duree::Seul, 4}};
  for (const auto& [duree, ensuite] : facons) {
    int n = 1;
    for (;; ++n) {
      Ancien();
      if (HasFatalFailure()) return;
      sauvegarde::Restauration r;
      bool donnee = false;
      QStringList journal;
      {
        pannes_fs::Panne p(n, n % 3 == 0 ? ENOSPC : EIO, duree);
        if (ensuite) p.Aussi(n + ensuite);
        r = Restaure(&p);
        donnee = p.Donnee();
        journal = p.Journal();
        EXPECT_GT(p.Appels(), 0);
      }
      const QString contexte = QString("call %1%2 of a restore made by %3: %4")
                                   .arg(n)
                                   .arg(duree == pannes_fs::Duree::Suivants ? QString(" and every later one")
                                        : ensuite ? QString(" and call %1").arg(n + ensuite)
                                                  : QString())
                                   .arg(Nom(GetParam()))
                                   .arg(journal.isEmpty() ? QString() : journal.filter(" ECHEC").join(""));
      SCOPED_TRACE(contexte.toStdString());
      const std::string a = r.Avis.toStdString();
      if (r.Avis.isEmpty()) {
        // Made or not, whole, and nothing of the restore is left.
        EXPECT_EQ(bytesTree(data), r.Fait ? apres : avant) << sauvegarde::TexteEchecs(r.echecs).toStdString();
        EXPECT_EQ(Autour(), QStringList{"Brix"});
      } else {
        // A true message of a second failure: it is one of those the restore gives, what it says of
        // the data folder is so, and what it says is left is there.
        QStringList quoi;
        for (const auto& m : avis)
          if (r.Avis.contains(QString::fromUtf8(m.texte))) quoi << m.nom;
        EXPECT_EQ(quoi.size(), 1) << a;
        vus += quoi;
        EXPECT_TRUE(r.Avis.contains("Le programme terminera ce travail à son prochain démarrage.")) << a;
        if (quoi.contains("preparation")) {
          EXPECT_FALSE(r.Fait);
          EXPECT_EQ(SansTravail(bytesTree(data)), avant) << a;
        } else if (quoi.contains("ancien") || quoi.contains("marque")) {
          EXPECT_TRUE(r.Fait);
          EXPECT_EQ(SansTravail(bytesTree(data)), apres) << a;
        } else if (quoi.contains("nom")) {
          EXPECT_FALSE(r.Fait);
          EXPECT_FALSE(QFileInfo::exists(data));
          EXPECT_EQ(Arbre(ecarte), avant) << a;
        } else {
          EXPECT_FALSE(r.Fait);
          EXPECT_TRUE(AncienQuelquePart(r.Avis)) << a;
        }
      }
      ProchainDemarrage(contexte, r.Fait ? std::optional<bool>(true) : std::nullopt);
      if (!donnee) break;
    }
    EXPECT_GT(n, 20);  // the calls were counted
  }
  // Every second failure the way can meet was met.
  QStringList attendus{"preparation", "ancien", "marque"};
  if (GetParam() == Voie::DeuxRenames) attendus << "nom";
  if (GetParam() == Voie::Dedans) attendus << "bascule";
  vus.removeDuplicates();
  vus.sort();
  attendus.sort();
  EXPECT_EQ(vus, attendus);
}

// The restore stopped at each of its steps (the end of the process), then the next start's
// recovery with each of its calls failing in turn: the recovery keeps the data whole where its
// notice says, and the start after it ends or undoes the work.
TEST_P(PannesRestauration, EveryFailedCallOfTheNextStartKeepsTheData) {
  struct Arret {};
  const QStringList etapes = GetParam() == Voie::Dedans
                                 ? QStringList{"complet", "sortie", "entree", "basculee", "echange"}
                                 : GetParam() == Voie::DeuxRenames ? QStringList{"complet", "ecarte", "echange"}
                                                                   : QStringList{"complet", "echange"};
  for (const QString& etape : etapes) {
    SCOPED_TRACE(etape.toStdString());
    [&] {
      for (const pannes_fs::Duree duree : {pannes_fs::Duree::Seul, pannes_fs::Duree::Suivants})
      for (int n = 1;; ++n) {
        ASSERT_NO_FATAL_FAILURE(Ancien());
        int passages = 0;
        sauvegarde::setEtapeRestauration([&](const QString& e) {
          if (e == etape && ++passages == (e == "sortie" || e == "entree" ? 2 : 1)) throw Arret{};
        });
        bool arretee = false;
        try {
          Restaure();
        } catch (const Arret&) {
          arretee = true;
        }
        sauvegarde::setEtapeRestauration({});
        ASSERT_TRUE(arretee) << etape.toStdString();
        const bool restaure = etape != "complet" && etape != "ecarte";
        sauvegarde::Reprise rp;
        bool donnee = false;
        QStringList journal;
        {
          pannes_fs::Panne p(n, n % 2 ? EIO : EACCES, duree);
          rp = sauvegarde::RepriseRestauration(data);
          donnee = p.Donnee();
          journal = p.Journal();
          EXPECT_GT(p.Appels(), 0);
        }
        const QString contexte = QString("restore stopped at %1 (%2), call %3%4 of the recovery: %5")
                                     .arg(etape, Nom(GetParam()))
                                     .arg(n)
                                     .arg(duree == pannes_fs::Duree::Suivants ? " and every later one" : "")
                                     .arg(journal.filter(" ECHEC").join(""));
        SCOPED_TRACE(contexte.toStdString());
        const std::string notice = rp.Notice.toStdString();
        if (rp.Finie) {
          EXPECT_EQ(bytesTree(data), restaure ? apres : avant) << notice;
        } else {
          // Where the notice says: the data folder, the folder set aside beside it, or the former
          // entries inside it.
          EXPECT_TRUE(QuelquePart(rp.Notice, avant) || QuelquePart(rp.Notice, apres)) << notice;
          EXPECT_FALSE(rp.Notice.isEmpty());
        }
        // Whole or not, as the data folder is: a start goes on only on whole data.
        const QStringList racine = QFileInfo::exists(data) ? SansTravail(bytesTree(data)) : QStringList{"<absent>"};
        EXPECT_EQ(rp.Entier, racine == avant || racine == apres) << notice;
        // Never "removed" and "could not be removed" of the same thing.
        static const QRegularExpression supprime("(^|[^'])a été supprimé");
        EXPECT_FALSE(rp.Notice.contains(supprime) && rp.Notice.contains("n'a pu être supprimé")) << notice;
        ProchainDemarrage(contexte, restaure);
        if (!donnee) break;
      }
    }();
  }
}

INSTANTIATE_TEST_SUITE_P(Voies, PannesRestauration, ::testing::Values(Voie::Echange, Voie::DeuxRenames, Voie::Dedans),
                         [](const auto& i) {
                           return std::string(i.param == Voie::Echange       ? "Exchange"
                                              : i.param == Voie::DeuxRenames ? "TwoRenames"
                                                                             : "Inside");
                         });

// A table save with each of its calls failing in turn: the table holds its former bytes or its
// new ones, never a part, and no temporary file is left beside it; a failure is reported.
TEST(PannesEnregistrement, EveryFailedCallOfATableSaveKeepsTheTable) {
  testenv::TempDir dir;
  const QString table = dir.path() + "/Data/Articles.csv";
  const QStringList nouvelle{"", "A1;Vis;1", "A2;Ecrou;2"};
  // The messages of the failed saves, answered OK.
  QStringList messages;
  const auto msgbox = core::MsgBox;
  core::MsgBox = [&](const QString& t, int, const QString&) {
    messages << t;
    return int(core::vbOK);
  };
  // The table as the program writes it (its header first), then with one more row.
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/Data"));
  ASSERT_TRUE(modCSV::SaveCSV(QStringList{"", "A1;Vis;1"}, table, 1)) << messages.join("\n").toStdString();
  const QByteArray ancien = testenv::readAll(table);
  ASSERT_TRUE(modCSV::SaveCSV(nouvelle, table, 1)) << messages.join("\n").toStdString();
  const QByteArray neuf = testenv::readAll(table);
  ASSERT_NE(neuf, ancien);
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(writeAll(table, ancien));
    messages.clear();
    bool ok = false, donnee = false;
    {
      pannes_fs::Panne p(n, ENOSPC);
      ok = modCSV::SaveCSV(nouvelle, table, 1);
      donnee = p.Donnee();
    }
    EXPECT_EQ(testenv::readAll(table), ok ? neuf : ancien);
    // A failure is told, with the file.
    if (!ok) {
      EXPECT_TRUE(messages.join("").contains("Articles.csv")) << messages.join("\n").toStdString();
    }
    EXPECT_EQ(QDir(dir.path() + "/Data").entryList(QDir::Files | QDir::Hidden), QStringList{"Articles.csv"});
    if (!donnee) {
      EXPECT_TRUE(ok);
      break;
    }
  }
  core::MsgBox = msgbox;
}

// A backup with each of its calls failing in turn: the dated folder holds the whole copy or does
// not exist, the data folder keeps every byte, and a failure names what failed.
TEST(PannesEnregistrement, EveryFailedCallOfABackupLeavesAWholeCopyOrNone) {
  testenv::TempDir dir;
  const QString data = dir.path() + "/Brix";
  ASSERT_TRUE(writeAll(data + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(writeAll(data + "/Data/Articles.csv", "art\r\n"));
  ASSERT_TRUE(writeAll(data + "/2024/Factures/En cours/F1.vur", "f1"));
  ASSERT_TRUE(QFile::link("Articles.csv", data + "/Data/lien.csv"));
  ASSERT_TRUE(writeAll(dir.path() + "/ailleurs/Clients.csv", "cli\r\n"));
  ASSERT_TRUE(QDir().mkpath(dir.path() + "/sauve"));
  const QStringList avant = bytesTree(data);
  const QString cible = dir.path() + "/sauve/20240315";
  QStringList attendu = bytesTree(data).replaceInStrings(data + "/", cible + "/");
  attendu << "Clients.csv : " + QByteArray("cli\r\n").toHex();
  attendu.sort();
  const QString partiel = dir.path() + "/sauve/.20240315.sauvegarde-en-cours";
  for (const pannes_fs::Duree duree : {pannes_fs::Duree::Seul, pannes_fs::Duree::Suivants}) {
    int n = 1;
    for (;; ++n) {
      SCOPED_TRACE(QString("call %1%2").arg(n).arg(duree == pannes_fs::Duree::Suivants ? " and every later one" : "")
                       .toStdString());
      nettoyage::SupprimeTemporaire(cible);
      nettoyage::SupprimeTemporaire(partiel);
      sauvegarde::Echecs echecs;
      bool donnee = false;
      {
        pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO, duree);
        echecs = sauvegarde::CopieSauvegarde(data, cible, {dir.path() + "/ailleurs/Clients.csv"});
        donnee = p.Donnee();
        EXPECT_GT(p.Appels(), 0);
      }
      EXPECT_EQ(bytesTree(data), avant);
      if (echecs.empty()) {
        EXPECT_EQ(bytesTree(cible), attendu);
      } else {
        EXPECT_FALSE(QFileInfo::exists(cible));
        EXPECT_FALSE(echecs.front().Raison.isEmpty());
      }
      // The partial copy is removed, or named where it stays.
      const bool nomme = std::any_of(echecs.begin(), echecs.end(), [&](const sauvegarde::Echec& e) {
        return e.Chemin == partiel && e.Raison.startsWith("la copie inachevée n'a pu être supprimée");
      });
      EXPECT_EQ(QFileInfo::exists(partiel), nomme);
      if (!donnee) {
        EXPECT_TRUE(echecs.empty());
        break;
      }
    }
    EXPECT_GT(n, 10);  // the calls were counted
  }
}

// A restore ended while it writes its record, at the very first calls, leaves no record for good:
// its temporary file, or an empty record that an earlier version wrote by parts, goes at the next
// start's reading of the records.
TEST(PannesEnregistrement, ARestoreKilledWhileWritingItsRecordLeavesNoRecord) {
  testenv::TempDir dir;
  const QString data = dir.path() + "/Brix";
  ASSERT_TRUE(writeAll(data + "/Param.ini", "[XlPath]\r\n"));
  ASSERT_TRUE(writeAll(dir.path() + "/sauve/Param.ini", "[XlPath]\r\n"));
  const QString releves = sauvegarde::releve::Dossier();
  nettoyage::SupprimeTemporaire(releves);
  const QStringList avant = bytesTree(data);
  // Killed once the record's bytes are written, before they take the record's name.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    platform::setAvantRemplacement([&](const QString& t) {
      if (t.contains(releves)) _exit(9);
      return 0;
    });
    sauvegarde::Restaure(dir.path() + "/sauve", data);
    _exit(0);
  }
  int statut = 0;
  ASSERT_EQ(waitpid(pid, &statut, 0), pid);
  ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 9) << statut;
  EXPECT_FALSE(QDir(releves).entryList(QDir::Files | QDir::Hidden).isEmpty());  // what the kill left
  // And an empty record, as a restore killed after its record's creation left it before.
  ASSERT_TRUE(writeAll(releves + "/" + sauvegarde::releve::NouveauJeton(), ""));
  const sauvegarde::Reprise rp = sauvegarde::RepriseRestauration(data);
  EXPECT_EQ(rp.Notice, "");
  EXPECT_TRUE(rp.Finie);
  EXPECT_EQ(QDir(releves).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_EQ(bytesTree(data), avant);
  nettoyage::SupprimeTemporaire(releves);
}

}  // namespace
