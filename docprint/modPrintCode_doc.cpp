// The custom document composer: page set-up, the elements repeated on every page (zones,
// pictures and logo above the table, column headings, column rules, footer), the rows of the
// line table with their page changes, and the elements below the table after the last row.
#include "docprint/modPrintCode_doc.h"

#include <QImage>

#include <algorithm>
#include <vector>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "docprint/composition.h"
#include "docprint/entete.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_pdf.h"
#include "document/champs_doc.h"
#include "platform/paths.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "print/texte_imprime.h"
#include "ui/control.h"
#include "ui/picture.h"

using document::MiseEnPage;
using modele_doc::Disposition;
using modele_doc::Element;
using modele_doc::Genre;

namespace {

double Mm(double Twips) { return Twips / 55.0; }

// The printed text of a zone: its own text for a free text, the field's value otherwise.
QString TexteZone(const Element& z, const MiseEnPage& Page) {
  return z.TexteLibre() ? z.Caption : champs::RemplaceBalise(z.Tag, Page);
}

// A picture of the layout, stored under the key Cle; one that cannot be read stops the print with
// its name, and one whose path leads out of the data folder is never read: it stops the print
// with the message that names the key and the value.
QImage Image(const QString& Fichier, const QString& Cle) {
  QImage image;
  // A picture named the Windows way is the data folder's file it means.
  QString refus;
  const QString ici = chemins::LocaliseDedans(Fichier, Module1::DataPath, Cle, &refus);
  if (!refus.isEmpty()) throw ui::RuntimeError(481, refus);
  if (!ici.isEmpty() && platform::paths::fileExists(ici)) image = ui::ReadImage(ici);
  if (image.isNull())
    throw ui::RuntimeError(481, QStringLiteral("L'image « %1 » est introuvable ou illisible.")
                                    .arg(Fichier));
  return image;
}

// The key of the layout's picture number k (from 0).
QString CleImage(size_t k) { return QStringLiteral("img_Path%1").arg(k + 1); }

// The company logo of the main window's page: null when the layout shows none or its file is
// gone (then it is left out without a word), or when its path leads out of the data folder (then
// the user is told).
QImage Logo(const Disposition& Doc, const MiseEnPage& Page) {
  const QString& chemin = Page.fraImg.texte;
  if (!Doc.logo || chemin.isEmpty() || platform::paths::fileMissing(chemin)) return {};
  return docprint::ImageDeLaPage(chemin, QStringLiteral("Le logo « %1 » n'est pas imprimé"));
}

// The data cell of column k (from 0), the template's when the layout lacks it.
const Element& Donnee(const Disposition& Doc, size_t k) {
  static const Element gabarit = modele_doc::Gabarit(Genre::Donnee);
  return k < Doc.donnees.size() ? Doc.donnees[k] : gabarit;
}

// The style of a cell or zone queued after the headings: the element's colour and font (its
// underline included), 0.5 mm cell spacing, a solid fill in its background colour.
void StyleCellule(modPrint::clsLabelAttributes& b, const Element& e) {
  b.ForeColor = e.ForeColor;
  b.FontName = e.FontName;
  b.FontSize = e.FontSize;
  b.FontBold = e.FontBold;
  b.FontItalic = e.FontItalic;
  b.FontUnderline = e.FontUnderline;
  b.CellSpacing = 0.5;
  b.FillColor = e.BackColor;
  b.FillStyle = 0;
}

// Page objects are measured from the top margin; the layout's places from the top of the
// printable page. This is the shift between the two (30 mm with the default margin).
double DecalageHaut() { return modPrint::PrintJob->TopMargin(); }

// One cell of a table row as the row prints it: the template's turn (no column, the article
// picture) first, then each column the row shows.
struct CelluleDoc {
  const Element* colonne = nullptr;
  const Element* donnee = nullptr;  // the column's data cell: its style and alignment
  QString texte;
  int gauche = 0, largeur = 0;  // twips
  bool formatLigne = false;     // styled as the line's description
  int bordure = 0;
};

// The cells of row i: a title or sub-total line's description covers the whole table (W twips
// from G); wider than 8500 twips it leaves out the later columns, else only the amounts print
// over it.
std::vector<CelluleDoc> CellulesDeLaLigne(const Disposition& Doc, const MiseEnPage& Page, int i,
                                          int W, int G, bool F) {
  std::vector<CelluleDoc> cellules(1);
  bool large = false, montants = false;
  for (size_t k = 1; k <= Doc.entetes.size(); ++k) {
    const Element* col = &Doc.entetes[k - 1];
    CelluleDoc c;
    if (large) continue;
    if (montants) {
      if (col->Tag != QLatin1String("<Col5>") && col->Tag != QLatin1String("<Art11>")) continue;
      c.formatLigne = F;
    }
    c.colonne = col;
    c.texte = champs::TexteColonne(i, col->Tag, Page);
    const int w = modPrintCode::LargeurColonne(Page, i, col->Tag);
    c.gauche = col->Left;
    c.largeur = col->Width;
    if (w > 7400) {
      c.gauche = G;
      c.largeur = W;
      (w > 8500 ? large : montants) = true;
    }
    if (c.largeur == W && F) c.formatLigne = true;
    c.donnee = &Donnee(Doc, k - 1);
    c.bordure = large || montants ? 1 : Doc.Tabl_Cadre == 1 ? c.donnee->BorderStyle : 0;
    cellules.push_back(c);
  }
  return cellules;
}

// The height in millimetres of a row: its description box's on screen, or more when the text of
// one of its cells, printed by the print's rule, needs more (under the article picture when it has
// one), with half a millimetre for the rounding of its foot.
double HauteurLigneDoc(const document::LigneImprimee& L, const std::vector<CelluleDoc>& Cellules,
                       bool Image) {
  double h = Mm(L.txtD.height);
  for (const CelluleDoc& c : Cellules) {
    if (!c.colonne || c.texte.isEmpty()) continue;
    const modPrint::PoliceTexte police =
        c.formatLigne ? modPrint::PoliceTexte{L.txtD.police.nom, L.txtD.police.taille, L.txtD.police.gras,
                                              L.txtD.police.italique, L.txtD.police.souligne, false}
                      : modPrint::PoliceTexte{c.donnee->FontName, c.donnee->FontSize, c.donnee->FontBold,
                                              c.donnee->FontItalic, c.donnee->FontUnderline, false};
    const double texte = modPrint::HauteurMm(c.texte, police, Mm(c.largeur) - 1.0,
                                             modPrintCode::AlignImpression(c.donnee->Alignment));
    h = std::max(h, (Image ? 5 : 0) + texte + 1.5);
  }
  return h;
}

// The elements above the table, the headings, the rules and the footer, on every page.
void Repetes(const Disposition& Doc, const MiseEnPage& Page, int T) {
  clsPrint& j = *modPrint::PrintJob;
  const std::int32_t fondGabarit = modele_doc::Gabarit(Genre::Zone).BackColor;
  for (const Element& z : Doc.zones) {
    if (z.Top >= T) continue;
    // A zone of its own background prints as a filled box, framed in black when it has a
    // border and in white otherwise; a zone of the page's background prints no box at all.
    const bool fond = z.BackColor != fondGabarit;
    const int bordure = fond ? 1 : 0;
    const int couleurBordure = fond && z.BorderStyle == 0 ? 0xFFFFFF : 0;
    j.Repeats.AddLabel(TexteZone(z, Page), Mm(z.Left), Mm(z.Top), Mm(z.Left + z.Width),
                       Mm(z.Top + z.Height), true, modPrintCode::AlignImpression(z.Alignment),
                       z.ForeColor, z.FontName, z.FontSize, z.FontBold, z.FontItalic,
                       z.FontUnderline, false, bordure, 0, couleurBordure, z.BackColor, 0);
  }
  for (size_t k = 0; k < Doc.images.size(); ++k)
    if (const Element& i = Doc.images[k]; i.Top + i.Height <= T)
      j.Repeats.AddImage(Image(i.Picture, CleImage(k)), Mm(i.Left), Mm(i.Top), Mm(i.Width),
                         Mm(i.Height));
  if (Doc.logo && Doc.logo->Top + Doc.logo->Height <= T) {
    const QImage logo = Logo(Doc, Page);
    const Element& l = *Doc.logo;
    if (!logo.isNull()) j.Repeats.AddImage(logo, Mm(l.Left), Mm(l.Top), Mm(l.Width), Mm(l.Height));
  }
  for (const Element& c : Doc.entetes)
    j.Repeats.AddLabel(c.Caption, Mm(c.Left), Mm(T + c.Top), Mm(c.Left + c.Width),
                       Mm(T + c.Top + c.Height), true, modPrintCode::AlignImpression(c.Alignment),
                       c.ForeColor, c.FontName, c.FontSize, c.FontBold, c.FontItalic,
                       c.FontUnderline, false, c.BorderStyle, 0, 0, c.BackColor, 0);
}

// The vertical rules of the standard borders: a frame from each heading's bottom down to the
// table's bottom, on every page.
void Regles(const Disposition& Doc) {
  if (Doc.entetes.empty() || Doc.Tabl_Cadre != 0) return;
  const Element& t = Doc.tableau;
  for (const Element& c : Doc.entetes)
    modPrint::PrintJob->Repeats.AddLabel(
        QString(), Mm(c.Left), modPrintCode::Proche(Mm(c.Top + c.Height + t.Top)),
        Mm(c.Left + c.Width), modPrintCode::Proche(Mm(t.Top + t.Height)), false, 0, 0, QString(),
        0, false, false, false, false, 1, 0, 0, 0, 1);
}

// The print queue and the PDF printer name the document after its layout and number.
QString NomDocument(const Disposition& Doc, const MiseEnPage& Page) {
  return modPrintCode::NomPDF(Doc.Nom.isEmpty() ? QStringLiteral("Rappel") : Doc.Nom, Page.numero,
                              Page.dateDocument);
}

}  // namespace

