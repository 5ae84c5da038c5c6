// The restore of the data folder from a backup folder: the restored folder is made whole beside
// the data folder (or inside it, see backup/restauration_sur_place.h), then put in its place.
// Each file goes through a temporary file, so a failure never leaves a file half-written; every
// failure is returned, and the data are never left where no message names them.
#include "backup/restauration.h"
#include "backup/noms.h"
#include "backup/restauration_chemins.h"
#include "backup/restauration_copie.h"
#include "backup/restauration_reprise.h"
#include "backup/restauration_interne.h"
#include "backup/copie.h"
#include "backup/restauration_releve.h"
#include "backup/restauration_sur_place.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/enregistrement_en_cours.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/fichier_propre.h"
#include "platform/paths.h"
#include "platform/remise.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;

// ---- Restore ------------------------------------------------------------------------------------

QString RefusRestauration(const QString& Source, const QString& DataPath) {
  if (!Source.isEmpty() && platform::chemin_donnees::EstDans(DataPath, Source))
    return QStringLiteral("Le dossier ") + Source +
           QStringLiteral(" est le dossier de données ou le contient : il ne peut servir à une "
                          "restauration");
  if (Source.isEmpty() || !paths::fileExists(paths::join(Source, QStringLiteral("Param.ini"))))
    return QStringLiteral("Pas de données ou dossier incomplet");
  return {};
}

QString SourceRestauration(const QString& Saisi, const QString& Derniere, const QString& DataPath) {
  if (RefusRestauration(Saisi, DataPath).isEmpty() || Saisi.isEmpty() || Derniere.isEmpty())
    return Saisi;
  const bool place = paths::sameFile(Saisi, QFileInfo(Derniere).absolutePath());
  return place && RefusRestauration(Derniere, DataPath).isEmpty() ? Derniere : Saisi;
}

namespace {

EtapeRestauration& Etape() {
  static EtapeRestauration e;
  return e;
}
const bool kRemiseEtape =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { Etape() = {}; });

// The data folder is being restored, or was left in parts by a restore (DonneesIntouchables).
bool& Intouchables() {
  static bool intouchables = false;
  return intouchables;
}
const bool kRemiseIntouchables =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { Intouchables() = false; });

// Gives Dossier's files to the new folder Vers (which exists): folders made again, files and
// other entries as new names of the same files (a copy where the file system cannot), links
// copied. Nothing of Dossier changes: the restore replaces a file by renaming a new one over its
// name, never by writing into it. The names of a restore's own work (the folder the restore is
// prepared in, when it lies inside the data folder, and any mark) are left. False when any entry
// could not be given, or a folder of Dossier could not be read: the restored folder would lack it.
bool DonneFichiers(const Lieu& Dossier, const Lieu& Vers, Echecs& echecs) {
  Compteur c({}, 0);
  bool complet = true;
  Echecs illisibles;
  const std::vector<Entree> entrees = Inventaire(Dossier.octets, &complet, &illisibles);
  if (!complet) {
    for (const Echec& e : NonLus(illisibles, Dossier.texte,
                                 QStringLiteral("le dossier restauré n'aurait pas ce qu'il contient ; la "
                                                "restauration n'est pas faite")))
      echecs.push_back(e);
    if (illisibles.empty()) echecs.push_back({Dossier.texte, QStringLiteral("un de ses dossiers ne peut être lu")});
    return false;
  }
  for (const Entree& e : entrees) {
    if (EstNomReserve(Racine(e.Relatif))) continue;
    const Lieu de = Sous(Dossier, e), vers = Sous(Vers, e);
    switch (e.genre) {
      case Entree::Dossier: {
        if (!CreeDossier(vers)) {
          echecs.push_back({vers.texte, QStringLiteral("le dossier ne peut être créé : ") + TexteErrno(errno)});
          return false;
        }
        struct stat st {};
        if (Etat(de, st)) {
          const int fd = Ouvre(vers, O_RDONLY | O_DIRECTORY);
          if (fd >= 0) {
            (void)::fchmod(fd, st.st_mode & 07777);
            ::close(fd);
          }
        }
        break;
      }
      case Entree::Lien:
        if (!CopieLien(de, vers, echecs)) return false;
        break;
      case Entree::Fichier:
      case Entree::Autre:
        if (!Lie(de, vers)) {
          const int err = errno;
          if (e.genre == Entree::Autre) {
            echecs.push_back({de.texte, QStringLiteral("ne peut être repris : ") + TexteErrno(err)});
            return false;
          }
          if (!CopieNeuve(de, vers, c, echecs)) return false;
        }
        break;
    }
  }
  return true;
}

}  // namespace

