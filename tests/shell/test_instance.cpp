// Tests of the single running program: a later start finds the first one answering, asks it to
// come to the front and ends; a socket left by a program that ended does not stop a new start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <qplatformdefs.h>
#include <QWidget>

#include "shell/instance.h"
#include "tests/common/testenv.h"

namespace {

class Instance : public ::testing::Test {
 protected:
  void SetUp() override {
    nom = dir.path() + "/brix.sock";
    ancienne = instance::Activation;
    instance::Activation = [this] { ++activations; };
  }
  void TearDown() override {
    instance::Libere();
    instance::Activation = ancienne;
  }
  void Attend(int n) {
    for (int i = 0; i < 100 && activations < n; ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  testenv::TempDir dir;
  QString nom;
  int activations = 0;
  std::function<void()> ancienne;
};

TEST_F(Instance, ALaterStartAsksTheFirstToComeForwardAndEnds) {
  EXPECT_FALSE(instance::AutreInstance(nom));  // the first start answers from now on
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(1);
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(2);
  EXPECT_EQ(activations, 2);
  // Another name is another program.
  EXPECT_FALSE(instance::AutreInstance(dir.path() + "/autre.sock"));
}

TEST_F(Instance, ASocketLeftByAProgramThatEndedIsTakenOver) {
  // A socket file with nobody behind it, as a program that crashed leaves it.
  testenv::writeAll(nom, QByteArray());
  EXPECT_FALSE(instance::AutreInstance(nom));
  EXPECT_TRUE(instance::AutreInstance(nom));
  Attend(1);
  EXPECT_EQ(activations, 1);
}

TEST_F(Instance, OnlyTheUserReachesTheSocketAndItGoesWithTheProgram) {
  EXPECT_FALSE(instance::AutreInstance(nom));
  QT_STATBUF st;
  ASSERT_EQ(QT_STAT(QFile::encodeName(nom).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0077, 0u);
  // Nothing else is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"brix.sock"});
  instance::Libere();
  EXPECT_FALSE(QFileInfo::exists(nom));
  // A request with nobody answering is not taken for an answer.
  EXPECT_FALSE(instance::AutreInstance(nom));
  EXPECT_EQ(activations, 0);
}

TEST_F(Instance, TheMainWindowComesOutOfItsMinimisedState) {
  instance::Activation = ancienne;
  QWidget w;
  w.setWindowTitle("Brix Facturation - Devis 12");
  w.showMinimized();
  QWidget autre;
  autre.setWindowTitle("Autre");
  autre.showMinimized();
  instance::ActiveFenetrePrincipale();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_TRUE(autre.isMinimized());
}

}  // namespace
