// The article pick list: the search as the user types (case-blind, anywhere, wildcards), the
// list's size, the pick that fills the line, the article pictures, the article menu and the
// picture switch.
#include <QImage>
#include <QListView>
#include <QtTest/QTest>

#include "document/pick_search.h"
#include "editor/liste_articles.h"
#include "lines_env.h"
#include "platform/regional.h"

using linestest::LinesTest;

namespace {

class PickList : public LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    ASSERT_EQ(Module1::NbArticles, 5);
  }
  // The article numbers listed, in list order.
  QStringList listes() const {
    QStringList out;
    for (size_t k = 1; k < m->liste_->TabListeArticles.size(); ++k)
      out << Module1::ChampArt(1, Module1::TabArticles[m->liste_->TabListeArticles[k]]);
    return out;
  }
  // Picks the listed article of number n.
  void choisit(const QString& n) {
    const int k = static_cast<int>(listes().indexOf(n));
    ASSERT_GE(k, 0) << n.toStdString();
    m->lstArticles.setListIndex(k);
    m->lstArticles.DblClick.raise();
  }
  void image(const QString& nom) {
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir().mkpath(Module1::TablesPath + "/Images");
    ASSERT_TRUE(img.save(Module1::TablesPath + "/Images/" + nom, "PNG"));
  }
};

}  // namespace

TEST_F(PickList, TypingListsTheMatchingArticles) {
  const struct {
    bool numero;
    const char* texte;
    QStringList attendu;
  } cas[] = {
      {false, "ab", {"A100", "B200", "C300"}},  // Cable, TABLE, Tabouret: case ignored, anywhere
      {true, "1#", {"A100", "K12"}},            // a 1 followed by a digit
      {false, "t[a-b]", {"B200", "C300", "K12"}},  // TAble, TAbouret, éTAgère
      {false, "zz", {}},
      {false, "[", {}},  // a malformed pattern lists nothing
  };
  for (const auto& c : cas) {
    ui::TextBox& box = c.numero ? m->txtN[0] : m->txtD[0];
    box.setText(QString());
    box.setText(QString::fromUtf8(c.texte));
    EXPECT_EQ(listes(), c.attendu) << c.texte;
    EXPECT_EQ(m->lstArticles.visible(), !c.attendu.isEmpty()) << c.texte;
    EXPECT_EQ(m->lstArticles.listCount(), c.attendu.size());
  }
  m->txtD[0].setText(QStringLiteral("ab"));
  EXPECT_EQ(m->lstArticles.tag(), "0");
  EXPECT_EQ(m->lstArticles.height(), 3 * 240);
  EXPECT_EQ(m->lstArticles.width(), m->txtD[0].width() + m->txtN[0].width() +
                                        m->txtU[0].width() + m->txtR[0].width() + 240);
  // Under the line when it fits inside the page, else over it.
  const int dessous = m->txtN[0].top() + m->txtN[0].height();
  EXPECT_EQ(m->lstArticles.top(), dessous + 3 * 240 <= m->Frame1.height() ? dessous : m->txtN[0].top() - 3 * 240);
  EXPECT_EQ(m->lstArticles.list(0), Module1::LigneArticle(Module1::TabArticles[1], false));
  // An empty text hides the list.
  m->txtD[0].setText(QString());
  EXPECT_FALSE(m->lstArticles.visible());
}

// The list stands wholly inside the page, whichever line it serves: below the line when it fits
// there, above it otherwise (the last line of a page has only the page's margin below it, and the
// totals area under the page would cut the list to a few rows).
TEST_F(PickList, TheListIsNeverCutByTheFootOfThePage) {
  for (int i = 1; i <= 30; ++i) {
    Module1::TabArticles.append(QStringLiteral("S%1;Chaise %1;10;1;;;;").arg(i, 2, 10, QLatin1Char('0')));
    ++Module1::NbArticles;
  }
  for (const int lignes : {1, 6}) {
    SCOPED_TRACE(lignes);
    [&] {
      while (m->txtD.Count() < lignes) m->AjoutLigneVierge();
      const int derniere = m->txtD.Count() - 1;
      m->txtD[derniere].setText(QString());
      m->txtD[derniere].setText(QStringLiteral("Chaise"));
      ASSERT_TRUE(m->lstArticles.visible());
      EXPECT_EQ(m->lstArticles.listCount(), 30);
      EXPECT_EQ(m->lstArticles.height(), 2000);
      EXPECT_GE(m->lstArticles.top(), 0);
      EXPECT_LE(m->lstArticles.top() + m->lstArticles.height(), m->Frame1.height());
      // It never covers the line it serves.
      const int haut = m->txtN[derniere].top(), bas = haut + m->txtN[derniere].height();
      EXPECT_TRUE(m->lstArticles.top() >= bas || m->lstArticles.top() + m->lstArticles.height() <= haut);
    }();
  }
  // A line with room under it keeps the list under it.
  m->txtD[0].setText(QString());
  m->txtD[0].setText(QStringLiteral("Chaise"));
  EXPECT_EQ(m->lstArticles.tag(), "0");
  EXPECT_EQ(m->lstArticles.top(), m->txtN[0].top() + m->txtN[0].height());
}

