#include "docs/menus_champs.h"

#include "ui/dialogs.h"
#include "ui/picture.h"

#include <QDir>

#include <tuple>
#include <utility>

namespace {

using insertion::Insertion;

// A caption shown as typed: "&" is no access-key mark here.
QString Litteral(const QString& Texte) {
  QString t = Texte;
  return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

MenusChamps::MenusChamps(ui::Menu& Racine, modele_doc::Concepteur& Concepteur,
                         insertion::Etat& Etat, std::function<document::MiseEnPage()> Page)
    : mnuAddTexte(Racine), mnuEntreprise(mnuAddTexte), mnuAutres(mnuAddTexte),
      mnuClients(mnuAddTexte), mnuNFact(mnuAddTexte), mnuDateF(mnuAddTexte),
      mnuEcheance(mnuAddTexte), mnuDateJ(mnuAddTexte), mnuRefs(mnuAddTexte),
      mnuRemarque(mnuAddTexte), mnuSlogan(mnuAddTexte), mnuNoteBas(mnuAddTexte),
      mnuLibre(mnuAddTexte),
      mnuTotaux(Racine), mnuBrut(mnuTotaux), mnuTVA(mnuTotaux),
      mnuTVA1(mnuTVA), mnuBaseTVA1(mnuTVA1), mnuTxTVA1(mnuTVA1), mnuTotTVA1(mnuTVA1),
      mnuTVA2(mnuTVA), mnuBaseTVA2(mnuTVA2), mnuTxTVA2(mnuTVA2), mnuTotTVA2(mnuTVA2),
      mnuTVA3(mnuTVA), mnuBaseTVA3(mnuTVA3), mnuTxTVA3(mnuTVA3), mnuTotTVA3(mnuTVA3),
      mnuTotTVA(mnuTVA), mnuAutreT(mnuTVA), mnuTotAutreT(mnuAutreT),
      mnuTotalNet(mnuTotaux), mnuNet(mnuTotalNet), mnuChl(mnuTotalNet),
      mnuDetailAcomptes(mnuTotaux), mnuAcompte(mnuTotaux), mnuSolde(mnuTotaux),
      mnuImage(Racine), mnuLogo(mnuImage), mnuImg(mnuImage),
      mnuTableau(Racine), mnuColonnes(mnuTableau),
      concepteur_(Concepteur), etat_(Etat), page_(std::move(Page)) {
  const std::pair<ui::Menu*, const char*> legendes[] = {
      {&mnuAddTexte, "ZoneTexte"}, {&mnuEntreprise, "Entreprise"}, {&mnuAutres, "Autres infos"},
      {&mnuClients, "Client"}, {&mnuNFact, "N° de facture ou devis"},
      {&mnuDateF, "Date de facture/devis"}, {&mnuEcheance, "Date d'échéance"},
      {&mnuDateJ, "Date du jour"}, {&mnuRefs, "Références"}, {&mnuRemarque, "Remarque"},
      {&mnuSlogan, "Slogan"}, {&mnuNoteBas, "Note bas de page"}, {&mnuLibre, "Texte libre"},
      {&mnuTotaux, "Totaux"}, {&mnuBrut, "Total HT"}, {&mnuTVA, "TVA / Taxes"},
      {&mnuTVA1, "TVA 1"}, {&mnuBaseTVA1, "Montant soumis"}, {&mnuTxTVA1, "Taux"},
      {&mnuTotTVA1, "Total TVA 1"}, {&mnuTVA2, "TVA 2"}, {&mnuBaseTVA2, "Montant soumis"},
      {&mnuTxTVA2, "Taux"}, {&mnuTotTVA2, "Total TVA 2"}, {&mnuTVA3, "TVA 3"},
      {&mnuBaseTVA3, "Montant soumis"}, {&mnuTxTVA3, "Taux"}, {&mnuTotTVA3, "Total TVA 3"},
      {&mnuTotTVA, "Total TVA"}, {&mnuAutreT, "Autre taxe"}, {&mnuTotAutreT, "Total Autre Taxe"},
      {&mnuTotalNet, "Total TTC"}, {&mnuNet, "Total en chiffre"}, {&mnuChl, "Total en lettre"},
      {&mnuDetailAcomptes, "Détail acomptes"}, {&mnuAcompte, "Montant payé"},
      {&mnuSolde, "Solde dû"}, {&mnuImage, "Image"}, {&mnuLogo, "Logo"}, {&mnuImg, "Image..."},
      {&mnuTableau, "Tableau articles"}, {&mnuColonnes, "Colonnes"}};
  for (const auto& [m, t] : legendes) m->setCaption(QString::fromUtf8(t));
  for (int i = 0; i < 6; ++i) mnuClient[i].setCaption(champs::EntreesClient[static_cast<size_t>(i)]);
  for (int i = 0; i < 3; ++i) mnuRef[i].setCaption(QStringLiteral("Référence %1").arg(i + 1));
  mnuRef[3].setCaption(QStringLiteral("N° de client"));
  for (int i = 7; i <= 12; ++i) mnuCol[i].setCaption(champs::EntreesArticle[static_cast<size_t>(i - 7)]);
  Relie();
  Applique();
  ChoisitImage = ImageDuDisque;
}

std::optional<MenusChamps::ImageChoisie> MenusChamps::ImageDuDisque() {
  ui::FileRequest r;
  r.initDir = QDir::homePath();
  r.filter = QStringLiteral("Images  |*.bmp;*.jpg;*.jpeg;*.gif;*.png");
  if (!ui::dialogs().fileDialog(r) || r.fileName.isEmpty()) return std::nullopt;
  bool ok = false;
  const ui::Picture image = ui::LoadPicture(r.fileName, &ok);
  if (!ok || image.isNull()) return std::nullopt;  // not a picture: nothing placed, no message
  return ImageChoisie{r.fileName, image.width(), image.height()};
}

void MenusChamps::Legendes(const document::MiseEnPage& Page) {
  for (int i = 0; i < 4; ++i)
    mnuSoc[i].setCaption(QStringLiteral("Ligne %1 : ").arg(i + 1) +
                         Litteral(Page.lblSociete[static_cast<size_t>(i)].texte));
  for (int i = 0; i < 6; ++i)
    mnuInfo[i].setCaption(QStringLiteral("Ligne %1 : ").arg(i + 1) +
                          Litteral(Page.lblInfo[static_cast<size_t>(i)].texte));
  for (int i = 0; i < 7; ++i) mnuCol[i].setCaption(Litteral(Page.txtCol[static_cast<size_t>(i)].texte));
}

void MenusChamps::Applique() {
  const champs::EtatMenus& e = etat_.menus;
  for (int i = 0; i < 4; ++i) mnuSoc[i].setEnabled(e.mnuSoc[static_cast<size_t>(i)]);
  for (int i = 0; i < 6; ++i) mnuInfo[i].setEnabled(e.mnuInfo[static_cast<size_t>(i)]);
  for (int i = 0; i < 6; ++i) mnuClient[i].setEnabled(e.mnuClient[static_cast<size_t>(i)]);
  for (int i = 0; i < 4; ++i) mnuRef[i].setEnabled(e.mnuRef[static_cast<size_t>(i)]);
  for (int i = 0; i < 13; ++i) mnuCol[i].setEnabled(e.mnuCol[static_cast<size_t>(i)]);
  const std::pair<ui::Menu*, champs::Entree> simples[] = {
      {&mnuNFact, champs::mnuNFact},       {&mnuDateF, champs::mnuDateF},
      {&mnuEcheance, champs::mnuEcheance}, {&mnuDateJ, champs::mnuDateJ},
      {&mnuRemarque, champs::mnuRemarque}, {&mnuSlogan, champs::mnuSlogan},
      {&mnuNoteBas, champs::mnuNoteBas},   {&mnuBrut, champs::mnuBrut},
      {&mnuTotTVA, champs::mnuTotTVA},     {&mnuNet, champs::mnuNet},
      {&mnuChl, champs::mnuChl},           {&mnuAcompte, champs::mnuAcompte},
      {&mnuSolde, champs::mnuSolde},       {&mnuTotAutreT, champs::mnuTotAutreT},
      {&mnuBaseTVA1, champs::mnuBaseTVA1}, {&mnuBaseTVA2, champs::mnuBaseTVA2},
      {&mnuBaseTVA3, champs::mnuBaseTVA3}, {&mnuTxTVA1, champs::mnuTxTVA1},
      {&mnuTxTVA2, champs::mnuTxTVA2},     {&mnuTxTVA3, champs::mnuTxTVA3},
      {&mnuTotTVA1, champs::mnuTotTVA1},   {&mnuTotTVA2, champs::mnuTotTVA2},
      {&mnuTotTVA3, champs::mnuTotTVA3},   {&mnuDetailAcomptes, champs::mnuDetailAcomptes},
      {&mnuLogo, champs::mnuLogo}};
  for (const auto& [m, entree] : simples) m->setEnabled(e[entree]);
}

void MenusChamps::Execute(const std::function<void(Insertion&)>& Commande) {
  const document::MiseEnPage page = page_();
  Insertion ins(concepteur_, etat_, page);
  Commande(ins);
  Applique();
  if (ApresInsertion) ApresInsertion();
}

void MenusChamps::cmdTexteLibre_Click() {
  Execute([](Insertion& i) { i.mnuLibre_Click(); });
}

void MenusChamps::cmdEntete_Click() {
  Execute([](Insertion& i) { i.cmdEntete_Click(); });
}

void MenusChamps::Relie() {
  mnuSoc.Click = [this](int Index) { Execute([Index](Insertion& i) { i.mnuSoc_Click(Index); }); };
  mnuInfo.Click = [this](int Index) { Execute([Index](Insertion& i) { i.mnuInfo_Click(Index); }); };
  mnuClient.Click = [this](int Index) {
    Execute([Index](Insertion& i) { i.mnuClient_Click(Index); });
  };
  mnuRef.Click = [this](int Index) { Execute([Index](Insertion& i) { i.mnuRef_Click(Index); }); };
  mnuCol.Click = [this](int Index) { Execute([Index](Insertion& i) { i.mnuCol_Click(Index); }); };
  const std::pair<ui::Menu*, insertion::Pas (Insertion::*)()> simples[] = {
      {&mnuNFact, &Insertion::mnuNFact_Click},       {&mnuDateF, &Insertion::mnuDateF_Click},
      {&mnuEcheance, &Insertion::mnuEcheance_Click}, {&mnuDateJ, &Insertion::mnuDateJ_Click},
      {&mnuRemarque, &Insertion::mnuRemarque_Click}, {&mnuSlogan, &Insertion::mnuSlogan_Click},
      {&mnuNoteBas, &Insertion::mnuNoteBas_Click},   {&mnuLibre, &Insertion::mnuLibre_Click},
      {&mnuBrut, &Insertion::mnuBrut_Click},         {&mnuNet, &Insertion::mnuNet_Click},
      {&mnuTotTVA, &Insertion::mnuTotTVA_Click},     {&mnuTotAutreT, &Insertion::mnuTotAutreT_Click},
      {&mnuChl, &Insertion::mnuChl_Click},           {&mnuAcompte, &Insertion::mnuAcompte_Click},
      {&mnuSolde, &Insertion::mnuSolde_Click},       {&mnuLogo, &Insertion::mnuLogo_Click},
      {&mnuDetailAcomptes, &Insertion::mnuDetailAcomptes_Click}};
  for (const auto& [m, commande] : simples)
    m->Click = [this, c = commande] { Execute([c](Insertion& i) { (i.*c)(); }); };
  // The three entries of each VAT rate: amount subject, rate, VAT.
  using ParTaux = insertion::Pas (Insertion::*)(int);
  const std::tuple<ui::Menu*, ParTaux, int> taux[] = {
      {&mnuBaseTVA1, &Insertion::mnuBaseTVA_Click, 1}, {&mnuBaseTVA2, &Insertion::mnuBaseTVA_Click, 2},
      {&mnuBaseTVA3, &Insertion::mnuBaseTVA_Click, 3}, {&mnuTxTVA1, &Insertion::mnuTxTVA_Click, 1},
      {&mnuTxTVA2, &Insertion::mnuTxTVA_Click, 2},     {&mnuTxTVA3, &Insertion::mnuTxTVA_Click, 3},
      {&mnuTotTVA1, &Insertion::mnuTotTVAn_Click, 1},  {&mnuTotTVA2, &Insertion::mnuTotTVAn_Click, 2},
      {&mnuTotTVA3, &Insertion::mnuTotTVAn_Click, 3}};
  for (const auto& [m, commande, n] : taux)
    m->Click = [this, c = commande, n = n] { Execute([c, n](Insertion& i) { (i.*c)(n); }); };
  mnuImg.Click = [this] {
    // Cancelled or unreadable: nothing changes and nothing is recorded.
    const auto image = ChoisitImage ? ChoisitImage() : std::nullopt;
    if (!image) return;
    Execute([&image](Insertion& i) { i.mnuImg_Click(image->fichier, image->largeur, image->hauteur); });
  };
}
