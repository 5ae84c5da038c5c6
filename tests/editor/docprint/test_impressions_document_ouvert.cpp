// Every print and preview reached from the command bar reads the open document and leaves it as
// it was: its discounts, figures, options and changed flag. A delivery note is composed without
// the discount column on its own copy of the page.
#include <QDir>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "docprint/frmPrintMult.h"
#include "docprint_env.h"
#include "docs/frmDoc.h"
#include "document/docs_ini.h"
#include "document/vur.h"
#include "print/frmPreview.h"
#include "print/frmPrint.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using docprinttest::DocPrintTest;

class ImpressionsDocumentOuvert : public DocPrintTest {
 protected:
  void SetUp() override {
    DocPrintTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testenv::writeAll(docs_ini::FichierDocs(Module1::DataPath),
                                  "[Lettre]\r\nz_Texte1=Texte de la lettre\r\n"));
    ASSERT_TRUE(FrmDoc::MenusDocsPerso);
    FrmDoc::MenusDocsPerso();
    lot_ = dir_.path() + QStringLiteral("/lot");
    QDir().mkpath(lot_);
    vur::Document d;
    d.Info[0] = d.Info6 = QStringLiteral("Bureau Sud");
    d.Type = QStringLiteral("1");
    d.NFacture = QStringLiteral("F-2024-0003");
    d.Date = QStringLiteral("10/03/2024");
    d.Etat = QStringLiteral("0");
    d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
    vur::LigneDocument l;
    l.Descr = QStringLiteral("Conseil");
    l.Unit = QStringLiteral("50");
    l.Quant = QStringLiteral("2");
    l.Tva = QStringLiteral("1");
    d.Lignes.push_back(l);
    ASSERT_TRUE(testenv::writeAll(lot_ + QStringLiteral("/Bureau Sud_F-2024-0003_20240310.vur"),
                                  vur::Ecrit(d)));
  }
  void TearDown() override {
    frmDoc.reset();
    frmPrintMult.reset();
    DocPrintTest::TearDown();
  }

  // An invoice in its first state: two lines with a discount and one without, two deliveries
  // and a credit note, recomputed and not changed since.
  void facture(bool MasqueRabais) {
    m->NewFD(2);
    m->chkMasqueR.setValue(ui::vbUnchecked);  // the column shown (showing it asks nothing)
    m->lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
    ligne(0, QStringLiteral("1200"), QStringLiteral("2"), 1, QStringLiteral("10"));
    ligne(1, QStringLiteral("85,5"), QStringLiteral("4"), 2, QStringLiteral("5"));
    ligne(2, QStringLiteral("30"), QStringLiteral("1"), 1);
    m->cmbEtat.setListIndex(0);
    Module1::Livraisons.set(1, 1, QStringLiteral("05/03/2024"));
    Module1::Livraisons.set(1, 2, QStringLiteral("1"));
    Module1::Livraisons.set(2, 1, QStringLiteral("10/03/2024"));
    Module1::Livraisons.set(2, 2, QStringLiteral("1"));
    Module1::Livraisons.set(2, 3, QStringLiteral("4"));
    const char* avoir[] = {"2,00", "12,00", "12/03/2024", "10,00", "Retour"};
    for (int n = 0; n < 5; ++n) m->lblAvoir[n].setCaption(QString::fromUtf8(avoir[n]));
    if (MasqueRabais) {
      // Hidden column: no discount left, as the user's own choice leaves it.
      for (int i : {0, 1}) m->txtR[i].setText(QString());
      modFiles::bRemplissage = true;
      m->chkMasqueR.setValue(ui::vbChecked);
      modFiles::bRemplissage = false;
      m->ColsWidth();
    }
    m->Montant(0);
    Module1::bModifie = false;
  }

  // What the user sees of the open document and what a save would write.
  struct Etat {
    QByteArray fichier;
    QString net, brut;
    QStringList rabais;
    int masque;
    bool colonneRabais, modifie;
    bool operator==(const Etat&) const = default;
  };
  Etat etat() const {
    Etat e{vur::Ecrit(m->DocumentFenetre()), m->txtNet.text(), m->txtBrut.text(), {},
           m->chkMasqueR.value(), m->txtCol[3].visible(), Module1::bModifie};
    // A discount box's empty tag counts as 0, as every reader takes it.
    for (int i : m->txtR.indices())
      e.rabais << m->txtR[i].text() + u'|' +
                      (m->txtR[i].tag().isEmpty() ? QStringLiteral("0") : m->txtR[i].tag()) + u'|' +
                      (m->txtR[i].visible() ? u'v' : u'-');
    return e;
  }

  QString lot_;
};

void FermeApercu(uitest::Dialogs& dlg) {
  dlg.expectModal<FrmPreview>([](FrmPreview& f) { f.btnClose.click(); });
}

// A print or preview as the user starts it from the command bar.
struct Impression {
  const char* nom;
  void (*lance)(FrmMain& m, uitest::Dialogs& dlg, const QString& Lot);
};

