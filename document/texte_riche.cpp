/*
 * Turns RTF into runs of text with one format each, and such runs back into RTF. LitRTF hands a
 * text with the RTF prefix and an allowed length to a Lecteur, which walks it once with a stack of
 * group states: the state on top decides whether a character joins the text, names a font, ends a
 * colour or is dropped. The first refusal stops the walk, and the source then comes back whole as
 * plain text. EcritRTF gathers the fonts and colours first, because the tables precede the text
 * that refers to them by number, then writes for each run only what differs from the run before.
 */
#include "document/texte_riche.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/cp1252.h"

namespace document {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

bool EstLettre(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// What a group of the text is: the body, the font table, the colour table, or a group whose
// text is dropped (ignorable destinations, pictures, information).
enum class Destination { Corps, Polices, Couleurs, Ignoree };

struct Etat {
  FormatRiche format;
  Destination dest = Destination::Corps;
  int ignorer = 1;  // \ucN: characters of the fallback after a \u escape
};

// Reads one text, once: Lit does not reset the position, the tables or the runs, so each text
// needs a new reader. After Lit the caller must look at erreur() before using the result, which
// may be cut short.
class Lecteur {
 public:
  explicit Lecteur(const QString& rtf) : s_(rtf) {}

  // The error that stopped the reading ("" when the text was read).
  const QString& erreur() const { return erreur_; }

  TexteRiche Lit() {
    // The bottom state serves the text outside any group. It is never popped, so etat() always has
    // a state to return.
    pile_.push_back({});
    while (i_ < s_.size() && erreur_.isEmpty()) {
      const QChar c = s_.at(i_);
      if (c == QLatin1Char('{')) {
        ++i_;
        // The stack holds the bottom state and one state per open group: with 100 groups open its
        // size is 101, and the next "{" is refused.
        if (static_cast<int>(pile_.size()) > kRtfProfondeurMax) {
          Refuse(QStringLiteral("plus de %1 groupes imbriqués").arg(kRtfProfondeurMax));
          break;
        }
        // The inner group starts from the outer one's state; this is how {\f0 Arial;} inside the
        // font table is known to hold a font name.
        pile_.push_back(pile_.back());
      } else if (c == QLatin1Char('}')) {
        ++i_;
        // Must run before the pop, since it looks at the destination of the group being closed.
        FinGroupe();
        // A "}" too many leaves the bottom state in place.
        if (pile_.size() > 1) pile_.pop_back();
      } else if (c == QLatin1Char('\\')) {
        Controle();
      } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        // Bare line breaks only lay out the RTF source; the breaks of the text come from \par and
        // \line.
        ++i_;
      } else {
        ++i_;
        Caractere(QString(c));
      }
    }
    // The paragraph mark that ends the last line is the box's own, not a line of the text.
    if (dernierPar_ && !t_.segments.empty()) {
      QString& fin = t_.segments.back().texte;
      if (fin.endsWith(QLatin1Char('\n'))) {
        fin.chop(1);
        // A run that held only the closing mark goes away, as no run may be empty.
        if (fin.isEmpty()) t_.segments.pop_back();
      }
    }
    return t_;
  }

 private:
  Etat& etat() { return pile_.back(); }

  // Keeps the first reason; the loop in Lit sees it before the next character and ends.
  void Refuse(const QString& pourquoi) {
    if (erreur_.isEmpty()) erreur_ = pourquoi;
  }

  // The font name read so far becomes font numPolice_.
  void NommePolice() {
    polices_[numPolice_] = nomPolice_.trimmed();
    nomPolice_.clear();
  }

  void FinGroupe() {
    Etat& e = etat();
    // Saves a name that its group ends without ";", as in {\f0 Arial}. After a ";" the name is
    // already empty, so the stored one is not overwritten.
    if (e.dest == Destination::Polices && !nomPolice_.isEmpty()) NommePolice();
  }

  // A character of the text; Litteral: written as an escape, so never a table's separator.
  void Caractere(const QString& c, bool Litteral = false) {
    Etat& e = etat();
    switch (e.dest) {
      case Destination::Corps:
        t_.Ajoute(c, e.format);
        // Text after a break shows that the break was a real line end, so Lit must not remove it.
        dernierPar_ = false;
        break;
      case Destination::Polices:
        if (c == QLatin1String(";") && !Litteral) {
          NommePolice();
        } else {
          nomPolice_ += c;
          if (nomPolice_.size() > kRtfNomPoliceMax)
            Refuse(QStringLiteral("un nom de police dépasse %1 caractères").arg(kRtfNomPoliceMax));
        }
        break;
      case Destination::Couleurs:
        if (c == QLatin1String(";") && !Litteral) {
          if (static_cast<int>(couleurs_.size()) >= kRtfCouleurMax) {
            Refuse(QStringLiteral("la table des couleurs dépasse %1 couleurs").arg(kRtfCouleurMax));
            break;
          }
          // A ";" closes one entry, even one without components: the lone ";" that opens a table
          // stores 0, black, as entry 0, and the first real colour becomes number 1.
          couleurs_.push_back(couleur_);
          couleur_ = 0;
        }
        break;
      case Destination::Ignoree: break;
    }
  }

  void Controle() {
    ++i_;  // the backslash
    if (i_ >= s_.size()) return;
    const QChar c = s_.at(i_);
    // A backslash before a non-letter is a one-character symbol without a number; before a letter
    // it starts a control word.
    if (!EstLettre(c)) {
      ++i_;
      if (c == QLatin1Char('\'')) {
        bool ok = false;
        const int octet = s_.mid(i_, 2).toInt(&ok, 16);
        // May step past the end of a cut text; the loop in Lit tests the position before reading
        // again.
        i_ += 2;
        if (!ok) return;
        if (sauter_ > 0) {
          --sauter_;
          return;
        }
        const char b = static_cast<char>(octet);
        Caractere(platform::cp1252::decode(&b, 1), true);
      } else if (c == QLatin1Char('*')) {
        // Drops what follows up to the end of the group, whose "}" brings the outer destination
        // back.
        etat().dest = Destination::Ignoree;
      } else if (c == QLatin1Char('~')) {
        Caractere(QString(QChar(0xA0)));
      } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        // A backslash at the end of a source line counts as \par. With CR LF the CR makes the
        // break and Lit skips the LF.
        Par();
      } else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
                 c == QLatin1Char(';')) {
        Caractere(QString(c), true);
      }
      return;
    }
    const qsizetype debut = i_;
    while (i_ < s_.size() && EstLettre(s_.at(i_))) ++i_;
    const QString mot = s_.mid(debut, i_ - debut);
    bool aParam = false;
    int param = 0;
    const qsizetype debutNum = i_;
    if (i_ < s_.size() && (s_.at(i_) == QLatin1Char('-') || s_.at(i_).isDigit())) {
      ++i_;
      while (i_ < s_.size() && s_.at(i_).isDigit()) ++i_;
      // Fails for a lone "-" and for digits beyond the range of int; both refuse the text.
      param = s_.mid(debutNum, i_ - debutNum).toInt(&aParam);
      if (!aParam) {
        Refuse(QStringLiteral("un nombre dépasse les limites (\\") + mot + QStringLiteral(")"));
        return;
      }
    }
    // One blank belongs to the control word and is dropped; a second one is text.
    if (i_ < s_.size() && s_.at(i_) == QLatin1Char(' ')) ++i_;
    Mot(mot, aParam, param);
  }

  void Par() {
    if (etat().dest != Destination::Corps) return;
    // Goes straight to Ajoute, because Caractere would clear the mark that a break came last.
    t_.Ajoute(QStringLiteral("\n"), etat().format);
    dernierPar_ = true;
  }

  void Mot(const QString& mot, bool aParam, int param) {
    Etat& e = etat();
    FormatRiche& f = e.format;
    const bool actif = !aParam || param != 0;
    if (mot == QLatin1String("fonttbl")) {
      e.dest = Destination::Polices;
    } else if (mot == QLatin1String("colortbl")) {
      e.dest = Destination::Couleurs;
      // A later colour table replaces the earlier one instead of extending it.
      couleurs_.clear();
    } else if (mot == QLatin1String("stylesheet") || mot == QLatin1String("info") ||
               mot == QLatin1String("pict") || mot == QLatin1String("object") ||
               mot == QLatin1String("header") || mot == QLatin1String("footer")) {
      e.dest = Destination::Ignoree;
    } else if ((mot == QLatin1String("f") && (param < 0 || param > kRtfPoliceMax)) ||
               (mot == QLatin1String("cf") && (param < 0 || param > kRtfCouleurMax))) {
      // The limits are tested before the destination, so a number out of range refuses the text
      // even inside a dropped group.
      Refuse(QStringLiteral("un numéro de police ou de couleur dépasse les limites (\\") + mot +
             QString::number(param) + QStringLiteral(")"));
    } else if (mot == QLatin1String("fs") && param > kRtfDemiPointsMax) {
      Refuse(QStringLiteral("une taille de police dépasse %1 points").arg(kRtfDemiPointsMax / 2));
    } else if (e.dest == Destination::Polices) {
      // Inside the font table \f says which number the next name gets; in the body it selects a
      // font.
      if (mot == QLatin1String("f")) numPolice_ = param;
    } else if (e.dest == Destination::Couleurs) {
      const int v = std::clamp(param, 0, 255);
      // Each component replaces its own byte, so their order is free: \red255\green128\blue0 gives
      // 255 + 128 * 256 = 33023.
      if (mot == QLatin1String("red")) couleur_ = (couleur_ & ~0xFF) | v;
      else if (mot == QLatin1String("green")) couleur_ = (couleur_ & ~0xFF00) | (v << 8);
      else if (mot == QLatin1String("blue")) couleur_ = (couleur_ & ~0xFF0000) | (v << 16);
    } else if (e.dest == Destination::Ignoree) {
      // nothing of an ignored group is read
    } else if (mot == QLatin1String("par") || mot == QLatin1String("line")) {
      Par();
    } else if (mot == QLatin1String("tab")) {
      Caractere(QStringLiteral("\t"));
    } else if (mot == QLatin1String("f")) {
      const auto p = polices_.find(param);
      // A number missing from the font table leaves the current font.
      if (p != polices_.end() && !p->second.isEmpty()) f.police = p->second;
    } else if (mot == QLatin1String("fs")) {
      // The number counts half points: \fs21 is 10.5 points. Without a positive number the size
      // stays.
      if (aParam && param > 0) f.taille = param / 2.0;
    } else if (mot == QLatin1String("b")) {
      f.gras = actif;
    } else if (mot == QLatin1String("i")) {
      f.italique = actif;
    } else if (mot == QLatin1String("ul")) {
      f.souligne = actif;
    } else if (mot == QLatin1String("ulnone")) {
      f.souligne = false;
    } else if (mot == QLatin1String("cf")) {
      const size_t n = static_cast<size_t>(std::max(0, param));
      // A number past the end of the table gives black.
      f.couleur = n < couleurs_.size() ? couleurs_[n] : 0;
    } else if (mot == QLatin1String("plain")) {
      const FormatRiche d;
      f.gras = d.gras;
      f.italique = d.italique;
      f.souligne = d.souligne;
      f.couleur = d.couleur;
    } else if (mot == QLatin1String("uc")) {
      e.ignorer = std::clamp(param, 0, 16);
    } else if (mot == QLatin1String("u")) {
      if (param < -32768 || param > 65535) {
        Refuse(QStringLiteral("un caractère \\u est hors des limites"));
        return;
      }
      const int code = param < 0 ? param + 65536 : param;
      Caractere(QString(QChar(static_cast<char16_t>(code))));
      sauter_ = e.ignorer;
      // The fallback of the \u escape: plain characters after it.
      while (sauter_ > 0 && i_ < s_.size() && s_.at(i_) != QLatin1Char('\\') &&
             s_.at(i_) != QLatin1Char('{') && s_.at(i_) != QLatin1Char('}')) {
        ++i_;
        --sauter_;
      }
    }
  }

  // A reference, not a copy: the text must outlive the reader.
  const QString& s_;
  qsizetype i_ = 0;
  std::vector<Etat> pile_;
  TexteRiche t_;
  std::map<int, QString> polices_;
  QString erreur_;
  std::vector<qint32> couleurs_;
  qint32 couleur_ = 0;
  int numPolice_ = 0;
  QString nomPolice_;
  int sauter_ = 0;
  bool dernierPar_ = false;
};

