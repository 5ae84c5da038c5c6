// Every window of the program but the main one (tests/app walks it after a real start) opened on
// the editor's data folder, then walked control by control: no visible control covers a sibling
// where the window's design does not stack them, no click misses its control, no caption is cut,
// and none reaches out of its container (clipped by the window's edge or its frame's).
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>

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

// The windows a test opens are closed after it.
class FenetresOuvertes : public paytest::PaymentsTest {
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

class Fenetres : public FenetresOuvertes, public ::testing::WithParamInterface<Fenetre> {};

TEST_P(Fenetres, NoControlCoveredOrClipped) {
  ui::Form& f = GetParam().ouvre(*m);
  ui::DoEvents();
  const QStringList fautes = ui::testing::layoutFaults(f);
  EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Walk, Fenetres, ::testing::ValuesIn(kFenetres),
                         [](const auto& info) { return std::string(info.param.name); });

// A window that shows a folder's path, and the label that shows it, opened on a folder whose path
// is longer than any label: Chemin is that folder.
struct FenetreChemin {
  const char* name;
  std::function<const ui::Label&(const QString& Chemin)> ouvre;
  const char* fin;  // the end of the path the label shows whole
};
void PrintTo(const FenetreChemin& c, std::ostream* os) { *os << c.name; }

class CheminsLongs : public FenetresOuvertes,
                     public ::testing::WithParamInterface<FenetreChemin> {};

// However long the path (a temporary folder of 16 characters or of 110), the label shows its
// beginning, "…" and its last names, within its width, and its tooltip gives it whole: the window
// stays whole on any computer.
TEST_P(CheminsLongs, ALongPathEndsWithItsLastNamesAndShowsWholeInTheTooltip) {
  const FenetreChemin& cas = GetParam();
  testenv::TempDir ailleurs;
  const QString profond = ailleurs.path() + QStringLiteral("/Documents de l'entreprise partagés") +
                          QStringLiteral("/Comptabilité et facturation de l'année en cours") +
                          QStringLiteral("/Copie du dossier de données");
  ASSERT_TRUE(QDir().mkpath(profond));
  const ui::Label& l = cas.ouvre(profond);
  ui::DoEvents();
  const auto* w = static_cast<const QLabel*>(l.widget());
  ASSERT_TRUE(w);
  ASSERT_TRUE(l.caption().startsWith(profond)) << l.caption().toStdString();
  EXPECT_TRUE(w->text().contains(QStringLiteral("…")) &&
              w->text().endsWith(QStringLiteral("/") + QString::fromUtf8(cas.fin)))
      << w->text().toStdString();
  EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(w->text()), w->width());
  EXPECT_TRUE(w->toolTip().endsWith(l.caption())) << w->toolTip().toStdString();
  const QStringList fautes = ui::testing::layoutFaults(*l.form());
  EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Walk, CheminsLongs,
    ::testing::Values(
        // The settings window's backup tab names the data folder: a data folder reached
        // through a long path (a link to the test's own folder).
        FenetreChemin{"SettingsOptions",
                      [](const QString& Chemin) -> const ui::Label& {
                        const QString lien = Chemin + QStringLiteral("/Brix");
                        EXPECT_TRUE(QFile::link(Module1::DataPath, lien));
                        Module1::DataPath = lien;
                        Module1::OngletParam = 3;
                        frmParam->Show();
                        Module1::OngletParam = 0;
                        return frmParam->Sauvegarde.lblPathFiles;
                      },
                      "Brix/*.*"},
        // The batch print lists the folder the user went into.
        FenetreChemin{"BatchPrint",
                      [](const QString& Chemin) -> const ui::Label& {
                        frmPrintMult->Show();
                        frmPrintMult->setDossier(Chemin);
                        return frmPrintMult->lblDossier;
                      },
                      "Copie du dossier de données"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
