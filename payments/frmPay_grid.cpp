// Loading the invoices grid: one line per invoice of the journal with what its rows paid and its
// state letter (payments mode), or one line per saved document of a period (search mode); the
// colours of the lines, the references and totals looked up for a number, the pickers' years.
#include <QDir>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/fichiers_documents.h"
#include "document/vur.h"
#include "document/documents_etat.h"
#include "payments/frmPay.h"
#include "document/journal_paiements.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;

namespace {

// [PayCols] ColN: a value that is no number, or 0, counts as 1500.
int largeurCol(int N) {
  // The key joins Col and N, so N = 4 reads Col4. Decimals of the value are cut off, not rounded.
  const auto v =
      rg::toDouble(modFiles::LitIni(QStringLiteral("PayCols"), QStringLiteral("Col%1").arg(N),
                                    Module1::FichierParam(Module1::DataPath), {}));
  return v && *v != 0 ? static_cast<int>(*v) : 1500;
}

// An amount field in the display format; an empty or non-numeric field as it stands.
QString enMontant(const QString& t) {
  const auto v = rg::toDouble(t);
  return v ? rg::format(*v, Module1::FormatMontant) : t;
}

// The optional columns with their check box and [PayCols] key.
struct Optionnelle {
  // Column of the grid, index in chkCols and number handed to largeurCol, in that order.
  int col, chk, cle;
};
// Column 14 has no entry because it always stays at width 0, so from there on the key lags one
// behind the column: {15, 7, 14} shows column 15 when box 7 is ticked, with the width stored under
// Col14.
constexpr Optionnelle kOptionnelles[] = {{4, 0, 4},   {8, 1, 8},   {9, 2, 9},   {10, 3, 10},
                                         {11, 4, 11}, {12, 5, 12}, {13, 6, 13}, {15, 7, 14},
                                         {16, 8, 15}, {17, 9, 16}};

}  // namespace

