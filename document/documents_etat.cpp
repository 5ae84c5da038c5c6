// Document files of the journal window: years of numbers, folder listings, the state-folder move,
// raw text.
#include "document/documents_etat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "core/modFiles.h"
#include "document/fichiers_documents.h"
#include "platform/cp1252.h"
#include "document/numerotation.h"
#include "document/vur.h"
#include "platform/ini.h"
#include "platform/fichier_propre.h"
#include "platform/paths.h"
#include "platform/readfile.h"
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
  d.noms = paths::list(D, QStringLiteral("*.vur"), paths::Kind::Regular);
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
    for (const QString& n : paths::list(D, QStringLiteral("*.vur"), paths::Kind::Regular))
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
  if (paths::sameFile(source, destination)) {
    r.resultat = Resultat::SurPlace;
  } else {
    if (!paths::makePath(cible)) {
      r.erreur = QStringLiteral("le dossier ") + cible + QStringLiteral(" ne peut être créé");
      return r;
    }
    if (paths::exists(destination)) {
      r.erreur = QStringLiteral("un fichier ") + destination + QStringLiteral(" existe déjà");
      return r;
    }
    // The file is written whole into its new folder with its new state (a write that is
    // interrupted leaves only a temporary file, removed by the next write of that name), then
    // the original is removed: at every moment one whole file of the invoice exists.
    QByteArray octets;
    QString pourquoi;
    if (!platform::readRegularFile(source, octets, vur::TailleMax, &pourquoi)) {
      r.erreur = QStringLiteral("le fichier ") + source + QStringLiteral(" ne peut être lu : ") + pourquoi;
      return r;
    }
    platform::ini::IniDocument ini;
    ini.parse(octets);
    ini.setValue(QStringLiteral("Facture"), QStringLiteral("Etat"), QString::number(Etat - 1));
    // The new place is a name the program composes: what appeared there since the look is never
    // written through.
    if (!ini.save(destination, &pourquoi, platform::NomFichier::Compose)) {
      r.erreur = pourquoi;
      return r;
    }
    if (!paths::removeFile(source)) {
      paths::removeFile(destination);
      r.erreur = QStringLiteral("le fichier ") + source + QStringLiteral(" ne peut être déplacé");
      return r;
    }
    r.resultat = Resultat::Deplace;
    r.fichier = destination;
    return r;
  }
  r.fichier = destination;
  if (modFiles::EcritIni(QStringLiteral("Facture"), QStringLiteral("Etat"),
                         QString::number(Etat - 1), destination) == 0) {
    r.resultat = Resultat::Echec;
    r.erreur = QStringLiteral("l'état ne peut être écrit dans ") + destination;
  }
  return r;
}

// ---- Files left by an interrupted save or move ------------------------------------------------

namespace {

// The number part of a document file name: between the "_" before the date and the "_" before
// it ("" when the name is not key_number_yyyymmdd.vur).
QString NumeroDuNom(const QString& n) {
  const qsizetype fin = n.size() - 13;
  if (fin < 1 || n.at(fin) != u'_') return {};
  const qsizetype debut = n.lastIndexOf(u'_', fin - 1);
  return debut < 0 ? QString() : n.mid(debut + 1, fin - debut - 1);
}

// The number a file holds ([Facture] NFacture), "" when it cannot be read.
QString NumeroLu(const QString& f) {
  const vur::Lecture l = vur::Charge(f);
  return l.lu() ? l.doc.NFacture : QString();
}

// Sets the file f aside under a name no listing of documents takes; its sentence is said by
// platform::propre::Ecarts of its folder. "" when it was moved, the failure in words otherwise.
QString MetDeCote(const QString& f) {
  const QFileInfo i(f);
  if (!platform::propre::MetDeCoteSous(i.path(), i.fileName(), QStringLiteral(".ancien"),
                                       QStringLiteral("Deux fichiers portaient le même numéro (un enregistrement "
                                                      "interrompu) : le plus récent est gardé, l'ancien a été "
                                                      "renommé « %1 »."), nullptr))
    return QStringLiteral("Le fichier « %1 » est une autre version d'un document déjà enregistré, "
                          "mais il n'a pas pu être mis de côté.").arg(f);
  return {};
}

// Keeps the newest of the files (last modified; of two of the same time the later one in folder
// order) and sets the others aside.
QStringList GardeLePlusRecent(const QStringList& fichiers, QString* Garde = nullptr) {
  QStringList notes;
  if (fichiers.size() < 2) return notes;
  qsizetype garde = 0;
  QDateTime plusRecent;
  for (qsizetype i = 0; i < fichiers.size(); ++i) {
    const QDateTime t = paths::lastModified(fichiers[i]);
    if (i == 0 || t >= plusRecent) {
      garde = i;
      plusRecent = t;
    }
  }
  for (qsizetype i = 0; i < fichiers.size(); ++i)
    if (i != garde)
      if (const QString echec = MetDeCote(fichiers[i]); !echec.isEmpty()) notes << echec;
  if (Garde) *Garde = fichiers[garde];
  return notes;
}

}  // namespace

