// The design of the settings window: every control's name, caption and place in twips, as rows
// of data; the captions that no code addresses are labels made from their own rows.
#include <QStringList>

#include "settings/frmParam.h"
#include "ui/colors.h"

namespace {

// A control's row: name (with its index in its array, or -1), design caption or text, place.
struct Place {
  ui::Control* c;
  const char* nom;
  int index;
  const char* legende;  // UTF-8; null: none
  int l, t, w, h;
};

// A caption of the design: the container it stands in, its text and place.
struct Libelle {
  ui::Container* dans;
  const char* texte;
  int l, t, w, h;
};

void Legende(ui::Control* c, const QString& t) {
  if (auto* x = dynamic_cast<ui::Label*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<ui::TextBox*>(c)) x->setText(t);
  else if (auto* x = dynamic_cast<ui::CommandButton*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<ui::CaptionedButton*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<ui::Frame*>(c)) x->setCaption(t);
  else if (auto* x = dynamic_cast<ui::RichTextBox*>(c)) x->setText(t);
}

}  // namespace

void FrmParam::Design() {
  setCaption(QStringLiteral("Paramètres"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 10845, 8190);

  const Place places[] = {
      {&SSTab1, "SSTab1", -1, nullptr, 120, 120, 10485, 6975},
      // Tab 0 "Société"
      {&fraSociete, "fraSociete", -1, "Mon bloc adresse", 120, 120, 5055, 1935},
      {&txtSociete[0], "txtSociete", 0, nullptr, 120, 270, 4815, 315},
      {&txtSociete[1], "txtSociete", 1, nullptr, 120, 660, 4815, 315},
      {&txtSociete[2], "txtSociete", 2, nullptr, 120, 1050, 4815, 315},
      {&txtSociete[3], "txtSociete", 3, nullptr, 120, 1440, 4815, 315},
      {&fraInfos, "fraInfos", -1, "Infos complémentaires", 5280, 120, 5175, 2655},
      {&txtInfo[0], "txtInfo", 0, nullptr, 120, 270, 4935, 315},
      {&txtInfo[1], "txtInfo", 1, nullptr, 120, 660, 4935, 315},
      {&txtInfo[2], "txtInfo", 2, nullptr, 120, 1050, 4935, 315},
      {&txtInfo[3], "txtInfo", 3, nullptr, 120, 1440, 4935, 315},
      {&txtInfo[4], "txtInfo", 4, nullptr, 120, 1830, 4935, 315},
      {&txtInfo[5], "txtInfo", 5, nullptr, 120, 2220, 4935, 315},
      {&fraSlogan, "fraSlogan", -1, "Slogan ou texte supplémentaire dimensionnable", 120, 2160, 5055,
       1575},
      {&txtSlogan, "txtSlogan", -1, nullptr, 720, 270, 4215, 615},
      {&txtNoteBas, "txtNoteBas", -1, nullptr, 720, 960, 4215, 495},
      {&Label1, "Label1", -1, "Pied de page (2 lignes maximum)", 5280, 2880, 5175, 255},
      {&txtPied, "txtPied", -1, nullptr, 5280, 3150, 5175, 585},
      {&cmdLogo, "cmdLogo", -1, "...", 120, 5160, 315, 315},
      {&imgLogo, "imgLogo", -1, nullptr, 480, 5160, 4695, 1335},
      {&fraDate, "fraDate", -1, "Date des factures, devis...", 120, 3840, 5055, 1215},
      {&lblIniDate, "lblIniDate", -1, "Texte avant la date", 120, 300, 1695, 255},
      {&txtDate, "txtDate", -1, "le", 1920, 270, 1335, 315},
      {&optFormatDate[0], "optFormatDate", 0, "Long", 3960, 270, 975, 255},
      {&optFormatDate[1], "optFormatDate", 1, "Court", 3960, 570, 975, 255},
      {&Label17, "Label17", -1, "Intitulé des Devis", 120, 750, 1695, 255},
      {&txtDevis, "txtDevis", -1, "Devis", 1920, 720, 1335, 315},
      {&chkEcheance, "chkEcheance", -1, "Indiquez automatiquement la date d'échéance des factures",
       5280, 3840, 5175, 255},
      {&fraEcheance, "fraEcheance", -1, nullptr, 5280, 4140, 5175, 1035},
      {&txtEcheance, "txtEcheance", -1, "Echéance", 120, 600, 2415, 315},
      {&txtJoursEcheance, "txtJoursEcheance", -1, "30", 2640, 600, 735, 315},
      {&chkValidite, "chkValidite", -1, "Indiquez automatiquement une validité des devis", 5280,
       5280, 5175, 255},
      {&fraValidite, "fraValidite", -1, nullptr, 5280, 5580, 5175, 1035},
      {&txtValidite, "txtValidite", -1, "Devis valable jusqu'au", 120, 600, 2415, 315},
      {&txtJoursValidite, "txtJoursValidite", -1, "30", 2640, 600, 735, 315},
      // Tab 2 "Lettre de rappel"
      {&lblRappel[1], "lblRappel", 1,
       "La lettre de rappel peut être éditée depuis une facture ouverte en choisissant Rappel dans "
       "les choix d'impression ou d'aperçu",
       120, 120, 10215, 435},
      {&lblRappel[0], "lblRappel", 0,
       "Civilité si il s'agit d'une société sans civilité dans l'adresse :", 120, 600, 5055, 255},
      {&txtRappel[1], "txtRappel", 1, "Madame, Monsieur", 120, 870, 5055, 315},
      {&lblRappel[6], "lblRappel", 6, "Texte pour rappel / relance", 120, 1260, 5055, 255},
      {&rtfRappel[0], "rtfRappel", 0, nullptr, 120, 1530, 10215, 1215},
      {&lblRappel[7], "lblRappel", 7,
       "Code champs pouvant être intégrés aux textes (cliquez sur un champ pour l'intégrer) : ", 120,
       2820, 10215, 255},
      {&lblChamp[0], "lblChamp", 0, "[NuméroFacture]", 120, 3120, 1935, 300},
      {&lblChamp[1], "lblChamp", 1, "[DateFacture]", 2160, 3120, 1935, 300},
      {&lblChamp[7], "lblChamp", 7, "[DateEcheance]", 4200, 3120, 1935, 300},
      {&lblChamp[2], "lblChamp", 2, " [MontantFacture]", 6240, 3120, 1935, 300},
      {&lblChamp[3], "lblChamp", 3, "[AcomptesReçus]", 8280, 3120, 1935, 300},
      {&lblChamp[8], "lblChamp", 8, "[Civilité]", 120, 3480, 1935, 300},
      {&lblChamp[4], "lblChamp", 4, "[FraisRappel]", 2160, 3480, 1935, 300},
      {&lblChamp[5], "lblChamp", 5, "[SoldeImpayé]", 4200, 3480, 1935, 300},
      {&lblChamp[6], "lblChamp", 6, "[Solde+Frais]", 6240, 3480, 1935, 300},
      {&lblRappel[2], "lblRappel", 2, "Description pour solde impayé :", 120, 3900, 3255, 435},
      {&txtRappel[2], "txtRappel", 2, "Montant ouvert :", 120, 4350, 3255, 315},
      {&chkFrais, "chkFrais", -1, "Appliquer des frais", 3480, 4380, 2055, 255},
      {&lblRappel[4], "lblRappel", 4, "Montant des frais (valeur numérique) :", 5640, 3900, 2295, 435},
      {&txtRappel[3], "txtRappel", 3, "0", 5640, 4350, 1335, 315},
      {&lblRappel[5], "lblRappel", 5, "Description Total dû avec les frais :", 8040, 3900, 2295, 435},
      {&txtRappel[4], "txtRappel", 4, "Montant à règler :", 8040, 4350, 2295, 315},
      {&lblRappel[3], "lblRappel", 3, "Texte final/salutations", 120, 4800, 5055, 255},
      {&rtfRappel[1], "rtfRappel", 1, nullptr, 120, 5070, 10215, 1215},
      // Tab 3 "Options générales"
      {&cmdPays[0], "cmdPays", 0, "FR", 120, 120, 435, 315},
      {&cmdPays[1], "cmdPays", 1, "BE", 615, 120, 435, 315},
      {&cmdPays[2], "cmdPays", 2, "CH", 1110, 120, 435, 315},
      {&cmdPays[3], "cmdPays", 3, "CA", 1605, 120, 435, 315},
      {&cmdPays[4], "cmdPays", 4, "ES", 2100, 120, 435, 315},
      {&fraTVA, "fraTVA", -1, "TVA", 120, 540, 2055, 1815},
      {&lblCode, "lblCode", -1, "Code", 120, 240, 615, 255},
      {&lblTaux, "lblTaux", -1, "Taux", 840, 240, 855, 255},
      {&txtTVA[0], "txtTVA", 0, "0", 840, 510, 855, 285},
      {&txtTVA[1], "txtTVA", 1, nullptr, 840, 810, 855, 285},
      {&txtTVA[2], "txtTVA", 2, nullptr, 840, 1110, 855, 285},
      {&txtTVA[3], "txtTVA", 3, nullptr, 840, 1410, 855, 285},
      {&fraNum, "fraNum", -1, "Numérotation", 2280, 540, 2895, 1815},
      {&lblNum[0], "lblNum", 0, "Factures", 120, 240, 1275, 255},
      {&lblNum[1], "lblNum", 1, "Devis", 1500, 240, 1275, 255},
      {&Text1, "Text1", -1, nullptr, 120, 810, 495, 285},
      {&txtNFact, "txtNFact", -1, nullptr, 750, 810, 645, 285},
      {&Text3, "Text3", -1, nullptr, 1500, 810, 495, 285},
      {&txtNDevis, "txtNDevis", -1, nullptr, 2130, 810, 645, 285},
      {&txtSuffixeNF, "txtSuffixeNF", -1, nullptr, 120, 1440, 1275, 285},
      {&txtSuffixeND, "txtSuffixeND", -1, nullptr, 1500, 1440, 1275, 285},
      {&fraMonnaie, "fraMonnaie", -1, "Monnaie", 120, 2460, 5055, 2415},
      {&txtMonnaie, "txtMonnaie", -1, "€", 120, 510, 735, 315},
      {&cmbMonnaie, "cmbMonnaie", -1, nullptr, 960, 510, 1695, 315},
      {&cmbDecimales, "cmbDecimales", -1, nullptr, 2760, 510, 2175, 315},
      {&txtDec[0], "txtDec", 0, "euro", 1560, 1200, 1575, 285},
      {&txtDec[2], "txtDec", 2, "centime", 3240, 1200, 1575, 285},
      {&txtDec[1], "txtDec", 1, "euros", 1560, 1500, 1575, 285},
      {&txtDec[3], "txtDec", 3, "centimes", 3240, 1500, 1575, 285},
      {&txtDec[4], "txtDec", 4, "et", 1560, 1800, 1095, 285},
      {&txtDec[5], "txtDec", 5, "d'", 3960, 1800, 855, 285},
      {&chkDec[0], "chkDec", 0, "Suisse ou Belgique (septante et nonante)", 120, 2100, 3495, 255},
      {&chkDec[1], "chkDec", 1, "Millimes", 3720, 2100, 1215, 255},
      {&chkOrthographe, "chkOrthographe", -1, "Activer le correcteur othographique", 120, 4935,
       5055, 255},
      {&cmdOptions, "cmdOptions", -1, "Créer un dossier transférable sur un autre ordinateur", 120,
       5250, 5055, 375},
      {&cmdModifPath, "cmdModifPath", -1, "Définir l'emplacement des données transférées", 120,
       5670, 5055, 375},
      {&cmdPassword, "cmdPassword", -1, "Définir un mot de passe à l'ouverture du programme", 120,
       6090, 5055, 375},
      {&chkAutreT, "chkAutreT", -1, "Autre taxe", 5280, 120, 5175, 255},
      {&fraAutreT, "fraAutreT", -1, nullptr, 5280, 420, 5175, 1935},
      {&lblAutreT[0], "lblAutreT", 0, "Nom de la taxe", 120, 120, 2415, 255},
      {&txtDescrTaxe, "txtDescrTaxe", -1, nullptr, 120, 390, 2415, 315},
      {&lblAutreT[1], "lblAutreT", 1, "Base de calcul", 2640, 120, 2415, 255},
      {&cmbBaseTaxe, "cmbBaseTaxe", -1, nullptr, 2640, 390, 2415, 315},
      {&lblAutreT[2], "lblAutreT", 2, "Taux", 120, 780, 1215, 255},
      {&txtTauxAutreT, "txtTauxAutreT", -1, "%", 120, 1050, 1215, 315},
      {&chkPrintTx, "chkPrintTx", -1, "Imprimer", 1440, 1080, 1095, 255},
      {&cmbPlaceAutreT, "cmbPlaceAutreT", -1, nullptr, 2640, 1050, 2415, 315},
      {&cmbApplyTVA, "cmbApplyTVA", -1, nullptr, 2640, 1440, 2415, 315},
      {&Sauvegarde.fraBackup, "fraBackup", -1, "Sauvegarde et restauration", 5280, 2460, 5055, 2895},
      {&fraOptimise, "fraOptimise", -1, nullptr, 5280, 5460, 5175, 1035},
      {&chkOptimise, "chkOptimise", -1,
       "Limiter à l'année en cours et l'année précédentes (accélération)", 120, 180, 4935, 255},
      {&Sauvegarde.cmdReinitialise, "cmdReinitialise", -1, "Effacer tous les Devis et Factures",
       120, 540, 4935, 375},
      // Below the tabs
      {&cmdHelp, "cmdHelp", -1, "?", 120, 7200, 495, 375},
      {&Label2, "Label2", -1,
       "Modifier la disposition, les caractères, le logo etc.. avec le mode mise en page.", 720,
       7200, 3735, 435},
      {&cmdEdit, "cmdEdit", -1, nullptr, 4560, 7140, 495, 495},
      {&lblMenu[11], "lblMenu", 11, "Mise en page", 5160, 7260, 1335, 255},
      {&cmdUndo, "cmdUndo", -1, "Annuler", 7560, 7200, 1455, 375},
      {&cmdOk, "cmdOk", -1, "OK", 9120, 7200, 1455, 375},
  };
  for (const Place& p : places) {
    if (p.index < 0) p.c->setName(QString::fromLatin1(p.nom));
    p.c->Move(p.l, p.t, p.w, p.h);
    if (p.legende) Legende(p.c, QString::fromUtf8(p.legende));
  }
  DesignLibelles();

  SSTab1.setTabCaption(0, QStringLiteral("Société"));
  SSTab1.setTabCaption(1, QStringLiteral("Textes"));
  SSTab1.setTabCaption(2, QStringLiteral("Lettre de rappel"));
  SSTab1.setTabCaption(3, QStringLiteral("Options générales"));

  // Fonts, styles and states of the design.
  for (ui::TextBox& t : txtSociete) t.setFont({QStringLiteral("Arial"), 8.25});
  for (ui::TextBox* t : {&txtSlogan, &txtNoteBas, &txtPied}) t->setMultiLine(true);
  txtPied.setAlignment(ui::vbCenter);
  imgLogo.setStretch(true);
  imgLogo.setEnabled(false);
  optFormatDate[0].setValue(true);
  fraEcheance.setVisible(false);
  fraValidite.setVisible(false);
  lblRappel[1].setFontBold(true);
  lblRappel[1].setWordWrap(true);
  for (int i : {2, 4, 5}) lblRappel[i].setWordWrap(true);
  lblRappel[7].setForeColor(ui::RGB(255, 0, 0));
  for (ui::RichTextBox& r : rtfRappel) r.setFont({QStringLiteral("MS Sans Serif"), 10});
  for (ui::Label& l : lblChamp) {
    l.setFont({QStringLiteral("MS Sans Serif"), 9.75, true});
    l.setBorderStyle(1);
  }
  txtRappel[3].setAlignment(ui::vbRightJustify);
  for (int i : {4, 5}) lblRappel[i].setVisible(false);
  for (int i : {3, 4}) txtRappel[i].setVisible(false);
  const char* pays[] = {"France", "Belgique", "Suisse", "Canada", "Espagne"};
  for (int i = 0; i < 5; ++i) cmdPays[i].setToolTipText(QString::fromLatin1(pays[i]));
  txtTVA[0].setEnabled(false);
  for (int i = 0; i < 4; ++i) txtTVA[i].setAlignment(ui::vbRightJustify);
  fraAutreT.setVisible(false);
  cmbBaseTaxe.setStyle(ui::vbComboDropdownList);
  for (const char* s : {"Taxe fixe", "Montant HT", "Total TVA", "Montant HT + TVA", "Montant TVA1",
                        "Montant TVA2", "Montant TVA3"})
    cmbBaseTaxe.AddItem(QString::fromUtf8(s));
  txtTauxAutreT.setAlignment(ui::vbRightJustify);
  chkPrintTx.setValue(ui::vbChecked);
  cmbPlaceAutreT.setStyle(ui::vbComboDropdownList);
  cmbPlaceAutreT.AddItem(QStringLiteral("après Montant HT"));
  cmbPlaceAutreT.AddItem(QStringLiteral("après Montant TVA"));
  cmbApplyTVA.setStyle(ui::vbComboDropdownList);
  for (const char* s : {"Non", "Taux TVA1", "Taux TVA2", "Taux TVA3"})
    cmbApplyTVA.AddItem(QString::fromLatin1(s));
  txtMonnaie.setAlignment(ui::vbCenter);
  cmbMonnaie.setStyle(ui::vbComboDropdownList);
  cmbMonnaie.AddItem(QStringLiteral("Avant (€ 0) "));
  cmbMonnaie.AddItem(QStringLiteral("Après (0 €)"));
  cmbDecimales.setStyle(ui::vbComboDropdownList);
  for (const char* s : {"0   (0)", "2   (0,00)", "3   (0,000)"})
    cmbDecimales.AddItem(QString::fromLatin1(s));
  Text1.setEnabled(false);
  Text3.setEnabled(false);
  txtSuffixeNF.setMaxLength(10);
  txtSuffixeND.setMaxLength(10);
  chkOptimise.setValue(ui::vbChecked);
  fraOptimise.setBorderStyle(0);
  cmdHelp.setToolTipText(QStringLiteral("Aide"));
  Label2.setWordWrap(true);
  cmdEdit.setBorderStyle(0);
  cmdUndo.setCancel(true);
  cmdOk.setDefault(true);
}

void FrmParam::DesignLibelles() {
  const Libelle libelles[] = {
      {&fraSlogan, "Haut", 120, 300, 555, 255},
      {&fraSlogan, "Bas", 120, 990, 555, 255},
      {&fraDate, "Format", 3240, 300, 675, 255},
      {&fraEcheance, "Intitulé avant la date :", 120, 120, 2415, 435},
      {&fraEcheance, "Nombre de jours après la date de facture :", 2640, 120, 2415, 435},
      {&fraValidite, "Intitulé avant la date :", 120, 120, 2415, 435},
      {&fraValidite, "Nombre de jours après la date de devis :", 2640, 120, 2415, 435},
      {&fraTVA, "0", 120, 540, 615, 255},
      {&fraTVA, "1", 120, 840, 615, 255},
      {&fraTVA, "2", 120, 1140, 615, 255},
      {&fraTVA, "3", 120, 1440, 615, 255},
      {&fraTVA, "%", 1755, 540, 195, 255},
      {&fraTVA, "%", 1755, 840, 195, 255},
      {&fraTVA, "%", 1755, 1140, 195, 255},
      {&fraTVA, "%", 1755, 1440, 195, 255},
      {&fraNum, "Prochain numéro", 120, 540, 2655, 255},
      {&fraNum, "-", 630, 840, 105, 255},
      {&fraNum, "-", 2010, 840, 105, 255},
      {&fraNum, "Préfixe avant le numéro", 120, 1170, 2655, 255},
      {&fraAutreT, "Emplacement", 2640, 780, 2415, 255},
      {&fraAutreT, "Appliquer la TVA", 120, 1470, 2415, 255},
      {&fraMonnaie, "Sigle", 120, 240, 735, 255},
      {&fraMonnaie, "Format de nombre", 960, 240, 1695, 255},
      {&fraMonnaie, "Nombre de décimales dans les montants", 2760, 120, 2175, 375},
      {&fraMonnaie, "Paramètres pour montant en lettres :", 120, 930, 2775, 255},
      {&fraMonnaie, "(français uniquement)", 2880, 930, 2055, 255},
      {&fraMonnaie, "Monnaie en lettre", 120, 1230, 1335, 255},
      {&fraMonnaie, "au pluriel", 120, 1530, 1335, 255},
      {&fraMonnaie, "séparateur", 120, 1830, 1335, 255},
      {&fraMonnaie, "déterminant", 2760, 1830, 1095, 255},
  };
  for (const Libelle& l : libelles) {
    auto lbl = std::make_unique<ui::Label>(l.dans);
    lbl->Move(l.l, l.t, l.w, l.h);
    lbl->setCaption(QString::fromUtf8(l.texte));
    if (l.h > 255) lbl->setWordWrap(true);
    lbl->setBackStyle(0);
    libelles_.push_back(std::move(lbl));
  }
}
