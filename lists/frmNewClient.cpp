// The client dialog.
#include "lists/frmNewClient.h"

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles_textes.h"
#include "document/fiches_dialogues.h"
#include "lists/frmNoms.h"
#include "platform/lanceur.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/units.h"

namespace {

// Design texts of the labels 0 to 8.
const char* const kLibelles[9] = {"Nom",       "Complément", "Rue et n°",
                                  "Code postal Ville", "n° de client", "n° de TVA",
                                  "Téléphone", "Email",      "Pays"};
// Box of each record field 1 to 9.
constexpr int kBoxDuChamp[9] = {4, 0, 1, 2, 3, 5, 7, 6, 8};
// Top of each box (twips); rows 0 and 1 swap with "Avec civilité".
constexpr int kHaut[9] = {480, 840, 1200, 1560, 120, 1920, 2640, 2280, 3000};

}  // namespace

// The main measures here are in twips. The loop lays out the nine record fields, the table places
// the other controls, and the events are wired once both are done.
FrmNewClient::FrmNewClient() : ui::Form(QStringLiteral("frmNewClient")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Nouveau client"));
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setStartUpPosition(ui::vbStartUpOwner);
  Move(0, 0, 9735, 4515);
  lblClient.setName(QStringLiteral("lblClient"));
  txtClient.setName(QStringLiteral("txtClient"));
  txtRef.setName(QStringLiteral("txtRef"));
  // The nine fields of the record, each caption left of its box.
  for (int i = 0; i < 9; ++i) {
    // The captions hold accented letters as UTF-8 bytes, hence fromUtf8. A caption sits 45 twips
    // below the top of its box: box 4, at 120, has its label at 165.
    lblClient[i].setCaption(QString::fromUtf8(kLibelles[i]));
    lblClient[i].Move(120, kHaut[i] + 45, 1560, 255);
    txtClient[i].Move(1680, kHaut[i], 3600, 315);
  }
  // The number box is shortened to make room for "Numéro auto": it starts at 1680 and ends at
  // 3480, and the button starts at 3600.
  txtClient[4].setWidth(1800);

  const ui::Place places[] = {
      // The title, the buttons beside the fields
      {&chkCivilite, nullptr, "Avec civilité", 5340, 480, 1260, 315},
      {&cmbCivilite, "cmbCivilite", nullptr, 1680, 480, 3180, 315, Liste | Cache},
      {&cmdCivilite, nullptr, "...", 4920, 480, 360, 315, Cache},
      {&cmdNAuto, nullptr, "Numéro auto", 3600, 120, 1680, 315, 0, nullptr,
       "Attribuer automatiquement un nouveau numéro"},
      {&cmdMail, nullptr, "@", 5340, 2280, 360, 315, Inactif, nullptr,
       "Ecrire un message électronique"},
      // The default references
      {&Label1, nullptr, "Références par défaut :", 6660, 120, 2820, 255, Gras | Souligne},
      {&lblClient[9], nullptr, "Ref 1", 6660, 480, 2820, 255},
      {&txtRef[0], nullptr, nullptr, 6660, 750, 2820, 315},
      {&lblClient[10], nullptr, "Ref 2", 6660, 1200, 2820, 255},
      {&txtRef[1], nullptr, nullptr, 6660, 1470, 2820, 315},
      {&lblClient[11], nullptr, "Ref 3", 6660, 1920, 2820, 255},
      {&txtRef[2], nullptr, nullptr, 6660, 2190, 2820, 700, MultiLigne},
      // The dialog's buttons
      {&cmdOk, nullptr, "OK", 6240, 3480, 1500, 435},
      {&cmdUndo, nullptr, "Annuler", 7980, 3480, 1500, 435},
  };
  ui::Dessine(places);
  cmbCivilite.setSorted(true);
  // The hidden label carries the dialog's mode: cmdOk_Click adds a client while it is empty and
  // rewrites the row it names otherwise.
  lblIdClient.setVisible(false);
  lieEvenements();
  // Escape and Alt+F4 with something typed ask whether to keep it (OK) or drop it (Annuler).
  setWaysOut(cmdOk, &cmdUndo);
}