TEST_F(PickList, PickFillsTheLine) {
  const struct {
    const char* numero;
    const char* prix;
    int tva;
    const char* quantite;
    const char* achat;
  } cas[] = {
      {"A100", "12,5", 1, "1 m", "8"},      // stored as 12,50
      {"B200", "89,9", 1, "1", "50"},       // stored as 89.90, no unit
      {"C300", "45", 2, "1 kg", "20"},
  };
  int ligne = 0;
  for (const auto& c : cas) {
    if (ligne > 0) m->AjoutLigneVierge();
    m->txtN[ligne].setText(QString::fromUtf8(c.numero).left(2));
    choisit(QString::fromUtf8(c.numero));
    EXPECT_EQ(m->txtN[ligne].text(), c.numero);
    EXPECT_EQ(m->txtN[ligne].tag(), "");
    EXPECT_EQ(m->txtD[ligne].tag(), c.achat);
    EXPECT_EQ(m->txtU[ligne].text(), QString::fromUtf8(c.prix));
    EXPECT_EQ(m->cmbTVA[ligne].listIndex(), c.tva);
    EXPECT_EQ(m->txtQ[ligne].text(), QString::fromUtf8(c.quantite));
    EXPECT_TRUE(m->txtQ[ligne].hasFocus());
    EXPECT_FALSE(m->lstArticles.visible());
    EXPECT_FALSE(m->imgArt[ligne].visible());
    EXPECT_EQ(m->imgArt[ligne].tag(), "");
    ++ligne;
  }
  EXPECT_EQ(m->txtD[2].text(), "Tabouret");
  // A line with a quantity keeps it; a sub-total line becomes an ordinary line.
  m->txtQ[0].setText(QStringLiteral("3"));
  m->txtN[0].setTag(QStringLiteral("2"));
  m->txtD[0].setText(QStringLiteral("Vis"));
  choisit(QStringLiteral("D1"));
  EXPECT_EQ(m->txtQ[0].text(), "3");
  EXPECT_EQ(m->txtN[0].tag(), "");
  EXPECT_EQ(m->txtU[0].text(), "0,1");
}

TEST_F(PickList, PictureIsTheFileNamedAfterTheNumber) {
  image(QStringLiteral("c300.PNG"));
  image(QStringLiteral("C3000.png"));
  m->chkImages.setValue(ui::vbUnchecked);
  const int hauteur = m->txtD[0].height();
  m->txtD[0].setText(QStringLiteral("Tab"));
  choisit(QStringLiteral("C300"));
  // Loaded and sized but hidden while pictures are off.
  EXPECT_TRUE(m->imgArt[0].tag().endsWith(QStringLiteral("Images/c300.PNG")));
  EXPECT_FALSE(m->imgArt[0].visible());
  EXPECT_EQ(m->imgArt[0].width(), m->txtCol[0].width());
  EXPECT_EQ(m->imgArt[0].height(), m->txtCol[0].width() / 2);  // 40 x 20 picture
  EXPECT_EQ(m->txtD[0].height(), hauteur);
  // Ticking the box shows it and the line grows by it.
  m->AjoutLigneVierge();
  m->chkImages.setValue(ui::vbChecked);
  EXPECT_TRUE(m->imgArt[0].visible());
  EXPECT_EQ(m->imgArt[0].top(), m->txtN[0].top() + m->txtN[0].height());
  EXPECT_EQ(m->txtD[0].height(), m->txtN[0].height() + m->imgArt[0].height());
  EXPECT_EQ(m->txtD[1].top(), m->txtD[0].top() + m->txtD[0].height() + 140);
  // The picture moves with its line.
  m->Insert_Line(0);
  EXPECT_EQ(m->imgArt[0].tag(), "");
  EXPECT_TRUE(m->imgArt[1].visible());
  EXPECT_EQ(m->imgArt[1].top(), m->txtN[1].top() + m->txtN[1].height());
}

