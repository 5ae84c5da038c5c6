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
  glisse(m->fraImg, -2750, 550);  // from inside the picture: a move, above the company block
  ASSERT_EQ(m->fraImg.left(), 2170);
  ASSERT_EQ(m->fraImg.top(), 550);
  m->QuitterMiseEnPage();
  ASSERT_EQ(m->fraSociete.left(), l0 + 1650);
  ASSERT_EQ(m->fraSociete.top(), t0 + 550);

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
      EXPECT_DOUBLE_EQ(i->Top, 10.0);
      EXPECT_DOUBLE_EQ(i->Width.value_or(0), 40.0);
      EXPECT_DOUBLE_EQ(i->Height.value_or(0), 20.0);
    }
  }
  EXPECT_TRUE(societe);
  EXPECT_TRUE(logo);
}

// The company block has one font, its first line's: a first start (no font stored yet) shows its
// four lines as the page prints them, all in that font.
TEST_F(DocPrintTest, TheCompanyBlockShowsTheFontItPrints) {
  lignes(1);
  const char* adresse[] = {"Menuiserie Dubois", "Rue du Lac 3", "Case postale 12", "1000 Lausanne"};
  for (int n = 0; n < 4; ++n) m->lblSociete[n].setCaption(QString::fromUtf8(adresse[n]));
  imprime();
  const clsPrint& job = *modPrint::PrintJob;
  const modPrint::clsLabelAttributes* societe = nullptr;
  for (int k = 1; k <= job.Repeats.Count(); ++k)
    if (const auto* l = std::get_if<modPrint::clsLabelAttributes>(&job.Repeats.Item(k));
        l && l->Caption.startsWith(QStringLiteral("Menuiserie Dubois")))
      societe = l;
  ASSERT_NE(societe, nullptr);
  EXPECT_TRUE(societe->Caption.contains(QStringLiteral("1000 Lausanne")));
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(m->lblSociete[n].fontBold(), societe->FontBold);
    EXPECT_EQ(m->lblSociete[n].fontName(), m->lblSociete[0].fontName());
    EXPECT_DOUBLE_EQ(m->lblSociete[n].fontSize(), societe->FontSize);
  }
}
