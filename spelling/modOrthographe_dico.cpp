#include "spelling/modOrthographe_dico.h"

#include "core/Module1_etat.h"
#include "core/messages.h"
#include "core/modOrthographe.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/remise.h"
#include "spelling/modOrthographe_suggestions.h"

namespace modOrthographe {

namespace {

// The word list not loaded nor reported, the spell-check flags and the suggestions as at a fresh
// start of the process (platform/remise.h).
const bool kRemiseDico = platform::remise::Enregistre(platform::remise::Rang::Base, [] {
  dico = {};
  drapeaux = {};
  ListeSuggestions.clear();
});

void Signale(const QString& texte) {
  if (dico.bSignale) return;
  dico.bSignale = true;
  core::MsgBox(texte, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

// FNV-1a over the UTF-16 code units.
quint32 Empreinte(QStringView t) {
  quint32 h = 2166136261u;
  for (const QChar c : t) h = (h ^ c.unicode()) * 16777619u;
  return h;
}

// Entry i in lower case.
QStringView EntreeMinuscule(std::size_t i) {
  const QStringView e = dico.MotsDico[i];
  return QStringView(dico.texteMinuscule).mid(e.data() - dico.texte.constData(), e.size());
}

// The slot of the table where the lower-case text t is, or the free one where it would go.
std::size_t Place(QStringView t) {
  const std::size_t masque = dico.table.size() - 1;
  std::size_t i = Empreinte(t) & masque;
  while (dico.table[i] != 0 && EntreeMinuscule(dico.table[i] - 1) != t) i = (i + 1) & masque;
  return i;
}

// The text in lower case, each character lowered on its own (accented capitals included).
QString Minuscules(const QString& texte) {
  QString r = texte;
  for (QChar& c : r) c = c.toLower();
  return r;
}

}  // namespace

bool LitDico() {
  // Whatever stands under the name is the list: a FIFO, a device or a huge file is refused with
  // its cause, never reported as missing. The name on disk may differ in case ("Dico.txt"): it is
  // found once, then opened under that name.
  if (!platform::paths::exists(dico.FichierDico)) return false;
  dico.FichierDico = platform::paths::resolve(dico.FichierDico);
  QByteArray octets;
  QString pourquoi;
  if (!platform::readRegularFile(dico.FichierDico, octets,
                                 platform::FileKind::WordList, &pourquoi) ||
      octets.isEmpty()) {
    if (pourquoi.isEmpty()) pourquoi = QStringLiteral("le fichier est vide");
    throw DicoIllisible(pourquoi.toStdString());
  }
  // One text for the whole file and one in lower case, letter for letter, so that both hold
  // each line at the same place; the entries are views into them.
  dico.texte = platform::cp1252::decodeText(octets);
  dico.texteMinuscule = Minuscules(dico.texte);
  const QStringView texte(dico.texte);
  dico.MotsDico.clear();
  dico.MotsDico.reserve(static_cast<std::size_t>(octets.count('\n')) + 1);
  const qsizetype n = texte.size();
  for (qsizetype debut = 0; debut < n;) {
    qsizetype fin = texte.indexOf(u'\n', debut);
    const qsizetype suite = fin < 0 ? n : fin + 1;
    if (fin < 0) fin = n;
    qsizetype l = fin - debut;
    if (fin < n && l > 0 && texte[fin - 1] == u'\r') --l;
    dico.MotsDico.push_back(texte.mid(debut, l));
    debut = suite;
  }
  // A table at most half full.
  std::size_t taille = 16;
  while (taille < 2 * dico.MotsDico.size()) taille *= 2;
  dico.table.assign(taille, 0);
  for (std::size_t i = 0; i < dico.MotsDico.size(); ++i) {
    const std::size_t p = Place(EntreeMinuscule(i));
    if (dico.table[p] == 0) dico.table[p] = static_cast<quint32>(i + 1);
  }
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
  const QString m = Minuscules(mot);
  return dico.table[Place(m)] != 0;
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
  if (!platform::readRegularFile(source, octets, platform::FileKind::WordList, nullptr)) return false;
  QByteArray sortie;
  sortie.reserve(octets.size() + octets.size() / 8);
  for (const QByteArray& ligne : octets.split('\n')) {
    const QString mot = QString::fromUtf8(ligne).remove(QLatin1Char('\r'));
    if (mot.isEmpty() || !platform::cp1252::isRepresentable(mot)) continue;
    sortie += platform::cp1252::encode(mot);
    sortie += "\r\n";
  }
  return !sortie.isEmpty() && platform::writeFileAtomic(cible, sortie, nullptr, platform::NomFichier::Compose);
}

}  // namespace modOrthographe
