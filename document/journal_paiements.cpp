// Payment rows of the journal, the grouping by invoice, the detail lines and the journal save.
#include "document/journal_paiements.h"

#include <QHash>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "document/montants.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace journal {

namespace {

const QString kFacture = QStringLiteral("Facture");

// Field N of a row (1-based), "" beyond the last.
QString champ(int N, const QString& Row) { return Module1::ChampJournal(N, Row); }

}  // namespace

// ---- Amounts ------------------------------------------------------------------------------------

int Decimales() {
  // Counts the zeros directly after the point: "0.00" gives 2, "0.0#" gives 1, a format without a
  // point gives 0, and an empty format falls back to 2.
  const QString& f = Module1::FormatMontant;
  const qsizetype point = f.indexOf(u'.');
  if (point < 0) return f.isEmpty() ? 2 : 0;
  int n = 0;
  for (qsizetype i = point + 1; i < f.size() && f[i] == u'0'; ++i) ++n;
  return n;
}

// An empty result means "no number", which callers keep apart from a real 0.
std::optional<double> Nombre(const QString& Text) {
  const QString n = modFiles::NormaliseNombre(Text);
  if (n.isEmpty()) return std::nullopt;
  return rg::toDouble(n);
}

double Arrondi(double Value, int Dec) {
  // Going through whole minor units gives the same rounding as the sums and comparisons made
  // elsewhere with the montants helpers.
  return montants::DepuisUnites(montants::UnitesMineures(Value, Dec), Dec);
}

QString TextePlain(double Value, int Dec) {
  const double v = Arrondi(Value, Dec);
  // A negative zero also equals 0, so this test replaces it and no minus sign can appear before a
  // zero.
  return rg::numberToText(v == 0 ? 0.0 : v);
}

QString TexteFixe(double Value) {
  // Rounded to the decimals of FormatMontant first, then written with FormatNombre, so the two
  // settings both shape the text.
  const double v = Arrondi(Value, Decimales());
  return rg::format(v == 0 ? 0.0 : v, Module1::FormatNombre);
}

QString MontantStocke(const QString& Text) {
  const auto n = Nombre(Text);
  return n ? TexteFixe(*n) : QStringLiteral("0");
}

// ---- Rows ---------------------------------------------------------------------------------------

QString LignePaiementJournal(const QString& Date, const QString& Numero, const QString& Client,
                             const QString& Mode, const QString& Total, const QString& Montant) {
  // The four empty entries hold the places of fields 6 to 9, so that the total is field 10 and the
  // amount field 11, where the other functions look for them.
  return QStringList{Date, Numero, Client, kFacture, Mode, {}, {}, {}, {}, Total, Montant}.join(
      u';');
}

QString LignePaiementEditeur(const PaiementEditeur& P) {
  return QStringList{P.date,
                     P.numero,
                     P.client,
                     P.vendeur,
                     P.mode,
                     MontantStocke(P.brut),
                     MontantStocke(P.tva1),
                     MontantStocke(P.tva2),
                     MontantStocke(P.tva3),
                     MontantStocke(P.net),
                     MontantStocke(P.montant)}
      .join(u';');
}

QString LigneModifiee(const QString& Row, const QString& Date, const QString& Montant,
                      const QString& Mode) {
  QString r = Module1::ModifLigneJournal(1, Row, Date);
  r = Module1::ModifLigneJournal(11, r, Montant);
  return Module1::ModifLigneJournal(5, r, Mode);
}