TEST(PickRules, PictureFileNames) {
  const QStringList fichiers = {"A1.jpg", "a1.png", "A10.jpg", "B.2.gif", "C", "x..y.png"};
  const struct {
    const char* numero;
    const char* attendu;
  } cas[] = {
      {"a1", "A1.jpg"},  // first of the listing, case-blind
      {"A", ""},         // never a wildcard or prefix match
      {"B.2", "B.2.gif"},
      {"C", "C"},
      {"*", ""},
      {"A?", ""},
      {"../A1", ""},
      {"x..y", ""},  // ".." refused
      {"", ""},
  };
  for (const auto& c : cas)
    EXPECT_EQ(pick::ImageArticle(QString::fromUtf8(c.numero), fichiers), c.attendu) << c.numero;
}

TEST(PickRules, StoredNumbers) {
  for (const char* t : {"12,50", "12.50", " 12.5 "})
    EXPECT_DOUBLE_EQ(pick::NombreArticle(QString::fromUtf8(t)).value_or(0), 12.5) << t;
  EXPECT_FALSE(pick::NombreArticle(QStringLiteral("abc")));
  EXPECT_FALSE(pick::NombreArticle(QString()));
  platform::regional::setProfile(platform::regional::english());
  EXPECT_DOUBLE_EQ(pick::NombreArticle(QStringLiteral("12,50")).value_or(0), 12.5);
  platform::regional::setProfile(platform::regional::french());
}

TEST_F(PickList, ArticleMenu) {
  uitest::Dialogs dlg;
  // The full-list button: "Afficher la liste" lists every article under the last line.
  m->AjoutLigneVierge();
  dlg.expectPopup(QStringLiteral("Afficher la liste")).title(QStringLiteral("mnuArticles"));
  m->cmdListeComplete.click();
  EXPECT_FALSE(m->mnuSelectArt.visible());
  EXPECT_FALSE(m->mnuModifArt.visible());
  EXPECT_EQ(m->liste_->ArticleMenu, 0);
  EXPECT_EQ(m->lstArticles.listCount(), 5);
  EXPECT_EQ(m->lstArticles.tag(), "1");
  // Nine or more items: 2000 twips high and 360 twips wider.
  for (int j = 0; j < 4; ++j)
    Module1::TabArticles << QStringLiteral("Z%1;Zinc %1;1;1;;1;1;").arg(j);
  Module1::NbArticles = 9;
  dlg.expectPopup(QStringLiteral("Masquer la liste"));
  m->cmdListeComplete.click();
  EXPECT_FALSE(m->lstArticles.visible());
  dlg.expectPopup(QStringLiteral("Afficher la liste"));
  m->cmdListeComplete.click();
  EXPECT_EQ(m->lstArticles.height(), 2000);
  EXPECT_EQ(m->lstArticles.width(), m->txtD[0].width() + m->txtN[0].width() +
                                        m->txtU[0].width() + m->txtR[0].width() + 360);
  // A right click on an item selects it and opens the menu with "Modifier article"; changing
  // the article fills the article window.
  dlg.expectPopup(QStringLiteral("Modifier article"));
  dlg.expectModal<FrmNewArt>([](FrmNewArt& f) {
    EXPECT_EQ(f.txtArt[0].text(), "B200");
    EXPECT_EQ(f.txtArt[2].text(), "89,9");
    EXPECT_EQ(f.cmbTVA.listIndex(), 1);
    EXPECT_EQ(f.txtArt[6].text(), "3");
    EXPECT_FALSE(f.cmdNAuto.visible());
    f.cmdAnnuler.click();
  });
  m->liste_->BoutonListe = ui::vbRightButton;
  m->lstArticles.setListIndex(1);
  EXPECT_EQ(m->liste_->ArticleMenu, 2);
  EXPECT_TRUE(m->mnuModifArt.visible());
  dlg.verify();
}

