// Registry access: the value "DataPath" of the program's key, values as Variants (Empty, text,
// 32-bit number), no key created but the program's own, other value types read as Empty.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/common/testenv.h"
#include "core/Module1.h"
#include "core/modRegistre.h"

namespace reg = platform::registry;
using modRegistre::Variant;

namespace {

// The tests reach the store through this path while modRegistre finds the program's key by itself,
// so both must name the same key, or the checks and setups below would miss it.
const QString kCle = QStringLiteral("Software\\Halvern\\Brix\\Settings");

// Removes the store file before and after each test, because a key left by one test would break
// the next one's expectation that no key exists. A file that is already absent is no error: the
// result of remove is ignored.
class Registre : public ::testing::Test {
 protected:
  void SetUp() override { QFile::remove(reg::storePath()); }
  void TearDown() override { QFile::remove(reg::storePath()); }
};

TEST_F(Registre, WithoutTheProgramsKeyNothingIsReadOrCreated) {
  // A stale value goes in first, so that the empty text afterwards proves ChargeReg overwrites
  // DataPath even without a key.
  Module1::DataPath = "ancien";
  modRegistre::ChargeReg();
  EXPECT_EQ(Module1::DataPath, "");
  modRegistre::SauveDataPath("/home/u/Brix");
  EXPECT_FALSE(reg::keyExists(reg::Root::CurrentUser, kCle));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(modRegistre::DataPathReg()));
}

// The start makes the program's key, as an installation would; a key already there keeps its
// values.
TEST_F(Registre, TheProgramsKeyIsMadeAtTheStartAndKeepsItsValues) {
  modRegistre::CreeCleProgramme();
  EXPECT_TRUE(reg::keyExists(reg::Root::CurrentUser, kCle));
  modRegistre::SauveDataPath(QStringLiteral("/home/u/Brix"));
  // The second call runs with a value present: making the key again must not clear it.
  modRegistre::CreeCleProgramme();
  EXPECT_EQ(modRegistre::DataPathReg(), Variant(QStringLiteral("/home/u/Brix")));
}

TEST_F(Registre, DataPathIsWrittenIntoAnExistingKeyAndReadBack) {
  ASSERT_TRUE(reg::createKey(reg::Root::CurrentUser, kCle));
  // A key without the value reads as Empty (monostate), which differs from the empty text stored
  // further down.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(modRegistre::DataPathReg()));
  modRegistre::SauveDataPath(QStringLiteral("/home/u/Données €"));
  EXPECT_EQ(modRegistre::DataPathReg(), Variant(QStringLiteral("/home/u/Données €")));
  // Asked in lower case on purpose: value names are matched whatever their case.
  const auto brut = reg::queryValue(reg::Root::CurrentUser, kCle, "datapath");
  ASSERT_TRUE(brut);
  EXPECT_EQ(brut->type, reg::REG_SZ);
  // Text is stored in Windows-1252 with one terminating zero: "é" is E9 and "€" is 80. The literal
  // is split after \xE9 because the following "e" would be read as another hex digit.
  EXPECT_EQ(brut->data, QByteArray("/home/u/Donn\xE9" "es \x80") + '\0');
  modRegistre::ChargeReg();
  EXPECT_EQ(Module1::DataPath, QStringLiteral("/home/u/Données €"));

  // The empty text is stored with its terminating zero only, and reads back as the empty text.
  modRegistre::SauveDataPath("");
  EXPECT_EQ(reg::queryValue(reg::Root::CurrentUser, kCle, "DataPath")->data, QByteArray(1, '\0'));
  EXPECT_EQ(modRegistre::DataPathReg(), Variant(QString()));
}

