// The line table of the main window at the largest sizes: appending and filling 480 lines from
// the article table, widgets included (target under 300 ms), and the pick-list search over
// 32,767 articles as the user types (target under 10 ms a keystroke).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "core/Module1.h"
#include "core/modFiles_remplissage.h"
#include "shell/frmMain.h"

namespace {

// A data folder with the largest article table, and the main window loaded on it.
struct Fenetre {
  QTemporaryDir dir;
  FrmMain* m = nullptr;
  Fenetre() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    m = &frmMain.get();
    m->Show();
  }
};

Fenetre& F() {
  static Fenetre f;
  return f;
}

// Empties the document back to its one line.
void Vide(FrmMain& m) {
  int fd = 0;
  m.NewFD(fd);
  // What the program's event loop does between two user actions, deleted objects included.
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Appends and fills lines as the document reader does: line i takes article row i.
void AjoutEtRemplissage(benchmark::State& state) {
  FrmMain& m = *F().m;
  const int n = static_cast<int>(state.range(0));
  const bool cache = state.range(1) != 0;
  for (auto _ : state) {
    // The document reader rebuilds the lines with the page hidden.
    if (cache) m.Frame1.setVisible(false);
    for (int i = 0; i < n; ++i) {
      if (i > 0) m.AjoutLigneVierge();
      modFiles::bRemplissage = true;
      const QString& rang = Module1::TabArticles[1 + i];
      m.txtN[i].setText(Module1::ChampArt(1, rang));
      m.txtD[i].setText(Module1::ChampArt(2, rang));
      m.txtD[i].setTag(Module1::ChampArt(6, rang));
      m.txtU[i].setText(Module1::ChampArt(3, rang));
      m.txtQ[i].setText(QStringLiteral("2"));
      m.cmbTVA[i].setListIndex(Module1::ChampArt(4, rang).toInt());
    }
    modFiles::bRemplissage = false;
    if (cache) {
      m.ColsWidth();
      m.Frame1.setVisible(true);
    }
    m.DeplaceFrBas();
    state.PauseTiming();
    if (m.txtN.Count() != n) state.SkipWithError("lines missing");
    Vide(m);
    state.ResumeTiming();
  }
}

// The user types a description, one keystroke after the other; each runs a search.
void Recherche(benchmark::State& state, const char* mot) {
  FrmMain& m = *F().m;
  const QString texte = QString::fromUtf8(mot);
  qsizetype touches = 0;
  double articles = 0;
  for (auto _ : state) {
    for (qsizetype k = 1; k <= texte.size(); ++k) {
      m.ChercheArticles(texte.left(k), 0, 2, false);
      articles += m.lstArticles.listCount();
      ++touches;
    }
  }
  state.counters["per_keystroke"] = benchmark::Counter(
      static_cast<double>(touches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["items"] = articles / static_cast<double>(touches);
}

void RechercheNumero(benchmark::State& state) {
  FrmMain& m = *F().m;
  const QString texte = QStringLiteral("A012345");
  qsizetype touches = 0;
  for (auto _ : state) {
    for (qsizetype k = 1; k <= texte.size(); ++k) {
      m.ChercheArticles(texte.left(k), 0, 1, false);
      ++touches;
    }
  }
  state.counters["per_keystroke"] = benchmark::Counter(
      static_cast<double>(touches), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Page shown (the user's "+" 480 times) and page hidden (a document opened).
BENCHMARK(AjoutEtRemplissage)->Args({480, 0})->Args({480, 1})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche, description, "charnière inox")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recherche, rare, "fournisseur 7777")->Unit(benchmark::kMillisecond);
BENCHMARK(RechercheNumero)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
