// The custom document window opening a layout of 200 elements (150 text zones, 20 table columns
// with their data cells, 10 pictures) as the user meets it: the section read from Docs.ini, the
// page rebuilt and painted (target under 150 ms), repeated and the first in a new process. Run it
// on a display (QT_QPA_PLATFORM=xcb under Xvfb) as well as offscreen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "docs/frmDoc.h"

namespace {

// One layout section of 200 elements, written as the program writes it.
QByteArray Section(const QByteArray& nom) {
  QByteArray s = "[" + nom + "]\r\nimgLeft=7200\r\nimgTop=240\r\nimgWidth=2200\r\nimgheight=700\r\n";
  const auto n = [](int i) { return QByteArray::number(i); };
  for (int i = 1; i <= 150; ++i)
    s += "z_Texte" + n(i) + "=" + (i % 3 == 0 ? "<Client" + n(i % 6) + ">" : "Texte libre numéro " + n(i)) +
         "\r\nz_Left" + n(i) + "=" + n(120 + (i % 5) * 1900) + "\r\nz_Top" + n(i) + "=" +
         n(120 + (i / 5) * 500) + "\r\nz_Width" + n(i) + "=1800\r\nz_Height" + n(i) +
         "=255\r\nz_FontName" + n(i) + "=Arial\r\nz_FontSize" + n(i) + "=" + n(8 + i % 4) +
         "\r\nz_FontBold" + n(i) + "=" + (i % 2 ? "True" : "False") + "\r\nz_FontItalic" + n(i) +
         "=False\r\nz_Color" + n(i) + "=-2147483640\r\nz_Underline" + n(i) + "=False\r\nz_BackColor" +
         n(i) + "=-2147483643\r\nz_Border" + n(i) + "=" + n(i % 2) + "\r\nz_Align" + n(i) + "=" +
         n(i % 3) + "\r\n";
  s += "Tabl_Top=9000\r\nTabl_Height=5000\r\nTabl_Cadre=1\r\nTabl_Titre=0\r\n";
  for (int i = 1; i <= 20; ++i)
    s += "col_Texte" + n(i) + "=<Col" + n(i % 7) + ">\r\ncol_Left" + n(i) + "=" + n((i - 1) * 480) +
         "\r\ncol_Top" + n(i) + "=100\r\ncol_Width" + n(i) + "=480\r\ncol_Height" + n(i) +
         "=255\r\ncol_FontName" + n(i) + "=Arial\r\ncol_FontSize" + n(i) + "=9\r\ndata_FontName" +
         n(i) + "=Arial\r\ndata_FontSize" + n(i) + "=8\r\n";
  for (int i = 1; i <= 10; ++i)
    s += "img_Path" + n(i) + "=/nulle/part/image" + n(i) + ".png\r\nimg_Left" + n(i) + "=" +
         n(120 + i * 900) + "\r\nimg_Top" + n(i) + "=14500\r\nimg_Width" + n(i) +
         "=800\r\nimg_Height" + n(i) + "=800\r\n";
  return s;
}

QTemporaryDir& Dossier() {
  static QTemporaryDir* d = [] {
    auto* dir = new QTemporaryDir;
    QFile f(dir->path() + "/Docs.ini");
    if (!f.open(QIODevice::WriteOnly)) std::abort();
    f.write(Section("Grand A") + Section("Grand B"));
    f.close();
    Module1::DataPath = dir->path();
    return dir;
  }();
  return *d;
}

void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens layout Index and paints the page at once, as the screen shows it.
bool Ouvre(FrmDoc& f, int Index) {
  f.OuvreDoc(Index);
  f.fraDoc.widget()->repaint();
  PasseEvenements();
  return f.Doc().zones.size() == 150 && f.Doc().entetes.size() == 20 && f.Doc().images.size() == 10;
}

FrmDoc& Fenetre() {
  static FrmDoc* f = [] {
    Dossier();
    FrmDoc* w = &frmDoc.get();
    w->Show();
    PasseEvenements();
    return w;
  }();
  return *f;
}

// Repeated: the two layouts in turn, so that every opening rebuilds the whole page.
void Ouverture(benchmark::State& state) {
  FrmDoc& f = Fenetre();
  int k = 0;
  for (auto _ : state)
    if (!Ouvre(f, k++ % 2)) state.SkipWithError("layout not read whole");
}

double PremiereOuvertureMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  Module1::DataPath = a[0];
  FrmDoc& f = frmDoc.get();
  f.Show();
  PasseEvenements();
  QElapsedTimer t;
  t.start();
  const bool ok = Ouvre(f, 0);
  const qint64 ns = t.nsecsElapsed();
  return ok ? ns / 1e9 : -1;
}
void PremiereOuverture(benchmark::State& state) {
  const QStringList a{Dossier().path()};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "ouverture", a));
}

}  // namespace

BENCHMARK(Ouverture)->Unit(benchmark::kMillisecond);
BENCHMARK(PremiereOuverture)
    ->UseManualTime()->Iterations(bench::Fois(3))->Repetitions(bench::Fois(2))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ouverture"), PremiereOuvertureMesure);
  return bench::LanceBenchmarks(argc, argv, [] { frmDoc.reset(); });
}
