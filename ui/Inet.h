// The internet transfer control of the main window: one asynchronous GET at a time, its progress
// reported as StateChanged events on the interface thread (11 an error, 12 the answer complete),
// the answer's body then read in chunks. Any address Qt Network reads is accepted (http, https,
// file).
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include "ui/event.h"

class QNetworkAccessManager;
class QNetworkReply;

class Inet {
 public:
  enum State { icError = 11, icResponseCompleted = 12 };

  Inet();
  ~Inet();
  Inet(const Inet&) = delete;
  Inet& operator=(const Inet&) = delete;

  ui::Event<int> StateChanged;

  // A request is under way.
  bool StillExecuting() const;
  // Sends a GET request for Url and returns at once. Throws ui::RuntimeError when the request
  // cannot be sent (an address that is not valid, a request still running).
  void Execute(const QString& Url);
  // The next Size characters of the answer's body (Windows-1252); "" at its end.
  QString GetChunk(int Size);

 private:
  void Termine();
  std::unique_ptr<QNetworkAccessManager> nam_;
  QNetworkReply* reply_ = nullptr;
  QByteArray body_;
  qsizetype pos_ = 0;
};
