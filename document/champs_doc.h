// The fields of a custom document: a tag such as "<Brut>", "<Société2>" or "<Col5>" names a value
// of the open quote or invoice. The composer prints a tag's value, the document window shows its
// caption; both read the page as the main window shows it (document/mise_en_page.h).
// A tag whose number lies outside its field's list prints empty and shows itself; nothing here
// fails on a tag, however it is written.
#pragma once

#include <QString>
#include <QStringList>

#include <array>

#include "document/mise_en_page.h"
#include "document/modele_doc.h"

namespace champs {

// A tag read: "<" and ">" dropped, then the last two characters, or else the last one, taken as
// the field number when they read as a number (blanks around allowed: "<Ref 1>" is "Ref", 1);
// otherwise the number is 0 and the name is the whole rest.
struct BaliseLue {
  QString nom;
  int numero = 0;
  bool operator==(const BaliseLue&) const = default;
};
BaliseLue LitBalise(const QString& Balise);

// The printed value of a text-zone field, or the title a column field shows in a text zone; any
// other tag comes back unchanged.
QString RemplaceBalise(const QString& Balise, const document::MiseEnPage& Page);
// The caption the document window shows for a tag; a tag outside the catalogue shows itself.
QString LibelleBalise(const QString& Balise, const document::MiseEnPage& Page);
// The cell of document line I (0-based in Page.lignes) for a column tag; empty when the tag's
// number is out of range.
QString TexteColonne(int I, const QString& Balise, const document::MiseEnPage& Page);
// Field Champ (1 purchase price, 2 stock) of the article Numero in the article table.
QString InfoArticle(const QString& Numero, int Champ);
// The same over a given table (records 1 to Nb of Tab; element 0 unused).
QString InfoArticle(const QString& Numero, int Champ, const QStringList& Tab, int Nb);

// The unit price (bMontant false) or the amount (true) of line I including its VAT: the plain
// number text with bBrut, else in the page's display format. A base that is no number counts 0.
QString PrixTTC(int I, bool bMontant, bool bBrut, const document::MiseEnPage& Page);
// The sub-total line I including VAT: the amounts including VAT of the lines it covers, each at
// its own rate, in the grouped amount format.
QString SousTotalTTC(int I, const document::MiseEnPage& Page);

// The designer's insert entries whose state the menu check sets, by their control names.
enum Entree : int {
  mnuNFact, mnuDateF, mnuEcheance, mnuDateJ, mnuRemarque, mnuSlogan, mnuNoteBas,
  mnuBrut, mnuTotTVA, mnuNet, mnuChl, mnuAcompte, mnuSolde, mnuTotAutreT,
  mnuBaseTVA1, mnuBaseTVA2, mnuBaseTVA3, mnuTxTVA1, mnuTxTVA2, mnuTxTVA3,
  mnuTotTVA1, mnuTotTVA2, mnuTotTVA3, mnuDetailAcomptes, mnuLogo,
  NombreEntrees
};

// Which insert entries are enabled (all of them in a freshly loaded window), and the check marks
// of the border and alignment entries.
struct EtatMenus {
  std::array<bool, 4> mnuSoc{true, true, true, true};
  std::array<bool, 6> mnuInfo{true, true, true, true, true, true};
  std::array<bool, 6> mnuClient{true, true, true, true, true, true};
  std::array<bool, 4> mnuRef{true, true, true, true};
  std::array<bool, 13> mnuCol{true, true, true, true, true, true, true,
                              true, true, true, true, true, true};
  std::array<bool, NombreEntrees> simples = [] {
    std::array<bool, NombreEntrees> a{};
    a.fill(true);
    return a;
  }();
  bool mnuBorder = false;                   // checked
  std::array<bool, 3> mnuAlignment{};       // checked
  bool& operator[](Entree e) { return simples[static_cast<size_t>(e)]; }
  bool operator[](Entree e) const { return simples[static_cast<size_t>(e)]; }
  bool operator==(const EtatMenus&) const = default;
};

// The menu check: every entry enabled again, then each field the layout already holds disables
// its entry, so a field of a single kind is placed once per layout. "Logo" is enabled exactly when
// the layout has no logo. "Date du jour", "Note bas de page" and "Détail acomptes" keep the state
// they have in Avant: their own insertions disable them for the window's life.
EtatMenus ChekMenus(const modele_doc::Disposition& Doc, const EtatMenus& Avant = {});

// The client entries' captions ("Nom", "Complément", ...), whose designer captions the client
// fields show, and the captions of the article columns 7 to 12.
inline const std::array<QString, 6> EntreesClient{
    QStringLiteral("Nom"), QStringLiteral("Complément"), QStringLiteral("Rue et n°"),
    QStringLiteral("Code postal et Ville"), QStringLiteral("n° de TVA"), QStringLiteral("Pays")};
inline const std::array<QString, 6> EntreesArticle{
    QStringLiteral("Prix achat"), QStringLiteral("Stock"), QStringLiteral("Code TVA"),
    QStringLiteral("Prix unit. TTC"), QStringLiteral("Montant TTC"), QStringLiteral("Image")};

}  // namespace champs
