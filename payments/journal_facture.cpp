// The invoice rows of the journal written by a document save.
#include "payments/journal_facture.h"

#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace payments {

namespace rg = platform::regional;

namespace {

// Brings the journal into line with a saved invoice. EnregistreJournalFacture loads the journal
// into the shared Module1::TabJournal, MajJournalFacture edits that list in memory, and the whole
// list is then written back. Data rows run from 1 to Nb, and one invoice may own several rows,
// each carrying its own payment in field 11. Field numbers count from 1 in the order
// LigneJournalFacture joins them.
QString Fixe(const QString& Brut, const QString& FormatNombre) {
  if (!rg::isNumeric(Brut)) return QStringLiteral("0");
  return rg::format(rg::toDouble(Brut).value_or(0), FormatNombre);
}

double Valeur(const QString& Texte) {
  return rg::isNumeric(Texte) ? rg::toDouble(Texte).value_or(0) : 0;
}

}  // namespace

QString LigneJournalFacture(const ValeursFacture& v, const QString& Paiement,
                            const QString& FormatNombre) {
  const QStringList champs{v.Date,
                           v.Numero,
                           v.Client,
                           v.Vendeur,
                           v.MotEtat,
                           Fixe(v.Brut, FormatNombre),
                           Fixe(v.TVA1, FormatNombre),
                           Fixe(v.TVA2, FormatNombre),
                           Fixe(v.TVA3, FormatNombre),
                           Fixe(v.Net, FormatNombre),
                           Paiement,
                           Fixe(v.Autre, FormatNombre),
                           v.Echeance,
                           v.Achat,
                           v.Commentaire ? QStringLiteral("X") : QString()};
  return champs.join(u';');
}

void MajJournalFacture(QStringList& Tab, int& Nb, const ValeursFacture& v, int Etat,
                       const QString& FormatNombre) {
  using Module1::ChampJournal;
  using Module1::ModifLigneJournal;
  if (Tab.isEmpty()) Tab << QString();
  const double G = Valeur(v.Net);
  // Nb may exceed the list, so the scan stops at whichever ends first.
  const int fin = std::min<int>(Nb, static_cast<int>(Tab.size()) - 1);
  int ligneFacture = -1, ligneVide = -1;
  for (int r = 1; r <= fin; ++r) {
    QString& l = Tab[r];
    if (ChampJournal(2, l) != v.Numero) continue;
    l = ModifLigneJournal(10, l, rg::numberToText(G));
    l = ModifLigneJournal(3, l, v.Client);
    // A row that carries a payment keeps its own date; only rows without one take the invoice's
    // date.
    if (ChampJournal(11, l).isEmpty()) l = ModifLigneJournal(1, l, v.Date);
    l = ModifLigneJournal(4, l, v.Vendeur);
    // A filled field 12 marks the row to rewrite; failing that, the first row without a payment is
    // taken.
    if (ligneFacture < 0 && !ChampJournal(12, l).isEmpty()) ligneFacture = r;
    if (ligneVide < 0 && ChampJournal(11, l).isEmpty()) ligneVide = r;
  }
  // Other states only refresh the existing rows and never add one.
  if (Etat != 2 && Etat != 3) return;
  if (ligneFacture < 0) ligneFacture = ligneVide;
  double paye = 0;
  for (int r = 1; r <= fin; ++r) {
    // The row about to be replaced is left out, otherwise its old payment would be deducted as
    // well. With a net of 100 and 30 paid on another row, state 3 writes 70.
    if (r == ligneFacture || ChampJournal(2, Tab.at(r)) != v.Numero) continue;
    paye += Valeur(ChampJournal(11, Tab.at(r)));
  }
  const QString paiement =
      Etat == 3 ? rg::format(G - paye, FormatNombre) : QString();
  const QString ligne = LigneJournalFacture(v, paiement, FormatNombre);
  if (ligneFacture > 0) {
    Tab[ligneFacture] = ligne;
  } else {
    while (Tab.size() > Nb + 1) Tab.removeLast();
    // Entries beyond Nb have just been dropped, so the new row directly follows the last counted
    // one.
    Tab << ligne;
    ++Nb;
  }
}

bool EnregistreJournalFacture(const ValeursFacture& v, int Etat, QString* Erreur) {
  const QString fichier = Module1::FichierJournal;
  if (fichier.isEmpty()) {
    if (Erreur) *Erreur = QStringLiteral("aucun fichier journal n'est défini");
    return false;
  }
  // The invoice's rows are looked up in the whole file, whatever year they bear.
  const bool limite = Module1::bJournalLimite;
  Module1::bJournalLimite = false;
  // The destructor puts the caller's setting back on every return, including the failed load and
  // save.
  struct Remet {
    bool v;
    ~Remet() { Module1::bJournalLimite = v; }
  } remet{limite};
  if (platform::paths::fileExists(fichier)) {
    // A failed load returns before SaveCSV, so a journal that could not be read is not
    // overwritten.
    if (!modCSV::LoadCSV(fichier, 4)) {
      if (Erreur) *Erreur = QStringLiteral("le journal %1 n'a pas pu être lu").arg(fichier);
      return false;
    }
  } else {
    // A missing journal is not an error: entry 0 is a placeholder for the title row, so the first
    // invoice lands at index 1.
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
  }
  MajJournalFacture(Module1::TabJournal, Module1::NbJournal, v, Etat, Module1::FormatNombre);
  if (!modCSV::SaveCSV(Module1::TabJournal, fichier, 4)) {
    if (Erreur) *Erreur = QStringLiteral("le journal %1 n'a pas pu être écrit").arg(fichier);
    return false;
  }
  return true;
}

}  // namespace payments
