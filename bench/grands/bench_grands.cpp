// Large files as a user may hold them: a Docs.ini of 10,000 layouts read at the main window's
// opening into its layout menus, and an article table of 100,000 rows read (each under a
// second); the table editor opened on those 100,000 articles, with the memory it holds (target
// under 100 MB). Each is timed in a new process, as the user's first action, and checks what it
// timed: every layout in the menus, every row in the table and in the grid.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "common/benchenv.h"
#include "common/datagen.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "editor/frmMain.h"
#include "lists/frmGestion.h"

namespace {

constexpr int kDispositions = 10000;
constexpr int kArticles = 100000;
constexpr double kMo = 1024.0 * 1024.0;

// One small layout (a few text zones, two columns), written as the program writes it.
QByteArray Disposition(int k) {
  const QByteArray n = QByteArray::number(k);
  QByteArray s = "[Mod\xE8le " + n + "]\r\n";  // Windows-1252, as the file is read
  for (int i = 1; i <= 4; ++i) {
    const QByteArray j = QByteArray::number(i);
    s += "z_Texte" + j + "=Zone " + j + " du mod\xE8le " + n + "\r\nz_Left" + j + "=" +
         QByteArray::number(200 * i) + "\r\nz_Top" + j + "=" + QByteArray::number(300 * i) +
         "\r\nz_Width" + j + "=1800\r\nz_Height" + j + "=255\r\n";
  }
  s += "Tabl_Top=9000\r\nTabl_Height=5000\r\n";
  for (int i = 1; i <= 2; ++i) {
    const QByteArray j = QByteArray::number(i);
    s += "col_Texte" + j + "=<Col" + j + ">\r\ncol_Left" + j + "=" + QByteArray::number(i * 900) +
         "\r\ncol_Width" + j + "=900\r\n";
  }
  return s;
}

// A data folder with 100,000 articles and a Docs.ini of 10,000 layouts.
struct Dossier {
  QTemporaryDir dir;
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.articles = kArticles;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    QByteArray docs;
    for (int k = 1; k <= kDispositions; ++k) docs += Disposition(k);
    QFile f(dir.path() + QStringLiteral("/Docs.ini"));
    if (!f.open(QIODevice::WriteOnly) || f.write(docs) != docs.size()) std::abort();
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

// The memory the process holds (resident set), in bytes.
double Resident() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> champs = f.readAll().split(' ');
  return champs.size() > 1 ? champs[1].toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

double Secondes(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// ---- Measures of a new process: the argument is the data folder -------------------------------

// The main window opened over the folder: its layout menus list every layout of Docs.ini.
double Dispositions(const QStringList& a) {
  bench::PointeDossier(a.value(0));
  QElapsedTimer t;
  t.start();
  FrmMain& m = frmMain.get();
  const double s = Secondes(t);
  return m.mnuPrintId.Count() == kDispositions && m.mnuPrintId[kDispositions - 1].caption() ==
                                                      QStringLiteral("Modèle %1").arg(kDispositions)
             ? s
             : -1;
}

double Table(const QStringList& a) {
  bench::PointeDossier(a.value(0));
  QElapsedTimer t;
  t.start();
  modCSV::LoadCSV(Module1::FichierArticles, 1);
  const double s = Secondes(t);
  return Module1::NbArticles == kArticles &&
                 Module1::TabArticles.value(kArticles).startsWith(QStringLiteral("A100000;"))
             ? s
             : -1;
}

// The article table loaded as the main window holds it, then the editor opened on it and its
// grid painted: the seconds of the opening, and the memory the editor added.
double Editeur(const QStringList& a) {
  bench::PointeDossier(a.value(0));
  Module1::FormatNombre = QStringLiteral("0.00");
  modCSV::LoadCSV(Module1::FichierArticles, 1);
  const double avant = Resident();
  QElapsedTimer t;
  t.start();
  FrmGestion& f = frmGestion.get();
  f.Show();
  f.cmbFiles.setListIndex(1);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  f.MSFlexGrid1.widget()->repaint();
  const double s = Secondes(t);
  const double apres = Resident();
  bench::NoteCompteur(QStringLiteral("table_MB"), avant / kMo);
  bench::NoteCompteur(QStringLiteral("editor_MB"), (apres - avant) / kMo);
  return f.MSFlexGrid1.rows() == kArticles + 1 ? s : -1;
}

void NouveauProcessus(benchmark::State& state, const char* mesure) {
  const QStringList a{D().dir.path()};
  QMap<QString, double> c, pire;
  for (auto _ : state) {
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QString::fromLatin1(mesure), a, &c));
    for (auto it = c.cbegin(); it != c.cend(); ++it) pire[it.key()] = std::max(pire[it.key()], it.value());
  }
  for (auto it = pire.cbegin(); it != pire.cend(); ++it) state.counters[it.key().toStdString()] = it.value();
}

}  // namespace

BENCHMARK_CAPTURE(NouveauProcessus, dispositions, "dispositions")
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, table, "table")
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, editeur, "editeur")
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("dispositions"), Dispositions);
  bench::EnregistreMesure(QStringLiteral("table"), Table);
  bench::EnregistreMesure(QStringLiteral("editeur"), Editeur);
  return bench::LanceBenchmarks(argc, argv, [] {
    frmGestion.reset();
    frmMain.reset();
  });
}
