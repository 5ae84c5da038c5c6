// The folders of the program: the data folder's settings file, the year's document folders, the
// companies' names and folders, the table paths and the switch to another data folder; with the
// settings routines the start-up reads its folders through (core/Module1_demarrage.h).
#include "core/Module1.h"
#include "core/Module1_demarrage.h"
#include "core/Module1_dossiers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "core/chemins.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "core/modRegistre.h"
#include "core/pays.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/ini.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/readfile.h"

namespace Module1 {

namespace paths = platform::paths;
namespace chemin_donnees = platform::chemin_donnees;
namespace rg = platform::regional;

namespace demarrage {

// The folder and state words of the interface-language file as shipped.
struct MotLivre {
  const char* cle;
  const char16_t* mot;
};
constexpr MotLivre kMotsLivres[] = {
    {"D1", u"Devis"},    {"D2", u"En cours"},   {"D3", u"Acceptés"},   {"D4", u"Refusés"},
    {"F1", u"Factures"}, {"F2", u"En cours"},   {"F3", u"En attente"}, {"F4", u"Payées"},
};

// Creates one folder level when it is missing; false (and why) when it cannot be made.
bool CreeSiAbsent(const QString& Dossier, QString* Pourquoi) {
  // A folder of that name in another case, accents' form or encoding is the folder. One whose
  // name now leads out of the data folder is there too, not to be made: what is read or written
  // through it is refused then, and named.
  if (paths::makeDir(Dossier) || errno == EXDEV || errno == ELOOP) return true;
  if (Pourquoi) *Pourquoi = QStringLiteral("impossible de créer le dossier ") + Dossier;
  return false;
}

// Writes a key of the settings file of Dossier; a failure is shown (once a start).
void EcritParam(const QString& Section, const QString& Key, const QString& Value,
                const QString& Dossier) {
  QString erreur;
  if (platform::ini::writeValue(FichierParam(Dossier), Section, Key, modFiles::CodeIni(Value),
                                &erreur))
    return;
  if (g_ecritureSignalee) return;
  g_ecritureSignalee = true;
  if (erreur.isEmpty())
    erreur = QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(paths::toNative(FichierParam(Dossier)));
  core::MsgBox(erreur, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

// The value of a key of the settings file, "" for no folder.
QString LitParam(const QString& Section, const QString& Key, const QString& Dossier) {
  if (Dossier.isEmpty()) return {};
  return modFiles::LitIni(Section, Key, FichierParam(Dossier), QString());
}

// A whole number read from the settings: nullopt when the value is missing, is no number, or lies
// outside [min, max]; such a value counts as missing.
std::optional<qint64> EntierParam(const QString& Section, const QString& Key,
                                  const QString& Dossier, qint64 min, qint64 max) {
  const QString v = LitParam(Section, Key, Dossier);
  if (v.isEmpty()) return std::nullopt;
  const auto d = rg::toDouble(v);
  if (!d || !(*d >= static_cast<double>(min) - 0.5) || !(*d <= static_cast<double>(max) + 0.5))
    return std::nullopt;
  const qint64 n = rg::toWhole(*d);
  if (n < min || n > max) return std::nullopt;
  return n;
}

bool ContientSeparateur(const QString& v) {
  return v.contains(QLatin1Char('\\')) || v.contains(QLatin1Char('/'));
}

// A stored path refused because it leads outside the data folder: the user is told which key.
void SignaleHorsDossier(const QString& Refus) {
  core::MsgBox(Refus, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

// The path of the table of [XlPath] Key in the settings of Folder: a missing key gives Defaut in
// the tables folder, written back; a bare name is taken in the tables folder; a path is taken
// (when TesteFichier, only when it names a file; else Usuel in the tables folder, not written).
// A path of another computer (a Windows path, or one relative to the data folder) is the file of
// this data folder it means; the key keeps its value. A path below the data folder that now leads
// out of it is given as it is: what reads or writes it refuses it and names it.
QString CheminTable(const QString& Folder, const QString& Key, const QString& Defaut,
                    const QString& Usuel, bool TesteFichier) {
  const QString v = LitParam(kXlPath, Key, Folder);
  if (v.isEmpty()) {
    const QString p = paths::join(TablesPath, Defaut);
    EcritParam(kXlPath, Key, p, Folder);
    return p;
  }
  const QString cle = QStringLiteral("[XlPath] ") + Key;
  if (!ContientSeparateur(v)) {
    if (v != QLatin1String(".") && v != QLatin1String("..")) return paths::join(TablesPath, v);
    SignaleHorsDossier(chemins::TexteHorsDossier(cle, v, Folder));
    return paths::join(TablesPath, Usuel);
  }
  if (!chemin_donnees::Confine(v) && paths::fileExists(v)) return v;
  QString refus;
  const QString ici = chemins::LocaliseDedans(v, Folder, cle, &refus);
  if (!refus.isEmpty()) {
    SignaleHorsDossier(refus);
    return paths::join(TablesPath, Usuel);
  }
  // A path that leads out of the data folder where the disk takes it (a folder of it now a link
  // out) is not missing: it is kept, so that its read and its write refuse it and say why, rather
  // than another table taking its place without a word.
  if (!paths::fileMissing(ici)) return ici;
  if (!TesteFichier) {
    // A table still to be made: in the data folder when the path is relative to it.
    if (!chemin_donnees::Confine(v)) return v;
    if (!QDir::isAbsolutePath(paths::toNative(v))) return ici;
  }
  return paths::join(TablesPath, Usuel);
}

// The fixed tables of the tables folder.
void CheminsFixes() {
  FichierVendeurs = paths::join(TablesPath, QStringLiteral("Vendeurs.csv"));
  FichierModesP = paths::join(TablesPath, QStringLiteral("ModesP.csv"));
  FichierCivilite = paths::join(TablesPath, QStringLiteral("Civilite.csv"));
  FichierReferences = paths::join(TablesPath, QStringLiteral("References.csv"));
}

namespace {

// A folder handle closed when it goes out of scope.
struct Poignee {
  int fd;
  explicit Poignee(int f) : fd(f) {}
  ~Poignee() {
    if (fd >= 0) ::close(fd);
  }
  Poignee(const Poignee&) = delete;
  Poignee& operator=(const Poignee&) = delete;
};

}  // namespace

// Moves the file Source (a file of the registry folder's Data folder) into the tables folder under
// the name Nom when no entry of that name (in any case or accents' form) is there: copied, then
// removed. Both folders are opened once, each below the data folder from the data folder's handle,
// and every step is taken from those handles: the look for the name, the reading of Source, the
// new file and the removal. A folder that now leads out of the data folder is never reached, so
// that a Data folder exchanged for a link meanwhile is neither written nor emptied; then, as when
// Source is missing or is no regular file, nothing moves and the file stays where it is. When the
// registry folder is the data folder, the file found is the one looked for, and stays.
//
// A move that cannot be made is a side step of the start, never its end: a file larger than Sorte
// allows, one that cannot be read or copied (a full disk) stays where it is and its copy is not
// left half made; a copy made whose original cannot be removed (a read-only medium) is kept, the
// original too. Each is told by the sentence returned, which names the file as it stands on disk
// ("" when there is nothing to tell).
QString ReprendFichier(const QString& Source, const QString& Nom, platform::FileKind Sorte) {
  const QString cible = paths::join(TablesPath, Nom);
  QByteArray nomCible, nomSource;
  const Poignee versDossier(paths::openFolderOf(cible, nomCible));
  struct stat st {};
  if (versDossier.fd < 0 || ::fstatat(versDossier.fd, nomCible.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return {};
  const Poignee deDossier(paths::openFolderOf(Source, nomSource));
  if (deDossier.fd < 0) return {};
  // The file as it is named on disk, for the messages.
  const QString dossierSource = QFileInfo(paths::toNative(Source)).path();
  const QString texteSource = paths::join(paths::resolve(dossierSource), paths::decodeName(nomSource));
  const QString nonRepris = QStringLiteral("Le fichier « %1 » n'a pas pu être déplacé dans le dossier de données "
                                           "(« %2 ») : ").arg(platform::NomVisible(texteSource), platform::NomVisible(cible));
  const QString reste = QStringLiteral(" Il reste à sa place ; le programme démarre sans lui.");
  const Poignee lu(::openat(deDossier.fd, nomSource.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (lu.fd < 0) {
    // Nothing there, or a link, which is never followed: nothing to move.
    if (errno == ENOENT || errno == ELOOP) return {};
    return nonRepris + QStringLiteral("il ne peut pas être lu (%1).").arg(platform::RaisonEcriture(errno)) + reste;
  }
  struct stat source {};
  if (::fstat(lu.fd, &source) != 0)
    return nonRepris + QStringLiteral("il ne peut pas être lu (%1).").arg(platform::RaisonEcriture(errno)) + reste;
  if (!S_ISREG(source.st_mode)) return {};
  if (source.st_size > platform::maxSize(Sorte))
    return nonRepris + QStringLiteral("avec %1 octets, il dépasse la taille qu'un tel fichier peut avoir (%2 octets).")
                           .arg(source.st_size)
                           .arg(platform::maxSize(Sorte)) +
           reste;
  platform::FichierTemporaire copie(versDossier.fd, nomCible, cible);
  const auto echec = [&] { return nonRepris + copie.erreur() + reste; };
  if (!copie.valide()) return echec();
  QByteArray morceau(1 << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(lu.fd, morceau.data(), static_cast<size_t>(morceau.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const QString raison = platform::RaisonEcriture(errno);
      copie.Abandonne(raison);
      return nonRepris + QStringLiteral("il ne peut pas être lu (%1).").arg(raison) + reste;
    }
    if (n == 0) break;
    if (!copie.Ecrit(morceau.left(n))) return echec();
  }
  if (!copie.Remplace()) return echec();
  platform::Consigne(copie.avertissements());
  // Removed only while its name still names the file copied.
  struct stat maintenant {};
  if (::fstatat(deDossier.fd, nomSource.constData(), &maintenant, AT_SYMLINK_NOFOLLOW) != 0 ||
      maintenant.st_dev != source.st_dev || maintenant.st_ino != source.st_ino)
    return {};
  if (::unlinkat(deDossier.fd, nomSource.constData(), 0) == 0) return {};
  return QStringLiteral("Le fichier « %1 » a été copié dans le dossier de données (« %2 »), mais il n'a pas pu "
                        "être retiré de sa place (%3) : il y reste aussi. Le programme utilise la copie.")
      .arg(platform::NomVisible(texteSource), platform::NomVisible(cible), platform::RaisonEcriture(errno));
}

// The interface-language file: [XlPath] Langue, else the first "Langue?.ini" of the data folder
// (then written to [XlPath] Langue); none sets bReparerLangue.
void TrouveFichierLangue() {
  FichierLangue = LitParam(kXlPath, QStringLiteral("Langue"), DataPath);
  if (!chemin_donnees::Confine(FichierLangue) && paths::fileExists(FichierLangue)) return;
  // A file named the Windows way, or relative to the data folder, is the data folder's file it
  // means; the key keeps its value. One that leads outside the data folder is not read.
  QString refus;
  if (const QString ici =
          chemins::LocaliseDedans(FichierLangue, DataPath, QStringLiteral("[XlPath] Langue"), &refus);
      !ici.isEmpty() && paths::fileExists(ici)) {
    FichierLangue = ici;
    return;
  }
  if (!refus.isEmpty()) SignaleHorsDossier(refus);
  const QStringList trouves = paths::list(DataPath, QStringLiteral("Langue?.ini"), paths::Kind::Files);
  if (trouves.isEmpty()) {
    bReparerLangue = true;
    return;
  }
  FichierLangue = paths::join(DataPath, trouves.first());
  EcritParam(kXlPath, QStringLiteral("Langue"), FichierLangue, DataPath);
}

void MessageDossierAbsent(const QString& Dossier) {
  // Something else under the folder's name (a file, a link to no folder): said as it is, with
  // what the user can do; that file is neither read nor changed.
  if (!Dossier.isEmpty() && paths::exists(Dossier) && !paths::dirExists(Dossier)) {
    core::MsgBox(QStringLiteral("« %1 » n'est pas un dossier : un fichier porte ce nom, là où le "
                                "programme attend un dossier.\r\n\r\nRenommez ou déplacez ce "
                                "fichier (le programme ne le lit ni ne le modifie), ou choisissez "
                                "un autre dossier de données.")
                     .arg(paths::toNative(Dossier)),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  core::MsgBox(QStringLiteral("Le dossier - ") + Dossier + QStringLiteral(" - n'existe pas"),
               core::vbOKOnly | core::vbCritical, core::NomProgramme);
}

// The settings of the data folder Dossier do not name the company folder (the file is missing,
// unreadable or lacks the key): the user is told which file and which key, and may take the data
// folder itself as the company folder, which is then written to the key. False when refused.
bool ProposeDossierDeDonnees(const QString& Dossier) {
  const QString fichier = paths::toNative(FichierParam(Dossier));
  QString constat;
  if (!paths::exists(fichier))
    constat = QStringLiteral("Le fichier de paramètres « %1 » n'existe pas").arg(fichier);
  else if (QByteArray octets; !platform::readRegularFile(fichier, octets, platform::FileKind::ParamIni, nullptr))
    constat = QStringLiteral("Le fichier de paramètres « %1 » ne peut pas être lu").arg(fichier);
  else
    constat = QStringLiteral("Le fichier de paramètres « %1 » n'indique pas le dossier de la société "
                             "(clé InstallPath de la section [XlPath] absente ou vide)")
                  .arg(fichier);
  const QString question =
      constat + QStringLiteral(".\r\n\r\nUtiliser le dossier de données « %1 » comme dossier de la "
                               "société ?\r\n(Non : le programme s'arrête.)")
                    .arg(paths::toNative(Dossier));
  if (core::MsgBox(question, core::vbYesNo | core::vbQuestion, core::NomProgramme) != core::vbYes)
    return false;
  EcritParam(kXlPath, QStringLiteral("InstallPath"), Dossier, Dossier);
  return true;
}

void VideTables() {
  TabArticles = QStringList{QString()};
  TabClients = QStringList{QString()};
  TabVendeurs = QStringList{QString()};
  TabJournal = QStringList{QString()};
  TabModesP = QStringList{QString()};
  NbArticles = NbClients = NbVendeurs = NbJournal = NbModesP = 0;
}

}  // namespace demarrage

using namespace demarrage;

QString FichierParam(const QString& Dossier) {
  if (Dossier.isEmpty()) return {};
  return paths::join(Dossier, QStringLiteral("Param.ini"));
}

bool NumerotationNeuve(const QString& Dossier) {
  const QString fichier = FichierParam(Dossier);
  return modFiles::EcritIni(QStringLiteral("Numero"), QStringLiteral("Facture"), QStringLiteral("1"),
                            fichier) &&
         modFiles::EcritIni(QStringLiteral("Numero"), QStringLiteral("Devis"), QStringLiteral("1"),
                            fichier);
}

bool ReglagesNeufs(const QString& Dossier) {
  if (!NumerotationNeuve(Dossier)) return false;
  const QString fichier = FichierParam(Dossier);
  const pays::Preset& france = pays::Pays(pays::kFrance);
  const std::pair<QString, QString> cles[] = {
      {QStringLiteral("TVA"), QStringLiteral("Taux1")},
      {QStringLiteral("TVA"), QStringLiteral("Taux2")},
      {QStringLiteral("TVA"), QStringLiteral("Taux3")},
      {QStringLiteral("Monnaie"), QStringLiteral("Symbole")},
      {QStringLiteral("Monnaie"), QStringLiteral("Place")},
  };
  const QString valeurs[] = {pays::TexteTaux(france, 1), pays::TexteTaux(france, 2),
                             pays::TexteTaux(france, 3), pays::kSymboleEuro, pays::kPlaceApres};
  // A key is missing when reading it gives back the default, whatever the default.
  const QString absent1 = QStringLiteral("\x01"), absent2 = QStringLiteral("\x02");
  for (size_t i = 0; i < std::size(cles); ++i) {
    const auto& [section, cle] = cles[i];
    if (modFiles::LitIni(section, cle, fichier, absent1) != absent1 ||
        modFiles::LitIni(section, cle, fichier, absent2) != absent2)
      continue;
    if (!modFiles::EcritIni(section, cle, valeurs[i], fichier)) return false;
  }
  return true;
}

// ---- Year folders --------------------------------------------------------------------------------

QString TexteDossier(const QString& Key) {
  const QString mot = modFiles::TexteLangue(QStringLiteral("Path"), Key);
  if (paths::isSafeName(mot)) return mot;
  for (const MotLivre& m : kMotsLivres)
    if (Key.compare(QLatin1String(m.cle), Qt::CaseInsensitive) == 0)
      return QString::fromUtf16(m.mot);
  return {};
}

bool CreeRepAnnee(QString& Annee, QString* Erreur) {
  QString D[5], F[5];
  for (int i = 1; i <= 4; ++i) {
    D[i] = TexteDossier(QStringLiteral("D") + QString::number(i));
    F[i] = TexteDossier(QStringLiteral("F") + QString::number(i));
  }
  if (Annee.isEmpty()) Annee = rg::formatDate(rg::today(), QStringLiteral("yyyy"));
  if (!paths::isSafeName(Annee)) {
    if (Erreur) *Erreur = QStringLiteral("année incorrecte : ") + Annee;
    return false;
  }
  AnneeDossiers = Annee;
  const QString y = paths::join(DataPath, Annee);
  const QString devis = paths::join(y, D[1]);
  const QString factures = paths::join(y, F[1]);
  for (int s = 1; s <= 3; ++s) {
    DossiersDevis[s] = paths::join(devis, D[s + 1]);
    DossiersFactures[s] = paths::join(factures, F[s + 1]);
  }
  DossiersFactures[4] = paths::join(y, QStringLiteral("PDF"));

  if (!CreeSiAbsent(y, Erreur) || !CreeSiAbsent(devis, Erreur) || !CreeSiAbsent(factures, Erreur))
    return false;
  for (int s = 1; s <= 3; ++s)
    if (!CreeSiAbsent(DossiersDevis[s], Erreur) || !CreeSiAbsent(DossiersFactures[s], Erreur))
      return false;
  return CreeSiAbsent(DossiersFactures[4], Erreur);
}

bool CreeRepImages(QString* Erreur) {
  return CreeSiAbsent(paths::join(TablesPath, QStringLiteral("Images")), Erreur);
}

// ---- Companies ---------------------------------------------------------------------------------

namespace {
// A company folder as the list stores it: one written the Windows way is the folder of this
// computer it means, when there is one.
QString DossierSociete(const QString& Stocke) {
  if (!chemins::FormeWindows(Stocke)) return Stocke;
  const QString ici = chemins::Localise(Stocke, MainPath);
  return paths::dirExists(ici) ? ici : Stocke;
}
}  // namespace

QString NomBase(int N) {
  const QString section = N == 0 ? kXlPath : kXlPath + QString::number(N);
  const QString dossier = DossierSociete(LitParam(section, QStringLiteral("InstallPath"), MainPath));
  if (dossier.isEmpty()) return {};
  return LitParam(QStringLiteral("Societe"), QStringLiteral("Adr0"), dossier);
}

QString CheminBase(int N) {
  const QString section = N == 1 ? kXlPath : kXlPath + QString::number(N);
  return DossierSociete(LitParam(section, QStringLiteral("InstallPath"), MainPath));
}

void CheminsTables(const QString& Folder) {
  // Default names come from the interface-language file; a word that cannot name a file gives
  // the usual name.
  auto nomDefaut = [](const QString& cle, const QString& usuel) {
    const QString mot = modFiles::TexteLangue(QStringLiteral("XlCol"), cle) + QStringLiteral(".csv");
    return paths::isSafeName(mot) && mot.size() > 4 ? mot : usuel + QStringLiteral(".csv");
  };
  FichierClients = CheminTable(Folder, QStringLiteral("Clients"),
                               nomDefaut(QStringLiteral("Fclient"), QStringLiteral("Clients")),
                               QStringLiteral("Clients.csv"), true);
  FichierArticles = CheminTable(Folder, QStringLiteral("Articles"),
                                nomDefaut(QStringLiteral("FArt"), QStringLiteral("Articles")),
                                QStringLiteral("Articles.csv"), true);
  CheminsFixes();
  FichierJournal = CheminTable(Folder, QStringLiteral("Journal"),
                               nomDefaut(QStringLiteral("FJrn"), QStringLiteral("Journal")),
                               QStringLiteral("Journal.csv"), false);
}

bool ChangeDossier(const QString& Dossier, bool Principal) {
  const QString tables = paths::join(Dossier, QStringLiteral("Data"));
  if (Dossier.isEmpty() || !paths::dirExists(Dossier)) {
    MessageDossierAbsent(Dossier);
    return false;
  }
  if (!paths::dirExists(tables)) {
    MessageDossierAbsent(tables);
    return false;
  }
  // The year's folders are made before anything changes; on failure the program stays where
  // it was.
  const QString ancienDataPath = DataPath;
  const QString ancienTablesPath = TablesPath;
  DataPath = Dossier;
  TablesPath = tables;
  QString annee, pourquoi;
  if (!CreeRepAnnee(annee, &pourquoi)) {
    DataPath = ancienDataPath;
    TablesPath = ancienTablesPath;
    QString anneeAncienne = AnneeDossiers;
    CreeRepAnnee(anneeAncienne);
    core::MsgBox(QStringLiteral("Le changement de dossier a échoué : ") + pourquoi,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return false;
  }
  if (Principal) MainPath = Dossier;
  CheminsTables(Dossier);
  VideTables();
  return true;
}

}  // namespace Module1
