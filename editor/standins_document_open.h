// STAND-IN, replaced by the document files (the .vur writer and reader, the header controls of a
// document): what the payments and the journal window need of them until they exist. The names
// are those the real code will carry; the lead replaces this file and its .cpp when merging.
#pragma once

#include <QString>
#include <QStringList>

namespace modFiles {

// The file of document Numero: quote state folders 1 to 3 when Devis, else the first invoice
// state folder alone when Etat1Seul, else invoice state folders 2 and 3, in the year folder of
// the year written in the number. The first file whose name holds Numero & "_" and ends in ".vur"
// wins: its name alone (NomSeul), its folder (DossierSeul) or its full path; "" when none.
QString ChercheDocument(const QString& Numero, bool Devis, bool Etat1Seul, bool DossierSeul,
                        bool NomSeul);
// Full paths of the ".vur" files of Dossier with its year folder replaced by Annee, in listing
// order.
QStringList ListeDocuments(const QString& Dossier, int Annee);
// True when Nom & ".vur" exists (Nom may hold "?") in one of the three state folders of Famille
// (1 quotes, 2 invoices).
bool DocumentExiste(const QString& Nom, int Famille, int Etat);
// Loads a document file into the editor (Mode 0 as saved, -1 as a new document). Stand-in: the
// reader does not exist yet; says so and returns false.
bool OuvreDocument(const QString& Fichier, int Mode);

}  // namespace modFiles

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
