// The folders of the tests of the walk from the data folder's handle and of the paths judged
// inside it: tmp/dehors (outside: t.csv, Deep/t.csv) and tmp/a/Brix (the data folder: Data/Sub and
// Data/Autre, each with t.csv and Deep/t.csv, and Data/Racine -> ../..), made in the test's own
// folder; Remplace puts a link in the place of what is there. The walk is put back to the kernel's
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>

#include "platform/marche_dossier.h"
#include "tests/common/testenv.h"

namespace platformtest {

class Basculement : public ::testing::Test {
 public:
  void SetUp() override {
    tmp = std::make_unique<testenv::TempDir>();
    d = tmp->path() + "/a/Brix";
    dehors = tmp->path() + "/dehors";
    for (const char* f : {"t.csv", "Deep/t.csv"})
      ASSERT_TRUE(testenv::writeAll(dehors + "/" + f, "Dehors;secret\r\n"));
    for (const char* f : {"Data/Sub/t.csv", "Data/Sub/Deep/t.csv", "Data/Autre/t.csv",
                          "Data/Autre/Deep/t.csv"})
      ASSERT_TRUE(testenv::writeAll(d + "/" + f, "Dedans;" + QByteArray(f) + "\r\n"));
    ASSERT_TRUE(QFile::link("../..", d + "/Data/Racine"));
    avantDehors = testenv::bytesTree(dehors);
  }
  void TearDown() override {
    platform::chemin_donnees::setSansOpenat2(false);
    platform::chemin_donnees::setOpenat2(nullptr);
  }

  // Puts a link named lien (below the data folder) in the place of what is there.
  void Remplace(const QString& lien, const QString& cible) {
    const QString p = d + "/" + lien;
    ASSERT_EQ(::rename(QFile::encodeName(p).constData(), QFile::encodeName(p + ".mis-de-cote").constData()), 0);
    ASSERT_TRUE(QFile::link(cible, p));
  }

  std::unique_ptr<testenv::TempDir> tmp;
  QString d, dehors;
  QStringList avantDehors;
};

}  // namespace platformtest
