// The backup of the data folder (see backup/sauvegarde.h). A backup is made whole in a hidden folder
// and then renamed, so a dated folder always holds a whole copy; every failure is returned.
#include "backup/sauvegarde.h"
#include "backup/copie.h"
#include "backup/noms.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/messages.h"
#include "core/modFiles.h"
#include "platform/chemin_donnees.h"
#include "platform/paths.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;

namespace {

const QString kIncomplete = QStringLiteral("la sauvegarde serait incomplète ; elle n'est pas faite");

const QString kInachevee = QStringLiteral("la copie inachevée n'a pu être supprimée : ");

// The hidden folder a backup into Cible is made in.
QString DossierPartiel(const QString& Cible) {
  const QFileInfo fi(Cible);
  return paths::join(fi.absolutePath(),
                     QLatin1Char('.') + fi.fileName() + QStringLiteral(".sauvegarde-en-cours"));
}

}  // namespace

QString RefusSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables) {
  const QString source = paths::resolve(Source);
  if (Source.isEmpty() || !QFileInfo(source).isDir())
    return QStringLiteral("le dossier ") + Source + QStringLiteral(" n'existe pas");
  if (platform::chemin_donnees::EstDans(Cible, source))
    return QStringLiteral("le dossier de destination se trouve dans le dossier copié");
  const QStringList racine = paths::list(source, QStringLiteral("*"), paths::Kind::Files);
  for (int i = 0; i < Tables.size(); ++i) {
    const QString nom = FName(Tables[i]);
    for (int j = 0; j < i; ++j)
      if (MemeNom(nom, FName(Tables[j])))
        return QStringLiteral("les tables ") + Tables[j] + QStringLiteral(" et ") + Tables[i] +
               QStringLiteral(" portent le même nom de fichier ; une sauvegarde ne peut contenir "
                              "les deux");
    const bool racineAussi = std::any_of(racine.begin(), racine.end(),
                                         [&](const QString& r) { return MemeNom(r, nom); });
    if (racineAussi || EstFichierPropre(nom))
      return QStringLiteral("la table ") + Tables[i] +
             QStringLiteral(" porte le nom d'un fichier du dossier de données (") + nom +
             QStringLiteral(") ; sa copie le remplacerait");
  }
  return {};
}

namespace {

// A backup, step by step: the data folder read whole, its copy made in a hidden folder with the
// outside tables at its root, what the caller adds written into it, then the copy named.
class CopieEnCours {
 public:
  CopieEnCours(const QString& Source, const QString& Cible, const Progression& Avance)
      : source_(paths::resolve(Source)),
        cible_(paths::toNative(Cible)),
        partiel_(DossierPartiel(cible_)),
        // Names as they stand on disk on both sides: a name in Windows-1252 bytes is copied as it is.
        de_(LieuDe(source_)),
        vers_(LieuNeuf(partiel_)),
        cibleOctets_(LieuNeuf(cible_).octets),
        avance_(Avance) {}

  Echecs Fait(const QStringList& Tables, bool* Arrete, Echecs* Ignores, const Finition& Finit) {
    if (!Lit() || !Commence()) return echecs_;
    Compteur c(avance_, Total(entrees_, TailleTables(Tables)));
    const bool ok = CopieEntrees(c, Ignores) && CopieTables(Tables, c) && Complete(Finit) && Nomme();
    if (!ok) {
      if (Arrete) *Arrete = c.arrete() && echecs_.empty();
      // The partial copy holds nothing that is not in the data folder; what of it cannot be
      // removed is named (the next backup into the same place removes it).
      if (QString pourquoi; !Supprime(vers_.octets, &pourquoi)) echecs_.push_back({partiel_, kInachevee + pourquoi});
    }
    return echecs_;
  }

