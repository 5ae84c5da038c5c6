// The transfer control on Qt Network. An answer counts as complete only when the server answered
// with success (no network error, an HTTP status of 2xx); anything else is reported as an error.
#include "ui/Inet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/cp1252.h"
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
  body_.clear();
  pos_ = 0;
  QNetworkRequest requete(url);
  requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  requete.setTransferTimeout(30000);
  reply_ = nam_->get(requete);
  QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { Termine(); });
}

void Inet::Termine() {
  QNetworkReply* r = reply_;
  reply_ = nullptr;
  r->deleteLater();
  bool ok = r->error() == QNetworkReply::NoError;
  const QVariant statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (statut.isValid() && (statut.toInt() < 200 || statut.toInt() > 299)) ok = false;
  if (ok) body_ = r->readAll();
  StateChanged.raise(ok ? icResponseCompleted : icError);
}

QString Inet::GetChunk(int Size) {
  if (Size <= 0 || pos_ >= body_.size()) return {};
  const QByteArray part = body_.mid(pos_, Size);
  pos_ += part.size();
  return platform::cp1252::decode(part);
}
