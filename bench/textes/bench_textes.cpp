// The settings window's page of document texts beside a loaded main window: the page filled as
// the settings window opens (the main window's language list copied, its language's texts
// loaded from Language.csv into the 23 boxes) and painted; another language chosen and painted;
// "Appliquer" writing the language back into Language.csv and reading it again. Each is timed
// first in a new process, as the user's first action, and then repeated in this process. Run on
// a display (QT_QPA_PLATFORM=xcb) for the figures a user meets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

#include "common/benchenv.h"
#include "common/processus.h"
#include "editor/frmMain.h"
#include "settings/frmParam_textes.h"
#include "ui/form.h"

namespace {

struct Dossier {
  QTemporaryDir dir;
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 10;
    o.articles = 10;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

// The page on a window of the settings window's size; txtDate stands for the first tab's box.
class Fenetre : public ui::Form {
 public:
  Fenetre() : ui::Form(QStringLiteral("frmParam")) {
    Move(0, 0, 10845, 8190);
    page.Move(120, 120, 10600, 6900);
    txtDate.Move(120, 7200, 1500, 315);
  }
  ui::Frame page{this};
  ui::TextBox txtDate{this};
  OngletTextes onglet{page, txtDate};
};

std::unique_ptr<Fenetre> g_fenetre;

void Peint(Fenetre& f) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  f.widget()->repaint();
}

// The main window loaded on the data folder (not timed).
void Principale(const QString& dossier) {
  bench::PointeDossier(dossier);
  frmMain.get();
}

// The settings window's load of the page, shown and painted.
Fenetre& Ouvre() {
  g_fenetre = std::make_unique<Fenetre>();
  Fenetre& f = *g_fenetre;
  f.onglet.LangueDefaut = 1;
  f.onglet.Form_Load();
  f.onglet.TraduitFeuille();
  f.Show();
  Peint(f);
  return f;
}

double Secondes(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// ---- Measures of a new process: the argument is the data folder -------------------------------

double PremiereOuverture(const QStringList& a) {
  Principale(a.value(0));
  QElapsedTimer t;
  t.start();
  Fenetre& f = Ouvre();
  const double s = Secondes(t);
  return f.onglet.txtCol[0].text().isEmpty() ? -1 : s;
}

double PremierChoix(const QStringList& a) {
  Principale(a.value(0));
  Fenetre& f = Ouvre();
  QElapsedTimer t;
  t.start();
  f.onglet.cmbLangue.setListIndex(1);
  Peint(f);
  const double s = Secondes(t);
  return f.onglet.txtCol[0].text() == QStringLiteral("Item no.") ? s : -1;
}

double PremiereApplication(const QStringList& a) {
  Principale(a.value(0));
  Fenetre& f = Ouvre();
  f.onglet.txtCol[0].setText(QStringLiteral("Réf."));
  QElapsedTimer t;
  t.start();
  f.onglet.cmdApply.click();
  Peint(f);
  const double s = Secondes(t);
  return f.onglet.cmdApply.enabled() ? -1 : s;
}

void NouveauProcessus(benchmark::State& state, const char* mesure) {
  const QStringList a{D().dir.path()};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QString::fromLatin1(mesure), a));
}

// ---- Repeated in this process ---------------------------------------------------------------------

void OuvertureRepetee(benchmark::State& state) {
  Principale(D().dir.path());
  for (auto _ : state) {
    Ouvre();
    state.PauseTiming();
    g_fenetre.reset();
    state.ResumeTiming();
  }
}

void ChoixRepete(benchmark::State& state) {
  Principale(D().dir.path());
  Fenetre& f = Ouvre();
  int position = 0;
  for (auto _ : state) {
    position = (position + 1) % f.onglet.cmbLangue.listCount();
    f.onglet.cmbLangue.setListIndex(position);
    Peint(f);
  }
  g_fenetre.reset();
}

void ApplicationRepetee(benchmark::State& state) {
  Principale(D().dir.path());
  Fenetre& f = Ouvre();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.onglet.txtCol[0].setText(QStringLiteral("n° %1").arg(++n));
    state.ResumeTiming();
    f.onglet.cmdApply.click();
    Peint(f);
    if (f.onglet.cmdApply.enabled()) state.SkipWithError("the texts were not applied");
  }
  g_fenetre.reset();
}

}  // namespace

BENCHMARK_CAPTURE(NouveauProcessus, ouverture, "ouverture")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, choix, "choix")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, appliquer, "appliquer")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureRepetee)->Unit(benchmark::kMillisecond);
BENCHMARK(ChoixRepete)->Unit(benchmark::kMillisecond);
BENCHMARK(ApplicationRepetee)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ouverture"), PremiereOuverture);
  bench::EnregistreMesure(QStringLiteral("choix"), PremierChoix);
  bench::EnregistreMesure(QStringLiteral("appliquer"), PremiereApplication);
  return bench::LanceBenchmarks(argc, argv, [] {
    g_fenetre.reset();
    frmMain.reset();
  });
}
