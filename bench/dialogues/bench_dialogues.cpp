// The client dialog at the largest client table (32,767 clients): the dialog opened and painted
// (target under 100 ms) and its "Numéro auto" over every client number (under 5 ms); the start-up
// reminder check over 1,000 reminders (under 20 ms): the file read, every date compared with
// today, and, since ten of them are due, the file written back once (the alerts answered at once:
// the time a user spends reading them is not the program's). Each is timed first in a new
// process, as the user's first action, and then repeated in this process. Run on a display
// (QT_QPA_PLATFORM=xcb) for the figures a user meets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/rappels.h"
#include "lists/frmNewClient.h"
#include "platform/regional.h"

namespace {

constexpr int kRappels = 1000, kEchus = 10;

struct Dossier {
  QTemporaryDir dir;
  Dossier() {
    bench::OptionsDonnees o;
    o.articles = 10;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

void Tables(const QString& dossier) {
  bench::PointeDossier(dossier);
  modCSV::LoadCSV(Module1::FichierClients, 2);
}

// 1,000 reminders, the first ten due today; written afresh before every check, since a check
// with due reminders rewrites the file.
void EcritRappels() {
  const QDate jour = platform::regional::today();
  QStringList lignes{QString()};
  for (int i = 0; i < kRappels; ++i)
    lignes << platform::regional::dateToText(jour.addDays(i < kEchus ? -i : 30 + i)) +
                  QStringLiteral(";Client %1;Relancer le devis n° %1 avant la fin du mois").arg(i);
  modCSV::SaveCSV(lignes, rappels::Fichier(), 6);
}

void Peint(FrmNewClient& f) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  f.widget()->repaint();
}

FrmNewClient& Ouvre() {
  FrmNewClient& f = frmNewClient.get();
  f.Show();
  Peint(f);
  return f;
}

int Controle() {
  return rappels::Controle(platform::regional::today(), [](const rappels::Rappel&) { return false; });
}

double Secondes(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// ---- Measures of a new process: the argument is the data folder -------------------------------

double PremiereOuverture(const QStringList& a) {
  Tables(a.value(0));
  QElapsedTimer t;
  t.start();
  Ouvre();
  return Secondes(t);
}

double PremierNumeroAuto(const QStringList& a) {
  Tables(a.value(0));
  FrmNewClient& f = Ouvre();
  QElapsedTimer t;
  t.start();
  f.cmdNAuto.click();
  Peint(f);
  const double s = Secondes(t);
  return f.txtClient[4].text().isEmpty() ? -1 : s;
}

double PremierControle(const QStringList& a) {
  bench::PointeDossier(a.value(0));
  EcritRappels();
  QElapsedTimer t;
  t.start();
  const int n = Controle();
  const double s = Secondes(t);
  return n == kEchus ? s : -1;
}

void NouveauProcessus(benchmark::State& state, const char* mesure) {
  const QStringList a{D().dir.path()};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QString::fromLatin1(mesure), a));
}

// ---- Repeated in this process ---------------------------------------------------------------------

void OuvertureRepetee(benchmark::State& state) {
  Tables(D().dir.path());
  for (auto _ : state) {
    Ouvre();
    state.PauseTiming();
    frmNewClient.reset();
    state.ResumeTiming();
  }
  state.counters["clients"] = Module1::NbClients;
}

void NumeroAutoRepete(benchmark::State& state) {
  Tables(D().dir.path());
  FrmNewClient& f = Ouvre();
  for (auto _ : state) {
    state.PauseTiming();
    f.txtClient[4].setText(QString());
    state.ResumeTiming();
    f.cmdNAuto.click();
    Peint(f);
  }
  frmNewClient.reset();
}

void ControleRepete(benchmark::State& state) {
  bench::PointeDossier(D().dir.path());
  for (auto _ : state) {
    state.PauseTiming();
    EcritRappels();
    state.ResumeTiming();
    if (Controle() != kEchus) state.SkipWithError("due reminders not found");
  }
  QFile::remove(rappels::Fichier());
}

}  // namespace

BENCHMARK_CAPTURE(NouveauProcessus, ouverture, "ouverture")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, numero_auto, "numero_auto")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, rappels, "rappels")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureRepetee)->Unit(benchmark::kMillisecond);
BENCHMARK(NumeroAutoRepete)->Unit(benchmark::kMillisecond);
BENCHMARK(ControleRepete)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ouverture"), PremiereOuverture);
  bench::EnregistreMesure(QStringLiteral("numero_auto"), PremierNumeroAuto);
  bench::EnregistreMesure(QStringLiteral("rappels"), PremierControle);
  return bench::LanceBenchmarks(argc, argv, [] { frmNewClient.reset(); });
}