TEST_F(PickList, RightClickTakesTheItemUnderTheMouse) {
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("Afficher la liste"));
  m->cmdListeComplete.click();
  auto* w = static_cast<QListView*>(m->lstArticles.widget());
  const QPoint p = w->visualRect(w->model()->index(3, 0)).center();
  dlg.expectPopupDismiss().title(QStringLiteral("mnuArticles"));
  QTest::mousePress(w->viewport(), Qt::RightButton, {}, p);
  EXPECT_EQ(m->lstArticles.listIndex(), 3);
  EXPECT_EQ(m->liste_->ArticleMenu, 4);  // D1, the fourth article
  EXPECT_TRUE(m->mnuSelectArt.enabled());
  QTest::mouseRelease(w->viewport(), Qt::RightButton, {}, p);
  dlg.verify();
}

TEST_F(PickList, LineSavedAsAnArticle) {
  uitest::Dialogs dlg;
  m->txtN[0].setText(QStringLiteral("N1"));
  m->txtD[0].setText(QStringLiteral("Nouveau"));
  m->txtU[0].setText(QStringLiteral("7,5"));
  dlg.expectModal<FrmNewArt>([](FrmNewArt& f) {
    EXPECT_EQ(f.txtArt[0].text(), "N1");
    EXPECT_EQ(f.txtArt[2].text(), "7,5");
    f.cmdOK.click();
  });
  m->cmdSaveArt[0].click();
  EXPECT_EQ(Module1::NbArticles, 6);
  // The next search offers it without a reload.
  m->txtD[0].setText(QStringLiteral("nouv"));
  EXPECT_EQ(m->lstArticles.listCount(), 1);
  dlg.verify();
}

// The pick list's case-blind search answers as Qt's own case-blind search, on texts that differ
// by case, accents, the characters whose folding is not their lower case, and characters beyond
// the first plane.
TEST(PickRules, CaseBlindSearchAnswersAsQtDoes) {
  const char* champs[] = {"Écrou hexagonal blanc", "CHARNIÈRE inox 40 mm", "charniere INOX",
                          "Straße ſtraße", "KELVIN \u212A Å \u212B", "µm micro μm", "ǅ ǆ Ǆ", "ΣΑΣ σας ς",
                          "İstanbul ıi", "emoji \U0001F600 fin", "\U00010400\U00010428 déseret", "", "a"};
  const char* textes[] = {"é",    "É",   "écrou", "charnière inox", "charniere", "x 4",  "STRASSE",
                          "ſt",   "k",   "å",     "µ",              "μm",        "ǅ",    "σ",
                          "ς",    "i",   "İ",     "ı",              "\U0001F600", "\U00010400",
                          "n fin", "a",  "aa",    "ſTRAßE",         " ",          "mm "};
  for (const char* c : champs)
    for (const char* t : textes) {
      const QString champ = QString::fromUtf8(c), texte = QString::fromUtf8(t);
      EXPECT_EQ(pick::Recherche(texte).correspond(champ), QStringView(champ).contains(texte.toUpper(), Qt::CaseInsensitive))
          << c << " / " << t;
    }
}

// A large table searched in slices on several threads gives the rows one pass gives, in order,
// up to the count of rows in use.
TEST(PickRules, SearchOfALargeTableFindsTheRowsOfOnePass) {
  QStringList table{QStringLiteral("en-tête")};
  for (int j = 1; j <= 20011; ++j)
    table << QStringLiteral("A%1;%2 n°%3;1,5").arg(j).arg(j % 7 ? QStringLiteral("Vis inox") : QStringLiteral("CHARNIÈRE")).arg(j);
  for (const char* t : {"charnière", "inox", "n°1", "*NIÈ?E*", "", "absent"})
    for (int nb : {20011, 15000, 30000}) {
      const pick::Recherche r(QString::fromUtf8(t));
      std::vector<int> attendu;
      for (int j = 1; j <= std::min<int>(nb, table.size() - 1); ++j)
        if (r.correspond(pick::Champ(2, table[j]))) attendu.push_back(j);
      EXPECT_EQ(pick::Cherche(r, 2, table, nb), attendu) << t << " " << nb;
    }
}
