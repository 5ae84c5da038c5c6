// Registry key store: keys exist only when created, writes go into existing keys only, values keep
// their type and bytes.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/platform/platformtest.h"
#include "platform/registry.h"
#include "tests/common/testenv.h"

using namespace platform::registry;

namespace {

// Drives the registry functions against the store file at storePath(), which carries all state
// from one call to the next. The fixture deletes that file around each test, so a test starts with
// no keys and must call createKey before setValue can succeed. Results are read back through
// queryValue and keyExists, and in places from the file itself.
const QString kKey = QStringLiteral("Software\\Halvern\\Brix\\Settings");

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { QFile::remove(storePath()); }
  void TearDown() override { QFile::remove(storePath()); }
};

// REG_SZ data counts its terminating NUL, so sz("") holds one byte, not none.
Value sz(const QByteArray& text) { return {REG_SZ, text + QByteArray(1, '\0')}; }

}  // namespace

TEST_F(Registry, MissingKeyWritesNothing) {
  EXPECT_EQ(storePath(), testenv::home() + "/.config/Brix/registry.ini");
  EXPECT_FALSE(keyExists(Root::CurrentUser, kKey));
  EXPECT_EQ(queryValue(Root::CurrentUser, kKey, QStringLiteral("DataPath")), std::nullopt);
  EXPECT_EQ(setValue(Root::CurrentUser, kKey, QStringLiteral("DataPath"), sz("/x")), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(QFile::exists(storePath()));
  EXPECT_FALSE(keyExists(Root::CurrentUser, kKey));

  // Now the store holds a key, but not kKey: the refusal must depend on the key itself, not on an
  // absent store.
  ASSERT_TRUE(createKey(Root::CurrentUser, QStringLiteral("Software\\Other")));
  EXPECT_EQ(setValue(Root::CurrentUser, kKey, QStringLiteral("DataPath"), sz("/x")), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(keyExists(Root::CurrentUser, kKey));
}

TEST_F(Registry, ValuesKeepTypeAndBytes) {
  ASSERT_TRUE(createKey(Root::CurrentUser, kKey));
  // Lookup ignores case and takes either slash; creating a key also creates its parents, but under
  // its own root only.
  EXPECT_TRUE(keyExists(Root::CurrentUser, QStringLiteral("software/halvern/BRIX/settings")));
  EXPECT_TRUE(keyExists(Root::CurrentUser, QStringLiteral("Software\\Halvern")));
  EXPECT_FALSE(keyExists(Root::ClassesRoot, kKey));

  // Explicit lengths keep the embedded NULs, which a plain C string would cut: "a\0b\0\0" must
  // stay 5 bytes.
  const struct {
    const char* name;
    Value value;
  } cases[] = {
      {"DataPath", sz("/home/u/Soci\xE9t\xE9")},
      {"Empty", sz("")},
      {"Count", {REG_DWORD, QByteArray("\x0F\x00\x00\x00", 4)}},
      {"Expand", {REG_EXPAND_SZ, QByteArray("%HOME%\0", 7)}},
      {"Multi", {REG_MULTI_SZ, QByteArray("a\0b\0\0", 5)}},
      {"odd = name;[x]", sz("v")},
      {"@", sz("at sign, not the default value")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(setValue(Root::CurrentUser, kKey, QString::fromLatin1(c.name), c.value), ERROR_SUCCESS) << c.name;
  // Read back only after every write, so a value damaged by a later one shows up.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // ASSERT_TRUE returns from the lambda alone, so one missing value doesn't stop the remaining
    // cases.
    [&] {
      const auto v = queryValue(Root::CurrentUser, kKey.toUpper(), QString::fromLatin1(c.name).toLower());
      ASSERT_TRUE(v.has_value());
      EXPECT_EQ(v->type, c.value.type);
      EXPECT_EQ(v->data, c.value.data);
    }();
  }
  EXPECT_EQ(queryValue(Root::CurrentUser, kKey, QString()), std::nullopt);  // no default value set
  EXPECT_EQ(queryValue(Root::CurrentUser, kKey, QStringLiteral("Nope")), std::nullopt);

  // A second write replaces the value in place.
  ASSERT_EQ(setValue(Root::CurrentUser, kKey, QStringLiteral("datapath"), sz("/y")), ERROR_SUCCESS);
  EXPECT_EQ(queryValue(Root::CurrentUser, kKey, QStringLiteral("DataPath"))->data, sz("/y").data);
  // The first spelling of the name survives the write as "datapath". 1 is REG_SZ, and 2f 79 00 are
  // the bytes of "/y" with its NUL.
  EXPECT_TRUE(testenv::readAll(storePath()).contains("\r\nDataPath=1:2f7900\r\n"));
}

TEST_F(Registry, ClassesRootDefaultValue) {
  const QString key = QStringLiteral("PDFCreator.Document\\shell\\open\\command");
  ASSERT_TRUE(createKey(Root::ClassesRoot, key));
  // An empty name addresses the key's default value.
  ASSERT_EQ(setValue(Root::ClassesRoot, key, QString(), sz("\"/opt/pdf\" \"%1\"")), ERROR_SUCCESS);
  EXPECT_EQ(queryValue(Root::ClassesRoot, key, QString())->data, sz("\"/opt/pdf\" \"%1\"").data);
  EXPECT_FALSE(keyExists(Root::CurrentUser, key));
}
