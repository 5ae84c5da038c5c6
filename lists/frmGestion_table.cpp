// The table in the grid: choosing and loading a table, the cell editors and their write-back,
// new and deleted rows, the sort, the save with its duplicate check, the reload and the column
// widths. Every change goes to the model first, then to the grid row that shows it.
#include <QFileInfo>
#include <QTableView>

#include <cerrno>
#include <optional>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modCSV_ecriture.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/fiches.h"
#include "document/listes_classeur.h"
#include "lists/frmGestion.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/marche_dossier.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/dialogs.h"
#include "ui/grille_clavier.h"
#include "ui/keys.h"
#include "ui/units.h"

namespace {

// The in-memory table and its count for a table position.
QStringList& Tab(int p) { return p == gestion::TableArticles ? Module1::TabArticles : Module1::TabClients; }
int& Nb(int p) { return p == gestion::TableArticles ? Module1::NbArticles : Module1::NbClients; }

// The pointer shows the hourglass for the life of this object.
struct Sablier {
  Sablier() { ui::Screen::setMousePointer(ui::vbHourglass); }
  ~Sablier() { ui::Screen::setMousePointer(ui::vbDefault); }
};

}  // namespace

QString FrmGestion::NomTable(int p) const {
  return p >= 0 && p < cmbFiles.listCount() ? cmbFiles.list(p) : QString();
}

QString FrmGestion::CheminTable(int p) const {
  return p == gestion::TableArticles ? Module1::FichierArticles : Module1::FichierClients;
}

// ---- Choosing and loading ----------------------------------------------------------------------

void FrmGestion::cmbFiles_Click() {
  const int p = cmbFiles.listIndex();
  if (p < 0) return;
  fraImg.setVisible(p == gestion::TableArticles);
  chkCivilite.setVisible(false);
  if (bChangementTable) return;
  if (bTableModifiee && TableCourante >= 0 && p != TableCourante) {
    const int r = ui::MsgBox(modFiles::TexteMessage(6) + QLatin1Char(' ') + NomTable(TableCourante),
                             ui::vbQuestion | ui::vbYesNo);
    if (r == ui::vbYes) {
      // The table being left is saved first; a save refused or failed cancels the switch, the
      // table left and its changes staying in the grid.
      bChangementTable = true;
      cmbFiles.setListIndex(TableCourante);
      const bool ecrit = cmdUpdate_Click();
      bChangementTable = false;
      fraImg.setVisible(TableCourante == gestion::TableArticles);
      if (!ecrit) return;
      Module1::bRecharger = true;
      cmbFiles.setListIndex(p);
      return;
    }
  }
  ChargeTable(p);
}

void FrmGestion::ChargeTable(int p) {
  const QString chemin = CheminTable(p);
  // A path that now leads out of the data folder is not said missing: it is refused, and why. The
  // table in memory is not shown as its file's in either case.
  const bool manque = platform::paths::fileMissing(chemin);
  errno = 0;
  const QString refus = manque || platform::paths::fileExists(chemin)
                            ? QString()
                            : platform::chemin_donnees::RaisonRefus(errno);
  if (manque || !refus.isEmpty()) {
    if (manque)
      ui::MsgBox(QStringLiteral("Le fichier '") + chemin + QStringLiteral("' n'a pas été trouvé"),
                 ui::vbCritical);
    else
      ui::MsgBox(QStringLiteral("Le fichier %1 ne peut pas être lu : %2.").arg(platform::NomVisible(chemin), refus),
                 ui::vbExclamation);
    // The grid keeps the table it shows, and the list names that table again.
    if (TableCourante >= 0 && TableCourante != p) {
      bChangementTable = true;
      cmbFiles.setListIndex(TableCourante);
      bChangementTable = false;
      fraImg.setVisible(TableCourante == gestion::TableArticles);
    }
    return;
  }
  TableCourante = p;
  bTableModifiee = false;
  LigneSaisie = 0;
  txtSaisie.setVisible(false);
  cmbTVA.setVisible(false);
  chkCivilite.setVisible(false);
  const bool articles = p == gestion::TableArticles;
  cmdPrixVentes.setEnabled(articles);
  if (!articles) fraPrixVentes.setVisible(false);
  lblFile.setCaption(chemin);
  lblFile.setVisible(true);
  cmdAffecteF.setVisible(true);
  {
    Sablier s;
    MSFlexGrid1.setVisible(false);
    MSFlexGrid1.setRedraw(false);
    Modele.Charge(p, Tab(p), Nb(p));
    RempliGrille();
    MSFlexGrid1.setVisible(true);
    MSFlexGrid1.setRedraw(true);
    for (int c = 0; c < gestion::NbColonnes; ++c)
      MSFlexGrid1.setColWidth(c, gestion::LargeurDefaut(p, c));
    ChargeColsWidth();
    MSFlexGrid1.SetFocus();
    for (ui::CommandButton* b : {&cmdNew, &cmdDelete, &cmdExcel, &cmdUpdate, &cmdCharge})
      b->setEnabled(true);
  }
}

