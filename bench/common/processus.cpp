// Measures taken in a new process of the benchmark program (see processus.h).
#include "common/processus.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace bench {

namespace {

// Shared by both sides: the parent passes it first, then the measure's name and its arguments, as
// in "--mesure premier 2".
const char* const kOption = "--mesure";

QMap<QString, double>& Notes() {
  static QMap<QString, double> n;
  return n;
}

QMap<QString, Mesure>& Mesures() {
  static QMap<QString, Mesure> m;
  return m;
}

}  // namespace

// A name noted twice keeps its last value. It must hold no space: "max rss 12" would reach the
// parent as three words and fail the whole measure.
void NoteCompteur(const QString& nom, double valeur) { Notes().insert(nom, valeur); }

void EnregistreMesure(const QString& nom, Mesure mesure) { Mesures().insert(nom, std::move(mesure)); }

double MesureNouveauProcessus(benchmark::State& state, const QString& nom,
                              const QStringList& arguments, QMap<QString, double>* compteurs) {
  QProcess p;
  // Only standard output is read as results, so the child's errors go straight to this process's
  // own.
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(QCoreApplication::applicationFilePath(), QStringList{kOption, nom} + arguments);
  bool ok = false;
  double secondes = 0;
  // A child that cannot start, or runs past two minutes, also ends up here as a failure.
  if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
    // The seconds on the first line, then a line "name value" for each figure noted.
    const QList<QByteArray> lignes = p.readAllStandardOutput().trimmed().split('\n');
    secondes = lignes.value(0).trimmed().toDouble(&ok);
    // Stops at the first malformed line; figures already put in compteurs stay there although 0 is
    // returned.
    for (qsizetype i = 1; ok && i < lignes.size(); ++i) {
      const QList<QByteArray> mots = lignes[i].trimmed().split(' ');
      bool nombre = false;
      const double v = mots.value(1).toDouble(&nombre);
      if (mots.size() != 2 || !nombre) ok = false;
      else if (compteurs) compteurs->insert(QString::fromUtf8(mots[0]), v);
    }
  }
  if (!ok || secondes < 0) {
    state.SkipWithError("the measure failed in its process");
    return 0;
  }
  return secondes;
}

// Leaves *code untouched when it returns false.
bool EstEnfant(int argc, char** argv, int* code) {
  if (argc < 3 || qstrcmp(argv[1], kOption) != 0) return false;
  QStringList arguments;
  for (int i = 3; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const auto m = Mesures().constFind(QString::fromLocal8Bit(argv[2]));
  // An unknown name counts as a failed measure, -1. The measure runs before the notes are printed
  // because it fills them.
  const double secondes = m == Mesures().constEnd() ? -1 : (*m)(arguments);
  std::printf("%.9f\n", secondes);
  for (auto it = Notes().cbegin(); it != Notes().cend(); ++it)
    std::printf("%s %.6f\n", it.key().toUtf8().constData(), it.value());
  std::fflush(stdout);
  *code = secondes < 0 ? 1 : 0;
  return true;
}

}  // namespace bench
