// The print entry of the open quote or invoice: page set-up, the header repeated on every page
// (logo, slogan, company, company information, client, dates, number), the reference boxes of the
// first page, the body, the footer text, then the preview or the print. One error handler for the
// whole run.
#include <QFileInfo>
#include <QImage>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "editor/modFiles_param.h"
#include "docprint/composition.h"
#include "docprint/modPrintCode_devis.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "editor/frmMain.h"
#include "ui/dialogs.h"

namespace rg = platform::regional;
using docprint::Droite;
using docprint::Gauche;

namespace {

// A header block repeated on every page: no frame, no fill, no strike-through.
void Bloc(const QString& Texte, const ui::Control& Cadre, double Bas, bool WordWrap, int Align,
          int Couleur, const QString& Police, double Taille, bool Gras, bool Italique,
          bool Souligne = false) {
  modPrint::PrintJob->Repeats.AddLabel(Texte, Gauche(Cadre), Cadre.top() / 55.0, Droite(Cadre),
                                      Bas, WordWrap, Align, Couleur, Police, Taille, Gras,
                                      Italique, Souligne, false, 0, 0, 0, 0, 1);
}

double Bas(const ui::Control& c) { return (c.top() + c.height()) / 55.0; }

QString Lignes(const ui::ControlArray<ui::Label>& l, std::initializer_list<int> n) {
  QStringList t;
  for (int k : n) t << l[k].caption();
  return t.join(u'\n');
}

QString DateImprimee(const ui::DTPicker& d) {
  return rg::formatDate(d.value(), d.format() == ui::dtpShortDate ? QStringLiteral("Short Date")
                                                                   : QStringLiteral("dd mmmm yyyy"));
}

// The logo, when its frame is shown and its file exists; a picture that cannot be read is left out.
void Logo(FrmMain& f) {
  const QString chemin = f.imgLogo.tag();
  if (!f.fraImg.visible() || chemin.isEmpty() || !platform::paths::fileExists(chemin)) return;
  const QImage image(platform::paths::resolve(chemin));
  if (image.isNull()) return;
  modPrint::PrintJob->Repeats.AddImage(image, Gauche(f.fraImg), f.fraImg.top() / 55.0,
                                       f.fraImg.width() / 55.0, f.fraImg.height() / 55.0);
}

void EnTete(FrmMain& f) {
  Logo(f);
  const ui::Label& s = f.lblSlogan;
  Bloc(s.caption(), s, Bas(s), true, modPrintCode::AlignImpression(s.alignment()), s.foreColor(),
       s.fontName(), s.fontSize(), s.fontBold(), s.fontItalic(), s.fontUnderline());
  const ui::Label& s0 = f.lblSociete[0];
  Bloc(Lignes(f.lblSociete, {0, 1, 2, 3}), f.fraSociete, Bas(f.fraSociete), false,
       modPrintCode::AlignImpression(s0.alignment()), 0, s0.fontName(), s0.fontSize(),
       s0.fontBold(), s0.fontItalic());
  const ui::Label& i0 = f.lblInfo[0];
  Bloc(Lignes(f.lblInfo, {0, 1, 2, 3, 4, 5}), f.fraInfos, Bas(f.fraInfos), false,
       modPrintCode::AlignImpression(i0.alignment()), 0, i0.fontName(), i0.fontSize(),
       i0.fontBold(), i0.fontItalic());
  const ui::Label& c0 = f.lblClient[0];
  QString client;
  for (int k : {0, 1, 2, 3, 5}) client += f.lblClient[k].caption() + u'\n';
  client += u'\n' + f.lblClient[4].caption() + u'\n';
  Bloc(client, f.fraClient, (f.fraClient.top() + 1.15 * f.fraClient.height()) / 55.0, false,
       modPrintCode::AlignImpression(c0.alignment()), 0, c0.fontName(), c0.fontSize(),
       c0.fontBold(), c0.fontItalic());
  Bloc(f.lblDate.caption() + u' ' + DateImprimee(f.DTPicker1), f.fraDate, Bas(f.fraDate), false,
       0, 0, f.DTPicker1.fontName(), f.DTPicker1.fontSize(), f.DTPicker1.fontBold(),
       f.DTPicker1.fontItalic());
  if (f.fraEcheance.visible())
    Bloc(f.Label9.caption() + u' ' + DateImprimee(f.DTPicker2), f.fraEcheance,
         Bas(f.fraEcheance), false, 0, 0, f.DTPicker2.fontName(), f.DTPicker2.fontSize(),
         f.DTPicker2.fontBold(), f.DTPicker2.fontItalic());
  const ucNFact& n = f.ucNFact1;
  Bloc(n.text(), n, Bas(n), false,
       modPrintCode::AlignImpression(static_cast<int>(rg::toWhole(n.align()))), n.textColor(),
       n.fontName(), n.fontSize(), true, n.fontItalic());
}

void PiedDePage() {
  const QString pied =
      modFiles::LitIni(QStringLiteral("TexteBas"), QStringLiteral("Pied"),
                       platform::paths::join(Module1::DataPath, QStringLiteral("Param.ini")),
                       QString());
  if (pied.isEmpty()) return;
  clsPrint& j = *modPrint::PrintJob;
  j.Repeats.AddLabel(pied, 0, j.PrintableHeight() - modFiles::MargePied, j.PrintableWidth() - 20,
                     j.PrintableHeight(), true, 65, 0, QStringLiteral("Arial"), 8, false, true,
                     false, false, 0, 0, 0, 0, 1);
}

// A reference title or value: the control's rectangle in the header, 30 mm higher.
template <class C>
modPrint::clsLabelAttributes& Reference(const C& c, const ui::Frame& cadre, const QString& texte) {
  const double x = rg::roundHalfEven(double(c.left()) + cadre.left());
  const double y = rg::roundHalfEven(double(c.top()) + cadre.top());
  const bool imprime = cadre.visible() && !texte.isEmpty();
  modPrint::clsLabelAttributes& b =
      docprint::Boite(imprime ? texte : QString(), x / 55.0, y / 55.0 - 30,
                      (x + c.width()) / 55.0, (y + c.height()) / 55.0 - 30);
  b.Align = 0;
  b.ForeColor = c.foreColor();
  b.FontName = c.fontName();
  b.FontSize = c.fontSize();
  b.FontBold = c.fontBold();
  b.FontItalic = c.fontItalic();
  b.CellSpacing = 0.5;
  return b;
}

}  // namespace

