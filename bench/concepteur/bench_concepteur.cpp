// The layout designer on a layout of 200 elements (zones, columns with their data cells,
// pictures, the logo and the table): every mouse move of a drag of a zone, of a zone's corner and
// of a column heading (target under 8 ms for each move), the designer's step alone and in the
// document window with the page painted again; and an undo step with a full history (target
// under 5 ms); repeated and the first in a new process. Run it on a display
// (QT_QPA_PLATFORM=xcb under Xvfb) as well as offscreen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "common/benchenv.h"
#include "common/processus.h"
#include "docs/frmDoc.h"
#include "document/concepteur.h"
#include "ui/units.h"

namespace {

using namespace modele_doc;

// 150 zones over the page, 20 columns (40 elements), 9 pictures and the logo.
std::unique_ptr<Disposition> Disposition200() {
  auto d = std::make_unique<Disposition>();
  for (int i = 0; i < 150; ++i) {
    Element z = d->Nouveau(Genre::Zone);
    z.Left = 120 + (i % 5) * 1800;
    z.Top = 120 + (i / 5) * 300;
    z.Caption = QStringLiteral("Zone %1").arg(i + 1);
    d->zones.push_back(z);
  }
  for (int k = 0; k < 20; ++k) {
    Element t = d->Nouveau(Genre::Entete);
    t.Left = k * 480;
    t.Width = 460;
    t.Tag = QStringLiteral("<Col%1>").arg(k % 7);
    d->entetes.push_back(t);
    Element c = d->Nouveau(Genre::Donnee);
    c.Left = t.Left;
    c.Width = t.Width;
    d->donnees.push_back(c);
  }
  for (int i = 0; i < 9; ++i) {
    Element im = d->Nouveau(Genre::Image);
    im.Left = 120 + i * 900;
    im.Top = 14000;
    d->images.push_back(im);
  }
  d->logo = d->Nouveau(Genre::Logo);
  d->logo->Top = 12000;
  d->tableau.Top = 9500;
  return d;
}

struct Prise {
  int x, y;
};
// Where a drag starts (page twips): 0 the body of the last zone, 1 the bottom-right corner of
// the last zone, 2 the body of the last column heading.
Prise PrisePour(const Disposition& d, int genre) {
  const Element& z = d.zones.back();
  const Element& t = d.entetes.back();
  switch (genre) {
    case 0: return {z.Left + 400, z.Top + 120};
    case 1: return {z.Left + z.Width - 20, z.Top + z.Height - 20};
    default: return {d.tableau.Left + t.Left + 200, d.tableau.Top + t.Top + 120};
  }
}

// One move of the drag: back and forth by one pixel (15 twips), each move places the element anew.
qint64 UnPas(Concepteur& c, const Prise& p, int k) {
  const int pas = (k % 2 == 0) ? 15 : -15;
  QElapsedTimer t;
  t.start();
  c.SourisBouge(p.x + pas, p.y + pas, true);
  auto poignees = c.Poignees();  // the handles follow at every step
  benchmark::DoNotOptimize(poignees);
  return t.nsecsElapsed();
}

// Every move of the drag timed by Pas(k): the slowest single move, the first one and the count of
// moves over the 8 ms target.
template <class F>
void MesureMouvements(benchmark::State& state, F&& Pas) {
  qint64 pire = 0, premier = -1;
  int lents = 0, k = 0;
  for (auto _ : state) {
    const qint64 ns = Pas(k++);
    if (premier < 0) premier = ns;
    pire = std::max(pire, ns);
    lents += ns > 8'000'000;
  }
  state.counters["worst_ms"] = static_cast<double>(pire) / 1e6;
  state.counters["first_ms"] = static_cast<double>(premier) / 1e6;
  state.counters["over_8ms"] = lents;
}

void Glissement(benchmark::State& state) {
  auto d = Disposition200();
  Concepteur c(*d);
  const Prise p = PrisePour(*d, static_cast<int>(state.range(0)));
  c.SourisBouge(p.x, p.y, false);
  c.SourisBas(p.x, p.y, false);
  MesureMouvements(state, [&](int k) { return UnPas(c, p, k); });
  c.SourisHaut(p.x, p.y);
}

// A history of 50 records over the layout's zones.
void RemplitHistorique(Concepteur& c, const Disposition& d) {
  for (int i = 0; i < Historique::MaxActions; ++i) {
    c.Selectionne(d.zones[static_cast<size_t>(i) % d.zones.size()].id);
    c.ChangeTaille(8 + i % 5);
  }
}

void Annulation(benchmark::State& state) {
  auto d = Disposition200();
  Concepteur c(*d);
  RemplitHistorique(c, *d);
  qint64 pire = 0;
  int lents = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    state.PauseTiming();
    if (c.historique().Nombre() < 2) RemplitHistorique(c, *d);
    state.ResumeTiming();
    t.start();
    if (!c.Annule()) state.SkipWithError("nothing undone");
    const qint64 ns = t.nsecsElapsed();
    pire = std::max(pire, ns);
    lents += ns > 5'000'000;
  }
  state.counters["worst_ms"] = static_cast<double>(pire) / 1e6;
  state.counters["over_5ms"] = lents;
}

// ---- In the document window: the page's mouse events and the repaint ----

