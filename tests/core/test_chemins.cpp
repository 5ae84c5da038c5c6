// Stored paths mapped to the data folder: Windows paths, relative paths and paths of another
// computer find the file of the copied data folder; what cannot be found is given back unchanged
// in its native form.
#include <gtest/gtest.h>

#include "core/chemins.h"
#include "tests/common/testenv.h"

namespace {

TEST(Localise, StoredPathsFindTheFilesOfTheDataFolder) {
  testenv::TempDir tmp;
  const QString d = tmp.path() + "/Brix";
  for (const char* f : {"Data/logo.jpg", "Data/Clients.csv", "Data/Images/A1.jpg", "LangueF.ini",
                        "Brix2/Param.ini", "Data/ImgBas.JPG"})
    ASSERT_TRUE(testenv::writeAll(d + "/" + f, "x"));
  const QString ailleurs = tmp.path() + "/ailleurs.jpg";
  ASSERT_TRUE(testenv::writeAll(ailleurs, "x"));

  struct Cas {
    QString stocke, attendu;
  } cas[] = {
      {"", ""},
      // Windows paths of the data folder on the other computer, any case
      {R"(C:\Users\Jean\AppData\Local\Brix\Data\logo.jpg)", d + "/Data/logo.jpg"},
      {R"(c:\users\jean\appdata\local\BRIX\data\LOGO.JPG)", d + "/Data/logo.jpg"},
      {R"(C:\Users\Jean\AppData\Local\Brix)", d},
      {R"(C:\Users\Jean\AppData\Local\Brix\)", d},
      {R"(D:\Brix\Brix2)", d + "/Brix2"},
      {R"(C:\Users\Jean\AppData\Local\Brix\LangueF.ini)", d + "/LangueF.ini"},
      {R"(C:\Users\Jean\AppData\Local\Brix\Data\Images\A1.jpg)", d + "/Data/Images/A1.jpg"},
      // the nearest folder of the data folder's name counts
      {R"(E:\Brix\Sauvegardes\Brix\Data\Clients.csv)", d + "/Data/Clients.csv"},
      // another folder name: the file name in Data
      {R"(C:\Mes documents\Factures\imgbas.jpg)", d + "/Data/ImgBas.JPG"},
      {"/home/autre/.local/share/Facturation/Data/logo.jpg", d + "/Data/logo.jpg"},
      // relative to the data folder, either separator
      {R"(Data\logo.jpg)", d + "/Data/logo.jpg"},
      {"data/clients.CSV", d + "/Data/Clients.csv"},
      {"LangueF.ini", d + "/LangueF.ini"},
      {"logo.jpg", d + "/Data/logo.jpg"},
      // a path of this computer that exists is kept
      {ailleurs, ailleurs},
      // nothing of that name: the native form, relative ones in the data folder
      {R"(C:\Users\Jean\Images\absent.jpg)", "/Users/Jean/Images/absent.jpg"},
      {R"(Data\absent.jpg)", d + "/Data/absent.jpg"},
      {"/nulle/part/absent.csv", "/nulle/part/absent.csv"},
  };
  for (const Cas& c : cas) EXPECT_EQ(chemins::Localise(c.stocke, d), c.attendu) << c.stocke.toStdString();
}

TEST(Localise, WindowsForm) {
  const std::pair<const char*, bool> cas[] = {{R"(C:\Brix)", true},  {"c:/Brix", true},
                                              {R"(Data\logo.jpg)", true}, {"/home/x", false},
                                              {"Data/logo.jpg", false},  {"logo.jpg", false}};
  for (const auto& [s, attendu] : cas) EXPECT_EQ(chemins::FormeWindows(s), attendu) << s;
}

}  // namespace
