// Backup of the generator's largest data folder (the largest tables, a journal of 60,000 rows and
// eleven years of paid invoices): the copy alone, and the backup frame's command in a shown window
// with its progress bar (run on a display: QT_QPA_PLATFORM=xcb), both in a new process (a user's
// first backup) and repeated. Each backup goes to a new folder, removed outside the timing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/datagen.h"
#include "common/datagen_stat.h"
#include "common/processus.h"
#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "backup/sauvegarde.h"
#include "settings/frmParam_sauvegarde.h"
#include "platform/regional.h"
#include "ui/form.h"

namespace {

// The generated data folder, made once for the process (or named by the parent process).
struct Donnees {
  QTemporaryDir dir;
  QString data, cibles;
  qint64 fichiers = 0, octets = 0;
  explicit Donnees(const QString& existant = {}) {
    data = existant.isEmpty() ? dir.path() + QStringLiteral("/Brix") : existant;
    if (existant.isEmpty()) {
      bench::PrepareDossier(data, {});
      QString erreur;
      if (!bench::GenereFacturesPayees(data, {}, &erreur)) {
        std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
        std::abort();
      }
    } else {
      bench::PointeDossier(data);
    }
    cibles = QFileInfo(data).absolutePath() + QStringLiteral("/sauvegardes");
    QDir().mkpath(cibles);
    QDirIterator it(data, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      ++fichiers;
      octets += it.fileInfo().size();
    }
  }
};

Donnees& D() {
  static Donnees d;
  return d;
}

void Compteurs(benchmark::State& state) {
  state.counters["fichiers"] = double(D().fichiers);
  state.counters["Mo"] = double(D().octets) / (1024.0 * 1024.0);
}

// The backup frame in a window of its own, shown; every question answered Yes.
struct Fenetre : ui::Form {
  Fenetre() : ui::Form(QStringLiteral("frmParam")), cadre(onglet, bas) {
    Move(0, 0, 10845, 8190);
    onglet.Move(0, 0, 10500, 6000);
    bas.Move(0, 6000, 10500, 1500);
    cadre.fraBackup.Move(5400, 2880);
  }
  void Form_Load() override { cadre.Form_Load(); }
  ui::Frame onglet{this}, bas{this};
  CadreSauvegarde cadre;
};

// One backup through the frame into a new folder under Cibles; the seconds it took, negative when
// no backup was made.
double SauvegardeFenetre(Fenetre& f, const QString& Cibles, int n) {
  const QString dossier = Cibles + QStringLiteral("/f") + QString::number(n);
  QDir().mkpath(dossier);
  f.cadre.Dir1.setText(dossier);
  bool termine = false;
  core::MsgBox = [&termine](const QString& t, int, const QString&) {
    if (t.startsWith(modFiles::TexteMessage(26))) termine = true;
    return int(core::vbYes);
  };
  QElapsedTimer t;
  t.start();
  f.cadre.cmdBackup.click();
  QApplication::processEvents();
  const double s = t.nsecsElapsed() / 1e9;
  nettoyage::SupprimeTemporaire(dossier);
  return termine ? s : -1;
}

void Copie(benchmark::State& state) {
  Compteurs(state);
  int n = 0;
  core::MsgBox = [](const QString&, int, const QString&) { return int(core::vbOK); };
  for (auto _ : state) {
    const QString cible = D().cibles + QStringLiteral("/c") + QString::number(++n);
    if (!sauvegarde::SauveDossier(D().data, cible)) state.SkipWithError("backup failed");
    state.PauseTiming();
    nettoyage::SupprimeTemporaire(cible);
    state.ResumeTiming();
  }
}

void Cadre(benchmark::State& state) {
  Compteurs(state);
  Fenetre f;
  f.Show();
  QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    const double s = SauvegardeFenetre(f, D().cibles, ++n);
    if (s < 0) state.SkipWithError("backup failed");
    state.SetIterationTime(s);
  }
  f.Unload();
}

// In a new process: the window shown, then one backup through its frame.
double PremiereMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  static Donnees d(a[0]);
  if (!Module1::ChangeDossier(d.data, true)) return -1;
  Fenetre f;
  f.Show();
  QApplication::processEvents();
  const double s = SauvegardeFenetre(f, d.cibles, 0);
  f.Unload();
  return s;
}

void PremiereCadre(benchmark::State& state) {
  Compteurs(state);
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, "cadre", {D().data}));
}

BENCHMARK(Copie)->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(3));
BENCHMARK(Cadre)->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(3))->UseManualTime();
BENCHMARK(PremiereCadre)
    ->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(2))->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("cadre"), PremiereMesure);
  return bench::LanceBenchmarks(argc, argv);
}
