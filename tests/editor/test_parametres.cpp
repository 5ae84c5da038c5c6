// The settings window as a user meets it: opened from "Paramètres" on the tab the main window
// asks for; its load filling every control from Param.ini, the main window and the module
// values; "OK" writing every key byte for byte, handing the rest to the main window, keeping a
// reminder text the user left alone as it was stored, and leaving everything as it was when the
// file cannot be written; the country presets, the other tax's base, the field codes of the
// reminder texts, the digits-only fee, and the first start's address question.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <cerrno>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "document/rappel_parametres.h"
#include "document/texte_riche.h"
#include "editor/param_ini.h"
#include "settings/frmParam.h"
#include "shell/frmRepUnique.h"
#include "shell/frmPwd.h"
#include "platform/cp1252.h"
#include "tests/common/limite_fichier.h"
#include "tests/common/pannes_fs.h"
#include "tests/editor/lines_env.h"
#include "tests/editor/shell_env.h"

namespace {

// Fixture for the settings window's tests. A test prepares Param.ini, the main window `m` and the
// module values first, then calls p(), which loads the window from them. After OK the window is
// gone, so results are read from the file, from `m` or from a second p().
class Parametres : public linestest::LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    // Taken after the base SetUp, so that the path follows the DataPath the base has put in place.
    fichier_ = Module1::DataPath + QStringLiteral("/Param.ini");
  }
  void TearDown() override {
    // The windows and the values below outlive a single test, so they are put back here, before
    // the base takes its own environment down. A tab number or a suffix left over would change
    // what the next test's load shows.
    frmParam.reset();
    frmPwd.reset();
    frmRepUnique.reset();
    Module1::OngletParam = 0;
    // Zero days means that the option is off: the load then leaves its box unticked, as the load
    // test shows for JoursValidite.
    Module1::JoursEcheance = Module1::JoursValidite = 0;
    modFiles::TitreDevis.clear();
    modFiles::SuffixeNF.clear();
    modFiles::SuffixeND.clear();
    LinesTest::TearDown();
  }
  // Param.ini written from UTF-8 text with its line ends as CR LF.
  void ecrit(const char* texte) {
    // The bytes on disk are Windows-1252, so an "é" that takes two bytes in the source literal
    // takes one in the file. The helper returns void because the ASSERT macro needs it.
    QString t = QString::fromUtf8(texte);
    // The texts passed in must use bare "\n": one that already held CR LF would end up with a
    // doubled CR.
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    ASSERT_TRUE(testenv::writeAll(fichier_, platform::cp1252::encode(t)));
  }
  QString lu() const { return platform::cp1252::decode(testenv::readAll(fichier_)); }
  // The first call after a reset or a closing creates the window and runs its load. Anything the
  // load should see must therefore be in place before p() is called.
  FrmParam& p() { return frmParam.get(); }
  QString fichier_;
};

