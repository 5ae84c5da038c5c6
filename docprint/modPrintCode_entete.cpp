// The print entry of a quote or invoice: page set-up, the header repeated on every page (logo,
// slogan, company, company information, client, dates, number), the reference boxes of the first
// page, the body, the footer text, then the preview or the print. One error handler for the
// whole run.
#include <QFileInfo>
#include <QImage>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "docprint/composition.h"
#include "docprint/entete.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_pdf.h"
#include "document/bloc_client.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "ui/dialogs.h"
#include "ui/picture.h"

namespace rg = platform::regional;
using docprint::Bas;
using docprint::Cadre;
using docprint::Droite;
using docprint::Gauche;
using docprint::MiseEnPage;

namespace {

// A header block repeated on every page: no frame, no fill, no strike-through.
void Bloc(const QString& Texte, const Cadre& Place, double Bas, bool WordWrap, int Align,
          int Couleur, const document::Police& p, bool Gras, bool Souligne = false) {
  modPrint::PrintJob->Repeats.AddLabel(Texte, Gauche(Place), Place.top / 55.0, Droite(Place), Bas,
                                       WordWrap, Align, Couleur, p.nom, p.taille, Gras, p.italique,
                                       Souligne, false, 0, 0, 0, 0, 1);
}

template <size_t N>
QString Lignes(const std::array<Cadre, N>& l, std::initializer_list<int> n) {
  QStringList t;
  for (int k : n) t << l[static_cast<size_t>(k)].texte;
  return t.join(u'\n');
}

}  // namespace

namespace docprint {

QString DateImprimee(const QDate& d, bool Courte) {
  return rg::formatDate(d, Courte ? QStringLiteral("Short Date") : QStringLiteral("dd mmmm yyyy"));
}

QString DateImprimee(const QString& d, bool Courte) {
  const auto date = rg::toDate(d);
  return date ? DateImprimee(*date, Courte) : d;
}

namespace {

// The logo, when allowed and its file exists; a picture that cannot be read is left out.
void Logo(const MiseEnPage& p, bool Permis) {
  const Cadre& f = p.fraImg;
  const QString& chemin = f.texte;
  if (!Permis || chemin.isEmpty() || platform::paths::fileMissing(chemin)) return;
  const QImage image = ImageDeLaPage(chemin, QStringLiteral("Le logo « %1 » n'est pas imprimé"));
  if (image.isNull()) return;
  modPrint::PrintJob->Repeats.AddImage(image, Gauche(f), f.top / 55.0, f.width / 55.0,
                                       f.height / 55.0);
}

}  // namespace

QImage ImageImprimee(const QString& Chemin, QString& Raison) {
  int cause = 0;
  const QImage image = ui::ReadImage(Chemin, &cause);
  Raison = image.isNull() ? platform::chemin_donnees::RaisonRefus(cause) : QString();
  return image;
}

QImage ImageDeLaPage(const QString& Chemin, const QString& Refus) {
  QString raison;
  const QImage image = ImageImprimee(Chemin, raison);
  if (!raison.isEmpty())
    ui::MsgBox(Refus.arg(platform::paths::toNative(Chemin)) + QStringLiteral(" : ") + raison + u'.',
               ui::vbOKOnly | ui::vbExclamation);
  return image;
}

void PreparePage() {
  modPrint::InitJob();
  clsPrint& j = *modPrint::PrintJob;
  j.setOrientation(1);
  j.setPageSize(9);
  j.setBottomMargin(modFiles::MargeBas);
  j.setLeftMargin(modFiles::MargeGauche);
  j.setRightMargin(modFiles::MargeDroite);
  j.setTopMargin(modFiles::MargeHaut);
}

void EnTete(const MiseEnPage& p, const EnTeteDocument& e) {
  Logo(p, e.logo);
  const Cadre& s = p.lblSlogan;
  Bloc(s.texte, s, Bas(s), true, modPrintCode::AlignImpression(s.alignement), s.couleur, s.police,
       s.police.gras, s.police.souligne);
  const Cadre& s0 = p.lblSociete[0];
  Bloc(Lignes(p.lblSociete, {0, 1, 2, 3}), p.fraSociete, Bas(p.fraSociete), false,
       modPrintCode::AlignImpression(s0.alignement), 0, s0.police, s0.police.gras);
  const Cadre& i0 = p.lblInfo[0];
  Bloc(Lignes(p.lblInfo, {0, 1, 2, 3, 4, 5}), p.fraInfos, Bas(p.fraInfos), false,
       modPrintCode::AlignImpression(i0.alignement), 0, i0.police, i0.police.gras);
  const Cadre& c0 = p.lblClient[0];
  const Cadre& fc = p.fraClient;
  Bloc(e.client, fc, (fc.top + 1.15 * fc.height) / 55.0, false,
       modPrintCode::AlignImpression(c0.alignement), 0, c0.police, c0.police.gras);
  Bloc(p.lblDate.texte + u' ' + e.date, p.fraDate, Bas(p.fraDate), false, 0, 0,
       p.DTPicker1.police, p.DTPicker1.police.gras);
  if (e.echeance && p.fraEcheance.visible)
    Bloc(p.Label9.texte + u' ' + DateImprimee(p.dateEcheance, p.echeanceCourte), p.fraEcheance,
         Bas(p.fraEcheance), false, 0, 0, p.DTPicker2.police, p.DTPicker2.police.gras);
  const Cadre& n = p.ucNFact1;
  Bloc(e.numero, n, Bas(n), false, modPrintCode::AlignImpression(n.alignement), n.couleur,
       n.police, true);
}

void PiedDePage() {
  const QString pied =
      modFiles::LitIni(QStringLiteral("TexteBas"), QStringLiteral("Pied"),
                       Module1::FichierParam(Module1::DataPath), QString());
  if (pied.isEmpty()) return;
  clsPrint& j = *modPrint::PrintJob;
  j.Repeats.AddLabel(pied, 0, j.PrintableHeight() - modFiles::MargePied, j.PrintableWidth() - 20,
                     j.PrintableHeight(), true, 65, 0, QStringLiteral("Arial"), 8, false, true,
                     false, false, 0, 0, 0, 0, 1);
}

void Execute(const std::function<void()>& Compose) {
  QString contexte = QStringLiteral("Pas d'imprimante par défaut installée");
  try {
    modPrint::Printer();
    contexte.clear();
    Compose();
  } catch (const ui::RuntimeError& e) {
    ui::MsgBox(e.description() + u'\r' + contexte, ui::vbOKOnly);
  } catch (const std::exception& e) {
    ui::MsgBox(QString::fromLocal8Bit(e.what()) + u'\r' + contexte, ui::vbOKOnly);
  }
}

void Sortie(bool Preview, bool NoDialog, ui::Form* Proprietaire) {
  clsPrint& j = *modPrint::PrintJob;
  if (Preview)
    j.PreviewDoc(Proprietaire, true);
  else
    j.PrintDoc(Proprietaire, !NoDialog);
}

}  // namespace docprint