void FrmGestion::RempliGrille() {
  const bool redraw = MSFlexGrid1.redraw();
  MSFlexGrid1.setRedraw(false);
  MSFlexGrid1.setRows(Modele.NbRangees() + 1);
  static const char16_t* const kTitresClients[] = {u"Email", u"Téléphone", u"Pays", u"Civilité"};
  static const char16_t* const kTitresArticles[] = {u"Achat HT", u"Stock", u"Unité"};
  const bool articles = Modele.table() == gestion::TableArticles;
  const QString xl = QStringLiteral("XlCol");
  for (int c = 0; c < gestion::NbColonnes; ++c) {
    QString titre;
    if (articles) {
      if (c < 5) titre = modFiles::TexteLangue(xl, QStringLiteral("Art%1").arg(c + 1));
      else if (c < 8) titre = QString::fromUtf16(kTitresArticles[c - 5]);
    } else {
      if (c < 6) titre = modFiles::TexteLangue(xl, QStringLiteral("Client%1").arg(c + 1));
      else if (c < 10) titre = QString::fromUtf16(kTitresClients[c - 6]);
    }
    MSFlexGrid1.setTextMatrix(0, c, titre);
  }
  AfficheRangees();
  MSFlexGrid1.setRedraw(redraw);
}

void FrmGestion::AfficheRangees() {
  // The grid reads the model's cells as it shows them: a table of 100,000 records is not held a
  // second time in the grid.
  MSFlexGrid1.setRowSource(1, [this](int r, int c) {
    return r >= 1 && r <= Modele.NbRangees() && c < gestion::NbColonnes ? Modele.Cellule(r - 1, c)
                                                                        : QString();
  });
  for (int r = 0; r < Modele.NbRangees(); ++r) {
    const bool masquee = Modele.rangee(r).masquee;
    if (masquee != (MSFlexGrid1.rowHeight(r + 1) == 0))
      MSFlexGrid1.setRowHeight(r + 1, masquee ? 0 : -1);
  }
}

void FrmGestion::AfficheRangee(int r) {
  const gestion::Rangee& rangee = Modele.rangee(r);
  for (int c = 0; c < gestion::NbColonnes; ++c) MSFlexGrid1.setTextMatrix(r + 1, c, Modele.Cellule(r, c));
  const int h = MSFlexGrid1.rowHeight(r + 1);
  if (rangee.masquee != (h == 0)) MSFlexGrid1.setRowHeight(r + 1, rangee.masquee ? 0 : -1);
}

// ---- Cell editors ------------------------------------------------------------------------------

bool FrmGestion::saisieOuverte() const {
  return LigneSaisie > 0 && (txtSaisie.visible() || cmbTVA.visible() || chkCivilite.visible());
}