// An RTF text of the original's box: the main reminder text with its two codes in red, its line
// breaks stored as ";&;".
const char kRtfStocke[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
    "Serif;}};&;{\\colortbl ;\\red255\\green0\\blue0;};&;\\viewkind4\\uc1\\pard\\f0\\fs20 Facture "
    "\\cf1 [NuméroFacture]\\cf0  du \\cf1 [DateFacture]\\cf0 .\\par;&;}";

// Covers the three sources of the load in one go: keys of the file, captions of the main window
// and module values. The values include odd ones on purpose, to pin how the load cleans them up.
TEST_F(Parametres, LoadFillsEveryControlFromTheSettingsAndTheMainWindow) {
  // Some of these do not come back as written: the rate "20.0" is shown as "20" and "abc" as an
  // empty box, the quote number "x7" becomes "1", and "oui" for oChL1 leaves its box unticked. The
  // ";&;" in Pied becomes a line break.
  ecrit("[TexteBas]\nPied=SARL Dupuis;&;RCS 123\nRemBulLiv=Livrer à l'atelier\n"
        "[Rappel]\nCivilite=Cher client\nMontant=Reste :\nFrais=15\nTotal=A payer :\nCocheFrais=1\n"
        "Texte2=Merci, [Civilité].\n"
        "[Optimise]\nJournal=0\n[Numero]\nFacture=42\nDevis=x7\n"
        "[Monnaie]\nSymbole=CHF\nPlace=1\nNbDec=2\nChL0=franc\nChL1=francs\nChL2=\nChL3=centimes\n"
        "ChL4=et\nChL5=de\noChL0=1\noChL1=oui\n"
        "[TVA]\nTaux1=20.0\nTaux2=5,5\nTaux3=abc\n"
        "[AutreTaxe]\nChoix=1\nDescription=Eco-taxe\nBase=1\nTaux=2,5\nPlace=0\nAvTVA=2\nAffiTX=0\n");
  // DecodeIni turns each ";&;" into a line break and EcritIni codes it back, so the file ends up
  // holding exactly the bytes of kRtfStocke.
  QString t = QString::fromUtf8(kRtfStocke);
  ASSERT_EQ(modFiles::EcritIni(QStringLiteral("Rappel"), QStringLiteral("Texte1"),
                               modFiles::DecodeIni(t), fichier_),
            1);
  // A caption writes a literal ampersand as "&&". The text box must show it once, hence "Dupuis &
  // Fils" in the table below.
  m->lblSociete[0].setCaption(QStringLiteral("Dupuis && Fils"));
  m->lblInfo[2].setCaption(QStringLiteral("www.dupuis.fr"));
  m->lblSlogan.setCaption(QStringLiteral("Du bois"));
  m->lblNoteBas.setCaption(QStringLiteral("Merci"));
  m->optDate[1].setValue(true);
  modFiles::TitreDevis = QStringLiteral("Offre");
  modFiles::SuffixeNF = QStringLiteral("F-");
  // 45 days ticks the due date's box and shows its frame. The validity at 0 stays unticked, but
  // its box still proposes 30 days.
  Module1::JoursEcheance = 45;
  Module1::TexteEcheance = QStringLiteral("A payer le");
  Module1::JoursValidite = 0;
  Module1::MotDePasse = QStringLiteral("secret");
  // Set before p(), because the load picks the tab from it.
  Module1::OngletParam = 2;

  FrmParam& f = p();
  // One row for each control: a name for the failure message, the value read when the table is
  // built, and the expected text in UTF-8. Numbers and booleans are compared as text so that a
  // single loop can handle them all.
  const struct {
    const char* controle;
    QString vu;
    const char* attendu;
  } cas[] = {
      {"txtSociete(0)", f.txtSociete[0].text(), "Dupuis & Fils"},
      {"txtInfo(2)", f.txtInfo[2].text(), "www.dupuis.fr"},
      {"txtRefTitre(5)", f.Textes.txtRefTitre[5].text(), "Livrer à l'atelier"},
      {"txtPied", f.txtPied.text(), "SARL Dupuis\r\nRCS 123"},
      {"txtRappel(1)", f.txtRappel[1].text(), "Cher client"},
      {"txtRappel(2)", f.txtRappel[2].text(), "Reste :"},
      {"txtRappel(3)", f.txtRappel[3].text(), "15"},
      {"txtRappel(4)", f.txtRappel[4].text(), "A payer :"},
      {"rtfRappel(0)", f.rtfRappel[0].text(), "Facture [NuméroFacture] du [DateFacture]."},
      {"rtfRappel(1)", f.rtfRappel[1].text(), "Merci, [Civilité]."},
      {"chkFrais", QString::number(f.chkFrais.value()), "1"},
      {"fee shown", QString::number(f.txtRappel[3].visible()), "1"},
      {"chkOptimise", QString::number(f.chkOptimise.value()), "0"},
      {"txtSlogan", f.txtSlogan.text(), "Du bois"},
      {"txtNoteBas", f.txtNoteBas.text(), "Merci"},
      {"txtDevis", f.txtDevis.text(), "Offre"},
      {"chkEcheance", QString::number(f.chkEcheance.value()), "1"},
      {"txtEcheance", f.txtEcheance.text(), "A payer le"},
      {"txtJoursEcheance", f.txtJoursEcheance.text(), "45"},
      {"fraEcheance", QString::number(f.fraEcheance.visible()), "1"},
      {"chkValidite", QString::number(f.chkValidite.value()), "0"},
      {"txtJoursValidite", f.txtJoursValidite.text(), "30"},
      {"optFormatDate(1)", QString::number(f.optFormatDate[1].value()), "1"},
      {"txtMonnaie", f.txtMonnaie.text(), "CHF"},
      {"cmbMonnaie list", f.cmbMonnaie.list(0) + u'|' + f.cmbMonnaie.list(1),
       "Avant (CHF 0)|Après (0 CHF)"},
      {"cmbMonnaie", QString::number(f.cmbMonnaie.listIndex()), "1"},
      {"txtDec", QStringList{f.txtDec[0].text(), f.txtDec[1].text(), f.txtDec[2].text(),
                             f.txtDec[3].text(), f.txtDec[4].text(), f.txtDec[5].text()}
                     .join(u'|'),
       "franc|francs||centimes|et|de"},
      {"chkDec", QString::number(f.chkDec[0].value()) + QString::number(f.chkDec[1].value()), "10"},
      {"txtNFact", f.txtNFact.text(), "42"},
      {"txtNDevis", f.txtNDevis.text(), "1"},
      {"Text1", f.Text1.text(), "2024"},
      {"txtTVA", f.txtTVA[1].text() + u'|' + f.txtTVA[2].text() + u'|' + f.txtTVA[3].text(),
       "20|5,5|"},
      {"chkAutreT", QString::number(f.chkAutreT.value()), "1"},
      {"fraAutreT", QString::number(f.fraAutreT.visible()), "1"},
      {"txtDescrTaxe", f.txtDescrTaxe.text(), "Eco-taxe"},
      {"cmbBaseTaxe", QString::number(f.cmbBaseTaxe.listIndex()), "1"},
      {"txtTauxAutreT", f.txtTauxAutreT.text(), "2,5%"},
      {"lblAutreT(2)", f.lblAutreT[2].caption(), "Taux"},
      {"cmbPlaceAutreT", QString::number(f.cmbPlaceAutreT.listIndex()), "0"},
      {"cmbApplyTVA", QString::number(f.cmbApplyTVA.listIndex()), "2"},
      {"chkPrintTx", QString::number(f.chkPrintTx.value()), "0"},
      {"cmbDecimales", QString::number(f.cmbDecimales.listIndex()), "2"},
      {"txtSuffixeNF", f.txtSuffixeNF.text(), "F-"},
      {"cmdPassword", f.cmdPassword.caption(), "Changer le mot de passe d'ouverture du programme"},
      {"SSTab1", QString::number(f.SSTab1.tab()), "2"},
      {"RappelActif", QString::number(f.RappelActif), "-1"},
      {"caption", f.caption(), "Paramètres"},
  };
  // EXPECT keeps the loop going, so one run lists all the controls that differ. In the colour
  // check that follows, Texte2 was stored as plain text without colours, so its red can only come
  // from the load itself. Red is 0x0000FF because the low byte holds the red part.
  for (const auto& c : cas) EXPECT_EQ(c.vu, QString::fromUtf8(c.attendu)) << c.controle;
  // The codes of both reminder texts are red, the rest black.
  for (int i = 0; i < 2; ++i)
    for (const ui::RichTextBox::Run& r : f.rtfRappel[i].runs())
      EXPECT_EQ(r.color, r.text.startsWith(u'[') ? 0x0000FF : 0) << r.text.toStdString();
  // TearDown does not reset the password, and a later test expects the button's wording for a
  // program without one.
  Module1::MotDePasse.clear();
}

// With no Param.ini values to read, the window must fall back on its built-in texts and choices.
// OK on that untouched window must not turn placeholders into an address.
TEST_F(Parametres, FirstOpeningWithoutSettingsShowsTheDesign) {
  // The company block shows the language file's placeholders: the boxes are empty, and "OK"
  // leaves no placeholder in the address.
  m->lblSociete[1].setCaption(FrmMain::TexteIndicatif(false, 1));
  m->lblInfo[1].setCaption(FrmMain::TexteIndicatif(true, 1));
  // Guards the premise: with an empty placeholder, the check below that the box is empty would
  // prove nothing.
  ASSERT_FALSE(m->lblInfo[1].caption().isEmpty());
  FrmParam& f = p();
  EXPECT_EQ(f.txtSociete[1].text(), QString());
  EXPECT_EQ(f.txtInfo[1].text(), QString());
  EXPECT_EQ(f.txtPied.text(), QString());
  EXPECT_EQ(f.rtfRappel[0].text(), document::kRappelTexte1);
  EXPECT_EQ(f.rtfRappel[1].text(), document::kRappelTexte2);
  EXPECT_EQ(f.txtRappel[1].text(), QStringLiteral("Madame, Monsieur"));
  EXPECT_EQ(f.chkOptimise.value(), ui::vbChecked);
  EXPECT_EQ(f.txtNFact.text(), QStringLiteral("1"));
  EXPECT_EQ(f.txtNDevis.text(), QStringLiteral("1"));
  EXPECT_EQ(f.txtMonnaie.text(), QString());
  // The design's entry ends in a blank. Once a symbol is stored the entries are rebuilt without
  // it, as "Avant (CHF 0)" in the load test shows.
  EXPECT_EQ(f.cmbMonnaie.list(0), QStringLiteral("Avant (€ 0) "));
  EXPECT_EQ(f.cmbMonnaie.listIndex(), 0);
  EXPECT_EQ(f.cmbDecimales.listIndex(), 1);
  EXPECT_EQ(f.txtDec[0].text(), QStringLiteral("euro"));
  EXPECT_EQ(f.txtTVA[1].text(), QString());
  EXPECT_EQ(f.chkAutreT.value(), ui::vbUnchecked);
  EXPECT_FALSE(f.fraAutreT.visible());
  // With no rate stored, the "%" stands alone in the box.
  EXPECT_EQ(f.txtTauxAutreT.text(), QStringLiteral("%"));
  EXPECT_EQ(f.chkPrintTx.value(), ui::vbChecked);
  EXPECT_FALSE(f.txtRappel[3].visible());
  EXPECT_EQ(f.cmdPassword.caption(),
            QStringLiteral("Définir un mot de passe à l'ouverture du programme"));
  f.cmdOk.Click.raise();
  // The company still has no name: the page shows the placeholders again in the empty lines,
  // and none of them is stored as a line of the address.
  EXPECT_EQ(m->lblSociete[0].caption(), FrmMain::TexteIndicatif(false, 0));
  EXPECT_EQ(m->lblSociete[1].caption(), FrmMain::TexteIndicatif(false, 1));
  EXPECT_EQ(m->lblInfo[1].caption(), FrmMain::TexteIndicatif(true, 1));
  // Writes the file again from the main window while its captions show the placeholders. This is
  // the moment at which they could slip into the address lines.
  ASSERT_TRUE(modFiles::SauveParam(*m));
  for (int n = 0; n < 4; ++n)
    EXPECT_FALSE(lu().contains(FrmMain::TexteIndicatif(false, n))) << n;
}

// Sets controls on each tab, presses OK and compares the resulting file as a whole, so that a
// missing, extra or misplaced key shows up as well as a wrong value.
TEST_F(Parametres, OkWritesEveryKeyAndHandsTheRestToTheMainWindow) {
  // The keys already present fix the order of the expected file: existing sections keep their
  // place and their keys are replaced there, while new keys go to the end of their section and new
  // sections to the end of the file. That is why [TVA] and [Rappel] come first below.
  ecrit("[TVA]\nTaux1=19,6\n[Societe]\nAdr0=X\n[Rappel]\nTexte1=");
  {
    // Texte1 as the original stored it: kept byte for byte while the user leaves it alone.
    QString t = QString::fromUtf8(kRtfStocke);
    ASSERT_EQ(modFiles::EcritIni(QStringLiteral("Rappel"), QStringLiteral("Texte1"),
                                 modFiles::DecodeIni(t), fichier_),
              1);
  }
  FrmParam& f = p();
  // The box holds one "&". The caption and the stored Adr0 must both hold "&&", whereas the "&" of
  // txtPied below is stored as it is.
  f.txtSociete[0].setText(QStringLiteral("Dupuis & Fils"));
  f.txtInfo[5].setText(QStringLiteral("TVA FR 12"));
  f.txtSlogan.setText(QStringLiteral("Du bois"));
  // An edit of a reference title belongs to the language table, not to Param.ini. It is looked for
  // in Language.csv at the end of the test.
  f.Textes.txtRefTitre[0].setText(QStringLiteral("Commande"));
  // Box 3 is stored under RemFacture and box 4 under RemDevis, whatever the wording typed here.
  // The expected file pins this pairing.
  f.Textes.txtRefTitre[3].setText(QStringLiteral("Remarque devis"));
  f.Textes.txtRefTitre[4].setText(QStringLiteral("Remarque facture"));
  // A line break in a box is stored as ";&;", since an ini value has to stay on one line.
  f.Textes.txtRefTitre[5].setText(QStringLiteral("Livrer\r\nà l'atelier"));
  f.txtPied.setText(QStringLiteral("SARL & Co"));
  f.txtRappel[1].setText(QStringLiteral("Cher client"));
  // An emptied fee is stored as "Frais=0", not as an empty value.
  f.txtRappel[3].setText(QString());
  f.rtfRappel[1].setText(QStringLiteral("Salutations"));
  f.chkFrais.setValue(ui::vbChecked);
  f.chkOptimise.setValue(ui::vbUnchecked);
  f.txtNFact.setText(QStringLiteral("42"));
  // OK stores the number as typed, so the file gets "Devis=abc". Turning such a value into "1" is
  // done by the load, as the first test shows.
  f.txtNDevis.setText(QStringLiteral("abc"));
  f.txtMonnaie.setText(QStringLiteral("CHF"));
  f.cmbMonnaie.setListIndex(1);
  f.txtTVA[1].setText(QStringLiteral("20"));
  f.txtTVA[2].setText(QStringLiteral("5,5"));
  f.txtTVA[3].setText(QStringLiteral("10"));
  f.chkAutreT.setValue(ui::vbChecked);
  f.txtDescrTaxe.setText(QStringLiteral("Eco-taxe"));
  f.cmbBaseTaxe.setListIndex(1);
  // The "%" is for display only; the file gets "Taux=2,5".
  f.txtTauxAutreT.setText(QStringLiteral("2,5%"));
  f.cmbPlaceAutreT.setListIndex(0);
  f.cmbApplyTVA.setListIndex(2);
  f.chkPrintTx.setValue(ui::vbUnchecked);
  f.cmbDecimales.setListIndex(2);
  f.txtDec[0].setText(QStringLiteral("franc"));
  f.txtDec[1].setText(QStringLiteral("francs"));
  f.chkDec[0].setValue(ui::vbChecked);
  f.chkEcheance.setValue(ui::vbChecked);
  f.txtEcheance.setText(QStringLiteral("Echéance au"));
  f.txtJoursEcheance.setText(QStringLiteral("99999999999"));  // beyond any 16-bit count
  f.txtDevis.setText(QStringLiteral("Offre"));
  f.txtSuffixeNF.setText(QStringLiteral("F-"));
  f.optFormatDate[1].setValue(true);
  // The handler closes the window when it succeeds, so `f` must not be used after this call.
  f.cmdOk_Click();

  EXPECT_FALSE(frmParam.isLoaded());
  // The main window's page (the company block, the texts of the page, its layout) is written
  // whole at OK, in its own sections; every other key exactly as the settings window writes it.
  const QStringList page{QStringLiteral("Societe"), QStringLiteral("References"), QStringLiteral("Col"),
                         QStringLiteral("Marges"),  QStringLiteral("Totaux"),     QStringLiteral("Virer"),
                         QStringLiteral("Defaut")};
  // Drops the main window's own sections from the file text, so that the remainder can be compared
  // exactly without depending on the page's layout values.
  const auto sansPage = [&page](const QString& t) {
    QString r;
    // Stays in force from one heading to the next: a key line is kept or dropped with the section
    // it stands in.
    bool garde = true;
    for (const QString& l : t.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      // mid(1, size - 2) takes the brackets off the heading: "[Col]" has 5 characters, so 3 are
      // taken from position 1, which gives "Col". As that is in the list, its lines are skipped
      // until the next heading.
      if (l.startsWith(u'[')) garde = !page.contains(l.mid(1, l.size() - 2));
      if (garde) r += l + QStringLiteral("\r\n");
    }
    return r;
  };
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("Societe"), QStringLiteral("Adr0"), fichier_, {}),
            QStringLiteral("Dupuis && Fils"));
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("Societe"), QStringLiteral("Info5"), fichier_, {}),
            QStringLiteral("TVA FR 12"));
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("References"), QStringLiteral("Slogan"), fichier_, {}),
            QStringLiteral("Du bois"));
  // Texts the test did not touch, such as Montant, Total, "centime" and "d'", are written with
  // their design wording. Texte2 was replaced with plain text, so it is stored as newly built rich
  // text, without a colour table because it has no red code.
  EXPECT_EQ(sansPage(lu()), QString::fromUtf8(
                      "[TVA]\r\nTaux1=20\r\nTaux2=5,5\r\nTaux3=10\r\n"
                      "[Rappel]\r\nTexte1=")
                      + QString::fromUtf8(kRtfStocke) +
                      QString::fromUtf8(
                          "\r\nCivilite=Cher client\r\nMontant=Montant ouvert :\r\nFrais=0\r\n"
                          "Total=Montant à règler :\r\n"
                          "Texte2={\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fnil"
                          "\\fcharset0 MS Sans Serif;}};&;\\viewkind4\\uc1\\pard\\f0\\fs20 "
                          "Salutations\\par;&;};&;\r\n"
                          "CocheFrais=1\r\n"
                          "[TexteBas]\r\nRemFacture=Remarque devis\r\nRemDevis=Remarque facture\r\n"
                          "RemBulLiv=Livrer;&;à l'atelier\r\nPied=SARL & Co\r\n"
                          "[Optimise]\r\nJournal=0\r\n"
                          "[Numero]\r\nFacture=42\r\nDevis=abc\r\n"
                          "[Monnaie]\r\nSymbole=CHF\r\nPlace=1\r\nNbDec=2\r\nChL0=franc\r\n"
                          "ChL1=francs\r\nChL2=centime\r\nChL3=centimes\r\nChL4=et\r\nChL5=d'\r\n"
                          "oChL0=1\r\noChL1=0\r\n"
                          "[AutreTaxe]\r\nChoix=1\r\nDescription=Eco-taxe\r\nBase=1\r\nTaux=2,5\r\n"
                          "Place=0\r\nAvTVA=2\r\nAffiTX=0\r\n"));
  // Handed to the main window and the module values.
  EXPECT_EQ(m->lblSociete[0].caption(), QStringLiteral("Dupuis && Fils"));
  EXPECT_EQ(m->lblInfo[5].caption(), QStringLiteral("TVA FR 12"));
  EXPECT_EQ(m->lblSlogan.caption(), QStringLiteral("Du bois"));
  // The first rate reaches the main window as a caption with its "%", the second is checked
  // through a tag that holds the bare number.
  EXPECT_EQ(m->lblTVA[6].caption(), QStringLiteral("20%"));
  EXPECT_EQ(m->lblTVA[10].tag(), QStringLiteral("5,5"));
  // The eleven-digit entry is capped at the largest signed 16-bit value instead of wrapping round
  // or failing.
  EXPECT_EQ(Module1::JoursEcheance, 32767);
  EXPECT_EQ(Module1::TexteEcheance, QStringLiteral("Echéance au"));
  EXPECT_FALSE(Module1::bJournalLimite);
  EXPECT_EQ(modFiles::TitreDevis, QStringLiteral("Offre"));
  EXPECT_EQ(modFiles::SuffixeNF, QStringLiteral("F-"));
  EXPECT_TRUE(m->optDate[1].value());
  // Put back by hand, because the fixture's TearDown leaves this value alone.
  Module1::bJournalLimite = true;
  // The reminder letter reads what the window stored, the long main text whole.
  const document::ParametresRappel r = document::LitParametresRappel(Module1::DataPath);
  // The stored value is rich text; the reader gives back the bare words without the markup.
  EXPECT_EQ(r.TexteRappel2(), QStringLiteral("Salutations"));
  // The tick is stored apart from the amount, so it stays true although the fee is 0.
  EXPECT_TRUE(r.CocheFrais);
  // The reference title edited on the "Textes" tab went to the language table with OK.
  const QString table =
      platform::cp1252::decode(testenv::readAll(Module1::DataPath + QStringLiteral("/Language.csv")));
  // The line break in front ties the match to the start of a row and the ";" to the end of its
  // first field, so the word elsewhere in the table does not count. A failure prints only the
  // table's first 400 characters.
  EXPECT_TRUE(table.contains(QStringLiteral("\r\nCommande;"))) << qPrintable(table.left(400));
}

