// The configuration window: its places (home folder, data folder, mounted media, root), its folder
// list (the way down to the open folder, then the subfolders), and a layout in which nothing is
// covered or clipped.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/paths.h"
#include "shell/frmPath.h"
#include "tests/common/testenv.h"
#include "ui/testing.h"

namespace {

TEST(FrmPath, PlacesAreHomeDataMountedMediaAndRoot) {
  testenv::TempDir tmp;
  const QString utilisateur = QDir(QDir::homePath()).dirName();
  // Media under a folder of the user (as /media/<user>/<medium>), and directly (as /mnt/<medium>).
  ASSERT_TRUE(QDir().mkpath(tmp.path() + "/media/" + utilisateur + "/CLE USB"));
  ASSERT_TRUE(QDir().mkpath(tmp.path() + "/mnt/disque"));
  QDir().mkpath(platform::paths::dataHome());
  const QStringList lieux =
      FrmPath::Lieux({tmp.path() + "/media", tmp.path() + "/mnt", tmp.path() + "/absent"});
  EXPECT_EQ(lieux, (QStringList{QDir::homePath(), platform::paths::dataHome(),
                                tmp.path() + "/media/" + utilisateur + "/CLE USB",
                                tmp.path() + "/mnt/disque", "/"}));
}

TEST(FrmPath, FolderListShowsTheWayDownThenTheSubfolders) {
  testenv::TempDir tmp;
  for (const char* d : {"b/Brix", "b/autre"}) ASSERT_TRUE(QDir().mkpath(tmp.path() + "/" + d));
  FrmPath f;
  f.Form_Load();
  f.Ouvre(tmp.path() + "/b");
  const int profondeur = QDir::cleanPath(tmp.path() + "/b").split('/', Qt::SkipEmptyParts).size();
  ASSERT_EQ(f.Dir1.listCount(), profondeur + 3);
  EXPECT_EQ(f.Dir1.list(0), "/");
  EXPECT_EQ(f.Dir1.listIndex(), profondeur);
  EXPECT_EQ(f.dossierDe(profondeur), tmp.path() + "/b");
  EXPECT_EQ(f.dossierDe(profondeur + 1), tmp.path() + "/b/autre");
  EXPECT_EQ(f.dossierDe(profondeur + 2), tmp.path() + "/b/Brix");
  EXPECT_EQ(f.Dir1.list(profondeur + 2).trimmed(), "Brix");
  // A double click on a folder of the way down opens it.
  f.Dir1.setListIndex(0);
  f.Dir1_DblClick();
  EXPECT_EQ(f.chemin(), "/");
  f.Show();
  ui::DoEvents();
  const QStringList fautes = ui::testing::layoutFaults(f);
  EXPECT_TRUE(fautes.isEmpty()) << fautes.join('\n').toStdString();
  f.Unload();
}

}  // namespace
