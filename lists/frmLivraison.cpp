// The deliveries window: the grid over the working copy, the cell editor of the quantity and
// stock-out columns, and OK, which saves the document first and books the stock after.
#include "lists/frmLivraison.h"

#include <QTableView>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "document/fichiers_documents.h"
#include "lists/facture_ouverte.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/keys.h"

namespace rg = platform::regional;

namespace {

QString Aujourdhui() { return rg::dateToText(rg::today()); }

}  // namespace

FrmLivraison::FrmLivraison() : ui::Form(QStringLiteral("frmLivraison")) {
  setCaption(QStringLiteral("Livraisons"));
  setBorderStyle(ui::vbSizable);
  setControlBox(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 14685, 6675);

  Grid1.setCols(9);
  Grid1.setRows(2);
  Grid1.setFixedRows(1);
  Grid1.setFixedCols(0);
  using namespace ui::dessin;
  const ui::Place places[] = {
      // The invoice, the delivery shown and its date, the buttons that add or complete one
      {&lblTitreFacture, nullptr, "Facture n°", 120, 150, 1000, 255},
      {&lblNFact, nullptr, nullptr, 1140, 120, 1800, 315, Bord | Centre | Gras},
      {&lblTitreLivr, nullptr, "Livraison n°", 3240, 150, 1200, 255, Gras | Souligne},
      {&cmbNLivr, nullptr, nullptr, 4440, 120, 900, 315, Liste},
      {&lblTitreDate, nullptr, "Date du bon de livraison", 5640, 150, 2300, 255, Gras | Souligne},
      {&pickLivr, nullptr, nullptr, 7980, 120, 1700, 315},
      {&cmdAdd, nullptr, "Nouvelle livraison", 9960, 90, 1900, 375, 0, nullptr,
       "Ajouter une livraison"},
      {&cmdComplete, nullptr, "Completer", 12000, 90, 1500, 375},
      // The grid of the lines and its cell editor
      {&Grid1, nullptr, nullptr, 120, 600, 13115, 5400},
      {&txtSaisie, nullptr, nullptr, 0, 0, -1, -1, SansBord | Cache},
      // OK and Annuler, placed by the window's width when it is shown
      {&cmdSave, nullptr, "OK", 0, 0, -1, -1, 0, nullptr, "Enregistrer"},
      {&cmdUndo, nullptr, "Annuler", 0, 0, -1, -1},
  };
  ui::Dessine(places);
  lblNFact.setBackColor(0xFFFFFF);
  lblNFact.setBackStyle(1);
  lieEvenements();
}