// Checks a reminder text far longer than an ordinary ini value, first for its content after a
// reload and then for stable bytes when nothing was edited.
TEST_F(Parametres, LongReminderTextsSurviveWhole) {
  FrmParam& f = p();
  QString longue;
  // Each line has 32 fixed characters plus 1 to 3 digits, so the 200 lines come to 6400 + 490 =
  // 6890 characters before any rich text markup.
  for (int i = 0; i < 200; ++i) longue += QStringLiteral("Ligne %1 du rappel [DateFacture]\r\n").arg(i);
  f.rtfRappel[0].setText(longue);
  // Turns the 200 codes red, so that the stored form also carries a colour change around each of
  // them.
  f.ColoreChamps();
  f.cmdOk_Click();
  // Guards the premise that the coded value is longer than 2039 characters; with a shorter one the
  // checks below would not test a long text.
  ASSERT_GT(modFiles::CodeIni(document::LitIniComplet(QStringLiteral("Rappel"),
                                                      QStringLiteral("Texte1"), fichier_))
                .size(),
            2039);
  // A new window, loaded from the file just written; the one behind `f` closed with OK.
  FrmParam& g = p();
  EXPECT_EQ(g.rtfRappel[0].text(), longue);
  // Opened and closed with OK again, the stored bytes do not change.
  const QByteArray avant = testenv::readAll(fichier_);
  // Nothing was edited in `g`, so OK must write the stored text back as it was and not build it
  // anew.
  g.cmdOk_Click();
  EXPECT_EQ(testenv::readAll(fichier_), avant);
}

