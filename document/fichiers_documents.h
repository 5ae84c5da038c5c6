// Where document files live and how they are found: the state folders of a year (composed from
// the data folder, the year, the family word and the state word), the exact match of a file name
// with a document number, and the look-ups the save, the reader, the journal window and the
// statistics use. No GUI code here.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace modFiles {

// The state folder Etat (1 to 3) of family Famille (1 quotes, 2 invoices) of year Annee: data
// folder / year / family word / state word. Empty for a family or state out of range.
QString DossierEtat(const QString& Annee, int Famille, int Etat);

// True when the file name NomFichier is a document file of the number Numero: it ends with "_",
// the number, "_", eight digits and ".vur", letter case aside. Every character of the number is
// plain (no wildcard).
bool NomDuNumero(const QString& NomFichier, const QString& Numero);
// True when NomFichier is Debut, "_", eight digits and ".vur", letter case aside.
bool NomCommencePar(const QString& NomFichier, const QString& Debut);

// Every file of the number in the state folders Etats of the family of year Annee, in folder
// order (folders in the order given, names sorted), as full paths. Only regular files count (here
// and in the look-ups below): a FIFO, a device or a folder named like a document is passed over.
QStringList FichiersDuNumero(const QString& Numero, int Famille, const QString& Annee,
                             std::initializer_list<int> Etats = {1, 2, 3});
// The same over the three state folders, for a step that must know them all (a save numbering or
// replacing a file): Illisible receives "" when each folder was read whole or does not exist, else
// why the first that could not be listed was not, naming it: "le dossier « … » ne peut être lu
// (accès refusé)". The files found are then not all the number's.
QStringList FichiersDuNumero(const QString& Numero, int Famille, const QString& Annee, QString& Illisible);

// The year a number bears: its first four characters that read as a number, after dropping
// leading characters one by one (a leading "-" then dropped); empty when none.
QString AnneeDuNumero(const QString& Numero);

// The file of a document number in the year it bears: full path, its folder (FolderOnly) or its
// name (NameOnly, which wins); empty when the number is empty, has no year or has no file.
// Quote: the three quote state folders; otherwise invoice state 1 alone (FirstState) or 2 and 3.
QString ChercheDocument(const QString& Number, bool Quote, bool FirstState, bool FolderOnly,
                        bool NameOnly);
// The ".vur" files of the state folder Folder (of the current folder year) for the year Year: a
// list of full paths at positions 1 to n (position 0 empty), or an empty text when there is none.
QVariant ListeDocuments(const QString& Folder, int Year);
// True when a file named Name (a trailing "_????????" standing for eight digits of a date) with
// ".vur" exists in one of the three state folders of Family (1, 2) of the current folder year.
bool DocumentExiste(const QString& Name, int Family, int State);
// The client number of the client whose name is Name: "" for none, "?" for several.
QString NumeroClient(const QString& Name);
// Empties the deliveries table of the open document.
void VideLignes();

}  // namespace modFiles
