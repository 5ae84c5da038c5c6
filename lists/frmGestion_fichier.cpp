// The table editor's commands outside its grid: another table file, the table in the
// spreadsheet program, the printed list and the article pictures.
#include <QDir>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modCSV_contenu.h"
#include "core/modFiles.h"
#include "document/fiches.h"
#include "document/fiches_dialogues.h"
#include "lists/frmGestion.h"
#include "lists/liste_gestion.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "print/modPrintCode.h"
#include "ui/dialogs.h"

// ---- Another table file ------------------------------------------------------------------------

void FrmGestion::cmdAffecteF_Click() {
  const int p = cmbFiles.listIndex();
  if (p < 0) return;
  ui::FileRequest req;
  req.title = QStringLiteral("Définir le fichier ") + cmbFiles.text();
  req.filter = QStringLiteral("Fichiers csv |*.csv");
  req.initDir = Module1::TablesPath;
  if (!ui::dialogs().fileDialog(req) || req.fileName.isEmpty()) return;
  // A new name starts an empty table: its header and one empty record. Nothing changes when it
  // cannot be written (the table layer says why).
  if (!platform::paths::fileExists(req.fileName) &&
      !modCSV::SaveCSV(QStringList{QString(), QString()}, req.fileName,
                       p == gestion::TableArticles ? 1 : 2))
    return;
  // The file the user chose is that table from now on, whatever its first line.
  modCSV::contenu::Choisit(req.fileName, p == gestion::TableArticles ? 1 : 2);
  lblFile.setCaption(req.fileName);
  const QString param = Module1::FichierParam(Module1::DataPath);
  if (p == gestion::TableClients) {
    Module1::FichierClients = req.fileName;
    modFiles::EcritIni(QStringLiteral("XlPath"), QStringLiteral("Clients"), req.fileName, param);
  } else {
    Module1::FichierArticles = req.fileName;
    modFiles::EcritIni(QStringLiteral("XlPath"), QStringLiteral("Articles"), req.fileName, param);
  }
  // The main window reads the table from its new file.
  cmdCharge_Click();
}

void FrmGestion::cmdExcel_Click() {
  const int p = cmbFiles.listIndex();
  if (p < 0) return;
  modCSV::OuvreCSV(CheminTable(p));
}

// ---- The printed list --------------------------------------------------------------------------

void FrmGestion::cmdPrint_Click() {
  if (TableCourante < 0 || !MSFlexGrid1.visible()) return;
  if (TableCourante == gestion::TableClients) PopupMenu(mnuPrintClients);
  else ImprimeListe();
}

void FrmGestion::mnuListEtend_Click() {
  if (!Unload(ui::vbFormCode)) return;
  if (Principale.ImprimeListeClients) Principale.ImprimeListeClients();
}

void FrmGestion::ImprimeListe() {
  if (TableCourante < 0 || !MSFlexGrid1.visible()) return;
  if (saisieOuverte() && !FermeSaisie()) return;
  const listegestion::Liste liste = listegestion::ListeDeGrille(MSFlexGrid1);
  const QString titre = NomTable(TableCourante);
  // The editor closes first (it may offer to save); a close refused prints nothing.
  if (!Unload(ui::vbFormCode)) return;
  modPrintCode::ImprimeTableau(titre, liste.Data, liste.Layout, 1, 0, gestion::NbColonnes,
                               liste.Landscape, 0);
}

// ---- Article pictures --------------------------------------------------------------------------

void FrmGestion::AfficheImage(int Ligne) {
  const QString chemin = Ligne >= 1 && Ligne <= Modele.NbRangees()
                             ? fiches::ImageArticle(dialogues::DossierImages(), Modele.Cellule(Ligne - 1, 0))
                             : QString();
  bool ok = false;
  const ui::Picture image = chemin.isEmpty() ? ui::Picture() : ui::LoadPicture(chemin, &ok);
  // A damaged picture shows nothing; the editor goes on.
  imgArt.setPicture(ok ? image : ui::Picture());
  imgArt.setTag(ok ? chemin : QString());
  if (ok) AjusteImage();
}

void FrmGestion::cmdImg_Click() {
  ui::FileRequest req;
  req.initDir = QDir::homePath();
  req.filter = QStringLiteral("Images  |*.bmp;*.jpg;*.jpeg;*.gif;*.ico");
  if (!ui::dialogs().fileDialog(req) || req.fileName.isEmpty()) return;
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(req.fileName, &ok);
  if (!ok) return;
  const int ligne = MSFlexGrid1.row();
  const QString reference =
      ligne >= 1 && ligne <= Modele.NbRangees() ? Modele.Cellule(ligne - 1, 0).trimmed() : QString();
  auto retire = [this] {
    imgArt.setTag(QString());
    imgArt.setPicture(ui::Picture());
  };
  if (reference.isEmpty()) {
    ui::MsgBox(QStringLiteral("Le numéro de référence de cet article doit être présent pour "
                              "ajouter d'une image"),
               ui::vbOKOnly);
    retire();
    return;
  }
  if (!fiches::ReferenceImageValide(reference)) {
    ui::MsgBox(QStringLiteral("La référence « ") + reference +
                   QStringLiteral(" » ne peut pas servir de nom à une image : elle ne doit "
                                  "contenir ni « / », ni « \\ », ni « .. », ni aucun des "
                                  "caractères * ? [ ] < > : \" |."),
               ui::vbExclamation);
    retire();
    return;
  }
  const QString cible = fiches::CibleImage(dialogues::DossierImages(), reference, req.fileName);
  if (cible.isEmpty()) return;
  imgArt.Move(imgArt.left(), imgArt.top(), 1575, 1215);
  imgArt.setStretch(true);
  imgArt.setPicture(image);
  imgArt.setTag(req.fileName);
  AjusteImage();
  // The article's own picture chosen again stays as it is.
  QString copie, erreur;
  if (!dialogues::CopieImage(req.fileName, reference, copie, &erreur)) {
    ui::MsgBox(erreur, ui::vbExclamation);
    return;
  }
  imgArt.setTag(copie);
}

void FrmGestion::cmdKillImg_Click() {
  const int ligne = MSFlexGrid1.row();
  const QString reference =
      ligne >= 1 && ligne <= Modele.NbRangees() ? Modele.Cellule(ligne - 1, 0).trimmed() : QString();
  QString erreur;
  if (!dialogues::SupprimeImage(reference, &erreur)) {
    ui::MsgBox(erreur, ui::vbExclamation);
    return;
  }
  imgArt.setPicture(ui::Picture());
  imgArt.setTag(QString());
}

void FrmGestion::AjusteImage() {
  const int largeur = imgArt.width();
  const ui::Picture& p = imgArt.picture();
  if (p.isNull() || p.width() <= 0) return;
  imgArt.setHeight(static_cast<int>(static_cast<long long>(largeur) * p.height() / p.width()));
  const int haut = std::min(imgArt.height() + 200, 1680);
  cmdImg.setTop(haut);
  cmdKillImg.setTop(haut);
}
