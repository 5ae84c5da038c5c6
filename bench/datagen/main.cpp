// bench_datagen: writes a large data folder (32,767 clients and articles, a journal of 60,000
// rows over twelve years) to the folder given on the command line. With --statistiques, also the
// paid invoices of the years the statistics read, up to this one (the last ten and this one,
// 3,000 a year of 20 lines each, none dated after today). With
// --facture N, also an invoice of N lines in this year's folder, to open by hand. With --help (or
// -h) it prints its usage and makes nothing.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "common/datagen.h"
#include "common/datagen_stat.h"
#include "common/facture.h"
#include "platform/regional.h"

namespace {

void Usage(std::FILE* f, const char* programme) {
  std::fprintf(f, "usage: %s DOSSIER [--statistiques | --facture LIGNES]\n", programme);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Asked for help anywhere on the line: the usage, and nothing made.
  for (int i = 1; i < argc; ++i)
    if (QLatin1String(argv[i]) == QLatin1String("--help") || QLatin1String(argv[i]) == QLatin1String("-h")) {
      Usage(stdout, argv[0]);
      return 0;
    }
  const bool statistiques = argc == 3 && QLatin1String(argv[2]) == QLatin1String("--statistiques");
  const int lignes = argc == 4 && QLatin1String(argv[2]) == QLatin1String("--facture") ? atoi(argv[3]) : 0;
  // The folder is never an option: "-x" first is an option this program does not know.
  if ((argc != 2 && !statistiques && lignes <= 0) || argv[1][0] == '-') {
    Usage(stderr, argv[0]);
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
  if (lignes > 0) {
    const vur::Document d = bench::GenereFacture(1, lignes);
    const QString annee = dossier + QStringLiteral("/%1").arg(QDate::currentDate().year());
    QFile f(annee + '/' + d.Info6 + '_' + d.NFacture + '_' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
            QStringLiteral(".vur"));
    if (!QDir().mkpath(annee) || !f.open(QIODevice::WriteOnly) || f.write(vur::Ecrit(d)) < 0) {
      std::fprintf(stderr, "%s\n", f.fileName().toLocal8Bit().constData());
      return 1;
    }
  }
  std::printf("%s\n", dossier.toLocal8Bit().constData());
  return 0;
}