const Impression kImpressions[] = {
    {"Livraisons > Bon de livraison 1",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString&) {
       dlg.expectPopup(QStringLiteral("Imprimer/Bon de livraison 1")).title(QStringLiteral("mnuLivraison"));
       FermeApercu(dlg);
       m.cmdMenu[15].Click.raise();
     }},
    {"Livraisons > Bon de livraison 2",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString&) {
       dlg.expectPopup(QStringLiteral("Imprimer/Bon de livraison 2"));
       FermeApercu(dlg);
       m.cmdMenu[15].Click.raise();
     }},
    {"Avoir client > Imprimer",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString&) {
       dlg.expectPopup(QStringLiteral("Imprimer"));
       FermeApercu(dlg);
       m.cmdMenu[16].Click.raise();
     }},
    // The entries' captions hold a "/": the popup opens (and recomputes), then the entry is
    // chosen.
    {"Aperçu > en TTC",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString&) {
       dlg.expectPopupDismiss();
       m.cmdMenu[4].Click.raise();
       FermeApercu(dlg);
       m.mnuPreviewThis[1].click();
     }},
    {"Imprimer > en TTC",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString&) {
       dlg.expectPopupDismiss().title(QStringLiteral("mnuPrintDoc"));
       m.cmdMenu[5].Click.raise();
       dlg.expectModal<FrmPrint>([](FrmPrint& f) { f.cmdCancel.click(); });
       m.mnuPrintThis[1].click();
     }},
    {"Aperçu > Autre Doc > Lettre",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString&) {
       dlg.expectPopup(QStringLiteral("Autre Doc/Lettre"));
       FermeApercu(dlg);
       m.cmdMenu[4].Click.raise();
     }},
    {"Imprimer > Impression multiple",
     [](FrmMain& m, uitest::Dialogs& dlg, const QString& Lot) {
       dlg.expectPopup(QStringLiteral("Impression multiple"));
       m.cmdMenu[5].Click.raise();
       dlg.verify();
       FrmPrintMult& w = *frmPrintMult;
       w.setDossier(Lot);
       for (int i = 0; i < w.File1.listCount(); ++i) w.File1.setSelected(i, true);
       w.cmdPrint[0].click();
     }},
};

TEST_F(ImpressionsDocumentOuvert, NoPrintChangesTheOpenDocument) {
  for (bool masque : {false, true})
    for (const Impression& c : kImpressions) {
      SCOPED_TRACE(std::string(c.nom) + (masque ? " (colonne rabais masquée)" : ""));
      [&] {
        facture(masque);
        const Etat avant = etat();
        ASSERT_EQ(avant.rabais.value(0), masque ? QStringLiteral("|0|-") : QStringLiteral("10%|10|v"));
        {
          uitest::Dialogs dlg;
          c.lance(*m, dlg, lot_);
        }
        ASSERT_TRUE(modPrint::PrintJob) << "nothing was composed";
        EXPECT_TRUE(etat() == avant);
        EXPECT_EQ(etat().rabais, avant.rabais);
        EXPECT_EQ(etat().net, avant.net);
        EXPECT_EQ(etat().modifie, avant.modifie);
        modPrint::PrintJob.reset();
        frmPrintMult.reset();
      }();
    }
}

