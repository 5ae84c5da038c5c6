// Requests over the network (the update check, the downloads of the interface language), made by
// the network module libbrix_reseau.so, built from reseau_qtnetwork.cpp with the program and
// loaded at the first request: a start that sends none loads no network library. The module is
// found in the program's modules folder (ressources.h, DossierModules).
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace platform::reseau {

// One GET under way. Its events come on the thread that made it, from its event loop; a request
// destroyed while under way is abandoned without any more event.
class Requete {
 public:
  virtual ~Requete() = default;
  std::function<void()> Recu;     // more of the body can be read
  std::function<void()> Entetes;  // the answer's headers arrived
  std::function<void()> Fini;     // ended, complete or in error; nothing comes after it

  // At most Max bytes of the body received so far.
  virtual QByteArray Lit(qint64 Max) = 0;
  virtual qint64 Disponible() const = 0;
  // Ends the request at once as an error (Fini comes before it returns).
  virtual void Abandonne() = 0;
  virtual bool Finie() const = 0;
  // The transfer failed (no answer, broken off, refused); an HTTP status is no failure here.
  virtual bool EnErreur() const = 0;
  virtual QString TexteErreur() const = 0;
  // The answer's HTTP status, 0 when there is none (no answer, an address of a file).
  virtual int Statut() const = 0;
  // The body's length the answer announced, -1 when it announced none.
  virtual qint64 Longueur() const = 0;
};

// The requests of one session share their connections.
class Session {
 public:
  virtual ~Session() = default;
  // A GET of Url that follows only redirections no less safe. TamponMax: the most bytes of the
  // body kept unread (the rest waits in the network), 0 for no limit; DelaiMs: the transfer ends
  // in error once nothing came for that long, 0 for no limit.
  virtual std::unique_ptr<Requete> Get(const QUrl& Url, qint64 TamponMax, int DelaiMs) = 0;
};

// A new session, or null when the module cannot be loaded: then Erreur (when given) says why,
// in French.
std::unique_ptr<Session> NouvelleSession(QString* Erreur = nullptr);

// Where the module is looked for: the program's modules folder, unless Module names another file
// (tests).
QString CheminModule();
inline QString Module;

// The module's name (its file is lib<name>.so) and its entry point.
using CreeSession = Session* (*)();
inline constexpr const char* kModuleReseau = "brix_reseau";
inline constexpr const char* kEntreeReseau = "brix_reseau_session";

}  // namespace platform::reseau
