// The deliveries of the open invoice without the window: the working copy the deliveries window
// edits (dates, the quantities of each line per delivery, the stock-out of each line, "Nouvelle
// livraison" and "Completer"), and the booking of the stock-outs on the article table, which moves
// an article's stock only by the change of a line's stock-out.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/Module1_etat.h"

namespace livraisons {

using Module1::TableLivraisons;
inline constexpr int NbMax = TableLivraisons::NbLivraisons;

// A text typed by the user as a number in the user's format; 0 when it is not one.
double Nombre(const QString& Texte);
// The same rounded to a whole number, halves to the even neighbour.
long long Entier(const QString& Texte);
// The ordered quantity of a line's quantity text: the text up to the first blank found from its
// second character on ("5 kg" gives "5"), the whole text when there is none.
QString Commande(const QString& Quantite);

// The row (1 to Nb) of the article table whose number (field 1) equals Numero exactly, letter
// case counting and every character standing for itself; 0 when none or Numero is empty.
int IndexArticle(const QStringList& Articles, int Nb, const QString& Numero);

// One line of the invoice as the deliveries window shows it.
struct Ligne {
  QString numero, description, prix, quantite;
  QString sortie;  // the stock-out already booked (the line's stock label)
};

// The working copy of the deliveries window. It covers every line of the document; the table
// handed in is the open document's, copied at construction and given back by Table().
class Saisie {
 public:
  // Opening: the deliveries of the table; when delivery 1 has no date it takes Aujourdhui. The
  // last dated delivery is displayed.
  Saisie(const TableLivraisons& Table, std::vector<Ligne> Lignes, const QString& Aujourdhui);

  int NbLivraisons() const;  // the dated deliveries 1, 2, ... up to the first without a date
  int Affichee() const { return affichee_; }
  int NbLignes() const { return static_cast<int>(lignes_.size()); }
  const Ligne& ligne(int i) const { return lignes_[static_cast<size_t>(i)]; }

  // Displays delivery n (1 to the number of deliveries); the other columns stay as they are.
  void Affiche(int n);
  // Adds a delivery dated Aujourdhui and displays it; false, and nothing changed, when 31
  // deliveries exist already.
  bool Nouvelle(const QString& Aujourdhui);

  QString Date() const { return table_(affichee_, 1); }
  void ChangeDate(const QString& Date) { table_.set(affichee_, 1, Date); }
  // The quantity of line i in the displayed delivery, as typed.
  QString Quantite(int i) const { return table_(affichee_, i + 2); }
  void ChangeQuantite(int i, const QString& Texte) { table_.set(affichee_, i + 2, Texte); }
  // "Déjà livrés" of line i: what every dated delivery of the working copy holds for it, those
  // typed since the opening included, so that it is current after every change.
  QString DejaLivres(int i) const;
  // "Sortie stock" of line i, as shown.
  QString Sortie(int i) const { return sortie_[static_cast<size_t>(i)]; }
  void ChangeSortie(int i, const QString& Texte) { sortie_[static_cast<size_t>(i)] = Texte; }

  // "Completer": every line whose quantity in the displayed delivery is empty, no number or 0
  // takes what remains of its ordered quantity once the other deliveries are counted (never less
  // than 0); its "Sortie stock" takes the new total.
  void Completer();

  const TableLivraisons& Table() const { return table_; }

 private:
  TableLivraisons table_;
  std::vector<Ligne> lignes_;
  // The quantities of line i in every dated delivery but Sauf (0: none left out).
  double Livre(int i, int Sauf) const;
  std::vector<QString> sortie_;
  int affichee_ = 1;
};

// The stock-outs booked on the article table. For every line, the new stock-out (read as a whole
// number, halves to the even one) replaces the old one; an article whose number equals the line's
// takes stock + old - new, written as a whole number, its other fields in place. Articles holds
// rows 1 to Nb (row 0 unused).
struct Reservation {
  QStringList articles;            // the article table after the booking
  std::vector<QString> sorties;    // the new stock-out label of every line
  bool articlesChanges = false;    // some article's stock moved
};
Reservation ReserveStock(const QStringList& Articles, int Nb, const std::vector<Ligne>& Lignes,
                         const std::vector<QString>& Nouvelles);

}  // namespace livraisons
