// The shared set-up of the benchmarks of the main window (see benchenv.h).
#include "common/benchenv.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/prctl.h>

#include "common/processus.h"
#include "core/Module1.h"
#include "platform/processus.h"
#include "platform/regional.h"

namespace bench {

void PrepareDossier(const QString& dossier, const OptionsDonnees& options) {
  QString erreur;
  if (!GenereDossier(dossier, options, &erreur)) {
    std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
    std::abort();
  }
  PointeDossier(dossier);
}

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

void AttendRepos() {
  QEventLoop boucle;
  auto* repartiteur = QThread::currentThread()->eventDispatcher();
  const auto c = QObject::connect(repartiteur, &QAbstractEventDispatcher::aboutToBlock, &boucle,
                                  [&boucle] { boucle.quit(); });
  boucle.exec();
  QObject::disconnect(c);
}

int LanceBenchmarks(int argc, char** argv, const std::function<void()>& fin) {
  OptionsProcessus(argc, argv);
  // The process set up as the program sets itself up (app/programme.cpp).
  platform::PrepareProcessus();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The program's settings stay out of the real home folder.
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/share").toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
  QApplication app(argc, argv);
  platform::regional::setProfile(platform::regional::french());
  // A child run for one measure leaves at once: the windows it made are not taken down.
  if (int code = 0; EstEnfant(argc, argv, &code)) std::_Exit(code);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (fin) fin();
  return 0;
}

}  // namespace bench
