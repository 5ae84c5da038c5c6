// The "Configuration" window: a folder holding a Param.ini chosen by hand for the start.
#include "shell/frmPath.h"

#include <QDir>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/messages.h"
#include "platform/paths.h"
#include "ui/keys.h"

namespace paths = platform::paths;

namespace {

// A control's row of the design: name, caption, place in twips.
struct Place {
  ui::Control* c;
  const char* nom;
  const char* legende;  // UTF-8; null: none
  int l, t, w, h;
};

// The subfolders of Folder that can be listed, sorted as the listings of the program.
QStringList SousDossiers(const QString& Folder) {
  return paths::list(Folder, QStringLiteral("*"), paths::Kind::Folders);
}

}  // namespace

FrmPath::FrmPath() : ui::Form(QStringLiteral("frmPath")) {
  Design();
  Drive1.Click = [this] { Drive1_Click(); };
  Dir1.DblClick = [this] { Dir1_DblClick(); };
  // Enter in the folder list opens the folder, as a double click does.
  Dir1.KeyDown = [this](int& k, int) {
    if (k != ui::vbKeyReturn) return;
    k = 0;
    Dir1_DblClick();
  };
  cmdOk.Click = [this] { cmdOk_Click(); };
}

void FrmPath::Design() {
  setCaption(QStringLiteral("Configuration"));
  setBorderStyle(ui::vbFixedDialog);
  setMinButton(false);
  setMaxButton(false);
  setStartUpPosition(ui::vbStartUpScreen);
  Move(0, 0, 6300, 5460);
  const Place places[] = {
      {&lblAide, "lblAide", "Choisissez le dossier de données, qui contient le fichier Param.ini :",
       120, 120, 5895, 255},
      {&Drive1, "Drive1", nullptr, 120, 480, 5895, 315},
      {&Dir1, "Dir1", nullptr, 120, 900, 5895, 3420},
      {&cmdOk, "cmdOk", "Définir", 4560, 4440, 1455, 405},
  };
  for (const Place& p : places) {
    p.c->setName(QString::fromLatin1(p.nom));
    p.c->Move(p.l, p.t, p.w, p.h);
    if (!p.legende) continue;
    if (auto* l = dynamic_cast<ui::Label*>(p.c)) l->setCaption(QString::fromUtf8(p.legende));
    if (auto* b = dynamic_cast<ui::CommandButton*>(p.c)) b->setCaption(QString::fromUtf8(p.legende));
  }
  // The help line is drawn on the window's own background.
  lblAide.setBackStyle(0);
  Drive1.setStyle(ui::vbComboDropdownList);
}

QStringList FrmPath::Lieux(const QStringList& Racines) {
  QStringList lieux{QDir::homePath()};
  const QString donnees = paths::dataHome();
  if (QFileInfo(donnees).isDir() && !lieux.contains(donnees)) lieux << donnees;
  // Mounted media: /media/<user>/<medium>, /run/media/<user>/<medium>, /mnt/<medium>.
  const QString utilisateur = QFileInfo(QDir::homePath()).fileName();
  for (const QString& racine : Racines) {
    const QString parUtilisateur = paths::join(racine, utilisateur);
    const QString dossier = QFileInfo(parUtilisateur).isDir() ? parUtilisateur : racine;
    if (!QFileInfo(dossier).isDir()) continue;
    for (const QString& m : SousDossiers(dossier)) {
      const QString chemin = paths::join(dossier, m);
      if (dossier == racine && QFileInfo(chemin).fileName() == utilisateur) continue;
      if (!lieux.contains(chemin)) lieux << chemin;
    }
  }
  lieux << QStringLiteral("/");
  return lieux;
}

void FrmPath::Form_Load() {
  lieux_ = Lieux();
  for (const QString& l : lieux_) Drive1.AddItem(l);
  // The list opens on the program's data folder when it exists, else on the home folder.
  const int i = lieux_.indexOf(paths::dataHome());
  Drive1.setListIndex(i >= 0 ? i : 0);
}

void FrmPath::Form_Activate() {
  if (Module1::CouleurFond != 0) setBackColor(Module1::CouleurFond);
  Dir1.SetFocus();
}

void FrmPath::NouveauRep(const QString& Rep) {
  setCaption(QStringLiteral("Configuration de ") + Rep);
}

QString FrmPath::dossierDe(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(dossiers_.size())) return {};
  return dossiers_[static_cast<size_t>(Index)];
}

void FrmPath::Ouvre(const QString& Folder) {
  chemin_ = QDir::cleanPath(Folder);
  dossiers_.clear();
  Dir1.Clear();
  // The way down: the root, then each folder to the open one, indented by its depth.
  QStringList parties = chemin_.split(u'/', Qt::SkipEmptyParts);
  QString courant = QStringLiteral("/");
  dossiers_.push_back(courant);
  Dir1.AddItem(QStringLiteral("/"));
  int niveau = 1;
  for (const QString& p : parties) {
    courant = paths::join(courant, p);
    dossiers_.push_back(courant);
    Dir1.AddItem(QString(2 * niveau++, u' ') + p);
  }
  const int ouvert = Dir1.listCount() - 1;
  for (const QString& s : SousDossiers(chemin_)) {
    dossiers_.push_back(paths::join(chemin_, s));
    Dir1.AddItem(QString(2 * niveau, u' ') + s);
  }
  Dir1.setListIndex(ouvert);
}

void FrmPath::Drive1_Click() {
  const int i = Drive1.listIndex();
  if (i >= 0 && i < lieux_.size()) Ouvre(lieux_[i]);
}

void FrmPath::Dir1_DblClick() {
  const QString d = dossierDe(Dir1.listIndex());
  if (!d.isEmpty()) Ouvre(d);
}

void FrmPath::cmdOk_Click() {
  QString d = dossierDe(Dir1.listIndex());
  if (d.isEmpty()) d = chemin_;
  if (!paths::fileExists(paths::join(d, QStringLiteral("Param.ini")))) {
    core::MsgBox(QStringLiteral("Pas de fichier Param.ini dans ") + d,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  choisi_ = d;
  Hide();
}

bool FrmPath::Choisit(QString* Dossier) {
  ui::detail::HandlerScope scope;  // the window outlives its unloading until this returns
  choisi_.clear();
  Show(ui::vbModal);
  const QString choisi = choisi_;
  if (isLoaded()) Unload();
  if (choisi.isEmpty()) return false;
  if (Dossier) *Dossier = choisi;
  return true;
}
