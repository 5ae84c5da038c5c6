// Replays the inputs that fuzzing found (fuzz/corpus/<harness>/) through their harnesses: every
// input that once crashed, hung or broke a property of a harness is checked again on every run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fuzz/harness.h"

namespace {

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, EveryFoundInputPassesItsHarness) {
  const auto target = brixfuzz::targets().at(GetParam());
  const QDir dir(QStringLiteral(BRIX_FUZZ_CORPUS_DIR "/") + QString::fromStdString(GetParam()));
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  EXPECT_FALSE(files.isEmpty()) << "no corpus for " << GetParam();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << name.toStdString();
      continue;
    }
    const QByteArray input = f.readAll();
    EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Harnesses, Corpus,
                         ::testing::Values("afm", "codec", "dico", "docs_ini", "document", "enregistrement", "ini",
                                           "jpeg", "journal", "numbers", "paiements", "rtf",
                                           "tables", "workbook"),
                         [](const auto& info) { return info.param; });

}  // namespace