void FrmNewClient::lieEvenements() {
  chkCivilite.Click = [this] { chkCivilite_Click(); };
  cmbCivilite.Click = [this] { cmbCivilite_Click(); };
  cmdCivilite.Click = [this] { cmdCivilite_Click(); };
  cmdNAuto.Click = [this] { cmdNAuto_Click(); };
  cmdMail.Click = [this] { cmdMail_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdUndo.Click = [this] { cmdUndo_Click(); };
  // The index is captured by value, so that each handler keeps the number of its own box after the
  // loop has ended.
  for (int i = 0; i < 9; ++i) txtClient[i].Change = [this, i] { txtClient_Change(i); };
  for (int n = 0; n < 3; ++n) txtRef[n].Change = [this] { cmdOk.setEnabled(true); };
}

// The document's callbacks are stored before the modal Show, because cmdOk_Click and ReporteClient
// use them while the dialog is open. The loop stops at the shorter of three and the titles given,
// so a missing title leaves its "Ref" caption in place.
void FrmNewClient::OuvreAjout(const Document& Doc) {
  FrmNewClient& f = frmNewClient.get();
  f.doc_ = Doc;
  for (int n = 0; n < 3 && n < Doc.TitresRef.size(); ++n)
    f.lblClient[9 + n].setCaption(Doc.TitresRef.at(n));
  f.Show(ui::vbModal);
}

void FrmNewClient::OuvreDetail(const Document& Doc, int Rang) {
  // Client rows count from 1, so 0 is refused. Count and table are separate variables, and the row
  // must lie within both before at(Rang) is reached; otherwise nothing opens.
  if (Rang < 1 || Rang > Module1::NbClients || Rang >= Module1::TabClients.size()) return;
  FrmNewClient& f = frmNewClient.get();
  f.doc_ = Doc;
  for (int n = 0; n < 3 && n < Doc.TitresRef.size(); ++n)
    f.lblClient[9 + n].setCaption(Doc.TitresRef.at(n));
  f.setCaption(QStringLiteral("Détail client"));
  const QStringList champs = fiches::Champs(Module1::TabClients.at(Rang), 10);
  // Record order differs from box order: field 0, the number, goes to box 4, while fields 6 and 7
  // go to boxes 7 and 6, e-mail before telephone. Fiche reads back through the same table, so the
  // two loops must keep sharing it.
  for (int c = 0; c < 9; ++c) f.txtClient[kBoxDuChamp[c]].setText(champs.at(c));
  // The number is the key under which the references are looked up below, so it cannot be edited
  // for a stored client.
  f.txtClient[4].setEnabled(false);
  if (champs.at(9) == QLatin1String("X")) f.chkCivilite.setValue(1);
  f.cmdNAuto.setVisible(false);
  // From here on cmdOk_Click takes the rewrite path, with this text turned back into the row
  // number.
  f.lblIdClient.setCaption(QString::number(Rang));
  f.cmdOk.setCaption(QStringLiteral("Enregistrer"));
  f.cmdOk.setEnabled(false);
  f.cmdUndo.setCaption(QStringLiteral("Fermer"));
  // The references are read again before the search, as RangReference works on the table in
  // memory. A result of 0 or less means no row for this number, and the three boxes are left as
  // they are.
  modCSV::LoadCSV(Module1::FichierReferences, 9);
  const int r = dialogues::RangReference(Module1::TabReferences, Module1::NbReferences,
                                         champs.at(0));
  if (r > 0) {
    const auto refs = fiches::LigneReference::Lit(Module1::TabReferences.at(r));
    f.txtRef[0].setText(refs.Ref1);
    f.txtRef[1].setText(refs.Ref2);
    f.txtRef[2].setText(refs.Ref3);
  }
  f.Show(ui::vbModal);
}

void FrmNewClient::Form_Load() {
  modCSV::LoadCSV(Module1::FichierCivilite, 8);
  cmbCivilite.Clear();
  // Row 0 holds no title, so the list starts at row 1. The second bound covers a count larger than
  // the table.
  for (int i = 1; i <= Module1::NbCivilites && i < Module1::TabCivilites.size(); ++i)
    cmbCivilite.AddItem(Module1::TabCivilites.at(i));
  // OuvreAjout does not read the references itself, so add mode gets them here.
  modCSV::LoadCSV(Module1::FichierReferences, 9);
  TraduitFeuille();
}

// Looks up the window's title, labels 0 to 5 and the cancel button by control name. The local
// function takes three pointers, and each call passes the one control to change. Labels 6 to 8
// keep their design text.
void FrmNewClient::TraduitFeuille() {
  // A text the interface-language file lacks keeps the design text.
  auto texte = [](const QString& cle, ui::Label* l, ui::CommandButton* b, ui::Form* f) {
    const QString t = modFiles::TexteControle(QStringLiteral("frmNewClient"), cle);
    if (t.isEmpty()) return;
    if (l) l->setCaption(t);
    if (b) b->setCaption(t);
    if (f) f->setCaption(t);
  };
  texte(QStringLiteral("Form"), nullptr, nullptr, this);
  for (int i = 0; i <= 5; ++i)
    texte(QStringLiteral("lblClient(%1)").arg(i), &lblClient[i], nullptr, nullptr);
  texte(QStringLiteral("cmdUndo"), nullptr, &cmdUndo, nullptr);
}

// Also called by chkCivilite_Click, to select the title held in box 1 once the titles list is
// shown. With the list hidden it just sets the colours.
void FrmNewClient::Form_Activate() {
  setBackColor(Module1::CouleurFond);
  chkCivilite.setBackColor(Module1::CouleurFond);
  if (!cmbCivilite.visible()) return;
  const QString titre = txtClient[1].text();
  for (int i = 0; i < cmbCivilite.listCount(); ++i)
    if (cmbCivilite.list(i) == titre) {
      cmbCivilite.setListIndex(i);
      return;
    }
  // An empty title is no entry, and one holding the separator would break its row in the file.
  if (titre.isEmpty() || fiches::ContientSeparateur(titre)) return;
  // A title not in the list yet joins it, and its file.
  QStringList table = Module1::TabCivilites;
  // Row 0 must exist before a title is appended. The table is also cut to the counted rows: with a
  // count of 3 and 6 rows, rows 0 to 3 stay, the new title becomes row 4 and the count 4.
  if (table.isEmpty()) table << QString();
  while (table.size() > Module1::NbCivilites + 1) table.removeLast();
  table << titre;
  // Works on a copy and writes it first, so a failed write leaves the shared table, its count and
  // the list unchanged.
  if (!modCSV::SaveCSV(table, Module1::FichierCivilite, 8)) return;
  Module1::TabCivilites = table;
  Module1::NbCivilites = static_cast<int>(table.size()) - 1;
  cmbCivilite.AddItem(titre);
  // The list is sorted, so the new title may land anywhere in it; newIndex tells where.
  cmbCivilite.setListIndex(cmbCivilite.newIndex());
}

// Swaps the first two rows. With a title, the complement row moves up to 480, where the titles
// list stands, and the name goes down to 840; without one, the name is on top again.
void FrmNewClient::PlaceLignes(bool Civilite) {
  const int hautNom = Civilite ? 840 : 480, hautComp = Civilite ? 480 : 840;
  lblClient[0].setTop(hautNom + 45);
  txtClient[0].setTop(hautNom);
  lblClient[1].setTop(hautComp + 45);
  txtClient[1].setTop(hautComp);
}

// Box 1 is hidden but keeps its text, and Fiche still reads the title from it. The list has to be
// made visible before Form_Activate is called, because that method stops early while it is hidden.
void FrmNewClient::chkCivilite_Click() {
  const bool avec = chkCivilite.value() == 1;
  cmbCivilite.setVisible(avec);
  cmdCivilite.setVisible(avec);
  txtClient[1].setVisible(!avec);
  PlaceLignes(avec);
  lblClient[1].setCaption(avec ? QStringLiteral("Civilité") : QStringLiteral("Complément"));
  cmdOk.setEnabled(true);
  if (avec) Form_Activate();
}

// The record is built from the text boxes, so a title chosen in the list counts once it is copied
// to box 1.
void FrmNewClient::cmbCivilite_Click() { txtClient[1].setText(cmbCivilite.text()); }

void FrmNewClient::cmdCivilite_Click() {
  listes::ChoisitCivilite(cmbCivilite);
  cmbCivilite_Click();
}

void FrmNewClient::txtClient_Change(int Index) {
  cmdOk.setEnabled(true);
  if (Index == 7) cmdMail.setEnabled(txtClient[7].text().contains(QLatin1Char('@')));
}

void FrmNewClient::cmdNAuto_Click() {
  txtClient[4].setText(dialogues::NumeroAuto(Module1::TabClients, Module1::NbClients));
}

void FrmNewClient::cmdMail_Click() {
  QString erreur;
  if (!lanceur::Lance(QStringLiteral("xdg-email"),
                      {QStringLiteral("mailto:") + txtClient[7].text()}, &erreur))
    ui::MsgBox(erreur, ui::vbExclamation);
}

// Collects the boxes in record order and looks for separators before cleaning anything. On a
// refusal neither output has been touched. The callers must stop on false.
bool FrmNewClient::Fiche(fiches::FicheClient& Client, fiches::LigneReference& Refs) {
  QStringList champs;
  for (int c = 0; c < 9; ++c) champs << txtClient[kBoxDuChamp[c]].text();
  QStringList refs;
  for (int n = 0; n < 3; ++n) refs << txtRef[n].text();
  for (const QString& t : champs + refs)
    if (fiches::ContientSeparateur(t)) {
      ui::MsgBox(fiches::MessageSeparateur(), ui::vbExclamation);
      return false;
    }
  for (QString& t : champs) t = fiches::NettoieChamp(t, false);
  // The third reference is cleaned with the other setting, as its box is the one that takes
  // several lines.
  for (int n = 0; n < 3; ++n) refs[n] = fiches::NettoieChamp(refs[n], n == 2);
  // The values must follow the member order of FicheClient. The last one is the title flag, the
  // same "X" that OuvreDetail tests to tick the box.
  Client = {champs[0], champs[1], champs[2], champs[3], champs[4],
            champs[5], champs[6], champs[7], champs[8],
            chkCivilite.value() == 1 ? QStringLiteral("X") : QString()};
  Refs = {champs[0], refs[0], refs[1], refs[2]};
  return true;
}

// Rewrites the client when lblIdClient names a row, and the dialog then stays open; otherwise adds
// one, offers to copy it into the document and closes.
void FrmNewClient::cmdOk_Click() {
  fiches::FicheClient client;
  fiches::LigneReference refs;
  if (!Fiche(client, refs)) return;
  const QString id = lblIdClient.caption();
  if (!id.isEmpty()) {
    const auto issue = dialogues::EnregistreClient(id.toInt(), client, refs);
    if (issue.Etat == dialogues::Conclusion::EchecTable) return;  // the table layer said why
    if (doc_.RefreshListeClients) doc_.RefreshListeClients();
    // OK stays enabled after a partial result, so that the user can try again.
    if (issue.Etat == dialogues::Conclusion::Enregistre) cmdOk.setEnabled(false);
    return;
  }
  // A client is kept under its number: one without a number is not written, and the dialog
  // stays open with what was typed (also after Escape and "Oui").
  if (client.Numero.trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Indiquez le numéro du client : la fiche d'un client s'enregistre "
                              "sous son numéro.\r\n« Numéro auto » en propose un nouveau."),
               ui::vbOKOnly | ui::vbExclamation, core::NomProgramme);
    txtClient[4].SetFocus();
    return;
  }
  // At the limit nothing is stored, but the method still goes on to the question below, so the
  // client typed can be copied into the document.
  if (Module1::NbClients >= dialogues::kMaxFiches) {
    ui::MsgBox(QStringLiteral("Limite de 10000 clients atteinte\renregistrement impossible"),
               ui::vbCritical, QStringLiteral("limite atteinte"));
  } else {
    ui::Screen::setMousePointer(ui::vbHourglass);
    const auto issue = dialogues::AjouteClient(client, refs);
    ui::Screen::setMousePointer(ui::vbDefault);
    if (issue.Etat == dialogues::Conclusion::Doublon) {
      ui::MsgBox(QStringLiteral("le numéro de client ") + client.Numero +
                     QStringLiteral(" existe déjà,\rVeuillez utiliser un nouveau numéro"),
                 ui::vbCritical, core::NomProgramme);
      txtClient[4].SetFocus();
      return;
    }
    if (issue.Etat == dialogues::Conclusion::EchecTable ||
        issue.Etat == dialogues::Conclusion::SansNumero)
      return;
    // The client is in the table by now, even if its references failed, so the panel is refilled
    // before that case is handled.
    if (doc_.RefreshListeClients) doc_.RefreshListeClients();
    if (issue.Etat == dialogues::Conclusion::EchecReferences) {
      // The client is stored: the dialog goes on as for that client, so that OK writes the
      // references again.
      lblIdClient.setCaption(QString::number(issue.Rang));
      txtClient[4].setEnabled(false);
      cmdNAuto.setVisible(false);
      return;
    }
  }
  // The copy reads the boxes, so it has to come before Unload. The dialog closes whatever the
  // answer.
  if (ui::MsgBox(QStringLiteral("Reporter dans le document en cours ?"), ui::vbYesNo,
                 core::NomProgramme) == ui::vbYes)
    ReporteClient();
  Unload();
}

void FrmNewClient::ReporteClient() {
  fiches::FicheClient client;
  fiches::LigneReference refs;
  // Calling an empty std::function throws, hence the test on Reporte.
  if (!Fiche(client, refs) || !doc_.Reporte) return;
  doc_.Reporte(client, {refs.Ref1, refs.Ref2, refs.Ref3});
}

void FrmNewClient::cmdUndo_Click() { Unload(); }
