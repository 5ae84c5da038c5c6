// The main window as the client dialog sees it.
#include "editor/frmMain_dialogues.h"

#include "core/Module1.h"
#include "document/fiches.h"
#include "document/rappels.h"
#include "editor/frmAlerte.h"
#include "editor/frmMain.h"
#include "lists/frmRappels.h"
#include "platform/regional.h"

// Copies the reference titles at once and hands the client dialog two callbacks, to refill the
// client list and to write a chosen client into the header. Both hold the window by reference, so
// it must outlive the returned object.
FrmNewClient::Document DocumentPourClient(FrmMain& m) {
  FrmNewClient::Document d;
  for (int n = 0; n < 3; ++n) d.TitresRef << m.chkRef[n].caption();
  d.RefreshListeClients = [&m] { m.RefreshListeClients(); };
  d.Reporte = [&m](const fiches::FicheClient& c, const QStringList& refs) {
    // With a title, the title comes first and the name second; the name is the client key.
    const fiches::DebutBloc debut = fiches::DebutBlocClient(c.Nom, c.Complement, c.Civilite);
    m.lblClient[0].setCaption(debut.ligne0);
    m.lblClient[1].setCaption(debut.ligne1);
    // EnregistrerDoc builds the file name from this tag, not from the caption, which may hold the
    // title.
    m.lblClient[0].setTag(c.Nom);
    m.lblClient[1].setTag(debut.titre);
    m.lblClient[2].setCaption(c.Rue);
    m.lblClient[3].setCaption(c.Ville);
    m.lblClient[4].setCaption(c.Pays);
    m.lblClient[5].setCaption(c.TVA);
    m.txtRef[3].setText(c.Numero);
    // With fewer than three references, the remaining boxes keep their text.
    for (int n = 0; n < 3 && n < refs.size(); ++n) m.txtRef[n].setText(refs.at(n));
    m.MasqueListeClients();
    Module1::bModifie = true;
  };
  return d;
}

void ControleRappelsDemarrage() {
  if (rappels::bRappelsVus) return;
  // Set before the alerts, so a call made while one is showing returns at once.
  rappels::bRappelsVus = true;
  rappels::ControleSerie(platform::regional::today(), [](const rappels::Rappel& r, int Reste) {
    return FrmAlerte::Alerte(platform::regional::toDate(r.Date).value_or(QDate()), r.Client,
                             r.Texte, Reste);
  });
}

void FrmMain::AfficheRappels() { frmRappels->Show(ui::vbModal); }
