// The company window: the list of companies (by section number), the creation of a company in the
// subfolder Brix & n of the first company folder, and the switch to the chosen company.
#include "shell/frmChoixBase.h"

#include "core/Module1_dossiers.h"
#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "platform/paths.h"
#include "spelling/modOrthographe_dico.h"
#include "shell/principale.h"
#include "ui/dessin.h"

namespace paths = platform::paths;

namespace {

const QString kXlPath = QStringLiteral("XlPath");

QString Section(int n) { return n == 0 ? kXlPath : kXlPath + QString::number(n); }

// Folder of the company of section n in the first company folder's settings.
QString DossierSection(int n) {
  return modFiles::LitIni(Section(n), QStringLiteral("InstallPath"),
                          Module1::FichierParam(Module1::MainPath), QString());
}

}  // namespace

FrmChoixBase::FrmChoixBase() : ui::Form(QStringLiteral("frmChoixBase")) {
  setCaption(QStringLiteral("Sélection d'une société"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 4620, 3720);

  using namespace ui::dessin;
  const ui::Place places[] = {
      // The companies, and the name of a new one with its button, shown by "Ajouter"
      {&lstSociete, "lstSociete", nullptr, 240, 240, 3975, 1815},
      {&txtNom, "txtNom", nullptr, 240, 2160, 2655, 315, Cache},
      {&cmdCreate, "cmdCreate", "Créer", 3000, 2130, 1215, 375, Cache},
      // The buttons
      {&cmdAdd, "cmdAdd", "Ajouter", 240, 2640, 1215, 375},
      {&cmdUndo, "cmdUndo", "Annuler", 1620, 2640, 1215, 375, Annule},
      {&cmdOk, "cmdOk", "OK", 3000, 2640, 1215, 375},
  };
  ui::Dessine(places);
  lieEvenements();
}

void FrmChoixBase::lieEvenements() {
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdCreate.Click = [this] { cmdCreate_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
  lstSociete.DblClick = [this] { lstSociete_DblClick(); };
}

int FrmChoixBase::NumeroLibre() {
  for (int n = 2; n <= 5; ++n) {
    if (!DossierSection(n).isEmpty()) continue;
    const QString dossier = paths::join(Module1::MainPath, QStringLiteral("Brix") + QString::number(n));
    // A folder left with its settings belongs to a company: its name is never overwritten.
    if (paths::fileExists(Module1::FichierParam(dossier))) continue;
    return n;
  }
  return 0;
}

void FrmChoixBase::Form_Load() {
  for (int n = 0; n <= 5; ++n) {
    const QString nom = Module1::NomBase(n);
    if (nom.isEmpty()) continue;
    lstSociete.AddItem(nom);
    lstSociete.setItemData(lstSociete.newIndex(), n);
  }
  cmdAdd.setEnabled(NumeroLibre() != 0);
}

void FrmChoixBase::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmChoixBase::cmdAdd_Click() {
  txtNom.setVisible(true);
  cmdCreate.setVisible(true);
  cmdAdd.setEnabled(false);
}

void FrmChoixBase::cmdCreate_Click() {
  const QString nom = txtNom.text().trimmed();
  if (nom.isEmpty()) {
    core::MsgBox(QStringLiteral("Saisissez le nom de la nouvelle société."),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return;
  }
  const int n = NumeroLibre();
  if (n == 0) {
    core::MsgBox(QStringLiteral("Le nombre maximal de sociétés est atteint."),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return;
  }
  // The folder, its name and its Data folder first; the list names the company last, so that a
  // failure on the way lists nothing half made.
  const QString dossier = paths::join(Module1::MainPath, QStringLiteral("Brix") + QString::number(n));
  const QString donnees = paths::join(dossier, QStringLiteral("Data"));
  auto echec = [](const QString& quoi) {
    core::MsgBox(QStringLiteral("La société n'a pas pu être créée : ") + quoi,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
  };
  // Made through the lookup: a folder of the same name in another form is taken, never doubled.
  if (!paths::makeDir(dossier))
    return echec(QStringLiteral("impossible de créer le dossier ") + dossier);
  if (!paths::makeDir(donnees))
    return echec(QStringLiteral("impossible de créer le dossier ") + donnees);
  modOrthographe::CreeDico(donnees);
  if (!modFiles::EcritIni(QStringLiteral("Societe"), QStringLiteral("Adr0"), nom,
                          Module1::FichierParam(dossier)) ||
      !Module1::ReglagesNeufs(dossier) ||
      !modFiles::EcritIni(Section(n), QStringLiteral("InstallPath"), dossier,
                          Module1::FichierParam(Module1::MainPath)))
    return echec(QStringLiteral("impossible d'écrire les réglages"));

  lstSociete.AddItem(nom);
  lstSociete.setItemData(lstSociete.newIndex(), n);
  txtNom.setVisible(false);
  cmdCreate.setVisible(false);
  cmdAdd.setEnabled(NumeroLibre() != 0);
}

void FrmChoixBase::cmdOk_Click() {
  // No company chosen: the program keeps the current one.
  if (lstSociete.listIndex() < 0) {
    Unload();
    return;
  }
  const QString dossier = DossierSection(lstSociete.itemData(lstSociete.listIndex()));
  if (dossier.isEmpty() || !paths::dirExists(dossier) ||
      !paths::dirExists(paths::join(dossier, QStringLiteral("Data")))) {
    // Says which folder is missing; nothing changes.
    Module1::ChangeDossier(dossier, false);
    return;
  }
  shell::FenetrePrincipale* m = shell::Principale();
  // The current company's page layout is saved first; a layout that cannot be saved keeps the
  // program where it is. The cached currency symbol, once the amounts code keeps one, is emptied
  // here too, to be read again from the new settings.
  if (m && !m->SauveParam()) return;
  if (m) m->AvantChangeSociete();
  if (!Module1::ChangeDossier(dossier, false)) return;
  if (m) m->ApresChangeSociete();
  Unload();
}

void FrmChoixBase::cmdUndo_Click() { Unload(); }

void FrmChoixBase::lstSociete_DblClick() { cmdOk_Click(); }
