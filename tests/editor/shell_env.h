// Shared set-up of the shell's window tests: a stand-in for the browser that writes the address
// it is given into a trace file, so that no test opens a real page.
#pragma once

#include <QFile>
#include <QThread>

#include "core/Module1.h"
#include "tests/common/testenv.h"

namespace shelltest {

class Navigateur {
 public:
  Navigateur() {
    trace_ = dir_.path() + "/trace.txt";
    const QString script = dir_.path() + "/navigateur";
    testenv::writeAll(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " + QFile::encodeName(trace_) +
                                  "\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Module1::ExeNavigateur = script;
  }
  ~Navigateur() { Module1::ExeNavigateur.clear(); }
  // The addresses opened so far, waiting a little for the detached program to write them.
  QByteArray adresses(int attendues = 1) const {
    for (int i = 0; i < 300; ++i) {
      if (testenv::readAll(trace_).count('\n') >= attendues) break;
      QThread::msleep(10);
    }
    return testenv::readAll(trace_);
  }

 private:
  testenv::TempDir dir_;
  QString trace_;
};

}  // namespace shelltest
