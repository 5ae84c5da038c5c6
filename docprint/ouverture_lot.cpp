// The batch run's reading of a document file: the reader of the document files, then the rates
// the file was made with, then every line recomputed.
#include "docprint/ouverture_lot.h"

#include "core/Module1.h"
#include "core/modFiles.h"
#include "editor/modFiles_document.h"
#include "document/vur.h"
#include "editor/frmMain.h"

namespace docprint {

void OuvreDocumentLot(const QString& File) {
  FrmMain& f = *frmMain;
  modFiles::OuvreDocument(File, 0);
  // During a batch run the reader keeps the rates in force: the file's own rates are put back
  // here, with no message, and marked as the document's own when they differ.
  const vur::Document d = vur::LitFichier(File);
  bool differents = false;
  for (int k = 0; k < 3; ++k) {
    QString t = modFiles::NormaliseNombre(d.Taux[k]);
    if (t.isEmpty()) t = QStringLiteral("0");
    if (t != f.lblTVA[6 + 4 * k].tag()) differents = true;
    f.AppliqueTauxTVA(k + 1, t);
  }
  f.lblTVA[1].setTag(differents ? QStringLiteral("1") : QString());
  f.cmdTVADefaut[0].setVisible(differents);
  for (int i : f.txtN.indices()) f.Montant(i);
  // The year folders of the document's year (its PDF folder among them), as the Open command does.
  Module1::bDateCode = true;
  f.DTPicker1_Change();
  Module1::bDateCode = false;
}

}  // namespace docprint
