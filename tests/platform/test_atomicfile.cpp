// Atomic whole-file writes: exact content, replacement, French errors and no debris on failure.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/atomicfile.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

using platform::writeFileAtomic;

using platformtest::FileSizeLimit;

TEST(AtomicFile, WritesAndReplaces) {
  testenv::TempDir dir;
  const QString f = dir.file(QStringLiteral("a.csv"));
  ASSERT_TRUE(writeFileAtomic(f, "first\r\n"));
  EXPECT_EQ(testenv::readAll(f), QByteArray("first\r\n"));
  ASSERT_TRUE(writeFileAtomic(f, QByteArray()));
  EXPECT_EQ(testenv::readAll(f), QByteArray());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("a.csv")});
}

TEST(AtomicFile, FailuresReportInFrenchAndKeepOldFile) {
  testenv::TempDir dir;
  QString error;
  EXPECT_FALSE(writeFileAtomic(dir.file(QStringLiteral("missing/a.ini")), "x", &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Impossible d'écrire le fichier"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("le dossier n'existe pas")));

  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  error.clear();
  EXPECT_FALSE(writeFileAtomic(dir.file(QStringLiteral("sub")), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("sub"))).isDir());

  // A write that fails half-way (file size limit) leaves the old file and no temporary file.
  const QString f = dir.file(QStringLiteral("keep.ini"));
  ASSERT_TRUE(testenv::writeAll(f, "old content"));
  {
    FileSizeLimit limit(64);
    EXPECT_FALSE(writeFileAtomic(f, QByteArray(4096, 'x'), &error));
  }
  EXPECT_EQ(testenv::readAll(f), QByteArray("old content"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("keep.ini")});
}