namespace interne {

QString DossierRestaure(const QString& Data) {
  const QFileInfo fi(Data);
  return paths::join(fi.absolutePath(), QLatin1Char('.') + fi.fileName() + QStringLiteral(".restauration"));
}
QString DossierEcarte(const QString& Data) { return DossierRestaure(Data) + QStringLiteral("-ancien"); }

void Passe(const QString& etape) {
  if (Etape()) Etape()(etape);
}

}  // namespace interne

EtapeRestauration setEtapeRestauration(EtapeRestauration hook) {
  EtapeRestauration ancien = std::move(Etape());
  Etape() = std::move(hook);
  return ancien;
}

namespace {

// The sentence that tells where the data are when a restore stopped without being able to put
// back or clear what it had begun: the record of the restore stays, so the next start finishes.
QString AvisReprise(const QString& Quoi) {
  return Quoi + QStringLiteral(" Le programme terminera ce travail à son prochain démarrage.");
}

// Says that a name a restore needs beside or inside the data folder is taken by something this
// program did not leave there: it is never removed, the user is told to move it.
QString NomPris(const QString& Chemin) {
  return QStringLiteral("le nom ") + Chemin +
         QStringLiteral(" dont la restauration a besoin est déjà pris, et ce n'est pas le travail "
                        "d'une restauration en cours : déplacez ou supprimez cet élément, puis "
                        "recommencez");
}

// A restore, step by step: the checks before anything is written, the record, the restored
// folder prepared beside the data folder (or inside it), then put in its place, and the end.
class Restaurateur {
 public:
  Restaurateur(const QString& Source, const QString& DataPath)
      // The data folder itself, when its path is a link: the exchange must move the folder.
      : source_(Source), data_(platform::chemin_donnees::Canonique(paths::toNative(DataPath))) {}

  Restauration Fait(const Progression& Avance) {
    if (!PeutCommencer() || !Inscrit() || !Prepare(Avance)) return r_;
    return surPlace_ ? BasculeDedans() : Echange();
  }

 private:
  // What an earlier restore of this folder left is finished first; when it cannot be, nothing
  // more is done, and the user is told where the data are. Then the data folder must exist, hold
  // no mount point, and the names the restore works under must be free.
  bool PeutCommencer() {
    if (const Reprise avant = RepriseRestauration(data_); !avant.Finie) {
      r_.echecs.push_back({data_, QStringLiteral("une restauration précédente n'est pas terminée")});
      r_.Avis = avant.Notice;
      return false;
    }
    if (!paths::dirExists(data_)) {
      r_.echecs.push_back({data_, QStringLiteral("le dossier de données est introuvable")});
      return false;
    }
    // A mount point, or a data folder whose parent cannot be written: prepared inside it.
    surPlace_ = surplace::Requis(data_);
    neuf_ = surPlace_ ? surplace::Travail(data_) : interne::DossierRestaure(data_);
    // What is mounted inside the data folder is no part of it: the removal of the former folder
    // would empty it, and could not remove its folder.
    if (const QString point = interne::PointDeMontageDans(data_); !point.isEmpty()) {
      r_.echecs.push_back({point, point + QStringLiteral(" est un point de montage : la restauration ne "
                                                         "peut remplacer ce dossier sans toucher à ce qui y "
                                                         "est monté (démontez-le, puis recommencez)")});
      return false;
    }
    // The names the restore works under hold nothing of ours now (the recovery above cleared
    // them): whatever holds them is someone else's and stays.
    for (const QString& nom : surPlace_ ? QStringList{neuf_, paths::join(data_, surplace::kAncien),
                                                      paths::join(data_, surplace::kBascule)}
                                        : QStringList{neuf_, interne::DossierEcarte(data_)})
      if (Existe(nom)) {
        r_.echecs.push_back({nom, NomPris(nom)});
        return false;
      }
    return true;
  }

  // The restore is recorded outside the data folder before any mark of it is written, so that
  // the next start knows its marks from any other.
  bool Inscrit() {
    jeton_ = releve::NouveauJeton();
    if (QString pourquoi; !releve::Inscrit(data_, jeton_, surPlace_, &pourquoi)) {
      r_.echecs.push_back({data_, pourquoi});
      return false;
    }
    return true;
  }

