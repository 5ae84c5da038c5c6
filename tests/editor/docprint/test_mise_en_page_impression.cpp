// A header laid out in the page-layout mode prints as shown: the company block and the logo
// dragged with the mouse are printed at their new places, twips divided by 55 giving millimetres.
#include <QImage>

#include "docprint_env.h"

using docprinttest::DocPrintTest;

TEST_F(DocPrintTest, BlocksMovedInTheLayoutModePrintWhereTheyStand) {
  lignes(1);
  const QString fichier = dir_.path() + QStringLiteral("/logo.png");
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(fichier));
  m->ChargeLogo(fichier, 4920, 0, 2200, 1100, 1);
  m->lblSociete[0].setCaption(QStringLiteral("Menuiserie Dubois"));

  m->mnuMiseEnPage.Click.raise();
  auto glisse = [](ui::CommonEvents& c, double dx, double dy) {
    c.MouseDown.raise(ui::vbLeftButton, 0, 200, 100);
    c.MouseMove.raise(ui::vbLeftButton, 0, 200 + dx, 100 + dy);
    c.MouseUp.raise(ui::vbLeftButton, 0, 200 + dx, 100 + dy);
  };
  const int l0 = m->fraSociete.left(), t0 = m->fraSociete.top();
  glisse(m->lblSociete[0], 1650, 550);
  ASSERT_EQ(m->fraSociete.left(), l0 + 1650);
  ASSERT_EQ(m->fraSociete.top(), t0 + 550);
  glisse(m->fraImg, -2750, 1100);  // from inside the picture: a move
  ASSERT_EQ(m->fraImg.left(), 2170);
  ASSERT_EQ(m->fraImg.top(), 1100);
  m->QuitterMiseEnPage();

  imprime();
  const clsPrint& job = *modPrint::PrintJob;
  bool societe = false, logo = false;
  for (int k = 1; k <= job.Repeats.Count(); ++k) {
    const modPrint::PageObject& o = job.Repeats.Item(k);
    if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&o);
        l && l->Caption.startsWith(QStringLiteral("Menuiserie Dubois"))) {
      societe = true;
      EXPECT_DOUBLE_EQ(l->Left, (l0 + 1650) / 55.0);
      EXPECT_DOUBLE_EQ(l->Top, (t0 + 550) / 55.0);
    }
    if (const auto* i = std::get_if<modPrint::clsImageAttributes>(&o)) {
      logo = true;
      EXPECT_DOUBLE_EQ(i->Left, 2170 / 55.0);
      EXPECT_DOUBLE_EQ(i->Top, 20.0);
      EXPECT_DOUBLE_EQ(i->Width.value_or(0), 40.0);
      EXPECT_DOUBLE_EQ(i->Height.value_or(0), 20.0);
    }
  }
  EXPECT_TRUE(societe);
  EXPECT_TRUE(logo);
}
