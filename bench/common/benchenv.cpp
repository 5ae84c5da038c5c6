// The shared set-up of the benchmarks of the main window (see benchenv.h).
#include "common/benchenv.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/prctl.h>

#include "common/evenements_x.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "platform/processus.h"
#include "platform/regional.h"
#include "ui/dialogs.h"
#include "ui/form.h"

namespace bench {

namespace {

// The dialogs of a benchmark that installed no answers of its own: a benchmark never waits on a
// dialog. Each is refused at once (cancelled, the first of its buttons) and noted, and the
// benchmark program then ends with a failure: its figures timed something else than the work.
class DialoguesRefuses : public ui::QtDialogs {
 public:
  // Raised by Note for each refused dialog and read by LanceBenchmarks, which turns a count above
  // zero into exit status 1, in a child process too.
  int nonRepondus = 0;

  int msgBox(const QString& prompt, int buttons, const QString& title) override {
    Note("message box", title + QStringLiteral(": ") + prompt);
    return ui::msgBoxAnswers(buttons).front();
  }
  bool inputBox(const QString& prompt, const QString& title, const QString&, QString&) override {
    Note("input box", title + QStringLiteral(": ") + prompt);
    return false;
  }
  bool fileDialog(ui::FileRequest& request) override {
    Note("file dialog", request.title);
    return false;
  }
  bool folderDialog(const QString& title, QString&) override {
    Note("folder dialog", title);
    return false;
  }
  bool colorDialog(int&) override {
    Note("colour dialog", QString());
    return false;
  }
  bool fontDialog(ui::Font&, int&) override {
    Note("font dialog", QString());
    return false;
  }
  ui::Menu* popupMenu(ui::Form&, ui::Menu&) override {
    Note("popup menu", QString());
    return nullptr;
  }
  // Returns without showing the form, so the caller goes on at once as if the window had been
  // closed.
  void runModal(ui::Form& form) override { Note("modal window", form.caption()); }

 private:
  void Note(const char* genre, const QString& texte) {
    ++nonRepondus;
    std::fprintf(stderr, "unanswered %s: %s\n", genre, texte.toLocal8Bit().constData());
  }
};

}  // namespace

void PrepareDossier(const QString& dossier, const OptionsDonnees& options) {
  QString erreur;
  if (!GenereDossier(dossier, options, &erreur)) {
    std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
    std::abort();
  }
  PointeDossier(dossier);
}

// Sets only the global paths and touches no disk. TablesPath must be set before the loop, which
// builds the table names from it: "/tmp/d" gives "/tmp/d/Data/Articles.csv".
void PointeDossier(const QString& dossier) {
  Module1::DataPath = Module1::MainPath = dossier;
  Module1::TablesPath = dossier + QStringLiteral("/Data");
  Module1::FichierLangue = dossier + QStringLiteral("/LangueF.ini");
  for (auto [p, n] : {std::pair{&Module1::FichierArticles, "Articles"},
                      {&Module1::FichierClients, "Clients"},
                      {&Module1::FichierJournal, "Journal"},
                      {&Module1::FichierVendeurs, "Vendeurs"},
                      {&Module1::FichierModesP, "ModesP"}})
    *p = Module1::TablesPath + QLatin1Char('/') + QLatin1String(n) + QStringLiteral(".csv");
}

// The variable is looked up once, at the first call, and its mere presence counts, even when empty
// or "0": Fois(500) is then 1, otherwise 500.
int Fois(int N) {
  static const bool essai = std::getenv("BRIX_BENCH_ESSAI") != nullptr;
  return essai ? 1 : N;
}

// Takes its own option out of argv in place, j being the next slot to keep and never ahead of i.
// {prog, --thp_off, --x} with argc 3 becomes {prog, --x} with argc 2 and argv[2] null.
void OptionsProcessus(int& argc, char** argv) {
  int j = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--thp_off") == 0) {
      if (::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0) != 0) {
        std::perror("prctl(PR_SET_THP_DISABLE)");
        std::abort();
      }
      continue;
    }
    argv[j++] = argv[i];
  }
  argc = j;
  argv[argc] = nullptr;
}

