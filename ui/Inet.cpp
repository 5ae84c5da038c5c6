// The transfer control on Qt Network. An answer counts as complete only when the server answered
// with success (no network error, an HTTP status of 2xx) within the limits; anything else is
// reported as an error.
#include "ui/Inet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/cp1252.h"
#include "platform/regional.h"
#include "ui/control.h"

Inet::Inet() = default;

Inet::~Inet() {
  if (reply_) {
    reply_->disconnect();
    reply_->abort();
    reply_->deleteLater();
  }
}

bool Inet::StillExecuting() const { return reply_ != nullptr; }

void Inet::Execute(const QString& Url) {
  const QUrl url(Url);
  if (!url.isValid() || url.scheme().isEmpty())
    throw ui::RuntimeError(35750, QStringLiteral("Adresse non valide : %1").arg(Url));
  if (reply_) throw ui::RuntimeError(35764, QStringLiteral("Une requête est encore en cours"));
  // Made at the first request, so that a start-up without one pays nothing for it.
  if (!nam_) nam_ = std::make_unique<QNetworkAccessManager>();
  if (!delai_) {
    delai_ = std::make_unique<QTimer>();
    delai_->setSingleShot(true);
    QObject::connect(delai_.get(), &QTimer::timeout, [this] {
      Arrete(QStringLiteral("pas de réponse complète en %1 secondes")
                 .arg(platform::regional::numberToText(limites.delaiMs / 1000.0)));
    });
  }
  body_.clear();
  pos_ = 0;
  info_.clear();
  tailleMax_ = limites.tailleMax;
  QNetworkRequest requete(url);
  requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  reply_ = nam_->get(requete);
  // Qt keeps no more than this much unread: the rest waits in the network until it is taken.
  reply_->setReadBufferSize(tailleMax_ + 1);
  QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { Recoit(); });
  QObject::connect(reply_, &QNetworkReply::metaDataChanged, reply_, [this] {
    // A length announced beyond the cap is refused before its body comes.
    const QVariant longueur = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (longueur.isValid() && longueur.toLongLong() > tailleMax_)
      Arrete(QStringLiteral("réponse trop grande"));
  });
  QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { Termine(); });
  delai_->start(limites.delaiMs);
}

void Inet::Recoit() {
  if (!reply_) return;
  body_ += reply_->read(tailleMax_ + 1 - body_.size());
  if (body_.size() > tailleMax_) Arrete(QStringLiteral("réponse trop grande"));
}

// Ends the request under way as an error, at once: the answer received so far is dropped.
void Inet::Arrete(const QString& Pourquoi) {
  if (!reply_) return;
  info_ = Pourquoi;
  reply_->abort();  // finishes the reply: Termine reports the error
}

void Inet::Termine() {
  QNetworkReply* r = reply_;
  if (!r) return;
  reply_ = nullptr;
  delai_->stop();
  r->disconnect();
  r->deleteLater();
  bool ok = info_.isEmpty() && r->error() == QNetworkReply::NoError;
  const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (statut.isValid() && (statut.toInt() < 200 || statut.toInt() > 299)) ok = false;
  if (ok) {
    body_ += r->read(tailleMax_ + 1 - body_.size());
    if (body_.size() > tailleMax_ || r->bytesAvailable() > 0) {
      ok = false;
      info_ = QStringLiteral("réponse trop grande");
    }
  }
  if (!ok) {
    // The manager keeps a connection after an aborted reply: a server that broke the limits
    // keeps none of ours.
    nam_.release()->deleteLater();
    body_.clear();
    if (info_.isEmpty())
      info_ = statut.isValid() && r->error() == QNetworkReply::NoError
                  ? QStringLiteral("le serveur a répondu %1").arg(statut.toInt())
                  : r->errorString();
  }
  StateChanged.raise(ok ? icResponseCompleted : icError);
}

QString Inet::GetChunk(int Size) {
  if (Size <= 0 || pos_ >= body_.size()) return {};
  const QByteArray part = body_.mid(pos_, Size);
  pos_ += part.size();
  return platform::cp1252::decode(part);
}
