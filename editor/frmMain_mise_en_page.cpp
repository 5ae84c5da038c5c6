// The printed page of the open document: every control the composers of docprint/ read, copied
// into one value (document/mise_en_page.h) as the window shows it, in this one function.
#include <utility>

#include "core/Module1_etat.h"
#include "core/chemins.h"
#include "docprint/composition.h"
#include "document/recalcul.h"
#include "editor/frmMain.h"
#include "platform/regional.h"

namespace {

using document::Cadre;
using document::MiseEnPage;

// A control's place, size, font, colours and visibility, with Texte.
Cadre Copie(const ui::Control& c, const QString& Texte = QString()) {
  Cadre x;
  x.texte = Texte;
  x.left = c.left();
  x.top = c.top();
  x.width = c.width();
  x.height = c.height();
  x.police = docprint::Police(c.font());
  x.couleur = c.foreColor();
  x.fond = c.backColor();
  x.visible = c.visible();
  return x;
}

Cadre Copie(const ui::Label& l) {
  Cadre x = Copie(static_cast<const ui::Control&>(l), l.caption());
  x.alignement = l.alignment();
  x.bordure = l.borderStyle();
  return x;
}

Cadre Copie(const ui::TextBox& t) {
  Cadre x = Copie(static_cast<const ui::Control&>(t), t.text());
  x.alignement = t.alignment();
  x.bordure = t.borderStyle();
  return x;
}

// The file of a picture of the page: the file of this computer a stored Windows path means; ""
// when its path leads out of the data folder (the window that loaded it has told the user).
QString FichierImage(const ui::Image& i) {
  return chemins::LocaliseDedans(i.tag(), Module1::DataPath, QString());
}

// A picture: its file as text. One whose path is refused is absent: it prints nothing.
Cadre Copie(const ui::Image& i) {
  Cadre x = Copie(static_cast<const ui::Control&>(i), FichierImage(i));
  if (x.texte.isEmpty() && !i.tag().trimmed().isEmpty()) x.visible = false;
  return x;
}

template <class C, size_t N>
void CopieTout(std::array<Cadre, N>& Dst, const ui::ControlArray<C>& Src) {
  for (size_t k = 0; k < N; ++k) Dst[k] = Copie(Src[static_cast<int>(k)]);
}

bool Coche(const ui::CheckBox& c) { return c.value() == ui::vbChecked; }

// Empties the lines of the company (or information, when Info) block that show the placeholder of
// the interface-language file.
template <size_t N>
void SansIndicatifs(std::array<Cadre, N>& Lignes, bool Info) {
  for (size_t n = 0; n < N; ++n) {
    const QString indicatif = FrmMain::TexteIndicatif(Info, static_cast<int>(n));
    if (!indicatif.isEmpty() && Lignes[n].texte == indicatif) Lignes[n].texte.clear();
  }
}

}  // namespace