// The two years count in search mode only. Payments mode builds its lines from the grouped journal
// rows; search mode leaves just the heading row, and LitDocuments appends to it.
void FrmPay::ChargeJournal(int AnneeDebut, int AnneeFin) {
  // Raised while the code itself changes the grid and the lists; the early return has to lower it
  // too.
  bOccupe = true;
  // Not used by name: it has to live until the function returns, so that it spans the document
  // lookups References makes for each line.
  etatdoc::Index::Portee listes;
  const bool present = journal::ChargeComplet();
  cmbNFacture.setListIndex(-1);
  // Nothing has been cleared yet at this point, so without a journal the grid keeps the lines it
  // had.
  if (!present) {
    ui::MsgBox(modFiles::TexteMessage(24), ui::vbOKOnly);
    bOccupe = false;
    return;
  }
  const QStringList& t = Module1::TabJournal;
  const int nb = Module1::NbJournal;
  const int dec = journal::Decimales();
  std::vector<journal::Facture> factures;
  if (!bRecherche) {
    // The rows that the year filter keeps are shown; what was paid comes from every row.
    std::vector<bool> affiche;
    if (Module1::bJournalLimite) {
      // The limit starts at the previous year: in 2024, anneeMin is 2023.
      const int anneeMin = rg::today().year() - 1;
      // Journal rows count from 1, hence one slot more than rows: 3 rows need slots 0 to 3, and
      // slot 0 stays false. Without the limit the vector is passed on empty.
      affiche.assign(static_cast<size_t>(nb) + 1, false);
      for (int r = 1; r <= nb && r < t.size(); ++r) affiche[r] = journal::DansAnnees(t.at(r), anneeMin);
    }
    factures = journal::GroupeFactures(t, nb, affiche);
  }

  cmbNFacture.Clear();
  gridFact.setVisible(false);
  gridFact.setRedraw(false);
  // Column 0 has no width but must be filled: ColoreLignes and CasesPaiements take the state
  // letter from it.
  gridFact.setColWidth(0, 0);
  gridFact.setColWidth(14, 0);
  gridFact.setColWidth(kColCoche, PanneauMulti() ? 900 : 0);
  if (!bRecherche) {
    for (int c = 1; c <= 7; ++c) gridFact.setColWidth(c, largeurCol(c));
    LargeurTotal = largeurCol(6);
    for (const Optionnelle& o : kOptionnelles)
      gridFact.setColWidth(o.col, chkCols[o.chk].value() == ui::vbChecked ? largeurCol(o.cle) : 0);
  } else {
    for (int c = 1; c <= 3; ++c) gridFact.setColWidth(c, largeurCol(c));
    for (int c : {4, 5, 6, 8, 9, 10, 11, 12, 13}) gridFact.setColWidth(c, 0);
    for (int c : {7, 15, 16, 17}) gridFact.setColWidth(c, 2000);
  }
  const int n = static_cast<int>(factures.size());
  // One heading row plus the invoices. In search mode factures is empty, so this also drops the
  // lines of the former load.
  gridFact.setRows(1 + n);
  QStringList numeros;
  numeros.reserve(n);
  for (int i = 1; i <= n; ++i) {
    const journal::Facture& f = factures[static_cast<size_t>(i - 1)];
    // Every field shown comes from this single journal row; only f.paye covers the other rows of
    // the invoice.
    const QString& r = t.at(f.premiere);
    auto champ = [&r](int k) { return Module1::ChampJournal(k, r); };
    QString total = modFiles::NormaliseNombre(enMontant(champ(10)));
    // An empty total is shown as 0. A text that still is no number stays in the cell but counts as
    // 0 when the letter is worked out.
    if (total.isEmpty()) total = QStringLiteral("0");
    const double vTotal = rg::toDouble(total).value_or(0);
    gridFact.setTextMatrix(i, 0, journal::Lettre(vTotal, f.paye, dec));
    gridFact.setTextMatrix(i, 1, champ(1));
    gridFact.setTextMatrix(i, 2, champ(2));
    gridFact.setTextMatrix(i, 3, champ(3));
    // Field 4 can hold the word Facture in place of a seller; the cell is then left empty, as in
    // the sellers' list built below.
    gridFact.setTextMatrix(i, 4, champ(4) == QStringLiteral("Facture") ? QString() : champ(4));
    gridFact.setTextMatrix(i, 5, enMontant(champ(6)));
    gridFact.setTextMatrix(i, 6, total);
    gridFact.setTextMatrix(i, 7, rg::format(f.paye, Module1::FormatMontant));
    gridFact.setTextMatrix(i, 8, champ(13));
    gridFact.setTextMatrix(i, 9, enMontant(champ(7)));
    gridFact.setTextMatrix(i, 10, enMontant(champ(8)));
    gridFact.setTextMatrix(i, 11, enMontant(champ(9)));
    gridFact.setTextMatrix(i, 12, enMontant(champ(12)));
    gridFact.setTextMatrix(i, 13, enMontant(champ(14)));
    gridFact.setTextMatrix(i, 14, champ(15));
    // The references are filled in further down; the box cell stays empty until CasesPaiements
    // runs.
    for (int c = 15; c <= kColCoche; ++c) gridFact.setTextMatrix(i, c, QString());
    numeros << champ(2);
  }
  for (const QString& no : numeros) cmbNFacture.AddItem(no);
  if (!bRecherche && nb > 0) {
    QStringList vendeurs;
    vendeurs.reserve(nb + 1);
    // A filler at position 0 keeps the positions equal to the journal row numbers.
    vendeurs << QString();
    // Goes through the whole journal, so sellers whose invoices the year limit hides are handed
    // over as well.
    for (int r = 1; r <= nb && r < t.size(); ++r) {
      const QString v = Module1::ChampJournal(4, t.at(r));
      vendeurs << (v == QStringLiteral("Facture") ? QString() : v);
    }
    ListeVendeurs(vendeurs);
  }
  ListeClients();
  if (bRecherche) {
    FichiersLus.clear();
    // 0 and 0 mean the current year alone. With 2021 and 2023, three years are read in states 1 to
    // 3, which makes nine calls of LitDocuments.
    const int debut = AnneeDebut != 0 || AnneeFin != 0 ? AnneeDebut : rg::today().year();
    const int fin = AnneeDebut != 0 || AnneeFin != 0 ? AnneeFin : rg::today().year();
    for (int y = debut; y <= fin; ++y)
      for (int e = 1; e <= 3; ++e) LitDocuments(y, e);
  } else {
    for (int i = 1; i <= n; ++i) {
      // In payments mode the references are read from the invoice's document, not from the
      // journal. The list is empty when no document is found, and the cells then stay blank.
      const QStringList refs = References(gridFact.textMatrix(i, 2), false, false);
      for (int k = 0; k < refs.size() && k < 3; ++k) gridFact.setTextMatrix(i, 15 + k, refs[k]);
    }
  }
  if (gridFact.rows() > 1) {
    // Done before the colouring, because ColoreLignes puts back the current cell it finds on
    // entry.
    gridFact.setRow(gridFact.rows() - 1);
    gridFact.setCol(17);
  }
  ColoreLignes(0, false);
  gridFact.setRedraw(true);
  gridFact.setVisible(!gridPeriodes.visible());
  bOccupe = false;
  // The totals bar follows the amounts just read, a payment booked in the window included.
  if (!bRecherche) Totaux();
}

