// bench_datagen: writes a large data folder (32,767 clients and articles, a journal of 60,000
// rows over twelve years) to the folder given on the command line. With --statistiques, also the
// paid invoices of the twelve years the statistics read (3,000 a year of 20 lines each).
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "common/datagen.h"
#include "common/datagen_stat.h"
#include "platform/regional.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool statistiques = argc == 3 && QLatin1String(argv[2]) == QLatin1String("--statistiques");
  if (argc != 2 && !statistiques) {
    std::fprintf(stderr, "usage: %s DOSSIER [--statistiques]\n", argv[0]);
    return 2;
  }
  platform::regional::setProfile(platform::regional::fromSystem());
  QString erreur;
  const QString dossier = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!bench::GenereDossier(dossier, {}, &erreur) ||
      (statistiques && !bench::GenereFacturesPayees(dossier, {}, &erreur))) {
    std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
    return 1;
  }
  std::printf("%s\n", dossier.toLocal8Bit().constData());
  return 0;
}