// A stored reminder text that cannot be read as rich text (numbers, nesting or lengths beyond
// the reader's bounds) is shown as it is stored, with a message, never a crash; OK keeps it.
TEST_F(Parametres, UnreadableReminderTextIsShownAsStoredAndKept) {
  // 200 groups opened inside the first and not closed, to go beyond the reader's nesting bound.
  // The next string does the same for the colour table, with 1100 entries.
  QString profond = QStringLiteral("{\\rtf1 ");
  for (int i = 0; i < 200; ++i) profond += QLatin1Char('{');
  QString couleurs = QStringLiteral("{\\rtf1{\\colortbl ");
  for (int i = 0; i < 1100; ++i) couleurs += QStringLiteral("\\red1;");
  couleurs += QStringLiteral("}x}");
  // The reason only labels a failing case in the trace. The message box itself is matched on its
  // opening words up to the bracket, not on this text.
  const struct {
    QString rtf;
    const char* raison;
  } cas[] = {
      {QStringLiteral("{\\rtf1{\\fonttbl{\\f400000000 Arial;}}x}"), "\\f400000000"},
      {QStringLiteral("{\\rtf1 \\fs99999 x}"), "taille de police"},
      {QStringLiteral("{\\rtf1 \\cf5000 x}"), "\\cf5000"},
      {profond, "groupes imbriqués"},
      {couleurs, "table des couleurs"},
      {QStringLiteral("{\\rtf1{\\fonttbl{\\f0 ") + QString(300, QLatin1Char('A')) + QStringLiteral(";}}x}"),
       "nom de police"},
      {QStringLiteral("{\\rtf1 \\u99999999999 x}"), "nombre dépasse"},
      {QStringLiteral("{\\rtf1{\\fonttbl{\\f2000000000 Arial;}}x}"), "\\f2000000000"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.raison);
    // Each case runs in a lambda called on the spot: a failed ASSERT then leaves only this case,
    // and the loop goes on to the next.
    [&] {
    // Writes a readable Texte2 for each case, to show that one unreadable text does not spoil the
    // other.
    ecrit("[Rappel]\nTexte2=Merci");
    ASSERT_EQ(modFiles::EcritIni(QStringLiteral("Rappel"), QStringLiteral("Texte1"), c.rtf, fichier_), 1);
    const QByteArray avant = testenv::readAll(fichier_);
    // Must exist before p(), because the message comes up while the window loads.
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains("Le texte de rappel 1 enregistré dans " + fichier_ +
                                           " ne peut être lu comme texte mis en forme ("),
                     ui::vbOK);
    FrmParam& f = p();
    // The box shows the markup itself, as plain characters.
    EXPECT_EQ(f.rtfRappel[0].text(), c.rtf);
    EXPECT_EQ(f.rtfRappel[1].text(), QStringLiteral("Merci"));
    f.cmdOk_Click();
    EXPECT_EQ(document::LitIniComplet(QStringLiteral("Rappel"), QStringLiteral("Texte1"), fichier_), c.rtf);
    // Makes sure the next case loads a new window, even if OK had left this one open.
    frmParam.reset();
    (void)avant;
    }();
  }
}