 private:
  // A folder or an entry that cannot be read would be missing from the copy: the backup is not
  // made, and what could not be read is named.
  bool Lit() {
    bool complet = true;
    Echecs illisibles;
    entrees_ = Inventaire(de_.octets, &complet, &illisibles);
    if (complet) return true;
    echecs_ = NonLus(illisibles, source_, kIncomplete);
    if (echecs_.empty()) echecs_.push_back({source_, QStringLiteral("ne peut être lu entièrement : ") + kIncomplete});
    return false;
  }

  // The hidden folder the copy is made in. Only a copy of ours that was stopped by the end of the
  // process can hold its name: what it holds is removed first.
  bool Commence() {
    (void)Supprime(vers_.octets);
    if (paths::makePath(QFileInfo(partiel_).absolutePath()) && ::mkdir(vers_.octets.constData(), 0777) == 0)
      return true;
    const int err = errno;
    echecs_.push_back({partiel_, QStringLiteral("le dossier ne peut être créé : ") + TexteErrno(err)});
    return false;
  }

  // The bytes of the outside tables, for the progress.
  qint64 TailleTables(const QStringList& Tables) {
    qint64 taille = 0;
    for (const QString& t : Tables) {
      tables_.push_back(LieuDe(paths::resolve(t)));
      struct stat st {};
      if (::stat(tables_.back().octets.constData(), &st) == 0) taille += st.st_size;
      taille += 1;
    }
    return taille;
  }

  // Every entry of the data folder, in its place in the copy.
  bool CopieEntrees(Compteur& c, Echecs* Ignores) {
    for (const Entree& e : entrees_) {
      const Lieu a = Sous(de_, e), b = Sous(vers_, e);
      bool ok = true;
      switch (e.genre) {
        case Entree::Dossier: {
          ok = CreeDossier(b);
          const int err = errno;
          ok = ok && c.Ajoute(1);
          if (!ok && !c.arrete())
            echecs_.push_back({b.texte, QStringLiteral("le dossier ne peut être créé : ") + TexteErrno(err)});
          break;
        }
        case Entree::Fichier: ok = CopieNeuve(a, b, c, echecs_); break;
        case Entree::Lien: ok = CopieLien(a, b, echecs_) && c.Ajoute(1); break;
        case Entree::Autre:
          // A FIFO, a device or a socket holds no data to keep: it is left out, never opened (a
          // FIFO would block the copy), and named to the user.
          if (Ignores) Ignores->push_back({a.texte, kPasOrdinaire});
          ok = c.Ajoute(1);
          break;
      }
      if (!ok) return false;
    }
    return true;
  }

  // Each outside table at the copy's root, under its own name.
  bool CopieTables(const QStringList& Tables, Compteur& c) {
    for (int i = 0; i < Tables.size(); ++i) {
      const Lieu& t = tables_[size_t(i)];
      struct stat st {};
      if (::stat(t.octets.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        echecs_.push_back({Tables[i], QStringLiteral("la table est introuvable")});
        return false;
      }
      const QByteArray nom = t.octets.mid(t.octets.lastIndexOf('/') + 1);
      if (!CopieNeuve(t, {Joint(vers_.octets, nom), paths::join(partiel_, FName(t.texte)), vers_.octets.size()}, c,
                      echecs_))
        return false;
    }
    return true;
  }

  // What the copy holds besides the data folder's bytes is written into the copy itself.
  bool Complete(const Finition& Finit) {
    if (!Finit) return true;
    Echec e{partiel_, {}};
    if (Finit(partiel_, &e)) return true;
    echecs_.push_back(e);
    return false;
  }

  // The copy takes its name, never over a folder that appeared meanwhile.
  bool Nomme() {
    const QByteArray& cible = cibleOctets_;
    int r = ::renameat2(AT_FDCWD, vers_.octets.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP))
      r = Existe(cible) ? -1 : ::rename(vers_.octets.constData(), cible.constData());
    if (r == 0) return true;
    echecs_.push_back({cible_, QStringLiteral("le dossier de sauvegarde ne peut être nommé")});
    return false;
  }

  const QString source_, cible_, partiel_;
  const Lieu de_, vers_;
  const QByteArray cibleOctets_;
  const Progression& avance_;
  std::vector<Entree> entrees_;
  std::vector<Lieu> tables_;
  Echecs echecs_;
};

}  // namespace

