// A document emptied by a command gives back the controls of its lines: the lines unloaded while
// the command's handler runs are destroyed once it has returned, whatever the command and
// however often it runs.
#include <gtest/gtest.h>

#include <QApplication>

#include "lines_env.h"

namespace {

using linestest::LinesTest;

int Widgets() { return static_cast<int>(QApplication::allWidgets().size()); }

// A document of n lines, typed one after the other.
QStringList Lignes(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QStringLiteral("Article %1").arg(i);
  return l;
}

struct CasFermeture {
  const char* nom;
  void (*commande)(FrmMain&);
};
void PrintTo(const CasFermeture& c, std::ostream* os) { *os << c.nom; }

class Fermeture : public LinesTest, public ::testing::WithParamInterface<CasFermeture> {};

TEST_P(Fermeture, LesControlesDesLignesSontDetruitsApresLaCommande) {
  // A first round makes what the window makes once (marks, the pick list's parts).
  document(Lignes(24));
  Module1::bModifie = false;
  GetParam().commande(*m);
  ui::DoEvents();
  const int vide = Widgets();
  for (int tour = 0; tour < 3; ++tour) {
    SCOPED_TRACE(::testing::Message() << "round " << tour);
    [&] {
      document(Lignes(24));
      ASSERT_EQ(derniere(), 23);
      // Every line's widgets made, as scrolling through the page makes them.
      for (ui::Container* page : {static_cast<ui::Container*>(&m->Frame1), static_cast<ui::Container*>(&m->fraGauche)})
        for (ui::Control* c : page->children()) c->realize();
      ASSERT_GT(Widgets(), vide + 23 * 6);  // each line has its boxes and buttons
      Module1::bModifie = false;            // emptied without the question whether to save
      GetParam().commande(*m);
      EXPECT_EQ(derniere(), 0);
      // The handler has returned: the next event pass destroys what it unloaded.
      ui::DoEvents();
      EXPECT_EQ(Widgets(), vide) << "round " << tour;
    }();
  }
  // The window still works on its one line.
  document(Lignes(3));
  EXPECT_EQ(lu(), Lignes(3));
}

const CasFermeture kCommandes[] = {
    {"NouvelleFacture", [](FrmMain& f) { f.mnuNewFacture.click(); }},
    {"NouveauDevis", [](FrmMain& f) { f.mnuNewDevis.click(); }},
    {"LigneParLigne",
     [](FrmMain& f) {
       for (int i = f.txtN.UBound(); i >= 1; --i) f.cmdKillLine[i].click();
     }},
};
INSTANTIATE_TEST_SUITE_P(Commandes, Fermeture, ::testing::ValuesIn(kCommandes),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
