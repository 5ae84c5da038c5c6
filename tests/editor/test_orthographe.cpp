// The program's texts as the user reads them, spelt and accorded in French: the sub-total panel,
// the journal window's notes, the about box, the client dialog.
#include <gtest/gtest.h>

#include <functional>

#include "lists/frmNewClient.h"
#include "payments/frmPay.h"
#include "shell/frmBeta.h"
#include "tests/editor/lines_env.h"

namespace {

// Checks French captions against exact expected wording, one table row for each text. A row holds
// a function rather than the caption itself, because the table is built before a fixture or window
// exists; the test body calls it once the main window is ready. Rows about other windows ignore
// that argument and read a global form, which the teardown then resets.
struct CasTexte {
  // Also ends the generated test name, so it must be unique and hold no spaces or punctuation:
  // "Support" gives Textes/Orthographe.ReadsAsWritten/Support.
  const char* nom;
  std::function<QString(FrmMain&)> texte;
  const char* attendu;
};
// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const CasTexte& c, std::ostream* os) { *os << c.nom; }

class Orthographe : public linestest::LinesTest, public ::testing::WithParamInterface<CasTexte> {
 protected:
  void TearDown() override {
    frmPay.reset();
    frmBeta.reset();
    frmNewClient.reset();
    // The base teardown comes last, after the windows opened by a row are gone.
    LinesTest::TearDown();
  }
};

TEST_P(Orthographe, ReadsAsWritten) {
  uitest::Dialogs dlg;
  // The match is exact, double spaces and accents included.
  EXPECT_EQ(GetParam().texte(*m), QString::fromUtf8(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(
    Textes, Orthographe,
    ::testing::Values(
        CasTexte{"SousTotal", [](FrmMain& f) { return f.lblSsTot.caption(); },
                 "Nombre de lignes précédentes à additionner"},
        CasTexte{"PaiementsEnregistres", [](FrmMain&) { return frmPay->Label1.caption(); },
                 "Les paiements sont automatiquement enregistrés, utilisez les boutons ci-dessus "
                 "uniquement si des corrections sont nécessaires."},
        CasTexte{"TriDesColonnes", [](FrmMain&) { return frmPay->lblTri[1].caption(); },
                 "Clic gauche = tri croissant  /  clic droit = tri décroissant"},
        CasTexte{"ColonnesSupplementaires", [](FrmMain&) { return frmPay->LblColsSup.caption(); },
                 "Colonnes supplémentaires"},
        CasTexte{"Support", [](FrmMain&) { return frmBeta->lblInfo[4].caption(); },
                 "Pour toute demande de support, un formulaire en ligne ou un bouton d'appel "
                 "téléphonique gratuit sont disponibles sur notre page de contact."},
        CasTexte{"CodePostal", [](FrmMain&) { return frmNewClient->lblClient[3].caption(); },
                 "Code postal Ville"}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
