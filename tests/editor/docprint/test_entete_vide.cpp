// What a company block still showing its placeholders and reference boxes left empty put on the
// printed page: the placeholders show on screen only, and a reference box without a value prints
// neither its value nor its title. Read from what the printer was given to draw.
#include "docprint_env.h"

using docprinttest::DocPrintTest;

namespace {

// Every text drawn on the recording printer since it was last cleared, one per call.
QStringList Dessines() {
  QStringList out;
  auto& imprimante = dynamic_cast<docprinttest::Enregistreuse&>(modPrint::Printer());
  for (const modPrint::RecordingSurface::Call& c : imprimante.surface.of(QStringLiteral("DrawText")))
    out << c.text;
  return out;
}

bool Imprime(const QStringList& dessines, const QString& texte) {
  for (const QString& d : dessines)
    if (d.contains(texte)) return true;
  return false;
}

struct Cas {
  const char* nom;
  const char* societe[4];  // the company lines as the settings give them ("" empty)
  const char* references[4];
  std::vector<int> indicatifsAffiches;  // company lines that show their placeholder on screen
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

class EnTeteVide : public DocPrintTest, public ::testing::WithParamInterface<Cas> {};

TEST_P(EnTeteVide, PlaceholdersAndEmptyReferenceBoxesNeverPrint) {
  const Cas& c = GetParam();
  lignes(1);
  for (int i = 0; i < 4; ++i) m->lblSociete[i].setCaption(QString::fromUtf8(c.societe[i]));
  for (int i = 0; i < 6; ++i) m->lblInfo[i].setCaption(QString());
  for (int i = 0; i < 4; ++i) m->txtRef[i].setText(QString::fromUtf8(c.references[i]));
  // The window's language step puts the placeholders in, as at every load.
  m->LangueMain();
  QStringList indicatifs;
  for (int i : c.indicatifsAffiches) {
    indicatifs << FrmMain::TexteIndicatif(false, i);
    EXPECT_EQ(m->lblSociete[i].caption(), indicatifs.last()) << "line " << i;
  }
  if (!c.indicatifsAffiches.empty())
    for (int i = 0; i < 3; ++i) indicatifs << FrmMain::TexteIndicatif(true, i);

  auto& imprimante = dynamic_cast<docprinttest::Enregistreuse&>(modPrint::Printer());
  imprimante.surface.calls.clear();
  imprime();
  const QStringList dessines = Dessines();
  ASSERT_FALSE(dessines.isEmpty());
  for (const QString& t : indicatifs) {
    SCOPED_TRACE(t.toStdString());
    EXPECT_FALSE(t.isEmpty());
    EXPECT_FALSE(Imprime(dessines, t)) << t.toStdString();
  }
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(::testing::Message() << "line " << i);
    const QString societe = QString::fromUtf8(c.societe[i]);
    if (!societe.isEmpty()) { EXPECT_TRUE(Imprime(dessines, societe)) << societe.toStdString(); }
    const QString valeur = QString::fromUtf8(c.references[i]);
    const QString titre = m->lblRefTitre[i].caption();
    EXPECT_FALSE(titre.isEmpty());
    EXPECT_EQ(Imprime(dessines, titre), !valeur.isEmpty()) << titre.toStdString();
    if (!valeur.isEmpty()) { EXPECT_TRUE(Imprime(dessines, valeur)) << valeur.toStdString(); }
  }
  // The screen keeps what it showed.
  for (int i : c.indicatifsAffiches)
    EXPECT_EQ(m->lblSociete[i].caption(), FrmMain::TexteIndicatif(false, i));
}

INSTANTIATE_TEST_SUITE_P(
    Societes, EnTeteVide,
    ::testing::Values(
        Cas{"NouveauDossier", {"", "", "", ""}, {"", "", "", ""}, {0, 1, 2, 3}},
        Cas{"AdresseSansNom", {"", "3 rue Haute", "", ""}, {"CMD-1", "", "", ""}, {0, 2, 3}},
        Cas{"SocieteRemplie", {"Dupont SARL", "3 rue Haute", "", "01 23 45 67 89"},
            {"", "M. Martin", "", "C-12"}, {}}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