void FrmLivraison::lieEvenements() {
  cmbNLivr.Click = [this] { cmbNLivr_Click(); };
  pickLivr.Change = [this] {
    if (bChargement || !Saisie) return;
    Saisie->ChangeDate(rg::dateToText(pickLivr.value()));
    bModifiee = true;
  };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdComplete.Click = [this] { cmdComplete_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdUndo.Click = [this] { Unload(); };
  // Escape, the close box and Alt+F4 leave as OK or "Annuler" does: with quantities typed and
  // not saved, Oui does what OK does, Non what "Annuler" does, Annuler goes back to the window.
  ui::Form::WaysOut sorties;
  sorties.keep = &cmdSave;
  sorties.drop = &cmdUndo;
  sorties.changed = [this] {
    if (txtSaisie.visible()) FermeSaisie();
    return bModifiee;
  };
  sorties.question = [] {
    return QStringLiteral("Les livraisons saisies ne sont pas enregistrées.\r\nLes enregistrer ?");
  };
  setWaysOut(std::move(sorties));
  Grid1.Click = [this] {
    if (Grid1.mouseRow() != 0) OuvreSaisie(0);
  };
  Grid1.DblClick = [this] {
    if (Grid1.mouseRow() != 0) OuvreSaisie(0);
  };
  Grid1.KeyPress = [this](int& k) {
    // Escape on a cell is the window's: it closes it, asking first about typed deliveries.
    if (k == 27) return;
    OuvreSaisie(k);
    k = 0;
  };
  txtSaisie.KeyDown = [this](int& k, int) {
    if (k == ui::vbKeyReturn) {
      k = 0;
      if (txtSaisie.visible()) FermeSaisie();
      Grid1.SetFocus();
    } else if (k == ui::vbKeyEscape) {
      // Escape drops the edit of this cell only; the window stays open.
      k = 0;
      AnnuleSaisie();
    }
  };
  txtSaisie.LostFocus = [this] {
    if (txtSaisie.visible()) FermeSaisie();
  };
}

FrmLivraison::~FrmLivraison() = default;

void FrmLivraison::Form_Load() {
  lists::FactureOuverte& m = *lists::Facture();
  bChargement = true;
  std::vector<livraisons::Ligne> lignes = m.Lignes();
  const int n = static_cast<int>(lignes.size());
  Saisie = std::make_unique<livraisons::Saisie>(Module1::Livraisons, std::move(lignes), Aujourdhui());
  lblNFact.setCaption(m.Numero());

  const struct {
    QString titre;
    int largeur;
  } colonnes[9] = {{m.TitreColonne(0), 1000}, {m.TitreColonne(1), 3100},
                   {m.TitreColonne(2), 1500}, {QStringLiteral("Commande"), 1500},
                   {QStringLiteral("Déjà livrés"), 1500}, {QString(), 1500},
                   {QString(), 0}, {QString(), 0}, {QStringLiteral("Sortie stock"), 1500}};
  Grid1.setRedraw(false);
  Grid1.setRows(n + 1);
  for (int c = 0; c < 9; ++c) {
    Grid1.setColWidth(c, colonnes[c].largeur);
    Grid1.setTextMatrix(0, c, colonnes[c].titre);
  }
  Grid1.setRow(0);
  for (int c : {ColLivraison, ColSortie}) {
    Grid1.setCol(c);
    Grid1.setCellFontBold(true);
  }
  for (int i = 0; i < n; ++i) {
    const livraisons::Ligne& l = Saisie->ligne(i);
    Grid1.setTextMatrix(i + 1, 0, l.numero);
    Grid1.setTextMatrix(i + 1, 1, l.description);
    Grid1.setTextMatrix(i + 1, 2, l.prix);
    Grid1.setTextMatrix(i + 1, ColCommande, livraisons::Commande(l.quantite));
    Grid1.setTextMatrix(i + 1, ColDeja, Saisie->DejaLivres(i));
    Grid1.setTextMatrix(i + 1, ColSortie, Saisie->Sortie(i));
  }
  for (int d = 1; d <= Saisie->NbLivraisons(); ++d) cmbNLivr.AddItem(QString::number(d));
  cmbNLivr.setListIndex(cmbNLivr.listCount() - 1);
  Affiche(Saisie->Affichee());
  Grid1.setRow(std::min(1, n));
  Grid1.setCol(ColLivraison);
  Grid1.setRedraw(true);
  bChargement = false;
}

void FrmLivraison::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  // The window opens with the keyboard on the grid: a quantity typed at once opens the
  // displayed delivery's cell instead of going to the first box of the window.
  if (!activeControl() && Grid1.visible()) Grid1.SetFocus();
}

void FrmLivraison::AfficheDeja() {
  if (!Saisie) return;
  for (int i = 0; i < Saisie->NbLignes(); ++i) Grid1.setTextMatrix(i + 1, ColDeja, Saisie->DejaLivres(i));
}

void FrmLivraison::Form_Resize() {
  if (windowState() == ui::vbMinimized) return;
  Grid1.setWidth(std::max(0, width() - 1570));
  cmdSave.Move(width() - 1345, 600, 1100, 375);
  cmdUndo.Move(width() - 1345, 1080, 1100, 375);
}

