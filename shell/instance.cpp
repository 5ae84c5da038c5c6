// Single running program on a QLocalServer: a later start connects, sends one request and ends;
// the running program, on that request, brings its main window to the front.
#include "shell/instance.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QWidget>

#include "core/messages.h"

namespace instance {

namespace {

const QByteArray kDemande = QByteArrayLiteral("activer\n");
QPointer<QLocalServer> g_serveur;

void Ecoute(const QString& Nom) {
  auto* serveur = new QLocalServer(qApp);
  serveur->setSocketOptions(QLocalServer::UserAccessOption);
  if (!serveur->listen(Nom)) {
    // Nobody answered: what remains of the socket is left over from a program that ended.
    QLocalServer::removeServer(Nom);
    if (!serveur->listen(Nom)) {
      delete serveur;
      return;
    }
  }
  QObject::connect(serveur, &QLocalServer::newConnection, serveur, [serveur] {
    while (QLocalSocket* s = serveur->nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
        if (s->readAll().contains(kDemande.trimmed()) && Activation) Activation();
      });
    }
  });
  g_serveur = serveur;
}

}  // namespace

QString NomServeur() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir(runtime).exists())
    return QDir(runtime).filePath(QStringLiteral("brix-facturation"));
  const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
  return QStringLiteral("brix-facturation-") + user;
}

bool AutreInstance(const QString& Nom) {
  {
    QLocalSocket s;
    s.connectToServer(Nom);
    if (s.waitForConnected(1000)) {
      s.write(kDemande);
      s.waitForBytesWritten(1000);
      s.disconnectFromServer();
      if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(1000);
      return true;
    }
  }
  if (g_serveur) {
    g_serveur->close();
    delete g_serveur;
  }
  Ecoute(Nom);
  return false;
}

void Libere() {
  if (g_serveur) {
    g_serveur->close();
    delete g_serveur;
  }
}

void ActiveFenetrePrincipale() {
  const QWidgetList fenetres = QApplication::topLevelWidgets();
  for (QWidget* w : fenetres) {
    if (!w->isVisible() || !w->windowTitle().startsWith(core::NomProgramme)) continue;
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
    return;
  }
}

}  // namespace instance