void FrmGestion::OuvreSaisie(int KeyAscii) {
  if (TableCourante < 0 || !MSFlexGrid1.visible()) return;
  const int ligne = MSFlexGrid1.row(), col = MSFlexGrid1.col();
  if (ligne < 1 || ligne > Modele.NbRangees() || col < 0 || col >= gestion::ColMarque) return;
  // Control characters typed on a cell (Enter, Backspace, Escape) add nothing to it.
  if (KeyAscii < 32 || KeyAscii == 127) KeyAscii = 0;
  if (KeyAscii == ';') {
    RefuseSeparateur();
    return;
  }
  ColSaisie = col;
  LigneSaisie = ligne;
  // From the first column shown: the grid may be scrolled sideways.
  int premiere = 0;
  if (auto* vue = qobject_cast<QTableView*>(MSFlexGrid1.widget()))
    premiere = std::clamp(vue->columnAt(0), 0, col);
  int gauche = MSFlexGrid1.left();
  for (int c = premiere; c < col; ++c) gauche += MSFlexGrid1.colWidth(c);
  int haut = MSFlexGrid1.top() + MSFlexGrid1.rowHeight(0) + 40;
  for (int r = std::max(1, MSFlexGrid1.topRow()); r < ligne; ++r) haut += MSFlexGrid1.rowHeight(r);
  const int largeur = std::max(0, MSFlexGrid1.colWidth(col) - 20);
  const int hauteur = std::max(0, MSFlexGrid1.rowHeight(ligne) - 40);
  const QString texte = Modele.Cellule(ligne - 1, col);
  if (TableCourante == gestion::TableArticles) AfficheImage(ligne);

  if (TableCourante == gestion::TableArticles && col == 3) {
    cmbTVA.Move(gauche, haut, largeur);
    int position = 0;
    if (KeyAscii >= '0' && KeyAscii <= '9') {
      position = KeyAscii - '0';
    } else if (const auto v = platform::regional::toDouble(texte)) {
      position = static_cast<int>(*v);
    }
    cmbTVA.setListIndex(position >= 0 && position < cmbTVA.listCount() ? position : -1);
    cmbTVA.setVisible(true);
    cmbTVA.ZOrder(0);
    cmbTVA.SetFocus();
    return;
  }
  if (TableCourante == gestion::TableClients && col == 9) {
    // The title flag is "X" or nothing: the check box alone edits it.
    chkCivilite.Move(gauche, haut, largeur);
    chkCivilite.setValue(texte == QLatin1String("X") ? ui::vbChecked : ui::vbUnchecked);
    chkCivilite.setVisible(true);
    chkCivilite.ZOrder(0);
    chkCivilite.SetFocus();
    return;
  }
  txtSaisie.Move(gauche, haut, largeur, hauteur);
  txtSaisie.setMultiLine(gestion::ColonneMultiLigne(TableCourante, col));
  txtSaisie.setText(KeyAscii ? texte + ui::charOfKeyAscii(KeyAscii) : texte);
  txtSaisie.setSelStart(static_cast<int>(txtSaisie.text().size()));
  txtSaisie.setVisible(true);
  txtSaisie.ZOrder(0);
  txtSaisie.SetFocus();
}

bool FrmGestion::FermeSaisie() {
  if (LigneSaisie < 1 || LigneSaisie > Modele.NbRangees()) {
    txtSaisie.setVisible(false);
    cmbTVA.setVisible(false);
    chkCivilite.setVisible(false);
    LigneSaisie = 0;
    return true;
  }
  const int r = LigneSaisie - 1, c = ColSaisie;
  const QString cellule = Modele.Cellule(r, c);
  QString valeur = cellule;
  if (cmbTVA.visible()) {
    // No item chosen (a code outside the list): the cell keeps its code.
    if (cmbTVA.listIndex() >= 0) valeur = QString::number(cmbTVA.listIndex());
    cmbTVA.setListIndex(-1);
  } else if (chkCivilite.visible()) {
    const bool coche = chkCivilite.value() == ui::vbChecked;
    if (coche && cellule != QLatin1String("X")) valeur = QStringLiteral("X");
    else if (!coche && cellule == QLatin1String("X")) valeur.clear();
    chkCivilite.setValue(ui::vbUnchecked);
  } else if (txtSaisie.visible()) {
    if (fiches::ContientSeparateur(txtSaisie.text())) {
      RefuseSeparateur();
      txtSaisie.SetFocus();
      return false;
    }
    valeur = fiches::NettoieChamp(txtSaisie.text(), gestion::ColonneMultiLigne(TableCourante, c));
  }
  LigneSaisie = 0;
  txtSaisie.setVisible(false);
  cmbTVA.setVisible(false);
  chkCivilite.setVisible(false);
  txtSaisie.setText(QString());
  if (Modele.Ecrit(r, c, valeur)) {
    MSFlexGrid1.setTextMatrix(r + 1, c, valeur);
    MSFlexGrid1.setTextMatrix(r + 1, gestion::ColMarque, Modele.Cellule(r, gestion::ColMarque));
    bTableModifiee = true;
  }
  return true;
}

