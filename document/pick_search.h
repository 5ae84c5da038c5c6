// The rules of the article pick list that do not depend on controls: matching a typed text
// against an article field, reading numbers stored in the article table, and finding an
// article's picture file.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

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
  // A plain search reads nothing but its own text and the field: it can run on several threads.
  bool simple() const { return simple_; }

 private:
  QString texte_;    // the plain text, upper case
  QString plie_;     // the plain text, case-folded: what each character of a field is compared with
  QString motif_;    // the pattern, upper case
  bool simple_ = true;
};

// The rows 1 … Nb of Table whose field N matches the search, in order. A plain search of a large
// table is shared among the processor's cores, each taking a slice of rows; the rows found are
// the same, in the same order, as one pass would find.
std::vector<int> Cherche(const Recherche& R, int N, const QStringList& Table, int Nb);

// Whether Champ holds Plie (a case-folded text without surrogates) with the case ignored, as
// QStringView::contains with Qt::CaseInsensitive says, in a fraction of its time: a keystroke
// searches every article.
bool ContientPlie(QStringView Champ, QStringView Plie);

// A number stored in a table field with "," or "." as its decimal separator (never grouped),
// whatever the user's decimal separator; nothing when the field holds no number.
std::optional<double> NombreArticle(const QString& Champ);

// Among the file names of a folder (in listing order), the first whose name without its
// extension equals the article number, case-blind; "" when there is none, and when the number
// is empty or holds a separator, "..", ":" or a control character.
QString ImageArticle(const QString& Numero, const QStringList& Fichiers);

}  // namespace pick
