// Document folders and the look-ups by number, name and client.
#include "document/fichiers_documents.h"

#include <QFileInfo>

#include <cerrno>

#include "core/Module1.h"
#include "platform/atomicfile.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace modFiles {

namespace paths = platform::paths;

namespace {

// True when Nom ends with "_" + eight digits + ".vur" (case-blind) right after position Fin.
bool FinDate(const QString& Nom, qsizetype Fin) {
  // The tail is 1 + 8 + 4 = 13 characters. Testing the length first rejects names with anything
  // after ".vur" and keeps the index reads below inside the string, provided Fin is not negative.
  // Only digits are asked for, not a real date: "99999999" passes.
  if (Nom.size() != Fin + 13) return false;
  if (Nom.at(Fin) != u'_') return false;
  for (qsizetype i = Fin + 1; i < Fin + 9; ++i)
    if (Nom.at(i) < u'0' || Nom.at(i) > u'9') return false;
  return Nom.mid(Fin + 9).compare(QLatin1String(".vur"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString DossierEtat(const QString& Annee, int Famille, int Etat) {
  // An empty year is refused like an out-of-range family or state; ListeDuNumero skips the empty
  // path this gives.
  if (Famille < 1 || Famille > 2 || Etat < 1 || Etat > 3 || Annee.isEmpty()) return {};
  const QChar f = Famille == 1 ? u'D' : u'F';
  const QString famille = Module1::TexteDossier(QString(f) + u'1');
  // Key "1" of the letter is the family word, so the states are shifted by one: family 2, state 3
  // reads the words "F1" and "F4".
  const QString etat = Module1::TexteDossier(QString(f) + QString::number(Etat + 1));
  return paths::join(paths::join(paths::join(Module1::DataPath, Annee), famille), etat);
}

bool NomDuNumero(const QString& NomFichier, const QString& Numero) {
  if (Numero.isEmpty()) return false;
  // Positions are counted from the end, so whatever precedes the number is not examined.
  // "FA_12_20240131.vur" has 18 characters: for "12", fin is 5 and debut is 2, the "_" before the
  // number. For "FA_112_20240131.vur", debut falls on a "1" and the name is refused, so a longer
  // number does not match by its ending.
  const qsizetype fin = NomFichier.size() - 13;
  const qsizetype debut = fin - Numero.size() - 1;
  // Also stops names shorter than the tail, whose fin is negative.
  if (debut < 0) return false;
  return NomFichier.at(debut) == u'_' &&
         QStringView(NomFichier).mid(debut + 1, Numero.size()).compare(Numero, Qt::CaseInsensitive) ==
             0 &&
         FinDate(NomFichier, fin);
}

bool NomCommencePar(const QString& NomFichier, const QString& Debut) {
  return NomFichier.size() == Debut.size() + 13 &&
         QStringView(NomFichier).left(Debut.size()).compare(Debut, Qt::CaseInsensitive) == 0 &&
         FinDate(NomFichier, Debut.size());
}

namespace {

// The files of the number in the state folders Etats; *Illisible, when given, receives why the
// first folder that could not be listed was not ("" when none).
QStringList ListeDuNumero(const QString& Numero, int Famille, const QString& Annee,
                          std::initializer_list<int> Etats, QString* Illisible) {
  QStringList trouves;
  // Cleared before the early return, so that an empty number does not leave the caller an older
  // reason.
  if (Illisible) Illisible->clear();
  if (Numero.isEmpty()) return trouves;
  for (int e : Etats) {
    const QString dossier = DossierEtat(Annee, Famille, e);
    if (dossier.isEmpty()) continue;
    int erreur = 0;
    for (const QString& nom : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Regular, &erreur))
      if (NomDuNumero(nom, Numero)) trouves << paths::join(paths::resolve(dossier), nom);
    // A folder that does not exist holds no file of the number.
    if (erreur != 0 && erreur != ENOENT && Illisible && Illisible->isEmpty()) {
      // The loop goes on after a failure: the other folders still give their files, and only the
      // first reason is kept. A refusal's own wording is preferred; the general one serves when
      // RaisonRefus gives no text.
      const QString refus = platform::chemin_donnees::RaisonRefus(erreur);
      *Illisible = QStringLiteral("le dossier « %1 » ne peut être lu (%2)")
                       .arg(paths::toNative(dossier), refus.isEmpty() ? platform::RaisonEcriture(erreur) : refus);
    }
  }
  return trouves;
}

}  // namespace

QStringList FichiersDuNumero(const QString& Numero, int Famille, const QString& Annee,
                             std::initializer_list<int> Etats) {
  return ListeDuNumero(Numero, Famille, Annee, Etats, nullptr);
}

QStringList FichiersDuNumero(const QString& Numero, int Famille, const QString& Annee, QString& Illisible) {
  return ListeDuNumero(Numero, Famille, Annee, {1, 2, 3}, &Illisible);
}

QString AnneeDuNumero(const QString& Numero) {
  QString n = Numero;
  // "FA2024001" loses "F", then "A", and stops at "2024". "-2024001" stops at once, because "-202"
  // reads as a number; the sign is removed afterwards and the four characters are taken again,
  // giving "2024".
  while (n.size() >= 4) {
    if (platform::regional::isNumeric(n.left(4))) break;
    n.remove(0, 1);
  }
  if (n.size() < 4) return {};
  if (n.startsWith(u'-')) n.remove(0, 1);
  return n.left(4);
}

QString ChercheDocument(const QString& Number, bool Quote, bool FirstState, bool FolderOnly,
                        bool NameOnly) {
  if (Number.isEmpty()) return {};
  const QString annee = AnneeDuNumero(Number);
  // The year is cut from the number's text and becomes a folder name in DossierEtat, so it must
  // pass as a plain name before a path is built from it.
  if (annee.isEmpty() || !paths::isSafeName(annee)) return {};
  const QStringList trouves =
      Quote        ? FichiersDuNumero(Number, 1, annee, {1, 2, 3})
      : FirstState ? FichiersDuNumero(Number, 2, annee, {1})
                   : FichiersDuNumero(Number, 2, annee, {2, 3});
  // When several files bear the number, the first one wins: the lowest state in the lists above,
  // then the first name in that folder.
  if (trouves.isEmpty()) return {};
  const QFileInfo fi(trouves.first());
  if (NameOnly) return fi.fileName();
  if (FolderOnly) return fi.path();
  return trouves.first();
}

QVariant ListeDocuments(const QString& Folder, int Year) {
  // The same family and state folder of the other year, composed from its parts.
  const QFileInfo etat(paths::toNative(Folder));
  // Only the last two parts of Folder are used: from "x/2024/A/B" come the family "A" and the
  // state "B", and the year in it is dropped for Year.
  const QString famille = QFileInfo(etat.path()).fileName();
  const QString dossier = paths::join(
      paths::join(paths::join(Module1::DataPath, QString::number(Year)), famille), etat.fileName());
  QStringList liste{QString()};
  for (const QString& nom : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Regular))
    liste << paths::join(paths::resolve(dossier), nom);
  // A size of 1 means only the empty element 0 is there. The result then holds a text instead of a
  // list, so a caller must check which it received.
  if (liste.size() == 1) return QString();
  return liste;
}

bool DocumentExiste(const QString& Name, int Family, int State) {
  (void)State;
  if (Family != 1 && Family != 2) return false;
  // The callers name the date part "????????": eight digits of a date.
  QString debut = Name;
  const bool date = debut.endsWith(QStringLiteral("_????????"));
  if (date) debut.chop(9);
  for (int e = 1; e <= 3; ++e) {
    const QString dossier = DossierEtat(Module1::AnneeDossiers, Family, e);
    for (const QString& nom : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Regular)) {
      if (date ? NomCommencePar(nom, debut)
               : nom.compare(Name + QStringLiteral(".vur"), Qt::CaseInsensitive) == 0)
        return true;
    }
  }
  return false;
}

QString NumeroClient(const QString& Name) {
  int n = 0;
  QString numero;
  // Row 0 is not a client, and the table may be shorter than NbClients, hence both bounds. The
  // name must match exactly, letter case included.
  for (int r = 1; r <= Module1::NbClients && r < Module1::TabClients.size(); ++r) {
    const QString& ligne = Module1::TabClients.at(r);
    if (Module1::ChampClient(2, ligne) == Name) {
      ++n;
      numero = Module1::ChampClient(1, ligne);
    }
  }
  if (n == 0) return {};
  // numero holds the last match, so it is only meaningful when there was exactly one.
  return n == 1 ? numero : QStringLiteral("?");
}

void VideLignes() { Module1::Livraisons.Efface(); }

}  // namespace modFiles
