// The kept document: one JSON object, the document's bytes in base 64.
#include "document/document_garde.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "document/vur.h"
#include "platform/fichier_propre.h"
#include "platform/paths.h"

namespace garde {

namespace paths = platform::paths;

QString Chemin(const QString& Data) { return paths::join(Data, kFichier); }

bool Ecrit(const QString& Data, const Garde& g, QString* Erreur) {
  const QJsonObject o{{"fichier", g.fichier},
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
    return l.etat == platform::propre::Etat::Ecarte ? Etat::Ecarte : Etat::Illisible;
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
  g.fichier = o.value("fichier").toString();
  g.quand = QDateTime::fromString(o.value("quand").toString(), Qt::ISODate);
  return Etat::Lu;
}

bool Efface(const QString& Data, QString* Erreur) { return platform::propre::Retire(Data, kFichier, Erreur); }

}  // namespace garde