void FrmGestion::RefuseSeparateur() {
  bMessageSaisie = true;
  ui::MsgBox(fiches::MessageSeparateur(), ui::vbInformation);
  bMessageSaisie = false;
}

void FrmGestion::txtSaisie_KeyPress(int& KeyAscii) {
  if (KeyAscii == ';') {
    KeyAscii = 0;
    RefuseSeparateur();
    txtSaisie.SetFocus();
  }
}

void FrmGestion::AnnuleSaisie() {
  // Nothing is written: the editors are hidden before the focus leaves them.
  LigneSaisie = 0;
  txtSaisie.setVisible(false);
  cmbTVA.setVisible(false);
  chkCivilite.setVisible(false);
  txtSaisie.setText(QString());
  cmbTVA.setListIndex(-1);
  chkCivilite.setValue(ui::vbUnchecked);
  if (MSFlexGrid1.visible()) MSFlexGrid1.SetFocus();
}

void FrmGestion::ToucheSaisie(int& KeyCode, int Shift) {
  switch (KeyCode) {
    case ui::vbKeyEscape:
      KeyCode = 0;
      AnnuleSaisie();
      return;
    case ui::vbKeyReturn:
      KeyCode = 0;
      if (FermeSaisie()) MSFlexGrid1.SetFocus();
      return;
    // Tab and Shift+Tab move along the row as in a spreadsheet, rather than leaving the grid.
    case ui::vbKeyTab:
      KeyCode = 0;
      if (!FermeSaisie()) return;
      MSFlexGrid1.SetFocus();
      ui::MoveAlongRow(MSFlexGrid1, (Shift & ui::vbShiftMask) ? -1 : 1);
      return;
    default:
      return;
  }
}

void FrmGestion::MSFlexGrid1_KeyDown(int& KeyCode, int Shift) {
  // Tab on a cell that is not being edited moves one cell too: it never opens the cell it leaves.
  if (KeyCode != ui::vbKeyTab) return;
  KeyCode = 0;
  if (TableCourante < 0) return;
  ui::MoveAlongRow(MSFlexGrid1, (Shift & ui::vbShiftMask) ? -1 : 1);
}

void FrmGestion::txtSaisie_KeyDown(int& KeyCode, int Shift) {
  int dr = 0, dc = 0;
  switch (KeyCode) {
    case ui::vbKeyRight: dc = 1; break;
    case ui::vbKeyDown: dr = 1; break;
    case ui::vbKeyLeft: dc = -1; break;
    case ui::vbKeyUp: dr = -1; break;
    default:
      ToucheSaisie(KeyCode, Shift);
      return;
  }
  if (!FermeSaisie()) return;
  MSFlexGrid1.SetFocus();
  const int r = MSFlexGrid1.row() + dr, c = MSFlexGrid1.col() + dc;
  if (r >= 1 && r < MSFlexGrid1.rows()) MSFlexGrid1.setRow(r);
  if (c >= 0 && c < MSFlexGrid1.cols()) MSFlexGrid1.setCol(c);
  KeyCode = 0;
}

// ---- Rows --------------------------------------------------------------------------------------

void FrmGestion::cmdNew_Click() {
  if (TableCourante < 0) return;
  if (saisieOuverte() && !FermeSaisie()) return;
  if (!Modele.Nouveau()) {
    ui::MsgBox(QStringLiteral("Limite atteinte"), ui::vbInformation);
    return;
  }
  MSFlexGrid1.setRows(Modele.NbRangees() + 1);
  AfficheRangee(Modele.NbRangees() - 1);
}

