// The recomputation of the open document at the largest sizes: an invoice of 480 lines over the
// three VAT rates, with its payments read from a journal of 60,000 rows, as every edit of a line
// runs it (target under 5 ms a recomputation); and the same right after the journal file was
// saved with a row changed (30,000 and 60,000 rows), so that it is read again; and on an older
// invoice after rows appended, a row changed early or late, and both ends changed (under 5 ms).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>


#include "common/benchenv.h"
#include "common/datagen.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"

namespace {

constexpr int kLignes = 480;

// A data folder with the largest journal and three VAT rates, the main window loaded on it, and
// an invoice of 480 lines whose number has payments in the journal.
struct Facture {
  QTemporaryDir dir;
  FrmMain* m = nullptr;
  int paiements = 0;
  Facture() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.articles = kLignes;
    bench::PrepareDossier(dir.path(), o);
    const QString param = Module1::FichierParam(dir.path());
    for (auto [cle, valeur] : {std::pair{"Taux1", "20"}, {"Taux2", "5,5"}, {"Taux3", "10"}})
      modFiles::EcritIni(QStringLiteral("TVA"), QString::fromLatin1(cle),
                         QString::fromLatin1(valeur), param);
    modFiles::EcritIni(QStringLiteral("Monnaie"), QStringLiteral("Symbole"), QStringLiteral("€"),
                       param);
    m = &frmMain.get();
    m->Show();
    m->chkChL.setValue(ui::vbChecked);

    // The lines, filled as the document reader fills them, over the three rates.
    m->Frame1.setVisible(false);
    for (int i = 0; i < kLignes; ++i) {
      if (i > 0) m->AjoutLigneVierge();
      modFiles::bRemplissage = true;
      const QString& rang = Module1::TabArticles[1 + i];
      m->txtN[i].setText(Module1::ChampArt(1, rang));
      m->txtD[i].setText(Module1::ChampArt(2, rang));
      m->txtD[i].setTag(Module1::ChampArt(6, rang));
      m->txtU[i].setText(Module1::ChampArt(3, rang));
      m->txtQ[i].setText(i % 7 == 0 ? QStringLiteral("2 x 3") : QStringLiteral("2"));
      m->txtR[i].setTag(i % 5 == 0 ? QStringLiteral("10") : QStringLiteral("0"));
      m->cmbTVA[i].setListIndex(1 + i % 3);
      modFiles::bRemplissage = false;
    }
    m->ColsWidth();
    m->Frame1.setVisible(true);

    // The last invoice of the journal that has a payment.
    modCSV::LoadCSV(Module1::FichierJournal, 4);
    QString numero;
    for (int r = Module1::NbJournal; r >= 1 && numero.isEmpty(); --r)
      if (!Module1::ChampJournal(11, Module1::TabJournal[r]).isEmpty())
        numero = Module1::ChampJournal(2, Module1::TabJournal[r]);
    m->ucNFact1.setListIndex(1);
    m->ucNFact1.setNumero(numero);
    m->Montant(0);
    paiements = m->lblPaiement.Count() - 1;
  }
};

Facture& F() {
  static Facture f;
  return f;
}

void Verifie(benchmark::State& state, FrmMain& m) {
  if (m.txtN.Count() != kLignes || m.lblTVA[15].tag() == QLatin1String("0") ||
      F().paiements < 2)
    state.SkipWithError("document or payments missing");
}

// One edit of a line: the line and the whole document recomputed.
void Recalcul(benchmark::State& state) {
  FrmMain& m = *F().m;
  int e = 0;
  for (auto _ : state) {
    m.Montant(e);
    e = (e + 97) % kLignes;
  }
  Verifie(state, m);
  state.counters["payment_rows"] = F().paiements;
  state.counters["journal_rows_in_memory"] = Module1::NbJournal;
}

// The journal of size 0 (30,000 rows) or 1 (60,000 rows): its file, and the number of its last
// invoice that has a payment, made the document's number.
void Journal(FrmMain& m, int taille) {
  const QString plein = Module1::TablesPath + QStringLiteral("/Journal.csv");
  const QString moitie = Module1::TablesPath + QStringLiteral("/Journal30000.csv");
  if (!QFile::exists(moitie)) {
    modCSV::SaveCSV(bench::GenereJournal(30000, 12, 0, bench::OptionsDonnees{}.graine), moitie, 4);
  }
  Module1::FichierJournal = taille == 0 ? moitie : plein;
  modCSV::LoadCSV(Module1::FichierJournal, 4);
  QString numero;
  for (int r = Module1::NbJournal; r >= 1 && numero.isEmpty(); --r)
    if (!Module1::ChampJournal(11, Module1::TabJournal[r]).isEmpty())
      numero = Module1::ChampJournal(2, Module1::TabJournal[r]);
  m.ucNFact1.setNumero(numero);
  m.Montant(0);
}

