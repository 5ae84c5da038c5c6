// The invoice rows of the journal written by a document save.
#include "document/journal_facture.h"

#include <algorithm>

#include "core/Module1.h"
#include "document/montants.h"
#include "document/journal_paiements.h"
#include "document/journal_service.h"
#include "document/recalcul.h"
#include "document/vur.h"

namespace payments {

QString LigneJournalFacture(const ValeursFacture& v, const QString& Paiement) {
  using journal::MontantStocke;
  // The order is the file's field order, counted from 1. Field 12, the other tax, is at least "0"
  // thanks to MontantStocke, whereas payment rows stop at field 11; that difference is how the
  // invoice row is recognised later.
  const QStringList champs{v.Date,
                           v.Numero,
                           v.Client,
                           v.Vendeur,
                           v.MotEtat,
                           MontantStocke(v.Brut),
                           MontantStocke(v.TVA1),
                           MontantStocke(v.TVA2),
                           MontantStocke(v.TVA3),
                           MontantStocke(v.Net),
                           Paiement,
                           MontantStocke(v.Autre),
                           v.Echeance,
                           v.Achat,
                           v.Commentaire ? QStringLiteral("X") : QString()};
  return champs.join(u';');
}

void MajJournalFacture(QStringList& Tab, int& Nb, const ValeursFacture& v, int Etat) {
  using Module1::ChampJournal;
  using Module1::ModifLigneJournal;
  // Element 0 is a filler: without it, a first row appended to an empty table would land at index
  // 0 and never be read.
  if (Tab.isEmpty()) Tab << QString();
  const int dec = journal::Decimales();
  const double G = journal::Arrondi(journal::Nombre(v.Net).value_or(0), dec);
  // Limits the loops to rows that exist even when Nb is larger than the list.
  const int fin = std::min<int>(Nb, static_cast<int>(Tab.size()) - 1);
  int ligneFacture = -1, ligneVide = -1;
  for (int r = 1; r <= fin; ++r) {
    QString& l = Tab[r];
    if (ChampJournal(2, l) != v.Numero) continue;
    // This refresh runs in every state and on payment rows too, so they all show the same total,
    // client and salesperson.
    l = ModifLigneJournal(10, l, journal::TextePlain(G, dec));
    l = ModifLigneJournal(3, l, v.Client);
    // A filled field 11 marks a payment, which keeps its own date.
    if (ChampJournal(11, l).isEmpty()) l = ModifLigneJournal(1, l, v.Date);
    l = ModifLigneJournal(4, l, v.Vendeur);
    if (ligneFacture < 0 && !ChampJournal(12, l).isEmpty()) ligneFacture = r;
    if (ligneVide < 0 && ChampJournal(11, l).isEmpty()) ligneVide = r;
  }
  // State 1 only refreshes existing rows; it neither writes nor replaces an invoice row.
  if (Etat != 2 && Etat != 3) return;
  if (ligneFacture < 0) ligneFacture = ligneVide;
  double paye = 0;
  for (int r = 1; r <= fin; ++r) {
    // The invoice row is left out because its field 11 is about to be rewritten; counting an
    // amount booked by an earlier save would reduce the new one.
    if (r == ligneFacture || ChampJournal(2, Tab.at(r)) != v.Numero) continue;
    // Subtracting the negated amount adds it through the rounding helper. With a total of 120 and
    // payments of 50 and 20, paye reaches 70 and state 3 books 50.
    paye = montants::Difference(paye, -journal::Nombre(ChampJournal(11, Tab.at(r))).value_or(0), dec);
  }
  const QString paiement = Etat == 3 ? journal::TexteFixe(montants::Difference(G, paye, dec)) : QString();
  const QString ligne = LigneJournalFacture(v, paiement);
  if (ligneFacture > 0) {
    Tab[ligneFacture] = ligne;
  } else {
    while (Tab.size() > Nb + 1) Tab.removeLast();
    // Entries beyond Nb have just been dropped, so with Nb at 4 the new row takes index 5 and
    // matches the incremented count.
    Tab << ligne;
    ++Nb;
  }
}

bool EnregistreJournalFacture(const ValeursFacture& v, int Etat, QString* Erreur) {
  const auto change = [&](QStringList& Tab, int& Nb) { MajJournalFacture(Tab, Nb, v, Etat); };
  // A number-less invoice's rows are all the rows without a number: the whole table.
  return v.Numero.isEmpty() ? journal::ModifieJournal(change, Erreur)
                            : journal::ModifieRangs(v.Numero, change, Erreur);
}

// The journal values of an invoice file in the state Etat, as the window shows them once it is
// opened: its date, number, client, salesperson, state word, totals, due date, purchase total.
ValeursFacture ValeursDuDocument(const vur::Document& d, int Etat) {
  ValeursFacture v;
  v.Date = d.Date;
  v.Numero = d.NFacture;
  // Info6 serves as the client key; the first information line replaces it when empty.
  v.Client = d.Info6.isEmpty() ? d.Info[0] : d.Info6;
  v.Vendeur = d.Vendeur;
  // The key is one above the state: state 1 reads "F2" and state 3 reads "F4".
  v.MotEtat = Module1::TexteDossier(QStringLiteral("F%1").arg(Etat + 1));
  recalcul::Reglages r = recalcul::ReglagesCourants();
  const bool rabaisSaisis = std::any_of(d.Lignes.begin(), d.Lignes.end(),
                                        [](const vur::LigneDocument& l) { return !l.Rab.isEmpty(); });
  // Discounts are ignored only when ColRab is "1" and no line holds one; a single filled discount
  // makes the column count again. This must be settled before the recalculation, which reads it.
  r.RabaisVisible = !(d.ColRab == QStringLiteral("1") && !rabaisSaisis);
  // The payments change none of these values.
  const recalcul::Calcul c = recalcul::Recalcule(d, r, {});
  v.Brut = c.txtBrut.brut;
  v.TVA1 = c.tvas[1].brut;
  v.TVA2 = c.tvas[2].brut;
  v.TVA3 = c.tvas[3].brut;
  v.Net = c.txtNet.brut;
  v.Autre = c.txtAutre.brut;
  v.Echeance = d.Echeance;
  v.Achat = c.achat;
  v.Commentaire = !d.Commentaire.isEmpty();
  return v;
}

}  // namespace payments