void FrmGestion::cmdDelete_Click() {
  if (TableCourante < 0) return;
  if (saisieOuverte() && !FermeSaisie()) return;
  const int ligne = MSFlexGrid1.row();
  if (ligne < 1 || ligne > Modele.NbRangees() || Modele.rangee(ligne - 1).masquee) return;
  if (ui::MsgBox(QStringLiteral("Supprimer : '") + Modele.Cellule(ligne - 1, 1) +
                     QLatin1Char('\''),
                 ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
    return;
  const int avant = Modele.NbRangees();
  Modele.Supprime(ligne - 1);
  if (Modele.NbRangees() < avant) {
    MSFlexGrid1.RemoveItem(ligne);
    // The rows below moved up: the grid reads them from the model again.
    AfficheRangees();
  } else {
    AfficheRangee(ligne - 1);
  }
  bTableModifiee = true;
}

void FrmGestion::TriColonne(int Col) {
  if (TableCourante < 0 || Col < 0 || Col >= gestion::NbColonnes) return;
  if (saisieOuverte() && !FermeSaisie()) return;
  Sablier s;
  MSFlexGrid1.setVisible(false);
  MSFlexGrid1.setRedraw(false);
  Modele.Trie(Col, Modele.OrdreClic(Col));
  AfficheRangees();
  MSFlexGrid1.setCol(Col);
  MSFlexGrid1.setColSel(Col);
  MSFlexGrid1.setRedraw(true);
  MSFlexGrid1.setVisible(true);
}

// ---- Save and reload ---------------------------------------------------------------------------

bool FrmGestion::cmdUpdate_Click() {
  bSauveRefusee = false;
  const int p = TableCourante;  // the table the grid shows
  if (p < 0) return false;
  if (saisieOuverte() && !FermeSaisie()) return false;
  if (const auto doublon = Modele.Doublon()) {
    ui::MsgBox(QStringLiteral("Le numéro ") + Modele.Cellule(*doublon, 0) +
                   QStringLiteral(" existe déjà\r\nCorrigez le numéro à double"),
               ui::vbCritical);
    bSauveRefusee = true;
    return false;
  }
  const QString chemin = CheminTable(p);
  if (platform::paths::fileMissing(chemin)) {
    ui::MsgBox(chemin + QLatin1Char(' ') + modFiles::TexteMessage(7), ui::vbCritical);
    return false;
  }
  // Another program wrote the file since it was loaded: replacing it would lose what it wrote.
  if (modCSV::ChangeSurDisque(chemin)) {
    // The name may now lead elsewhere (a link put in the file's place, or in its path): the
    // question says where the file that would be replaced now is.
    const QFileInfo nom(platform::paths::resolve(chemin));
    const QString ou = platform::chemin_donnees::Canonique(nom.absoluteFilePath());
    const QString dossier = platform::chemin_donnees::Canonique(nom.absolutePath());
    // A name that now leads out of the data folder is refused as the save would refuse it, and the
    // place outside is not named (nor offered to be read or replaced).
    const bool dehors = !ou.isEmpty() && !platform::chemin_donnees::EstDans(ou, Module1::DataPath);
    const bool ailleurs = !dehors && !ou.isEmpty() && ou != dossier + u'/' + nom.fileName();
    // A file the save would refuse to replace (a name that now leads out of the data folder, a
    // file made read-only …) is not offered: the refusal is said instead.
    QString refus = modCSV::RefusRemplacement(chemin, p == gestion::TableArticles ? 1 : 2);
    if (refus.isEmpty() && dehors) refus = platform::chemin_donnees::RaisonRefus(EXDEV);
    if (!refus.isEmpty()) {
      ui::MsgBox((ailleurs ? QStringLiteral("Le fichier %1 a changé depuis son chargement : ce nom mène "
                                            "maintenant au fichier « %2 » (un lien a été mis à sa place "
                                            "ou dans son chemin).\r\n")
                                 .arg(chemin, ou)
                           : QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis "
                                            "son chargement.\r\n")
                                 .arg(chemin)) +
                     QStringLiteral("La table affichée ne peut pas y être enregistrée : ") + refus +
                     QStringLiteral("\r\nRien n'a été enregistré ; vérifiez où se trouve la table "
                                    "avant d'enregistrer."),
                 ui::vbOKOnly | ui::vbExclamation);
      return false;
    }
    const QString question =
        ailleurs
            ? QStringLiteral("Le fichier %1 a changé depuis son chargement : ce nom mène maintenant "
                             "au fichier « %2 » (un lien a été mis à sa place ou dans son "
                             "chemin).\r\n"
                             "Oui : remplacer « %2 » par la table affichée (ce qu'il contient sera "
                             "perdu).\r\n"
                             "Non : ne pas enregistrer, et charger la table depuis « %2 » (les "
                             "modifications faites ici seront perdues).\r\n"
                             "Annuler : ne rien enregistrer ; vérifiez où se trouve la table avant "
                             "d'enregistrer.")
                  .arg(chemin, ou)
            : QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis son chargement.\r\n"
                             "Oui : le remplacer par la table affichée (ce que l'autre programme y a "
                             "écrit sera perdu).\r\n"
                             "Non : ne pas enregistrer, et recharger le fichier (les modifications "
                             "faites ici seront perdues).\r\n"
                             "Annuler : ne rien enregistrer.")
                  .arg(chemin);
    const int r = ui::MsgBox(question, ui::vbYesNoCancel | ui::vbExclamation);
    if (r == ui::vbNo) cmdCharge_Click();
    if (r != ui::vbYes) return false;
  }
  // The file is written in the form it was read in: the characters typed that this form cannot
  // hold are named, and become "?" only on the user's OK.
  const platform::cp1252::TextForm forme = modCSV::FormeTable(chemin);
  if (const QString perdus = Modele.Perdus(forme);
      !perdus.isEmpty() && !modCSV::AccepteRemplacement(chemin, perdus))
    return false;
  // A write the system did not confirm (its folder's flush failed) is told by this save, in a box
  // of its own once the table is written and shown.
  std::optional<Sablier> s(std::in_place);
  std::vector<int> fiches;
  const QStringList table = Modele.Fusion(Tab(p), Nb(p), fiches, forme);
  // Nothing changes in memory or in the grid unless the file was written; the table written is
  // the file's rows as they read back, so it is not read again.
  const platform::ResultatEcriture ecrit = modCSV::EnregistreCSV(table, chemin, p == gestion::TableArticles ? 1 : 2);
  if (!ecrit.fait) return false;
  Tab(p) = table;
  Nb(p) = static_cast<int>(table.size() - 1);
  Modele.Enregistre(fiches, &Tab(p));
  // Only the marked rows change (their mark, and a character written as "?"): the grid redraws
  // those rows alone.
  for (int r = 1; r <= Modele.NbRangees(); ++r)
    if (!MSFlexGrid1.textMatrix(r, gestion::ColMarque).isEmpty()) AfficheRangee(r - 1);
  bTableModifiee = false;
  // The main window's table is now the file just written: its rows are as they read back.
  if (p == gestion::TableClients && Principale.RefreshListeClients) Principale.RefreshListeClients();
  s.reset();
  if (const QString nonConfirme = ecrit.avertissements.Texte(); !nonConfirme.isEmpty())
    ui::MsgBox(nonConfirme, ui::vbOKOnly | ui::vbExclamation);
  return true;
}

