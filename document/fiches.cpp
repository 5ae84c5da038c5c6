// The client, article and client-reference records, the typed-field rules and the article
// pictures.
#include "document/fiches.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include "core/modFiles.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace fiches {

// Pads, then cuts, so the result has exactly Nombre entries and the Lit methods can index it
// without a check: "a;b" read for 4 gives "a", "b", "" and "".
QStringList Champs(const QString& Ligne, int Nombre) {
  QStringList champs = Ligne.split(QLatin1Char(';'));
  // Fields beyond the kind's count are no part of the record.
  while (champs.size() < Nombre) champs.append(QString());
  champs.resize(Nombre);
  return champs;
}

QString AvecChamp(const QString& Ligne, int Numero, const QString& Valeur) {
  // A field number below 1 would index before the list, so the row comes back unchanged.
  if (Numero < 1) return Ligne;
  QStringList champs = Ligne.split(QLatin1Char(';'));
  while (champs.size() < Numero) champs.append(QString());
  // Valeur must hold no ";", which would shift the fields after it. Field 4 of "a;b" set to "x"
  // gives "a;b;;x".
  champs[Numero - 1] = Valeur;
  return champs.join(QLatin1Char(';'));
}

// Makes the trip to the file and back in memory: the table's encoding, then the text form's bytes,
// then both undone in reverse order.
QString LigneRelue(const QString& Ligne, const platform::cp1252::TextForm& Forme) {
  const QString code = modFiles::CodeCSV(Ligne, false);
  return modFiles::DecodeCSV(
      platform::cp1252::decodeText(platform::cp1252::encodeText(code, Forme), Forme));
}

FicheClient FicheClient::Lit(const QString& Ligne) {
  const QStringList c = Champs(Ligne, 10);
  // The values fill the members in the order they are declared, which is therefore the column
  // order. Moving a member in the struct would swap columns without a compile error; Ligne must
  // list the same order.
  return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]};
}

QString FicheClient::Ligne() const {
  return QStringList{Numero, Nom, Complement, Rue, Ville, TVA, Email, Telephone, Pays, Civilite}
      .join(QLatin1Char(';'));
}

DebutBloc DebutBlocClient(const QString& Nom, const QString& Complement, const QString& Civilite) {
  // The blank test trims a copy; the complement itself is returned as typed. "Dupont" with
  // complement "Dr" and flag "X" gives "Dr", then "Dupont", with "Dr" as title.
  if (Civilite == QLatin1String("X") && !Complement.trimmed().isEmpty())
    return {Complement, Nom, Complement};
  return {Nom, Complement, {}};
}

FicheArticle FicheArticle::Lit(const QString& Ligne) {
  const QStringList c = Champs(Ligne, 8);
  return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
}

QString FicheArticle::Ligne() const {
  return QStringList{Reference, Designation, PrixVente, CodeTVA, Libre, PrixAchat, Stock, Unite}
      .join(QLatin1Char(';'));
}

LigneReference LigneReference::Lit(const QString& Ligne) {
  const QStringList c = Champs(Ligne, 4);
  return {c[0], c[1], c[2], c[3]};
}

QString LigneReference::Ligne() const {
  return QStringList{IdClient, Ref1, Ref2, Ref3}.join(QLatin1Char(';'));
}

bool ContientSeparateur(const QString& Texte) { return Texte.contains(QLatin1Char(';')); }

QString MessageSeparateur() {
  return QStringLiteral("Le caractère « ; » ne peut pas être utilisé dans une donnée : il "
                        "séparerait les champs de la table.");
}

QString NettoieChamp(const QString& Texte, bool MultiLigne) {
  QString r;
  r.reserve(Texte.size());
  for (qsizetype i = 0; i < Texte.size(); ++i) {
    const QChar c = Texte.at(i);
    // Breaks are handled before the control character test below, which would drop them too. In a
    // single-line field nothing takes their place: "a", a break and "b" become "ab".
    if (c == u'\r' || c == u'\n') {
      // CR LF, a lone CR and a lone LF are each one line break.
      if (c == u'\r' && i + 1 < Texte.size() && Texte.at(i + 1) == u'\n') ++i;
      if (MultiLigne) r += QStringLiteral("\r\n");
      continue;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) continue;
    r += c;
  }
  return r;
}

const QStringList& ExtensionsImage() {
  // Built once and kept for the life of the program, so the returned reference stays valid.
  static const QStringList kExtensions{QStringLiteral("bmp"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("gif"),
                                       QStringLiteral("ico")};
  return kExtensions;
}

bool ReferenceImageValide(const QString& Reference) {
  if (Reference.isEmpty() || Reference.contains(QStringLiteral(".."))) return false;
  // A final dot would meet the extension's dot and form the ".." refused above: "A." would give
  // "A..jpg". Blanks at either end are refused, not trimmed.
  if (Reference.trimmed() != Reference || Reference.endsWith(QLatin1Char('.'))) return false;
  for (const QChar c : Reference) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    if (QStringView(u"/\\*?[]<>:\"|").contains(c)) return false;
  }
  return true;
}

namespace {

bool EstTypeImage(const QString& Extension) {
  return ExtensionsImage().contains(Extension, Qt::CaseInsensitive);
}

}  // namespace

QString ImageArticle(const QString& Dossier, const QString& Reference, int* Erreur) {
  // Reset before the first return, so a reference that cannot name a file reports 0 and not a
  // stale cause.
  if (Erreur) *Erreur = 0;
  if (!ReferenceImageValide(Reference)) return {};
  // Every file named by the reference and some extension (a valid reference holds no wildcard),
  // in the listing's order, so that two spellings of one extension ("a.JPG", "a.jpg") always give
  // the same answer.
  int cause = 0;
  const QStringList noms = platform::paths::list(Dossier, Reference + QStringLiteral(".*"),
                                                 platform::paths::Kind::Files, &cause);
  // A missing folder counts as having no picture. SupprimeImage relies on this: an empty result
  // with a cause is a failure, without one there is nothing to delete.
  if (Erreur && cause != ENOENT) *Erreur = cause;
  // Types outside, names inside, so the type decides before the listing order: "A1.gif" listed
  // ahead of "A1.JPG" still loses to it. The pattern also lets "A1.b.jpg" through for "A1"; the
  // length test rejects it, as that picture belongs to "A1.b".
  for (const QString& ext : ExtensionsImage()) {
    for (const QString& nom : noms) {
      // The listing's match is case-blind: the base name must be exact.
      if (nom.size() == Reference.size() + 1 + ext.size() && nom.startsWith(Reference) &&
          nom.at(Reference.size()) == u'.' &&
          nom.mid(Reference.size() + 1).compare(ext, Qt::CaseInsensitive) == 0)
        return platform::paths::join(Dossier, nom);
    }
  }
  return {};
}

QString CibleImage(const QString& Dossier, const QString& Reference, const QString& Source) {
  if (!ReferenceImageValide(Reference)) return {};
  // The folder is removed first, so that a dot in its name is not taken for the extension's:
  // "photos.v2/scan" has no extension and is refused.
  const QString nom = QFileInfo(Source).fileName();
  const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
  if (point < 0) return {};
  const QString ext = nom.mid(point + 1);
  if (!EstTypeImage(ext)) return {};
  // The extension keeps its case: "Scan.JPG" for "A1" goes to "A1.JPG", which ImageArticle finds
  // since it compares extensions without regard to case.
  return QDir(Dossier).filePath(Reference + QLatin1Char('.') + ext);
}

}  // namespace fiches
