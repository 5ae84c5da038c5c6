// The line table of the main window at the largest sizes, as the user meets it, the event pass
// that lays out and paints included: appending and filling 240 and 480 lines from the article
// table, page shown or hidden (target under 300 ms for 480), repeated and the first in a new
// process; a line's description growing and shrinking above 479 others; and the keys the user
// types into a line, one at a time over 16,384 and 32,767 articles, in an empty document and in
// one of 480 lines, each timed from its key to the program idle after the last repaint of the pick
// list (target under 10 ms for every keystroke), the first keystroke after start-up timed in a
// new process. On a display the keys go through the X server (XTEST) to the focused window. Run on a display by bench/run.sh; offscreen figures stand beside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "common/benchenv.h"
#include "common/evenements_x.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"

namespace {

// A data folder with the largest article table and one of half its size beside it.
struct Dossier {
  QTemporaryDir dir;
  QString articles[2];
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    articles[1] = Module1::FichierArticles;
    articles[0] = Module1::TablesPath + QStringLiteral("/Articles16384.csv");
    modCSV::SaveCSV(bench::GenereArticles(16384, o.graine), articles[0], 1);
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

// The main window loaded on the folder and shown, its first event pass done.
FrmMain& Fenetre() {
  static FrmMain* m = [] {
    D();
    FrmMain* f = &frmMain.get();
    f->Show();
    ui::DoEvents();
    return f;
  }();
  return *m;
}

// The article table of size 0 (half) or 1 (full).
void Articles(int taille) {
  Module1::FichierArticles = D().articles[taille];
  modCSV::LoadCSV(Module1::FichierArticles, 1);
}

// What the program's event loop does between two user actions, deleted objects included, until
// it is idle: every repaint asked for has been made.
void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  bench::AttendRepos();
}

// Empties the document back to its one line, as after the user's "Non" to whether to save the
// lines typed.
void Vide(FrmMain& m) {
  Module1::bModifie = false;
  int fd = 0;
  m.NewFD(fd);
  PasseEvenements();
}

// Appends and fills n lines as the document reader does: line i takes article row i; with cache,
// the page is hidden meanwhile, as the reader hides it. The event pass that lays them out and
// paints them follows.
void AjouteEtRemplit(FrmMain& m, int n, bool cache) {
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
  PasseEvenements();
}

// The same repeated in this process, the document emptied between two runs.
void AjoutEtRemplissage(benchmark::State& state) {
  FrmMain& m = Fenetre();
  Articles(1);
  const int n = static_cast<int>(state.range(0));
  const bool cache = state.range(1) != 0;
  for (auto _ : state) {
    AjouteEtRemplit(m, n, cache);
    state.PauseTiming();
    // A measure whose result is wrong ends the benchmark: timing is not resumed after an error.
    if (m.txtN.Count() != n) {
      state.SkipWithError("lines missing");
      break;
    }
    Vide(m);
    state.ResumeTiming();
  }
}

// In a new process: the main window on the folder, shown; then the lines timed, the first made in
// this program.
double PremierAjoutMesure(const QStringList& a) {
  if (a.size() != 3) return -1;
  bench::PointeDossier(a[0]);
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  const int n = a[1].toInt();
  QElapsedTimer t;
  t.start();
  AjouteEtRemplit(m, n, a[2] == QLatin1String("1"));
  const qint64 ns = t.nsecsElapsed();
  return m.txtN.Count() == n ? ns / 1e9 : -1;
}

void PremierAjout(benchmark::State& state) {
  const QStringList a{D().dir.path(), QString::number(state.range(0)),
                      QString::number(state.range(1))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "ajout", a));
}

// In a document of n lines, page shown: the first line's description takes a second line and
// loses it again, as when the user types a line break and deletes it. Every line under it moves;
// the event pass lays them out and paints them. The pick list's search of the typed text is part
// of what the user meets, and of the measure.
void HauteurPremiereLigne(benchmark::State& state) {
  FrmMain& m = Fenetre();
  Articles(1);
  const int n = static_cast<int>(state.range(0));
  AjouteEtRemplit(m, n, true);
  const QString une = m.txtD[0].text();
  const QString deux = une + QStringLiteral("\r\nseconde ligne");
  bool haute = false;
  for (auto _ : state) {
    haute = !haute;
    m.txtD[0].setText(haute ? deux : une);
    PasseEvenements();
  }
  Vide(m);
}

// The texts typed, keystroke after keystroke, in the description field (2) or the number (1).
struct Saisie {
  const char* texte;
  int champ;
};
const Saisie kSaisies[] = {{"charnière inox", 2}, {"fournisseur 7777", 2}, {"A012345", 1}};

// The box of line i that takes the typed text of s, focused as the user's click leaves it.
ui::TextBox& Boite(FrmMain& m, const Saisie& s, int i) {
  ui::TextBox& b = s.champ == 1 ? m.txtN[i] : m.txtD[i];
  m.widget()->activateWindow();
  b.widget()->setFocus(Qt::MouseFocusReason);
  return b;
}

