/*
 * Turns insert commands into new or re-placed elements of the layout, taking places, texts and
 * fonts from the main page. A command disables its menu entry if it has one, builds elements from
 * a template and a source frame, then hands them to Place, which adds them, or to PlaceUnique,
 * which first looks for a zone with the same tag. Both select the element, record the undo step
 * and return a Pas describing it. The logo and the article picture, held once per layout, take
 * their own path. Totals and payment zones are shifted down by the table's bottom edge, read when
 * the command runs.
 */
#include "document/insertion_doc.h"

#include "platform/regional.h"

namespace rg = platform::regional;

namespace insertion {

namespace {

using document::Cadre;
using modele_doc::Element;
using modele_doc::Genre;

// Used to build tags by concatenation, where the digits must be plain and free of any group
// separator.
QString Nombre(int n) { return QString::number(n); }

void Pose(Element& e, int Left, int Top, int Width, int Height) {
  e.Left = Left;
  e.Top = Top;
  e.Width = Width;
  e.Height = Height;
}

// The font and text colour of a control of the main window.
void CopiePolice(Element& e, const document::Police& p) {
  e.FontName = p.nom;
  e.FontSize = p.taille;
  e.FontBold = p.gras;
  e.FontItalic = p.italique;
  e.FontUnderline = p.souligne;
}

// A line of a head block: its place inside the block plus the block's place on the page.
Cadre DansBloc(const Cadre& Ligne, const Cadre& Bloc) {
  // Works on a copy, so the page's own frame keeps its block-relative place. A line at left 120 in
  // a block at left 600 gives 720; size, font, colour and text pass through unchanged.
  Cadre c = Ligne;
  c.left += Bloc.left;
  c.top += Bloc.top;
  return c;
}

}  // namespace

// Read from the layout at each call, so a zone lands under the table as it stands now; zones
// placed earlier do not follow if the table is moved afterwards. A table at Top 3000 with Height
// 5000 gives 8000.
int Insertion::BasTableau() const {
  const auto& t = c_.disposition().tableau;
  return t.Top + t.Height;
}

// Only builds the element: nothing enters the layout until Place or PlaceUnique receives it. Font,
// colours and alignment stay those of the template, and a caller that wants the source's font must
// copy it itself.
Element Insertion::ZoneA(const Cadre& Source, const QString& Tag, const QString& Caption, int Dx,
                         int Dy) const {
  Element e = modele_doc::Gabarit(Genre::Zone);
  Pose(e, Source.left + Dx, Source.top + Dy, Source.width, Source.height);
  e.Tag = Tag;
  e.Caption = Caption;
  return e;
}

// Elements must not be empty, since the first id becomes the current element. Their order matters:
// the first is selected, and the second is the only other one the undo record names.
Pas Insertion::Place(std::vector<Element> Elements, const QString& Description, int Groupe) {
  std::vector<int> ids;
  for (Element& e : Elements) ids.push_back(c_.Place(std::move(e)));
  // The second id stays 0 for a single element. A header with its cell, or an amount with its
  // caption, thus travels as one step, while the eight deposit zones need the separate list filled
  // below.
  Pas p{ids.front(), Description, true, ids.size() > 1 ? ids[1] : 0, Groupe};
  if (Groupe == 1)  // the deposit detail: its eight zones go back together
    for (size_t k = 0; k < ids.size() && k + 1 < c_.ZonesAcomptes.size(); ++k)
      c_.ZonesAcomptes[k + 1] = ids[k];
  c_.Selectionne(p.courant);
  c_.EnregistreAction(p.courant, true, p.description, p.second, p.groupe);
  return p;
}

// Searches from the end, so if several zones share the tag only the last one is re-placed and the
// others stay as they are. Place, text, font and text colour come from the main page again;
// without a match the zone is added as a new one.
Pas Insertion::PlaceUnique(Element Zone, const Cadre& Source, const QString& Description) {
  CopiePolice(Zone, Source.police);
  Zone.ForeColor = Source.couleur;
  auto& zones = c_.disposition().zones;
  for (auto it = zones.rbegin(); it != zones.rend(); ++it) {
    if (it->Tag != Zone.Tag) continue;
    // Re-placed, not created: its state before and after are recorded as a change, so that
    // undo puts it back where it was and never removes it.
    c_.EnregistreAction(it->id, false, Description);
    // The assignment below overwrites the whole element, so whatever must survive is first copied
    // into the new zone: the id, by which the selection and both records refer to it, and the back
    // colour, border and alignment it already had on the layout.
    Zone.id = it->id;
    Zone.BackColor = it->BackColor;
    Zone.BorderStyle = it->BorderStyle;
    Zone.Alignment = it->Alignment;
    *it = Zone;
    c_.Selectionne(Zone.id);
    // Second half of the change: the call before the overwrite took the former state, this one
    // takes the new state. Moving either across the assignment would make both records hold the
    // same state.
    c_.EnregistreAction(Zone.id, false, Description);
    return {Zone.id, Description, false};
  }
  return Place({Zone}, Description);
}

// ---- Text zones ---------------------------------------------------------------------------------

Pas Insertion::LigneBloc(const Cadre& Ligne, const Cadre& Bloc, const QString& Tag,
                        const QString* Caption) {
  // Lines are positioned relative to their block while zones are positioned on the page, hence the
  // conversion before anything is built. The result also carries the line's font and colour, which
  // PlaceUnique reads.
  const Cadre s = DansBloc(Ligne, Bloc);
  const QString caption = Caption ? *Caption : s.texte;
  return PlaceUnique(ZoneA(s, Tag, caption), s, QStringLiteral("ajout ") + caption);
}

Pas Insertion::mnuSoc_Click(int Index) {
  // The range is checked before any state is touched: a refused index leaves the menu entry
  // enabled and returns a Pas whose courant is 0. The other indexed commands follow the same rule.
  if (Index < 0 || Index > 3) return {};
  const auto i = static_cast<size_t>(Index);
  // The menu entry is a flag only; nothing here reads it back. Running the command again is
  // harmless to the layout's structure because the tag look-up re-places the existing line.
  e_.menus.mnuSoc[i] = false;
  return LigneBloc(p_.lblSociete[i], p_.fraSociete, QStringLiteral("<Société%1>").arg(Index));
}

Pas Insertion::mnuInfo_Click(int Index) {
  if (Index < 0 || Index > 5) return {};
  const auto i = static_cast<size_t>(Index);
  e_.menus.mnuInfo[i] = false;
  return LigneBloc(p_.lblInfo[i], p_.fraInfos, QStringLiteral("<Info%1>").arg(Index));
}

Pas Insertion::mnuClient_Click(int Index) {
  if (Index < 0 || Index > 5) return {};
  const auto i = static_cast<size_t>(Index);
  e_.menus.mnuClient[i] = false;
  // The caption is a placeholder built from the field's name, not the client text now on the main
  // page: an entry named "nom" would show as "<nom.client>". The tag uses the index instead, so
  // both must keep the same numbering.
  const QString caption = QLatin1Char('<') + champs::EntreesClient[i] + QStringLiteral(".client>");
  return LigneBloc(p_.lblClient[i], p_.fraClient, QStringLiteral("<Client%1>").arg(Index), &caption);
}

Pas Insertion::Simple(champs::Entree Entree, const Cadre& Source, const QString& Tag,
                     const QString& Caption, const QString& Description, int Dy) {
  // There is no look-up by tag on this path, so each call adds another zone. The disabled entry is
  // the only trace that the field has already been placed.
  e_.menus[Entree] = false;
  return Place({ZoneA(Source, Tag, Caption, 0, Dy)}, Description);
}

Pas Insertion::mnuNFact_Click() {
  return Simple(champs::mnuNFact, p_.ucNFact1, QStringLiteral("<nFacture>"),
                QStringLiteral("<Type et n°>"), QStringLiteral("ajout N Facture"));
}

Pas Insertion::mnuDateF_Click() {
  return Simple(champs::mnuDateF, p_.fraDate, QStringLiteral("<Date>"), QStringLiteral("<Date>"),
                QStringLiteral("ajout date"));
}

Pas Insertion::mnuEcheance_Click() {
  return Simple(champs::mnuEcheance, p_.fraEcheance, QStringLiteral("<Echeance>"),
                QStringLiteral("<Echeance>"), QStringLiteral("ajout échéance"));
}

Pas Insertion::mnuDateJ_Click() {
  e_.menus[champs::mnuDateJ] = false;
  // The date is written into the caption as text at the moment of the command, following the main
  // page's choice between short and long form, whereas the document date's zone holds the
  // placeholder "<Date>".
  const QString motif = p_.dateCourte ? QStringLiteral("Short Date") : QStringLiteral("dd mmmm yyyy");
  Element z = ZoneA(p_.fraDate, QStringLiteral("<DateJour>"),
                    p_.lblDate.texte + QLatin1Char(' ') + rg::formatDate(rg::today(), motif));
  // The place comes from the date frame but the font from the date picker inside the page; the
  // text colour remains the template's.
  CopiePolice(z, p_.DTPicker1.police);
  return Place({z}, QStringLiteral("ajout date du jour"));
}

Pas Insertion::mnuRef_Click(int Index) {
  if (Index < 0 || Index > 3) return {};
  e_.menus.mnuRef[static_cast<size_t>(Index)] = false;
  const auto i = static_cast<size_t>(Index);
  const Cadre& titre = p_.lblRefTitre[i];
  const Cadre& boite = p_.txtRef[i];
  // The first two values sit on their title's line; the others keep their box's place.
  Cadre valeur = boite;
  // Only the vertical place and height are borrowed from the title; left and width remain those of
  // the value box, so the two zones stay side by side.
  if (Index < 2) {
    valeur.top = titre.top;
    valeur.height = titre.height;
  }
  // Tags count from 1 although the index counts from 0: index 3 gives "<Ref4>", "<txtRef4>" and
  // the caption "<Référence 4>". The company, information and client tags use the index unchanged.
  const int n = Index + 1;
  // The title goes first and so becomes the current element; the value is the step's second
  // element, and undo handles them together.
  return Place({ZoneA(titre, QStringLiteral("<Ref%1>").arg(n), titre.texte),
                ZoneA(valeur, QStringLiteral("<txtRef%1>").arg(n),
                      QStringLiteral("<Référence %1>").arg(n))},
               QStringLiteral("ajout ") + titre.texte);
}

Pas Insertion::mnuRemarque_Click() {
  // Below the layout's table, at the remark's height inside the main window's bottom block.
  return Simple(champs::mnuRemarque, p_.lblRemarque, QStringLiteral("<Remarque>"),
                QStringLiteral("<Remarque>"), QStringLiteral("ajout remarque"), BasTableau());
}

Pas Insertion::mnuSlogan_Click() {
  e_.menus[champs::mnuSlogan] = false;
  // The slogan's frame is used as it is, with no block offset, and its present text becomes the
  // caption. The look-up makes a repeat move the existing slogan rather than add one.
  return PlaceUnique(ZoneA(p_.lblSlogan, QStringLiteral("<Slogan>"), p_.lblSlogan.texte),
                     p_.lblSlogan, QStringLiteral("ajout ") + p_.lblSlogan.texte);
}

Pas Insertion::mnuNoteBas_Click() {
  return Simple(champs::mnuNoteBas, p_.lblNoteBas, QStringLiteral("<NoteBas>"),
                QStringLiteral("<NoteBas>"), QStringLiteral("ajout <NoteBas>"));
}

Pas Insertion::mnuLibre_Click() {
  // Has no source on the main page: the zone starts at the top left corner with a fixed size. No
  // entry is disabled and no tag is looked up, so the command can be repeated to add several free
  // texts.
  Element z = modele_doc::Gabarit(Genre::Zone);
  Pose(z, 0, 0, 5175, 560);
  z.Tag = modele_doc::TagTexte;
  z.Caption = QStringLiteral("texte personnalisé");
  return Place({z}, QStringLiteral("ajout ") + z.Caption);
}

// ---- Table, pictures, logo ----------------------------------------------------------------------

Pas Insertion::mnuCol_Click(int Index) {
  if (Index < 0 || Index > 12) return {};
  e_.menus.mnuCol[static_cast<size_t>(Index)] = false;
  // Set before the branch below, so the border panel also opens for the article picture.
  e_.panneauCadre = true;
  auto& d = c_.disposition();
  if (Index == 12) {
    // The article picture's place: shown where it lies, no step to undo. The layout changed all
    // the same, so it is marked unsaved.
    if (!d.imageArticle) c_.Place(modele_doc::Gabarit(Genre::ImageArticle));
    // Relies on the controller's Place having filled imageArticle when it was absent. The empty
    // description in the returned Pas tells the caller that no undo record exists.
    c_.Selectionne(d.imageArticle->id);
    if (c_.SurModification) c_.SurModification();
    return {d.imageArticle->id, QString(), false};
  }
  Element h = modele_doc::Gabarit(Genre::Entete);
  const Cadre& col0 = p_.txtCol[0];
  // Indexes 0 to 6 have a matching column on the main page, from which they take left, width,
  // height and title. Only the top, 100, is fixed.
  if (Index <= 6) {
    const Cadre& col = p_.txtCol[static_cast<size_t>(Index)];
    Pose(h, col.left, 100, col.width, col.height);
    h.Tag = QStringLiteral("<Col%1>").arg(Index);
    h.Caption = col.texte;
  } else {
    // These article fields have no column on the main page, so the header starts at the left edge
    // with a standard width, and takes its height from column 0 to match the others.
    Pose(h, 0, 100, 1000, col0.height);
    h.Tag = QStringLiteral("<Art%1>").arg(Index);
    // Index 7 reads entry 0 and index 11 entry 4, while the tag keeps the full index, "<Art7>" to
    // "<Art11>".
    h.Caption = champs::EntreesArticle[static_cast<size_t>(Index - 7)];
  }
  Element cellule = modele_doc::Gabarit(Genre::Donnee);
  // The cell shares its header's left and width so that they form one column. With a header at 100
  // and 300 high it starts at 400 plus EcartDonnee.
  Pose(cellule, h.Left, h.Top + h.Height + modele_doc::EcartDonnee, h.Width,
                     modele_doc::HauteurDonnee);
  cellule.Caption = QStringLiteral("xxxxxxxx");
  // The cell carries no tag: the header alone says which field the column shows.
  cellule.Tag.clear();
  // Like every data cell, it takes the table's frame style: a line around it under "lines and
  // columns".
  cellule.BorderStyle = d.Tabl_Cadre == 1 ? 1 : 0;
  return Place({h, cellule}, QStringLiteral("Ajout ") + h.Caption, 2);
}

Pas Insertion::mnuImg_Click(const QString& Fichier, int LargeurTw, int HauteurTw) {
  if (Fichier.isEmpty()) return {};
  Element i = modele_doc::Gabarit(Genre::Image);
  Pose(i, 0, 0, LargeurTw, HauteurTw);
  // The file name is stored twice, as the tag and as the picture. No menu entry is disabled, so
  // several pictures can be added.
  i.Tag = Fichier;
  i.Picture = Fichier;
  return Place({i}, QStringLiteral("ajout image"));
}

Pas Insertion::mnuLogo_Click() {
  if (!p_.fraImg.visible) return {};
  auto& d = c_.disposition();
  // One logo: a second command re-places it, recorded as a change.
  const bool creation = !d.logo.has_value();
  // A new logo is created bare here and recorded only after it has been positioned. An existing
  // one must be recorded before the move, otherwise its former place would be lost to undo.
  if (creation) c_.Place(modele_doc::Gabarit(Genre::Logo));
  else c_.EnregistreAction(d.logo->id, false, QStringLiteral("ajout logo"));
  const Cadre& f = p_.fraImg;
  Pose(*d.logo, f.left, f.top, f.width, f.height);
  e_.bLogoPlace = true;
  e_.menus[champs::mnuLogo] = false;
  const Pas p{d.logo->id, QStringLiteral("ajout logo"), creation};
  c_.Selectionne(p.courant);
  c_.EnregistreAction(p.courant, creation, p.description);
  return p;
}

std::vector<Pas> Insertion::cmdEntete_Click() {
  std::vector<Pas> pas;
  // Without a visible logo the command returns courant 0 and is left out of the list. The result
  // then has 17 steps instead of 18, each undone separately.
  if (Pas l = mnuLogo_Click(); l.courant) pas.push_back(l);
  for (int i = 0; i < 4; ++i) pas.push_back(mnuSoc_Click(i));
  for (int i = 0; i < 6; ++i) pas.push_back(mnuInfo_Click(i));
  for (int i = 0; i < 6; ++i) pas.push_back(mnuClient_Click(i));
  pas.push_back(mnuSlogan_Click());
  e_.cmdEntete = false;
  return pas;
}

// ---- Totals -------------------------------------------------------------------------------------

Pas Insertion::Montant(const Cadre& S, const QString& Tag, const QString& Caption,
                       const Cadre* Legende, const QString& Description) {
  const int b = BasTableau();
  std::vector<Element> zones{ZoneA(S, Tag, Caption, 0, b)};
  if (Legende) {
    // The caption ends where the amount begins.
    Element l = ZoneA(*Legende, modele_doc::TagTexte, Legende->texte, 0, b);
    // The caption's own left on the main page is discarded. An amount at 9000 with a caption 2000
    // wide puts the caption at 7000, whatever gap the main page shows between them.
    l.Left = S.left - Legende->width;
    zones.push_back(l);
  }
  return Place(zones, Description);
}

Pas Insertion::mnuBrut_Click() {
  e_.menus[champs::mnuBrut] = false;
  return Montant(p_.txtBrut, QStringLiteral("<Brut>"), QStringLiteral("<Total HT>"), &p_.txtTotalHT,
                 QStringLiteral("ajout Brut HT"));
}

Pas Insertion::mnuNet_Click() {
  e_.menus[champs::mnuNet] = false;
  return Montant(p_.txtNet, QStringLiteral("<Net>"), QStringLiteral("<Total TTC>"), &p_.txtTotalTTC,
                 QStringLiteral("ajout Total TTC"));
}

Pas Insertion::mnuTotTVA_Click() {
  e_.menus[champs::mnuTotTVA] = false;
  return Montant(p_.txtTotTVA, QStringLiteral("<TVA>"), QStringLiteral("<Total TVA>"), &p_.txtTVA,
                 QStringLiteral("ajout <Total TVA>"));
}

Pas Insertion::mnuTotAutreT_Click() {
  e_.menus[champs::mnuTotAutreT] = false;
  return Montant(p_.txtAutre, QStringLiteral("<AutreT>"), QStringLiteral("<Autre Taxe>"),
                 &p_.txtAutreT, QStringLiteral("ajout <Autre Taxe>"));
}

Pas Insertion::mnuBaseTVA_Click(int Taux) {
  if (Taux < 1 || Taux > 3) return {};
  // The three entries must follow one another in the enumeration, because the rate is added to the
  // first: rate 3 selects the one two places after mnuBaseTVA1.
  e_.menus[static_cast<champs::Entree>(champs::mnuBaseTVA1 + Taux - 1)] = false;
  // The labels are laid out four per rate, and base, rate and amount take offsets 1, 2 and 3. Rate
  // 1 reads labels 5, 6 and 7; rate 3 reads 13, 14 and 15.
  return Montant(p_.lblTVA[static_cast<size_t>(4 * Taux + 1)], QStringLiteral("<BaseTVA%1>").arg(Taux),
                 QStringLiteral("<Base TVA%1>").arg(Taux), nullptr,
                 QStringLiteral("ajout Base TVA%1").arg(Taux));
}

Pas Insertion::mnuTxTVA_Click(int Taux) {
  if (Taux < 1 || Taux > 3) return {};
  e_.menus[static_cast<champs::Entree>(champs::mnuTxTVA1 + Taux - 1)] = false;
  const QString caption = QStringLiteral("<Taux%1>").arg(Taux);
  return Montant(p_.lblTVA[static_cast<size_t>(4 * Taux + 2)], QStringLiteral("<TauxTVA%1>").arg(Taux),
                 caption, nullptr, QStringLiteral("ajout ") + caption);
}

Pas Insertion::mnuTotTVAn_Click(int Taux) {
  if (Taux < 1 || Taux > 3) return {};
  e_.menus[static_cast<champs::Entree>(champs::mnuTotTVA1 + Taux - 1)] = false;
  const QString caption = QStringLiteral("<TVA%1>").arg(Taux);
  return Montant(p_.lblTVA[static_cast<size_t>(4 * Taux + 3)], QStringLiteral("<TotTVA%1>").arg(Taux),
                 caption, nullptr, QStringLiteral("ajout ") + caption);
}

Pas Insertion::mnuChl_Click() {
  e_.menus[champs::mnuChl] = false;
  return Montant(p_.lblChL, QStringLiteral("<ChL>"), QStringLiteral("<Total en lettres>"), nullptr,
                 QStringLiteral("Ajout Total lettre"));
}

namespace {
// The value and caption zones of the amount paid (Ecart 0) or of the balance (Ecart 255): the
// amount in the column of the total excluding VAT, its caption at the left edge of that total's
// caption, half as wide.
std::vector<Element> ZonesPaiement(const document::MiseEnPage& p, int Bas, int Ecart,
                                   const QString& Tag, const QString& Caption,
                                   const QString& Legende) {
  // Both lines start from the same payment frame, so only Ecart separates them. With the table
  // ending at 8000 and the frame at 600, the paid amount sits at 8600 and the balance at 8855.
  const int top = Bas + p.txtTPaiement.top + Ecart;
  Element v = modele_doc::Gabarit(Genre::Zone);
  Pose(v, p.txtBrut.left, top, p.txtBrut.width, p.txtBrut.height);
  v.Tag = Tag;
  v.Caption = Caption;
  Element l = modele_doc::Gabarit(Genre::Zone);
  Pose(l, p.txtTotalHT.left, top, static_cast<int>(rg::toWhole(p.txtTotalHT.width / 2.0)),
        p.txtTotalHT.height);
  l.Tag = modele_doc::TagTexte;
  l.Caption = Legende;
  return {v, l};
}
}  // namespace

Pas Insertion::mnuAcompte_Click() {
  e_.menus[champs::mnuAcompte] = false;
  return Place(ZonesPaiement(p_, BasTableau(), 0, QStringLiteral("<Acompte>"),
                             QStringLiteral("<Acomptes>"), p_.txtTPaiement.texte),
               QStringLiteral("Ajout <Acomptes>"));
}

Pas Insertion::mnuSolde_Click() {
  e_.menus[champs::mnuSolde] = false;
  return Place(ZonesPaiement(p_, BasTableau(), 255, QStringLiteral("<Paye>"), QStringLiteral("<Payé>"),
                             QStringLiteral("Solde")),
               QStringLiteral("Ajout <Payé>"));
}

Pas Insertion::mnuDetailAcomptes_Click() {
  e_.menus[champs::mnuDetailAcomptes] = false;
  // An empty label list counts as a top of 0, so the rows then start directly from the table's
  // bottom edge.
  const int y0 = BasTableau() + (p_.lblTPaiement.empty() ? 0 : p_.lblTPaiement.front().top);
  std::vector<Element> zones;
  for (auto [nom, gauche] : {std::pair{"DateAcompte", p_.txtTotalHT.left},
                             std::pair{"MontantAcompte", p_.txtBrut.left}})
    for (int j = 1; j <= 4; ++j) {
      Element z = modele_doc::Gabarit(Genre::Zone);
      // Rows are 300 apart and the first is already one step below y0: y0 + 300 to y0 + 1200.
      // Dates use the amount's width too, only their left differs.
      Pose(z, gauche, y0 + 300 * j, p_.txtBrut.width, p_.txtBrut.height);
      z.Tag = QLatin1Char('<') + QLatin1String(nom) + Nombre(j) + QLatin1Char('>');
      z.Caption = z.Tag;
      zones.push_back(z);
    }
  // The loops' order is what fills ZonesAcomptes: dates 1 to 4 go to slots 1 to 4 and amounts 1 to
  // 4 to slots 5 to 8. Group 1 triggers that filling in Place.
  return Place(zones, QStringLiteral("Ajout Acomptes"), 1);
}

}  // namespace insertion