Echecs CopieSauvegarde(const QString& Source, const QString& Cible, const QStringList& Tables,
                       const Progression& Avance, bool* Arrete, Echecs* Ignores, const Finition& Finit) {
  if (Arrete) *Arrete = false;
  if (Ignores) Ignores->clear();
  return CopieEnCours(Source, Cible, Avance).Fait(Tables, Arrete, Ignores, Finit);
}

}  // namespace sauvegarde

namespace modFiles {

namespace {
QString TexteEchecCopie(const QString& Source, const QString& Target, const QString& pourquoi) {
  return QStringLiteral("La copie du dossier ") + Source + QStringLiteral(" vers ") + Target +
         QStringLiteral(" a échoué : ") + pourquoi;
}
}  // namespace

QString RefusSauveDossier(const QString& Source, const QString& Target, const QStringList& Tables) {
  if (platform::paths::exists(platform::paths::toNative(Target)))
    return QStringLiteral("Le dossier de sauvegarde ne peut être enregistré dans ce "
                          "répertoire, car un dossier ") +
           Target + QStringLiteral(" existe déjà");
  const QString refus = sauvegarde::RefusSauvegarde(Source, Target, Tables);
  return refus.isEmpty() ? QString() : TexteEchecCopie(Source, Target, refus);
}

CopieFaite SauveDossierSansMessage(const QString& Source, const QString& Target, const QStringList& Tables,
                                   const sauvegarde::Progression& Avance, const sauvegarde::Finition& Finit) {
  CopieFaite c;
  const auto dit = [&c](const QString& Message, int Style) {
    c.Message = Message;
    c.Style = core::vbOKOnly | Style;
    return c;
  };
  if (const QString refus = RefusSauveDossier(Source, Target, Tables); !refus.isEmpty())
    return dit(refus, core::vbCritical);
  bool arrete = false;
  sauvegarde::Echecs ignores;
  const sauvegarde::Echecs e =
      sauvegarde::CopieSauvegarde(Source, Target, Tables, Avance, &arrete, &ignores, Finit);
  if (arrete && !e.empty())
    // Stopped, but the hidden folder of the partial copy stays: where it is, and that it may go.
    return dit(QStringLiteral("Sauvegarde arrêtée : aucun dossier ") + Target +
                   QStringLiteral(" n'a été créé, mais la copie inachevée n'a pu être supprimée ; elle reste "
                                  "dans le dossier caché ") +
                   e.front().Chemin + QStringLiteral(" (") + e.front().Raison.mid(sauvegarde::kInachevee.size()) +
                   QStringLiteral("). Elle ne contient que des copies de vos données : vous pouvez la "
                                  "supprimer, la prochaine sauvegarde au même endroit le fera aussi."),
               core::vbExclamation);
  c.Arretee = arrete;
  if (arrete) return c;
  if (!e.empty())
    return dit(TexteEchecCopie(Source, Target, QStringLiteral("\r\n") + sauvegarde::TexteEchecs(e)),
               core::vbCritical);
  c.Faite = true;
  if (!ignores.empty())
    return dit(QStringLiteral("La copie du dossier ") + Source + QStringLiteral(" vers ") + Target +
                   QStringLiteral(" est faite, sans ce qui n'est pas un fichier ordinaire :\r\n") +
                   sauvegarde::TexteEchecs(ignores),
               core::vbExclamation);
  return c;
}

bool SauveDossier(const QString& Source, const QString& Target, const QStringList& Tables,
                  const sauvegarde::Progression& Avance, bool* Arrete, const sauvegarde::Finition& Finit) {
  const CopieFaite c = SauveDossierSansMessage(Source, Target, Tables, Avance, Finit);
  if (Arrete) *Arrete = c.Arretee;
  if (!c.Message.isEmpty()) core::MsgBox(c.Message, c.Style, core::NomProgramme);
  return c.Faite;
}

}  // namespace modFiles