void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window shown with the layout of 200 elements, and its page. The screen's pointer is put
// out of the window first: on a display its own moves would reach the page between the timed ones.
QWidget* PageAvecDisposition(FrmDoc& f) {
  QCursor::setPos(1590, 990);
  f.Show();
  PasseEvenements();
  f.Doc() = std::move(*Disposition200());
  f.Concepteur().Selectionne(0);
  PasseEvenements();
  QWidget* page = nullptr;
  for (QObject* o : f.fraDoc.clientWidget()->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && w->width() == ui::toPixels(LargeurPage)) page = w;
  // On a display the window is painted only once the server has shown it.
  for (int i = 0; page && i < 200; ++i) {
    const QWindow* w = page->window()->windowHandle();
    if (w && w->isExposed()) break;
    QThread::msleep(10);
    PasseEvenements();
  }
  page->repaint();
  return page;
}

void Souris(QWidget* page, QEvent::Type type, int xTwips, int yTwips, Qt::MouseButtons boutons) {
  const QPointF p(ui::toPixelsF(xTwips), ui::toPixelsF(yTwips));
  QMouseEvent e(type, p, page->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                boutons, Qt::NoModifier);
  QCoreApplication::sendEvent(page, &e);
}

// One move of the drag on the page, up to the page painted again.
qint64 UnPasFenetre(QWidget* page, const Prise& p, int k) {
  const int pas = (k % 2 == 0) ? 15 : -15;
  QElapsedTimer t;
  t.start();
  Souris(page, QEvent::MouseMove, p.x + pas, p.y + pas, Qt::LeftButton);
  PasseEvenements();
  return t.nsecsElapsed();
}

void GlissementFenetre(benchmark::State& state) {
  FrmDoc& f = frmDoc.get();
  QWidget* page = PageAvecDisposition(f);
  if (!page) {
    state.SkipWithError("no page");
    return;
  }
  const Prise p = PrisePour(f.Doc(), static_cast<int>(state.range(0)));
  Souris(page, QEvent::MouseMove, p.x, p.y, Qt::NoButton);
  Souris(page, QEvent::MouseButtonPress, p.x, p.y, Qt::LeftButton);
  PasseEvenements();
  const int id = f.Concepteur().ElementCourant();
  const Rect avant = *f.Concepteur().RectPage(id);
  MesureMouvements(state, [&](int k) { return UnPasFenetre(page, p, k); });
  // The last move leaves the element 15 twips off its place: the drag really ran.
  if (!id || *f.Concepteur().RectPage(id) == avant) state.SkipWithError("the element did not move");
  Souris(page, QEvent::MouseButtonRelease, p.x, p.y, Qt::NoButton);
  PasseEvenements();
}

// In a new process: the window with the layout shown, then its first drag move, timed alone.
double PremiereFenetreMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  FrmDoc& f = frmDoc.get();
  QWidget* page = PageAvecDisposition(f);
  if (!page) return -1;
  const Prise p = PrisePour(f.Doc(), a[0].toInt());
  Souris(page, QEvent::MouseMove, p.x, p.y, Qt::NoButton);
  Souris(page, QEvent::MouseButtonPress, p.x, p.y, Qt::LeftButton);
  PasseEvenements();
  const int id = f.Concepteur().ElementCourant();
  if (!id) return -1;
  const Rect avant = *f.Concepteur().RectPage(id);
  const qint64 ns = UnPasFenetre(page, p, 0);
  return *f.Concepteur().RectPage(id) == avant ? -1 : ns / 1e9;
}
void PremierGlissementFenetre(benchmark::State& state) {
  const QStringList a{QString::number(state.range(0))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "fenetre", a));
}

// In a new process: the layout made, then the first drag move (argument 0 to 2) or the first
// undo step (argument "annule"), timed alone.
double PremiereMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  auto d = Disposition200();
  Concepteur c(*d);
  if (a[0] == QLatin1String("annule")) {
    RemplitHistorique(c, *d);
    QElapsedTimer t;
    t.start();
    const bool fait = c.Annule();
    const qint64 ns = t.nsecsElapsed();
    return fait ? ns / 1e9 : -1;
  }
  const Prise p = PrisePour(*d, a[0].toInt());
  c.SourisBouge(p.x, p.y, false);
  c.SourisBas(p.x, p.y, false);
  return UnPas(c, p, 0) / 1e9;
}
void PremierGlissement(benchmark::State& state) {
  const QStringList a{QString::number(state.range(0))};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "premier", a));
}
void PremiereAnnulation(benchmark::State& state) {
  const QStringList a{QStringLiteral("annule")};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "premier", a));
}

}  // namespace

// A long drag: a thousand moves.
BENCHMARK(Glissement)
    ->ArgName("prise")
    ->DenseRange(0, 2)
    ->Iterations(bench::Fois(1000))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GlissementFenetre)
    ->ArgName("prise")
    ->DenseRange(0, 2)
    ->Iterations(bench::Fois(300))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Annulation)->Iterations(bench::Fois(1000))->Unit(benchmark::kMicrosecond);
BENCHMARK(PremierGlissement)
    ->ArgName("prise")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(bench::Fois(3))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PremierGlissementFenetre)
    ->ArgName("prise")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereAnnulation)
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("premier"), PremiereMesure);
  bench::EnregistreMesure(QStringLiteral("fenetre"), PremiereFenetreMesure);
  return bench::LanceBenchmarks(argc, argv, [] { frmDoc.reset(); });
}
