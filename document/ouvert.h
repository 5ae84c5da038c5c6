// The open document as the windows other than the main window reach it. The main window shows
// the open document and is the one place its edits are copied into values; the journal window,
// the payment dialog and batch printing go through this door instead of through the window's
// controls. The main window registers itself when it loads and withdraws when it goes.
#pragma once

#include <QString>

#include <array>
#include <functional>

#include "document/mise_en_page.h"
#include "document/vur.h"
#include "platform/atomicfile.h"

namespace document {

// The figures of the open document as last recomputed, raw (plain numbers, no grouping): what a
// journal row and the payment dialog take.
struct Chiffres {
  QString brut;                // gross total excl. VAT
  std::array<QString, 3> tva;  // VAT of rates 1 to 3
  QString totalTVA;            // total VAT
  QString net;                 // total to pay
};

// What the other windows ask of the open document. The names are those of the main window's
// procedures that answer.
class DocumentOuvert {
 public:
  virtual ~DocumentOuvert();
  // Every value the document file holds.
  virtual vur::Document DocumentFenetre() = 0;
  // Its figures, as last recomputed.
  virtual Chiffres ChiffresFenetre() = 0;
  // Its printed page: every box the composers read, as the window shows it.
  virtual MiseEnPage MiseEnPageImprimee() = 0;
  // The document's number as shown ("" while it has none).
  virtual QString NumeroDocument() = 0;
  // The file the open document was read from or last saved to ("" for a new document).
  virtual QString& FichierOuvert() = 0;
  // The number of lines of the document.
  virtual int NombreLignes() = 0;
  // The caption of reference box n (0 to 3) as the page shows it.
  virtual QString LegendeReference(int n) = 0;
  // The save command: checks kind, state and number, then saves. True when saved.
  virtual bool EnregistrerDoc() = 0;
  // The same after another write of the user's operation (a payment's journal): the warnings it
  // returned (a folder the system did not confirm) are told in the save's box; those the save could
  // not tell (it stopped without a box) are left in AvantLui for the caller to tell.
  virtual bool EnregistrerDoc(platform::Avertissements& AvantLui) = 0;
  // The state list set to Etat (0 to 2), as the user would choose it.
  virtual void ChangeEtat(int Etat) = 0;
  // Recomputes line Index and the whole document (-1: only the marks).
  virtual void Montant(int Index) = 0;
  // Shows the payments of the open invoice again (after the journal changed).
  virtual void Paiements() = 0;
  // The comment of the open document given from outside, the changed flag left as it was.
  virtual void AfficheCommentaire(const QString& Texte) = 0;
  // Its file was moved or rewritten elsewhere in the program (a payment in the journal window
  // moves an invoice between the waiting and the paid folders): the document takes File as its
  // file and Etat (0 to 2) as its state, the changed flag left as it was, so that its next save
  // writes where the file now lies, in that state.
  virtual void SuitFichier(const QString& File, int Etat) = 0;
  // The journal's "Ouvrir": offers to save the open document (false when the opening must stop
  // there), then runs AvantOuverture and reads File into the main window (Mode 0 the document
  // itself, any other a new document made from it) without marking it changed.
  virtual bool OuvreDocumentRecherche(const QString& File, int Mode,
                                      const std::function<void()>& AvantOuverture) = 0;
};

// The open document; null when no main window shows one. Charge: the main window is loaded
// first when it is not (as the first use of a window loads it).
DocumentOuvert* Ouvert(bool Charge = false);
// The main window's way to be found (set once by the main window's code).
void setAcces(DocumentOuvert* (*Acces)(bool Charge));

}  // namespace document