void FrmLivraison::Affiche(int n) {
  if (!Saisie) return;
  Saisie->Affiche(n);
  const bool chargement = bChargement;
  bChargement = true;  // the picker's new value is not a date change
  if (const auto d = rg::toDate(Saisie->Date())) pickLivr.setValue(*d);
  bChargement = chargement;
  Grid1.setTextMatrix(0, ColLivraison, QStringLiteral("Livraison %1").arg(Saisie->Affichee()));
  for (int i = 0; i < Saisie->NbLignes(); ++i)
    Grid1.setTextMatrix(i + 1, ColLivraison, Saisie->Quantite(i));
}

void FrmLivraison::cmbNLivr_Click() {
  if (bChargement) return;
  if (txtSaisie.visible()) FermeSaisie();
  Affiche(cmbNLivr.listIndex() + 1);
}

void FrmLivraison::cmdAdd_Click() {
  if (!Saisie) return;
  if (txtSaisie.visible()) FermeSaisie();
  if (!Saisie->Nouvelle(Aujourdhui())) {
    ui::MsgBox(QStringLiteral("Nombre de livraisons maximum atteint pour une facture"),
               ui::vbOKOnly | ui::vbInformation);
    return;
  }
  bModifiee = true;
  bChargement = true;
  cmbNLivr.AddItem(QString::number(Saisie->Affichee()));
  cmbNLivr.setListIndex(cmbNLivr.listCount() - 1);
  bChargement = false;
  Affiche(Saisie->Affichee());
  AfficheDeja();
}

void FrmLivraison::cmdComplete_Click() {
  if (!Saisie) return;
  if (txtSaisie.visible()) FermeSaisie();
  Saisie->Completer();
  bModifiee = true;
  for (int i = 0; i < Saisie->NbLignes(); ++i) {
    Grid1.setTextMatrix(i + 1, ColLivraison, Saisie->Quantite(i));
    Grid1.setTextMatrix(i + 1, ColDeja, Saisie->DejaLivres(i));
    Grid1.setTextMatrix(i + 1, ColSortie, Saisie->Sortie(i));
  }
}

void FrmLivraison::AnnuleSaisie() {
  LigneSaisie = 0;
  txtSaisie.setVisible(false);
  txtSaisie.setText(QString());
  Grid1.SetFocus();
}

void FrmLivraison::OuvreSaisie(int KeyAscii) {
  const int ligne = Grid1.row(), col = Grid1.col();
  if (!Saisie || ligne < 1 || ligne > Saisie->NbLignes()) return;
  if (col != ColLivraison && col != ColSortie) return;
  if (KeyAscii < 32 || KeyAscii == 127) KeyAscii = 0;
  ColSaisie = col;
  LigneSaisie = ligne;
  // Over the cell, from the first column and row the grid shows.
  int premiere = 0;
  if (auto* vue = qobject_cast<QTableView*>(Grid1.widget())) premiere = std::clamp(vue->columnAt(0), 0, col);
  int x = Grid1.left() + 40;
  for (int c = premiere; c < col; ++c) x += Grid1.colWidth(c);
  int y = Grid1.top() + Grid1.rowHeight(0) + 40;
  for (int r = std::max(1, Grid1.topRow()); r < ligne; ++r) y += Grid1.rowHeight(r);
  txtSaisie.Move(x, y, std::max(0, Grid1.colWidth(col) - 20), std::max(0, Grid1.rowHeight(ligne) - 40));
  const QString texte = Grid1.textMatrix(ligne, col);
  txtSaisie.setText(KeyAscii ? texte + ui::charOfKeyAscii(KeyAscii) : texte);
  txtSaisie.setSelStart(static_cast<int>(txtSaisie.text().size()));
  txtSaisie.setVisible(true);
  txtSaisie.ZOrder(0);
  txtSaisie.SetFocus();
}

