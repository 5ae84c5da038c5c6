/*
 * Learns a display number from Xvfb through a pipe and hands it to child test processes as
 * DISPLAY. The constructor sets nom_ only when a number was read and the server still runs; a
 * failed start fills journal_ instead, and with no Xvfb or no pipe both stay empty. LanceTest uses
 * nom_ unchecked, so ok() has to hold before it is called.
 */
#include "tests/common/affichage_x.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace testenv {

namespace {
QString Xvfb() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }
}  // namespace

bool AffichageX::installe() { return !Xvfb().isEmpty(); }

AffichageX::AffichageX() {
  if (!installe()) return;
  // Xvfb writes the number of the display it took on descriptor 3 once it accepts clients.
  int tube[2];
  if (::pipe2(tube, O_CLOEXEC) != 0) return;
  serveur_ = std::make_unique<QProcess>();
  serveur_->setProcessChannelMode(QProcess::MergedChannels);
  const int ecriture = tube[1];
  serveur_->setChildProcessModifier([ecriture] {
    // dup2 clears close-on-exec on the copy, but does nothing when both descriptors are equal; a
    // pipe end already numbered 3 needs the flag cleared by hand to survive the exec.
    if (ecriture == 3) ::fcntl(3, F_SETFD, 0);
    else ::dup2(ecriture, 3);
  });
  serveur_->start(Xvfb(), {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"),
                           QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ::close(tube[1]);
  serveur_->waitForStarted(10000);
  QByteArray lu;
  const QDeadlineTimer limite(20000);
  // Closing the parent's write end above lets a dead server show as end of file; poll returns at
  // least every 100 ms so the limit is checked.
  while (!lu.contains('\n') && !limite.hasExpired()) {
    pollfd p{tube[0], POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      char c[16];
      const ssize_t n = ::read(tube[0], c, sizeof c);
      if (n <= 0) break;  // the server ended without a display
      lu.append(c, n);
    }
  }
  ::close(tube[0]);
  // 0 is a valid display, so the flag, not the number, tells failure: "0\n" gives ":0".
  bool nombre = false;
  const int numero = lu.trimmed().toInt(&nombre);
  if (nombre && serveur_->state() == QProcess::Running) nom_ = QStringLiteral(":%1").arg(numero);
  else
    journal_ = QStringLiteral("Xvfb (%1) : « %2 »\n").arg(serveur_->state()).arg(QString::fromLatin1(lu)) +
               QString::fromLocal8Bit(serveur_->readAll());
}

AffichageX::~AffichageX() {
  if (!serveur_ || serveur_->state() == QProcess::NotRunning) return;
  serveur_->terminate();
  if (!serveur_->waitForFinished(10000)) serveur_->kill();
  serveur_->waitForFinished(5000);
}

int AffichageX::LanceTest(const QString& Test, const QString& Marque, QString* Sortie, const QString& Valeur) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), nom_);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("XAUTHORITY"));
  env.insert(Marque, Valeur);
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + Test});
  const bool fini = p.waitForFinished(120000);
  if (!fini) {
    p.kill();
    p.waitForFinished(5000);
  }
  if (Sortie) *Sortie = QString::fromLocal8Bit(p.readAll());
  // -1 stands for a timeout, a crash or a child that did not start.
  return fini && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace testenv