namespace {

// A reference title or value: the box's rectangle in the header, 30 mm higher. Its text prints
// when the box is shown, holds a text and Rempli (the box has a value).
modPrint::clsLabelAttributes& Reference(const Cadre& c, const Cadre& cadre, bool Rempli) {
  const double x = rg::roundHalfEven(double(c.left) + cadre.left);
  const double y = rg::roundHalfEven(double(c.top) + cadre.top);
  const bool imprime = cadre.visible && Rempli && !c.texte.isEmpty();
  modPrint::clsLabelAttributes& b =
      docprint::Boite(imprime ? c.texte : QString(), x / 55.0, y / 55.0 - 30,
                      (x + c.width) / 55.0, (y + c.height) / 55.0 - 30);
  b.Align = 0;
  b.ForeColor = c.couleur;
  b.FontName = c.police.nom;
  b.FontSize = c.police.taille;
  b.FontBold = c.police.gras;
  b.FontItalic = c.police.italique;
  b.CellSpacing = 0.5;
  return b;
}

}  // namespace

namespace modPrintCode {

void ImprimeReferences(const MiseEnPage& Page) {
  // A box without a value prints nothing, its title included: an empty "n° de commande" tells the
  // client nothing.
  auto rempli = [&Page](size_t i) { return !Page.txtRef[i].texte.trimmed().isEmpty(); };
  for (size_t i = 0; i < 4; ++i) {
    const Cadre& t = Page.lblRefTitre[i];
    Reference(t, Page.fraRef[i], rempli(i)).FontUnderline = t.police.souligne;
  }
  for (size_t i = 0; i < 4; ++i) Reference(Page.txtRef[i], Page.fraRef[i], rempli(i)).WordWrap = true;
}

void ImprimeDevisFacture(const MiseEnPage& PageFenetre, bool Preview, bool NoDialog, bool Ttc,
                         ui::Form* Proprietaire) {
  // With prices including VAT the unit-price title says so, on a copy of the page.
  MiseEnPage copieTtc;
  if (Ttc) {
    copieTtc = PageFenetre;
    copieTtc.txtCol[2].texte = TitrePrixTTC(copieTtc.txtCol[2].texte);
  }
  const MiseEnPage& Page = Ttc ? copieTtc : PageFenetre;
  bSansTVA = Page.chkSansTVA;
  // Printed on the PDF printer without a name to write to, the document's PDF name in the year's
  // PDF folder is proposed, as "Créer un PDF" would name it.
  struct NomPropose {
    explicit NomPropose(const MiseEnPage& p) {
      modPrint::ProposeFichierPDF(NomPDF(p.genre, p.numero, p.dateDocument),
                                  platform::paths::resolve(Module1::DossiersFactures[4]));
    }
    ~NomPropose() { modPrint::ProposeFichierPDF(QString(), QString()); }
  } nomPropose(Page);
  bAnnuleImpression = false;
  docprint::Execute([&] {
    docprint::PreparePage();
    // The print queue shows the document under the name its PDF file takes.
    modPrint::PrintJob->DocName = NomPDF(Page.genre, Page.numero, Page.dateDocument);
    docprint::EnTeteDocument e;
    e.logo = Page.fraImg.visible;
    e.client = bloc_client::TexteImprime(Page.lblClient) + u'\n';
    e.date = docprint::DateImprimee(Page.dateDocument, Page.dateCourte);
    e.numero = Page.ucNFact1.texte;
    e.echeance = true;
    docprint::EnTete(Page, e);
    ImprimeReferences(Page);
    const Cadre& c0 = Page.txtCol[0];
    const int haut = Proche((c0.top + c0.height) / 55.0) - 28;
    ImprimeCorps(Page, 0, haut, Ttc);
    docprint::PiedDePage();
    if (bAnnuleImpression) return;
    docprint::Sortie(Preview, NoDialog, Proprietaire);
  });
}

}  // namespace modPrintCode