void FrmLivraison::FermeSaisie() {
  const int i = LigneSaisie - 1;
  const QString texte = txtSaisie.text();
  txtSaisie.setVisible(false);
  txtSaisie.setText(QString());
  LigneSaisie = 0;
  if (!Saisie || i < 0 || i >= Saisie->NbLignes()) return;
  if (Grid1.textMatrix(i + 1, ColSaisie) != texte) {
    Grid1.setTextMatrix(i + 1, ColSaisie, texte);
    bModifiee = true;
    if (ColSaisie == ColLivraison) {
      Saisie->ChangeQuantite(i, texte);
      Grid1.setTextMatrix(i + 1, ColDeja, Saisie->DejaLivres(i));
    } else {
      Saisie->ChangeSortie(i, texte);
    }
  }
  Grid1.SetFocus();
}

bool FrmLivraison::cmdSave_Click() {
  if (!Saisie) return false;
  if (txtSaisie.visible()) FermeSaisie();
  lists::FactureOuverte& m = *lists::Facture();
  const int genre = m.Genre(), etat = m.Etat();
  // Nothing is stored nor booked unless the document can be saved.
  if ((genre != 0 && genre != 1) || etat < 0 || etat > 2) {
    ui::MsgBox(QStringLiteral("Données incomplètes pour pouvoir enregistrer la facture"),
               ui::vbOKOnly | ui::vbInformation);
    return false;
  }
  const std::vector<QString> sorties = m.Sorties();
  const int n = std::min(Saisie->NbLignes(), static_cast<int>(sorties.size()));
  std::vector<livraisons::Ligne> lignes;
  std::vector<QString> nouvelles, anciennes;
  for (int i = 0; i < n; ++i) {
    lignes.push_back(Saisie->ligne(i));
    lignes.back().sortie = sorties[static_cast<size_t>(i)];
    anciennes.push_back(lignes.back().sortie);
    nouvelles.push_back(Saisie->Sortie(i));
  }
  const livraisons::Reservation r =
      livraisons::ReserveStock(Module1::TabArticles, Module1::NbArticles, lignes, nouvelles);

  // The document first, with its deliveries and stock-out labels; on a refusal or a failure the
  // window's document is as it was.
  const Module1::TableLivraisons avant = Module1::Livraisons;
  Module1::Livraisons = Saisie->Table();
  m.ChangeSorties({r.sorties.begin(), r.sorties.begin() + n});
  const QString nom = m.NomFichier();
  const QString dossier = genre == 0 ? Module1::DossiersDevis[etat + 1] : Module1::DossiersFactures[etat + 1];
  const QString cible =
      platform::paths::join(platform::paths::resolve(dossier), nom + QStringLiteral(".vur"));
  // Silent unless a file of this number lies under another name (another client or date): that
  // file gets the question a save asks.
  bool silencieux = true;
  for (const QString& p : modFiles::FichiersDuNumero(m.Numero(), genre + 1, Module1::AnneeDossiers))
    if (p != cible) silencieux = false;
  ui::Screen::setMousePointer(ui::vbHourglass);
  const bool enregistre = m.SauveDocument(nom, genre + 1, etat + 1, silencieux);
  ui::Screen::setMousePointer(ui::vbDefault);
  if (!enregistre) {
    Module1::Livraisons = avant;
    m.ChangeSorties(anciennes);
    return false;
  }
  Module1::bModifie = false;

  // Then the stock. The document holds the new stock-outs: a later OK books nothing twice.
  if (r.articlesChanges) {
    if (modCSV::SaveCSV(r.articles, Module1::FichierArticles, 1))
      Module1::TabArticles = r.articles;
    else
      ui::MsgBox(QStringLiteral("Les livraisons de la facture %1 sont enregistrées, mais le stock de "
                                "ses articles n'a pas été mis à jour : corrigez-le dans la fenêtre "
                                "Stock.")
                     .arg(m.Numero()),
                 ui::vbOKOnly | ui::vbExclamation);
  }
  Unload();
  return true;
}
