// The state of modFiles, every value of it, in groups: each group is one struct with one instance,
// so that a test (or the program) puts a whole group back as at a fresh start in one assignment
// (`modFiles::miseEnPage = {};`). The program reads and writes each value by its own name
// (`modFiles::SuffixeNF`), a reference to its member of the group.
#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace modFiles {

// ---- Settings carried by the page layout (loaded and saved with it: editor/param_ini.h) --
struct MiseEnPage {
  QString TitreDevis;  // [Societe] TitreDevis: the word for a quote ("Devis" when empty)
  QString SuffixeNF;   // [Societe] SuffixeNF: prefix of invoice numbers
  QString SuffixeND;   // [Societe] SuffixeND: prefix of quote numbers
  int MasqueRabais = 0;  // [Col] RabCol: the discount column is hidden (0 or 1)
  int MasqueCol1 = 0;    // [Col] Col1: the first column is hidden (0 or 1)
  // [Marges] page margins in whole millimetres; MargePied is the height of the page foot.
  int MargeGauche = 0, MargeDroite = 0, MargeHaut = 0, MargeBas = 0, MargePied = 0;
  bool bAdressePerso = false;   // the address lines differ from their placeholders
  bool bTextesCharges = false;  // the document texts were just loaded by the loader
};
inline MiseEnPage miseEnPage;
inline QString& TitreDevis = miseEnPage.TitreDevis;
inline QString& SuffixeNF = miseEnPage.SuffixeNF;
inline QString& SuffixeND = miseEnPage.SuffixeND;
inline int& MasqueRabais = miseEnPage.MasqueRabais;
inline int& MasqueCol1 = miseEnPage.MasqueCol1;
inline int& MargeGauche = miseEnPage.MargeGauche;
inline int& MargeDroite = miseEnPage.MargeDroite;
inline int& MargeHaut = miseEnPage.MargeHaut;
inline int& MargeBas = miseEnPage.MargeBas;
inline int& MargePied = miseEnPage.MargePied;
inline bool& bAdressePerso = miseEnPage.bAdressePerso;
inline bool& bTextesCharges = miseEnPage.bTextesCharges;

// ---- The document of the main window (editor/document_fenetre.h) ------------------------------
struct DocCharge {
  // Code filling the main window's document controls (loading a document, moving lines, picking
  // an article) sets it: while it is set, the editing handlers neither search, nor recompute, nor
  // mark the document changed.
  bool bRemplissage = false;
  // Kind code whose number the kind choice keeps: 1 the kept number is an invoice's, 2 a quote's
  // (the reader leaves there the Type of the file it read, then the kept-number code).
  float TypeDocCharge = 0;
  // The kept sequence number; 0: take the next one from the counter.
  long NumDocCharge = 0;
  // The open document has a comment.
  bool bCommentaire = false;
};
inline DocCharge docCharge;
inline bool& bRemplissage = docCharge.bRemplissage;
inline float& TypeDocCharge = docCharge.TypeDocCharge;
inline long& NumDocCharge = docCharge.NumDocCharge;
inline bool& bCommentaire = docCharge.bCommentaire;

// ---- Batch printing ------------------------------------------------------------------------------
struct Lot {
  // Set only while batch printing runs: no print dialog, printing status window or save question.
  bool bImpressionLot = false;
  int NbDocsLot = 0;
};
inline Lot lot;
inline bool& bImpressionLot = lot.bImpressionLot;
inline int& NbDocsLot = lot.NbDocsLot;

// ---- Document texts and the language list (core/modFiles_textes.h) ------------------------------
struct Textes {
  // Document texts of the language loaded last; index 0 is never used.
  std::array<QString, 27> TextesDoc;
  // The main window's language list while no window has put its own list in the two hooks below.
  QStringList ListeLangues;
};
inline Textes textes;
inline std::array<QString, 27>& TextesDoc = textes.TextesDoc;

// The main window's language list until the toolkit exists: RemplirListeLangues receives the
// language names (it replaces the list's entries), ListeLanguesVide tells whether it is empty.
inline std::function<void(const QStringList&)> RemplirListeLangues = [](const QStringList& Noms) {
  textes.ListeLangues = Noms;
};
inline std::function<bool()> ListeLanguesVide = [] { return textes.ListeLangues.isEmpty(); };

}  // namespace modFiles
