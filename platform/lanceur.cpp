// The desktop launcher: QStandardPaths finds the program, QProcess starts it detached.
#include "platform/lanceur.h"

#include <QProcess>
#include <QStandardPaths>

namespace lanceur {

namespace {

Systeme systeme() {
  return {[](const QString& p) { return QStandardPaths::findExecutable(p); },
          [](const QString& p, const QStringList& a) { return QProcess::startDetached(p, a); }};
}

Systeme& courant() {
  static Systeme s = systeme();
  return s;
}

}  // namespace

Systeme installe(Systeme s) {
  Systeme ancien = courant();
  courant() = s.lance ? std::move(s) : systeme();
  return ancien;
}

QString Cherche(const QString& Programme) { return courant().cherche(Programme); }
bool Lance(const QString& Programme, const QStringList& Arguments) {
  return courant().lance(Programme, Arguments);
}

}  // namespace lanceur
