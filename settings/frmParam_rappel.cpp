// The reminder tab of the settings window: the two rich-text boxes as stored rich text, the
// field codes that a click inserts at the caret, their red colouring, and the digits-only fee.
#include "document/texte_riche.h"
#include "settings/frmParam.h"
#include "ui/colors.h"

document::TexteRiche FrmParam::TexteRappel(int Index) const {
  document::TexteRiche t;
  for (const ui::RichTextBox::Run& r : rtfRappel[Index].runs()) {
    document::FormatRiche f;
    f.police = r.font.name;
    f.taille = r.font.size;
    f.gras = r.font.bold;
    f.italique = r.font.italic;
    f.souligne = r.font.underline;
    f.couleur = r.color;
    t.Ajoute(r.text, f);
  }
  return t;
}

void FrmParam::RempliRappel(int Index, const document::TexteRiche& Texte) {
  std::vector<ui::RichTextBox::Run> runs;
  for (const document::SegmentRiche& s : Texte.segments) {
    ui::Font f;
    f.name = s.format.police;
    f.size = s.format.taille;
    f.bold = s.format.gras;
    f.italic = s.format.italique;
    f.underline = s.format.souligne;
    runs.push_back({s.texte, f, s.format.couleur});
  }
  rtfRappel[Index].setRuns(runs);
}

void FrmParam::rtfRappel_GotFocus(int Index) { RappelActif = Index; }

void FrmParam::rtfRappel_Change(int Index) { bRappelModifie[Index] = true; }

void FrmParam::lblChamp_Click(int Index) {
  if (RappelActif < 0) return;
  ui::RichTextBox& r = rtfRappel[RappelActif];
  const int place = r.selStart();
  r.setSelText(lblChamp[Index].caption());
  ColoreChamps();
  // The caret before the code just inserted: a second click puts its code in front.
  r.setSelStart(place);
  r.setSelLength(0);
}

void FrmParam::ColoreChamps() {
  for (ui::RichTextBox& r : rtfRappel) {
    int debut = r.Find(QStringLiteral("["), 0);
    while (debut >= 0) {
      const int fin = r.Find(QStringLiteral("]"), debut);
      if (fin < 0) break;
      r.setSelStart(debut);
      r.setSelLength(fin - debut + 1);
      r.setSelColor(ui::RGB(255, 0, 0));
      debut = r.Find(QStringLiteral("["), fin + 1);
    }
  }
}

void FrmParam::txtRappel_KeyPress(int Index, int& KeyAscii) {
  if (Index == 3 && (KeyAscii < '0' || KeyAscii > '9')) KeyAscii = 0;
}
