// The desktop launcher: QStandardPaths finds the program, QProcess starts it in the user's
// environment.
#include "platform/lanceur.h"

#include <QProcess>
#include <QStandardPaths>

#include "platform/processus.h"
#include "platform/remise.h"

namespace lanceur {

namespace {

// The environment has to be set before the start, and the detached program goes on running once p
// is destroyed on return.
bool LanceDetache(const QString& Programme, const QStringList& Arguments) {
  QProcess p;
  p.setProgram(Programme);
  p.setArguments(Arguments);
  p.setProcessEnvironment(platform::EnvironnementUtilisateur());
  return p.startDetached();
}

Systeme systeme() {
  // The empty third member makes Interroge run the real program.
  return {[](const QString& p) { return QStandardPaths::findExecutable(p); }, LanceDetache, {}};
}

Systeme& courant() {
  static Systeme s = systeme();
  return s;
}

// The system's own search and start, as at a fresh start of the process (platform/remise.h).
const bool kRemiseSysteme =
    platform::remise::Enregistre(platform::remise::Rang::Base, [] { courant() = systeme(); });

}  // namespace

Systeme installe(Systeme s) {
  Systeme ancien = courant();
  // The lance member alone decides: installe({}) puts the system's launcher back, while one that
  // has lance must bring cherche too, since Cherche calls it unchecked.
  courant() = s.lance ? std::move(s) : systeme();
  return ancien;
}

QString Cherche(const QString& Programme) { return courant().cherche(Programme); }

bool Lance(const QString& Programme, const QStringList& Arguments, QString* Erreur) {
  if (courant().lance(Programme, Arguments)) return true;
  if (Erreur) *Erreur = QStringLiteral("Le programme « %1 » n'a pas pu être lancé.").arg(Programme);
  return false;
}

QByteArray Interroge(const QString& Programme, const QStringList& Arguments, int DelaiMs) {
  if (courant().interroge) return courant().interroge(Programme, Arguments);
  QProcess p;
  p.setProcessEnvironment(platform::EnvironnementUtilisateur());
  // A program that reads its standard input meets its end at once instead of waiting until the
  // delay runs out.
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(Programme, Arguments);
  // Also false when the program could not start. After a kill, up to 1000 ms more let it end
  // before p is destroyed.
  if (!p.waitForFinished(DelaiMs)) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  // The exit code is not looked at.
  return p.readAllStandardOutput();
}

QString ProgrammeAssocie(const QString& Outil, const QString& TypeMime) {
  const QString outil = Cherche(Outil);
  if (outil.isEmpty()) return {};
  const QString xdgMime = Cherche(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty()) return {};
  const QStringList question{QStringLiteral("query"), QStringLiteral("default"), TypeMime};
  // Only whether an answer came counts: "viewer.desktop\n" gives the path of Outil, "\n" gives "".
  return Interroge(xdgMime, question, 5000).trimmed().isEmpty() ? QString() : outil;
}

}  // namespace lanceur
