// Document files of the journal window: years of numbers, folder listings, the state-folder move,
// header keys and raw text.
#include "payments/documents_etat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "editor/standins_document_open.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace paths = platform::paths;

namespace etatdoc {

// Drops leading characters until the first four read as a number, then returns those four:
// "FA20240012" loses "F" and "A" and gives "2024". A text that runs short before that, such as
// "A123", gives nullopt.
std::optional<QString> AnneeNumero(const QString& Numero) {
  QString t = Numero;
  while (t.size() >= 4 && !platform::regional::isNumeric(t.left(4))) t.remove(0, 1);
  if (t.size() < 4) return std::nullopt;
  // A minus sign passes the numeric test, as in "-202" from "FA-20240012", so it is removed to
  // reach "2024". The length is then tested again because one character has gone.
  if (t.startsWith(u'-')) t.remove(0, 1);
  if (t.size() < 4) return std::nullopt;
  return t.left(4);
}

// Swaps the year only where it is a whole path segment with a slash on both sides: with 2024 as
// the current folder year, "/data/2024/Factures/" becomes "/data/2023/Factures/" for 2023. A path
// without that segment comes back with its year part untouched.
QString DossierAnnee(const QString& Dossier, const QString& Annee) {
  QString d = paths::toNative(Dossier);
  const QString y = Module1::AnneeDossiers.isEmpty()
                        ? platform::regional::formatDate(platform::regional::today(),
                                                         QStringLiteral("yyyy"))
                        : Module1::AnneeDossiers;
  d.replace(QLatin1Char('/') + y + QLatin1Char('/'), QLatin1Char('/') + Annee + QLatin1Char('/'));
  return d;
}

// ---- Listings ---------------------------------------------------------------------------------------

Index& Index::global() {
  static Index i;
  return i;
}

// Scopes may nest: the listings are kept while at least one Portee lives, and the last one to end
// drops them, so the next scope reads the disk again.
Index::Portee::Portee() { ++global().portees_; }
Index::Portee::~Portee() {
  if (--global().portees_ == 0) global().dossiers_.clear();
}

// Reads a folder once and then answers from memory, so files added or removed meanwhile are not
// noticed. The reference points into the shared table and must not outlive the open scope.
const Index::Dossier& Index::liste(const QString& D) {
  auto it = dossiers_.find(D);
  if (it != dossiers_.end()) return *it;
  Dossier d;
  d.noms = paths::list(D, QStringLiteral("*.vur"), paths::Kind::Files);
  // A document file is named client key, "_", number, "_", date "yyyymmdd", ".vur".
  for (const QString& n : d.noms) {
    const QString base = n.left(n.size() - 4);
    const qsizetype fin = base.lastIndexOf(u'_');
    // For "DUP_20240012_20240315", fin is 12 and debut 3, which leaves the eight characters
    // "20240012". The test on fin matters because a negative start makes lastIndexOf count from
    // the end of the text.
    const qsizetype debut = fin <= 0 ? -1 : base.lastIndexOf(u'_', fin - 1);
    if (debut < 0) {
      d.autres << n;
      continue;
    }
    const QString no = base.mid(debut + 1, fin - debut - 1);
    // The first name listed for a number wins, as in the plain scan of Trouve.
    if (!d.parNumero.contains(no)) d.parNumero.insert(no, n);
  }
  return *dossiers_.insert(D, std::move(d));
}

QString Index::Trouve(const QString& D, const QString& Numero) {
  // The closing "_" keeps "2024001" from matching a file numbered "20240012".
  const QString cle = Numero + QLatin1Char('_');
  auto premier = [&](const QStringList& noms) {
    for (const QString& n : noms)
      if (n.contains(cle)) return n;
    return QString();
  };
  // With no scope open nothing is cached: each call lists the folder afresh.
  if (portees_ == 0) return premier(paths::list(D, QStringLiteral("*.vur"), paths::Kind::Files));
  const Dossier& d = liste(D);
  // The table knows each name by the number between its last two "_"; the names of another form
  // are scanned.
  const QString direct = d.parNumero.value(Numero);
  return direct.isEmpty() ? premier(d.autres) : direct;
}

// ---- Move ---------------------------------------------------------------------------------------

Deplacement DeplaceDocument(const QString& Numero, int Etat) {
  Deplacement r;
  const QString dossier = modFiles::ChercheDocument(Numero, false, false, true, false);
  const auto annee = AnneeNumero(Numero);
  if (!annee) {
    r.resultat = Resultat::SansAnnee;
    return r;
  }
  const QString nom = modFiles::ChercheDocument(Numero, false, false, false, true);
  if (dossier.isEmpty() || nom.isEmpty()) {
    r.resultat = Resultat::Introuvable;
    return r;
  }
  const QString source = paths::join(dossier, nom);
  const QString cible = DossierAnnee(Module1::DossiersFactures[Etat], *annee);
  const QString destination = paths::join(cible, nom);
  // Tested before the check for an existing destination, which would otherwise refuse a document
  // already in its folder. Such a document only has its state rewritten.
  if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath()) {
    r.resultat = Resultat::SurPlace;
  } else {
    if (!QDir().mkpath(cible)) {
      r.erreur = QStringLiteral("le dossier ") + cible + QStringLiteral(" ne peut être créé");
      return r;
    }
    if (QFileInfo::exists(destination)) {
      r.erreur = QStringLiteral("un fichier ") + destination + QStringLiteral(" existe déjà");
      return r;
    }
    QFile src(source);
    if (!src.open(QIODevice::ReadOnly)) {
      r.erreur = src.errorString();
      return r;
    }
    // Kept in memory to compare with the copy: the source is deleted only once the copy has read
    // back byte for byte the same.
    const QByteArray octets = src.readAll();
    src.close();
    if (!QFile::copy(source, destination)) {
      r.erreur = QStringLiteral("la copie vers ") + destination + QStringLiteral(" a échoué");
      return r;
    }
    QFile copie(destination);
    const bool conforme = copie.open(QIODevice::ReadOnly) && copie.readAll() == octets;
    copie.close();
    if (!conforme) {
      QFile::remove(destination);
      r.erreur = QStringLiteral("la copie vers ") + destination + QStringLiteral(" est incomplète");
      return r;
    }
    if (!QFile::remove(source)) {
      // The source could not be removed, so the copy goes instead and the document does not end up
      // in two folders.
      QFile::remove(destination);
      r.erreur = QStringLiteral("le fichier ") + source + QStringLiteral(" ne peut être déplacé");
      return r;
    }
    r.resultat = Resultat::Deplace;
  }
  // Set before the state is written: if that write fails, the result is Echec but the caller still
  // learns where the file now is.
  r.fichier = destination;
  // The stored state is one less than the folder index: Etat 1 writes "0". A return of 0 from
  // EcritIni is taken as failure.
  if (modFiles::EcritIni(QStringLiteral("Facture"), QStringLiteral("Etat"),
                         QString::number(Etat - 1), destination) == 0) {
    r.resultat = Resultat::Echec;
    r.erreur = QStringLiteral("l'état ne peut être écrit dans ") + destination;
  }
  return r;
}

