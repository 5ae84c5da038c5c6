// Fonts, alignments and order of the page's zones in the page-layout mode: the font dialog for a
// control or a whole array, the popups of the header zones, and the company and info blocks
// brought in front of or sent behind each other.
#include "core/Module1.h"
#include "editor/param_ini.h"
#include "editor/frmMain.h"

namespace {

// The zones whose font also carries underline and text colour.
bool AvecEffets(const QString& Nom) {
  return Nom == QLatin1String("lblRefTitre") || Nom == QLatin1String("lblSlogan") ||
         Nom == QLatin1String("txtTitre") || Nom == QLatin1String("lblNoteBas");
}

// Name, size, bold and italic of f, and with effects its underline, on c.
void PrendPolice(ui::Control& c, const ui::Font& f, bool Effets) {
  ui::Font n = c.font();
  n.name = f.name;
  n.size = f.size;
  n.bold = f.bold;
  n.italic = f.italic;
  if (Effets) n.underline = f.underline;
  c.setFont(n);
}

// Every member of an array after the model copies the model's font (and colour with effects).
template <class C>
void CopieModele(ui::ControlArray<C>& Obj) {
  const C& modele = Obj[Obj.LBound()];
  const bool effets = AvecEffets(Obj.name());
  for (C& c : Obj) {
    if (&c == &modele) continue;
    PrendPolice(c, modele.font(), effets);
    if (effets) c.setForeColor(modele.foreColor());
  }
}

// The font dialog on Modele; true when a font was applied.
bool DialoguePolice(FrmMain& f, ui::Control& Modele) {
  const bool effets = AvecEffets(Modele.name());
  f.CommonDialog1.flags = effets ? 0x102 : 0x2;
  f.CommonDialog1.font = Modele.font();
  if (f.CommonDialog1.font.name.isEmpty()) f.CommonDialog1.font.name = QStringLiteral("Arial");
  if (effets) f.CommonDialog1.fontColor = Modele.foreColor();
  f.CommonDialog1.setCancelError(false);
  // Cancel gives the dialog's font back as it was loaded, which is then applied unchanged.
  f.CommonDialog1.ShowFont();
  if (f.CommonDialog1.font.name.isEmpty()) return false;
  PrendPolice(Modele, f.CommonDialog1.font, effets);
  if (effets) Modele.setForeColor(f.CommonDialog1.fontColor);
  // The date captions carry their font to their date pickers.
  if (&Modele == &f.lblDate) PrendPolice(f.DTPicker1, f.lblDate.font(), false);
  if (&Modele == &f.Label9) PrendPolice(f.DTPicker2, f.Label9.font(), false);
  return true;
}

}  // namespace

void FrmMain::ShowFonts(ui::Control& Obj) { DialoguePolice(*this, Obj); }

void FrmMain::ShowFonts(ui::ControlArray<ui::TextBox>& Obj) {
  if (DialoguePolice(*this, Obj[Obj.LBound()])) CopieModele(Obj);
}

void FrmMain::ShowFonts(ui::ControlArray<ui::Label>& Obj) {
  if (DialoguePolice(*this, Obj[Obj.LBound()])) CopieModele(Obj);
}

// ---- Popups of the header zones -----------------------------------------------------------------

void FrmMain::designPolices() {
  // Name, caption, the font entry's caption, the font command and the labels the alignment sets.
  auto menu = [](MenuZone& m, const char* Nom, const char* Legende, const char* Police,
                     std::function<void()> Font, std::vector<ui::Label*> Cibles, bool Ordre,
                     bool Annuler) {
    m.popup.setName(QString::fromUtf8(Nom));
    m.popup.setCaption(QString::fromUtf8(Legende));
    m.popup.setVisible(false);
    m.font.setCaption(QString::fromUtf8(Police));
    m.aligns.setCaption(QStringLiteral("Alignement"));
    static const char* const kAlign[] = {"Gauche", "Droite", "Centre"};
    for (int i = 0; i < 3; ++i) m.align[i].setCaption(QString::fromUtf8(kAlign[i]));
    m.ordre[0].setCaption(QStringLiteral("Premier Plan"));
    m.ordre[1].setCaption(QStringLiteral("Arrière Plan"));
    for (int i = 0; i < 2; ++i) m.ordre[i].setVisible(Ordre);
    m.annuler.setCaption(QStringLiteral("Annuler"));
    m.annuler.setVisible(Annuler);
    m.font.Click = std::move(Font);
    m.align.Click = [Cibles](int Index) {
      for (ui::Label* l : Cibles) l->setAlignment(Index);
    };
  };
  auto lignes = [](ui::ControlArray<ui::Label>& a) {
    std::vector<ui::Label*> v;
    for (ui::Label& l : a) v.push_back(&l);
    return v;
  };
  menu(mnuMeFSociete, "mnuMeFSociete", "&TextesSociete", "Police...", [this] {
    ShowFonts(lblSociete);
    Module1::AjusteBlocs(*this);
  }, lignes(lblSociete), true, true);
  menu(mnuMeFInfo, "mnuMeFInfo", "&TextesInfo", "Police...", [this] {
    ShowFonts(lblInfo);
    Module1::AjusteBlocs(*this);
  }, lignes(lblInfo), true, true);
  menu(mnuMeFClient, "mnuMeFClient", "&TextesClient", "Police...",
       [this] { ShowFonts(lblClient); }, lignes(lblClient), false, true);
  menu(mnuMeFSlogan, "mnuMeFSlogan", "&TextesSlogan", "Police", [this] { ShowFonts(lblSlogan); },
       {&lblSlogan}, false, true);
  menu(mnuMeFnotebas, "mnuMeFnotebas", "NoteBas", "Police", [this] { ShowFonts(lblNoteBas); },
       {&lblNoteBas}, false, false);
  menu(mnuChl, "mnuChl", "TexteChl", "Police", [this] { ShowFonts(lblChL); }, {&lblChL}, false,
       true);
  mnuMeFSociete.ordre.Click = [this](int Index) { mnuSocOrdre_Click(Index); };
  mnuMeFInfo.ordre.Click = [this](int Index) { mnuInfoOrdre_Click(Index); };

}

void FrmMain::mnuSocOrdre_Click(int Index) {
  fraSociete.ZOrder(Index);
  fraSociete.setTag(QString::number(Index));
  fraInfos.setTag(Index == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmMain::mnuInfoOrdre_Click(int Index) {
  fraInfos.ZOrder(Index);
  fraInfos.setTag(QString::number(Index));
  fraSociete.setTag(Index == 0 ? QStringLiteral("1") : QStringLiteral("0"));
}
