// Every window of the program, and the main window in each of its layouts, opened on a data folder
// copied from Windows and walked control by control: no visible control covers a sibling where the
// window's design does not stack them, no click misses its control, no caption is cut, and none
// reaches out of its container (clipped by the window's edge or its frame's).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include "core/Module1.h"
#include "docprint/frmPrintMult.h"
#include "docs/frmDoc.h"
#include "editor/frmAlerte.h"
#include "editor/frmAvoir.h"
#include "editor/frmTTC.h"
#include "lists/frmGestion.h"
#include "lists/frmLivraison.h"
#include "lists/frmNewArt.h"
#include "lists/frmNewClient.h"
#include "lists/frmNoms.h"
#include "lists/frmRappels.h"
#include "lists/frmStock.h"
#include "payments/frmNewPaiement.h"
#include "payments/frmPay.h"
#include "print/frmPaginateStatus.h"
#include "print/frmPreview.h"
#include "print/frmPrint.h"
#include "print/frmPrinterStatus.h"
#include "settings/frmConfig.h"
#include "settings/frmParam.h"
#include "shell/frmBeta.h"
#include "shell/frmChoixBase.h"
#include "shell/frmPwd.h"
#include "shell/frmRepUnique.h"
#include "shell/frmSplash.h"
#include "stats/frmStat.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/event.h"

namespace {

using namespace demarrage;
namespace dw = dossierwindows;

// The window as it stands has no layout fault; else each fault, one a line.
void SansFaute(ui::Form& f) {
  ui::DoEvents();
  const QStringList fautes = ui::testing::layoutFaults(f);
  EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

struct Cas {
  const char* name;
  // Opens the window in the state the case names and checks it.
  std::function<void(FrmMain&, uitest::Dialogs&)> verifie;
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.name; }

// A window shown beside the main window, after avant.
template <class T>
std::function<void(FrmMain&, uitest::Dialogs&)> montre(ui::FormRef<T>& ref,
                                                        std::function<void()> avant = {}) {
  return [&ref, avant](FrmMain&, uitest::Dialogs&) {
    if (avant) avant();
    T& f = ref.get();
    f.Show();
    SansFaute(f);
    ref.reset();
  };
}

// A modal window opened by a command of the main window, checked while it is shown.
template <class T>
std::function<void(FrmMain&, uitest::Dialogs&)> modal(std::function<void(FrmMain&)> commande) {
  return [commande](FrmMain& m, uitest::Dialogs& dlg) {
    bool vue = false;
    dlg.expectModal<T>([&vue](T& f) {
      vue = true;
      SansFaute(f);
      f.Unload();
    });
    commande(m);
    EXPECT_TRUE(vue);
  };
}

// The main window in the layout the state puts it in.
std::function<void(FrmMain&, uitest::Dialogs&)> principale(std::function<void(FrmMain&)> etat) {
  return [etat](FrmMain& m, uitest::Dialogs&) {
    etat(m);
    SansFaute(m);
  };
}

// A new invoice with a priced line and a title.
void Facture(FrmMain& m) {
  m.NewFD(2);
  m.txtD[0].setText(QStringLiteral("Pose d'une fenêtre"));
  m.txtU[0].setText(QStringLiteral("120"));
  m.txtQ[0].setText(QStringLiteral("2"));
  m.AjoutLigneVierge();
  m.txtD[1].setText(QStringLiteral("Déplacement"));
  m.Montant(0);
}

std::function<void(FrmMain&, uitest::Dialogs&)> parametres(int onglet) {
  return montre(frmParam, [onglet] { Module1::OngletParam = onglet; });
}

const Cas kCas[] = {
    // The main window's six layouts: as it opens, a document with lines, the client panel, the
    // comment panel, the kind list open, the page-layout mode.
    {"Main", principale([](FrmMain&) {})},
    {"MainInvoice", principale(Facture)},
    {"MainClientPanel", principale([](FrmMain& m) { m.mnuSelectClient_Click(); })},
    {"MainComment", principale([](FrmMain& m) { m.AfficheCommentaire(); })},
    {"MainKindList", principale([](FrmMain& m) {
       int ferme = 0;
       m.ucNFact1.OuvreCombo(ferme);
     })},
    {"MainLayoutMode", principale([](FrmMain& m) { m.ModeEdition(true); })},
    {"Journal", montre(frmPay)},
    {"JournalPayments", montre(frmPay, [] { frmPay->optGrid[1].setValue(true); })},
    {"Payment", montre(frmNewPaiement)},
    {"CreditNote", montre(frmAvoir)},
    {"Calculator", montre(frmTTC)},
    {"HeaderWizard", montre(frmConfig)},
    {"Alert", montre(frmAlerte)},
    {"Settings", parametres(0)},
    {"SettingsTexts", parametres(1)},
    {"SettingsReminder", parametres(2)},
    {"SettingsOptions", parametres(3)},
    {"Companies", montre(frmChoixBase)},
    {"SharedFolder", montre(frmRepUnique)},
    {"Password", montre(frmPwd)},
    {"Splash", montre(frmSplash)},
    {"Client", montre(frmNewClient)},
    {"Article", montre(frmNewArt)},
    {"About", montre(frmBeta)},
    {"PrintDialog", montre(frmPrint)},
    {"Preview", montre(frmPreview)},
    {"PrinterStatus", montre(frmPrinterStatus)},
    {"PaginateStatus", montre(frmPaginateStatus)},
    {"BatchPrint", montre(frmPrintMult)},
    {"Designer", montre(frmDoc)},
    {"Salespersons", montre(frmVendeurs)},
    {"PaymentModes", montre(frmModeP)},
    {"Titles", montre(frmCivilite)},
    {"Tables", modal<FrmGestion>([](FrmMain& m) { m.OuvreDonnees(); })},
    {"Stock", modal<FrmStock>([](FrmMain& m) { m.AfficheStock(); })},
    {"Reminders", modal<FrmRappels>([](FrmMain& m) { m.AfficheRappels(); })},
    {"Statistics", modal<FrmStat>([](FrmMain& m) { m.AfficheStat(); })},
    {"Deliveries", modal<FrmLivraison>([](FrmMain& m) {
       Facture(m);
       m.mnuEditLivr_Click();
     })},
};

// The program started on a data folder copied from Windows, in a home of the test's own.
class Disposition : public AccueilVide, public ::testing::WithParamInterface<Cas> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(racine_.isValid());
    ancienHome_ = qgetenv("HOME");
    ancien_ = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", racine_.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine_.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    AccueilVide::SetUp();
    dw::SupprimeBrut(DossierDefaut());
    d_ = {DossierDefaut(), dw::Options{}};
    ASSERT_TRUE(d_.Construit());
  }
  void TearDown() override {
    AccueilVide::TearDown();
    qputenv("XDG_DATA_HOME", ancien_);
    qputenv("HOME", ancienHome_);
    // Removed once it is no longer the home.
    dw::SupprimeBrut(racine_.path());
  }
  QTemporaryDir racine_{QDir::tempPath() + QStringLiteral("/brix-disposition-XXXXXX")};
  dw::Dossier d_;
  QByteArray ancien_, ancienHome_;
};

TEST_P(Disposition, NoControlCoveredOrClipped) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  FrmMain& m = frmMain.get();
  ui::DoEvents();
  GetParam().verifie(m, dlg);
}

INSTANTIATE_TEST_SUITE_P(Walk, Disposition, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
