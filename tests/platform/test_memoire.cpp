// Large blocks about to be written whole are backed with large pages where the system gives them
// on request: the file read into memory and its decoded text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp1252.h"
#include "platform/readfile.h"
#include "tests/common/testenv.h"

namespace {

// Whether the system gives large pages to the blocks that ask for them.
bool GrandesPagesSurDemande() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string s;
  std::getline(f, s);
  return s.find("[madvise]") != std::string::npos || s.find("[always]") != std::string::npos;
}

// The "THPeligible" line of the mapping that holds address a in /proc/self/smaps (-1: not found).
int EligibleGrandesPages(const void* a) {
  const auto adresse = reinterpret_cast<std::uintptr_t>(a);
  std::ifstream f("/proc/self/smaps");
  std::string ligne;
  bool dedans = false;
  while (std::getline(f, ligne)) {
    std::uintptr_t debut = 0, fin = 0;
    char tiret = 0;
    std::istringstream l(ligne);
    if (l >> std::hex >> debut >> tiret >> fin && tiret == '-' && ligne.find(':') > 8) {
      dedans = adresse >= debut && adresse < fin;
      continue;
    }
    if (dedans && ligne.rfind("THPeligible:", 0) == 0) return std::stoi(ligne.substr(12));
  }
  return -1;
}

TEST(GrandesPages, ATableReadAndDecodedAsksForThem) {
  if (!GrandesPagesSurDemande()) { GTEST_SKIP() << "no transparent huge pages on request here"; }
  testenv::TempDir dir;
  const QString chemin = dir.path() + "/Clients.csv";
  QByteArray contenu;
  for (int i = 0; contenu.size() < 6 * 1024 * 1024; ++i)
    contenu += "C" + QByteArray::number(i) + ";Dupont;1 rue de la Paix;75000;Paris\r\n";
  testenv::writeAll(chemin, contenu);

  QByteArray lu;
  ASSERT_TRUE(platform::readRegularFile(chemin, lu, platform::FileKind::Table, nullptr));
  ASSERT_EQ(lu, contenu);
  if (EligibleGrandesPages(lu.constData()) < 0) {
    GTEST_SKIP() << "no THPeligible in /proc/self/smaps";
  }
  // An address of the block's part aligned on 2 MB: the middle of a 6 MB block.
  EXPECT_EQ(EligibleGrandesPages(lu.constData() + lu.size() / 2), 1);

  const QString texte = platform::cp1252::decode(lu);
  ASSERT_EQ(texte.size(), lu.size());
  EXPECT_EQ(texte.left(8), QStringLiteral("C0;Dupon"));
  EXPECT_EQ(EligibleGrandesPages(texte.constData() + texte.size() / 2), 1);
}

}  // namespace