void FrmGestion::cmdCharge_Click() {
  const int p = cmbFiles.listIndex();
  if (p < 0) return;
  {
    Sablier s;
    // An old workbook converted on the way shows its count of records read, from the 101st.
    classeur::ProgressionHorsDemarrage = [this](int Nombre) {
      lblInfo.setCaption(QStringLiteral("Chargement...") + QString::number(Nombre));
      if (Nombre >= 101) lblInfo.setVisible(true);
      if (QWidget* w = lblInfo.widget(); w && lblInfo.visible()) w->repaint();
    };
    if (p == gestion::TableClients) {
      if (Principale.RempliClients) Principale.RempliClients(0);
    } else if (Principale.RempliArticles) {
      Principale.RempliArticles(0);
    }
    classeur::ProgressionHorsDemarrage = nullptr;
  }
  bTableModifiee = false;
  lblInfo.setVisible(false);
  ChargeTable(p);
}

// ---- Column widths -----------------------------------------------------------------------------

void FrmGestion::SauveColsWidth() {
  if (TableCourante < 0 || !MSFlexGrid1.visible()) return;
  const QString section = QStringLiteral("Col") + NomTable(TableCourante);
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int c = 0; c < gestion::NbColonnes; ++c)
    modFiles::EcritIni(section, QStringLiteral("Col%1").arg(c),
                       QString::number(MSFlexGrid1.colWidth(c)), param);
}

void FrmGestion::ChargeColsWidth() {
  const QString section = QStringLiteral("Col") + NomTable(TableCourante);
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int c = 0; c < gestion::NbColonnes; ++c) {
    const auto v = platform::regional::toDouble(
        modFiles::LitIni(section, QStringLiteral("Col%1").arg(c), param, QString()));
    if (v && *v >= 0 && *v < 1e6) MSFlexGrid1.setColWidth(c, static_cast<int>(*v));
  }
}
