// The alert of one due reminder: its date, client and text, acknowledged ("Quittancer") or
// postponed to the next start of the program ("Reporter"); its caption tells how many follow, and
// closing it (Escape, the close box) ends the series for this run.
#include "core/Module1.h"
#include "editor/frmAlerte.h"
#include "platform/regional.h"

void FrmAlerte::designRappel() {
  setCaption(QStringLiteral("Rappel"));
  setBorderStyle(ui::vbFixedDialog);
  // The close box (and Escape) end the series of alerts.
  setControlBox(true);
  Move(0, 0, 6720, 3570);
  struct Ligne {
    ui::Label& titre;
    ui::Label& valeur;
    const char* texte;
    int haut;
  };
  for (const Ligne& l : {Ligne{Label3, lblDate, "Date", 120}, Ligne{Label4, lblClient, "Client", 420},
                         Ligne{Label5, lblTexte, "Texte", 720}}) {
    l.titre.setCaption(QString::fromUtf8(l.texte));
    l.titre.setFontUnderline(true);
    l.titre.Move(120, l.haut, 780, 255);
    l.valeur.Move(960, l.haut, 5655, 255);
    l.valeur.setFontBold(true);
  }
  lblTexte.setFontBold(false);
  lblTexte.setBorderStyle(1);
  lblTexte.setWordWrap(true);
  lblTexte.Move(960, 720, 5655, 1335);
  cmdQuittance.setCaption(QStringLiteral("Quittancer (Supprimer)"));
  cmdQuittance.Move(120, 2280, 2280, 555);
  cmdReport.setCaption(QStringLiteral("Reporter au prochain démarrage du programme"));
  cmdReport.Move(2520, 2280, 4080, 555);
  cmdQuittance.Click = [this] { cmdQuittance_Click(); };
  cmdReport.Click = [this] { cmdReport_Click(); };
}

void FrmAlerte::sAlerte(const QDate& Date, const QString& Client, const QString& Texte, int Reste) {
  lblDate.setCaption(platform::regional::dateToText(Date));
  lblClient.setCaption(Client);
  lblTexte.setCaption(Texte);
  setCaption(Reste <= 0 ? QStringLiteral("Rappel")
                        : QStringLiteral("Rappel - encore ") +
                              platform::regional::format(Reste, QStringLiteral("#,##0")) +
                              (Reste == 1 ? QStringLiteral(" rappel") : QStringLiteral(" rappels")));
  bQuittance = false;
  bFin = false;
}

void FrmAlerte::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return;
  bFin = true;
  bQuittance = false;
  Cancel = 1;
  Hide();
}

void FrmAlerte::Form_Activate() { setBackColor(Module1::CouleurFond); }

void FrmAlerte::cmdQuittance_Click() {
  bQuittance = true;
  Hide();
}

void FrmAlerte::cmdReport_Click() {
  bQuittance = false;
  Hide();
}

rappels::Reponse FrmAlerte::Alerte(const QDate& Date, const QString& Client, const QString& Texte,
                                  int Reste) {
  FrmAlerte& f = *frmAlerte;
  f.sAlerte(Date, Client, Texte, Reste);
  f.Show(ui::vbModal);
  if (f.bFin) return rappels::Reponse::Fin;
  return f.bQuittance ? rappels::Reponse::Quittance : rappels::Reponse::Reporte;
}