MiseEnPage FrmMain::MiseEnPageImprimee() {
  MiseEnPage p;
  // Single controls, control by field.
  for (auto [champ, l] : {std::pair{&MiseEnPage::lblSlogan, &lblSlogan},
                          std::pair{&MiseEnPage::lblDate, &lblDate},
                          std::pair{&MiseEnPage::Label9, &Label9},
                          std::pair{&MiseEnPage::Label3, &Label3},
                          std::pair{&MiseEnPage::lblNoteBas, &lblNoteBas},
                          std::pair{&MiseEnPage::lblRemarque, &lblRemarque},
                          std::pair{&MiseEnPage::lblChL, &lblChL}})
    p.*champ = Copie(*l);
  for (auto [champ, t] : {std::pair{&MiseEnPage::txtTitre, &txtTitre},
                          std::pair{&MiseEnPage::txtTotalHT, &txtTotalHT},
                          std::pair{&MiseEnPage::txtBrut, &txtBrut},
                          std::pair{&MiseEnPage::txtTVA, &txtTVA},
                          std::pair{&MiseEnPage::txtTotTVA, &txtTotTVA},
                          std::pair{&MiseEnPage::txtAutreT, &txtAutreT},
                          std::pair{&MiseEnPage::txtAutre, &txtAutre},
                          std::pair{&MiseEnPage::txtTitreAvoir, &txtTitreAvoir},
                          std::pair{&MiseEnPage::txtMontantAvoir, &txtMontantAvoir},
                          std::pair{&MiseEnPage::txtTotalTTC, &txtTotalTTC},
                          std::pair{&MiseEnPage::txtNet, &txtNet},
                          std::pair{&MiseEnPage::txtTPaiement, &txtTPaiement}})
    p.*champ = Copie(*t);
  for (auto [champ, c] : {std::pair<Cadre MiseEnPage::*, const ui::Control*>{
                              &MiseEnPage::fraSociete, &fraSociete},
                          {&MiseEnPage::fraInfos, &fraInfos},
                          {&MiseEnPage::fraClient, &fraClient},
                          {&MiseEnPage::fraDate, &fraDate},
                          {&MiseEnPage::fraEcheance, &fraEcheance},
                          {&MiseEnPage::DTPicker1, &DTPicker1},
                          {&MiseEnPage::DTPicker2, &DTPicker2}})
    p.*champ = Copie(*c);
  for (auto [champ, coche] : {std::pair{&MiseEnPage::chkTitres, &chkTitres},
                              std::pair{&MiseEnPage::chkCadreTitre, &chkCadreTitre},
                              std::pair{&MiseEnPage::chkImages, &chkImages},
                              std::pair{&MiseEnPage::chkSansTVA, &chkSansTVA},
                              std::pair{&MiseEnPage::chkDetTVA, &chkDetTVA},
                              std::pair{&MiseEnPage::chkChL, &chkChL},
                              std::pair{&MiseEnPage::chkMasqueR, &chkMasqueR},
                              std::pair{&MiseEnPage::chkMasqueCol1, &chkMasqueCol1}})
    p.*champ = Coche(*coche);

  // Control arrays. A line of the company block still showing its placeholder is shown on the
  // screen only: it prints nothing.
  CopieTout(p.lblSociete, lblSociete);
  CopieTout(p.lblInfo, lblInfo);
  SansIndicatifs(p.lblSociete, false);
  SansIndicatifs(p.lblInfo, true);
  CopieTout(p.lblClient, lblClient);
  CopieTout(p.lblRefTitre, lblRefTitre);
  CopieTout(p.txtRef, txtRef);
  for (size_t n = 0; n < 4; ++n) p.fraRef[n] = Copie(fraRef[static_cast<int>(n)]);
  CopieTout(p.txtCol, txtCol);
  CopieTout(p.lblTVA, lblTVA);
  for (int k = 1; k <= 3; ++k) p.taux[static_cast<size_t>(k)] = lblTVA[4 * k + 2].tag();
  for (int k : lblTPaiement.indices()) p.lblTPaiement.push_back(Copie(lblTPaiement[k]));
  for (int k : lblPaiement.indices()) {
    p.lblPaiement.push_back(Copie(lblPaiement[k]));
    p.montantsPaiements.push_back(lblPaiement[k].tag());
  }
  recalcul::LitSymboleMonnaie();
  p.symbole = Module1::SymboleMonnaie;
  p.placeSymbole = Module1::PlaceMonnaie;

  // The pictures: their frames, their files as text.
  p.fraImg = Copie(fraImg, FichierImage(imgLogo));
  p.imgBas = Copie(imgBas);

  // Kind, number and dates.
  p.ucNFact1 = Copie(ucNFact1, ucNFact1.text());
  p.ucNFact1.alignement = static_cast<int>(platform::regional::toWhole(ucNFact1.align()));
  p.ucNFact1.couleur = ucNFact1.textColor();
  p.genres = {ucNFact1.list(0), ucNFact1.list(1)};
  p.couleursGenres = {ucNFact1.foreColor1(), ucNFact1.foreColor2()};
  p.genre = ucNFact1.FD;
  p.numero = ucNFact1.Numero;
  p.dateDocument = DTPicker1.value();
  p.dateCourte = DTPicker1.format() == ui::dtpShortDate;
  p.dateEcheance = DTPicker2.value();
  p.echeanceCourte = DTPicker2.format() == ui::dtpShortDate;
  p.langue = cmbLangue.listIndex();
  p.nombreLangues = cmbLangue.listCount();
  p.codeDecimales = CodeDecimales();

  // The lines.
  for (int i : txtN.indices()) {
    document::LigneImprimee l;
    l.txtN = Copie(txtN[i]);
    l.txtD = Copie(txtD[i]);
    l.txtU = Copie(txtU[i]);
    l.txtR = Copie(txtR[i]);
    l.txtQ = Copie(txtQ[i]);
    l.txtM = Copie(txtM[i]);
    l.cmbTVA = Copie(cmbTVA[i], TauxTVA(cmbTVA[i].listIndex()));
    l.imgArt = Copie(imgArt[i]);
    l.sousTotal = txtN[i].tag();
    l.prixBrut = txtU[i].tag();
    l.montantBrut = txtM[i].tag();
    l.codeTVA = cmbTVA[i].listIndex();
    p.lignes.push_back(std::move(l));
  }
  return p;
}
