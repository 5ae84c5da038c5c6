// The PDF of a quote or invoice made on the program's PDF printer ("PDF24") into the year's PDF
// folder, or through PDFCreator when that is the only PDF printer: the part of the main window's
// PDF command that needs no window, shared by the command (FrmMain::CreatePDFFile) and batch
// printing.
#pragma once

#include <QDate>
#include <QString>

#include "document/mise_en_page.h"
#include "document/modele_doc.h"

namespace ui {
class Form;
}

namespace modPrintCode {

// The PDF name of a document: kind word, "_", number (cleaned as a file name), or the document
// date as yyyymmdd when both are empty.
QString NomPDF(const QString& Genre, const QString& Numero, const QDate& Date);

// The PDF file named Nom in the year's PDF folder.
QString FichierPDF(const QString& Nom);

// The question before a PDF takes the place of the file Fichier, which exists already.
QString TexteRemplacePDF(const QString& Fichier);

// Composes Page into a PDF named Nom (Doc 0, or 1 with prices including VAT; from 2 on, with
// the custom layout Modele) in the year's PDF folder. Mail, NoOpen: what the PDFCreator options ask for after the file is made; info: the
// PDFCreator option file to write ("" for one in the data folder). File non-zero: the page goes
// into the PDF document a batch run collects. Returns the file written on "PDF24" when File is 0
// and a file was written ("" otherwise).
QString CreePDF(const document::MiseEnPage& Page, const QString& Nom, int Mail, int Doc,
                const QString& info, int File, int NoOpen, ui::Form* Proprietaire,
                const modele_doc::Disposition* Modele = nullptr);

}  // namespace modPrintCode