// A font name holding braces or a ";" is written so that it reads back: the text and its font
// come back whole after OK.
TEST_F(Parametres, ReminderFontNamesWithBracesComeBackAfterOk) {
  FrmParam& f = p();
  ui::Font police;
  // Braces and backslashes are part of the rich text syntax and a ";" ends a name in the font
  // table, so each must be escaped on writing. The text of the run holds braces too.
  police.name = QStringLiteral("Ma {police}; n\\2");
  police.size = 12;
  f.rtfRappel[0].setRuns({{QStringLiteral("Bonjour {client}"), police, 0}});
  // Taken from the control rather than from the literal above, so the comparison is between what
  // the box held before OK and what it holds after the reload.
  const auto avant = f.rtfRappel[0].runs();
  f.cmdOk_Click();
  FrmParam& g = p();
  EXPECT_EQ(g.rtfRappel[0].runs(), avant);
  EXPECT_EQ(g.rtfRappel[0].text(), QStringLiteral("Bonjour {client}"));
}

// The file has to be written before anything is handed over. When that fails, the file, the main
// window and the module values must all be as they were.
TEST_F(Parametres, AFailedWriteIsReportedAndNothingIsApplied) {
  ecrit("[TVA]\nTaux1=19,6\n");
  const QByteArray avant = testenv::readAll(fichier_);
  const QString societe = m->lblSociete[0].caption();
  FrmParam& f = p();
  f.txtSociete[0].setText(QStringLiteral("Nouveau nom"));
  f.txtTVA[1].setText(QStringLiteral("20"));
  f.chkEcheance.setValue(ui::vbChecked);
  f.txtJoursEcheance.setText(QStringLiteral("60"));
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("n'ont pas pu être enregistrés")), ui::vbOK);
    // The file holds 19 bytes: 7 for "[TVA]" and 12 for the rate, line ends included. It fits
    // within the limit of 20, while the full settings do not. The block ends the limit before the
    // results are read.
    testenv::FileSizeLimit disquePlein(20);
    f.cmdOk_Click();
  }
  // The window stays open with the entries still in it, so the user can try again without typing
  // them anew.
  EXPECT_TRUE(frmParam.isLoaded());
  EXPECT_EQ(testenv::readAll(fichier_), avant);
  EXPECT_EQ(m->lblSociete[0].caption(), societe);
  // The box was ticked with 60 days, yet the module value keeps the 0 it had before OK.
  EXPECT_EQ(Module1::JoursEcheance, 0);
  EXPECT_EQ(f.txtSociete[0].text(), QStringLiteral("Nouveau nom"));
}

// The settings' folder not confirmed by the system after OK writes them (its flush fails): the
// settings are saved and applied, the window closes, and one box says so with the folder and the
// system's reason, for the settings file and for the texts' table that OK wrote too.
TEST_F(Parametres, AFolderNotConfirmedIsToldWhenOkCloses) {
  ecrit("[TVA]\nTaux1=19,6\n");
  // The message names the folder by this path, while the fault is set on its resolved form; the
  // two can differ when the path contains links.
  const QString dossier = QFileInfo(fichier_).absolutePath();
  FrmParam& f = p();
  f.txtSociete[0].setText(QStringLiteral("Nouveau nom"));
  f.Textes.txtRefTitre[0].setText(QStringLiteral("Commande"));
  // Kept outside the block because the fault object ends with it.
  bool donnee = false;
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Les paramètres ont été enregistrés.")), ui::vbOK);
    // The folder as the system names it (links resolved); its own flush alone fails.
    pannes_fs::Panne panne("fsync_dossier", QFileInfo(dossier).canonicalFilePath() + u'/', EIO);
    f.cmdOk.click();
    // Tells whether the fault was really met, so that the test cannot pass on a folder flush that
    // never took place.
    donnee = panne.Donnee();
    panne.Fin();
    dlg.verify();
    // Only the message boxes are picked from the log. One is expected although two files are
    // concerned: the notices are gathered in a single box.
    const QStringList boites = dlg.log().filter(QStringLiteral("MsgBox: "));
    ASSERT_EQ(boites.size(), 1) << boites.join(u'|').toStdString();
    // EIO must come out as its French wording, and the folder in the separators of the platform.
    EXPECT_TRUE(boites[0].contains(QStringLiteral("mais le système n'a pas confirmé l'écriture du dossier « %1 » : "
                                                  "erreur d'entrée-sortie.")
                                       .arg(QDir::toNativeSeparators(dossier))))
        << boites[0].toStdString();
    // Each file must be named once in that box: a count of 0 would mean a lost notice, 2 a
    // repeated one.
    for (const char* fichier : {"Param.ini", "Language.csv"}) {
      SCOPED_TRACE(fichier);
      EXPECT_EQ(boites[0].count(QStringLiteral("%1 » a été écrit, mais le système n'a pas confirmé")
                                    .arg(QLatin1String(fichier))),
                1)
          << boites[0].toStdString();
    }
  }
  EXPECT_TRUE(donnee);
  EXPECT_FALSE(frmParam.isLoaded());
  EXPECT_TRUE(lu().contains(QStringLiteral("Nouveau nom"))) << lu().toStdString();
  EXPECT_EQ(m->lblSociete[0].caption(), QStringLiteral("Nouveau nom"));
}

// The texts' tab's Apply writes the language table alone: a folder the system did not confirm is
// told by that click, in a box of its own, naming the table.
TEST_F(Parametres, AFolderNotConfirmedIsToldWhenTheTextsAreApplied) {
  ecrit("[TVA]\nTaux1=19,6\n");
  const QString dossier = QFileInfo(fichier_).absolutePath();
  FrmParam& f = p();
  f.Textes.txtRefTitre[0].setText(QStringLiteral("Commande"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(QStringLiteral("Language.csv » a été écrit, mais le système n'a pas confirmé")),
                   ui::vbOK);
  pannes_fs::Panne panne("fsync_dossier", QFileInfo(dossier).canonicalFilePath() + u'/', EIO);
  f.Textes.cmdApply.click();
  const bool donnee = panne.Donnee();
  panne.Fin();
  dlg.verify();
  EXPECT_TRUE(donnee);
  // The file itself was written, so the texts no longer count as modified even though the folder
  // was not confirmed.
  EXPECT_FALSE(f.Textes.bTextesModifies);
  EXPECT_TRUE(frmParam.isLoaded());
}

// Checks where OK stops when the user refuses new rates for the open document: the default rate
// and the company block are saved, the document's rates and the later keys are left alone.
TEST_F(Parametres, NoToTheOpenDocumentsRatesWritesTheFirstKeysOnly) {
  // Gives the main window a rate of 7% in use, different from the 20 entered below. In this state
  // OK asks message 21.
  m->lblTVA[1].setTag(QStringLiteral("1"));
  m->lblTVA[6].setCaption(QStringLiteral("7%"));
  FrmParam& f = p();
  f.txtTVA[1].setText(QStringLiteral("20"));
  f.chkAutreT.setValue(ui::vbChecked);
  f.txtSociete[0].setText(QStringLiteral("Atelier"));
  uitest::Dialogs dlg;
  dlg.expectMsgBox(modFiles::TexteMessage(21), ui::vbNo);
  f.cmdOk_Click();
  EXPECT_FALSE(frmParam.isLoaded());
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux1"), fichier_, {}),
            QStringLiteral("20"));
  // The fallback "absent" tells a missing key from an empty one: [AutreTaxe] must not have been
  // written at all, although its box was ticked.
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("AutreTaxe"), QStringLiteral("Choix"), fichier_,
                             QStringLiteral("absent")),
            QStringLiteral("absent"));
  EXPECT_EQ(m->lblTVA[6].caption(), QStringLiteral("7%"));
  EXPECT_EQ(m->lblTVA[1].tag(), QStringLiteral("1"));
  EXPECT_EQ(m->lblSociete[0].caption(), QStringLiteral("Atelier"));
}

