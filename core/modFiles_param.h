// The page layout of the main window kept in Param.ini: the loader that applies the file to the
// window's controls and to the settings below, the saver that writes them back, and the settings
// themselves (document words, number prefixes, column options, page margins).
#pragma once

#include <QString>
#include <QStringList>

class FrmMain;

namespace modFiles {

// ---- Settings carried by the page layout ----------------------------------------------------------
extern QString TitreDevis;  // [Societe] TitreDevis: the word for a quote ("Devis" when empty)
extern QString SuffixeNF;   // [Societe] SuffixeNF: prefix of invoice numbers
extern QString SuffixeND;   // [Societe] SuffixeND: prefix of quote numbers
extern int MasqueRabais;    // [Col] RabCol: the discount column is hidden (0 or 1)
extern int MasqueCol1;      // [Col] Col1: the first column is hidden (0 or 1)
// [Marges] page margins in whole millimetres; MargePied is the height of the page foot.
extern int MargeGauche, MargeDroite, MargeHaut, MargeBas, MargePied;
extern bool bAdressePerso;   // the address lines differ from their placeholders
extern bool bTextesCharges;  // the document texts were just loaded by the loader

// Applies the Param.ini of the data folder to the main window and to the settings above, key by
// key. A value that fails its conversion or range check is skipped (the control keeps what it
// had) and loading goes on; the keys skipped so are named in one message at the end.
void ChargeParam();
// Writes the page layout of the main window and the settings above back into Param.ini, in one
// write. False when the file could not be written (the user has been told).
bool SauveParam();

// The same on a given main window (the program's is frmMain).
void ChargeParam(FrmMain& Fenetre);
bool SauveParam(FrmMain& Fenetre);

// The keys the last ChargeParam skipped, as "[Section] Key".
const QStringList& ClesIgnorees();

}  // namespace modFiles

namespace Module1 {
// AjusteBlocs on a given main window.
void AjusteBlocs(FrmMain& Fenetre);
}  // namespace Module1
