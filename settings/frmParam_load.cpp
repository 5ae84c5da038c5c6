// The settings window's load: the 27 steps that fill every control from the main window, the
// module values and Param.ini, in their order. Setting a check box, a list or an option button
// runs its handler, as a click would.
#include <QDate>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "core/modFiles_etat.h"
#include "core/modOrthographe.h"
#include "core/modRegistre.h"
#include "document/rappel_parametres.h"
#include "settings/frmParam.h"
#include "settings/page.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace {

// A line of the main window's company (or information, when Info) block as its box shows it:
// "&&" written "&"; a line still showing the language file's placeholder is empty, so that "OK"
// never makes the placeholder a line of the address (printed on every document).
QString Ligne(const ui::Label& l, bool Info, int n) {
  const QString indicatif = settings::Page(true)->TexteIndicatif(Info, n);
  if (!indicatif.isEmpty() && l.caption() == indicatif) return {};
  QString t = l.caption();
  return t.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

}  // namespace

FrmParam::FrmParam() : ui::Form(QStringLiteral("frmParam")) {
  Design();
  designOrthographe();
  Liaisons();
  chkAutreT.Click = [this] { chkAutreT_Click(); };
  chkEcheance.Click = [this] { chkEcheance_Click(); };
  chkValidite.Click = [this] { chkValidite_Click(); };
  chkFrais.Click = [this] { chkFrais_Click(); };
  cmbBaseTaxe.Click = [this] { cmbBaseTaxe_Click(); };
  cmdPays.Click = [this](int Index) { cmdPays_Click(Index); };
  cmdLogo.Click = [this] { cmdLogo_Click(); };
  cmdOptions.Click = [this] { cmdOptions_Click(); };
  cmdModifPath.Click = [this] { cmdModifPath_Click(); };
  cmdPassword.Click = [this] { cmdPassword_Click(); };
  cmdEdit.Click = [this] { cmdEdit_Click(); };
  lblMenu.Click = [this](int Index) { lblMenu_Click(Index); };
  cmdHelp.Click = [this] { cmdHelp_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  // Escape and Alt+F4 with something typed ask whether to keep it (OK) or drop it (Annuler).
  setWaysOut(cmdOk, &cmdUndo);
  SSTab1.ClickOnglet = [this](int PreviousTab) { SSTab1_Click(PreviousTab); };
  lblChamp.Click = [this](int Index) { lblChamp_Click(Index); };
  rtfRappel.GotFocus = [this](int Index) { rtfRappel_GotFocus(Index); };
  rtfRappel.Change = [this](int Index) { rtfRappel_Change(Index); };
  txtRappel.KeyPress = [this](int Index, int& KeyAscii) { txtRappel_KeyPress(Index, KeyAscii); };
  // The design texts of the reminder boxes.
  RempliRappel(0, document::TexteSimple(document::kRappelTexte1));
  RempliRappel(1, document::TexteSimple(document::kRappelTexte2));
}

FrmParam::~FrmParam() = default;

void FrmParam::Form_Load() {
  namespace rg = platform::regional;
  // 1. The company block and the reference titles from the main window.
  ChargeDepuisFenetre();
  // 2. The settings file.
  fichierParam_ = platform::paths::join(Module1::DataPath, QStringLiteral("Param.ini"));
  // 3. The foot remarks.
  ChargeCles(3);
  // 4. The reminder letter, read as the reminder letter reads it.
  const document::ParametresRappel r = document::LitParametresRappel(Module1::DataPath);
  txtRappel[1].setText(r.Civilite);
  txtRappel[2].setText(r.Montant);
  txtRappel[3].setText(r.Frais);
  txtRappel[4].setText(r.Total);
  rtfLu_[0] = r.Rtf1;
  rtfLu_[1] = r.Rtf2;
  RempliRappel(0, r.Texte1);
  RempliRappel(1, r.Texte2);
  // A stored text that cannot be read as rich text is shown as it is stored, and kept so unless
  // the user changes it.
  for (const auto& [numero, erreur] : {std::pair{1, r.Erreur1}, {2, r.Erreur2}})
    if (!erreur.isEmpty())
      core::MsgBox(QStringLiteral("Le texte de rappel %1 enregistré dans %2 ne peut être lu comme "
                                  "texte mis en forme (%3) : il est affiché tel qu'il est "
                                  "enregistré.")
                       .arg(numero)
                       .arg(fichierParam_, erreur),
                   core::vbOKOnly | core::vbExclamation, core::NomProgramme);
  if (r.CocheFrais) chkFrais.setValue(ui::vbChecked);
  // 5. The journal option.
  ChargeCles(5);
  // 6. The free texts and the word for a quote.
  settings::PagePrincipale& m = *settings::Page(true);
  txtSlogan.setText(m.lblSlogan().caption());
  txtNoteBas.setText(m.lblNoteBas().caption());
  txtDevis.setText(modFiles::TitreDevis);
  // 7. The logo preview.
  ChargeLogoApercu();
  // 8. The due and validity dates.
  ChargeEcheances();
  // 9. The date format.
  for (int i = 0; i < 2; ++i) optFormatDate[i].setValue(m.optDate()[i].value());
  // 10, 11, 12, 13. Currency, amount in words, footer, next numbers.
  ChargeCles(10);
  if (!document::LitIniComplet(QStringLiteral("Monnaie"), QStringLiteral("ChL0"), fichierParam_)
           .isEmpty())
    ChargeCles(11);
  ChargeCles(12);
  ChargeCles(13);
  // 14. The year before the next numbers.
  const QString annee = rg::formatDate(rg::today(), QStringLiteral("yyyy"));
  Text1.setText(annee);
  Text3.setText(annee);
  // 15, 16. VAT rates, other tax.
  ChargeCles(15);
  ChargeCles(16);
  // 17. The language tab.
  ChargeLangue();
  // 18. The backup frame.
  Sauvegarde.Form_Load();
  // 19. Decimals.
  ChargeCles(19);
  // 20. Number prefixes.
  txtSuffixeNF.setText(modFiles::SuffixeNF);
  txtSuffixeND.setText(modFiles::SuffixeND);
  // 21. The password button.
  cmdPassword.setCaption(Module1::MotDePasse.isEmpty()
                             ? QStringLiteral("Définir un mot de passe à l'ouverture du programme")
                             : QStringLiteral("Changer le mot de passe d'ouverture du programme"));
  // 22. The spelling switch.
  chkOrthographe.setValue(modOrthographe::bOrtho ? ui::vbChecked : ui::vbUnchecked);
  // 23. The shared-folder buttons, hidden while another folder than the registry's is in use.
  cmdOptions.setEnabled(true);
  cmdModifPath.setEnabled(true);
  if (modRegistre::EnTexte(modRegistre::DataPathReg()) != Module1::DataPath) {
    cmdOptions.setVisible(false);
    cmdModifPath.setVisible(false);
  }
  // 24. The tab to open on.
  SSTab1.setTab(Module1::OngletParam);
  // 25. The layout-mode picture and the colour of its caption.
  if (m.cmdMenu().exists(12)) cmdEdit.setPicture(m.cmdMenu()[12].picture());
  // The caption reads as the main window's layout-mode caption: its colour, and the band of the
  // theme when the theme sets light captions on one.
  const int modele = m.lblMenu().exists(11) ? 11 : 0;
  if (m.lblMenu().exists(modele)) {
    const ui::Label& l = m.lblMenu()[modele];
    lblMenu[11].setForeColor(l.foreColor());
    if (l.backStyle() == 1) lblMenu[11].setBackColor(l.backColor());
    lblMenu[11].setBackStyle(l.backStyle());
  }
  // 26. No reminder box has had the focus; the field codes in red.
  RappelActif = -1;
  ColoreChamps();
  bRappelModifie[0] = bRappelModifie[1] = false;
  // 27. The captions of the interface language.
  TraduitFeuille();
}

void FrmParam::ChargeDepuisFenetre() {
  settings::PagePrincipale& m = *settings::Page(true);
  for (int i = 0; i < 4; ++i) txtSociete[i].setText(Ligne(m.lblSociete()[i], false, i));
  for (int i = 0; i < 6; ++i) txtInfo[i].setText(Ligne(m.lblInfo()[i], true, i));
  for (int i = 0; i < 3; ++i) Textes.txtRefTitre[i].setText(m.lblRefTitre()[i].caption());
}

void FrmParam::ChargeCles(int Etape) {
  for (const Cle& c : cles_)
    if (c.etapeChargement == Etape && c.charge)
      c.charge(document::LitIniComplet(c.section, c.cle, fichierParam_));
}

void FrmParam::ChargeLogoApercu() {
  settings::PagePrincipale& m = *settings::Page(true);
  if (!m.fraImg().visible() || m.imgLogo().width() <= 0) {
    imgLogo.setVisible(false);
    return;
  }
  imgLogo.setPicture(m.imgLogo().picture());
  const int largeur = std::min(m.imgLogo().width(), 4695);
  imgLogo.Move(imgLogo.left(), imgLogo.top(), largeur,
               static_cast<int>(static_cast<qint64>(m.imgLogo().height()) * largeur /
                                m.imgLogo().width()));
  imgLogo.setVisible(true);
}

void FrmParam::ChargeEcheances() {
  if (Module1::JoursEcheance > 0) {
    chkEcheance.setValue(ui::vbChecked);
    txtEcheance.setText(Module1::TexteEcheance);
    txtJoursEcheance.setText(QString::number(Module1::JoursEcheance));
  }
  if (Module1::JoursValidite > 0) {
    chkValidite.setValue(ui::vbChecked);
    txtValidite.setText(Module1::TexteValidite);
    txtJoursValidite.setText(QString::number(Module1::JoursValidite));
  }
}

void FrmParam::ChargeLangue() {
  const QString langue =
      document::LitIniComplet(QStringLiteral("Defaut"), QStringLiteral("Langue"), fichierParam_);
  if (platform::regional::isNumeric(langue))
    Textes.LangueDefaut = static_cast<int>(
        platform::regional::toWhole(platform::regional::toDouble(langue).value_or(0)));
  Textes.Form_Load();
}

void FrmParam::TraduitFeuille() {
  const auto texte = [this](const QString& Cle) { return modFiles::TexteControle(name(), Cle); };
  setCaption(texte(QStringLiteral("Form")));
  for (ui::Frame* f : {&fraSociete, &fraInfos, &fraTVA, &fraNum}) f->setCaption(texte(f->name()));
  for (ui::Label* l : {&lblIniDate, &lblCode, &lblTaux}) l->setCaption(texte(l->name()));
  cmdUndo.setCaption(texte(cmdUndo.name()));
  Textes.TraduitFeuille();
  Sauvegarde.TraduitFeuille();
}