TEST_F(Registre, ValuesOfOtherTypesReadAsEmpty) {
  ASSERT_TRUE(reg::createKey(reg::Root::CurrentUser, kCle));
  for (int type : {reg::REG_EXPAND_SZ, reg::REG_MULTI_SZ}) {
    SCOPED_TRACE(::testing::Message() << "type " << type);
    // A failed ASSERT returns from the lambda only, so the other type is still tried.
    [&] {
      ASSERT_EQ(reg::setValue(reg::Root::CurrentUser, kCle, "DataPath",
                              {type, QByteArray("/x\0", 3)}),
                reg::ERROR_SUCCESS);
      EXPECT_TRUE(std::holds_alternative<std::monostate>(modRegistre::DataPathReg())) << type;
      // Preset so that the check below shows a refused read leaves the caller's variable
      // untouched.
      Variant v = QStringLiteral("inchangé");
      EXPECT_EQ(modRegistre::LitValeur(
                    modRegistre::OuvreCle(reg::Root::CurrentUser, kCle, modRegistre::KEY_QUERY_VALUE),
                    "DataPath", v),
                -1);
      EXPECT_EQ(v, Variant(QStringLiteral("inchangé")));
    }();
  }
  Variant v = QStringLiteral("inchangé");
  EXPECT_NE(modRegistre::LitValeur(
                modRegistre::OuvreCle(reg::Root::CurrentUser, kCle, modRegistre::KEY_QUERY_VALUE),
                "Absente", v),
            0);
  EXPECT_EQ(v, Variant(QStringLiteral("inchangé")));
}

TEST_F(Registre, NumbersAndTheDefaultValueOfAClassKey) {
  const QString imprimante = QStringLiteral("Software\\PDF\\Auto");
  ASSERT_TRUE(reg::createKey(reg::Root::CurrentUser, imprimante));
  // Type 4 is REG_DWORD, so the text "15" is converted to a number before it is stored.
  modRegistre::EcritRegUser(imprimante, "AutoSave", Variant(QStringLiteral("15")), 4);
  const auto brut = reg::queryValue(reg::Root::CurrentUser, imprimante, "AutoSave");
  ASSERT_TRUE(brut);
  EXPECT_EQ(brut->type, reg::REG_DWORD);
  // 15 as four little-endian bytes; the explicit length keeps the zeros, which would otherwise end
  // the array after one byte.
  EXPECT_EQ(brut->data, QByteArray("\x0F\0\0\0", 4));
  EXPECT_EQ(modRegistre::LitRegUser(imprimante, "AutoSave"), Variant(qint32(15)));
  // A negative number must keep its sign through the 32-bit storage.
  modRegistre::EcritRegUser(imprimante, "Mode", Variant(qint32(-2)), 4);
  EXPECT_EQ(modRegistre::LitRegUser(imprimante, "Mode"), Variant(qint32(-2)));
  // A type other than text and number writes nothing.
  EXPECT_EQ(modRegistre::EcritValeur(
                modRegistre::OuvreCle(reg::Root::CurrentUser, imprimante, modRegistre::KEY_SET_VALUE),
                "Binaire", 3, Variant(QStringLiteral("x"))),
            0);
  // The call returned 0, so only a look into the store shows that nothing was written.
  EXPECT_FALSE(reg::queryValue(reg::Root::CurrentUser, imprimante, "Binaire"));

  const QString classe = QStringLiteral("PDFPrinter\\shell\\open\\command");
  ASSERT_TRUE(reg::createKey(reg::Root::ClassesRoot, classe));
  // The length 16 is the 15 characters of the command plus its terminating zero.
  ASSERT_EQ(reg::setValue(reg::Root::ClassesRoot, classe, "",
                          {reg::REG_SZ, QByteArray("/usr/bin/pdf %1\0", 16)}),
            reg::ERROR_SUCCESS);
  EXPECT_EQ(modRegistre::LitRegClasses(classe, ""), Variant(QStringLiteral("/usr/bin/pdf %1")));
  // A missing key reads as Empty, like a missing value.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      modRegistre::LitRegClasses("Absente\\shell", "")));
}

}  // namespace
