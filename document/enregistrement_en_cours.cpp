// The record of the saves in progress, and its completion by the next save or start.
#include "document/enregistrement_en_cours.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

#include "core/modFiles.h"
#include "document/journal_service.h"
#include "document/numerotation.h"
#include "document/vur.h"
#include "platform/atomicfile.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/readfile.h"

namespace encours {

namespace paths = platform::paths;

namespace {

// A record holds a few notes; anything larger is no record of ours.
constexpr qint64 kTailleMax = 16 << 20;

QString Chemin(const QString& Data) { return paths::join(Data, kFichier); }

QByteArray Empreinte(const QByteArray& Octets) {
  return QCryptographicHash::hash(Octets, QCryptographicHash::Sha256).toHex();
}

// The document file of a note, as a path.
QString CheminDocument(const QString& Data, const Note& n) {
  return n.fichier.startsWith(u'/') ? n.fichier : paths::join(Data, n.fichier);
}

QJsonObject VersJson(const Note& n) {
  const payments::ValeursFacture& v = n.valeurs;
  QJsonObject valeurs{{"Date", v.Date},       {"Numero", v.Numero}, {"Client", v.Client},
                      {"Vendeur", v.Vendeur}, {"MotEtat", v.MotEtat}, {"Brut", v.Brut},
                      {"TVA1", v.TVA1},       {"TVA2", v.TVA2},     {"TVA3", v.TVA3},
                      {"Net", v.Net},         {"Autre", v.Autre},   {"Echeance", v.Echeance},
                      {"Achat", v.Achat},     {"Commentaire", v.Commentaire}};
  return QJsonObject{{"fichier", n.fichier},
                     {"empreinte", QString::fromLatin1(n.empreinte)},
                     {"famille", n.famille},
                     {"numero", n.numero},
                     {"compteur", n.compteur},
                     {"journal", n.journal},
                     {"etat", n.etat},
                     {"valeurs", valeurs}};
}

std::optional<Note> DeJson(const QJsonObject& o) {
  Note n;
  n.fichier = o.value("fichier").toString();
  n.empreinte = o.value("empreinte").toString().toLatin1();
  n.famille = o.value("famille").toInt();
  n.numero = o.value("numero").toString();
  n.compteur = o.value("compteur").toString();
  n.journal = o.value("journal").toBool();
  n.etat = o.value("etat").toInt();
  const QJsonObject v = o.value("valeurs").toObject();
  payments::ValeursFacture& w = n.valeurs;
  w.Date = v.value("Date").toString();
  w.Numero = v.value("Numero").toString();
  w.Client = v.value("Client").toString();
  w.Vendeur = v.value("Vendeur").toString();
  w.MotEtat = v.value("MotEtat").toString();
  w.Brut = v.value("Brut").toString();
  w.TVA1 = v.value("TVA1").toString();
  w.TVA2 = v.value("TVA2").toString();
  w.TVA3 = v.value("TVA3").toString();
  w.Net = v.value("Net").toString();
  w.Autre = v.value("Autre").toString();
  w.Echeance = v.value("Echeance").toString();
  w.Achat = v.value("Achat").toString();
  w.Commentaire = v.value("Commentaire").toBool();
  if (n.fichier.isEmpty() || n.empreinte.isEmpty() || (n.famille != 1 && n.famille != 2) ||
      (n.journal && (n.etat < 1 || n.etat > 3)))
    return std::nullopt;
  return n;
}

bool Meme(const Note& a, const Note& b) {
  return a.fichier == b.fichier && a.empreinte == b.empreinte && a.numero == b.numero &&
         a.famille == b.famille;
}

// The notes of the record (none when there is no record); nothing when it cannot be read. A
// note that does not read as one is left out: a later write drops it.
std::optional<QList<Note>> Lit(const QString& Data, QString* Erreur) {
  const QString f = Chemin(Data);
  QList<Note> notes;
  if (!paths::exists(f)) return notes;
  QByteArray octets;
  QString pourquoi;
  if (!platform::readRegularFile(f, octets, kTailleMax, &pourquoi)) {
    if (Erreur) *Erreur = QStringLiteral("le fichier « %1 » n'a pas pu être lu : %2").arg(f, pourquoi);
    return std::nullopt;
  }
  for (const QJsonValue& v : QJsonDocument::fromJson(octets).array())
    if (const std::optional<Note> n = DeJson(v.toObject())) notes << *n;
  return notes;
}

bool Ecrit(const QString& Data, const QList<Note>& notes, QString* Erreur) {
  const QString f = Chemin(Data);
  if (notes.isEmpty()) {
    if (!paths::exists(f) || paths::removeFile(f)) return true;
    if (Erreur) *Erreur = QStringLiteral("le fichier « %1 » n'a pas pu être supprimé").arg(f);
    return false;
  }
  QJsonArray a;
  for (const Note& n : notes) a << VersJson(n);
  return platform::writeFileAtomic(f, QJsonDocument(a).toJson(QJsonDocument::Indented), Erreur);
}

// Raises the counter of the note's kind to its value; false with Erreur on a failed write.
// Changed tells whether it was raised.
bool Compteur(const Note& n, const QString& Param, bool& Change, QString& Erreur) {
  Change = false;
  long long cible = 0, actuel = 0;
  if (n.compteur.isEmpty() || !numerotation::EntierDe(n.compteur, cible)) return true;
  const QString cle = n.famille == 1 ? QStringLiteral("Devis") : QStringLiteral("Facture");
  const QString lu = modFiles::LitIni(QStringLiteral("Numero"), cle, Param, QString());
  if (numerotation::EntierDe(lu, actuel) && actuel >= cible) return true;
  QString pourquoi;
  if (!platform::ini::writeValue(Param, QStringLiteral("Numero"), cle, n.compteur, &pourquoi)) {
    Erreur = QStringLiteral("le compteur des numéros n'a pas pu être écrit dans « %1 » : %2").arg(Param, pourquoi);
    return false;
  }
  Change = true;
  return true;
}

}  // namespace

QString Designation(const Note& n) {
  return (n.famille == 1 ? QStringLiteral("le devis %1") : QStringLiteral("la facture %1")).arg(n.numero);
}

Note NotePour(const QString& Data, const QString& Fichier, const QByteArray& Octets) {
  Note n;
  const QString dossier = paths::resolve(Data);
  const QString f = paths::resolve(Fichier);
  n.fichier = f.startsWith(dossier + u'/') ? f.mid(dossier.size() + 1) : f;
  n.empreinte = Empreinte(Octets);
  return n;
}

bool Ajoute(const QString& Data, const Note& n, QString* Erreur) {
  std::optional<QList<Note>> notes = Lit(Data, Erreur);
  if (!notes) return false;
  notes->removeIf([&](const Note& a) { return Meme(a, n); });
  notes->append(n);
  return Ecrit(Data, *notes, Erreur);
}

bool Retire(const QString& Data, const Note& n) {
  std::optional<QList<Note>> notes = Lit(Data, nullptr);
  if (!notes) return false;
  if (notes->removeIf([&](const Note& a) { return Meme(a, n); }) == 0) return true;
  return Ecrit(Data, *notes, nullptr);
}

Bilan Reprend(const QString& Data, const QString& Param) {
  Bilan b;
  QString erreur;
  const std::optional<QList<Note>> notes = Lit(Data, &erreur);
  if (!notes) {
    b.enAttente << QStringLiteral("Les enregistrements interrompus n'ont pas pu être repris : %1. "
                                  "Ils le seront au prochain enregistrement ou au prochain "
                                  "démarrage.").arg(erreur);
    return b;
  }
  if (notes->isEmpty()) return b;
  QList<Note> restent;
  for (const Note& n : *notes) {
    const QString doc = CheminDocument(Data, n);
    // The file was never written (or was replaced or moved since): the save's later writes
    // never happened either, there is nothing to complete.
    if (!paths::exists(doc)) continue;
    QByteArray octets;
    QString pourquoi;
    auto attente = [&](const QString& raison) {
      restent << n;
      b.enAttente << QStringLiteral("L'enregistrement de %1 (fichier « %2 ») n'a pas pu être terminé "
                                    "maintenant : %3. Il le sera au prochain enregistrement ou au "
                                    "prochain démarrage.").arg(Designation(n), doc, raison);
    };
    if (!platform::readRegularFile(doc, octets, vur::TailleMax, &pourquoi)) {
      attente(QStringLiteral("le document n'a pas pu être lu (%1)").arg(pourquoi));
      continue;
    }
    if (Empreinte(octets) != n.empreinte) continue;
    bool compteur = false, journal = false;
    if (!Compteur(n, Param, compteur, pourquoi)) {
      attente(pourquoi);
      continue;
    }
    if (n.journal && !journal::AccordeFacture(n.valeurs, n.etat, journal, &pourquoi)) {
      attente(QStringLiteral("le journal n'a pas pu être mis à jour (%1)").arg(pourquoi));
      continue;
    }
    if (!compteur && !journal) continue;
    const QString quoi = journal && compteur ? QStringLiteral("le journal et le compteur des numéros ont été mis à jour")
                   : journal          ? QStringLiteral("le journal a été mis à jour")
                                      : QStringLiteral("le compteur des numéros a été mis à jour");
    b.termines << QStringLiteral("L'enregistrement de %1 avait été interrompu : %2 d'après son "
                                 "fichier « %3 ».").arg(Designation(n), quoi, doc);
  }
  // A record that cannot be rewritten keeps notes that are complete: completing them again
  // changes nothing.
  if (restent.size() != notes->size()) (void)Ecrit(Data, restent, nullptr);
  return b;
}

}  // namespace encours