namespace modPrintCode {

void ImprimeReferences() {
  FrmMain& f = *frmMain;
  for (int i = 0; i < 4; ++i) {
    const ui::Label& t = f.lblRefTitre[i];
    Reference(t, f.fraRef[i], t.caption()).FontUnderline = t.fontUnderline();
  }
  for (int i = 0; i < 4; ++i) {
    const ui::TextBox& v = f.txtRef[i];
    Reference(v, f.fraRef[i], v.text()).WordWrap = true;
  }
}

void ImprimeDevisFacture(bool Preview, bool NoDialog, bool Ttc) {
  FrmMain& f = *frmMain;
  bSansTVA = f.chkSansTVA.value() == ui::vbChecked;
  QString contexte = QStringLiteral("Pas d'imprimante par défaut installée");
  bAnnuleImpression = false;
  try {
    modPrint::Printer();
    contexte.clear();
    modPrint::InitJob();
    clsPrint& j = *modPrint::PrintJob;
    j.setOrientation(1);
    j.setPageSize(9);
    j.setBottomMargin(modFiles::MargeBas);
    j.setLeftMargin(modFiles::MargeGauche);
    j.setRightMargin(modFiles::MargeDroite);
    j.setTopMargin(modFiles::MargeHaut);
    EnTete(f);
    ImprimeReferences();
    const int haut = Proche((f.txtCol[0].top() + f.txtCol[0].height()) / 55.0) - 28;
    ImprimeCorps(0, haut, Ttc);
    PiedDePage();
    if (bAnnuleImpression) return;
    if (Preview)
      j.PreviewDoc(&f, true);
    else
      j.PrintDoc(&f, !NoDialog);
  } catch (const ui::RuntimeError& e) {
    ui::MsgBox(e.description() + u'\r' + contexte, ui::vbOKOnly);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromLocal8Bit(e.what()) + u'\r' + contexte, ui::vbOKOnly);
  }
}

}  // namespace modPrintCode
