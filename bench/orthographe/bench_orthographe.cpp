// The spelling check with the French word list of the wfrench package (346,205 words). Targets:
// the list loaded under 150 ms the first time (timed in a new process, as a user's first check
// meets it), every description box of a 480-line invoice checked under 50 ms (measuring, cutting,
// lookups and mark places; then in the main window, red marks made and painted, run it on a
// display: QT_QPA_PLATFORM=xcb), the suggestions for one word under 30 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFont>
#include <QTemporaryDir>
#include <cstdio>

#include <QCoreApplication>
#include <QEvent>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1_etat.h"
#include "core/modFiles_etat.h"
#include "core/modOrthographe.h"
#include "editor/frmMain.h"
#include "spelling/modOrthographe_dico.h"
#include "spelling/modOrthographe_marques.h"
#include "spelling/modOrthographe_mesure.h"
#include "spelling/modOrthographe_suggestions.h"

namespace {

const QString kSource = QStringLiteral("/usr/share/dict/french");

// A data folder whose tables folder holds dico.txt made from the system's French word list,
// made once.
struct Dossier {
  QTemporaryDir dir;
  QString tables;
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = o.articles = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    tables = Module1::TablesPath;
    if (!modOrthographe::CreeDico(tables, kSource)) {
      std::fprintf(stderr, "cannot make dico.txt from %s (package wfrench)\n",
                   kSource.toLocal8Bit().constData());
      std::abort();
    }
  }
};
const QString& Tables() {
  static Dossier d;
  return d.tables;
}

// Loads the list of the tables folder from scratch (the module's state emptied first).
bool Charge(const QString& tables) {
  modOrthographe::dico = {};
  Module1::TablesPath = tables;
  modOrthographe::ChargeDico();
  return modOrthographe::dico.MotsDico.size() > 300000;
}

// In the new process: one first load.
double UnChargement(const QStringList& a) {
  if (a.size() != 1) return -1;
  QElapsedTimer t;
  t.start();
  const bool ok = Charge(a[0]);
  const qint64 ns = t.nsecsElapsed();
  return ok ? ns / 1e9 : -1;
}

void PremierChargement(benchmark::State& state) {
  const QStringList a{Tables()};
  for (auto _ : state) state.SetIterationTime(bench::MesureNouveauProcessus(state, "charge", a));
}

void ChargementRepete(benchmark::State& state) {
  for (auto _ : state)
    if (!Charge(Tables())) state.SkipWithError("load failed");
}

// The descriptions of a 480-line invoice: ordinary French lines, a few with typing errors, some
// long enough to wrap.
QStringList Descriptions() {
  static const char* const kLignes[] = {
      "Fourniture et pose d'une fenêtre en bois, double vitrage",
      "Main d'oeuvre : remplacement du chauffe-eau électrique",
      "Déplacement du technicien (forfait)",
      "Peinture des murs et du plafond de la chambre, deux couches, finition satinée",
      "Tuyeau de cuivre, raccords et soudure",
      "Remise en état de la toiture aprés la tempête",
      "Nettoyage du chantier et évacuation des gravats",
      "Carrelage sol 30x30, colle et joints compris",
  };
  QStringList r;
  for (int i = 0; i < 480; ++i) r.append(QString::fromUtf8(kLignes[i % 8]));
  return r;
}

void VerificationFacture(benchmark::State& state) {
  if (!Charge(Tables())) state.SkipWithError("load failed");
  const QStringList lignes = Descriptions();
  const modOrthographe::MesureurPolice mesure(QFont(QStringLiteral("DejaVu Sans"), 8), 15);
  const modOrthographe::Boite boite{600, 0, 4800, false};
  int marques = 0;
  for (auto _ : state) {
    marques = 0;
    for (const QString& l : lignes)
      for (const modOrthographe::MotPlace& p : modOrthographe::PlaceMots(l, mesure, boite))
        marques += modOrthographe::MotConnu(p.mot) ? 0 : 1;
    benchmark::DoNotOptimize(marques);
  }
  state.counters["marks"] = marques;
}

// The main window with the 480 descriptions, shown, the option on.
FrmMain& Fenetre() {
  static FrmMain* m = [] {
    Tables();
    FrmMain* f = &frmMain.get();
    f->Show();
    const QStringList lignes = Descriptions();
    for (int i = 0; i < lignes.size(); ++i) {
      if (i > 0) f->AjoutLigneVierge();
      modFiles::bRemplissage = true;
      f->txtD[i].setText(lignes[i]);
      modFiles::bRemplissage = false;
    }
    f->chkOrtho.setValue(ui::vbChecked);
    ui::DoEvents();
    return f;
  }();
  return *m;
}

// Every description box checked in turn as the timer checks it, the marks of each made, shown
// and painted (each check replaces the marks of the one before).
void VerificationFenetre(benchmark::State& state) {
  FrmMain& m = Fenetre();
  if (!Charge(Tables())) state.SkipWithError("load failed");
  int marques = 0;
  for (auto _ : state) {
    marques = 0;
    for (int i = 0; i < m.txtD.Count(); ++i) {
      m.VerifOrthographe(m.txtD[i], 0, 0, false);
      marques += m.picErreur.Count() - 1;
    }
    ui::DoEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["marks"] = marques;
}

const char* const kMots[] = {"bato", "appeller", "élèphant", "préférance", "factur", "chauffage"};

void UneSuggestion(benchmark::State& state) {
  if (!Charge(Tables())) state.SkipWithError("load failed");
  const QString mot = QString::fromUtf8(kMots[state.range(0)]);
  for (auto _ : state) modOrthographe::Suggestions(mot);
  state.SetLabel(mot.toStdString());
  state.counters["suggestions"] = static_cast<double>(modOrthographe::ListeSuggestions.size());
}

}  // namespace

BENCHMARK(PremierChargement)
    ->UseManualTime()->Iterations(bench::Fois(5))->Repetitions(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ChargementRepete)->Unit(benchmark::kMillisecond);
BENCHMARK(VerificationFacture)->Unit(benchmark::kMillisecond);
BENCHMARK(VerificationFenetre)->Unit(benchmark::kMillisecond);
BENCHMARK(UneSuggestion)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("charge"), UnChargement);
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
