// The keys of Param.ini that the settings window writes, each bound to its control (one table,
// walked by "OK" to write and by the load to fill), and "OK" itself: the keys are written in one
// rewrite of the file; when it fails the user is told, nothing is handed to the main window and
// the window stays open.
#include <limits>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "document/rappel_parametres.h"
#include "document/texte_riche.h"
#include "settings/frmParam.h"
#include "settings/page.h"
#include "platform/atomicfile.h"
#include "platform/ini.h"
#include "platform/regional.h"

namespace {

namespace rg = platform::regional;

QString Coche(const ui::CheckBox& c) { return QString::number(c.value()); }
QString Choix(const ui::ComboBox& c) { return QString::number(c.listIndex()); }

// A stored text as a whole number, as the original's conversion takes it; nothing for a text
// that is none or lies out of range.
std::optional<long long> Entier(const QString& Texte) {
  if (!rg::isNumeric(Texte)) return std::nullopt;
  const auto v = rg::toDouble(Texte);
  if (!v || *v > 2147483647.0 || *v < -2147483648.0) return std::nullopt;
  return rg::toWhole(*v);
}

// A check box takes a whole number of 0 to 2; another value leaves it as it was.
void ChargeCoche(ui::CheckBox& c, const QString& v) {
  if (const auto n = Entier(v); n && *n >= 0 && *n <= 2) c.setValue(static_cast<int>(*n));
}
// A list takes the entry of a whole number within it (-1 for none); another value leaves it.
void ChargeChoix(ui::ComboBox& c, const QString& v) {
  if (const auto n = Entier(v); n && *n >= -1 && *n < c.listCount())
    c.setListIndex(static_cast<int>(*n));
}

// A day count typed in a box: 0 when the box holds no number; whole numbers beyond the
// original's range are held at its ends, so that any count leaves the program working.
int Jours(const QString& Texte) {
  const auto v = rg::toDouble(Texte);
  if (!rg::isNumeric(Texte) || !v) return 0;
  const double d = std::clamp(*v, -32768.0, 32767.0);
  return static_cast<int>(rg::roundHalfEven(d));
}

}  // namespace