// The same right after each save of the journal file with one row changed, as saving a document
// does (the state of a row in the middle of the journal): the file is read again.
void RecalculJournalModifie(benchmark::State& state) {
  FrmMain& m = *F().m;
  Journal(m, static_cast<int>(state.range(0)));
  const bool ancien = Module1::bJournalLimite;
  Module1::bJournalLimite = state.range(1) != 0;
  modCSV::LoadCSV(Module1::FichierJournal, 4);
  QStringList journal = Module1::TabJournal;
  const int rang = Module1::NbJournal / 2;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    journal[rang] = Module1::ModifLigneJournal(
        5, journal[rang], ++k % 2 ? QStringLiteral("Payées") : QStringLiteral("Envoyées"));
    if (!modCSV::SaveCSV(journal, Module1::FichierJournal, 4)) {
      state.SkipWithError("save failed");
      break;  // timing is not resumed after an error
    }
    state.ResumeTiming();
    m.Montant(0);
  }
  Verifie(state, m);
  Module1::bJournalLimite = ancien;
  Journal(m, 1);
}

// The number of an older invoice that has payments: the first one with a payment in the second
// tenth of the journal.
QString NumeroAncien() {
  for (int r = Module1::NbJournal / 10; r <= Module1::NbJournal; ++r)
    if (!Module1::ChampJournal(11, Module1::TabJournal[r]).isEmpty())
      return Module1::ChampJournal(2, Module1::TabJournal[r]);
  return QString();
}

// The recomputation after each save of the journal file with another change, on an older
// invoice: 0 a row appended, 1 a row changed early (a tenth in), 2 a row changed late (nine
// tenths in), 3 a row changed early and one appended (both ends of the file changed).
void RecalculApresChangement(benchmark::State& state) {
  FrmMain& m = *F().m;
  Module1::FichierJournal = Module1::TablesPath + QStringLiteral("/Journal.csv");
  const bool ancien = Module1::bJournalLimite;
  Module1::bJournalLimite = false;
  modCSV::LoadCSV(Module1::FichierJournal, 4);
  const QStringList origine = Module1::TabJournal;
  QStringList journal = origine;
  m.ucNFact1.setNumero(NumeroAncien());
  m.Montant(0);
  const qsizetype paiements = m.lblPaiement.Count() - 1;
  const int genre = static_cast<int>(state.range(0));
  const int tot = Module1::NbJournal / 10, tard = Module1::NbJournal * 9 / 10;
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++k;
    const QString etat = k % 2 ? QStringLiteral("Payées") : QStringLiteral("Envoyées");
    if (genre == 1 || genre == 3) journal[tot] = Module1::ModifLigneJournal(5, journal[tot], etat);
    if (genre == 2) journal[tard] = Module1::ModifLigneJournal(5, journal[tard], etat);
    if (genre == 0 || genre == 3)
      journal.append(Module1::ModifLigneJournal(2, journal.last(), QStringLiteral("F-N-%1").arg(k)));
    if (!modCSV::SaveCSV(journal, Module1::FichierJournal, 4)) {
      state.SkipWithError("save failed");
      break;  // timing is not resumed after an error
    }
    state.ResumeTiming();
    m.Montant(0);
  }
  if (m.lblPaiement.Count() - 1 != paiements || paiements < 1)
    state.SkipWithError("payments of the invoice missing");
  state.counters["payment_rows"] = static_cast<double>(paiements);
  modCSV::SaveCSV(origine, Module1::FichierJournal, 4);
  Module1::bJournalLimite = ancien;
  Journal(m, 1);
}

}  // namespace

BENCHMARK(Recalcul)->Unit(benchmark::kMillisecond);
BENCHMARK(RecalculJournalModifie)
    ->ArgNames({"full", "limit"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(RecalculApresChangement)
    ->ArgName("change")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