// A size in half points, as \fs writes it.
int DemiPoints(double taille) { return static_cast<int>(std::lround(taille * 2)); }

// Escapes text for the body of an RTF document; ";" stays as it is, since it separates nothing
// there.
QString Echappe(const QString& texte) {
  QString out;
  for (const QChar c : texte) {
    const ushort u = c.unicode();
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c == QLatin1Char('\n')) {
      // The CR LF ends the control word and the reader skips it, so the next line needs no blank
      // before it.
      out += QStringLiteral("\\par\r\n");
    } else if (c == QLatin1Char('\t')) {
      out += QStringLiteral("\\tab ");
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      // other control characters are kept as their byte
      out += QStringLiteral("\\'%1").arg(static_cast<uint>(u), 2, 16, QLatin1Char('0'));
    } else if (platform::cp1252::isRepresentable(QString(c))) {
      const QByteArray b = platform::cp1252::encode(QString(c));
      out += QStringLiteral("\\'%1").arg(static_cast<uint>(static_cast<unsigned char>(b.at(0))), 2, 16,
                                         QLatin1Char('0'));
    } else {
      out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
    }
  }
  return out;
}

// A font name in the font table, where ";" ends the name.
QString EchappeNom(const QString& nom) {
  // "A;B" is written A\'3bB, and the reader takes an escaped ";" as part of the name.
  QString out;
  for (const QChar c : nom) {
    // The table has no line break, tab or separator of its own: these go as their byte.
    if (c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
      out += QStringLiteral("\\'%1").arg(static_cast<uint>(c.unicode()), 2, 16, QLatin1Char('0'));
    else
      out += Echappe(QString(c));
  }
  return out;
}

}  // namespace