// Appends the invoices, then the quotes, of one year and one state below the lines already in the
// grid; existing lines are not touched.
void FrmPay::LitDocuments(int Annee, int Etat) {
  for (int famille = 0; famille < 2; ++famille) {
    const bool devis = famille == 1;
    const QString dossier = devis ? Module1::DossiersDevis[Etat] : Module1::DossiersFactures[Etat];
    // Positions 1 to n of the list are the files; an empty text means none.
    const QStringList chemins = modFiles::ListeDocuments(dossier, Annee).toStringList();
    for (qsizetype k = 1; k < chemins.size(); ++k) {
      const QString& chemin = chemins[k];
      const vur::Document e = vur::LitFichier(chemin);
      // D is kept by quotes and by any document whose type is not 1, a type that is no number
      // included.
      QString lettre = QStringLiteral("D");
      if (!devis && rg::toDouble(e.Type) == 1.0) {
        if (e.Etat == QStringLiteral("0")) lettre = QStringLiteral("C");
        else if (e.Etat == QStringLiteral("1")) lettre = QStringLiteral("O");
        else if (e.Etat == QStringLiteral("2")) lettre = QStringLiteral("V");
        else lettre = QStringLiteral("C");  // an unknown state of an invoice: still in progress
      }
      // The old row count is the index of the new line: with 5 rows, the line goes in at 5 and the
      // count becomes 6.
      const int r = gridFact.rows();
      gridFact.setRows(r + 1);
      gridFact.setTextMatrix(r, 0, lettre);
      gridFact.setTextMatrix(r, 1, e.Date);
      gridFact.setTextMatrix(r, 2, e.NFacture);
      gridFact.setTextMatrix(r, 3, e.Info6.isEmpty() ? e.Info[0] : e.Info6);
      gridFact.setTextMatrix(r, 4, e.Vendeur);
      // An invoice without a net amount gets its total from the journal. A quote keeps its empty
      // amount, so it cannot pick up that of an invoice with the same number.
      gridFact.setTextMatrix(r, 7, !e.Net.isEmpty() || devis ? e.Net : TotFacture(e.NFacture));
      gridFact.setTextMatrix(r, 14, e.Commentaire);
      for (int k = 0; k < 3; ++k) gridFact.setTextMatrix(r, 15 + k, e.Ref[k].value_or(QString()));
      cmbNFacture.AddItem(e.NFacture);
      // The key looks like "V 120". When two files share a key both get a line, but the path of
      // the first one read is kept.
      const QString cle = lettre + u' ' + e.NFacture;
      if (!FichiersLus.contains(cle)) FichiersLus.insert(cle, chemin);
    }
  }
}

