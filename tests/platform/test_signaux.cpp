// SIGTERM and SIGHUP reach the program as an event of its event loop: the action runs on the
// thread that installed it, once per signal, after the handler returned; removed, nothing more
// is watched.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <csignal>
#include <vector>

#include "platform/signaux.h"

namespace {

TEST(Signaux, EachSignalRunsTheActionFromTheEventLoop) {
  std::vector<int> recus;
  ASSERT_TRUE(platform::signaux::SurFin([&](int s) { recus.push_back(s); }));
  for (int s : {SIGTERM, SIGHUP}) ASSERT_EQ(::raise(s), 0);
  // The handler only wrote into the pipe: nothing ran yet, the process lives.
  EXPECT_TRUE(recus.empty());
  QDeadlineTimer limite(10000);
  while (recus.size() < 2 && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(recus, (std::vector<int>{SIGTERM, SIGHUP}));
  platform::signaux::Retire();
  // The default actions are back.
  struct sigaction sa {};
  ASSERT_EQ(::sigaction(SIGTERM, nullptr, &sa), 0);
  EXPECT_EQ(sa.sa_handler, SIG_DFL);
}

}  // namespace
