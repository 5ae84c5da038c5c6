// Settings files read and written one key at a time (on the INI engine of the platform layer),
// the encodings of line breaks in settings values and table fields, and the number and array
// helpers of modFiles.
#include "core/modFiles.h"

#include "platform/ini.h"
#include "platform/regional.h"
#include "platform/remise.h"

namespace modFiles {

namespace {

// Every value of the module as at a fresh start of the process (platform/remise.h). The language
// list's two hooks go back to the ones they start with (copied here after the header made them).
const auto kRemplirListeLangues = RemplirListeLangues;
const auto kListeLanguesVide = ListeLanguesVide;
void RemetEtat() {
  miseEnPage = {};
  docCharge = {};
  lot = {};
  textes = {};
  RemplirListeLangues = kRemplirListeLangues;
  ListeLanguesVide = kListeLanguesVide;
}
const bool kRemiseEtat = platform::remise::Enregistre(platform::remise::Rang::Base, RemetEtat);

// A value comes back through a buffer of 2,040 characters: at most 2,039 of them.
constexpr int kLongueurMax = 2039;

const QString kCRLF = QStringLiteral("\r\n");

// Every line break of text (CR LF, a lone CR or LF, a line or paragraph separator, as a text
// copied from elsewhere may hold) replaced by code: nothing that ends a line reaches the file.
QString RemplaceSauts(const QString& text, const QString& code) {
  const auto saut = [](QChar c) {
    return c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029);
  };
  if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QChar(0x2028)) && !text.contains(QChar(0x2029)))
    return text;
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r')) {
      out += code;
      if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    } else if (saut(c)) {
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

// Text without the blanks at both ends.
QString SansBlancs(const QString& text) {
  qsizetype a = 0, b = text.size();
  while (a < b && text.at(a) == QLatin1Char(' ')) ++a;
  while (b > a && text.at(b - 1) == QLatin1Char(' ')) --b;
  return text.mid(a, b - a);
}

}  // namespace

QString LitIni(const QString& Section, const QString& Key, const QString& File,
               const QString& Default) {
  // The engine finds the file whatever the case of its name.
  const auto stored = platform::ini::readValue(File, Section, Key);
  QString value = (stored ? *stored : Default).left(kLongueurMax);
  if (value.contains(QStringLiteral(";&;"))) value = DecodeIni(value);
  return value;
}

int EcritIni(const QString& Section, const QString& Key, const QString& Value,
             const QString& File) {
  return platform::ini::writeValue(File, Section, Key, CodeIni(Value)) ? 1 : 0;
}

platform::ResultatEcriture EcritCleIni(const QString& Section, const QString& Key, const QString& Value,
                                       const QString& File) {
  return platform::ini::ecritValeur(File, Section, Key, CodeIni(Value));
}

void EffaceSection(const QString& Section, const QString& File) {
  platform::ini::removeSection(File, Section);
}

QStringList SectionsIni(const QString& File) {
  return platform::ini::sectionNames(File);
}

QString CodeIni(const QString& Value) { return RemplaceSauts(Value, QStringLiteral(";&;")); }

QString DecodeIni(const QString& Text) {
  QString out = Text;
  return out.replace(QStringLiteral(";&;"), kCRLF);
}

bool EstVrai(const QString& Text) {
  const QString t = Text.toUpper();
  return t == QLatin1String("1") || t == QLatin1String("VRAI") || t == QLatin1String("TRUE");
}

QString CodeCSV(const QString& Text, bool Flag) {
  QString out = RemplaceSauts(Text, Flag ? QStringLiteral(" ") : QStringLiteral("§_"));
  if (out.contains(QChar(0x0153))) out.replace(QChar(0x0153), QStringLiteral("oe"));
  return out;
}

QString DecodeCSV(const QString& Text) {
  if (!Text.contains(QChar(0x00A7)) && !Text.contains(QChar(0x0153))) return Text;
  QString out = Text;
  out.replace(QStringLiteral("§_"), kCRLF);
  out.replace(QChar(0x0153), QStringLiteral("oe"));
  return out;
}

QString NormaliseNombre(const QString& Text) {
  namespace rg = platform::regional;
  QString t = SansBlancs(Text);
  if (const auto v = rg::toDouble(t)) return rg::numberToText(*v);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (!rg::isNumeric(t)) t.replace(QLatin1Char('.'), QLatin1Char(','));
  // The user's thousands separator: the second character of 1000 written "#,##0.00", when that
  // takes 8 characters.
  const QString mille = rg::format(1000, QStringLiteral("#,##0.00"));
  if (mille.size() == 8) t.remove(mille.at(1));
  t = SansBlancs(t);
  if (const auto v = rg::toDouble(t)) return rg::numberToText(*v);
  return {};
}

QString VerifNombre(const QString& Text) { return NormaliseNombre(Text); }

bool TableauVide(const QStringList& Arr) { return Arr.size() <= 1; }

}  // namespace modFiles
