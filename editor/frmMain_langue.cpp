// The main window's interface language: the captions, tooltips and menu texts that the
// interface-language file gives the window, and the fetch of that file when start-up found none.
#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles_textes.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "editor/frmMain.h"
#include "editor/param_ini.h"
#include "settings/page.h"

namespace {

// True when the bytes read like an interface-language file: an INI file with a [MSGBOX] section.
bool RessembleFichierLangue(const QByteArray& Data) {
  const QString texte = platform::cp1252::decodeText(Data);
  for (QStringView ligne : QStringView(texte).split(u'\n'))
    if (ligne.trimmed().compare(u"[MSGBOX]", Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

void FrmMain::LangueMain() {
  const QString fm = QStringLiteral("frmMain");
  auto texte = [&fm](const char* cle) { return modFiles::TexteControle(fm, QLatin1String(cle)); };
  lblEtat.setCaption(texte("lblEtat"));
  for (int i = 0; i <= 2; ++i) chkRef[i].setCaption(lblRefTitre[i].caption());
  cmdTVADefaut[0].setCaption(texte("cmdTVADefaut"));
  fraFormatDate.setCaption(texte("fraFormatDate"));
  optDate[0].setCaption(texte("optDate(0)"));
  optDate[1].setCaption(texte("optDate(1)"));
  fraListClients.setCaption(texte("fraListClients"));
  chkSansTVA.setCaption(texte("chkSansTVA"));

  // The company block: placeholders in its empty lines while the company has no name (the lines
  // the user filled stay); "§" stands for no name line.
  if (settings::MontreIndicatifs(lblSociete, lblInfo, &FrmMain::TexteIndicatif)) {
    // The blocks were stacked on their empty lines: they grow to show the placeholders.
    Module1::AjusteBlocs(*this);
  } else if (lblSociete[0].caption() == QStringLiteral("§")) {
    lblSociete[0].setCaption(QString());
  }

  const QString tt = QStringLiteral("Main_ToolTip");
  const std::pair<const char*, ui::Control*> bulles[] = {
      {"cmdNew", &cmdMenu[0]},          {"cmdOpen", &cmdMenu[1]},
      {"cmdDuplicate", &cmdMenu[2]},    {"cmdSave", &cmdMenu[3]},
      {"cmdPreview", &cmdMenu[4]},      {"cmdPrint", &cmdMenu[5]},
      {"cmdGestion", &cmdMenu[7]},      {"cmdPay", &cmdMenu[8]},
      {"cmdParam", &cmdMenu[11]},       {"cmdEdit", &cmdMenu[12]},
      {"cmdMenu", &cmdMenu[21]},        {"cmdInfo", &cmdInfo[0]},
      {"optDate(0)", &optDate[0]},      {"optDate(1)", &optDate[1]},
      {"cmdCouleur(0)", &cmdCouleur[0]}, {"cmdCouleur(1)", &cmdCouleur[1]},
      {"cmdSaveArt(0)", &cmdSaveArt[0]}, {"cmdKillLine(0)", &cmdKillLine[0]},
  };
  for (const auto& [cle, controle] : bulles)
    controle->setToolTipText(modFiles::TexteControle(tt, QLatin1String(cle)));

  // The popup menus of the window.
  const std::pair<const char*, ui::Menu*> menus[] = {
      {"mnuColors", &mnuColors},   {"mnuFontTitres", &mnuFontTitres},
      {"mnuPolice", &mnuPolice},   {"mnuFond", &mnuFond},
      {"mnuUndo1", &mnuAnnulerColors}, {"mnuClient", &mnuClient},
      {"mnuNewClient", &mnuNewClient}, {"mnuUndo4", &mnuUndo4},
      {"mnuImage", &mnuImage},     {"mnuLogo", &mnuLogo},
      {"mnuKillImage", &mnuKillImage}, {"mnuUndo0", &mnuUndo0},
      {"mnuSociete", &mnuSociete}, {"mnuEditSociete", &mnuEditSociete},
      {"mnuUndo2", &mnuUndo2},     {"mnuTextes", &mnuTextes},
      {"mnuEditText", &mnuEditText}, {"mnuUndo3", &mnuUndo3},
  };
  for (const auto& [cle, menu] : menus)
    menu->setCaption(modFiles::TexteControle(QStringLiteral("Menus"), QLatin1String(cle)));
}

QString FrmMain::TexteIndicatif(bool Info, int n) {
  const QString cle = Info ? QStringLiteral("lblInfo(%1)") : QStringLiteral("lblSociete(%1)");
  return modFiles::TexteControle(QStringLiteral("frmMain"), cle.arg(n));
}

void FrmMain::Repar_LangueIni() {
  Module1::bTelechargement = true;
  Module1::bReponseRecue = true;
  const QString cible = platform::paths::join(Module1::DataPath, QStringLiteral("LangueF.ini"));
  // The file's fixed place on the maker's server; the file in place, if any, is replaced only by
  // a complete download (or, without the network module, by the program's own copy).
  const bool ok =
      !Module1::DataPath.isEmpty() &&
      modFiles::FichierDuServeur(QStringLiteral("brix/LangueF.ini"), cible, RessembleFichierLangue);
  Module1::bTelechargement = false;
  Module1::bReponseRecue = false;
  if (!ok) {
    core::MsgBox(QStringLiteral("Echec du téléchargement du fichier manquant"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  // The fetched file serves the rest of this run when start-up found none.
  if (Module1::FichierLangue.isEmpty() || !platform::paths::fileExists(Module1::FichierLangue))
    Module1::FichierLangue = cible;
}
