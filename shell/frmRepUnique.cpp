// The shared data folder window. "Créer le dossier" copies the first company folder and the
// companies 2 to 4 into the shared folder, names the copies in the copied settings, and switches
// to it when the user agrees; "Appliquer" switches to a shared folder made elsewhere. Every copy
// is made and checked before any setting names it.
#include "shell/frmRepUnique.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include <sys/stat.h>

#include <cerrno>

#include "core/chemins.h"
#include "core/Module1_dossiers.h"
#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "backup/sauvegarde.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "shell/principale.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"

namespace paths = platform::paths;

namespace {

const QString kXlPath = QStringLiteral("XlPath");

// Copies the logo Stocke into the folder Dossier under its own name (kept when it is there
// already); the new path, or "" when there is no logo to copy or it could not be copied. A failed
// copy is told in one box that names it as the logo, with the system's reason: the settings keep
// the path it had.
QString CopieLogo(const QString& Stocke, const QString& Dossier) {
  // A picture stored the Windows way is the data folder's file it means; one whose path leads out
  // of the data folder is not read (its window told the user), and keeps its stored path.
  const QString Fichier = chemins::LocaliseDedans(Stocke, Module1::DataPath, QString());
  if (Fichier.isEmpty() || !paths::fileExists(Fichier)) return {};
  const QString source = paths::resolve(Fichier);
  const QString cible = paths::join(Dossier, QFileInfo(source).fileName());
  if (paths::fileExists(cible)) return cible;
  QByteArray octets;
  QString erreur;
  if (platform::readRegularFile(source, octets, platform::FileKind::Picture, &erreur) &&
      platform::writeFileAtomic(cible, octets, &erreur, platform::NomFichier::Compose))
    return cible;
  if (erreur.endsWith(u'.')) erreur.chop(1);
  if (!erreur.isEmpty()) erreur[0] = erreur[0].toLower();
  core::MsgBox(QStringLiteral("Le logo « %1 » n'a pas pu être copié dans « %2 » (%3). Les réglages de ce dossier "
                              "gardent le chemin qu'il avait.")
                   .arg(paths::toNative(source), paths::toNative(Dossier), erreur),
               core::vbOKOnly | core::vbExclamation, core::NomProgramme);
  return {};
}

// The folder Base where the shared folder goes, made when it is missing and the user agrees:
// asked only when the folder that is to hold it exists. True when Base is a folder now; false
// after a message saying why not (or the user's "Non").
bool DossierDeBase(const QString& Base) {
  if (paths::dirExists(Base)) return true;
  const QString natif = paths::toNative(Base);
  if (Base.isEmpty()) {
    core::MsgBox(QStringLiteral("Indiquez le dossier où créer le dossier transférable."),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return false;
  }
  if (paths::exists(Base)) {
    core::MsgBox(QStringLiteral("« %1 » n'est pas un dossier : un fichier porte ce nom.\r\n\r\n"
                                "Choisissez un autre dossier, ou renommez ce fichier.")
                     .arg(natif),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return false;
  }
  const QString parent = QFileInfo(QDir::cleanPath(QDir(paths::resolve(Base)).absolutePath())).absolutePath();
  if (!paths::dirExists(parent)) {
    core::MsgBox(QStringLiteral("Le dossier « %1 » n'existe pas, ni le dossier « %2 » qui doit le "
                                "contenir.\r\n\r\nChoisissez un dossier existant avec "
                                "« Parcourir... ».")
                     .arg(natif, paths::toNative(parent)),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return false;
  }
  if (core::MsgBox(QStringLiteral("Le dossier « %1 » n'existe pas.\r\nLe créer ?").arg(natif),
                   core::vbYesNo | core::vbQuestion, core::NomProgramme) != core::vbYes)
    return false;
  if (::mkdir(QFile::encodeName(paths::resolve(Base)).constData(), 0777) == 0) return true;
  const int erreur = errno;
  core::MsgBox(QStringLiteral("Le dossier « %1 » ne peut pas être créé : %2.")
                   .arg(natif, platform::RaisonEcriture(erreur)),
               core::vbOKOnly | core::vbCritical, core::NomProgramme);
  return false;
}

}  // namespace

FrmRepUnique::FrmRepUnique() : ui::Form(QStringLiteral("frmRepUnique")) {
  setCaption(QStringLiteral("Dossier de données"));
  setBorderStyle(ui::vbFixedDialog);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 6300, 3300);

  using namespace ui::dessin;
  const ui::Place places[] = {
      // The folder and its browse button, and the advice about it
      {&lblBackup, "lblBackup", "Emplacement du dossier de données", 240, 240, 5655, 255},
      {&txtDossier, "txtDossier", nullptr, 240, 600, 4455, 315},
      {&cmdParcourir, "cmdParcourir", "Parcourir...", 4800, 570, 1095, 375},
      {&Label1, "Label1",
       "Utiliser un dossier ayant toujours le même chemin sur tous vos ordinateurs (pas de disque "
       "amovible)",
       240, 1080, 5655, 615, Retour},
      // "Créer le dossier", then "Appliquer" in its place once the folder is made
      {&cmdCreateData, "cmdCreateData", "Créer le dossier", 1680, 1920, 2655, 495},
      {&cmdApplay, "cmdApplay", "Appliquer", 1680, 1920, 2655, 495, Cache},
  };
  ui::Dessine(places);
  txtDossier.setText(QDir::homePath());
  Label1.setForeColor(0x0000FF);
  lieEvenements();
}

void FrmRepUnique::lieEvenements() {
  cmdParcourir.Click = [this] { cmdParcourir_Click(); };
  cmdCreateData.Click = [this] { cmdCreateData_Click(); };
  cmdApplay.Click = [this] { cmdApplay_Click(); };
}

void FrmRepUnique::Form_Activate() { setBackColor(Module1::CouleurFond); }

QString FrmRepUnique::DossierPartage() const {
  const QString base = txtDossier.text().trimmed();
  if (base.isEmpty()) return {};
  return paths::join(base, QStringLiteral("Brix"));
}

void FrmRepUnique::cmdParcourir_Click() {
  const QString choisi = ui::BrowseFolder(lblBackup.caption(), txtDossier.text());
  if (!choisi.isEmpty()) txtDossier.setText(choisi);
}

void FrmRepUnique::cmdCreateData_Click() {
  const QString base = txtDossier.text().trimmed();
  if (!DossierDeBase(base)) return;
  const QString S = DossierPartage();
  const QString principal = Module1::MainPath;

  // 1. Every copy, each checked: the first company folder, then companies 2 to 4.
  if (!sauvegarde::SauveDossier(principal, S)) return;
  struct Copie {
    int n;
    QString T;
  };
  std::vector<Copie> copies;
  for (int n = 2; n <= 4; ++n) {
    const QString F = Module1::CheminBase(n);
    if (F.isEmpty() || !paths::dirExists(F) ||
        paths::list(F, QStringLiteral("*"), paths::Kind::Files).isEmpty())
      continue;
    const QString T = paths::join(S, QStringLiteral("Brix") + QString::number(n));
    const QString interne = paths::join(principal, QStringLiteral("Brix") + QString::number(n));
    // A company kept inside the first company folder came over with it already.
    const bool dejaCopiee = paths::dirExists(T) && paths::sameFile(F, interne);
    if (!dejaCopiee && !sauvegarde::SauveDossier(F, T)) return;
    copies.push_back({n, T});
  }

  // 2. The copied settings name the copies.
  bool ecrit = true;
  auto ecrire = [&ecrit](const QString& section, const QString& cle, const QString& valeur,
                         const QString& fichier) {
    if (ecrit && !modFiles::EcritIni(section, cle, valeur, fichier)) {
      ecrit = false;
      core::MsgBox(QStringLiteral("Impossible d'écrire dans ") + fichier,
                   core::vbOKOnly | core::vbCritical, core::NomProgramme);
    }
  };
  const QString paramS = Module1::FichierParam(S);
  ecrire(kXlPath, QStringLiteral("InstallPath"), S, paramS);
  const QString tables[3] = {QStringLiteral("Clients"), QStringLiteral("Articles"),
                             QStringLiteral("Journal")};
  for (const QString& t : tables) {
    const QString p = paths::join(S, QStringLiteral("Data/") + t + QStringLiteral(".csv"));
    if (paths::fileExists(p)) ecrire(kXlPath, t, p, paramS);
  }
  const QString langue = paths::join(S, QStringLiteral("LangueF.ini"));
  if (paths::fileExists(langue)) ecrire(kXlPath, QStringLiteral("Langue"), langue, paramS);
  if (shell::FenetrePrincipale* m = shell::Principale()) {
    // A logo that cannot be copied keeps the path it had.
    const QString logo = CopieLogo(m->FichierLogo(), S);
    if (!logo.isEmpty()) ecrire(QStringLiteral("Societe"), QStringLiteral("Logo"), logo, paramS);
  }
  for (const Copie& c : copies) {
    const QString paramT = Module1::FichierParam(c.T);
    ecrire(kXlPath + QString::number(c.n), QStringLiteral("InstallPath"), c.T, paramS);
    for (const QString& t : tables)
      ecrire(kXlPath, t, paths::join(c.T, QStringLiteral("Data/") + t + QStringLiteral(".csv")),
             paramT);
    const QString ancienLogo =
        modFiles::LitIni(QStringLiteral("Societe"), QStringLiteral("Logo"), paramT, QString());
    const QString logo = CopieLogo(ancienLogo, c.T);
    if (!logo.isEmpty()) ecrire(QStringLiteral("Societe"), QStringLiteral("Logo"), logo, paramT);
  }
  if (!ecrit) return;

  // 3. The copy is complete: use it from now on?
  if (core::MsgBox(QStringLiteral("Les données sont transférées\r\nVoulez-vous à l'avenir utiliser "
                                  "ce dossier depuis cet ordinateur (recommandé) ?"),
                   core::vbYesNo, core::NomProgramme) != core::vbYes)
    return;
  Bascule(S);
}

void FrmRepUnique::cmdApplay_Click() {
  const QString S = DossierPartage();
  if (S.isEmpty() || !paths::dirExists(S)) {
    core::MsgBox(QStringLiteral("le dossier ") + S + QStringLiteral(" n'existe pas"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  Bascule(S);
}

void FrmRepUnique::Bascule(const QString& S) {
  if (!paths::dirExists(paths::join(S, QStringLiteral("Data")))) {
    // Says which folder is missing; nothing changes.
    Module1::ChangeDossier(S, true);
    return;
  }
  const QString paramPrincipal = Module1::FichierParam(Module1::MainPath);
  if (!modFiles::EcritIni(kXlPath, QStringLiteral("InstallPath"), S, paramPrincipal)) {
    core::MsgBox(QStringLiteral("Impossible d'écrire dans ") + paramPrincipal,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  if (!Module1::ChangeDossier(S, true)) return;
  if (shell::FenetrePrincipale* m = shell::Principale()) m->Form_Load();
  Unload();
  for (ui::Form* f : ui::Form::loadedForms())
    if (f->name() == QLatin1String("frmParam") && f->isLoaded()) f->Unload();
}
