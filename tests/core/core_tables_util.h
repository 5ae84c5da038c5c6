// Helpers of the settings, table and registry tests: capture of the message boxes, and a limit on
// the size of written files that makes any write fail, even for root.
#pragma once
#include <sys/resource.h>

#include <QString>
#include <QStringList>
#include <csignal>
#include <functional>

#include "core/messages.h"

namespace coretest {

// Replaces the message-box hook for the life of the object and records every message.
class CaptureMessages {
 public:
  CaptureMessages() : old_(core::MsgBox) {
    core::MsgBox = [this](const QString& text, int buttons, const QString& title) {
      texts.append(text);
      titles.append(title);
      styles.append(buttons);
      return static_cast<int>(core::vbOK);
    };
  }
  ~CaptureMessages() { core::MsgBox = old_; }
  QStringList texts, titles;
  QList<int> styles;

 private:
  std::function<int(const QString&, int, const QString&)> old_;
};

// While it lives, no file of this process can grow beyond `bytes` bytes.
class LimiteTailleFichiers {
 public:
  explicit LimiteTailleFichiers(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit l = old_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~LimiteTailleFichiers() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

}  // namespace coretest