TEST_F(Parametres, CountryPresetsFillTheRatesAndTheOtherTax) {
  // The expected state for each country button. In the three list columns, -1 means that no entry
  // is chosen.
  const struct {
    int pays;
    const char* taux;
    bool autre;
    const char* nom;
    int base, place, tva;
    const char* tauxTaxe;
  } cas[] = {
      {0, "20,0|10,0|5,5", false, "", -1, -1, -1, "%"},
      {1, "21|12|6", false, "", -1, -1, -1, "%"},
      {2, "8,1|2,6|3,8", false, "", -1, -1, -1, "%"},
      {3, "5|0|0", true, "TVQ", 3, 1, -1, "9,975%"},
      {4, "21|10|4", true, "IRFP", 1, 0, 0, "-15%"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.pays);
    // A new window for each country, so that no value of the previous preset is still there to
    // hide a control the button fails to set.
    frmParam.reset();
    FrmParam& f = p();
    f.cmdPays[c.pays].Click.raise();
    EXPECT_EQ(f.txtTVA[1].text() + u'|' + f.txtTVA[2].text() + u'|' + f.txtTVA[3].text(),
              QString::fromUtf8(c.taux));
    EXPECT_EQ(f.chkAutreT.value() == ui::vbChecked, c.autre);
    EXPECT_EQ(f.fraAutreT.visible(), c.autre);
    EXPECT_EQ(f.txtDescrTaxe.text(), QString::fromUtf8(c.nom));
    EXPECT_EQ(f.cmbBaseTaxe.listIndex(), c.base);
    EXPECT_EQ(f.cmbPlaceAutreT.listIndex(), c.place);
    EXPECT_EQ(f.cmbApplyTVA.listIndex(), c.tva);
    EXPECT_EQ(f.txtTauxAutreT.text(), QString::fromUtf8(c.tauxTaxe));
    // Only preset 3 disables this list, which agrees with the -1 expected for its entry.
    EXPECT_EQ(f.cmbApplyTVA.enabled(), c.pays != 3);
  }
}

// The steps share one window and run in order, each starting from the state the previous one left.
TEST_F(Parametres, TheOtherTaxsBaseSwitchesBetweenAmountAndRate) {
  FrmParam& f = p();
  f.txtTauxAutreT.setText(QStringLiteral("5%"));
  f.cmbApplyTVA.setListIndex(2);
  // Going to base 0 drops the "%" and going to base 1 adds it back. Base 1 twice in a row must not
  // give "5%%". Base 2 disables the list and clears its choice, and a return to base 1 enables it
  // again but does not bring the old choice back, hence the -1 in the last steps.
  const struct {
    int base;
    const char* taux;
    const char* legende;
    bool tvaActive;
    int tva;
  } etapes[] = {
      {0, "5", "Montant", true, 2},  {1, "5%", "Taux", true, 2}, {1, "5%", "Taux", true, 2},
      {2, "5%", "Taux", false, -1}, {1, "5%", "Taux", true, -1}, {0, "5", "Montant", true, -1},
  };
  for (const auto& e : etapes) {
    SCOPED_TRACE(e.base);
    f.cmbBaseTaxe.setListIndex(e.base);
    // Called directly, so that the handler runs in each step, including the third, where the index
    // does not change.
    f.cmbBaseTaxe_Click();
    EXPECT_EQ(f.txtTauxAutreT.text(), QString::fromUtf8(e.taux));
    EXPECT_EQ(f.lblAutreT[2].caption(), QString::fromUtf8(e.legende));
    EXPECT_EQ(f.cmbApplyTVA.enabled(), e.tvaActive);
    EXPECT_EQ(f.cmbApplyTVA.listIndex(), e.tva);
  }
  // Either way the rate is stored without its "%".
  f.cmdOk_Click();
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("AutreTaxe"), QStringLiteral("Taux"), fichier_, {}),
            QStringLiteral("5"));
}

TEST_F(Parametres, FieldCodesGoInAtTheCaretAndTurnRed) {
  FrmParam& f = p();
  ui::RichTextBox& r = f.rtfRappel[1];
  r.setText(QStringLiteral("Bonjour "));
  // No reminder box has had the focus: a click inserts nothing.
  f.lblChamp[1].Click.raise();
  EXPECT_EQ(r.text(), QStringLiteral("Bonjour "));

  f.Show();
  // Focus cannot go to a box on a hidden tab. If the first attempt fails, the comma expression
  // switches to the reminder tab and tries once more.
  ASSERT_TRUE(r.SetFocus() || (f.SSTab1.setTab(2), r.SetFocus()));
  // Holds the index of the reminder box that last took the focus, which is where the codes go; it
  // is -1 until one has.
  EXPECT_EQ(f.RappelActif, 1);
  // "Bonjour " has 8 characters, so this is the end of the text.
  r.setSelStart(8);
  // The caret stays at 8 after an insertion, so each code lands in front of the earlier ones and
  // the three clicks read in reverse order in the result.
  f.lblChamp[1].Click.raise();  // [DateFacture]
  f.lblChamp[0].Click.raise();  // [NuméroFacture], in front of the first
  f.lblChamp[2].Click.raise();  // " [MontantFacture]", with its blank
  EXPECT_EQ(r.text(),
            QStringLiteral("Bonjour  [MontantFacture][NuméroFacture][DateFacture]"));
  EXPECT_EQ(r.selStart(), 8);
  EXPECT_EQ(r.selLength(), 0);
  // Neighbouring codes of the same colour come back as one run, and the blank inserted with the
  // third code stays black. That makes two runs in all.
  std::vector<std::pair<QString, int>> vus;
  for (const auto& run : r.runs()) vus.emplace_back(run.text, run.color);
  const std::vector<std::pair<QString, int>> attendus = {
      {QStringLiteral("Bonjour  "), 0},
      {QStringLiteral("[MontantFacture][NuméroFacture][DateFacture]"), 0x0000FF}};
  EXPECT_EQ(vus, attendus);
  // The user changed the text: it is stored anew, with its red codes.
  f.cmdOk_Click();
  const document::ParametresRappel p2 = document::LitParametresRappel(Module1::DataPath);
  EXPECT_EQ(p2.Texte2.segments.size(), 2u);
  // The colour read back from the file has the same form as in the control, with red in the low
  // byte.
  EXPECT_EQ(p2.Texte2.segments.back().format.couleur, 0x0000FF);
}

TEST_F(Parametres, ColouringStopsAtAnUnclosedBracket) {
  FrmParam& f = p();
  // Gives three runs: the first code in red, " puis " in black, and the last stretch in red.
  f.rtfRappel[0].setText(QStringLiteral("[Civilité] puis [DateFacture et [Solde+Frais]"));
  f.ColoreChamps();
  const auto runs = f.rtfRappel[0].runs();
  // ASSERT, because the checks below index into the three runs.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, QStringLiteral("[Civilité]"));
  EXPECT_EQ(runs[0].color, 0x0000FF);
  EXPECT_EQ(runs[1].color, 0);
  // "[DateFacture et [Solde+Frais]" is one code from its "[" to the next "]".
  EXPECT_EQ(runs[2].text, QStringLiteral("[DateFacture et [Solde+Frais]"));
  EXPECT_EQ(runs[2].color, 0x0000FF);
  // The second bracket has no "]" after it, so " et [sans fin" stays a single black run behind the
  // red code.
  f.rtfRappel[1].setText(QStringLiteral("[Civilité] et [sans fin"));
  f.ColoreChamps();
  EXPECT_EQ(f.rtfRappel[1].runs().size(), 2u);
  EXPECT_EQ(f.rtfRappel[1].runs().back().color, 0);
}

