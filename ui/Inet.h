// The internet transfer control of the main window: one asynchronous GET at a time, its progress
// reported as StateChanged events on the interface thread (11 an error, 12 the answer complete),
// the answer's body then read in chunks. Any address the network module reads is accepted (http,
// https, file); the module is loaded by the first request (platform/reseau.h).
//
// A server is not trusted: the answer is taken as it arrives, never more than a size cap, and the
// whole request has a time limit; past either the request is ended and reported as an error. The
// interface thread never waits for the network.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "ui/event.h"

class QTimer;

namespace platform::reseau {
class Requete;
class Session;
}  // namespace platform::reseau

class Inet {
 public:
  enum State { icError = 11, icResponseCompleted = 12 };
  static constexpr int kSansModule = 35761;

  // How much a request may take: the answer's body in bytes, the whole request in milliseconds.
  struct Limites {
    qsizetype tailleMax = 64 * 1024;
    int delaiMs = 30000;
  };

  Inet();
  ~Inet();
  Inet(const Inet&) = delete;
  Inet& operator=(const Inet&) = delete;

  ui::Event<int> StateChanged;
  // Taken by the next Execute.
  Limites limites;

  // A request is under way.
  bool StillExecuting() const;
  // Sends a GET request for Url and returns at once. Throws ui::RuntimeError when the request
  // cannot be sent (an address that is not valid, a request still running, the network module
  // missing or refused: kSansModule, with the module's reason as its text).
  void Execute(const QString& Url);
  // The next Size characters of the answer's body (Windows-1252); "" at its end.
  QString GetChunk(int Size);
  // Why the last request ended in an error, in French ("" after a complete answer).
  QString ResponseInfo() const { return info_; }

 private:
  void Recoit();
  void Arrete(const QString& Pourquoi);
  void Termine();
  std::unique_ptr<platform::reseau::Session> session_;
  std::unique_ptr<QTimer> delai_;
  std::unique_ptr<platform::reseau::Requete> reply_;
  QByteArray body_;
  qsizetype pos_ = 0;
  qsizetype tailleMax_ = 0;
  QString info_;
};
