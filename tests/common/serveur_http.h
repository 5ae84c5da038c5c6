// Tiny HTTP servers on 127.0.0.1 for tests: one that gives every request one fixed response
// (status 0: never answers) and keeps the paths asked for; one that never stops sending.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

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

// A hostile server on 127.0.0.1: every request gets a success status and then a body that never
// ends, either as fast as the connection takes it or one byte at a time every few milliseconds
// (so that a connection is never idle). Longueur, when not 0, is the length the headers announce.
class ServeurSansFin {
 public:
  enum Debit { Rapide, GoutteAGoutte };
  explicit ServeurSansFin(Debit debit, qint64 longueur = 0) {
    serveur_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&serveur_, &QTcpServer::newConnection, [this, debit, longueur] {
      QTcpSocket* s = serveur_.nextPendingConnection();
      QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, debit, longueur] {
        if (!s->readAll().contains("\r\n\r\n")) return;
        QByteArray entete = "HTTP/1.1 200 OK\r\n";
        if (longueur > 0) entete += "Content-Length: " + QByteArray::number(longueur) + "\r\n";
        s->write(entete + "\r\n");
        if (debit == Rapide) {
          // Another block each time the last has gone, up to a ceiling that keeps a test that
          // fails from taking the machine's memory.
          const QByteArray bloc(64 * 1024, '<');
          QObject::connect(s, &QTcpSocket::bytesWritten, s, [this, s, bloc] {
            if (s->bytesToWrite() == 0 && envoyes_ < (qint64(1) << 31)) envoyes_ += s->write(bloc);
          });
        } else {
          auto* goutte = new QTimer(s);
          QObject::connect(goutte, &QTimer::timeout, s, [this, s] { envoyes_ += s->write("<"); });
          goutte->start(20);
        }
        // The client's close is seen as the end of the stream or as a failed write.
        QObject::connect(s, &QTcpSocket::disconnected, s, [this] { ferme_ = true; });
        QObject::connect(s, &QTcpSocket::errorOccurred, s, [this] { ferme_ = true; });
      });
    });
  }
  QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serveur_.serverPort()); }
  // Bytes of body sent so far; true once the client has closed the connection.
  qint64 envoyes() const { return envoyes_; }
  bool ferme() const { return ferme_; }

 private:
  QTcpServer serveur_;
  qint64 envoyes_ = 0;
  bool ferme_ = false;
};

}  // namespace testenv