// One key typed as the user types it, timed from the key to the program idle again: the
// toolkit's key path, the line's own change handling (height, page marks), the search and the
// last repaint of the pick list. On a display the key goes through the X server to the focused
// window (the toolkit's native path: keymap, input context, shortcuts), and *reel tells so;
// offscreen, or for a character the server's keymap has no key for, the key events are handed to
// the focused box. Negative when the key did not reach the box.
qint64 TapeTouche(ui::TextBox& b, QChar c, bool* reel = nullptr) {
  QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : b.widget();
  const QString attendu = b.text() + c;
  QElapsedTimer t;
  t.start();
  const bool x = bench::x::Disponible() && bench::x::Touche(c);
  if (reel) *reel = x;
  if (x) {
    QTimer reveil;  // the wait for the key ends at least this often
    reveil.start(20);
    while (b.text() != attendu) {
      if (t.elapsed() > 10000) return -1;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    reveil.stop();
  } else {
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &relache);
  }
  bench::AttendRepos();
  return t.nsecsElapsed();
}

// A document of n lines (n > 1: filled from the article table), the main window idle.
void Document(FrmMain& m, int n) {
  Module1::bModifie = false;
  Vide(m);
  if (n > 1) AjouteEtRemplit(m, n, true);
  m.txtD[0].setText(QString());
  m.txtN[0].setText(QString());
  Module1::bModifie = false;
  bench::AttendRepos();
}

// One keystroke a measure, typed into line 0 of a document of 1 or 480 lines.
void Touche(benchmark::State& state) {
  FrmMain& m = Fenetre();
  Articles(static_cast<int>(state.range(1)));
  const Saisie& s = kSaisies[state.range(0)];
  Document(m, static_cast<int>(state.range(2)));
  ui::TextBox& b = Boite(m, s, 0);
  const QString texte = QString::fromUtf8(s.texte);
  qsizetype k = 0;
  double articles = 0, reelles = 0;
  qint64 pire = 0;
  for (auto _ : state) {
    if (k == texte.size()) {
      state.PauseTiming();
      b.setText(QString());
      bench::AttendRepos();
      k = 0;
      state.ResumeTiming();
    }
    bool reel = false;
    const qint64 ns = TapeTouche(b, texte[k++], &reel);
    if (ns < 0) {
      state.SkipWithError("a key did not reach the box");
      break;
    }
    reelles += reel;
    pire = std::max(pire, ns);
    articles += m.lstArticles.listCount();
  }
  if (b.text() != texte.left(k)) state.SkipWithError("the keys did not reach the box");
  state.counters["items"] = articles / static_cast<double>(state.iterations());
  // The share of the keys sent through the X server (the others handed to the box).
  state.counters["x_keys"] = reelles / static_cast<double>(state.iterations());
  // The slowest single keystroke: the target holds for each of them, not for their mean.
  state.counters["worst_ms"] = static_cast<double>(pire) / 1e6;
  Module1::bModifie = false;
  Vide(m);
}

// In a new process: the main window on the folder, shown, with a document of n lines; then the
// first keystroke of the process typed into line 0 and timed.
double PremiereToucheMesure(const QStringList& a) {
  if (a.size() != 4) return -1;
  bench::PointeDossier(a[0]);
  Module1::FichierArticles = a[1];
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  const int n = a[3].toInt();
  if (n > 1) {
    modCSV::LoadCSV(Module1::FichierArticles, 1);
    AjouteEtRemplit(m, n, true);
    Module1::bModifie = false;
  }
  ui::TextBox& b = Boite(m, kSaisies[0], 0);
  b.setText(QString());
  bench::AttendRepos();
  // The connection that sends the keys through the X server is opened (and the server's keymap
  // fetched) before anything is timed: the first key times the program, not the sender.
  bench::x::Disponible();
  // The user reads the window a moment before the first key: the program is idle meanwhile.
  QElapsedTimer lecture;
  lecture.start();
  while (lecture.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  bench::AttendRepos();
  bool reel = false;
  const qint64 ns = TapeTouche(b, a[2].at(0), &reel);
  // On a display the first key must be a real one: it is the one that pays the native path.
  if (bench::x::Disponible() && !reel) return -1;
  return ns >= 0 && m.lstArticles.listCount() > 0 && b.text() == a[2] ? ns / 1e9 : -1;
}

// The first keystroke after start-up: "c" (a fifth of the articles) and "a" (nearly all), in an
// empty document and in one of 480 lines.
void PremiereTouche(benchmark::State& state) {
  const QStringList a{D().dir.path(), D().articles[state.range(1)],
                      state.range(0) == 0 ? QStringLiteral("c") : QStringLiteral("a"),
                      QString::number(state.range(2))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "touche", a));
}

}  // namespace

// Page shown (the user's "+" 480 times) and page hidden (a document opened).
BENCHMARK(AjoutEtRemplissage)
    ->ArgNames({"lines", "hidden"})
    ->ArgsProduct({{240, 480}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PremierAjout)
    ->ArgNames({"lines", "hidden"})
    ->ArgsProduct({{240, 480}, {0, 1}})
    ->UseManualTime()
    ->Iterations(bench::Fois(5))
    ->Repetitions(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HauteurPremiereLigne)->ArgName("lines")->Arg(480)->Unit(benchmark::kMillisecond);
BENCHMARK(Touche)
    ->ArgNames({"typed", "full", "lines"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {1, 480}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereTouche)
    ->ArgNames({"letter_a", "full", "lines"})
    ->ArgsProduct({{0, 1}, {0, 1}, {1, 480}})
    ->UseManualTime()
    ->Iterations(bench::Fois(7))
    ->Repetitions(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("touche"), PremiereToucheMesure);
  bench::EnregistreMesure(QStringLiteral("ajout"), PremierAjoutMesure);
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
