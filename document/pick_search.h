// The rules of the article pick list that do not depend on controls: matching a typed text
// against an article field, reading numbers stored in the article table, and finding an
// article's picture file.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace pick {

// Field N (from 1) of a ";" record as a view of it; empty beyond the last field.
QStringView Champ(int N, QStringView Ligne);

// A search of the pick list: a field matches when its upper-case form matches the pattern
// "*" & Text & "*" in upper case ("*", "?", "#", "[…]" keep their meaning; a malformed pattern
// matches nothing). A text without wildcard characters is a plain case-blind search.
class Recherche {
 public:
  explicit Recherche(const QString& Text);
  bool correspond(QStringView Champ) const;

 private:
  QString texte_;    // the plain text, upper case
  QString motif_;    // the pattern, upper case
  bool simple_ = true;
};

// A number stored in a table field with "," or "." as its decimal separator (never grouped),
// whatever the user's decimal separator; nothing when the field holds no number.
std::optional<double> NombreArticle(const QString& Champ);

// Among the file names of a folder (in listing order), the first whose name without its
// extension equals the article number, case-blind; "" when there is none, and when the number
// is empty or holds a separator, "..", ":" or a control character.
QString ImageArticle(const QString& Numero, const QStringList& Fichiers);

}  // namespace pick
