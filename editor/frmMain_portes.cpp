// The main window behind the doors of settings/page.h, shell/principale.h and
// lists/facture_ouverte.h: each answer is the main window's own control or procedure.
#include "editor/frmMain_portes.h"

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "editor/frmMain.h"
#include "editor/enregistrement_document.h"
#include "editor/param_ini.h"
#include "lists/facture_ouverte.h"
#include "platform/regional.h"
#include "settings/page.h"

namespace {

// Answers the settings and company windows by forwarding each call to the main window. It keeps no
// state of its own: references to controls are the live ones, so what a caller changes through
// them shows at once in the window.
class PageFenetre final : public settings::PagePrincipale {
 public:
  // shell::FenetrePrincipale
  bool SauveParam() override { return modFiles::SauveParam(); }
  platform::ResultatEcriture EnregistreParam() override { return modFiles::EnregistreParam(m()); }
  bool SauveParamDans(QByteArray& Octets, QString* Erreur) override {
    return modFiles::SauveParam(m(), Octets, Erreur);
  }
  void Form_Load() override { m().Form_Load(); }
  // The file name is read from the image's tag, so code that changes the logo must keep the tag in
  // step with the picture.
  QString FichierLogo() override { return m().imgLogo.tag(); }
  void AvantChangeSociete() override { m().cmbLangue.setListIndex(-1); }
  void ApresChangeSociete() override {
    FrmMain& f = m();
    modFiles::bRemplissage = true;
    // Checked then unchecked, the box changes value at least once whatever its state was, and ends
    // unchecked. bRemplissage is up meanwhile, so a Montant call set off by this returns at once;
    // it is down again before Form_Load.
    f.chkMasqueR.setValue(ui::vbChecked);
    f.chkMasqueR.setValue(ui::vbUnchecked);
    modFiles::bRemplissage = false;
    f.Form_Load();
    int ouvrir = 1;
    f.ucNFact1.OuvreCombo(ouvrir);
  }

  // settings::PagePrincipale
  ui::ControlArray<ui::Label>& lblSociete() override { return m().lblSociete; }
  ui::ControlArray<ui::Label>& lblInfo() override { return m().lblInfo; }
  ui::ControlArray<ui::Label>& lblRefTitre() override { return m().lblRefTitre; }
  ui::Label& lblSlogan() override { return m().lblSlogan; }
  ui::Label& lblNoteBas() override { return m().lblNoteBas; }
  ui::ControlArray<ui::Label>& lblTVA() override { return m().lblTVA; }
  ui::ControlArray<ui::CommandButton>& cmdTVADefaut() override { return m().cmdTVADefaut; }
  ui::ControlArray<ui::OptionButton>& optDate() override { return m().optDate; }
  ui::CheckBox& chkOrtho() override { return m().chkOrtho; }
  ui::ComboBox& cmbLangue() override { return m().cmbLangue; }
  ui::Frame& fraImg() override { return m().fraImg; }
  ui::Image& imgLogo() override { return m().imgLogo; }
  ui::ControlArray<ui::PictureBox>& cmdMenu() override { return m().cmdMenu; }
  ui::ControlArray<ui::Label>& lblMenu() override { return m().lblMenu; }
  ui::CommonDialog& CommonDialog1() override { return m().CommonDialog1; }
  // A static of the class, so this answer does not fetch the window.
  QString TexteIndicatif(bool Info, int n) override { return FrmMain::TexteIndicatif(Info, n); }
  void ChargeLogo(const QString& File) override { m().ChargeLogo(File, 0, 0, 0, 0, 1); }
  void ModeEdition(bool Activer) override { m().ModeEdition(Activer); }
  void cmbLangue_Click() override { m().cmbLangue_Click(); }
  // Does nothing while bRemplissage is set. An index without a line still refreshes the marks of
  // missing VAT codes, but leaves the totals as they were.
  void Montant(int Index) override { m().Montant(Index); }
  void DateEcheance() override { m().DateEcheance(); }
  void AjusteBlocs() override { Module1::AjusteBlocs(); }

 private:
  // Fetched at each call rather than kept, so no reference outlives an unloaded window.
  static FrmMain& m() { return frmMain.get(); }
};

class Facture final : public lists::FactureOuverte {
 public:
  std::vector<livraisons::Ligne> Lignes() override {
    FrmMain& f = m();
    std::vector<livraisons::Ligne> lignes;
    // Indices must run without a gap from 0 to UBound, in txtN as in the other arrays: a UBound of
    // 4 gives 5 lines.
    const int n = f.txtN.UBound() + 1;
    lignes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      lignes.push_back({f.txtN[i].text(), f.txtD[i].text(), f.txtU[i].text(), f.txtQ[i].text(),
                        f.lblStock[i].caption()});
    return lignes;
  }
  // Position i is the caption of lblStock[i], the order in which ChangeSorties takes the list
  // back.
  std::vector<QString> Sorties() override {
    FrmMain& f = m();
    std::vector<QString> sorties;
    for (int i = 0; i <= f.lblStock.UBound(); ++i) sorties.push_back(f.lblStock[i].caption());
    return sorties;
  }
  void ChangeSorties(const std::vector<QString>& Sorties) override {
    FrmMain& f = m();
    // Sorties may not hold more entries than lblStock; with fewer, the remaining captions stay as
    // they are.
    for (size_t i = 0; i < Sorties.size(); ++i) f.lblStock[static_cast<int>(i)].setCaption(Sorties[i]);
  }
  QString TitreColonne(int n) override { return m().txtCol[n].text(); }
  QString Numero() override { return m().ucNFact1.Numero; }
  int Genre() override { return m().ucNFact1.ListIndex; }
  int Etat() override { return m().cmbEtat.listIndex(); }
  QString NomFichier() override {
    FrmMain& f = m();
    // An empty tag takes the caption once and keeps it, so a later change of the caption alone
    // does not alter the file name. Number 125 gives a name ending in "_125_" and eight date
    // digits.
    if (f.lblClient[0].tag().isEmpty()) f.lblClient[0].setTag(f.lblClient[0].caption());
    return FrmMain::TestCar(f.lblClient[0].tag()) + u'_' + f.ucNFact1.Numero + u'_' +
           platform::regional::formatDate(f.DTPicker1.value(), QStringLiteral("yyyyMMdd"));
  }
  bool SauveDocument(const QString& Nom, int Genre, int Etat, bool Silencieux) override {
    return modFiles::SauveDocument(m(), Nom, Genre, Etat, Silencieux ? 1 : 0);
  }

 private:
  static FrmMain& m() { return frmMain.get(); }
};

// Both objects last as long as the program, so the pointers handed out below stay valid when the
// window is unloaded.
PageFenetre page;
Facture facture;

}  // namespace

namespace editor {

settings::PagePrincipale* PagePrincipale(bool Charge) {
  // With Charge true the door is returned untested, and the window is fetched at the first call
  // that needs it.
  if (!Charge && !frmMain.isLoaded()) return nullptr;
  return &page;
}

shell::FenetrePrincipale* FenetrePrincipale() { return PagePrincipale(false); }

lists::FactureOuverte* FactureOuverte() { return &facture; }

}  // namespace editor
