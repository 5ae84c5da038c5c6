// SIGTERM and SIGHUP reach the program as an event of its event loop: the action runs on the
// thread that installed it, once per signal, after the handler returned; removed, nothing more
// is watched.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <csignal>
#include <vector>

#include "platform/lien.h"
#include "platform/remise.h"
#include "platform/signaux.h"

#include <dirent.h>

namespace {

// The pipes this process holds open, as /proc shows its descriptors.
int Tuyaux() {
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return -1;
  int n = 0;
  while (const dirent* e = ::readdir(d)) {
    const std::optional<QByteArray> lien = platform::LitLien(::dirfd(d), e->d_name);
    if (lien && lien->startsWith("pipe:")) ++n;
  }
  ::closedir(d);
  return n;
}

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

// The reset run between tests takes the handlers and the pipe away, so that a test's action (and
// what it captured) never outlives the test.
TEST(Signaux, TheResetBetweenTestsPutsTheDefaultActionsBackAndClosesThePipe) {
  const int avant = Tuyaux();
  ASSERT_GE(avant, 0);
  bool appelee = false;
  ASSERT_TRUE(platform::signaux::SurFin([&appelee](int) { appelee = true; }));
  EXPECT_EQ(Tuyaux(), avant + 2);
  platform::remise::RemetTout();
  for (int s : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(s == SIGTERM ? "SIGTERM" : "SIGHUP");
    [&] {
      struct sigaction sa {};
      ASSERT_EQ(::sigaction(s, nullptr, &sa), 0);
      EXPECT_EQ(sa.sa_handler, SIG_DFL) << s;
    }();
  }
  EXPECT_EQ(Tuyaux(), avant);
  EXPECT_FALSE(appelee);
}

}  // namespace
