// The reminder letter's settings as the settings window stores them in Param.ini [Rappel]: read
// without the window, for the reminder-letter composer.
#pragma once

#include <QString>

namespace rappel {

struct ParametresRappel {
  QString Civilite;  // the form of address when the client's address has none
  QString Montant;   // caption of the unpaid balance
  QString Frais;     // the fee, a whole number as stored
  QString Total;     // caption of the total due with the fee
  QString Texte1;    // the main text, plain, with its field codes
  QString Texte2;    // the closing text, plain, with its field codes
  bool CocheFrais = false;  // the letter adds the fee and the total due
};

// The stored settings of the data folder, with the window's design texts where a key is missing.
ParametresRappel LitParametresRappel(const QString& dataPath);

}  // namespace rappel
