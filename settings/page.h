// The main window as the settings window and the header wizard reach it: the controls of the page
// they show and set (the company block, the free texts, the VAT rates, the date format, the logo),
// and the procedures that show a change. The main window's code sets the way to it once.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "shell/principale.h"
#include "ui/controlarray.h"
#include "ui/controls.h"

namespace settings {

// The names are those of the main window's controls and procedures that answer.
class PagePrincipale : public shell::FenetrePrincipale {
 public:
  ~PagePrincipale() override;
  // The company block, the information lines and the reference titles of the page.
  virtual ui::ControlArray<ui::Label>& lblSociete() = 0;
  virtual ui::ControlArray<ui::Label>& lblInfo() = 0;
  virtual ui::ControlArray<ui::Label>& lblRefTitre() = 0;
  // The slogan and the bottom note.
  virtual ui::Label& lblSlogan() = 0;
  virtual ui::Label& lblNoteBas() = 0;
  // The VAT detail (rates in 6, 10 and 14; tag of 1 is "1" while the document carries rates of
  // its own) and the buttons that give the document the default rates back.
  virtual ui::ControlArray<ui::Label>& lblTVA() = 0;
  virtual ui::ControlArray<ui::CommandButton>& cmdTVADefaut() = 0;
  // The date format (0 "Long", 1 "Court"), the spelling switch, the document language.
  virtual ui::ControlArray<ui::OptionButton>& optDate() = 0;
  virtual ui::CheckBox& chkOrtho() = 0;
  virtual ui::ComboBox& cmbLangue() = 0;
  // The logo's frame and picture.
  virtual ui::Frame& fraImg() = 0;
  virtual ui::Image& imgLogo() = 0;
  // The command bar's pictures and captions (the layout-mode command is picture 12).
  virtual ui::ControlArray<ui::PictureBox>& cmdMenu() = 0;
  virtual ui::ControlArray<ui::Label>& lblMenu() = 0;
  // The file dialog of the main window.
  virtual ui::CommonDialog& CommonDialog1() = 0;
  // Writes the page layout into the bytes Octets of a settings file (a backup's copy of
  // Param.ini, which the backup writes into the copy, so that a backup holds what the window shows
  // without writing into the data folder); false with the French reason in *Erreur, without a
  // message.
  virtual bool SauveParamDans(QByteArray& Octets, QString* Erreur) = 0;

  // The placeholder of the language file for company line n (information line n when Info),
  // shown while the company has no name; "" when the file has none.
  virtual QString TexteIndicatif(bool Info, int n) = 0;
  // Shows File as the logo of the page.
  virtual void ChargeLogo(const QString& File) = 0;
  // Turns the layout mode on or off.
  virtual void ModeEdition(bool Activer) = 0;
  // The document texts of the chosen language shown again.
  virtual void cmbLangue_Click() = 0;
  // Recomputes line Index and the whole document.
  virtual void Montant(int Index) = 0;
  // The due date shown again.
  virtual void DateEcheance() = 0;
  // The address and information lines stacked again by their font size.
  virtual void AjusteBlocs() = 0;
};

// While the company has no name (company line 0 empty): the empty lines of the company block (0
// to 3) and of the information block (0 to 2) show the placeholders Indicatif(Info, n) of the
// language file, the lines the user filled stay. True when the company has no name.
bool MontreIndicatifs(ui::ControlArray<ui::Label>& Societe, ui::ControlArray<ui::Label>& Info,
                      const std::function<QString(bool Info, int n)>& Indicatif);

// The main window; null when none is loaded. Charge: the main window is loaded first when it is
// not (as the first use of a window loads it).
PagePrincipale* Page(bool Charge = false);
// The main window's way to be found (set once by the main window's code).
void setAccesPage(PagePrincipale* (*Acces)(bool Charge));

}  // namespace settings