TEST_F(Parametres, TheFeeBoxTakesDigitsOnly) {
  FrmParam& f = p();
  // The fee box is hidden until this is ticked, and a hidden box cannot take the focus. The tab
  // and Show below are needed for the same reason.
  f.chkFrais.setValue(ui::vbChecked);
  f.SSTab1.setTab(2);
  f.Show();
  f.txtRappel[3].setText(QString());
  ASSERT_TRUE(f.txtRappel[3].SetFocus());
  // Sent as real key presses, so that the check made on each key runs. From "12,5-a" the comma,
  // the minus and the letter are dropped, which leaves "125".
  QTest::keyClicks(f.txtRappel[3].widget(), "12,5-a");
  EXPECT_EQ(f.txtRappel[3].text(), QStringLiteral("125"));
  ASSERT_TRUE(f.txtRappel[2].SetFocus());
  f.txtRappel[2].setText(QString());
  // A neighbour in the same control array takes letters, blanks and commas: the restriction
  // belongs to index 3 alone.
  QTest::keyClicks(f.txtRappel[2].widget(), "Du 1,5");
  EXPECT_EQ(f.txtRappel[2].text(), QStringLiteral("Du 1,5"));
  f.Hide();
}

TEST_F(Parametres, DependentFramesFollowTheirBoxes) {
  FrmParam& f = p();
  // Pairs a tick box with the controls that must appear and vanish with it. The fee's box governs
  // four single controls, the others one frame each.
  const struct {
    ui::CheckBox* box;
    std::vector<ui::Control*> suivent;
  } cas[] = {
      {&f.chkAutreT, {&f.fraAutreT}},
      {&f.chkEcheance, {&f.fraEcheance}},
      {&f.chkValidite, {&f.fraValidite}},
      {&f.chkFrais, {&f.lblRappel[4], &f.txtRappel[3], &f.lblRappel[5], &f.txtRappel[4]}},
  };
  for (const auto& c : cas) {
    // Ticked, unticked and ticked again, so that both changes are seen whatever state the box
    // started in.
    for (int v : {ui::vbChecked, ui::vbUnchecked, ui::vbChecked}) {
      c.box->setValue(v);
      for (ui::Control* x : c.suivent) EXPECT_EQ(x->visible(), v == ui::vbChecked) << x->name().toStdString();
    }
  }
}

TEST_F(Parametres, ChoosingALogoShowsItAtOnceAndInThePreview) {
  // Starts unticked, so the tick found later can only come from choosing the logo.
  m->chkLogo[0].setValue(ui::vbUnchecked);
  m->fraImg.Move(m->fraImg.left(), m->fraImg.top(), 6000, 1500);
  FrmParam& f = p();
  EXPECT_FALSE(f.imgLogo.visible());
  const QString image = Module1::DataPath + QStringLiteral("/logo.jpg");
  // The picture is 4 to 1, the same proportion as the frame of 6000 by 1500 set above.
  QImage img(400, 100, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(image));
  uitest::Dialogs dlg;
  dlg.expectOpenFile(image);
  f.cmdLogo.Click.raise();
  EXPECT_EQ(m->imgLogo.tag(), image);
  EXPECT_TRUE(m->fraImg.visible());
  EXPECT_EQ(m->chkLogo[0].value(), ui::vbChecked);
  // 6000 twips wide is previewed 4695 wide, its height in proportion.
  EXPECT_TRUE(f.imgLogo.visible());
  EXPECT_EQ(f.imgLogo.width(), 4695);
  // Integer arithmetic: 7042500 / 6000 is 1173.75, and the expected height is 1173.
  EXPECT_EQ(f.imgLogo.height(), 1500 * 4695 / 6000);
  // Cancelled: nothing changes, nothing is said.
  dlg.expectFileCancel();
  // No message box is announced to `dlg`, and the tag must still hold the first picture's path.
  f.cmdLogo.Click.raise();
  EXPECT_EQ(m->imgLogo.tag(), image);
}

// The shortcut acts as OK followed by the switch to the layout mode: the edited rate must be in
// the file and on the main window, not lost with the closing.
TEST_F(Parametres, TheLayoutModeShortcutSavesAndCloses) {
  FrmParam& f = p();
  f.txtTVA[1].setText(QStringLiteral("19"));
  f.cmdEdit.Click.raise();
  EXPECT_TRUE(m->bMiseEnPage);
  EXPECT_FALSE(frmParam.isLoaded());
  EXPECT_EQ(modFiles::LitIni(QStringLiteral("TVA"), QStringLiteral("Taux1"), fichier_, {}),
            QStringLiteral("19"));
  EXPECT_EQ(m->lblTVA[6].caption(), QStringLiteral("19%"));
  // Leaves the layout mode by hand, as the fixture's TearDown does not do it.
  m->ModeEdition(false);
}

TEST_F(Parametres, PasswordAndSharedFolderButtonsOpenTheirWindows) {
  FrmParam& f = p();
  uitest::Dialogs dlg;
  // Counts the windows that really opened, since the checks inside a callback prove nothing if it
  // never runs.
  int vus = 0;
  // Announced before the click: the button shows a modal window and returns only once the callback
  // has closed it.
  dlg.expectModal<FrmPwd>([&](FrmPwd& w) {
    ++vus;
    w.cmdUndo.click();
  });
  f.cmdPassword.Click.raise();
  // Creating the shared folder, then choosing one made elsewhere.
  dlg.expectModal<FrmRepUnique>([&](FrmRepUnique& r) {
    ++vus;
    EXPECT_TRUE(r.cmdCreateData.visible());
    EXPECT_FALSE(r.cmdApplay.visible());
    r.Unload();
  });
  f.cmdOptions.Click.raise();
  // The same window in its second role: the explanation and the creation button are hidden and the
  // button to apply a folder is shown, the reverse of the first opening for both buttons.
  dlg.expectModal<FrmRepUnique>([&](FrmRepUnique& r) {
    ++vus;
    EXPECT_FALSE(r.Label1.visible());
    EXPECT_FALSE(r.cmdCreateData.visible());
    EXPECT_TRUE(r.cmdApplay.visible());
    r.Unload();
  });
  f.cmdModifPath.Click.raise();
  dlg.verify();
  EXPECT_EQ(vus, 3);
  EXPECT_TRUE(frmParam.isLoaded());
}

TEST_F(Parametres, HelpOpensThePageOfTheCurrentTab) {
  shelltest::Navigateur nav;
  FrmParam& f = p();
  // The position in this list is the tab's index.
  const char* pages[] = {"coordonnees.html", "textesstandards.html", "rappel.html", "totaux.html"};
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE(pages[t]);
    f.SSTab1.setTab(t);
    f.cmdHelp.Click.raise();
    // The addresses add up over the loop, one a line, so after tab t there should be t + 1 of
    // them, with the newest at index t.
    const QList<QByteArray> lignes = nav.adresses(t + 1).split('\n');
    EXPECT_GT(lignes.size(), t);
    // A missing address has been reported just above; skipping the rest avoids reading past the
    // end of the list.
    if (lignes.size() <= t) continue;
    // Only the end of the address is compared, so the place where the manual is installed does not
    // matter.
    EXPECT_TRUE(lignes[t].endsWith(QByteArray("/manuel_brix/") + pages[t])) << lignes[t].toStdString();
  }
}