// Gives either an empty list, when no document is found, or exactly three texts, an unset
// reference being an empty one.
QStringList FrmPay::References(const QString& NumFacture, bool bDevis, bool bEtat1) {
  const QString f = etatdoc::ChercheDocument(NumFacture, bDevis, bEtat1);
  if (f.isEmpty()) return {};
  const vur::Document e = vur::LitFichier(f);
  return {e.Ref[0].value_or(QString()), e.Ref[1].value_or(QString()), e.Ref[2].value_or(QString())};
}

// Returns the total as the journal holds it, unformatted, from the first row with exactly this
// number; empty when there is none.
QString FrmPay::TotFacture(const QString& NumFacture) {
  const QStringList& t = Module1::TabJournal;
  for (int r = 1; r <= Module1::NbJournal && r < t.size(); ++r)
    if (Module1::ChampJournal(2, t.at(r)) == NumFacture) return Module1::ChampJournal(10, t.at(r));
  return {};
}

// A gap does not stop the search: in 2024, with folders for 2022 and 2018 only, the result is
// 2018. Without any folder it is the current year.
int FrmPay::MinYear() {
  const int annee = rg::today().year();
  int m = annee;
  for (int i = annee; i >= 2015; --i)
    if (platform::paths::dirExists(modFiles::DossierEtat(QString::number(i), 2, 1)))
      m = std::min(m, i);
  return m;
}

// Looks up to two years ahead: in 2024, a folder for 2026 gives 2026 even if 2025 has none.
int FrmPay::MaxYear() {
  const int annee = rg::today().year();
  int m = annee;
  for (int i = annee; i <= annee + 2; ++i)
    if (platform::paths::dirExists(modFiles::DossierEtat(QString::number(i), 2, 1)))
      m = std::max(m, i);
  return m;
}

// The back colour applies to the current cell, so the loop has to walk the selection through the
// grid and restore it afterwards. With bFiltre, only lines in the colour of IndexEtat are painted.
void FrmPay::ColoreLignes(int IndexEtat, bool bFiltre) {
  bOccupe = true;
  const int ligne = gridFact.row(), col = gridFact.col();
  // ChargeJournal calls this with drawing off; restoring the former value keeps it off until that
  // function turns it on.
  const bool redraw = gridFact.redraw();
  gridFact.setRedraw(false);
  for (int r = 1; r < gridFact.rows(); ++r) {
    const int couleur = CouleurEtat(gridFact.textMatrix(r, 0));
    if (!TestCouleur(IndexEtat, couleur, bFiltre)) continue;
    gridFact.setRow(r);
    for (int c = 0; c <= 17; ++c) {
      gridFact.setCol(c);
      // A line without a known letter keeps the grid's own colour.
      gridFact.setCellBackColor(couleur == 0 ? -1 : couleur);
    }
  }
  if (ligne < gridFact.rows()) gridFact.setRow(ligne);
  gridFact.setCol(col);
  gridFact.setRedraw(redraw);
  bOccupe = false;
}

int FrmPay::CouleurEtat(const QString& Lettre) const {
  if (Lettre == QStringLiteral("V")) return CouleurV;
  if (Lettre == QStringLiteral("X")) return CouleurX;
  if (Lettre == QStringLiteral("O")) return CouleurO;
  if (Lettre == QStringLiteral("C")) return CouleurC;
  if (Lettre == QStringLiteral("D")) return CouleurD;
  return 0;
}

bool FrmPay::TestCouleur(int IndexEtat, int Couleur, bool bFiltre) const {
  // The order fixes the meaning of IndexEtat: 0 is O, 1 X, 2 V, 3 C and 4 D.
  const int couleurs[] = {CouleurO, CouleurX, CouleurV, CouleurC, CouleurD};
  // States are compared by colour, so two states given the same colour pass together. An index
  // outside 0 to 4 gives 0, which matches lines without a known letter.
  const int c = IndexEtat >= 0 && IndexEtat <= 4 ? couleurs[IndexEtat] : 0;
  return !(bFiltre && c != Couleur);
}

bool FrmPay::ColNumerique(int Colonne) {
  return Colonne == 1 || Colonne == 2 || (Colonne >= 5 && Colonne <= 13);
}
