// The transfer control on the network module. An answer counts as complete only when the server
// answered with success (no network error, an HTTP status of 2xx) within the limits; anything
// else is reported as an error.
#include "ui/Inet.h"

#include <QTimer>
#include <QUrl>

#include "platform/cp1252.h"
#include "platform/regional.h"
#include "platform/reseau.h"
#include "ui/control.h"

Inet::Inet() = default;

// A request under way is abandoned without any more event.
Inet::~Inet() = default;

bool Inet::StillExecuting() const { return reply_ != nullptr; }

void Inet::Execute(const QString& Url) {
  const QUrl url(Url);
  if (!url.isValid() || url.scheme().isEmpty())
    throw ui::RuntimeError(35750, QStringLiteral("Adresse non valide : %1").arg(Url));
  if (reply_) throw ui::RuntimeError(35764, QStringLiteral("Une requête est encore en cours"));
  // Made at the first request, so that a start-up without one pays nothing for it.
  if (!session_) {
    QString pourquoi;
    session_ = platform::reseau::NouvelleSession(&pourquoi);
    if (!session_) throw ui::RuntimeError(kSansModule, pourquoi);
  }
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
  // No more than this much is kept unread: the rest waits in the network until it is taken.
  reply_ = session_->Get(url, tailleMax_ + 1, 0);
  reply_->Recu = [this] { Recoit(); };
  reply_->Entetes = [this] {
    // A length announced beyond the cap is refused before its body comes.
    if (reply_ && reply_->Longueur() > tailleMax_) Arrete(QStringLiteral("réponse trop grande"));
  };
  reply_->Fini = [this] { Termine(); };
  delai_->start(limites.delaiMs);
}

void Inet::Recoit() {
  if (!reply_) return;
  body_ += reply_->Lit(tailleMax_ + 1 - body_.size());
  if (body_.size() > tailleMax_) Arrete(QStringLiteral("réponse trop grande"));
}

// Ends the request under way as an error, at once: the answer received so far is dropped.
void Inet::Arrete(const QString& Pourquoi) {
  if (!reply_) return;
  info_ = Pourquoi;
  reply_->Abandonne();  // finishes the reply: Termine reports the error
}

void Inet::Termine() {
  std::unique_ptr<platform::reseau::Requete> r = std::move(reply_);
  if (!r) return;
  delai_->stop();
  r->Recu = r->Entetes = r->Fini = nullptr;
  bool ok = info_.isEmpty() && !r->EnErreur();
  const int statut = r->Statut();
  if (statut != 0 && (statut < 200 || statut > 299)) ok = false;
  if (ok) {
    body_ += r->Lit(tailleMax_ + 1 - body_.size());
    if (body_.size() > tailleMax_ || r->Disponible() > 0) {
      ok = false;
      info_ = QStringLiteral("réponse trop grande");
    }
  }
  if (!ok) {
    // The session keeps a connection after an aborted reply: a server that broke the limits
    // keeps none of ours.
    session_.reset();
    body_.clear();
    if (info_.isEmpty())
      info_ = statut != 0 && !r->EnErreur() ? QStringLiteral("le serveur a répondu %1").arg(statut)
                                            : r->TexteErreur();
  }
  r.reset();
  StateChanged.raise(ok ? icResponseCompleted : icError);
}

QString Inet::GetChunk(int Size) {
  if (Size <= 0 || pos_ >= body_.size()) return {};
  const QByteArray part = body_.mid(pos_, Size);
  pos_ += part.size();
  return platform::cp1252::decode(part);
}
