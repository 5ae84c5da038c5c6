// The open invoice as the deliveries window reads and books it: its lines with the stock-out
// each already booked, its kind, state and number, and the save of the document once its
// deliveries changed. The main window's code sets the way to it once.
#pragma once

#include <QString>

#include <vector>

#include "document/livraisons.h"

namespace lists {

class FactureOuverte {
 public:
  virtual ~FactureOuverte();
  // Every line of the document (number, description, price, quantity, stock-out booked).
  virtual std::vector<livraisons::Ligne> Lignes() = 0;
  // The stock-out label of each line, as the document holds it now.
  virtual std::vector<QString> Sorties() = 0;
  // Sets the stock-out label of the first lines, one text each.
  virtual void ChangeSorties(const std::vector<QString>& Sorties) = 0;
  // The titles of the number, description and price columns (0 to 2).
  virtual QString TitreColonne(int n) = 0;
  // The document's number, its kind (0 quote, 1 invoice) and its state (0 to 2; -1 none).
  virtual QString Numero() = 0;
  virtual int Genre() = 0;
  virtual int Etat() = 0;
  // The name of the document's file without extension (client key, number, date): the client
  // key is the client's name when the document has none yet.
  virtual QString NomFichier() = 0;
  // Saves the document under Nom in its kind and state folder (SauveDocument); Silencieux
  // asks nothing when a file of the name exists. True when saved.
  virtual bool SauveDocument(const QString& Nom, int Genre, int Etat, bool Silencieux) = 0;
};

// The open invoice; the main window is loaded first when it is not (as the first use of a
// window loads it). Null only when no main window's code is in the program.
FactureOuverte* Facture();
// The main window's way to be found (set once by the main window's code).
void setAccesFacture(FactureOuverte* (*Acces)());

}  // namespace lists
