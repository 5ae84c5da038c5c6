// The main window's load: the window's place, the missing interface-language file fetched, the
// data folder's settings and document texts, the amount formats, the custom-document menus from
// the sections of Docs.ini, the tables loaded under the splash window's progress bar,
// References.csv made when missing, the splash closed, the interface texts, an empty document.
// It runs at the first use of the window and again after a company switch.
#include <exception>
#include <functional>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "editor/reprise_enregistrements.h"
#include "editor/param_ini.h"
#include "core/modFiles_textes.h"
#include "core/modOrthographe.h"
#include "core/modFiles_etat.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "docs/frmDoc.h"
#include "document/docs_ini.h"
#include "editor/frmMain.h"
#include "shell/frmSplash.h"
#include "ui/clavier.h"
#include "ui/units.h"

namespace {


// Runs quoi once, when the events of the moment are handled after the next paint of w's window
// (a window minimised at the start runs it once restored; one never shown, never).
void ApresPremierePeinture(QWidget* w, std::function<void()> quoi) {
  class Guet : public QObject {
   public:
    Guet(QWidget* fenetre, std::function<void()> f) : QObject(fenetre), f_(std::move(f)) {
      fenetre->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) QTimer::singleShot(0, this, [this] { Lance(); });
      return false;
    }

   private:
    void Lance() {
      if (!f_) return;
      const auto f = std::move(f_);
      f_ = nullptr;
      deleteLater();
      f();
    }
    std::function<void()> f_;
  };
  if (w) new Guet(w->window(), std::move(quoi));
}

// Closes the splash window when the load ends, whichever way it ends.
struct FermeSplash {
  ~FermeSplash() {
    if (frmSplash.isLoaded()) frmSplash.Unload();
  }
};

// ---- The Load handler's steps ----

// Place and size (a minimised or maximised window keeps its own), the client panel, no kind.
void PlaceFenetre(FrmMain& f) {
  if (f.windowState() == ui::vbNormal) f.Move(0, 0, 18000, ui::Screen::height() - 500);
  f.fraListClients.setTop(2520);
  f.fraListClients.setHeight(4215);
  f.ucNFact1.setNumero(QString());
  f.ucNFact1.FD.clear();
  f.ucNFact1.setListIndex(-1);
}

// The column options take the settings without their handlers recomputing anything.
void OptionsDesReglages(FrmMain& f) {
  modFiles::bRemplissage = true;
  f.chkMasqueR.setValue(modFiles::MasqueRabais != 0 ? ui::vbChecked : ui::vbUnchecked);
  f.chkMasqueCol1.setValue(modFiles::MasqueCol1 != 0 ? ui::vbChecked : ui::vbUnchecked);
}

// The amount formats of the decimals setting, until the next load of the window.
void FormatsMontants(FrmMain& f) {
  Module1::FormatMontant = f.FormatDecimal(QStringLiteral("0"), 1, 0);
  Module1::FormatNombre = f.FormatDecimal(QStringLiteral("0"), 1, 1);
}

// The layout panel takes the left panel's colour; the page's labels lose their design border.
void AspectPage(FrmMain& f) {
  f.fraMisePage.setBackColor(f.fraGauche.backColor());
  f.lblSlogan.setBorderStyle(0);
  f.lblChL.setBorderStyle(0);
  f.lblNoteBas.setBorderStyle(0);
  modFiles::bRemplissage = false;
}

// The lists, reported on the splash window while it stands.
void ChargeListes(FrmMain& f) {
  f.RempliArticles(0);
  f.RempliClients(0);
  f.RempliVendeurs();
  f.RempliModeP();
}

// A missing References.csv is written with its header and one empty row.
void CreeReferences() {
  if (Module1::FichierReferences.isEmpty() ||
      platform::paths::fileExists(Module1::FichierReferences))
    return;
  Module1::TabReferences = QStringList{QString(), QString()};
  Module1::NbReferences = 1;
  modCSV::SaveCSV(Module1::TabReferences, Module1::FichierReferences, 9);
}

// The interface texts, the VAT display as its option stands, an empty document of no kind that
// counts as unchanged.
void DocumentVide(FrmMain& f) {
  f.UnloadFD = true;
  f.LangueMain();
  f.chkSansTVA_Click();
  Module1::bModifie = false;
  f.NewFD(0);
  Module1::bModifie = false;
  f.UnloadFD = false;
}

}  // namespace

