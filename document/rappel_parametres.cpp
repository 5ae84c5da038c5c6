/*
 * Fills the reminder letter's settings from Param.ini. The struct starts out with the design
 * contents, and only a key that holds something replaces its field. The two texts also go through
 * the rich text reader, while the fee stays as text until MontantFrais converts it.
 */
#include "document/rappel_parametres.h"

#include "core/modFiles.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace document {

double ParametresRappel::MontantFrais() const {
  return platform::regional::toDouble(modFiles::NormaliseNombre(Frais)).value_or(0);
}

QString LitIniComplet(const QString& Section, const QString& Key, const QString& File,
                      const QString& Default) {
  const auto stored = platform::ini::readValue(File, Section, Key);
  if (!stored) return Default;
  return stored->contains(QStringLiteral(";&;")) ? modFiles::DecodeIni(*stored) : *stored;
}

ParametresRappel LitParametresRappel(const QString& dataPath) {
  const QString fichier = platform::paths::join(dataPath, QStringLiteral("Param.ini"));
  const QString s = QStringLiteral("Rappel");
  ParametresRappel p;
  const auto lit = [&](const char* cle, QString& cible) {
    // With no Default passed, a missing key and an empty one both come back empty: cible then
    // keeps its content and the result is false.
    const QString v = LitIniComplet(s, QString::fromLatin1(cle), fichier);
    if (!v.isEmpty()) cible = v;
    return !v.isEmpty();
  };
  lit("Civilite", p.Civilite);
  lit("Montant", p.Montant);
  lit("Frais", p.Frais);
  lit("Total", p.Total);
  if (lit("Texte1", p.Rtf1)) p.Texte1 = LitRTF(p.Rtf1, &p.Erreur1);
  if (lit("Texte2", p.Rtf2)) p.Texte2 = LitRTF(p.Rtf2, &p.Erreur2);
  QString coche;
  // A whole number: 1 ticks the box; another number or a text leaves it unticked.
  if (lit("CocheFrais", coche)) {
    bool ok = false;
    // "1" or " 1 " ticks the box; "2" and "1.0" do not.
    const int v = coche.trimmed().toInt(&ok);
    p.CocheFrais = ok && v == 1;
  }
  return p;
}

}  // namespace document
