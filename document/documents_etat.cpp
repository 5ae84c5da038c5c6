// Document files of the journal window: years of numbers, folder listings, the state-folder move,
// raw text.
#include "document/documents_etat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/modFiles.h"
#include "document/modFiles_documents.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/regional.h"

namespace paths = platform::paths;

namespace etatdoc {

// ---- Listings ---------------------------------------------------------------------------------------

Index& Index::global() {
  static Index i;
  return i;
}

Index::Portee::Portee() { ++global().portees_; }
Index::Portee::~Portee() {
  if (--global().portees_ == 0) global().dossiers_.clear();
}

const Index::Dossier& Index::liste(const QString& D) {
  auto it = dossiers_.find(D);
  if (it != dossiers_.end()) return *it;
  Dossier d;
  d.noms = paths::list(D, QStringLiteral("*.vur"), paths::Kind::Files);
  // A document file is named client key, "_", number, "_", date "yyyymmdd", ".vur": the number
  // lies between the "_" before the date and the "_" before it. A key may hold "_" too, so a
  // name is entered under every number it could end with.
  for (const QString& n : d.noms) {
    const qsizetype fin = n.size() - 13;
    if (fin < 1 || n.at(fin) != u'_') continue;
    for (qsizetype debut = fin - 1; debut >= 0; --debut) {
      if (n.at(debut) != u'_') continue;
      const QString no = n.mid(debut + 1, fin - debut - 1).toLower();
      if (!d.parNumero.contains(no) && modFiles::NomDuNumero(n, no)) d.parNumero.insert(no, n);
    }
  }
  return *dossiers_.insert(D, std::move(d));
}

QString Index::Trouve(const QString& D, const QString& Numero) {
  if (Numero.isEmpty()) return {};
  if (portees_ == 0) {
    for (const QString& n : paths::list(D, QStringLiteral("*.vur"), paths::Kind::Files))
      if (modFiles::NomDuNumero(n, Numero)) return n;
    return {};
  }
  return liste(D).parNumero.value(Numero.toLower());
}

QString ChercheDocument(const QString& Numero, bool Devis, bool Etat1) {
  if (Numero.isEmpty()) return {};
  const QString annee = modFiles::AnneeDuNumero(Numero);
  if (annee.isEmpty() || !paths::isSafeName(annee)) return {};
  const int premier = Devis || Etat1 ? 1 : 2;
  const int dernier = Etat1 && !Devis ? 1 : 3;
  for (int e = premier; e <= dernier; ++e) {
    const QString dossier = modFiles::DossierEtat(annee, Devis ? 1 : 2, e);
    if (dossier.isEmpty()) continue;
    const QString nom = Index::global().Trouve(dossier, Numero);
    if (!nom.isEmpty()) return paths::join(paths::resolve(dossier), nom);
  }
  return {};
}

// ---- Move ---------------------------------------------------------------------------------------

Deplacement DeplaceDocument(const QString& Numero, int Etat) {
  Deplacement r;
  const QString dossier = modFiles::ChercheDocument(Numero, false, false, true, false);
  const QString annee = modFiles::AnneeDuNumero(Numero);
  if (annee.size() != 4) {
    r.resultat = Resultat::SansAnnee;
    return r;
  }
  const QString nom = modFiles::ChercheDocument(Numero, false, false, false, true);
  if (dossier.isEmpty() || nom.isEmpty()) {
    r.resultat = Resultat::Introuvable;
    return r;
  }
  const QString source = paths::join(dossier, nom);
  const QString cible = modFiles::DossierEtat(annee, 2, Etat);
  const QString destination = paths::join(cible, nom);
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
      QFile::remove(destination);
      r.erreur = QStringLiteral("le fichier ") + source + QStringLiteral(" ne peut être déplacé");
      return r;
    }
    r.resultat = Resultat::Deplace;
  }
  r.fichier = destination;
  if (modFiles::EcritIni(QStringLiteral("Facture"), QStringLiteral("Etat"),
                         QString::number(Etat - 1), destination) == 0) {
    r.resultat = Resultat::Echec;
    r.erreur = QStringLiteral("l'état ne peut être écrit dans ") + destination;
  }
  return r;
}

// ---- Reading ---------------------------------------------------------------------------------------

QString LitTexte(const QString& Fichier, QString* Erreur) {
  QFile f(paths::resolve(Fichier));
  if (!f.open(QIODevice::ReadOnly)) {
    if (Erreur) *Erreur = f.errorString();
    return {};
  }
  const QByteArray octets = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    if (Erreur) *Erreur = f.errorString();
    return {};
  }
  return platform::cp1252::decode(octets);
}

}  // namespace etatdoc
