// A tiny HTTP server on 127.0.0.1 for tests: every request gets one fixed response (status 0:
// never answers); the paths asked for are kept.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace testenv {

class ServeurHttp {
 public:
  ServeurHttp(int statut, const QByteArray& corps) {
    serveur_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&serveur_, &QTcpServer::newConnection, [this, statut, corps] {
      QTcpSocket* s = serveur_.nextPendingConnection();
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, statut, corps] {
        const QByteArray requete = s->readAll();
        if (!requete.contains("\r\n\r\n") || statut == 0) return;
        chemins_ << requete.split(' ').value(1);
        s->write("HTTP/1.1 " + QByteArray::number(statut) + " X\r\nContent-Length: " +
                 QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps);
        s->disconnectFromHost();
      });
    });
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serveur_.serverPort()); }
  // The paths requested so far ("/brix/version.html").
  const QList<QByteArray>& chemins() const { return chemins_; }

 private:
  QTcpServer serveur_;
  QList<QByteArray> chemins_;
};

}  // namespace testenv
