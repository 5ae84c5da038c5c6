#include "spelling/modOrthographe_dico.h"

#include <QFile>

#include <cerrno>

#include "core/Module1_etat.h"
#include "core/messages.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/readfile.h"

namespace modOrthographe {

namespace {

void Signale(const QString& texte) {
  if (dico.bSignale) return;
  dico.bSignale = true;
  core::MsgBox(texte, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

// The lines of bytes: each ends at LF, a CR before it dropped; a last line without end counts.
QStringList Lignes(const QByteArray& octets) {
  QStringList lignes;
  lignes.reserve(static_cast<qsizetype>(octets.count('\n')) + 1);
  qsizetype debut = 0;
  const qsizetype n = octets.size();
  while (debut < n) {
    qsizetype fin = octets.indexOf('\n', debut);
    const qsizetype suite = fin < 0 ? n : fin + 1;
    if (fin < 0) fin = n;
    qsizetype l = fin - debut;
    if (fin < n && l > 0 && octets[fin - 1] == '\r') --l;
    lignes.append(platform::cp1252::decode(octets.constData() + debut, l));
    debut = suite;
  }
  return lignes;
}

}  // namespace

bool LitDico() {
  if (!platform::paths::fileExists(dico.FichierDico)) return false;
  QByteArray octets;
  QString pourquoi;
  if (!platform::readRegularFile(dico.FichierDico, octets, &pourquoi) || octets.isEmpty()) {
    if (pourquoi.isEmpty()) pourquoi = QStringLiteral("le fichier est vide");
    throw DicoIllisible(pourquoi.toStdString());
  }
  dico.MotsDico = Lignes(octets);
  dico.minuscules.clear();
  dico.minuscules.reserve(dico.MotsDico.size());
  for (const QString& m : std::as_const(dico.MotsDico)) dico.minuscules.insert(m.toLower());
  dico.bListeLue = true;
  return true;
}

void ChargeDico() {
  if (dico.bDicoCharge) return;
  dico.FichierDico = platform::paths::join(Module1::TablesPath, NomDico);
  try {
    if (!LitDico())
      Signale(QStringLiteral("Le dictionnaire n'a pas été trouvé à l'emplacement ") +
              platform::paths::toNative(dico.FichierDico));
  } catch (const DicoIllisible& e) {
    Signale(QStringLiteral("Le dictionnaire ") + platform::paths::toNative(dico.FichierDico) +
            QStringLiteral(" n'a pas pu être lu : ") + QString::fromStdString(e.what()));
    throw;
  }
  dico.bDicoCharge = true;
}

bool MotConnu(const QString& mot) {
  if (mot.size() <= 1) return true;
  ChargeDico();
  if (!dico.bListeLue) {
    // Never read: the next lookup tries the file again.
    dico.bDicoCharge = false;
    return false;
  }
  return dico.minuscules.contains(mot.toLower());
}

QString NettoieMot(const QString& mot) {
  static const QString ponctuation = QStringLiteral(",;.:!?()/_[]\\<>+*\"");
  QString r;
  r.reserve(mot.size());
  for (const QChar c : mot)
    if (!ponctuation.contains(c)) r.append(c);
  const qsizetype apostrophe = r.indexOf(QLatin1Char('\''));
  return apostrophe < 0 ? r : r.mid(apostrophe + 1);
}

bool CreeDico(const QString& tablesPath, const QString& source) {
  const QString cible = platform::paths::join(tablesPath, NomDico);
  if (platform::paths::exists(cible)) return false;
  QByteArray octets;
  if (!platform::readRegularFile(source, octets)) return false;
  QByteArray sortie;
  sortie.reserve(octets.size() + octets.size() / 8);
  for (const QByteArray& ligne : octets.split('\n')) {
    const QString mot = QString::fromUtf8(ligne).remove(QLatin1Char('\r'));
    if (mot.isEmpty() || !platform::cp1252::isRepresentable(mot)) continue;
    sortie += platform::cp1252::encode(mot);
    sortie += "\r\n";
  }
  return !sortie.isEmpty() && platform::writeFileAtomic(cible, sortie);
}

}  // namespace modOrthographe