namespace modPrintCode {

int NumeroColonne(const QString& Balise) {
  const qsizetype n = Balise.size();
  if (n >= 3 && Balise[n - 3].isDigit() && Balise[n - 2].isDigit())
    return Balise.mid(n - 3, 2).toInt();
  if (n >= 2 && Balise[n - 2].isDigit()) return Balise[n - 2].digitValue();
  return -1;
}

int LargeurColonne(const MiseEnPage& Page, int Ligne, const QString& Balise) {
  if (Ligne < 0 || Ligne >= static_cast<int>(Page.lignes.size())) return 0;
  const document::LigneImprimee& L = Page.lignes[static_cast<size_t>(Ligne)];
  switch (NumeroColonne(Balise)) {
    case 0: return L.txtN.width;
    case 1: return L.txtD.width;
    case 2: return L.txtU.width;
    case 3: return L.txtR.width;
    case 4: return L.txtQ.width;
    case 5: return L.txtM.width;
    default: return 0;
  }
}

int GaucheColonnes(const Disposition& Doc) {
  int g = 5000;
  for (const Element& c : Doc.entetes) g = std::min(g, c.Left);
  return g;
}

int LargeurTableau(const Disposition& Doc) {
  if (Doc.entetes.empty()) return 0;
  int d = 0;
  for (const Element& c : Doc.entetes) d = std::max(d, c.Left + c.Width);
  return d - GaucheColonnes(Doc);
}

void ImprimeLignesDoc(const Disposition& Doc, const MiseEnPage& Page, int Debut, int Y) {
  clsPrint& j = *modPrint::PrintJob;
  // The job always holds a page object, even for a document without line.
  j.Labels.Add(QString(), 0, Y, 1, 1, true);
  const double decalage = DecalageHaut();
  const Element& t = Doc.tableau;

  if (Doc.TableauVisible()) {
    const int W = LargeurTableau(Doc);
    const int G = GaucheColonnes(Doc);
    const bool F = Doc.Tabl_Titre == 1;
    // A row ending below this (mm, page objects) goes to the next page.
    const double limite = Mm(t.Top + t.Height) - (decalage - 1);
    const int n = static_cast<int>(Page.lignes.size());
    int y = Y;
    for (int i = std::max(Debut, 0); i < n; ++i) {
      const document::LigneImprimee& L = Page.lignes[static_cast<size_t>(i)];
      const std::vector<CelluleDoc> cellules = CellulesDeLaLigne(Doc, Page, i, W, G, F);
      const double hauteur = HauteurLigneDoc(L, cellules, Doc.imageArticle.has_value() && !L.imgArt.texte.isEmpty());
      int bas = y;
      // The template's turn first (the article picture), then each column.
      bool image = true;
      for (const CelluleDoc& c : cellules) {
        int haut = y;
        bas = Proche(hauteur + y);
        // A row that does not fit starts again at the table's start on a new page; a row taller
        // than the table stays where it starts instead of adding page after page.
        if (bas > limite && y != Y) {
          j.PageBreaks.Add();
          y = haut = Y;
          bas = Proche(hauteur + Y);
        }
        if (image) {
          image = false;
          const std::optional<Element>& a = Doc.imageArticle;
          if (a && !L.imgArt.texte.isEmpty()) {
            y += 5;
            const double h = Mm(a->Height) - 1;
            j.Images.Add(Image(L.imgArt.texte, QStringLiteral("Img%1").arg(i)), Mm(a->Left) + 0.5,
                         y, Mm(a->Width) - 1, h, true);
            bas = Proche(h + y);
          }
          if (!c.colonne) continue;
        }
        modPrint::clsLabelAttributes& b =
            j.Labels.Add(c.texte, Mm(c.gauche), haut, Mm(c.gauche + c.largeur), bas, true);
        if (c.formatLigne) {
          docprint::StyleCellule(b, L.txtD);
          b.FontUnderline = L.txtD.police.souligne;
        } else {
          StyleCellule(b, *c.donnee);
        }
        b.Align = AlignImpression(c.donnee->Alignment);
        b.BorderWidth = c.bordure;
        b.WordWrap = true;
        // The next row follows the computed bottom: a PDF printer's shift of the stored place
        // does not add up from row to row.
      }
      y = bas;
    }
  }

  // Below the table's band, once, after the last row.
  int h = Doc.TableauVisible() ? t.Height : 0;
  if (h > 60) h -= 60;
  const int fin = t.Top + h;
  const auto haut = [&](const Element& e) { return Proche(Mm(e.Top) - (decalage - 1)); };
  for (const Element& z : Doc.zones) {
    if (z.Top <= fin) continue;
    const int top = haut(z);
    modPrint::clsLabelAttributes& b = j.Labels.Add(
        TexteZone(z, Page), Mm(z.Left), top, Mm(z.Left + z.Width), Mm(z.Height) + top, true);
    StyleCellule(b, z);
    b.Align = AlignImpression(z.Alignment);
    b.BorderWidth = z.BorderStyle;
    b.WordWrap = true;
  }
  for (size_t k = 0; k < Doc.images.size(); ++k)
    if (const Element& i = Doc.images[k]; i.Top > fin)
      j.Images.Add(Image(i.Picture, CleImage(k)), Mm(i.Left), haut(i), Mm(i.Width), Mm(i.Height),
                   true);
  if (Doc.logo && Doc.logo->Top > fin) {
    const QImage logo = Logo(Doc, Page);
    const Element& l = *Doc.logo;
    if (!logo.isNull()) j.Images.Add(logo, Mm(l.Left), haut(l), Mm(l.Width), Mm(l.Height), true);
  }
}

void ImprimeDocument(const Disposition& Doc, const MiseEnPage& Page, bool Preview, bool NoDialog,
                     ui::Form* Proprietaire) {
  // Printed on the PDF printer without a name to write to, the layout's name and the document's
  // number are proposed in the year's PDF folder.
  struct NomPropose {
    explicit NomPropose(const QString& Nom) {
      modPrint::ProposeFichierPDF(Nom, platform::paths::resolve(Module1::DossiersFactures[4]));
    }
    ~NomPropose() { modPrint::ProposeFichierPDF(QString(), QString()); }
  } nomPropose(NomDocument(Doc, Page));
  docprint::Execute([&] {
    docprint::PreparePage();
    modPrint::PrintJob->DocName = NomDocument(Doc, Page);
    const int T = Doc.tableau.Top;
    Repetes(Doc, Page, T);
    // The bottom of the last heading (the template's without column) starts the rows.
    const Element gabarit = modele_doc::Gabarit(Genre::Entete);
    const Element& derniere = Doc.entetes.empty() ? gabarit : Doc.entetes.back();
    const int H = T + derniere.Top + derniere.Height;
    ImprimeLignesDoc(Doc, Page, 0, Proche(Proche(Mm(H)) - DecalageHaut()));
    Regles(Doc);
    docprint::PiedDePage();
    docprint::Sortie(Preview, NoDialog, Proprietaire);
  });
}

}  // namespace modPrintCode