// Runs a nested loop until the dispatcher is about to sleep, when the events already queued have
// been handled; a timer not yet due is not waited for. Needs the thread's dispatcher, so the
// QApplication must exist.
void AttendRepos() {
  QEventLoop boucle;
  auto* repartiteur = QThread::currentThread()->eventDispatcher();
  const auto c = QObject::connect(repartiteur, &QAbstractEventDispatcher::aboutToBlock, &boucle,
                                  [&boucle] { boucle.quit(); });
  boucle.exec();
  QObject::disconnect(c);
}

// Without a click through x, both events are delivered synchronously to w itself, so its handlers
// have run on return. w must survive its press handler, as the release goes to the same pointer.
void Clique(QWidget* w) {
  const QPoint milieu = w->rect().center();
  if (x::Disponible() && x::Clique(w->mapToGlobal(milieu))) return;
  const QPointF local(milieu), global(w->mapToGlobal(milieu));
  QMouseEvent appui(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &appui);
  // The button state is the one after the event, hence NoButton here and LeftButton for the press.
  QMouseEvent relache(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &relache);
}

// Targets are functions, asked again at each paint, so a window may be created after this object.
// Construct it before the action awaited: earlier paints are not seen.
AttentePeinture::AttentePeinture(std::vector<std::function<QWidget*()>> cibles)
    : cibles_(std::move(cibles)), peints_(cibles_.size(), false) {
  qApp->installEventFilter(this);
}

AttentePeinture::~AttentePeinture() { qApp->removeEventFilter(this); }

// A paint of a descendant counts for its target, and one paint may satisfy several. False is
// returned so that the widget still gets its event.
bool AttentePeinture::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  for (size_t i = 0; i < cibles_.size(); ++i) {
    if (peints_[i]) continue;
    QWidget* cible = cibles_[i]();
    if (cible && (w == cible || cible->isAncestorOf(w))) peints_[i] = true;
  }
  return false;
}

// The limit is checked between rounds of events: with ms at 100 and nothing happening, the 20 ms
// timer lets it give up at about 120. Marks are never reset, so a later call does not wait for a
// new paint.
bool AttentePeinture::Attend(int ms) {
  QElapsedTimer t;
  t.start();
  QTimer reveil;  // the wait for events ends at least this often
  reveil.start(20);
  while (std::find(peints_.begin(), peints_.end(), false) != peints_.end()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  reveil.stop();
  // The filter marks a target before its paint is handled; running to idle lets the drawing
  // finish. This last wait is not bounded by ms.
  AttendRepos();
  return true;
}

int LanceBenchmarks(int argc, char** argv, const std::function<void()>& fin) {
  OptionsProcessus(argc, argv);
  // The process set up as the program sets itself up (app/programme.cpp).
  platform::PrepareProcessus();
  // Must precede the QApplication, which picks its platform when constructed; a value already set
  // is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's settings stay out of the real home folder.
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/share").toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  QApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  DialoguesRefuses refus;
  ui::setDialogs(&refus);
  // A child run for one measure leaves at once: the windows it made are not taken down.
  if (int code = 0; EstEnfant(argc, argv, &code)) std::_Exit(refus.nonRepondus ? 1 : code);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs while the application and the refusing dialogs are still in place, so a dialog opened
  // here is counted too.
  if (fin) fin();
  // refus is a local: the pointer to it is withdrawn before it is destroyed.
  ui::setDialogs(nullptr);
  if (refus.nonRepondus) {
    std::fprintf(stderr, "%d dialog(s) nobody answered: the figures do not hold\n", refus.nonRepondus);
    return 1;
  }
  return 0;
}

}  // namespace bench
