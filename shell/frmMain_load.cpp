// The main window's load: the window's place, the missing interface-language file fetched, the
// data folder's settings and document texts, the tables loaded under the splash window's progress
// bar, the splash closed, an empty document started. It runs at the first use of the window and
// again after a company switch. Also the update check's entry, which for now only loads the window.
#include <exception>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles_param.h"
#include "core/modFiles_textes.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "ui/units.h"

namespace {

// True when the bytes read like an interface-language file: a "[Path]" section among its lines.
bool RessembleFichierLangue(const QByteArray& Data) {
  const QString texte = platform::cp1252::decode(Data);
  return texte.contains(QStringLiteral("[Path]"), Qt::CaseInsensitive);
}

// Closes the splash window when the load ends, whichever way it ends.
struct FermeSplash {
  ~FermeSplash() {
    if (frmSplash.isLoaded()) frmSplash.Unload();
  }
};

}  // namespace

void FrmMain::VersionDispo() {}

void FrmMain::Repar_LangueIni() {
  const QString cible = platform::paths::join(Module1::DataPath, QStringLiteral("LangueF.ini"));
  QString adresse = modFiles::AdresseServeur();
  if (!adresse.endsWith(QLatin1Char('/'))) adresse += QLatin1Char('/');
  adresse += QStringLiteral("LangueF.ini");
  // The file in place, if any, is replaced only by a complete download.
  if (Module1::DataPath.isEmpty() ||
      !modFiles::Telecharge(adresse, cible, RessembleFichierLangue)) {
    core::MsgBox(QStringLiteral("Echec du téléchargement du fichier manquant"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  // The fetched file serves the rest of this run when start-up found none.
  if (Module1::FichierLangue.isEmpty() || !platform::paths::fileExists(Module1::FichierLangue))
    Module1::FichierLangue = cible;
}

void FrmMain::Form_Load() {
  FermeSplash fermeSplash;
  int etape = 1;
  try {
    etape = 2;
    if (windowState() == ui::vbNormal) Move(0, 0, 18000, ui::Screen::height() - 500);

    etape = 4;
    ucNFact1.setNumero(QString());
    ucNFact1.setListIndex(-1);

    etape = 5;
    if (Module1::bReparerLangue) Repar_LangueIni();

    etape = 6;
    // Settings of the page layout, with the document texts of the default language.
    modFiles::ChargeParam();

    etape = 8;
    DTPicker1.setValue(platform::regional::today());

    etape = 10;
    // The amount formats of the decimals setting, until the next load of the window.
    Module1::FormatMontant = FormatDecimal(QStringLiteral("0"), 1, 0);
    Module1::FormatNombre = FormatDecimal(QStringLiteral("0"), 1, 1);

    etape = 14;
    setCaption(core::NomProgramme);

    etape = 16;
    // The lists, reported on the splash window while it stands.
    RempliArticles(0);
    RempliClients(0);
    RempliVendeurs();
    RempliModeP();

    etape = 17;
    if (!Module1::FichierReferences.isEmpty() &&
        !platform::paths::fileExists(Module1::FichierReferences)) {
      Module1::TabReferences = QStringList{QString(), QString()};
      Module1::NbReferences = 1;
      modCSV::SaveCSV(Module1::TabReferences, Module1::FichierReferences, 9);
    }

    etape = 18;
    JournalXlsCsv();

    etape = 19;
    if (frmSplash.isLoaded()) frmSplash.Unload();

    etape = 20;
    UnloadFD = true;
    // The VAT display as the option stands.
    chkSansTVA_Click();
    Module1::bModifie = false;
    int fd = 0;
    NewFD(fd);
    Module1::bModifie = false;
    UnloadFD = false;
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
  UnloadFD = false;
}
