// STAND-IN (see standins_document_open.h): the document file search of the document files, and
// the open-document entry point that the journal window's search mode calls.
#include "editor/standins_document_open.h"

#include "core/Module1.h"
#include "payments/documents_etat.h"
#include "platform/paths.h"
#include "shell/frmMain.h"
#include "ui/dialogs.h"


namespace entete {

void ChoisitEtat(int Index) {
  if (Index == Etat) return;
  Etat = Index;
  if (frmMain.isLoaded() && frmMain->ucNFact1.listIndex() == 1) Module1::bModifie = true;
}

void AfficheCommentaire(const QString& Texte) {
  Commentaire = Texte;
  bCommentaire = !Texte.isEmpty();
}

QString TestCar(const QString& Texte) {
  QString t = Texte;
  for (QChar c : QStringLiteral("/\\?!:*<>")) t.replace(c, u'_');
  t.remove(u'"');
  return t;
}

}  // namespace entete