  // The restored folder, made whole: the mark, the data folder's files, the backup copied over
  // them, the backup's paths out of the data folder left out. False once Defait has undone it.
  bool Prepare(const Progression& Avance) {
    if (::mkdir(QFile::encodeName(neuf_).constData(), 0700) != 0)
      return Defait(data_, QStringLiteral("le dossier où la restauration se prépare (") + neuf_ +
                              QStringLiteral(") ne peut être créé : ") + TexteErrno(errno));
    {
      std::error_code ec;
      fs::permissions(CheminFs(neuf_), fs::status(CheminFs(data_), ec).permissions(), ec);
    }
    if (QString pourquoi;
        !platform::propre::Ecrit(neuf_, interne::kMarque, jeton_.toLatin1(), &pourquoi))
      return Defait(neuf_, pourquoi.isEmpty() ? QStringLiteral("le dossier ne peut être écrit") : pourquoi);
    interne::Passe(QStringLiteral("dossier"));
    if (!DonneFichiers(LieuDe(data_), LieuDe(neuf_), r_.echecs)) return Defait({}, {});
    interne::Passe(QStringLiteral("donnees"));
    CopieSauvegarde(Avance);
    if (!r_.echecs.empty()) return Defait({}, {});
    // The backup's own paths out of the data folder are not taken: the current ones stay.
    if (Echec e; !GardeChemins(source_, neuf_, data_, &r_.Refus, &e, &r_.Remplaces)) return Defait(e.Chemin, e.Raison);
    // A copy the backup holds of a table outside is no table of the data folder, but it stays
    // there (listed with the refusal) so that nothing of the backup is lost.
    for (Echec& e : RestaureTables(source_, neuf_, data_)) r_.Refus.push_back(e);
    if (!PorteNotes()) return false;
    interne::Passe(QStringLiteral("complet"));
    return true;
  }

  // The saves the backup notes as unfinished (a journal or a counter that could not be written
  // when it was made) go into the restored folder's record, written again by this program from
  // the notes that read as notes; the caller completes them once the restored folder is in
  // place, from the restored documents, as a start does. A record of the backup that is none is
  // said, never taken. False once Defait has undone the restore.
  bool PorteNotes() {
    QString raison;
    const std::optional<QList<encours::Note>> notes = encours::NotesDe(source_, &raison);
    if (!notes) {
      r_.Releve = QStringLiteral("Le relevé des enregistrements interrompus que la sauvegarde contient (") +
                  paths::join(source_, encours::kFichier) + QStringLiteral(") n'a pas été repris : ") + raison +
                  QStringLiteral(". Une facture enregistrée sans sa ligne de journal avant cette sauvegarde "
                                 "peut manquer au journal restauré.");
      return true;
    }
    if (QString pourquoi; !notes->isEmpty() && !encours::EcritNotes(neuf_, *notes, &pourquoi))
      return Defait(paths::join(data_, encours::kFichier), pourquoi);
    return true;
  }

  // The backup copied over the data folder's files in the folder prepared; what it reports names
  // the data folder, which the user knows, not the folder the restore is made in.
  void CopieSauvegarde(const Progression& Avance) {
    Ecarts ecarts;
    const auto enClair = [&](Echec e) {
      e.Chemin.replace(neuf_, data_);
      e.Raison.replace(neuf_, data_);
      return e;
    };
    for (const Echec& e : CopieDossier(source_, neuf_, Avance, data_, &ecarts))
      r_.echecs.push_back(enClair(e));
    for (const Echec& e : ecarts.Refus) r_.Refus.push_back(enClair(e));
    for (const Echec& e : ecarts.Reserves) r_.Reserves.push_back(enClair(e));
    for (const Echec& e : ecarts.Doubles) r_.Doubles.push_back(enClair(e));
  }

  // A failure before the restored folder takes the data folder's place: the data folder is as it
  // was; what the restore made is removed, and its record with it once nothing is left. False.
  bool Defait(const QString& chemin, const QString& raison) {
    if (!chemin.isEmpty()) r_.echecs.push_back({chemin, raison});
    if (QString pourquoi; !Supprime(neuf_, &pourquoi)) {
      r_.Avis = AvisReprise(QStringLiteral("Le dossier de données ") + data_ +
                            QStringLiteral(" est resté tel qu'il était ; le dossier ") + neuf_ +
                            QStringLiteral(", où la restauration se préparait, n'a pu être supprimé (") +
                            pourquoi + QStringLiteral(")."));
      return false;
    }
    releve::Efface(jeton_);
    return false;
  }
  Restauration Echoue(const QString& chemin, const QString& raison) {
    Defait(chemin, raison);
    return r_;
  }

