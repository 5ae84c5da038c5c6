// The kept document: one JSON object, the document's bytes in base 64.
#include "document/document_garde.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include "document/vur.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/paths.h"
#include "platform/readfile.h"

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
  return platform::writeFileAtomic(Chemin(Data), QJsonDocument(o).toJson(QJsonDocument::Indented), Erreur);
}

Etat Lit(const QString& Data, Garde& g, QString* Erreur) {
  const QString f = Chemin(Data);
  if (!paths::exists(f)) return Etat::Aucun;
  QByteArray octets;
  QString pourquoi;
  // The document in base 64 and its few other values.
  if (!platform::readRegularFile(f, octets, vur::TailleMax * 2, &pourquoi)) {
    if (Erreur) *Erreur = pourquoi;
    return Etat::Illisible;
  }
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

bool Efface(const QString& Data, QString* Erreur) {
  const QString f = Chemin(Data);
  if (!paths::exists(f) || paths::removeFile(f)) return true;
  if (Erreur) *Erreur = QStringLiteral("le fichier « %1 » n'a pas pu être supprimé").arg(f);
  return false;
}

}  // namespace garde