// Replaces every row of the number by a single one built from the first of them, with the given
// state word and nothing paid. Six rows of which three match leave three plus the new one, so Nb
// becomes 4. When nothing matches, Table and Nb are untouched.
bool EffacePaiements(QStringList& Table, int& Nb, const QString& Numero, const QString& MotEtat2) {
  QString modele;
  bool trouve = false;
  QStringList gardees;
  gardees.reserve(Nb + 2);
  gardees.append(QString());
  for (int t = 1; t <= Nb && t < Table.size(); ++t) {
    const QString& r = Table.at(t);
    if (champ(2, r) == Numero) {
      if (!trouve) modele = r;
      trouve = true;
      continue;
    }
    gardees.append(r);
  }
  if (!trouve) return false;
  QStringList f;
  // Copying exactly 15 fields pads a short payment row with empty ones, so the positions written
  // below exist. List places count from 0: f[4] is field 5 and f[10] is field 11.
  for (int k = 1; k <= 15; ++k) f << champ(k, modele);
  f[4] = MotEtat2;
  f[10] = QStringLiteral("0");
  gardees.append(f.join(u';'));
  Table = std::move(gardees);
  Nb = static_cast<int>(Table.size()) - 1;
  return true;
}

bool SupprimeLigne(QStringList& Table, int& Nb, int Index) {
  if (Index < 1 || Index > Nb || Index >= Table.size()) return false;
  Table.removeAt(Index);
  --Nb;
  // With no row left the filler at index 0 goes too; AjouteLigne puts it back when needed.
  if (Nb == 0) Table.clear();
  return true;
}

void AjouteLigne(QStringList& Table, int& Nb, const QString& Row) {
  while (Table.size() < Nb + 1) Table.append(QString());
  // Drops anything beyond the counted rows, so the new row lands at index Nb + 1 and the count
  // stays true.
  Table.resize(Nb + 1);
  Table.append(Row);
  ++Nb;
}

// ---- What the rows say ----------------------------------------------------------------------------

bool EstPaiement(const QString& Row) {
  const auto v = Nombre(champ(11, Row));
  // Negative amounts count as payments; a zero or unreadable field 11 does not.
  return v && *v != 0;
}

// Sums in whole minor units, so that many small payments build up no floating-point drift.
// Payments of 50, 20 and -10 give somme 60, positifs 2 and sommePositifs 70.
Paye PayeFacture(const QStringList& Table, int Nb, const QString& Numero) {
  const int dec = Decimales();
  long long unites = 0, positifs = 0;
  Paye p;
  for (int t = 1; t <= Nb && t < Table.size(); ++t) {
    const QString& r = Table.at(t);
    if (champ(2, r) != Numero) continue;
    const auto v = Nombre(champ(11, r));
    if (!v) continue;
    unites = montants::AjouteUnites(unites, montants::UnitesMineures(*v, dec));
    if (*v > 0) {
      ++p.positifs;
      positifs = montants::AjouteUnites(positifs, montants::UnitesMineures(*v, dec));
    }
  }
  p.somme = montants::DepuisUnites(unites, dec);
  p.sommePositifs = montants::DepuisUnites(positifs, dec);
  return p;
}

bool RangVide(const QString& Row) {
  for (QChar c : Row)
    if (c != u';' && !c.isSpace()) return false;
  return true;
}

std::vector<Facture> GroupeFactures(const QStringList& Table, int Nb,
                                    const std::vector<bool>& Affiche) {
  const int dec = Decimales();
  std::vector<Facture> factures;
  std::vector<long long> unites;
  QHash<QString, int> index;  // number -> place in factures, or -1: met only in hidden rows
  // Amounts of numbers seen so far only in hidden rows, kept aside until a visible row creates
  // their invoice.
  QHash<QString, long long> cachees;
  for (int t = 1; t <= Nb && t < Table.size(); ++t) {
    const QString& r = Table.at(t);
    if (RangVide(r)) continue;
    const QString no = champ(2, r);
    const auto v = Nombre(champ(11, r));
    const long long u = v ? montants::UnitesMineures(*v, dec) : 0;
    // An empty Affiche shows everything; otherwise a row beyond its end counts as hidden.
    const bool montre = Affiche.empty() || (static_cast<size_t>(t) < Affiche.size() && Affiche[t]);
    auto it = index.find(no);
    if (it != index.end()) {
      // Once the invoice is listed, later rows add to it whether visible or not: the filter
      // decides which invoices appear, not how much was paid on them.
      unites[static_cast<size_t>(*it)] = montants::AjouteUnites(unites[static_cast<size_t>(*it)], u);
      continue;
    }
    if (!montre) {
      cachees[no] = montants::AjouteUnites(cachees.value(no), u);
      continue;
    }
    index.insert(no, static_cast<int>(factures.size()));
    factures.push_back({no, t, 0});
    // Brings in what hidden rows had gathered before: 30 hidden, then 20 on the first visible row,
    // start the invoice at 50.
    unites.push_back(montants::AjouteUnites(u, cachees.value(no)));
  }
  for (size_t i = 0; i < factures.size(); ++i)
    factures[i].paye = montants::DepuisUnites(unites[i], dec);
  return factures;
}

