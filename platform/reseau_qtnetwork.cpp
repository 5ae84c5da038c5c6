// The network module (reseau.h) on Qt Network: built as a shared module of its own, so that only
// a program that sends a request loads Qt Network and what it pulls (Kerberos, proxies).
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "platform/module.h"
#include "platform/reseau.h"

namespace {

using platform::reseau::Requete;

void Appelle(const std::function<void()>& f) {
  const std::function<void()> copie = f;
  if (copie) copie();
}

class RequeteQt : public Requete {
 public:
  // Each event calls a copy of its handler: the handler may end the request, and with it the
  // handler itself.
  explicit RequeteQt(QNetworkReply* r) : r_(r) {
    QObject::connect(r, &QNetworkReply::readyRead, r, [this] { Appelle(Recu); });
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [this] { Appelle(Entetes); });
    QObject::connect(r, &QNetworkReply::finished, r, [this] { Appelle(Fini); });
  }
  ~RequeteQt() override {
    if (!r_) return;
    r_->disconnect();
    if (r_->isRunning()) r_->abort();
    // Possibly from one of its own signals: deleted once back in the event loop.
    r_->deleteLater();
  }
  QByteArray Lit(qint64 Max) override { return r_ ? r_->read(Max) : QByteArray(); }
  qint64 Disponible() const override { return r_ ? r_->bytesAvailable() : 0; }
  void Abandonne() override {
    if (r_) r_->abort();
  }
  bool Finie() const override { return !r_ || r_->isFinished(); }
  bool EnErreur() const override { return !r_ || r_->error() != QNetworkReply::NoError; }
  QString TexteErreur() const override { return r_ ? r_->errorString() : QString(); }
  int Statut() const override {
    const QVariant s = r_ ? r_->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    return s.isValid() ? s.toInt() : 0;
  }
  qint64 Longueur() const override {
    const QVariant l = r_ ? r_->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    return l.isValid() ? l.toLongLong() : -1;
  }

 private:
  QPointer<QNetworkReply> r_;
};

class SessionQt : public platform::reseau::Session {
 public:
  SessionQt() : nam_(new QNetworkAccessManager) {}
  // The manager goes once back in the event loop, with the replies it still holds.
  ~SessionQt() override { nam_->deleteLater(); }
  std::unique_ptr<Requete> Get(const QUrl& Url, qint64 TamponMax, int DelaiMs) override {
    QNetworkRequest requete(Url);
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    if (DelaiMs > 0) requete.setTransferTimeout(DelaiMs);
    QNetworkReply* r = nam_->get(requete);
    if (TamponMax > 0) r->setReadBufferSize(TamponMax);
    return std::make_unique<RequeteQt>(r);
  }

 private:
  QNetworkAccessManager* nam_;
};

}  // namespace

// The version the program checks before it uses the module.
BRIX_MODULE_VERSION;

extern "C" Q_DECL_EXPORT platform::reseau::Session* brix_reseau_session() {
  return new SessionQt;
}
