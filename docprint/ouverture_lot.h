// A saved quote or invoice made ready for batch printing without the main window: the file read
// once, recomputed with the VAT rates saved in it (document/recalcul.h), and laid out on the main
// window's page as the window would show it once the file is opened there (the Open command,
// then the print popup's recomputation): the document's values in the header, its lines with the
// look of ordinary, title and sub-total lines, the column layout of its discount option, its
// totals, VAT detail, payments and amount in words.
#pragma once

#include <QString>

#include <memory>

#include "document/mise_en_page.h"
#include "document/recalcul.h"
#include "document/vur.h"

namespace docprint {

// The height of a description as the main window measures it: a hidden word-wrapping label of
// the description's font and width. One for a whole batch run.
class MesureDescriptions {
 public:
  MesureDescriptions();
  ~MesureDescriptions();
  MesureDescriptions(const MesureDescriptions&) = delete;
  MesureDescriptions& operator=(const MesureDescriptions&) = delete;
  // The label's height (twips) for Texte in font Police, Largeur twips wide.
  int Hauteur(const QString& Texte, const document::Police& Police, int Largeur);

 private:
  struct Fenetre;
  std::unique_ptr<Fenetre> f_;
};

// The page of document d: Fenetre is the main window's page (its layout, the open document in
// it), Reglages the settings the recomputation reads (recalcul::ReglagesCourants; read once for a
// run). The window itself is neither read nor changed.
document::MiseEnPage MiseEnPageDocument(const document::MiseEnPage& Fenetre,
                                        const vur::Document& d, const recalcul::Reglages& Reglages,
                                        MesureDescriptions& Mesure);

// The page of the document file File, read once ("OuvreDocumentLot").
document::MiseEnPage OuvreDocumentLot(const document::MiseEnPage& Fenetre, const QString& File,
                                      const recalcul::Reglages& Reglages,
                                      MesureDescriptions& Mesure);

}  // namespace docprint
