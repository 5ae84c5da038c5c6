// The client panel: the grid of the client table, the search, the sort, the choice of a client
// copied into the document's header, the detail view and the client menu.
#include <algorithm>
#include <utility>
#include <vector>

#include <QLabel>

#include "core/modFiles_textes.h"
#include "document/clients_filtre.h"
#include "document/vur.h"
#include "editor/document_fenetre.h"
#include "print/frmPreview.h"
#include "tests/print/printtest.h"
#include "tests/editor/listes_env.h"

namespace listestest {
namespace {

class PanneauClients : public ListesTest {
 protected:
  void SetUp() override {
    prepare(true);
    fenetre();
  }
  // The client numbers of the visible rows, in grid order.
  QStringList visibles() const {
    QStringList n;
    for (int r = 1; r < m->grdClients.rows(); ++r)
      if (m->grdClients.rowHeight(r) > 0) n << m->grdClients.textMatrix(r, 0);
    return n;
  }
  // The grid row of client number Numero.
  int ligne(const QString& Numero) const {
    for (int r = 1; r < m->grdClients.rows(); ++r)
      if (m->grdClients.textMatrix(r, 0) == Numero) return r;
    return -1;
  }
};

TEST_F(PanneauClients, GrilleMontreClientsEtPremieresReferences) {
  const ui::FlexGrid& g = m->grdClients;
  EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Nom"));
  EXPECT_EQ(g.textMatrix(0, 5), m->lblRefTitre[0].caption());
  EXPECT_EQ(g.colWidth(0), 600);
  EXPECT_EQ(g.colWidth(9), 0);
  // Client 2 has two reference rows: the first counts.
  const QStringList attendu{"2", "Martin", "Monsieur", "Rue Haute 2", "2000 Neuchâtel", "Cde 7",
                            "Projet B", "Chantier", "032 222 22 22", "", "2"};
  for (int c = 0; c < 11; ++c) EXPECT_EQ(g.textMatrix(2, c), attendu[c]) << "colonne " << c;
  EXPECT_EQ(g.textMatrix(1, 5), QString());
}

struct Recherche {
  const char* nom;
  const char* texte;
  QStringList numeros;
};
void PrintTo(const Recherche& r, std::ostream* os) { *os << r.nom; }

class FiltreClients : public PanneauClients, public ::testing::WithParamInterface<Recherche> {};

TEST_P(FiltreClients, MontreLesLignesQuiCorrespondent) {
  m->txtSearchClient.setText(QString::fromUtf8(GetParam().texte));
  m->cmd_Client[3].click();
  EXPECT_EQ(visibles(), GetParam().numeros);
}

INSTANTIATE_TEST_SUITE_P(
    Textes, FiltreClients,
    ::testing::Values(Recherche{"trois_lettres_toute_casse", "uPo", {"1"}},
                      Recherche{"complement_et_numero", "42", {"3"}},
                      Recherche{"diese_un_chiffre", "Atelier #", {"3"}},
                      Recherche{"etoile", "D*SA", {"1"}},
                      Recherche{"point_interrogation", "MART?N", {"2"}},
                      Recherche{"liste", "[BD]U", {"1"}},
                      Recherche{"plage", "[0-1] ", {"1", "10"}},
                      Recherche{"crochet_ouvert_seul", "[Croch", {"10"}},
                      Recherche{"crochet_seul", "[", {"10"}},
                      Recherche{"plage_inversee", "[z-a]", {}},
                      Recherche{"vide", "", {"1", "2", "10", "3"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(TexteRecherche, GardeLesListesValidesEtProtegeLesAutres) {
  EXPECT_EQ(clients::TexteRecherche(QStringLiteral("[a-c]x[!0]")), QStringLiteral("[a-c]x[!0]"));
  EXPECT_EQ(clients::TexteRecherche(QStringLiteral("a[b")), QStringLiteral("a[[]b"));
  EXPECT_EQ(clients::TexteRecherche(QStringLiteral("[z-a]")), QStringLiteral("[[]z-a]"));
}

TEST_F(PanneauClients, TriDansLesDeuxSensPuisDeNouveauCroissant) {
  m->TriClients(0);  // numbers sort as numbers
  EXPECT_EQ(visibles(), (QStringList{"1", "2", "3", "10"}));
  m->TriClients(0);
  EXPECT_EQ(visibles(), (QStringList{"10", "3", "2", "1"}));
  m->TriClients(0);
  EXPECT_EQ(visibles(), (QStringList{"1", "2", "3", "10"}));
  m->TriClients(1);  // texts without regard to case
  EXPECT_EQ(visibles(), (QStringList{"10", "3", "1", "2"}));
  EXPECT_EQ(m->grdClients.textMatrix(0, 1), QStringLiteral("Nom"));
}

TEST_F(PanneauClients, TriGardeLeFiltre) {
  m->txtSearchClient.setText(QStringLiteral("ar"));
  m->cmd_Client[3].click();
  m->TriClients(1);
  m->TriClients(1);
  EXPECT_EQ(visibles(), (QStringList{"2", "3"}));
}

// What the document's header shows once a client is chosen.
struct Choix {
  const char* nom;
  const char* numero;
  QStringList legendes;  // lblClient(0..5)
  QStringList etiquettes;  // tags of lblClient(0), lblClient(1)
  QStringList references;  // txtRef(0..3)
};
void PrintTo(const Choix& c, std::ostream* os) { *os << c.nom; }

class ChoisitClient : public PanneauClients, public ::testing::WithParamInterface<Choix> {};

TEST_P(ChoisitClient, RemplitLEnTeteEtFermeLePanneau) {
  const Choix& c = GetParam();
  for (int n = 0; n < 3; ++n) m->txtRef[n].setText(QStringLiteral("avant"));
  m->mnuSelectClient.click();
  // Sorted by name first: the choice follows the row, not its first place.
  m->TriClients(1);
  m->grdClients.setRow(ligne(QString::fromLatin1(c.numero)));
  m->grdClients.DblClick.raise();
  QStringList legendes, refs;
  for (int n = 0; n < 6; ++n) legendes << m->lblClient[n].caption();
  for (int n = 0; n < 4; ++n) refs << m->txtRef[n].text();
  EXPECT_EQ(legendes, c.legendes);
  EXPECT_EQ((QStringList{m->lblClient[0].tag(), m->lblClient[1].tag()}), c.etiquettes);
  EXPECT_EQ(refs, c.references);
  EXPECT_FALSE(m->fraListClients.visible());
  EXPECT_TRUE(Module1::bModifie);
}

INSTANTIATE_TEST_SUITE_P(
    Clients, ChoisitClient,
    ::testing::Values(
        Choix{"titre_en_premier",
              "2",
              {"Monsieur", "Martin", "Rue Haute 2", "2000 Neuchâtel", "", "France"},
              {"Martin", "Monsieur"},
              {"Cde 7", "Projet B", "Chantier", "2"}},
        Choix{"sans_references_garde_les_textes",
              "1",
              {"Dupont SA", "Service achats", "Rue du Lac 1", "1000 Lausanne", "CHE-101", "Suisse"},
              {"Dupont SA", ""},
              {"avant", "avant", "avant", "1"}},
        Choix{"references_vides_remplacent",
              "3",
              {"bernard", "Atelier 42", "Rue Neuve 4", "1200 Genève", "CHE-303", "Suisse"},
              {"bernard", ""},
              {"", "Offre 9", "", "3"}}),
    [](const auto& info) { return std::string(info.param.nom); });

// A client whose title flag was ticked in the clients table without a title (the complement
// empty or blank): the block begins with the client's name, never with an empty line, and the
// name stays the client key; chosen from the panel or typed in the new-client dialog.
class BlocSansTitre : public ListesTest {
 protected:
  static inline const QString kLong = QStringLiteral(
      "Association intercommunale pour l'\u00e9puration des eaux us\u00e9es de la r\u00e9gion des trois lacs");
  void SetUp() override {
    prepare(true);
    QByteArray t = testenv::readAll(table("Clients.csv"));
    t += cp(QStringLiteral("4;Leroy;;Rue Longue 5;1400 Yverdon;;;;Suisse;X\r\n"
                           "5;Roux;  ;Quai 1;1800 Vevey;;;;Suisse;X\r\n6;") +
            kLong + QStringLiteral(";;Route 3;2000 Neuch\u00e2tel;;;;Suisse;X\r\n"));
    ASSERT_TRUE(testenv::writeAll(table("Clients.csv"), t));
    fenetre();
  }
  QStringList bloc() const {
    QStringList l;
    for (int n = 0; n < 4; ++n) l << m->lblClient[n].caption();
    return l;
  }
  // Client number Numero chosen from the panel: its row double-clicked.
  void choisit(const char* Numero) {
    m->mnuSelectClient.click();
    int r = 1;
    while (r < m->grdClients.rows() && m->grdClients.textMatrix(r, 0) != QLatin1String(Numero)) ++r;
    ASSERT_LT(r, m->grdClients.rows());
    m->grdClients.setRow(r);
    m->grdClients.DblClick.raise();
  }
};

TEST_F(BlocSansTitre, TheBlockBeginsWithTheNameChosenFromThePanel) {
  const struct {
    const char* numero;
    QStringList bloc;
  } cas[] = {{"4", {"Leroy", "", "Rue Longue 5", "1400 Yverdon"}},
             {"5", {"Roux", "  ", "Quai 1", "1800 Vevey"}}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.numero);
    [&] {
      ASSERT_NO_FATAL_FAILURE(choisit(c.numero));
      EXPECT_EQ(bloc(), c.bloc);
      EXPECT_EQ(m->lblClient[0].tag(), c.bloc[0]);
      EXPECT_EQ(m->lblClient[1].tag(), QString());
    }();
  }
}

// A client without a complement (none, or blanks) has no empty line under its name in the block
// the window shows: the street comes right under the name, whether the client is chosen from the
// panel, the block is read from a document, or another client comes after. The document keeps
// its six lines as they are.
TEST_F(BlocSansTitre, AClientWithoutAComplementHasNoEmptyLineUnderItsName) {
  // The block as drawn: the captions from the top down.
  const auto montre = [this] {
    std::vector<std::pair<int, QString>> l;
    for (int n = 0; n < 6; ++n) {
      EXPECT_TRUE(m->lblClient[n].visible());
      l.emplace_back(m->lblClient[n].top(), m->lblClient[n].caption());
    }
    std::sort(l.begin(), l.end());
    QStringList out;
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(l[size_t(k)].first, 255 * k) << "one line a row, none on another";
      out << l[size_t(k)].second;
    }
    return out;
  };
  const struct {
    const char* numero;
    QStringList bloc;     // as drawn
    QStringList stocke;   // Info0 to Info5 of the document
  } cas[] = {
      {"4", {"Leroy", "Rue Longue 5", "1400 Yverdon", "", "Suisse", ""},
       {"Leroy", "", "Rue Longue 5", "1400 Yverdon", "", "Suisse"}},
      {"2", {"Monsieur", "Martin", "Rue Haute 2", "2000 Neuchâtel", "", "France"},
       {"Monsieur", "Martin", "Rue Haute 2", "2000 Neuchâtel", "", "France"}},
      {"5", {"Roux", "Quai 1", "1800 Vevey", "", "Suisse", "  "},
       {"Roux", "  ", "Quai 1", "1800 Vevey", "", "Suisse"}},
      {"1", {"Dupont SA", "Service achats", "Rue du Lac 1", "1000 Lausanne", "CHE-101", "Suisse"},
       {"Dupont SA", "Service achats", "Rue du Lac 1", "1000 Lausanne", "CHE-101", "Suisse"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.numero);
    [&] {
      ASSERT_NO_FATAL_FAILURE(choisit(c.numero));
      EXPECT_EQ(montre(), c.bloc);
      const vur::Document d = m->DocumentFenetre();
      EXPECT_EQ(QStringList(d.Info.begin(), d.Info.end()), c.stocke);
    }();
  }
  // A document read back shows its block the same way.
  vur::Document d = m->DocumentFenetre();
  d.Info = {"Leroy", "", "Rue Longue 5", "1400 Yverdon", "", "Suisse"};
  const QString fichier = dir_.path() + QStringLiteral("/Leroy_1_20240310.vur");
  ASSERT_TRUE(testenv::writeAll(fichier, vur::Ecrit(d)));
  Module1::bModifie = false;
  m->NewFD(0);
  modFiles::OuvreDocument(fichier, 0);
  EXPECT_EQ(montre(), (QStringList{"Leroy", "Rue Longue 5", "1400 Yverdon", "", "Suisse", ""}));
}

// A client name longer than the block is shown cut with "…" at the end, within the label's width,
// the whole name in its tooltip; the document keeps the whole name. A short name is shown whole.
TEST_F(BlocSansTitre, ALongClientNameIsMarkedWhereItIsCut) {
  const struct {
    const char* numero;
    QString nom;
    bool coupe;
  } cas[] = {{"6", kLong, true}, {"4", QStringLiteral("Leroy"), false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.numero);
    [&] {
      choisit(c.numero);
      const auto* l = qobject_cast<const QLabel*>(m->lblClient[0].widget());
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(m->lblClient[0].caption(), c.nom);
      if (c.coupe) {
        EXPECT_TRUE(l->text().endsWith(QStringLiteral("\u2026"))) << l->text().toStdString();
        EXPECT_GT(l->text().size(), 10) << l->text().toStdString();
        EXPECT_TRUE(c.nom.startsWith(l->text().chopped(1))) << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
        EXPECT_EQ(l->toolTip(), c.nom);
      } else {
        EXPECT_EQ(l->text(), c.nom);
        EXPECT_EQ(l->toolTip(), QString());
      }
    }();
  }
}

TEST_F(BlocSansTitre, TheBlockBeginsWithTheNameTypedInTheNewClientDialog) {
  uitest::Dialogs dlg;
  dlg.expectModal<FrmNewClient>([&dlg](FrmNewClient& f) {
    f.txtClient[0].setText(QStringLiteral("Perret"));
    f.txtClient[2].setText(QStringLiteral("Place 9"));
    f.txtClient[4].setText(QStringLiteral("30"));
    f.chkCivilite.setValue(1);  // "Avec civilité", no title chosen
    dlg.expectMsgBox(QStringLiteral("Reporter dans le document en cours ?"), ui::vbYes);
    f.cmdOk.click();
  });
  m->mnuNewClient_Click();
  dlg.verify();
  EXPECT_EQ(bloc(), (QStringList{"Perret", "", "Place 9", ""}));
  EXPECT_EQ(m->lblClient[0].tag(), QStringLiteral("Perret"));
  EXPECT_EQ(m->lblClient[1].tag(), QString());
}

// "Imprimer" previews the rows the search shows, in grid order, under their titles, without the
// number column; the client's position rides in the table's style column and is not printed.
TEST_F(PanneauClients, ImprimeLesLignesVisibles) {
  printtest::FakePrinters imprimantes;
  modPrint::Imprimantes* avant = modPrint::setImprimantes(&imprimantes);
  modPrint::OubliePrinter();
  m->mnuSelectClient.click();
  m->txtSearchClient.setText(QStringLiteral("ar"));
  m->cmd_Client[3].click();
  m->TriClients(1);
  m->TriClients(1);  // descending: Martin, then bernard
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPreview>([](FrmPreview& f) { f.btnClose.click(); });
    ASSERT_TRUE(m->cmdPintListCliens.enabled());
    m->cmdPintListCliens.click();
  }
  ASSERT_TRUE(modPrint::PrintJob);
  clsPrint& job = *modPrint::PrintJob;
  ASSERT_EQ(job.Tables.Count(), 1);
  const auto& t = job.Tables.Item(1);
  const modPrint::TextArray& d = t.TextArray_;
  ASSERT_EQ(d.cols(), 10);
  ASSERT_EQ(d.rows(), 4);  // titles, two clients, the empty totals row
  auto ligne = [&](int r) {
    QStringList l;
    for (int c = 1; c <= 10; ++c) l << d(c, r);
    return l;
  };
  EXPECT_EQ(ligne(1), (QStringList{"Nom", "Complément", "Adresse", "Ville", m->lblRefTitre[0].caption(),
                                   m->lblRefTitre[1].caption(), m->lblRefTitre[2].caption(),
                                   "Téléphone", "", ""}));
  EXPECT_EQ(ligne(2), (QStringList{"Martin", "Monsieur", "Rue Haute 2", "2000 Neuchâtel", "Cde 7",
                                   "Projet B", "Chantier", "032 222 22 22", "", "2"}));
  EXPECT_EQ(ligne(3)[0], QStringLiteral("bernard"));
  EXPECT_EQ(ligne(4), QStringList(10, QString()));
  QList<int> largeurs;
  for (int j = 1; j <= t.Columns.Count(); ++j) largeurs << int(t.Columns.Item(j).ColumnWidth);
  EXPECT_EQ(largeurs, (QList<int>{33, 33, 33, 33, 33, 33, 33, 33, 0, 17}));
  EXPECT_TRUE(t.TotalLastRow);
  EXPECT_EQ(job.Orientation(), 2);  // 281 mm: landscape
  // The same job printed: the visible clients and the title, no filtered-out client, no position.
  job.PrintDoc(nullptr, false);
  ASSERT_EQ(imprimantes.state(QStringLiteral("Laser"))->documents.size(), 1u);
  const QStringList textes = imprimantes.state(QStringLiteral("Laser"))->documents[0].texts(0);
  EXPECT_TRUE(textes.contains(QStringLiteral("Liste des clients")));
  EXPECT_TRUE(textes.contains(QStringLiteral("Martin")));
  EXPECT_FALSE(textes.contains(QStringLiteral("Dupont SA")));
  EXPECT_FALSE(textes.contains(QStringLiteral("2")));
  modPrint::PrintJob.reset();
  modPrint::setImprimantes(avant);
  modPrint::OubliePrinter();
}

TEST_F(PanneauClients, LigneDeTitreNeChoisitRien) {
  m->mnuSelectClient.click();
  m->grdClients.setRow(0);
  m->cmd_Client[0].click();
  m->cmd_Client[1].click();  // no detail window either
  EXPECT_TRUE(m->fraListClients.visible());
  EXPECT_FALSE(Module1::bModifie);
  EXPECT_TRUE(m->lblClient[0].caption().isEmpty());
}

// "Détails" opens the client dialog on the chosen client: its number cannot change, and
// "Enregistrer" is enabled at once since the client's default references were filled in.
TEST_F(PanneauClients, DetailsDuClientChoisi) {
  m->grdClients.setRow(ligne(QStringLiteral("2")));
  uitest::Dialogs dlg;
  dlg.expectModal<FrmNewClient>([](FrmNewClient& f) {
    EXPECT_EQ(f.caption(), QStringLiteral("Détail client"));
    const QStringList attendu{"Martin",        "Monsieur", "Rue Haute 2",
                              "2000 Neuchâtel", "2",       "",
                              "032 222 22 22",  "m@martin.ch", "France"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f.txtClient[i].text(), attendu[i]) << i;
    EXPECT_EQ(f.chkCivilite.value(), 1);
    EXPECT_EQ(f.lblIdClient.caption(), QStringLiteral("2"));
    EXPECT_EQ(f.txtRef[1].text(), QStringLiteral("Projet B"));
    EXPECT_FALSE(f.txtClient[4].enabled());
    EXPECT_TRUE(f.cmdOk.enabled());
    EXPECT_EQ(f.cmdOk.caption(), QStringLiteral("Enregistrer"));
    EXPECT_FALSE(f.cmdNAuto.visible());
    EXPECT_EQ(f.cmdUndo.caption(), QStringLiteral("Fermer"));
    f.cmdUndo.click();
  });
  m->cmd_Client[1].click();
}

TEST_F(PanneauClients, MenuDuBlocClientOuvreEtFermeLePanneau) {
  uitest::Dialogs dlg;
  dlg.expectPopup("Liste");
  m->fraClient.Click.raise();
  EXPECT_TRUE(m->fraListClients.visible());
  m->lblUndoFra[2].Click.raise();
  EXPECT_FALSE(m->fraListClients.visible());
  dlg.expectPopup("Liste");
  m->fraClient.Click.raise();
  dlg.expectPopup("Annuler");
  m->fraClient.Click.raise();
  EXPECT_FALSE(m->fraListClients.visible());
}

TEST_F(ListesTest, ListeSansClientAvertitEtMontreLePanneau) {
  prepare(false);
  FrmMain& f = fenetre();
  Module1::NbClients = 0;
  uitest::Dialogs dlg;
  dlg.expectMsgBox(modFiles::TexteMessage(20), ui::vbOK)
      .buttons(ui::vbInformation | ui::vbOKOnly);
  f.txtSearchClient.setText(QStringLiteral("x"));
  f.mnuSelectClient.click();
  EXPECT_TRUE(f.fraListClients.visible());
  EXPECT_TRUE(f.txtSearchClient.text().isEmpty());
}

}  // namespace
}  // namespace listestest