// ---- Reading ---------------------------------------------------------------------------------------

EnTete LitEnTete(const QString& Fichier) {
  platform::ini::IniDocument doc;
  doc.load(paths::resolve(Fichier));
  auto v = [&doc](const char* s, const char* k) {
    // A missing section or key gives an empty text; the cut to 2039 characters comes before
    // decoding.
    return modFiles::DecodeIni(
        doc.value(QString::fromLatin1(s), QString::fromLatin1(k)).value_or(QString()).left(2039));
  };
  EnTete e;
  e.type = v("Facture", "Type");
  e.etat = v("Facture", "Etat");
  e.date = v("Facture", "Date");
  e.numero = v("Facture", "NFacture");
  e.vendeur = v("Facture", "Vendeur");
  e.net = v("Facture", "Net");
  e.info0 = v("Client", "Info0");
  e.info6 = v("Client", "Info6");
  e.commentaire = v("Comment", "Texte");
  e.refs[0] = v("Facture", "Ref0");
  e.refs[1] = v("Facture", "Ref1");
  e.refs[2] = v("Facture", "Ref2");
  return e;
}

QString LitTexte(const QString& Fichier, QString* Erreur) {
  QFile f(paths::resolve(Fichier));
  if (!f.open(QIODevice::ReadOnly)) {
    if (Erreur) *Erreur = f.errorString();
    return {};
  }
  const QByteArray octets = f.readAll();
  // readAll can return part of the file when a read fails, so the error is tested afterwards and
  // the partial text dropped. An empty file also returns an empty text, but leaves Erreur
  // untouched.
  if (f.error() != QFileDevice::NoError) {
    if (Erreur) *Erreur = f.errorString();
    return {};
  }
  return platform::cp1252::decode(octets);
}

}  // namespace etatdoc
