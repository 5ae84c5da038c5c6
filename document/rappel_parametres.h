// The reminder letter's settings as the settings window stores them in Param.ini [Rappel]: the
// form of address, the captions of the amounts, the fee, the two texts (rich text) and the fee
// switch. LitParametresRappel reads them as the settings window's load does (a missing or empty
// key gives the window's design content), so the reminder letter prints what the window shows.
#pragma once

#include <QString>

#include "document/texte_riche.h"

namespace document {

// The design contents of the reminder tab.
inline const QString kRappelCivilite = QStringLiteral("Madame, Monsieur");
inline const QString kRappelMontant = QStringLiteral("Montant ouvert :");
inline const QString kRappelFrais = QStringLiteral("0");
inline const QString kRappelTotal = QStringLiteral("Montant à règler :");
inline const QString kRappelTexte1 = QStringLiteral(
    "Nous constatons que notre facture No [NuméroFacture], du [DateFacture] n'a pas encore été "
    "acquittée.");
inline const QString kRappelTexte2 = QStringLiteral(
    "Dans l'attente de votre prompt règlement, nous vous adressons, [Civilité], nos meilleures "
    "salutations.");

struct ParametresRappel {
  QString Civilite = kRappelCivilite;  // [Rappel] Civilite
  QString Montant = kRappelMontant;    // Montant: caption of the unpaid balance
  QString Frais = kRappelFrais;        // Frais: the fee as stored
  QString Total = kRappelTotal;        // Total: caption of the total due with the fee
  TexteRiche Texte1 = TexteSimple(kRappelTexte1);  // Texte1: the main text
  TexteRiche Texte2 = TexteSimple(kRappelTexte2);  // Texte2: the closing text
  // The stored RTF of the texts ("" when the key is missing or empty: the design text).
  QString Rtf1, Rtf2;
  // Why a stored text could not be read as rich text ("" when it could): it is then taken whole as
  // plain text.
  QString Erreur1, Erreur2;
  bool CocheFrais = false;  // CocheFrais "1": the letter adds the fee and the total due

  // The texts without their formats, line breaks as CR LF, field codes as typed.
  QString TexteRappel1() const { return Texte1.Texte(); }
  QString TexteRappel2() const { return Texte2.Texte(); }
  // The fee as a number (0 when the stored text is none); any size.
  double MontantFrais() const;
};

// The value of Key in Section of the settings file File, whole (no length limit), ";&;" turned
// back into CR LF; Default when the file, the section or the key is missing.
QString LitIniComplet(const QString& Section, const QString& Key, const QString& File,
                      const QString& Default = QString());

// The reminder settings of the data folder dataPath (its Param.ini).
ParametresRappel LitParametresRappel(const QString& dataPath);

}  // namespace document