bool DansAnnees(const QString& Row, int AnneeMin) {
  // Takes characters 7 to 10 of the row, the year of a date such as 15/03/2024 in field 1. A row
  // whose year cannot be read is kept rather than hidden.
  const auto a = rg::toDouble(Row.mid(6, 4));
  return !a || *a >= AnneeMin;
}

QString Lettre(double Total, double Paye, int Dec) {
  // For a total of 100, nothing paid gives "O", 40 gives "X", and 100 or more gives "V". Comparing
  // at Dec decimals keeps tiny differences from changing the letter.
  if (montants::CompareMontants(Total, Paye, Dec) > 0)
    return montants::CompareMontants(Paye, 0, Dec) != 0 ? QStringLiteral("X") : QStringLiteral("O");
  return QStringLiteral("V");
}

// ---- Detail lines ---------------------------------------------------------------------------------

QString FormateLigne(const QString& Text) {
  QString out;
  for (QString part : Text.split(QChar(0x00A6))) {
    if (rg::isNumeric(part)) {
      part = rg::format(*rg::toDouble(part), Module1::FormatMontant);
      if (part.size() < 15) part = part.rightJustified(15, u' ');
    }
    // Cuts as well as pads, so each part is exactly 15 characters wide; IndexDetail depends on
    // this to find the last column.
    out += part.leftJustified(15, u' ', true);
  }
  return out;
}

QStringList LignesDetail(const QStringList& Table, int Nb, const QString& Numero) {
  QStringList lignes;
  for (int t = 1; t <= Nb && t < Table.size(); ++t) {
    const QString& r = Table.at(t);
    if (champ(2, r) != Numero || !EstPaiement(r)) continue;
    // The row's place in the table travels as the third column, which lets a chosen line lead back
    // to its row.
    lignes << FormateLigne(champ(1, r) + QChar(0x00A6) + champ(11, r) + QChar(0x00A6) +
                           QString::number(t));
  }
  return lignes;
}

int IndexDetail(const QString& Line) {
  // The row number was formatted like an amount, for instance "3.00", so it is read as a decimal
  // and then truncated to 3. A result of 0 means no row, since index 0 is never one.
  const auto v = rg::toDouble(modFiles::NormaliseNombre(Line.right(15).trimmed()));
  if (!v || *v < 1) return 0;
  return static_cast<int>(*v);
}

// ---- Load and save --------------------------------------------------------------------------------

bool ChargeComplet() {
  const bool limite = Module1::bJournalLimite;
  // Lifts the limit for this load only, and puts the former setting back whether or not the load
  // succeeds.
  Module1::bJournalLimite = false;
  const bool ok = modCSV::LoadCSV(Module1::FichierJournal, 4);
  Module1::bJournalLimite = limite;
  return ok;
}

bool Enregistre(const QStringList& Table, int Nb) {
  // The size is adjusted on a copy, so the caller's table is not changed by the padding or
  // trimming below.
  QStringList t = Table;
  if (Nb <= 0) {
    t = QStringList{QString()};
  } else {
    while (t.size() < Nb + 1) t.append(QString());
    t.resize(Nb + 1);
  }
  const bool ok = modCSV::SaveCSV(t, Module1::FichierJournal, 4);
  // Reloads even after a failed save, so memory follows what the file really holds; the value
  // returned is still the save's result.
  ChargeComplet();
  return ok;
}

}  // namespace journal
