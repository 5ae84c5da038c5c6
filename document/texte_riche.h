// Rich text as the settings store keeps the reminder texts: a run of characters with one format
// (font name, size in points, bold, italic, underline, colour), read from and written to the
// RTF subset that a rich-text box of the original platform writes (font and colour tables,
// \f \fs \b \i \ul \cf \par \tab, \'hh and \u escapes). Window-free: the settings window and the
// reminder letter both read it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace document {

struct FormatRiche {
  QString police = QStringLiteral("MS Sans Serif");
  double taille = 10;
  bool gras = false;
  bool italique = false;
  bool souligne = false;
  qint32 couleur = 0;  // red in the lowest byte; 0 is black (the automatic colour)
  bool operator==(const FormatRiche&) const = default;
};

struct SegmentRiche {
  QString texte;  // line breaks as "\n"
  FormatRiche format;
  bool operator==(const SegmentRiche&) const = default;
};

// A text as runs of one format each; two neighbours never share a format, no run is empty.
struct TexteRiche {
  std::vector<SegmentRiche> segments;
  bool operator==(const TexteRiche&) const = default;
  // The text alone, its line breaks as CR LF.
  QString Texte() const;
  // Appends text in format f, merged with the last run when it has the same format.
  void Ajoute(const QString& texte, const FormatRiche& f);
};

// A text in one format (plain text of the design or of a hand-edited file).
TexteRiche TexteSimple(const QString& texte, const FormatRiche& f = {});
// The bounds of what LitRTF reads: longer texts, deeper groups, larger font or colour numbers,
// longer font names and larger sizes make the text unreadable as RTF.
inline constexpr qsizetype kRtfLongueurMax = 1 << 20;  // characters of the whole text
inline constexpr int kRtfProfondeurMax = 100;          // groups inside groups
inline constexpr int kRtfPoliceMax = 32767;            // font numbers (\f)
inline constexpr int kRtfCouleurMax = 1024;            // colour table entries and \cf numbers
inline constexpr int kRtfNomPoliceMax = 255;           // characters of a font name
inline constexpr int kRtfDemiPointsMax = 3276;         // \fs: 1638 points

// Reads RTF; a text that does not start with "{\rtf" is taken as plain text in the default
// format. Unknown control words and ignorable destinations ({\* ...}) are skipped; an
// unbalanced text ends where it ends. A text beyond the bounds above is taken whole as plain text,
// and *Erreur (when given) says why in French; it is emptied otherwise.
TexteRiche LitRTF(const QString& rtf, QString* Erreur = nullptr);
// Writes the text as RTF, lines ended with CR LF as the original's rich-text box writes them.
// Every character is kept: braces, backslashes and ";" of font names escaped, control characters
// written as \'hh, so that LitRTF reads back the same text.
QString EcritRTF(const TexteRiche& t);

}  // namespace document
