// The kept document: one JSON object, the document's bytes in base 64.
#include "document/document_garde.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/vur.h"
#include "platform/chemin_donnees.h"
#include "platform/fichier_propre.h"
#include "platform/paths.h"

namespace garde {

namespace paths = platform::paths;
namespace cd = platform::chemin_donnees;

namespace {

// The document's file named relative to the data folder Data, so that the folder moved, copied
// or restored into another home still leads to it; a file outside Data is not named.
QString Relatif(const QString& Data, const QString& Fichier) {
  if (Fichier.isEmpty()) return {};
  const QString d = cd::Canonique(Data), f = cd::Canonique(Fichier);
  if (f == d || !cd::EstDans(f, d)) return {};
  return QDir(d).relativeFilePath(f);
}

// The file a stored name leads to inside Data: a relative name without "." or ".." (an absolute
// one, as earlier versions wrote it, when it lies inside Data), where it leads once its links are
// followed being inside Data too; "" for any other name.
QString Dedans(const QString& Data, const QString& Nom) {
  if (Nom.isEmpty()) return {};
  QString f = Nom;
  if (!QDir::isAbsolutePath(Nom)) {
    for (const QString& partie : Nom.split(u'/'))
      if (partie.isEmpty() || partie == QLatin1String(".") || partie == QLatin1String("..")) return {};
    f = paths::join(Data, Nom);
  }
  const QString d = cd::Canonique(Data);
  return cd::Canonique(f) != d && cd::EstDans(f, d) ? f : QString();
}

}  // namespace

bool LigneSaisie(const vur::LigneDocument& l) {
  for (const QString* c : {&l.Art, &l.Img, &l.Descr, &l.Unit, &l.Rab, &l.Quant})
    if (!c->trimmed().isEmpty()) return true;
  return false;
}

QString Chemin(const QString& Data) { return paths::join(Data, kFichier); }

bool Ecrit(const QString& Data, const Garde& g, QString* Erreur) {
  const QJsonObject o{{"fichier", Relatif(Data, g.fichier)},
                      {"quand", g.quand.toString(Qt::ISODate)},
                      {"document", QString::fromLatin1(g.octets.toBase64())}};
  // Under its own name: a link there is replaced, never followed.
  return platform::propre::Ecrit(Data, kFichier, QJsonDocument(o).toJson(QJsonDocument::Indented), Erreur);
}

Etat Lit(const QString& Data, Garde& g, QString* Erreur) {
  // The document in base 64 and its few other values, read under its own name: a link there is
  // none of ours, anything else is set aside and named.
  const platform::propre::Lecture l = platform::propre::Lit(Data, kFichier, vur::TailleMax * 2);
  if (l.etat == platform::propre::Etat::Aucun) return Etat::Aucun;
  if (l.etat != platform::propre::Etat::Lu) {
    if (Erreur) *Erreur = l.message;
    return l.etat == platform::propre::Etat::Ecarte ? Etat::Ecarte
           : l.etat == platform::propre::Etat::Bloque ? Etat::Bloque
                                                      : Etat::Illisible;
  }
  const QByteArray& octets = l.octets;
  const QJsonObject o = QJsonDocument::fromJson(octets).object();
  const auto doc = QByteArray::fromBase64Encoding(o.value("document").toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
  if (!doc || doc.decoded.isEmpty()) {
    if (Erreur) *Erreur = QStringLiteral("son contenu n'est pas celui d'un document gardé");
    return Etat::Illisible;
  }
  g.octets = doc.decoded;
  g.fichier = Dedans(Data, o.value("fichier").toString());
  g.quand = QDateTime::fromString(o.value("quand").toString(), Qt::ISODate);
  return Etat::Lu;
}

bool Efface(const QString& Data, QString* Erreur) { return platform::propre::Retire(Data, kFichier, Erreur); }

}  // namespace garde