QString TexteRiche::Texte() const {
  QString out;
  for (const SegmentRiche& s : segments) out += s.texte;
  return out.replace(QLatin1Char('\n'), kCRLF);
}

void TexteRiche::Ajoute(const QString& texte, const FormatRiche& f) {
  // An empty piece would leave an empty run, or split two runs that should merge.
  if (texte.isEmpty()) return;
  if (!segments.empty() && segments.back().format == f) {
    segments.back().texte += texte;
  } else {
    segments.push_back({texte, f});
  }
}

TexteRiche TexteSimple(const QString& texte, const FormatRiche& f) {
  TexteRiche t;
  QString lf = texte;
  // CR LF pairs go first; replacing the single CR first would turn each pair into two breaks.
  lf.replace(kCRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  t.Ajoute(lf, f);
  return t;
}

TexteRiche LitRTF(const QString& rtf, QString* Erreur) {
  if (Erreur) Erreur->clear();
  if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) return TexteSimple(rtf);
  QString erreur;
  if (rtf.size() > kRtfLongueurMax) {
    erreur = QStringLiteral("le texte dépasse %1 caractères").arg(kRtfLongueurMax);
  } else {
    Lecteur l(rtf);
    TexteRiche t = l.Lit();
    // What was read before a refusal is thrown away, so the caller never gets half a text.
    if (l.erreur().isEmpty()) return t;
    erreur = l.erreur();
  }
  if (Erreur) *Erreur = erreur;
  return TexteSimple(rtf);
}