QStringList ResoutDoublons(const QStringList& Fichiers, QString* Garde) {
  return GardeLePlusRecent(Fichiers, Garde);
}

QStringList ResoutTousDoublons(int Famille, const QString& Annee) {
  // Names are grouped by their last "_" part; only a group of several files is read, and its files
  // are the same number's when they hold it and their names bear it.
  QHash<QString, QStringList> groupes;
  for (int e = 1; e <= 3; ++e) {
    const QString dossier = modFiles::DossierEtat(Annee, Famille, e);
    if (dossier.isEmpty()) continue;
    for (const QString& n : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Regular)) {
      const QString no = NumeroDuNom(n);
      if (!no.isEmpty()) groupes[no.toLower()] << paths::join(paths::resolve(dossier), n);
    }
  }
  QStringList notes;
  for (const QStringList& g : std::as_const(groupes)) {
    if (g.size() < 2) continue;
    QHash<QString, QStringList> parNumero;
    for (const QString& f : g) {
      const QString no = NumeroLu(f);
      if (!no.isEmpty() && modFiles::NomDuNumero(QFileInfo(f).fileName(), no))
        parNumero[no.toLower()] << f;
    }
    for (const QStringList& memes : std::as_const(parNumero)) notes << GardeLePlusRecent(memes);
  }
  return notes;
}

long long PlusGrandeSequence(int Famille, const QString& Annee, const QString& Prefixe) {
  long long plus = 0;
  for (int e = 1; e <= 3; ++e) {
    const QString dossier = modFiles::DossierEtat(Annee, Famille, e);
    if (dossier.isEmpty()) continue;
    for (const QString& n : paths::list(dossier, QStringLiteral("*.vur"), paths::Kind::Regular)) {
      const qsizetype fin = n.size() - 13;
      if (fin < 1 || n.at(fin) != u'_') continue;
      // The number may hold "_": every "_" of the name may start it.
      for (qsizetype d = n.lastIndexOf(u'_', fin - 1); d >= 0; d = d > 0 ? n.lastIndexOf(u'_', d - 1) : -1)
        plus = std::max(plus, numerotation::SequenceComposee(n.mid(d + 1, fin - d - 1), Prefixe, Annee));
    }
  }
  return plus;
}

long long RattrapeNumero(int Famille, const QString& Annee, const QString& Prefixe,
                         const QString& Param) {
  const long long plus = PlusGrandeSequence(Famille, Annee, Prefixe);
  if (plus == 0) return 0;
  const QString cle = Famille == 1 ? QStringLiteral("Devis") : QStringLiteral("Facture");
  const QString lu = modFiles::LitIni(QStringLiteral("Numero"), cle, Param, QString());
  const QString passe = numerotation::CompteurPasse(lu, numerotation::Compose(Prefixe, Annee, plus), Prefixe, Annee);
  if (passe == lu) return 0;
  return modFiles::EcritIni(QStringLiteral("Numero"), cle, passe, Param) != 0 ? plus + 1 : 0;
}

// ---- Reading ---------------------------------------------------------------------------------------

QString LitTexte(const QString& Fichier, QString* Erreur) {
  QByteArray octets;
  if (!platform::readRegularFile(paths::resolve(Fichier), octets, vur::TailleMax, Erreur)) return {};
  return platform::cp1252::decodeText(octets);
}

}  // namespace etatdoc
