// Paths shown in a room narrower than their text: the cut keeps the beginning and the last names
// and marks the cut with "…"; a label that shows a path cuts it to its width, whatever the width
// and the font, and shows it whole in its tooltip.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include "tests/common/gtest_dialogs.h"
#include "tests/ui/uitest.h"
#include "ui/controls.h"
#include "ui/elision.h"
#include "ui/fonts.h"
#include "ui/form.h"

namespace {

const QString kPoints = QStringLiteral("…");

// A font whose every character has the same advance, so that the rooms below are exact.
QFontMetrics Metrique() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(12);
  return QFontMetrics(f);
}

struct CasChemin {
  const char* name;
  const char* chemin;
  int caracteres;       // the room, in characters of the font
  const char* attendu;  // the text shown
};
void PrintTo(const CasChemin& c, std::ostream* os) { *os << c.name; }

class ElidePath : public ::testing::TestWithParam<CasChemin> {};

TEST_P(ElidePath, KeepsTheBeginningAndTheLastNames) {
  const QFontMetrics fm = Metrique();
  const int largeur = fm.horizontalAdvance(QString(GetParam().caracteres, u'x'));
  const QString vu = ui::elidePath(QString::fromUtf8(GetParam().chemin), fm, largeur);
  EXPECT_EQ(vu, QString::fromUtf8(GetParam().attendu));
  EXPECT_LE(fm.horizontalAdvance(vu), largeur);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ElidePath,
    ::testing::Values(
        CasChemin{"FitsWhole", "/home/anne/Brix/*.*", 19, "/home/anne/Brix/*.*"},
        CasChemin{"CutInTheMiddle", "/home/anne/documents/comptes/Brix/*.*", 24,
                  "/home/…/comptes/Brix/*.*"},
        CasChemin{"TheLastNamesKeptWhole", "/tmp/abcdefghijklmnopqrstuvwxyz/Brix/2026", 20,
                  "/tmp/abcd…/Brix/2026"},
        CasChemin{"OnlyTheLastNameFits", "/tmp/abcdefghij/Sauvegardes-de-janvier", 25,
                  "/…/Sauvegardes-de-janvier"},
        CasChemin{"TheLastNameTooLong", "/tmp/abc/un-nom-de-fichier-bien-trop-long.vur", 12,
                  "…op-long.vur"},
        CasChemin{"AWindowsPath", R"(C:\Users\Anne\AppData\Local\Brix\*.*)", 18,
                  R"(C:…\Local\Brix\*.*)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A window with a label that shows a path, as narrow as a data folder's label.
struct Fenetre : ui::Form {
  Fenetre() : ui::Form(QStringLiteral("frmChemin")) {
    Move(0, 0, 6000, 1500);
    chemin.setName(QStringLiteral("lblChemin"));
    chemin.Move(120, 120, 3000, 255);
    chemin.setToolTipText(QStringLiteral("Dossier de données"));
    chemin.setElidesPath(true);
  }
  ui::Label chemin{this};
};

// What the label's widget shows, and whether it fits the label's width.
QString Vu(const ui::Label& l) { return static_cast<const QLabel*>(l.widget())->text(); }
bool Tient(const ui::Label& l) {
  const QLabel* w = static_cast<const QLabel*>(l.widget());
  return QFontMetrics(w->font()).horizontalAdvance(w->text()) <= w->width();
}

TEST(LabelChemin, ShowsALongPathCutToItsWidthAndWholeInItsTooltip) {
  Fenetre f;
  f.Show();
  const QString court = QStringLiteral("/tmp/Brix/*.*");
  f.chemin.setCaption(court);
  EXPECT_EQ(Vu(f.chemin), court);
  EXPECT_EQ(f.chemin.widget()->toolTip(), QStringLiteral("Dossier de données\n") + court);

  const QString long_ = QStringLiteral("/tmp/") + QString(120, u'd') + QStringLiteral("/Brix/*.*");
  f.chemin.setCaption(long_);
  EXPECT_EQ(f.chemin.caption(), long_);  // the caption keeps it whole
  EXPECT_TRUE(Vu(f.chemin).endsWith(kPoints + QStringLiteral("/Brix/*.*"))) << Vu(f.chemin).toStdString();
  EXPECT_TRUE(Vu(f.chemin).startsWith(QStringLiteral("/tmp/d")));
  EXPECT_TRUE(Tient(f.chemin));
  EXPECT_EQ(f.chemin.widget()->toolTip(), QStringLiteral("Dossier de données\n") + long_);
  EXPECT_TRUE(ui::testing::layoutFaults(f).isEmpty()) << ui::testing::layoutFaults(f).join(QLatin1Char('\n')).toStdString();

  // Wider, it shows more; narrower or in a larger font, it cuts again to its room.
  const QString avant = Vu(f.chemin);
  f.chemin.setWidth(5000);
  EXPECT_GT(Vu(f.chemin).size(), avant.size());
  EXPECT_TRUE(Tient(f.chemin));
  f.chemin.setFontSize(14);
  EXPECT_TRUE(Tient(f.chemin));
  EXPECT_TRUE(Vu(f.chemin).endsWith(QStringLiteral("/Brix/*.*")));
  // A later tooltip still adds the path.
  f.chemin.setToolTipText(QStringLiteral("Autre"));
  EXPECT_EQ(f.chemin.widget()->toolTip(), QStringLiteral("Autre\n") + long_);
}

}  // namespace
