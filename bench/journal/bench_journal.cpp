// The journal window on the largest data folder (a journal of 60,000 rows over twelve years, and
// one of half that size): opening it with its grid filled and drawn (target under 500 ms), a
// filter change (under 50 ms), and in search mode a content search over 3,000 document files
// (under 1 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/datagen.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "payments/frmPay.h"
#include "platform/cp1252.h"
#include "platform/regional.h"
#include "editor/frmMain.h"

namespace {

constexpr int kDocuments = 3000;

struct Dossier {
  QTemporaryDir dir;
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 2000;
    o.articles = 50;
    bench::PrepareDossier(dir.path(), o);
    QString annee;
    Module1::CreeRepAnnee(annee);
    frmMain->Show();
    // 3,000 invoice files of this year in the three state folders, one line of each naming a
    // product; one in a hundred sells apple pies.
    for (int i = 0; i < kDocuments; ++i) {
      const int etat = 1 + i % 3;
      const QString no = QStringLiteral("F-%1-%2").arg(Module1::AnneeDossiers).arg(i + 1, 5, 10, QLatin1Char('0'));
      QString t = QStringLiteral("[Facture]\r\nType=1\r\nEtat=%1\r\nDate=01/02/%2\r\nNFacture=%3\r\nNet=120\r\n"
                                 "[Client]\r\nInfo0=Client %4\r\nInfo6=C%4\r\n[Lignes]\r\n")
                      .arg(etat - 1).arg(Module1::AnneeDossiers).arg(no).arg(i % 500);
      for (int l = 0; l < 20; ++l)
        t += QStringLiteral("D%1=%2 article numéro %3 livré en carton\r\n")
                 .arg(l)
                 .arg(i % 100 == 0 && l == 7 ? QStringLiteral("Tarte aux pommes") : QStringLiteral("Vis inox"))
                 .arg(l);
      QDir().mkpath(Module1::DossiersFactures[etat]);
      QFile f(Module1::DossiersFactures[etat] + QStringLiteral("/C%1_%2_20240201.vur").arg(i % 500).arg(no));
      if (f.open(QIODevice::WriteOnly)) f.write(platform::cp1252::encode(t));
    }
    journaux[1] = Module1::FichierJournal;
    journaux[0] = Module1::TablesPath + QStringLiteral("/Journal30000.csv");
    modCSV::SaveCSV(bench::GenereJournal(30000, o.annees, o.finAnnee, o.graine), journaux[0], 4);
  }
  QString journaux[2];  // half size, full size
};

Dossier& D() {
  static Dossier d;
  return d;
}

void draw() { QApplication::processEvents(); }

// range(0): the journal of half size (0) or full size (1), read by the window when it opens.
void Journal(benchmark::State& state) {
  Module1::FichierJournal = D().journaux[state.range(0)];
}

void Ouverture(benchmark::State& state) {
  Journal(state);
  for (auto _ : state) {
    FrmPay& f = frmPay.get();
    f.Show();
    draw();
    state.PauseTiming();
    state.counters["factures"] = f.gridFact.rows() - 1;
    frmPay.reset();
    state.ResumeTiming();
  }
}

void Filtre(benchmark::State& state) {
  Journal(state);
  FrmPay& f = frmPay.get();
  f.Show();
  draw();
  int i = 0;
  for (auto _ : state) {
    f.optP[(i++ % 2) ? 3 : 1].setValue(true);
    draw();
  }
  frmPay.reset();
}

void RechercheContenu(benchmark::State& state) {
  D();
  Module1::FichierJournal = D().journaux[1];
  Module1::bRecherche = true;
  FrmPay& f = frmPay.get();
  Module1::bRecherche = false;
  f.Show();
  draw();
  int trouves = 0;
  for (auto _ : state) {
    f.txtSearch.setText(QStringLiteral("tarte aux pommes"));
    f.cmdSearch_Click();
    draw();
    state.PauseTiming();
    trouves = 0;
    for (int r = 1; r < f.gridFact.rows(); ++r) trouves += f.gridFact.rowHeight(r) > 0;
    state.ResumeTiming();
  }
  state.counters["documents"] = f.gridFact.rows() - 1;
  state.counters["trouves"] = trouves;
  frmPay.reset();
}

}  // namespace

BENCHMARK(Ouverture)
    ->Name("OuvertureJournal/premiere")
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Ouverture)->Name("OuvertureJournal")->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Filtre)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RechercheContenu)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] {
    frmPay.reset();
    frmMain.reset();
  });
}