void FrmParam::Liaisons() {
  const QString tb = QStringLiteral("TexteBas"), rp = QStringLiteral("Rappel"),
                mo = QStringLiteral("Monnaie"), at = QStringLiteral("AutreTaxe");
  const auto texte = [](ui::TextBox& t) { return [&t] { return t.text(); }; };
  const auto dans = [](ui::TextBox& t) { return [&t](const QString& v) { t.setText(v); }; };
  const auto rtf = [this](int i) {
    return [this, i] {
      // A text the user left alone keeps the bytes it was stored with.
      if (!bRappelModifie[i] && !rtfLu_[i].isEmpty()) return rtfLu_[i];
      return document::EcritRTF(TexteRappel(i));
    };
  };
  cles_ = {
      {tb, QStringLiteral("RemFacture"), 4, texte(Textes.txtRefTitre[3]), 3,
       dans(Textes.txtRefTitre[3])},
      {tb, QStringLiteral("RemDevis"), 4, texte(Textes.txtRefTitre[4]), 3,
       dans(Textes.txtRefTitre[4])},
      {tb, QStringLiteral("RemBulLiv"), 4, texte(Textes.txtRefTitre[5]), 3,
       dans(Textes.txtRefTitre[5])},
      {tb, QStringLiteral("Pied"), 4, texte(txtPied), 12, dans(txtPied)},
      // The reminder keys are loaded by the reading the reminder letter shares (load step 4).
      {rp, QStringLiteral("Civilite"), 4, texte(txtRappel[1]), 0, nullptr},
      {rp, QStringLiteral("Montant"), 4, texte(txtRappel[2]), 0, nullptr},
      {rp, QStringLiteral("Frais"), 4,
       [this] { return txtRappel[3].text().isEmpty() ? QStringLiteral("0") : txtRappel[3].text(); },
       0, nullptr},
      {rp, QStringLiteral("Total"), 4, texte(txtRappel[4]), 0, nullptr},
      {rp, QStringLiteral("Texte1"), 4, rtf(0), 0, nullptr},
      {rp, QStringLiteral("Texte2"), 4, rtf(1), 0, nullptr},
      {rp, QStringLiteral("CocheFrais"), 4, [this] { return Coche(chkFrais); }, 0, nullptr},
      {QStringLiteral("Optimise"), QStringLiteral("Journal"), 4, [this] { return Coche(chkOptimise); },
       5, [this](const QString& v) { ChargeCoche(chkOptimise, v); }},
      {QStringLiteral("Numero"), QStringLiteral("Facture"), 4, texte(txtNFact), 13,
       [this](const QString& v) { txtNFact.setText(rg::isNumeric(v) ? v : QStringLiteral("1")); }},
      {QStringLiteral("Numero"), QStringLiteral("Devis"), 4, texte(txtNDevis), 13,
       [this](const QString& v) { txtNDevis.setText(rg::isNumeric(v) ? v : QStringLiteral("1")); }},
      {mo, QStringLiteral("Symbole"), 4, texte(txtMonnaie), 10,
       [this](const QString& v) {
         txtMonnaie.setText(v);
         if (v.isEmpty()) return;
         cmbMonnaie.Clear();
         cmbMonnaie.AddItem(QStringLiteral("Avant (") + v + QStringLiteral(" 0)"));
         cmbMonnaie.AddItem(QStringLiteral("Après (0 ") + v + QStringLiteral(")"));
       }},
      {mo, QStringLiteral("Place"), 4, [this] { return Choix(cmbMonnaie); }, 10,
       [this](const QString& v) {
         cmbMonnaie.setListIndex(0);
         ChargeChoix(cmbMonnaie, v);
       }},
  };
  for (int i = 1; i <= 3; ++i)
    cles_.push_back({QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(i), 4, texte(txtTVA[i]), 15,
                     [this, i](const QString& v) { txtTVA[i].setText(modFiles::VerifNombre(v)); }});
  const std::vector<Cle> taxe = {
      {at, QStringLiteral("Choix"), 7, [this] { return Coche(chkAutreT); }, 16,
       [this](const QString& v) { ChargeCoche(chkAutreT, v); }},
      {at, QStringLiteral("Description"), 7, texte(txtDescrTaxe), 16, dans(txtDescrTaxe)},
      {at, QStringLiteral("Base"), 7, [this] { return Choix(cmbBaseTaxe); }, 16,
       [this](const QString& v) { ChargeChoix(cmbBaseTaxe, v); }},
      {at, QStringLiteral("Taux"), 7, texte(txtTauxAutreT), 16,
       [this](const QString& v) {
         txtTauxAutreT.setText(cmbBaseTaxe.listIndex() == 0 ? v : v + QStringLiteral("%"));
       }},
      {at, QStringLiteral("Place"), 7, [this] { return Choix(cmbPlaceAutreT); }, 16,
       [this](const QString& v) { ChargeChoix(cmbPlaceAutreT, v); }},
      {at, QStringLiteral("AvTVA"), 7, [this] { return Choix(cmbApplyTVA); }, 16,
       [this](const QString& v) { ChargeChoix(cmbApplyTVA, v); }},
      {at, QStringLiteral("AffiTX"), 7, [this] { return Coche(chkPrintTx); }, 16,
       [this](const QString& v) {
         if (Entier(v)) ChargeCoche(chkPrintTx, v);
         else chkPrintTx.setValue(ui::vbChecked);
       }},
      {mo, QStringLiteral("NbDec"), 8, [this] { return Choix(cmbDecimales); }, 19,
       [this](const QString& v) {
         cmbDecimales.setListIndex(1);
         ChargeChoix(cmbDecimales, v);
       }},
  };
  cles_.insert(cles_.end(), taxe.begin(), taxe.end());
  for (int i = 0; i < 6; ++i)
    cles_.push_back({mo, QStringLiteral("ChL%1").arg(i), 8, texte(txtDec[i]), 11, dans(txtDec[i])});
  for (int i = 0; i < 2; ++i)
    cles_.push_back({mo, QStringLiteral("oChL%1").arg(i), 8, [this, i] { return Coche(chkDec[i]); },
                     11, [this, i](const QString& v) { ChargeCoche(chkDec[i], v); }});
}

namespace {

// What OK put into the main window (the company block, the reference titles, the free texts, the
// date format and the rates) is written into Param.ini at once, not only when the program
// closes: a stop that cannot ask (a logout, a kill) keeps it. A failed write is told by the
// writer.
// The page layout written; a failure was told. Its warnings go with the settings'.
platform::Avertissements EcritPage(settings::PagePrincipale& m) { return m.EnregistreParam().avertissements; }

}  // namespace

platform::ResultatEcriture FrmParam::EcritCles(bool AvecTaxes) {
  std::vector<platform::ini::Entree> entrees;
  for (const Cle& c : cles_)
    if (c.etapeSauvegarde == 4 || AvecTaxes)
      entrees.push_back({c.section, c.cle, modFiles::CodeIni(c.valeur())});
  return platform::ini::ecritValeurs(fichierParam_, entrees);
}

