// The design of the settings window: every control's name, caption, place in twips and state, as
// rows of data; the captions that no code addresses are labels made from their own rows.
#include "settings/frmParam.h"
#include "ui/colors.h"
#include "ui/dessin.h"

// Gives the window its frame, lays out its controls from one table, then adds what the table has
// no column for: multi-line boxes, tab captions, fonts, a colour and length limits. The
// constructor calls it before it connects its Click handlers, so ticks and texts set here start
// none of them. What it sets is the state of a window with no data: Form_Load later writes the
// user's values over it and, by ticking boxes, brings out the frames that start hidden. Controls
// whose values Form_Load leaves alone keep the texts given here.
void FrmParam::Design() {
  // Stands only until the last step of Form_Load, where TraduitFeuille puts the interface
  // language's text for the key "Form" in its place. The same step looks up the captions of four
  // frames, three labels and "Annuler" by the control's name, so renaming one of those in its row
  // also changes the key it is translated by.
  setCaption(QStringLiteral("Paramètres"));
  // The places below are fixed numbers that do not depend on the window's size, so the user gets
  // no border to drag.
  setBorderStyle(ui::vbFixedDialog);
  // Without a control box there is no cross to close by. The ways out are "OK", "Annuler", the
  // layout-mode picture and its caption, which go through cmdOk_Click, and the keys that the
  // constructor hands to setWaysOut.
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setShowInTaskbar(false);
  // Set before Move, whose two zeros therefore stand for no chosen place on the screen; only its
  // width and height matter to the layout.
  setStartUpPosition(ui::vbStartUpOwner);
  // In twips, 15 to a pixel at 96 dpi, so 723 by 546 pixels. SSTab1 ends at 120 + 10485 = 10605
  // across and 120 + 6975 = 7095 down; the row of buttons under it starts at 7140 and ends at
  // 7635. Making the tabs taller means moving that row and raising the height here too.
  Move(0, 0, 10845, 8190);

  using namespace ui::dessin;
  // Places count from the container: txtMonnaie at 510 in fraMonnaie at 2460 stands 2970 down its
  // tab. Where a row has a list, the order of its items is a rule: cmbBaseTaxe_Click takes index
  // 0, "Taxe fixe", as an amount without "%", and from index 2, "Total TVA", it clears and
  // disables cmbApplyTVA. An item added at the top would shift both tests. The width of imgLogo,
  // 4695, is also the limit written in ChargeLogoApercu: a logo 9390 wide and 2000 high is shown
  // 4695 by 1000. Change both together.
  const ui::Place places[] = {
      {&SSTab1, "SSTab1", nullptr, 120, 120, 10485, 6975},
      // Tab 0 "Société"
      {&fraSociete, "fraSociete", "Mon bloc adresse", 120, 120, 5055, 1935},
      {&txtSociete[0], nullptr, nullptr, 120, 270, 4815, 315},
      {&txtSociete[1], nullptr, nullptr, 120, 660, 4815, 315},
      {&txtSociete[2], nullptr, nullptr, 120, 1050, 4815, 315},
      {&txtSociete[3], nullptr, nullptr, 120, 1440, 4815, 315},
      {&fraInfos, "fraInfos", "Infos complémentaires", 5280, 120, 5175, 2655},
      {&txtInfo[0], nullptr, nullptr, 120, 270, 4935, 315},
      {&txtInfo[1], nullptr, nullptr, 120, 660, 4935, 315},
      {&txtInfo[2], nullptr, nullptr, 120, 1050, 4935, 315},
      {&txtInfo[3], nullptr, nullptr, 120, 1440, 4935, 315},
      {&txtInfo[4], nullptr, nullptr, 120, 1830, 4935, 315},
      {&txtInfo[5], nullptr, nullptr, 120, 2220, 4935, 315},
      {&fraSlogan, "fraSlogan", "Slogan ou texte supplémentaire dimensionnable", 120, 2160, 5055,
       1575},
      {&txtSlogan, "txtSlogan", nullptr, 720, 270, 4215, 615},
      {&txtNoteBas, "txtNoteBas", nullptr, 720, 960, 4215, 495},
      {nullptr, nullptr, "Haut", 120, 300, 555, 255, Transparent, &fraSlogan},
      {nullptr, nullptr, "Bas", 120, 990, 555, 255, Transparent, &fraSlogan},
      {&Label1, "Label1", "Pied de page (2 lignes maximum)", 5280, 2880, 5175, 255},
      {&txtPied, "txtPied", nullptr, 5280, 3150, 5175, 585, Centre},
      {&cmdLogo, "cmdLogo", "...", 120, 5160, 315, 315},
      {&imgLogo, "imgLogo", nullptr, 480, 5160, 4695, 1335, Etire | Inactif},
      {&fraDate, "fraDate", "Date des factures, devis...", 120, 3840, 5055, 1215},
      {&lblIniDate, "lblIniDate", "Texte avant la date", 120, 300, 1695, 255},
      {&txtDate, "txtDate", "le", 1920, 270, 1335, 315},
      {&optFormatDate[0], nullptr, "Long", 3960, 270, 975, 255, Coche},
      {&optFormatDate[1], nullptr, "Court", 3960, 570, 975, 255},
      {&Label17, "Label17", "Intitulé des Devis", 120, 750, 1695, 255},
      {&txtDevis, "txtDevis", "Devis", 1920, 720, 1335, 315},
      {nullptr, nullptr, "Format", 3240, 300, 675, 255, Transparent, &fraDate},
      {&chkEcheance, "chkEcheance", "Indiquez automatiquement la date d'échéance des factures",
       5280, 3840, 5175, 255},
      {&fraEcheance, "fraEcheance", nullptr, 5280, 4140, 5175, 1035, Cache},
      {&txtEcheance, "txtEcheance", "Echéance", 120, 600, 2415, 315},
      {&txtJoursEcheance, "txtJoursEcheance", "30", 2640, 600, 735, 315},
      {nullptr, nullptr, "Intitulé avant la date :", 120, 120, 2415, 435, Retour | Transparent,
       &fraEcheance},
      {nullptr, nullptr, "Nombre de jours après la date de facture :", 2640, 120, 2415, 435,
       Retour | Transparent, &fraEcheance},
      {&chkValidite, "chkValidite", "Indiquez automatiquement une validité des devis", 5280, 5280,
       5175, 255},
      {&fraValidite, "fraValidite", nullptr, 5280, 5580, 5175, 1035, Cache},
      {&txtValidite, "txtValidite", "Devis valable jusqu'au", 120, 600, 2415, 315},
      {&txtJoursValidite, "txtJoursValidite", "30", 2640, 600, 735, 315},
      {nullptr, nullptr, "Intitulé avant la date :", 120, 120, 2415, 435, Retour | Transparent,
       &fraValidite},
      {nullptr, nullptr, "Nombre de jours après la date de devis :", 2640, 120, 2415, 435,
       Retour | Transparent, &fraValidite},
      // Tab 2 "Lettre de rappel"
      {&lblRappel[1], nullptr,
       "La lettre de rappel peut être éditée depuis une facture ouverte en choisissant Rappel dans "
       "les choix d'impression ou d'aperçu",
       120, 120, 10215, 435, Gras | Retour},
      {&lblRappel[0], nullptr,
       "Civilité si il s'agit d'une société sans civilité dans l'adresse :", 120, 600, 5055, 255},
      {&txtRappel[1], nullptr, "Madame, Monsieur", 120, 870, 5055, 315},
      {&lblRappel[6], nullptr, "Texte pour rappel / relance", 120, 1260, 5055, 255},
      {&rtfRappel[0], nullptr, nullptr, 120, 1530, 10215, 1215},
      {&lblRappel[7], nullptr,
       "Code champs pouvant être intégrés aux textes (cliquez sur un champ pour l'intégrer) : ",
       120, 2820, 10215, 255},
      {&lblChamp[0], nullptr, "[NuméroFacture]", 120, 3120, 1935, 300, Bord},
      {&lblChamp[1], nullptr, "[DateFacture]", 2160, 3120, 1935, 300, Bord},
      {&lblChamp[7], nullptr, "[DateEcheance]", 4200, 3120, 1935, 300, Bord},
      {&lblChamp[2], nullptr, " [MontantFacture]", 6240, 3120, 1935, 300, Bord},
      {&lblChamp[3], nullptr, "[AcomptesReçus]", 8280, 3120, 1935, 300, Bord},
      {&lblChamp[8], nullptr, "[Civilité]", 120, 3480, 1935, 300, Bord},
      {&lblChamp[4], nullptr, "[FraisRappel]", 2160, 3480, 1935, 300, Bord},
      {&lblChamp[5], nullptr, "[SoldeImpayé]", 4200, 3480, 1935, 300, Bord},
      {&lblChamp[6], nullptr, "[Solde+Frais]", 6240, 3480, 1935, 300, Bord},
      {&lblRappel[2], nullptr, "Description pour solde impayé :", 120, 3900, 3255, 435, Retour},
      {&txtRappel[2], nullptr, "Montant ouvert :", 120, 4350, 3255, 315},
      {&chkFrais, "chkFrais", "Appliquer des frais", 3480, 4380, 2055, 255},
      {&lblRappel[4], nullptr, "Montant des frais (valeur numérique) :", 5640, 3900, 2295, 435,
       Retour | Cache},
      {&txtRappel[3], nullptr, "0", 5640, 4350, 1335, 315, Droite | Cache},
      {&lblRappel[5], nullptr, "Description Total dû avec les frais :", 8040, 3900, 2295, 435,
       Retour | Cache},
      {&txtRappel[4], nullptr, "Montant à règler :", 8040, 4350, 2295, 315, Cache},
      {&lblRappel[3], nullptr, "Texte final/salutations", 120, 4800, 5055, 255},
      {&rtfRappel[1], nullptr, nullptr, 120, 5070, 10215, 1215},
      // Tab 3 "Options générales"
      {&cmdPays[0], nullptr, "FR", 120, 120, 435, 315, 0, nullptr, "France"},
      {&cmdPays[1], nullptr, "BE", 615, 120, 435, 315, 0, nullptr, "Belgique"},
      {&cmdPays[2], nullptr, "CH", 1110, 120, 435, 315, 0, nullptr, "Suisse"},
      {&cmdPays[3], nullptr, "CA", 1605, 120, 435, 315, 0, nullptr, "Canada"},
      {&cmdPays[4], nullptr, "ES", 2100, 120, 435, 315, 0, nullptr, "Espagne"},
      {&fraTVA, "fraTVA", "TVA", 120, 540, 2055, 1815},
      {&lblCode, "lblCode", "Code", 120, 240, 615, 255},
      {&lblTaux, "lblTaux", "Taux", 840, 240, 855, 255},
      {&txtTVA[0], nullptr, "0", 840, 510, 855, 285, Droite | Inactif},
      {&txtTVA[1], nullptr, nullptr, 840, 810, 855, 285, Droite},
      {&txtTVA[2], nullptr, nullptr, 840, 1110, 855, 285, Droite},
      {&txtTVA[3], nullptr, nullptr, 840, 1410, 855, 285, Droite},
      {nullptr, nullptr, "0", 120, 540, 615, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "1", 120, 840, 615, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "2", 120, 1140, 615, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "3", 120, 1440, 615, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "%", 1755, 540, 195, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "%", 1755, 840, 195, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "%", 1755, 1140, 195, 255, Transparent, &fraTVA},
      {nullptr, nullptr, "%", 1755, 1440, 195, 255, Transparent, &fraTVA},
      {&fraNum, "fraNum", "Numérotation", 2280, 540, 2895, 1815},
      {&lblNum[0], nullptr, "Factures", 120, 240, 1275, 255},
      {&lblNum[1], nullptr, "Devis", 1500, 240, 1275, 255},
      {&Text1, "Text1", nullptr, 120, 810, 495, 285, Inactif},
      {&txtNFact, "txtNFact", nullptr, 750, 810, 645, 285},
      {&Text3, "Text3", nullptr, 1500, 810, 495, 285, Inactif},
      {&txtNDevis, "txtNDevis", nullptr, 2130, 810, 645, 285},
      {&txtSuffixeNF, "txtSuffixeNF", nullptr, 120, 1440, 1275, 285},
      {&txtSuffixeND, "txtSuffixeND", nullptr, 1500, 1440, 1275, 285},
      {nullptr, nullptr, "Prochain numéro", 120, 540, 2655, 255, Transparent, &fraNum},
      {nullptr, nullptr, "-", 630, 840, 105, 255, Transparent, &fraNum},
      {nullptr, nullptr, "-", 2010, 840, 105, 255, Transparent, &fraNum},
      {nullptr, nullptr, "Préfixe avant le numéro", 120, 1170, 2655, 255, Transparent, &fraNum},
      // The other tax, in the right column
      {&chkAutreT, "chkAutreT", "Autre taxe", 5280, 120, 5175, 255},
      {&fraAutreT, "fraAutreT", nullptr, 5280, 420, 5175, 1935, Cache},
      {&lblAutreT[0], nullptr, "Nom de la taxe", 120, 120, 2415, 255},
      {&txtDescrTaxe, "txtDescrTaxe", nullptr, 120, 390, 2415, 315},
      {&lblAutreT[1], nullptr, "Base de calcul", 2640, 120, 2415, 255},
      {&cmbBaseTaxe, "cmbBaseTaxe", nullptr, 2640, 390, 2415, 315, Liste, nullptr, nullptr,
       "Taxe fixe\nMontant HT\nTotal TVA\nMontant HT + TVA\nMontant TVA1\nMontant TVA2\nMontant "
       "TVA3"},
      {&lblAutreT[2], nullptr, "Taux", 120, 780, 1215, 255},
      {&txtTauxAutreT, "txtTauxAutreT", "%", 120, 1050, 1215, 315, Droite},
      {&chkPrintTx, "chkPrintTx", "Imprimer", 1440, 1080, 1095, 255, Coche},
      {&cmbPlaceAutreT, "cmbPlaceAutreT", nullptr, 2640, 1050, 2415, 315, Liste, nullptr, nullptr,
       "après Montant HT\naprès Montant TVA"},
      {&cmbApplyTVA, "cmbApplyTVA", nullptr, 2640, 1440, 2415, 315, Liste, nullptr, nullptr,
       "Non\nTaux TVA1\nTaux TVA2\nTaux TVA3"},
      {nullptr, nullptr, "Emplacement", 2640, 780, 2415, 255, Transparent, &fraAutreT},
      {nullptr, nullptr, "Appliquer la TVA", 120, 1470, 2415, 255, Transparent, &fraAutreT},
      // The currency, the spelling check and the transfer buttons
      {&fraMonnaie, "fraMonnaie", "Monnaie", 120, 2460, 5055, 2415},
      {&txtMonnaie, "txtMonnaie", "€", 120, 510, 735, 315, Centre},
      {&cmbMonnaie, "cmbMonnaie", nullptr, 960, 510, 1695, 315, Liste, nullptr, nullptr,
       "Avant (€ 0) \nAprès (0 €)"},
      {&cmbDecimales, "cmbDecimales", nullptr, 2760, 510, 2175, 315, Liste, nullptr, nullptr,
       "0   (0)\n2   (0,00)\n3   (0,000)"},
      {&txtDec[0], nullptr, "euro", 1560, 1200, 1575, 285},
      {&txtDec[2], nullptr, "centime", 3240, 1200, 1575, 285},
      {&txtDec[1], nullptr, "euros", 1560, 1500, 1575, 285},
      {&txtDec[3], nullptr, "centimes", 3240, 1500, 1575, 285},
      {&txtDec[4], nullptr, "et", 1560, 1800, 1095, 285},
      {&txtDec[5], nullptr, "d'", 3960, 1800, 855, 285},
      {&chkDec[0], nullptr, "Suisse ou Belgique (septante et nonante)", 120, 2100, 3495, 255},
      {&chkDec[1], nullptr, "Millimes", 3720, 2100, 1215, 255},
      {nullptr, nullptr, "Sigle", 120, 240, 735, 255, Transparent, &fraMonnaie},
      {nullptr, nullptr, "Format de nombre", 960, 240, 1695, 255, Transparent, &fraMonnaie},
      {nullptr, nullptr, "Nombre de décimales dans les montants", 2760, 120, 2175, 375,
       Retour | Transparent, &fraMonnaie},
      {nullptr, nullptr, "Paramètres pour montant en lettres :", 120, 930, 2775, 255, Transparent,
       &fraMonnaie},
      {nullptr, nullptr, "(français uniquement)", 2880, 930, 2055, 255, Transparent, &fraMonnaie},
      {nullptr, nullptr, "Monnaie en lettre", 120, 1230, 1335, 255, Transparent, &fraMonnaie},
      {nullptr, nullptr, "au pluriel", 120, 1530, 1335, 255, Transparent, &fraMonnaie},
      {nullptr, nullptr, "séparateur", 120, 1830, 1335, 255, Transparent, &fraMonnaie},
      {nullptr, nullptr, "déterminant", 2760, 1830, 1095, 255, Transparent, &fraMonnaie},
      {&chkOrthographe, "chkOrthographe", "Activer le correcteur orthographique", 120, 4935, 5055,
       255},
      {&cmdOptions, "cmdOptions", "Créer un dossier transférable sur un autre ordinateur", 120,
       5250, 5055, 375},
      {&cmdModifPath, "cmdModifPath", "Définir l'emplacement des données transférées", 120, 5670,
       5055, 375},
      {&cmdPassword, "cmdPassword", "Définir un mot de passe à l'ouverture du programme", 120, 6090,
       5055, 375},
      // Backup, and the limit of the listed years
      {&Sauvegarde.fraBackup, "fraBackup", "Sauvegarde et restauration", 5280, 2460, 5055, 2895},
      {&fraOptimise, "fraOptimise", nullptr, 5280, 5460, 5175, 1035, SansBord},
      {&chkOptimise, "chkOptimise",
       "Limiter à l'année en cours et à la précédente (accélération)", 120, 180, 4935, 255,
       Coche},
      {&Sauvegarde.cmdReinitialise, "cmdReinitialise", "Effacer tous les Devis et Factures", 120,
       540, 4935, 375},
      // Below the tabs
      {&cmdHelp, "cmdHelp", "?", 120, 7200, 495, 375, 0, nullptr, "Aide"},
      {&Label2, "Label2",
       "Modifier la disposition, les caractères, le logo etc.. avec le mode mise en page.", 720,
       7200, 3735, 435, Retour},
      {&cmdEdit, "cmdEdit", nullptr, 4560, 7140, 495, 495, SansBord},
      {&lblMenu[11], nullptr, "Mise en page", 5160, 7260, 1335, 255},
      {&cmdUndo, "cmdUndo", "Annuler", 7560, 7200, 1455, 375, Annule},
      {&cmdOk, "cmdOk", "OK", 9120, 7200, 1455, 375, Defaut},
  };
  // A row with no control makes a label kept in libelles_, and names its own container. Hidden
  // states must agree with the ticks by hand, since no handler runs yet: fraAutreT, fraEcheance,
  // fraValidite and the four controls of chkFrais start hidden because their boxes start unticked.
  // ChargeEcheances only ticks, so with JoursEcheance at 0 the frame stays hidden and keeps
  // "Echéance" and "30", which the user finds on ticking the box.
  ui::Dessine(places, &libelles_);
  // Made multi-line after the captions' labels: their new boxes follow them in the focus order.
  for (ui::TextBox* t : {&txtSlogan, &txtNoteBas, &txtPied}) t->setMultiLine(true);

  // The index is what the other methods go by: Form_Load opens the tab numbered
  // Module1::OngletParam, and cmdHelp_Click takes its page from kPages at the same number, 0
  // giving "coordonnees.html". Reordering the tabs means reordering kPages and checking every
  // value given to OngletParam.
  SSTab1.setTabCaption(0, QStringLiteral("Société"));
  // The table above has no rows for this tab, so changes to its content are not made there.
  SSTab1.setTabCaption(1, QStringLiteral("Textes"));
  SSTab1.setTabCaption(2, QStringLiteral("Lettre de rappel"));
  // The highest index that cmdHelp_Click lets through: it clamps to 0..3, so a fifth tab, index 4,
  // would open "totaux.html" until both kPages and the clamp were extended.
  SSTab1.setTabCaption(3, QStringLiteral("Options générales"));

  // The fonts and colours that rows do not say.
  for (ui::TextBox& t : txtSociete) t.setFont({QStringLiteral("Arial"), 8.25});
  // Red, like the field codes that ColoreChamps colours in the reminder texts at the end of the
  // load; this sentence is the one that introduces those codes.
  lblRappel[7].setForeColor(ui::RGB(255, 0, 0));
  // Set while both boxes are empty: the constructor calls RempliRappel only after Design, so the
  // default texts arrive in boxes that already have their font.
  for (ui::RichTextBox& r : rtfRappel) r.setFont({QStringLiteral("MS Sans Serif"), 10});
  // A twip is a twentieth of a point, so the 300 twips of a code's row make 15 points, against
  // 9.75 for the letters. A larger font needs taller rows, and wider ones for the longest codes.
  for (ui::Label& l : lblChamp) l.setFont({QStringLiteral("MS Sans Serif"), 9.75, true});
  // Limits what the user can type before the invoice number, whatever the name says: the box
  // stands in the "Factures" column under "Préfixe avant le numéro". Form_Load fills it from
  // modFiles::SuffixeNF.
  txtSuffixeNF.setMaxLength(10);
  // The same limit for the "Devis" column, filled from modFiles::SuffixeND. The two are set
  // separately, so a new length has to be written twice.
  txtSuffixeND.setMaxLength(10);
}
