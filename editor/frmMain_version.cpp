// The update check of the main window: the version request sent at start-up, the reply read when
// the transfer control reports it, the "Mise à jour disponible" command and the question that
// offers it, and the opening of the download page. Nothing downloaded is ever run.
#include <QApplication>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles_textes.h"
#include "core/window_helpers.h"
#include "editor/frmMain.h"
#include "shell/miseajour.h"
#include "ui/units.h"

namespace {

// The address of Page on the maker's server.
QString AdressePage(const QString& Page) {
  QString base = modFiles::AdresseServeur();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base + Page;
}

}  // namespace

QString FrmMain::Version() { return miseajour::TexteVersion(QStringLiteral(BRIX_VERSION)); }

void FrmMain::VersionDispo() {
  Inet1.StateChanged = [this](int State) { Inet1_StateChanged(State); };
  // The request already under way gives its answer, at the latest at the end of its time limit:
  // the window never waits for the network.
  if (Inet1.StillExecuting()) return;
  try {
    Inet1.Execute(AdressePage(QStringLiteral("brix/version.html")));
    miseajour::Indisponible.clear();
  } catch (const ui::RuntimeError& e) {
    // Without its network module the check simply does not run: the about box says why.
    if (e.number() == Inet::kSansModule) {
      miseajour::Indisponible = QString::fromUtf8(e.what());
      return;
    }
    core::MsgBox(QStringLiteral("Le contrôle de mise à jour n'a pas reçu de réponse"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
  }
}

void FrmMain::Inet1_StateChanged(int State) {
  // A download of another part of the program is not the version reply.
  if (Module1::bTelechargement) return;
  if (State == Inet::icError) {
    Module1::bReponseRecue = false;
    return;
  }
  if (State != Inet::icResponseCompleted) return;

  ui::Screen::setMousePointer(ui::vbHourglass);
  QString reponse;
  for (;;) {
    const QString morceau = Inet1.GetChunk(1024);
    if (morceau.isEmpty()) break;
    reponse += morceau;
    ui::DoEvents();
  }
  const auto offerte = miseajour::VersionOfferte(reponse);
  if (!offerte) {
    ui::Screen::setMousePointer(ui::vbDefault);
    return;
  }
  const bool nouvelle = miseajour::MiseAJourOfferte(Version(), *offerte);
  cmdMenu[19].setVisible(nouvelle);
  lblMenu[12].setVisible(nouvelle);
  ui::Screen::setMousePointer(ui::vbDefault);

  // Before the window was first shown the command is there, without the question.
  if (!nouvelle || !bDejaActive) return;
  if (core::MsgBox(QStringLiteral("Une mise à jour est disponible, voulez-vous l'installer "
                                  "maintenant ?"),
                   core::vbYesNo, core::NomProgramme) == core::vbYes)
    LanceMiseAJour();
}

void FrmMain::LanceMiseAJour() {
  // Only the download page opens (nothing is downloaded or run here): the program stays open, so
  // that the user can read the page and install the new version when it suits them.
  QString adresse;
  bool resteOuvert = true;
  TelechargeInstalle(adresse, resteOuvert);
}

void FrmMain::TelechargeInstalle(QString& Url, bool& ResteOuvert) {
  if (Url.isEmpty()) Url = AdressePage(QStringLiteral("Download/index.html"));
  Module1::OuvreURL(Url);
  if (ResteOuvert) return;
  // The program ends only through its normal closing: the save question, the layout written.
  Unload(ui::vbFormCode);
}
