// The shipped files and the modules are found relative to the program's folder: the installed
// tree (bin/brix, share/brix/<name>, lib/<architecture>/brix/modules) first, then the build folder
// (build/brix, build/resources/<name>), and the installed place is named when neither holds them.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/ressources.h"
#include "tests/common/testenv.h"
#include "tests/platform/platformtest.h"

namespace {

// Folders (ending in "/") or files made under a temporary root.
void Fait(const QString& racine, const QStringList& entrees) {
  for (const QString& e : entrees) {
    if (e.endsWith(QLatin1Char('/'))) {
      ASSERT_TRUE(QDir().mkpath(racine + QLatin1Char('/') + e)) << e.toStdString();
    } else
      ASSERT_TRUE(testenv::writeAll(racine + QLatin1Char('/') + e, "x")) << e.toStdString();
  }
}

}  // namespace

TEST(Ressources, FoundBesideTheProgramInstalledFirstThenTheBuildFolder) {
  const struct {
    const char* cas;
    QStringList entrees;
    const char* attendu;  // relative to the root; the program is in <root>/bin
  } cas[] = {
      {"installed tree", {"bin/", "share/brix/server/"}, "share/brix/server"},
      {"build folder", {"bin/resources/server/"}, "bin/resources/server"},
      {"both: the installed tree wins", {"share/brix/server/", "bin/resources/server/"},
       "share/brix/server"},
      {"a file under the installed name is no folder",
       {"share/brix/server", "bin/resources/server/"}, "bin/resources/server"},
      {"another shipped folder only", {"share/brix/fonts/", "bin/resources/fonts/"},
       "share/brix/server"},
      {"none: the installed place is named", {"bin/"}, "share/brix/server"},
  };
  for (const auto& c : cas) {
    testenv::TempDir t;
    Fait(t.path(), c.entrees);
    EXPECT_EQ(platform::ressources::Dossier(QStringLiteral("server"), t.path() + "/bin"),
              t.path() + QLatin1Char('/') + QLatin1String(c.attendu))
        << c.cas;
  }
}

// The modules are code of one architecture: installed under the library folder
// (lib/<architecture>/brix/modules), never among the data files of share/brix.
TEST(Ressources, ModulesUnderTheLibraryFolderInstalledFirstThenTheBuildFolder) {
  testenv::TempDir t;
  const QString bin = t.path() + "/bin";
  Fait(t.path(), {"bin/", "share/brix/modules/"});
  const QString installe = platform::ressources::DossierModules(bin);
  EXPECT_TRUE(installe.startsWith(t.path() + "/lib/")) << installe.toStdString();
  EXPECT_TRUE(installe.endsWith("/brix/modules")) << installe.toStdString();
  Fait(t.path(), {"bin/resources/modules/"});
  EXPECT_EQ(platform::ressources::DossierModules(bin), bin + "/resources/modules");
  Fait(t.path(), {QDir(t.path()).relativeFilePath(installe) + "/"});
  EXPECT_EQ(platform::ressources::DossierModules(bin), installe);
}

TEST(Ressources, TheBuildFolderHoldsWhatTheProgramShips) {
  // Test programs are built beside build/brix: their folder is laid out like the program's.
  const QString serveur = platform::ressources::Dossier(QStringLiteral("server"));
  EXPECT_EQ(testenv::readAll(serveur + "/LangueF.ini"),
            testenv::readAll(QStringLiteral(BRIX_RESOURCES_DIR "/server/LangueF.ini")));
  EXPECT_FALSE(testenv::readAll(serveur + "/LangueF.ini").isEmpty());
  const QString polices = platform::ressources::Dossier(QStringLiteral("fonts"));
  EXPECT_EQ(polices, QDir::cleanPath(QStringLiteral(BRIX_FONTS_DIR)));
  for (const char* f : {"Helvetica.afm", "Times-Roman.afm", "Courier.afm", "ZapfDingbats.afm"})
    EXPECT_FALSE(testenv::readAll(polices + "/" + f).isEmpty()) << f;
}
