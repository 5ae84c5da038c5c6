// The journal rows as the payment code reads them: whatever Journal.csv holds, what an invoice was
// paid, its payments and balance, the grouping by invoice and the detail lines come out as finite
// amounts that never wrap round (a sum of payments above 0 is never below 0, the sum of all rows
// never above it), the grouping gives every invoice what its own rows say, the state letter is one
// of three, and every detail line points at a row of its invoice.
#include <QFile>

#include <cmath>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/messages.h"
#include "document/journal_paiements.h"
#include "document/montants.h"
#include "fuzz/harness.h"
#include "platform/atomicfile.h"

BRIX_FUZZ_TARGET(paiements) {
  brixfuzz::application();
  static const bool quiet = (core::MsgBox = [](const QString&, int, const QString&) { return 1; }, true);
  (void)quiet;
  if (size < 2) return 0;
  // The first byte: bits 0-1 the amount format, the rest which row's number is asked. Then the
  // journal file.
  static const char* const formats[] = {"#,##0.00", "#,##0", "#,##0.000", "0.00"};
  Module1::FormatMontant = QString::fromLatin1(formats[data[0] & 3]);
  Module1::FormatNombre = QStringLiteral("0.00");
  Module1::bJournalLimite = false;
  const int choix = data[0] >> 2;
  const QString path = brixfuzz::folder() + QStringLiteral("/Journal.csv");
  if (!platform::writeFileAtomic(path, brixfuzz::bytes(data + 1, size - 1))) return 0;
  if (!modCSV::LoadCSV(path, 4)) return 0;
  const QStringList& t = Module1::TabJournal;
  const int nb = Module1::NbJournal;
  if (nb <= 0) return 0;
  const QString numero = Module1::ChampJournal(2, t.value(1 + choix % nb));
  const int dec = journal::Decimales();

  const journal::Paye paye = journal::PayeFacture(t, nb, numero);
  BRIX_FUZZ_CHECK(std::isfinite(paye.somme) && std::isfinite(paye.sommePositifs));
  BRIX_FUZZ_CHECK(paye.sommePositifs >= 0);
  BRIX_FUZZ_CHECK(montants::CompareMontants(paye.somme, paye.sommePositifs, dec) <= 0);
  BRIX_FUZZ_CHECK(paye.positifs >= 0 && paye.positifs <= nb);

  // The grouping of every row gives this invoice what its own rows say.
  bool vu = false;
  for (const journal::Facture& f : journal::GroupeFactures(t, nb)) {
    BRIX_FUZZ_CHECK(std::isfinite(f.paye));
    BRIX_FUZZ_CHECK(f.premiere >= 1 && f.premiere <= nb);
    BRIX_FUZZ_CHECK(Module1::ChampJournal(2, t.at(f.premiere)) == f.numero);
    if (f.numero != numero) continue;
    BRIX_FUZZ_CHECK(!vu);
    vu = true;
    BRIX_FUZZ_CHECK(montants::CompareMontants(f.paye, paye.somme, dec) == 0);
  }
  BRIX_FUZZ_CHECK(vu);
  std::vector<bool> montre(size_t(nb) + 1);
  for (int r = 1; r <= nb; ++r) montre[size_t(r)] = journal::DansAnnees(t.at(r), 2020);
  for (const journal::Facture& f : journal::GroupeFactures(t, nb, montre))
    BRIX_FUZZ_CHECK(std::isfinite(f.paye) && f.premiere >= 1 && f.premiere <= nb);

  // The payments of the invoice as the editor shows them, and its balance and state letter.
  const auto paiements = montants::PaiementsFacture(t, nb, numero, [] {
    return std::pair<QString, QString>(QStringLiteral("En attente"), QStringLiteral("Payées"));
  });
  const double total = journal::Nombre(Module1::ChampJournal(10, t.at(1 + choix % nb))).value_or(0);
  for (const montants::Paiement& p : paiements) BRIX_FUZZ_CHECK(std::isfinite(p.montant) && p.montant != 0);
  BRIX_FUZZ_CHECK(std::isfinite(montants::Solde(total, paiements, dec)));
  const QString lettre = journal::Lettre(total, paye.somme, dec);
  BRIX_FUZZ_CHECK(lettre == QLatin1String("V") || lettre == QLatin1String("X") || lettre == QLatin1String("O"));
  if (montants::CompareMontants(total, paye.somme, dec) <= 0) BRIX_FUZZ_CHECK(lettre == QLatin1String("V"));
  (void)journal::TexteFixe(paye.somme);
  (void)journal::TextePlain(paye.somme, dec);

  // Each detail line points at a payment row of the invoice.
  for (const QString& ligne : journal::LignesDetail(t, nb, numero)) {
    const int i = journal::IndexDetail(ligne);
    BRIX_FUZZ_CHECK(i >= 1 && i <= nb);
    BRIX_FUZZ_CHECK(Module1::ChampJournal(2, t.at(i)) == numero);
    BRIX_FUZZ_CHECK(journal::EstPaiement(t.at(i)));
  }
  return 0;
}