QString EcritRTF(const TexteRiche& t) {
  // The tables: every font and every colour other than black, in the order of first use.
  QStringList polices;
  std::vector<qint32> couleurs;
  const FormatRiche defaut;
  // The first run's font must be number 0, because the header names \deff0 and the text starts
  // with \f0.
  polices << (t.segments.empty() ? defaut.police : t.segments.front().format.police);
  for (const SegmentRiche& s : t.segments) {
    if (!polices.contains(s.format.police)) polices << s.format.police;
    if (s.format.couleur != 0 &&
        std::find(couleurs.begin(), couleurs.end(), s.format.couleur) == couleurs.end())
      couleurs.push_back(s.format.couleur);
  }
  QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl");
  for (int i = 0; i < polices.size(); ++i)
    out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(EchappeNom(polices.at(i)));
  out += QStringLiteral("}\r\n");
  if (!couleurs.empty()) {
    // The lone ";" is entry 0, black, so couleurs[0] is written as \cf1.
    out += QStringLiteral("{\\colortbl ;");
    for (const qint32 c : couleurs)
      out += QStringLiteral("\\red%1\\green%2\\blue%3;")
                 .arg(c & 0xFF)
                 .arg((c >> 8) & 0xFF)
                 .arg((c >> 16) & 0xFF);
    out += QStringLiteral("}\r\n");
  }
  out += QStringLiteral("\\viewkind4\\uc1\\pard");
  // The state the text so far left: every change of a run is written as the words it needs.
  FormatRiche courant;
  courant.police = polices.at(0);
  // Starting with the first run's font and size spares it the words \f and \fs.
  if (!t.segments.empty()) courant.taille = t.segments.front().format.taille;
  out += QStringLiteral("\\f0\\fs%1").arg(DemiPoints(courant.taille));
  bool premier = true;
  for (const SegmentRiche& s : t.segments) {
    const FormatRiche& f = s.format;
    QString mots;
    if (f.police != courant.police) mots += QStringLiteral("\\f%1").arg(polices.indexOf(f.police));
    // Sizes are compared as they are written: 10.1 and 10.2 points both give \fs20, so no word is
    // needed between them.
    if (DemiPoints(f.taille) != DemiPoints(courant.taille))
      mots += QStringLiteral("\\fs%1").arg(DemiPoints(f.taille));
    if (f.couleur != courant.couleur) {
      const auto it = std::find(couleurs.begin(), couleurs.end(), f.couleur);
      mots += QStringLiteral("\\cf%1").arg(f.couleur == 0 ? 0 : (it - couleurs.begin()) + 1);
    }
    if (f.gras != courant.gras) mots += f.gras ? QStringLiteral("\\b") : QStringLiteral("\\b0");
    if (f.italique != courant.italique)
      mots += f.italique ? QStringLiteral("\\i") : QStringLiteral("\\i0");
    if (f.souligne != courant.souligne)
      mots += f.souligne ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
    out += mots;
    const QString texte = Echappe(s.texte);
    // A control word ends at a blank, which the reader drops; text that follows a break needs none.
    if (!mots.isEmpty() || premier) {
      // Without the blank a text "5" after \fs20 would read as \fs205. A text that starts with a
      // backslash ends the word by itself.
      if (!texte.startsWith(QLatin1Char('\\'))) out += QLatin1Char(' ');
    }
    out += texte;
    courant = f;
    premier = false;
  }
  if (t.segments.empty()) out += QLatin1Char(' ');
  // This last \par is the one Lit removes. A text ending in a break is written with two, so its
  // own break is kept.
  out += QStringLiteral("\\par\r\n}\r\n");
  return out;
}

}  // namespace document
