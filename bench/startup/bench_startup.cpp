// Start-up of the whole program as the user meets it, from the process's start to the main window
// shown and painted and the program idle (nothing left to run before the next user action), with the largest data folder (32,767 clients and articles, a journal of
// 60,000 rows), a folder of half that size and an empty one. Target under 150 ms with the largest.
// Each start is a new process of this program, which runs the program's own start procedure on
// the folder and reports when the main window has painted and the event loop waits for input.
// Run on a display (bench/run.sh) it is what a user waits for; offscreen figures stand beside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/benchenv.h"
#include "common/datagen.h"
#include "core/Module1.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "shell/frmSplash.h"
#include "ui/traductions_qt.h"
#include "platform/processus.h"

namespace {

const char* const kDemarrage = "--demarrage";

// Three homes, each with its data folder where a first start looks for it.
struct Dossiers {
  QTemporaryDir dir;
  QString maison[3];
  Dossiers() {
    const int tailles[3][3] = {{0, 0, 0}, {16384, 16384, 30000}, {32767, 32767, 60000}};
    for (int i = 0; i < 3; ++i) {
      maison[i] = dir.path() + QStringLiteral("/maison%1").arg(i);
      bench::OptionsDonnees o;
      o.clients = tailles[i][0];
      o.articles = tailles[i][1];
      o.lignesJournal = tailles[i][2];
      QString erreur;
      if (!bench::GenereDossier(maison[i] + QStringLiteral("/share/Brix"), o, &erreur)) {
        std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
        std::abort();
      }
    }
  }
};

Dossiers& D() {
  static Dossiers d;
  return d;
}

// One start in a new process; the time until it says that the main window has painted.
void Demarrage(benchmark::State& state) {
  const QString maison = D().maison[state.range(0)];
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), maison);
  env.insert(QStringLiteral("XDG_DATA_HOME"), maison + QStringLiteral("/share"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison + QStringLiteral("/config"));
  // The runtime folder is private to its user, as the toolkit expects.
  const QString run = maison + QStringLiteral("/run");
  QDir().mkpath(run);
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
  if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  double peintures = 0, memoire = 0;
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kDemarrage)});
    bool ok = p.waitForReadyRead(30000);
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    const QByteArray ligne = p.readLine().trimmed();
    const QList<QByteArray> mots = ligne.split(' ');
    ok = ok && mots.size() == 3 && mots[0] == "ok";
    peintures += mots.value(1).toDouble();
    memoire = std::max(memoire, mots.value(2).toDouble());
    ok = p.waitForFinished(30000) && ok;
    if (!ok) state.SkipWithError("the program did not start");
  }
  // The repaints of the splash window's progress bar a start sends to the display.
  state.counters["splash_paints"] = peintures / static_cast<double>(state.iterations());
  // The most memory a start took (the process's peak resident size), in MB.
  state.counters["peak_MB"] = memoire;
}

// The child: the program's start, until the first paint of the main window and then the program
// idle.
class PremierePeinture : public QObject {
 public:
  bool peinte = false;
  int splash = 0;  // paint passes of the splash window's progress bar
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    if (frmMain.isLoaded() && static_cast<QWidget*>(o)->window() == frmMain->widget()->window())
      peinte = true;
    if (frmSplash.isLoaded() && o == frmSplash->lblProgress.widget()) ++splash;
    return false;
  }
};

// The peak resident size of this process so far, in MB (VmHWM of /proc/self/status).
double PicMemoire() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

int Enfant(int argc, char** argv) {
  platform::PrepareProcessus();
  Module1::PrepareDemarrage();
  QApplication app(argc, argv);
  // Qt's texts in French, as the program's own main sets them (app/programme.cpp).
  const auto francais = ui::TraductionsQt();
  if (QLocale::system().language() != QLocale::French)
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  PremierePeinture filtre;
  app.installEventFilter(&filtre);
  if (!Module1::Main()) return 1;
  while (!filtre.peinte) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  bench::AttendRepos();
  std::printf("ok %d %.1f\n", filtre.splash, PicMemoire());
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace

BENCHMARK(Demarrage)
    ->ArgNames({"size"})
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(7)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::OptionsProcessus(argc, argv);
  if (argc >= 2 && qstrcmp(argv[1], kDemarrage) == 0) return Enfant(argc, argv);
  QCoreApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
