// The printed page of a quote or invoice as a value: every box the composers of docprint/ read,
// each with its text, place and size in twips, font, colours, alignment, border and visibility,
// named after the main window's control it stands for. The main window copies its controls into
// one in a single function (FrmMain::MiseEnPageImprimee); batch printing makes one for each saved
// document from the window's page and the file's values (docprint/ouverture_lot.h), without the
// window. No GUI code here.
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace document {

// A font as the windows describe it.
struct Police {
  QString nom = QStringLiteral("MS Sans Serif");
  double taille = 8.25;
  bool gras = false;
  bool italique = false;
  bool souligne = false;
  bool barre = false;
  bool operator==(const Police&) const = default;
};

// A control of the page: its text (a caption, a text box's text, a picture's file), its place and
// size in twips within its container, font, text and background colours, alignment (0 left,
// 1 right, 2 centre), border style (0 none, 1 single) and whether it is shown.
struct Cadre {
  QString texte;
  int left = 0, top = 0, width = 0, height = 0;
  Police police;
  int couleur = 0;
  int fond = 0xFFFFFF;
  int alignement = 0;
  int bordure = 0;
  bool visible = true;
  bool operator==(const Cadre&) const = default;
};

// One line of the table: its cells as shown (cmbTVA: the rate text of its VAT code; imgArt: the
// article picture, its file as text) and the raw values behind them.
struct LigneImprimee {
  Cadre txtN, txtD, txtU, txtR, txtQ, txtM, cmbTVA, imgArt;
  QString sousTotal;                         // n: a sub-total over the n lines above; "" none
  QString prixBrut = QStringLiteral("0");    // the unit price kept when the text is no number
  QString montantBrut = QStringLiteral("0"); // the raw amount
  int codeTVA = -1;                          // -1 none, 0 for 0 %, 1 to 3
  bool operator==(const LigneImprimee&) const = default;
};

struct MiseEnPage {
  // ---- Header blocks ----
  Cadre fraImg;                          // the logo's frame; texte: the picture file
  Cadre lblSlogan;
  Cadre fraSociete;
  std::array<Cadre, 4> lblSociete;
  Cadre fraInfos;
  std::array<Cadre, 6> lblInfo;
  Cadre fraClient;
  std::array<Cadre, 6> lblClient;
  Cadre ucNFact1;                        // kind and number; alignement: its Align, rounded
  std::array<QString, 2> genres;         // the kind words of entry 1 (quote) and 2 (invoice)
  std::array<int, 2> couleursGenres{};   // the colour each entry gives the number
  QString genre;                         // the kind word shown (FD)
  QString numero;                        // the document number
  Cadre fraDate, lblDate, DTPicker1;     // DTPicker1: the date's font
  QDate dateDocument;
  bool dateCourte = false;               // DTPicker1 shows the short date
  Cadre fraEcheance, Label9, DTPicker2;
  QDate dateEcheance;
  bool echeanceCourte = true;
  std::array<Cadre, 4> fraRef, lblRefTitre, txtRef;  // title and text inside fraRef(n)

  // ---- Line table ----
  std::array<Cadre, 7> txtCol;
  std::vector<LigneImprimee> lignes;
  Cadre txtTitre;                        // the style of titles and sub-totals
  bool chkTitres = true;
  bool chkCadreTitre = true;
  bool chkImages = false;
  bool chkSansTVA = false;
  bool chkDetTVA = true;
  bool chkChL = false;
  bool chkMasqueR = false;
  bool chkMasqueCol1 = false;
  int langue = -1;                       // the document language: its position in the list
  int nombreLangues = 0;                 // the languages the list offers

  // ---- Totals area ----
  Cadre txtTotalHT, txtBrut, txtTVA, txtTotTVA, txtAutreT, txtAutre, txtTitreAvoir,
      txtMontantAvoir, txtTotalTTC, txtNet;
  Cadre Label3;
  std::array<Cadre, 16> lblTVA;          // element 4r + c: row r, column c
  std::array<QString, 4> taux;           // raw rates of rows 1 to 3 (element 0 unused)
  int codeDecimales = 1;                 // the decimals code of [Monnaie] NbDec
  Cadre lblNoteBas, lblRemarque, lblChL;
  Cadre imgBas;                          // texte: the picture file
  Cadre txtTPaiement;
  std::vector<Cadre> lblTPaiement, lblPaiement;
  std::vector<QString> montantsPaiements;  // the raw amount (tag) of each row of lblPaiement
  QString symbole;                       // the currency symbol and its place ([Monnaie])
  int placeSymbole = 0;

  bool operator==(const MiseEnPage&) const = default;
};

}  // namespace document