  // Renames inside the data folder: its former entries aside, the restored ones in.
  Restauration BasculeDedans() {
    QString avis;
    if (!surplace::Bascule(data_, jeton_, r_.echecs, interne::Passe, &avis, &r_.Entier)) {
      if (avis.isEmpty()) return Echoue({}, {});
      // The switch could be neither ended nor undone (both contents stay, named), or what it
      // began beside the former entries put back could not be removed: left for the next start.
      r_.Avis = AvisReprise(avis);
      return r_;
    }
    if (avis.isEmpty()) return Fin({});
    // The restored data are in place; what was set aside is still there.
    interne::Passe(QStringLiteral("echange"));
    r_.Fait = true;
    r_.Avis = AvisReprise(avis);
    return r_;
  }

  // One exchange of names: at every moment the data folder's name holds a whole folder.
  Restauration Echange() {
    const QByteArray a = QFile::encodeName(neuf_), b = QFile::encodeName(data_);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
      return Fin(neuf_);  // the former data folder now has the restored folder's name
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP)
      return Echoue(data_, QStringLiteral("le dossier restauré ne peut prendre sa place : ") + TexteErrno(err));
    return DeuxRenommages();
  }

  // A file system without the exchange: two renames; the next start puts the former folder back
  // when the process ends between them.
  Restauration DeuxRenommages() {
    const QString ecarte = interne::DossierEcarte(data_);
    const QByteArray a = QFile::encodeName(neuf_), b = QFile::encodeName(data_), e = QFile::encodeName(ecarte);
    if (Existe(ecarte)) return Echoue(ecarte, NomPris(ecarte));
    if (::rename(b.constData(), e.constData()) != 0)
      return Echoue(data_, QStringLiteral("le dossier de données ne peut être mis de côté : ") + TexteErrno(errno));
    interne::Passe(QStringLiteral("ecarte"));
    if (::rename(a.constData(), b.constData()) == 0) return Fin(ecarte);
    const int err = errno;
    if (::rename(e.constData(), b.constData()) == 0)
      return Echoue(data_, QStringLiteral("le dossier restauré ne peut prendre sa place : ") + TexteErrno(err));
    const int errRemis = errno;
    // The former folder cannot take its name back: it stays where it is, named, with the record,
    // and the restored folder beside it; nothing is removed, and nothing may be written under the
    // data folder's name until the next start puts the folder back.
    r_.Entier = false;
    r_.echecs.push_back({data_, QStringLiteral("le dossier restauré ne peut prendre sa place : ") + TexteErrno(err)});
    r_.Avis = AvisReprise(QStringLiteral("Le dossier de données n'a pu reprendre son nom (") + TexteErrno(errRemis) +
                          QStringLiteral(") : vos données sont, telles qu'avant la restauration, dans le "
                                         "dossier ") +
                          ecarte + QStringLiteral(". Si le programme ne peut l'y remettre, renommez ce "
                                                  "dossier en ") +
                          data_ + QStringLiteral("."));
    return r_;
  }

  // The end, once the restored data stand in the data folder: what is left of the former folder
  // (Ancien, "" when nothing) is removed, then the mark, then the record. What cannot be removed
  // stays named, with the record, for the next start.
  Restauration Fin(const QString& Ancien) {
    interne::Passe(QStringLiteral("echange"));
    r_.Fait = true;
    if (QString pourquoi; !Ancien.isEmpty() && !Supprime(Ancien, &pourquoi)) {
      r_.Avis = AvisReprise(QStringLiteral("L'ancien contenu du dossier de données, mis de côté dans ") + Ancien +
                            QStringLiteral(", n'a pu être supprimé entièrement (") + pourquoi + QStringLiteral(")."));
      return r_;
    }
    interne::Passe(QStringLiteral("ancien"));
    const QString marque = paths::join(data_, interne::kMarque);
    if (!RetireFichier(marque)) {
      r_.Avis = AvisReprise(QStringLiteral("La marque de la restauration ") + marque +
                            QStringLiteral(" n'a pu être retirée (") + TexteErrno(errno) + QStringLiteral(")."));
      return r_;
    }
    releve::Efface(jeton_);
    return r_;
  }

  const QString source_, data_;
  bool surPlace_ = false;
  QString neuf_, jeton_;
  Restauration r_;
};

}  // namespace

Restauration Restaure(const QString& Source, const QString& DataPath, const Progression& Avance) {
  Intouchables() = true;
  Restauration r = Restaurateur(Source, DataPath).Fait(Avance);
  Intouchables() = !r.Entier;
  return r;
}

bool DonneesIntouchables() { return Intouchables(); }

}  // namespace sauvegarde
