// Start-up of the whole program as the user meets it, from the process's start to the main window
// shown and painted and the program idle (nothing left to run before the next user action), with the largest data folder (32,767 clients and articles, a journal of
// 60,000 rows), a folder of half that size and an empty one. Target under 150 ms with the largest.
// Each start is a new process of this program, which runs the program's own start procedure on
// the folder and reports when the main window has painted and the event loop waits for input.
// Size 3 is the empty folder with a record of 256 interrupted saves naming invoices of 7.5 MB
// each, as a stopped program may leave it (target under 20 s on a loaded machine, its peak memory
// far below a gigabyte: the start reads a bounded part of them); the record is put back before
// each start.
// Run on a display (bench/run.sh) it is what a user waits for; offscreen figures stand beside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/benchenv.h"
#include "common/datagen.h"
#include "common/evenements_x.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "document/enregistrement_en_cours.h"
#include "document/fichiers_documents.h"
#include "document/vur.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "shell/frmSplash.h"
#include "ui/traductions_qt.h"
#include "platform/processus.h"

namespace {

const char* const kDemarrage = "--demarrage";
const char* const kPrepare = "--notes";
constexpr int kMaisons = 4;

// Four homes, each with its data folder where a first start looks for it, made the first time a
// start asks for it (a benchmark chosen alone pays only for its own); the last one holds the
// record of interrupted saves (its bytes kept in record, put back before each start).
struct Dossiers {
  QTemporaryDir dir;
  QString maison[kMaisons];
  QByteArray record;

  const QString& Maison(int Taille) {
    if (maison[Taille].isEmpty()) Prepare(Taille);
    return maison[Taille];
  }

 private:
  void Prepare(int i) {
    const int tailles[kMaisons][3] = {{0, 0, 0}, {16384, 16384, 30000}, {32767, 32767, 60000}, {0, 0, 0}};
    const QString chemin = dir.path() + QStringLiteral("/maison%1").arg(i);
    bench::OptionsDonnees o;
    o.clients = tailles[i][0];
    o.articles = tailles[i][1];
    o.lignesJournal = tailles[i][2];
    QString erreur;
    if (!bench::GenereDossier(chemin + QStringLiteral("/share/Brix"), o, &erreur)) {
      std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
      std::abort();
    }
    if (i == kMaisons - 1) {
      // The invoices and their notes, written by a process of this program that opens the folder
      // as the program does (its year's folders, named in the interface's language).
      const QString data = chemin + QStringLiteral("/share/Brix");
      QProcess p;
      p.setProcessChannelMode(QProcess::ForwardedChannels);
      p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPrepare), data});
      QFile f(data + u'/' + encours::kFichier);
      if (!p.waitForFinished(600000) || p.exitCode() != 0 || !f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "the record of interrupted saves could not be made\n");
        std::abort();
      }
      record = f.readAll();
    }
    maison[i] = chemin;
  }
};

// The child that writes 256 invoices of 7.5 MB into the data folder Data, each named by a note of
// the record as a save stopped before its counter and journal leaves it.
int PrepareNotes(const QString& Data) {
  Module1::FichierLangue = Data + QStringLiteral("/LangueF.ini");
  if (!Module1::ChangeDossier(Data, true)) return 1;
  QString annee;
  if (!Module1::CreeRepAnnee(annee)) return 1;
  const QString dossier = modFiles::DossierEtat(annee, 2, 1);
  QString description;
  description.reserve(7500 * 1024);
  for (int mot = 0; description.size() < 7500 * 1024; ++mot)
    description += QStringLiteral("carrelage%1").arg(mot % 97) + (mot % 10 == 9 ? QStringLiteral("\r\n") : QStringLiteral(" "));
  description.truncate(7500 * 1024);
  for (int i = 1; i <= encours::kNotesMax; ++i) {
    vur::Document d;
    d.Info[0] = d.Info6 = QStringLiteral("Client banc");
    d.Type = QStringLiteral("1");
    d.NFacture = QStringLiteral("F-%1-%2").arg(annee).arg(i);
    vur::LigneDocument l;
    l.Descr = description;
    l.Unit = QStringLiteral("12,50");
    l.Quant = QStringLiteral("1");
    l.Tva = QStringLiteral("1");
    d.Lignes.push_back(l);
    const QString fichier = dossier + QStringLiteral("/Client banc_%1_20240315.vur").arg(d.NFacture);
    const QByteArray octets = vur::Ecrit(d);
    QFile out(fichier);
    if (octets.size() > vur::TailleMax || !out.open(QIODevice::WriteOnly) || out.write(octets) != octets.size())
      return 1;
    out.close();
    encours::Note n = encours::NotePour(Data, fichier, octets);
    n.famille = 2;
    n.numero = d.NFacture;
    n.compteur = QString::number(i + 1);
    n.journal = true;
    n.etat = 1;
    if (!encours::Ajoute(Data, n)) return 1;
  }
  return 0;
}

Dossiers& D() {
  static Dossiers d;
  return d;
}

// One start in a new process; the time until it says that the main window has painted.
void Demarrage(benchmark::State& state) {
  const QString maison = D().Maison(int(state.range(0)));
  const bool notes = state.range(0) == kMaisons - 1;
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
  const QString record = maison + QStringLiteral("/share/Brix/") + encours::kFichier;
  for (auto _ : state) {
    if (notes) {
      QFile f(record);
      if (!f.open(QIODevice::WriteOnly) || f.write(D().record) != D().record.size()) {
        state.SkipWithError("the record could not be put back");
        break;
      }
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kDemarrage)});
    bool ok = p.waitForReadyRead(notes ? 120000 : 30000);
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    const QByteArray ligne = p.readLine().trimmed();
    const QList<QByteArray> mots = ligne.split(' ');
    ok = ok && mots.size() == 3 && mots[0] == "ok";
    peintures += mots.value(1).toDouble();
    memoire = std::max(memoire, mots.value(2).toDouble());
    ok = p.waitForFinished(30000) && ok;
    // The start completed the first notes: the record it leaves is shorter.
    if (ok && notes) {
      QFile f(record);
      ok = f.open(QIODevice::ReadOnly) && f.size() < D().record.size();
    }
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
  // The start with a record it cannot complete at once ends with a message box that says so: on a
  // display it is answered as a user answers it, with Enter through the X server, once per box.
  QTimer repond;
  QPointer<QWidget> repondue;
  QObject::connect(&repond, &QTimer::timeout, [&repondue] {
    QWidget* boite = QApplication::activeModalWidget();
    if (!boite || boite == repondue || !boite->isVisible() || !boite->isActiveWindow()) return;
    repondue = boite;
    bench::x::ToucheSym(0xff0d);  // Return
  });
  if (bench::x::Disponible()) repond.start(20);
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
    ->DenseRange(0, kMaisons - 1)
    ->UseManualTime()
    ->Iterations(bench::Fois(7))
    ->Repetitions(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::OptionsProcessus(argc, argv);
  if (argc >= 2 && qstrcmp(argv[1], kDemarrage) == 0) return Enfant(argc, argv);
  if (argc >= 3 && qstrcmp(argv[1], kPrepare) == 0) {
    QApplication app(argc, argv);
    return PrepareNotes(QString::fromLocal8Bit(argv[2]));
  }
  QCoreApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
