// bench_datagen: writes a large data folder (32,767 clients and articles, a journal of 60,000
// rows over twelve years) to the folder given on the command line.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "common/datagen.h"
#include "platform/regional.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DOSSIER\n", argv[0]);
    return 2;
  }
  platform::regional::setProfile(platform::regional::fromSystem());
  QString erreur;
  const QString dossier = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!bench::GenereDossier(dossier, {}, &erreur)) {
    std::fprintf(stderr, "%s\n", erreur.toLocal8Bit().constData());
    return 1;
  }
  std::printf("%s\n", dossier.toLocal8Bit().constData());
  return 0;
}