void FrmMain::Form_Load() {
  FermeSplash fermeSplash;
  int etape = 1;
  try {
    etape = 2;
    PlaceFenetre(*this);
    etape = 5;
    if (Module1::bReparerLangue) Repar_LangueIni();
    etape = 6;
    // Settings of the page layout, with the document texts of the default language.
    modFiles::ChargeParam();
    etape = 7;
    HauteursLignes.assign(1, txtD[0].height());
    etape = 8;
    DTPicker1.setValue(platform::regional::today());
    etape = 9;
    OptionsDesReglages(*this);
    if (modOrthographe::bOrtho) chkOrtho.setValue(ui::vbChecked);
    etape = 10;
    FormatsMontants(*this);
    etape = 11;
    AspectPage(*this);
    etape = 14;
    setCaption(core::NomProgramme);
    etape = 15;
    // The custom document window minimises this window and rebuilds its layout menus on closing.
    FrmDoc::FenetrePrincipale = []() -> ui::Form* { return frmMain.loaded(); };
    FrmDoc::MenusDocsPerso = [] {
      if (FrmMain* m = frmMain.loaded()) m->MenusDocsPerso();
    };
    MenusDocsPerso();
    etape = 16;
    ChargeListes(*this);
    etape = 17;
    CreeReferences();
    etape = 18;
    JournalXlsCsv();
    etape = 19;
    if (frmSplash.isLoaded()) frmSplash.Unload();
    modFiles::ReprendEnregistrements();
    etape = 20;
    DocumentVide(*this);
    // Once the window is on the screen and the program waits for the user: nothing of it may
    // delay the window's first paint.
    ApresPremierePeinture(widget(), [this] {
      PrepareListeArticles();
      ui::PrepareClavier();
    });
    return;
  } catch (const ui::RuntimeError& e) {
    core::MsgBox(QStringLiteral("Error %1 (%2) in procedure Form_Load of Feuille frmMain, Line %3")
                     .arg(e.number())
                     .arg(QString::fromUtf8(e.what()))
                     .arg(etape),
                 core::vbOKOnly, core::NomProgramme);
  } catch (const std::exception& e) {
    core::MsgBox(QStringLiteral("Error 51 (%1) in procedure Form_Load of Feuille frmMain, Line %2")
                     .arg(QString::fromUtf8(e.what()))
                     .arg(etape),
                 core::vbOKOnly, core::NomProgramme);
  }
  modFiles::bRemplissage = false;
  UnloadFD = false;
}

// One entry per layout of Docs.ini, in the file's order, in the print and preview "Autre Doc"
// menus (from index 0) and in the two PDF menus (from index 2, after their fixed entries). The
// entries of a former company go first.
void FrmMain::MenusDocsPerso() {
  for (auto* menu : {&mnuPrintId, &mnuPreviewId})
    for (int i : menu->indices())
      if (i > 0) menu->Unload(i);
  for (auto* menu : {&mnuPDFsave, &mnuPDFmail}) {
    for (int i : menu->indices())
      if (i > 2) menu->Unload(i);
    // The window holds element 2 of the PDF menus as well.
    if (!menu->exists(2)) menu->Load(2);
    (*menu)[2].setEnabled(true);
  }
  mnuPrintId[0].setCaption(QString());

  const QStringList sections = docs_ini::NomsDocs(docs_ini::FichierDocs(Module1::DataPath));
  if (sections.isEmpty()) {
    for (ui::Menu* m : {&mnuPreviewId[0], &mnuPrintId[0], &mnuPDFsave[2], &mnuPDFmail[2]})
      m->setVisible(false);
    return;
  }
  for (ui::Menu* m : {&mnuPrintId[0], &mnuPreviewId[0], &mnuPDFsave[2], &mnuPDFmail[2]}) {
    m->setCaption(sections.first());
    m->setVisible(true);
  }
  for (int k = 2; k <= sections.size(); ++k) {
    const QString& nom = sections.at(k - 1);
    const std::pair<ui::ControlArray<ui::Menu>*, int> entrees[] = {
        {&mnuPrintId, k - 1}, {&mnuPreviewId, k - 1}, {&mnuPDFsave, k + 1}, {&mnuPDFmail, k + 1}};
    // An entry that cannot be made is left out; the others are still made.
    for (const auto& [menu, index] : entrees) {
      try {
        ui::Menu& e = menu->Load(index);
        e.setCaption(nom);
        e.setVisible(true);
        e.setEnabled(true);
      } catch (const ui::RuntimeError&) {
      }
    }
  }
}
