// A table file made read-only (its folder writable) is respected by every save: the save is
// refused with a message, and the file keeps its content and its permissions.
#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "tests/common/testenv.h"
#include "tests/core/core_tables_util.h"

namespace {

TEST(TablesLectureSeule, SaveIsRefusedAndTheFileKept) {
  testenv::TempDir dir;
  const QString f = dir.file("Clients.csv");
  const QByteArray avant = "Code;Nom\r\nC1;Martin\r\n";
  ASSERT_TRUE(testenv::writeAll(f, avant));
  ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  ASSERT_TRUE(modCSV::LoadCSV(f, 2));

  coretest::CaptureMessages messages;
  EXPECT_FALSE(modCSV::SaveCSV(QStringList({"", "C2;Autre"}), f, 2));
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains("Clients.csv")) << messages.texts[0].toStdString();
  EXPECT_TRUE(messages.texts[0].contains("lecture seule")) << messages.texts[0].toStdString();
  EXPECT_EQ(testenv::readAll(f), avant);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

}  // namespace