void FrmParam::cmdOk_Click() {
  settings::PagePrincipale& m = *settings::Page(true);
  // The settings' files whose folder the system did not confirm after their write (platform/
  // atomicfile.h) are told in one box when the dialog closes: the settings are saved. Each write
  // (the keys, the texts, the page layout) returns its own.
  platform::Avertissements ecrits;
  const auto ferme = [this, &ecrits] {
    const QString nonConfirme = ecrits.Texte();
    if (!nonConfirme.isEmpty())
      core::MsgBox(QStringLiteral("Les paramètres ont été enregistrés.\r\n\r\n") + nonConfirme,
                   core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    Unload();
  };
  // The open document's own VAT rates: asked before anything is written or handed over, so
  // that a failed write leaves everything as it was.
  const bool tauxPropres = m.lblTVA()[1].tag() == QLatin1String("1");
  bool taxes = true;
  if (tauxPropres)
    taxes = core::MsgBox(modFiles::TexteMessage(21), core::vbYesNo,
                         core::NomProgramme) == core::vbYes;
  const QString tauxTaxe = txtTauxAutreT.text();
  if (taxes && tauxTaxe.endsWith(QLatin1Char('%'))) txtTauxAutreT.setText(tauxTaxe.chopped(1));
  const platform::ResultatEcriture cles = EcritCles(taxes);
  ecrits = cles.avertissements;
  if (!cles.fait) {
    txtTauxAutreT.setText(tauxTaxe);
    core::MsgBox(QStringLiteral("Les paramètres n'ont pas pu être enregistrés ; rien n'a été "
                                "modifié.\r\n%1")
                     .arg(cles.erreur),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return;
  }

  // 1. The company block, the reference titles and the free texts into the main window.
  for (int i = 0; i < 4; ++i)
    m.lblSociete()[i].setCaption(QString(txtSociete[i].text()).replace(u'&', QStringLiteral("&&")));
  for (int i = 0; i < 6; ++i)
    m.lblInfo()[i].setCaption(QString(txtInfo[i].text()).replace(u'&', QStringLiteral("&&")));
  // Still no company name: the empty lines show their placeholders again, as at the start (the
  // boxes showed them empty, and a placeholder is never stored).
  settings::MontreIndicatifs(m.lblSociete(), m.lblInfo(),
                             [&m](bool Info, int n) { return m.TexteIndicatif(Info, n); });
  for (int i = 0; i < 3; ++i) m.lblRefTitre()[i].setCaption(Textes.txtRefTitre[i].text());
  m.lblSlogan().setCaption(txtSlogan.text());
  m.lblNoteBas().setCaption(txtNoteBas.text());
  // 2. Due and validity dates: a count that is no number turns the automatic date off.
  const auto echeance = [](const ui::CheckBox& c, const ui::TextBox& jours, const ui::TextBox& t,
                           int& Jours_, QString& Texte) {
    if (c.value() == ui::vbChecked && rg::isNumeric(jours.text())) {
      Jours_ = Jours(jours.text());
      Texte = t.text();
    } else {
      Jours_ = 0;
    }
  };
  echeance(chkEcheance, txtJoursEcheance, txtEcheance, Module1::JoursEcheance,
           Module1::TexteEcheance);
  echeance(chkValidite, txtJoursValidite, txtValidite, Module1::JoursValidite,
           Module1::TexteValidite);
  // 3. The date format.
  for (int i = 0; i < 2; ++i) m.optDate()[i].setValue(optFormatDate[i].value());
  // 4. (written above) The journal option.
  Module1::bJournalLimite = chkOptimise.value() != ui::vbUnchecked;
  // 5. The open document keeps its own rates when the user said No.
  if (!taxes) {
    ecrits.Ajoute(EcritPage(m));
    ferme();
    return;
  }
  if (tauxPropres) {
    m.lblTVA()[1].setTag(QString());
    m.cmdTVADefaut()[0].setVisible(false);
  }
  // 6. The VAT rates of the main window.
  const int rangs[] = {6, 10, 14};
  for (int i = 1; i <= 3; ++i) {
    m.lblTVA()[rangs[i - 1]].setCaption(txtTVA[i].text() + QStringLiteral("%"));
    m.lblTVA()[rangs[i - 1]].setTag(txtTVA[i].text());
  }
  // 9, 10. Quote word, prefixes, spelling switch.
  if (!txtDevis.text().isEmpty()) modFiles::TitreDevis = txtDevis.text();
  modFiles::SuffixeNF = txtSuffixeNF.text();
  modFiles::SuffixeND = txtSuffixeND.text();
  m.chkOrtho().setValue(chkOrthographe.value());
  // 11. The document texts edited on the "Textes" tab go to the language table.
  if (Textes.bTextesModifies) ecrits.Ajoute(Textes.Applique());
  // 12. The currency is read again at its next use.
  Module1::SymboleMonnaie.clear();
  // 13. The main window shows the new settings.
  m.cmbLangue_Click();
  m.Montant(0);
  m.DateEcheance();
  m.AjusteBlocs();
  // 14.
  ecrits.Ajoute(EcritPage(m));
  ferme();
}