// The client block printed on the invoice, the delivery note, the credit note and the reminder
// letter: a client without a complement has no empty line under its name; one with a complement
// prints it on the second line. The document keeps its six lines.
TEST_F(ImpressionsDocumentOuvert, AClientWithoutAComplementPrintsNoEmptyLineUnderItsName) {
  const struct {
    const char* nom;
    const char* complement;
    const char* bloc;  // the printed block, without its final line feed
  } clients[] = {
      {"no complement", "", "Atelier Nord\nRue Longue 5\n1400 Yverdon\nSuisse\n\nCHE-101"},
      {"blanks", "  ", "Atelier Nord\nRue Longue 5\n1400 Yverdon\nSuisse\n\nCHE-101"},
      {"a complement", "Service achats",
       "Atelier Nord\nService achats\nRue Longue 5\n1400 Yverdon\nSuisse\n\nCHE-101"},
  };
  const struct {
    const char* nom;
    bool finDeLigne;  // the block ends with a line feed
    void (*lance)(FrmMain& m, uitest::Dialogs& dlg);
  } impressions[] = {
      {"Aperçu > Ce Devis / Facture", true,
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectPopupDismiss();
         m.cmdMenu[4].Click.raise();
         FermeApercu(dlg);
         m.mnuPreviewThis[0].click();
       }},
      {"Livraisons > Bon de livraison 1", true,
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectPopup(QStringLiteral("Imprimer/Bon de livraison 1"));
         FermeApercu(dlg);
         m.cmdMenu[15].Click.raise();
       }},
      {"Avoir client > Imprimer", false,
       [](FrmMain& m, uitest::Dialogs& dlg) {
         dlg.expectPopup(QStringLiteral("Imprimer"));
         FermeApercu(dlg);
         m.cmdMenu[16].Click.raise();
       }},
  };
  const char* lignes[6] = {"Atelier Nord", nullptr, "Rue Longue 5", "1400 Yverdon", "CHE-101", "Suisse"};
  for (const auto& c : clients) {
    SCOPED_TRACE(c.nom);
    [&] {
      facture(false);
      lignes[1] = c.complement;
      for (int n = 0; n < 6; ++n) m->lblClient[n].setCaption(QString::fromUtf8(lignes[n]));
      Module1::bModifie = false;
      const QByteArray avant = vur::Ecrit(m->DocumentFenetre());
      for (const auto& i : impressions) {
        SCOPED_TRACE(i.nom);
        [&] {
          {
            uitest::Dialogs dlg;
            i.lance(*m, dlg);
          }
          ASSERT_TRUE(modPrint::PrintJob);
          const QString attendu = QString::fromUtf8(c.bloc) + (i.finDeLigne ? "\n" : "");
          int trouve = 0;
          for (const modPrint::clsLabelAttributes& l : docprinttest::repetes())
            if (l.Caption.startsWith(QStringLiteral("Atelier Nord"))) {
              ++trouve;
              EXPECT_EQ(l.Caption, attendu);
            }
          EXPECT_EQ(trouve, 1);
          modPrint::PrintJob.reset();
        }();
      }
      // The reminder letter: a zone a line, each at the place of its line in the window's block;
      // the street right under the name when there is no complement.
      {
        uitest::Dialogs dlg;
        dlg.expectPopupDismiss();
        m->cmdMenu[4].Click.raise();
        FermeApercu(dlg);
        m->mnuPreviewChoixRappel.click();
      }
      ASSERT_TRUE(modPrint::PrintJob);
      std::vector<modPrint::clsLabelAttributes> zones = docprinttest::repetes();
      for (const docprinttest::Boite& b : docprinttest::boites()) zones.push_back(b.b);
      const auto haut = [&zones](const QString& caption) {
        for (const modPrint::clsLabelAttributes& l : zones)
          if (l.Caption == caption) return l.Top;
        ADD_FAILURE() << "no zone " << caption.toStdString();
        return 0.0;
      };
      const int rangRue = QString::fromUtf8(c.complement).trimmed().isEmpty() ? 1 : 2;
      EXPECT_NEAR(haut(QStringLiteral("Rue Longue 5")) - haut(QStringLiteral("Atelier Nord")),
                  rangRue * 255 / 55.0, 0.01);
      modPrint::PrintJob.reset();
      EXPECT_EQ(vur::Ecrit(m->DocumentFenetre()), avant);
    }();
  }
}

// The delivery note's "Commande" column is the unit-price column as laid out without the
// discount column: it ends where the quantity column begins, 20 mm right of the screen.
TEST_F(ImpressionsDocumentOuvert, DeliveryNoteComposedWithoutTheDiscountColumn) {
  facture(false);
  ASSERT_TRUE(m->txtCol[3].visible());
  {
    uitest::Dialogs dlg;
    dlg.expectPopup(QStringLiteral("Imprimer/Bon de livraison 2"));
    FermeApercu(dlg);
    m->cmdMenu[15].Click.raise();
  }
  ASSERT_TRUE(modPrint::PrintJob);
  std::optional<modPrint::clsLabelAttributes> commande;
  for (const modPrint::clsLabelAttributes& l : docprinttest::repetes())
    if (l.Caption == QStringLiteral("Commande")) commande = l;
  ASSERT_TRUE(commande);
  EXPECT_DOUBLE_EQ(commande->Right, (m->txtCol[4].left() + 1100) / 55.0);
  // The ordered quantity of line 1 stands in that column; its delivered quantity beside it.
  const docprinttest::Boite qte = boite(QStringLiteral("4"));
  EXPECT_DOUBLE_EQ(qte.b.Right, (m->txtCol[4].left() + 1100) / 55.0);
  EXPECT_TRUE(m->txtCol[3].visible());
  EXPECT_EQ(m->txtR[0].text(), QStringLiteral("10%"));
}

// The unit-price title on the print with prices including VAT says "TTC" where the screen says
// "HT"; the print without VAT shows it as typed.
TEST_F(ImpressionsDocumentOuvert, UnitPriceTitleOfTheTtcPrint) {
  const struct {
    const char* titre;
    int entree;  // of "Aperçu": 0 "Ce Devis / Facture", 1 "Ce Devis / Facture en TTC"
    const char* imprime;
  } cas[] = {
      {"prix unit. HT", 1, "prix unit. TTC"},
      {"prix unit. HT", 0, "prix unit. HT"},
      {"Prix HT unitaire", 1, "Prix TTC unitaire"},
      {"Unit price", 1, "Unit price"},
  };
  facture(false);
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.titre) + " / " + std::to_string(c.entree));
    m->txtCol[2].setText(QString::fromUtf8(c.titre));
    {
      uitest::Dialogs dlg;
      dlg.expectPopupDismiss();
      m->cmdMenu[4].Click.raise();
      FermeApercu(dlg);
      m->mnuPreviewThis[c.entree].click();
    }
    EXPECT_EQ(compte(QString::fromUtf8(c.imprime)), 1);
    EXPECT_EQ(m->txtCol[2].text(), QString::fromUtf8(c.titre));
    modPrint::PrintJob.reset();
  }
}

}  // namespace
