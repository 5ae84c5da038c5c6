// Every window of the program but the main one (tests/app walks it after a real start) opened on
// the editor's data folder, then walked control by control: no visible control covers a sibling
// where the window's design does not stack them, no click misses its control, no caption is cut,
// and none reaches out of its container (clipped by the window's edge or its frame's).
#include <functional>

#include "docprint/frmPrintMult.h"
#include "editor/frmAlerte.h"
#include "editor/frmAvoir.h"
#include "shell/frmChoixBase.h"
#include "settings/frmConfig.h"
#include "settings/frmParam.h"
#include "shell/frmRepUnique.h"
#include "editor/frmTTC.h"
#include "lists/frmNewArt.h"
#include "lists/frmNewClient.h"
#include "payments/frmNewPaiement.h"
#include "payments/frmPay.h"
#include "payments_env.h"
#include "print/frmPaginateStatus.h"
#include "print/frmPreview.h"
#include "print/frmPrint.h"
#include "print/frmPrinterStatus.h"
#include "shell/frmBeta.h"
#include "shell/frmPwd.h"
#include "shell/frmSplash.h"
#include "ui/event.h"

namespace {

struct Fenetre {
  const char* name;
  // Opens the window in the state the case names and gives it back (shown).
  std::function<ui::Form&(FrmMain&)> ouvre;
};
void PrintTo(const Fenetre& c, std::ostream* os) { *os << c.name; }

template <class T>
ui::Form& montre(ui::FormRef<T>& ref) {
  T& f = ref.get();
  f.Show();
  return f;
}

// The settings window opened on one of its tabs.
std::function<ui::Form&(FrmMain&)> parametres(int onglet) {
  return [onglet](FrmMain&) -> ui::Form& {
    Module1::OngletParam = onglet;
    ui::Form& f = montre(frmParam);
    Module1::OngletParam = 0;
    return f;
  };
}

const Fenetre kFenetres[] = {
    {"Journal", [](FrmMain&) -> ui::Form& { return montre(frmPay); }},
    {"JournalSearch",
     [](FrmMain&) -> ui::Form& {
       Module1::bRecherche = true;
       ui::Form& f = montre(frmPay);
       Module1::bRecherche = false;
       return f;
     }},
    {"Payment", [](FrmMain&) -> ui::Form& { return montre(frmNewPaiement); }},
    {"CreditNote", [](FrmMain&) -> ui::Form& { return montre(frmAvoir); }},
    {"Calculator", [](FrmMain&) -> ui::Form& { return montre(frmTTC); }},
    {"HeaderWizard", [](FrmMain&) -> ui::Form& { return montre(frmConfig); }},
    {"Alert", [](FrmMain&) -> ui::Form& { return montre(frmAlerte); }},
    {"SharedFolder", [](FrmMain&) -> ui::Form& { return montre(frmRepUnique); }},
    {"Settings", parametres(0)},
    {"SettingsReminder", parametres(2)},
    {"SettingsOptions", parametres(3)},
    {"Companies", [](FrmMain&) -> ui::Form& { return montre(frmChoixBase); }},
    {"Client", [](FrmMain&) -> ui::Form& { return montre(frmNewClient); }},
    {"Article", [](FrmMain&) -> ui::Form& { return montre(frmNewArt); }},
    {"Password", [](FrmMain&) -> ui::Form& { return montre(frmPwd); }},
    {"Splash", [](FrmMain&) -> ui::Form& { return montre(frmSplash); }},
    {"About", [](FrmMain&) -> ui::Form& { return montre(frmBeta); }},
    {"PrintDialog", [](FrmMain&) -> ui::Form& { return montre(frmPrint); }},
    {"Preview", [](FrmMain&) -> ui::Form& { return montre(frmPreview); }},
    {"PrinterStatus", [](FrmMain&) -> ui::Form& { return montre(frmPrinterStatus); }},
    {"PaginateStatus", [](FrmMain&) -> ui::Form& { return montre(frmPaginateStatus); }},
    {"BatchPrint", [](FrmMain&) -> ui::Form& { return montre(frmPrintMult); }},
};

class Fenetres : public paytest::PaymentsTest, public ::testing::WithParamInterface<Fenetre> {
 protected:
  void TearDown() override {
    frmPay.reset();
    frmNewPaiement.reset();
    frmAvoir.reset();
    frmRepUnique.reset();
    frmParam.reset();
    frmChoixBase.reset();
    frmConfig.reset();
    frmNewClient.reset();
    frmPwd.reset();
    frmSplash.reset();
    frmBeta.reset();
    frmPrint.reset();
    frmPreview.reset();
    frmPrinterStatus.reset();
    frmPaginateStatus.reset();
    frmPrintMult.reset();
    PaymentsTest::TearDown();
  }
};

TEST_P(Fenetres, NoControlCoveredOrClipped) {
  ui::Form& f = GetParam().ouvre(*m);
  ui::DoEvents();
  const QStringList fautes = ui::testing::layoutFaults(f);
  EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Walk, Fenetres, ::testing::ValuesIn(kFenetres),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
