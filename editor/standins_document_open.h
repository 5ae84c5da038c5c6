// STAND-IN, replaced by the document files (the .vur writer and reader, the header controls of a
// document): what the payments and the journal window need of them until they exist. The names
// are those the real code will carry; the lead replaces this file and its .cpp when merging.
#pragma once

#include <QString>
#include <QStringList>

#include "editor/modFiles_document.h"
#include "editor/modFiles_documents.h"

// The header controls of the open document that the document files add to the main window.
namespace entete {
inline int Etat = -1;         // frmMain.cmbEtat.ListIndex: state 0 to 2, -1 none
inline QString Vendeur;       // frmMain.cmbVendeurs.Text
inline QString Commentaire;   // frmMain.txtComment.Text
inline bool bCommentaire = false;  // modFiles.bCommentaire
// frmMain.cmbEtat.ListIndex = Index, with its click handler (an invoice is marked changed).
void ChoisitEtat(int Index);
// frmMain.txtComment and the comment indicator follow Texte; the document is not marked changed.
void AfficheCommentaire(const QString& Texte);
// frmMain.TestCar: the text with "/", "\", "?", "!", ":", "*", "<", ">" made "_" and '"' removed.
QString TestCar(const QString& Texte);
}  // namespace entete