TEST_F(Parametres, OpenedFromTheCommandOnTheTabAsked) {
  uitest::Dialogs dlg;
  // Set before the command; the callback below checks that the window opened on this tab and shows
  // that page alone of the two tested.
  Module1::OngletParam = 3;
  bool vu = false;
  dlg.expectModal<FrmParam>([&](FrmParam& f) {
    vu = true;
    EXPECT_EQ(f.SSTab1.tab(), 3);
    EXPECT_TRUE(f.SSTab1.page(3).visible());
    EXPECT_FALSE(f.SSTab1.page(0).visible());
    f.cmdUndo.Click.raise();
  });
  m->cmdMenu_Click(11);
  EXPECT_TRUE(vu);
  EXPECT_FALSE(frmParam.isLoaded());
}

TEST_F(Parametres, TheFirstActivationOffersTheAddress) {
  // A new main window on a new company: no address at all, or the placeholders of the language
  // file, count as no address of its own.
  for (const char* adresse : {"", "[Societe]\nAdr0=Nom de votre société\nAdr1=\n"}) {
    // The main window reads the address when it loads, so it has to be built anew for each file.
    // From here until it is assigned again below, `m` must not be used.
    frmMain.reset();
    ecrit(adresse);
    // Cleared beforehand, so that the value checked afterwards is the outcome of this load.
    modFiles::bAdressePerso = false;
    frmMain.get();
    EXPECT_FALSE(modFiles::bAdressePerso) << adresse;
  }
  frmMain.reset();
  ecrit("[Societe]\nAdr0=Societe\nAdr1=Rue et n°\nAdr2=Case postale\nAdr3=CodeP et Localité\n");
  modFiles::bAdressePerso = false;
  uitest::Dialogs dlg;
  // Announced before Show, because the question comes with the first activation.
  dlg.expectMsgBox(QStringLiteral("Personnaliser votre adresse maintenant ?"), ui::vbYes)
      .buttons(ui::vbYesNo);
  bool ouverte = false;
  dlg.expectModal<FrmParam>([&](FrmParam& f) {
    ouverte = true;
    f.txtSociete[0].setText(QStringLiteral("Ma Société"));
    f.cmdOk.Click.raise();
  });
  // `m` pointed to the main window that was reset, so it is set to the new one before use.
  m = &frmMain.get();
  m->Show();
  dlg.verify();
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(m->lblSociete[0].caption(), QStringLiteral("Ma Société"));
  // This value is shared by all tests; left false, it could bring the question up in a later one.
  modFiles::bAdressePerso = true;
}

// "Éditer" of the company block's popup and of the texts' popup opens the settings window on the
// company tab or the texts tab, whatever tab it showed last; "Annuler" opens nothing.
TEST_F(Parametres, EditPopupsOpenTheSettingsOnTheirTab) {
  // One way of reaching a popup: the gesture that opens it, the entry then chosen and the tab
  // expected as a result.
  struct Cas {
    const char* nom;
    const char* menu;      // the popup that opens
    const char* entree;    // the entry chosen
    int onglet;            // the tab shown, -1: no window
    bool miseEnPage;
    std::function<void(FrmMain&)> geste;
  };
  // Raises both press and release, as a real right click would, at a point inside the label.
  const auto clicDroit = [](ui::Label& l) {
    l.MouseDown.raise(ui::vbRightButton, 0, 30, 30);
    l.MouseUp.raise(ui::vbRightButton, 0, 30, 30);
  };
  const Cas cas[] = {
      {"company line, right press", "mnuSociete", "Éditer", 0, false,
       [&](FrmMain& w) { clicDroit(w.lblSociete[1]); }},
      {"info line, right press", "mnuSociete", "Éditer", 0, false,
       [&](FrmMain& w) { clicDroit(w.lblInfo[0]); }},
      {"company frame, click", "mnuSociete", "Éditer", 0, false,
       [](FrmMain& w) { w.fraSociete.Click.raise(); }},
      {"info frame, click in the layout mode", "mnuSociete", "Éditer", 0, true,
       [](FrmMain& w) { w.fraInfos.Click.raise(); }},
      {"company frame, cancelled", "mnuSociete", "Annuler", -1, false,
       [](FrmMain& w) { w.fraSociete.Click.raise(); }},
      {"texts popup", "mnuTextes", "Éditer", 1, false,
       [](FrmMain& w) { w.PopupMenu(w.mnuTextes); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Starts from a tab none of the cases expects. A popup that fails to set its own tab is then
    // noticed, and the cancelled case must leave the 2 in place.
    Module1::OngletParam = 2;
    if (c.miseEnPage) m->ModeEdition(true);
    // Stays at -1 if no settings window opens, which is the value the cancelled case expects.
    int onglet = -1;
    {
      uitest::Dialogs dlg;
      dlg.expectPopup(QString::fromUtf8(c.entree)).title(QString::fromUtf8(c.menu));
      // For the cancelled case no window is announced, so none may open.
      if (c.onglet >= 0)
        dlg.expectModal<FrmParam>([&](FrmParam& f) {
          onglet = f.SSTab1.tab();
          f.cmdUndo.click();
        });
      c.geste(*m);
      dlg.verify();
    }
    EXPECT_EQ(onglet, c.onglet);
    EXPECT_EQ(Module1::OngletParam, c.onglet >= 0 ? c.onglet : 2);
    if (c.miseEnPage) m->ModeEdition(false);
  }
  // In the layout mode a right press on a company line opens its font menu instead.
  m->ModeEdition(true);
  uitest::Dialogs dlg;
  // The popup is identified by its title and closed without a choice, so nothing has to be undone
  // afterwards.
  dlg.expectPopupDismiss().title(QStringLiteral("mnuMeFSociete"));
  clicDroit(m->lblSociete[1]);
  dlg.verify();
  m->ModeEdition(false);
}

}  // namespace

// A disabled button of the settings window looks disabled: its caption is drawn in the system's
// greyed text, not in the text colour of the page it stands on.
TEST_F(Parametres, DisabledButtonsLookDisabled) {
  FrmParam& f = p();
  f.Show();
  // The two buttons are on the texts tab, which must be in front for them to be drawn.
  f.SSTab1.setTab(1);
  ui::DoEvents();
  for (ui::CommandButton* b : {&f.Textes.cmdApply, &f.Textes.cmdSaveL}) {
    SCOPED_TRACE(b->caption().toStdString());
    b->setEnabled(false);
    QWidget* w = b->widget();
    // Read from the active group of the palette, which does not depend on the button being
    // disabled at this moment.
    const QColor texte = w->palette().color(QPalette::Active, QPalette::ButtonText);
    EXPECT_NE(w->palette().color(QPalette::Disabled, QPalette::ButtonText), texte);
    // The pixels of about the caption's colour (smoothed text never quite reaches it), disabled
    // and enabled.
    auto pixels = [&] {
      // Works on the button as it is really drawn, because a palette with the right greyed colour
      // does not prove that the drawing uses it.
      const QImage i = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
      int n = 0;
      for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
          const QColor c(i.pixel(x, y));
          // Each channel may differ by up to 32. With black text, a pixel of (20, 20, 20) counts
          // and a grey of (120, 120, 120) does not. The comparison adds 1 or 0 to the count.
          n += std::abs(c.red() - texte.red()) <= 32 && std::abs(c.green() - texte.green()) <= 32 &&
               std::abs(c.blue() - texte.blue()) <= 32;
        }
      return n;
    };
    EXPECT_EQ(pixels(), 0);
    b->setEnabled(true);
    // The counterpart that gives the zero above its meaning: the same count does find the caption
    // once the button is enabled.
    EXPECT_GT(pixels(), 0);
  }
}
