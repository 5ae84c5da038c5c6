// The page layout of the main window in Param.ini: ChargeParam applies the file to the window's
// header blocks, line table, margins and totals and to the settings of modFiles and Module1, key by
// key; SauveParam writes them all back in one atomic write of the file.
//
// Value forms: numbers are decimal text in the user's locale (a font size of 8.25 points is
// written 8,25), flags the locale's words for true and false (read back as true for "1", "VRAI"
// and "TRUE"), ticks "0" to "2", colours decimal 32-bit numbers, alignments 0 left, 1 right,
// 2 centred.
#include "editor/modFiles_param.h"

#include <QFileInfo>

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "core/modOrthographe.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "editor/frmMain.h"

namespace modFiles {

namespace {

namespace rg = platform::regional;
using Cibles = std::vector<ui::Control*>;

// The keys refused by the last ChargeParam, each as "[Section] key". The list is replaced whole at
// the end of a load, and ClesIgnorees hands out a reference to it, so a caller who needs the names
// past the next load must copy them.
QStringList g_ignorees;

// A value comes back through a buffer of 2,040 characters, as LitIni reads it.
constexpr int kLongueurMax = 2039;
// Font sizes the windows accept, in points: above 0, at most 2160.
constexpr double kTailleMin = 0.0001, kTailleMax = 2160;

// ChargeParam and SauveParam both take the path from here, so they work on the same file. It is
// built from Module1::DataPath at each call, which must therefore be set before either of them
// runs.
QString CheminParam() {
  return platform::paths::resolve(platform::paths::join(Module1::DataPath, QStringLiteral("Param.ini")));
}

// Collects the controls De to A, both included, and passes over indices the array does not hold.
// The pointers own nothing: they are good only as long as the controls stay loaded, which is why
// the lists are built anew in each ChargeParam.
template <class T>
Cibles Elements(ui::ControlArray<T>& a, int De, int A) {
  Cibles c;
  for (int i = De; i <= A; ++i)
    if (a.exists(i)) c.push_back(&a[i]);
  return c;
}

// ---- Reading ----------------------------------------------------------------------------------
enum Regle { Toujours, SiNonVide, SiNumerique };

// Reads the file once, then serves each key in two stages: the Regle decides whether the text is
// considered at all, and the conversion decides whether it is applied. A value stopped by its rule
// is skipped silently; one stopped by its conversion is noted for the message at the end of
// ChargeParam. In both cases the control keeps what it had.
class Chargeur {
 public:
  explicit Chargeur(const QString& Fichier) { doc_.load(Fichier); }

  // All later reads and notes use this section until the next call. Key names such as FontName and
  // tFontName occur in several sections, so a block of reads moved elsewhere must take its section
  // call with it.
  void section(const QString& s) { section_ = s; }

  // A missing key and an empty value both come back as the empty string, so the rules cannot tell
  // them apart. The cut to kLongueurMax is made on the text as stored, before decoding, and only
  // text holding the mark ";&;" is decoded.
  QString lit(const QString& Cle) const {
    QString v = doc_.value(section_, Cle).value_or(QString()).left(kLongueurMax);
    if (v.contains(QStringLiteral(";&;"))) v = DecodeIni(v);
    return v;
  }

  // Notes a key whose value failed its conversion or range check.
  void ignore(const QString& Cle) {
    const QString c = QStringLiteral("[%1] %2").arg(section_, Cle);
    if (!ignorees_.contains(c)) ignorees_ << c;
  }
  const QStringList& ignorees() const { return ignorees_; }

  // Whether the rule lets the value be applied at all.
  static bool passe(Regle r, const QString& v) {
    // Toujours lets even an empty text through. For a flag that means false; for a number it means
    // a failed conversion, so the missing key is noted. SiNonVide lets text such as "abc" reach
    // the conversion and be noted, while SiNumerique drops it without a word.
    return r == Toujours || (r == SiNonVide && !v.isEmpty()) || (r == SiNumerique && rg::isNumeric(v));
  }

  // Conversions: nullopt, with the key noted, when the value holds no number or lies outside the
  // range of its conversion.
  std::optional<double> reel(const QString& Cle, const QString& v, double Min = -FLT_MAX,
                             double Max = FLT_MAX) {
    const auto d = rg::toDouble(v);
    // NaN needs its own test because it compares false with both bounds and would pass them. The
    // bounds themselves are accepted.
    if (!d || std::isnan(*d) || *d < Min || *d > Max) {
      ignore(Cle);
      return std::nullopt;
    }
    // The value is narrowed to single precision, the same precision Ecrivain::reel writes, and
    // only then widened again. The default bounds are those of float, so the narrowing cannot
    // overflow.
    return static_cast<double>(static_cast<float>(*d));
  }
  std::optional<int> entier(const QString& Cle, const QString& v, long long Min, long long Max) {
    const auto d = rg::toDouble(v);
    // The limit of 1e18 keeps the number well within long long before toWhole makes it whole; the
    // range of the key is tested only afterwards, on the whole number.
    if (!d || std::isnan(*d) || std::fabs(*d) > 1e18) {
      ignore(Cle);
      return std::nullopt;
    }
    const long long n = rg::toWhole(*d);
    if (n < Min || n > Max) {
      ignore(Cle);
      return std::nullopt;
    }
    return static_cast<int>(n);
  }
  std::optional<int> int16(const QString& Cle, const QString& v, int Min = -32768, int Max = 32767) {
    return entier(Cle, v, Min, Max);
  }
  std::optional<int> int32(const QString& Cle, const QString& v, long long Min = INT32_MIN,
                           long long Max = INT32_MAX) {
    return entier(Cle, v, Min, Max);
  }

  // ---- Keys by kind: Regle is the key's own test; a key applied under another key's test is
  // read with Toujours once that test passed ----
  void nom(const QString& Cle, const Cibles& c) {
    const QString v = lit(Cle);
    if (!v.isEmpty())
      for (auto* x : c) x->setFontName(v);
  }
  void taille(const QString& Cle, Regle r, const Cibles& c) {
    const QString v = lit(Cle);
    if (!passe(r, v)) return;
    if (const auto t = reel(Cle, v, kTailleMin, kTailleMax))
      for (auto* x : c) x->setFontSize(*t);
  }
  // Shared by bold, italic, underline and the date format. A missing key under Toujours calls f
  // with false and so switches the style off; under SiNonVide f is not called and the control
  // keeps its present style.
  void drapeau(const QString& Cle, Regle r, const std::function<void(bool)>& f) {
    const QString v = lit(Cle);
    if (passe(r, v)) f(EstVrai(v));
  }
  void gras(const QString& Cle, Regle r, const Cibles& c) {
    drapeau(Cle, r, [&](bool b) {
      for (auto* x : c) x->setFontBold(b);
    });
  }
  void italique(const QString& Cle, Regle r, const Cibles& c) {
    drapeau(Cle, r, [&](bool b) {
      for (auto* x : c) x->setFontItalic(b);
    });
  }
  void souligne(const QString& Cle, Regle r, const Cibles& c) {
    drapeau(Cle, r, [&](bool b) {
      for (auto* x : c) x->setFontUnderline(b);
    });
  }
  // A whole number of the range given (int16 unless said otherwise).
  void nombre(const QString& Cle, Regle r, const std::function<void(int)>& f, int Min = -32768,
              int Max = 32767) {
    // The rule and the range are separate tests. With SiNumerique and the default range, "abc" is
    // skipped silently, whereas "40000" passes the rule, exceeds 32767 and is noted; f is called
    // in neither case.
    const QString v = lit(Cle);
    if (!passe(r, v)) return;
    if (const auto n = int16(Cle, v, Min, Max)) f(*n);
  }
  void nombre32(const QString& Cle, Regle r, const std::function<void(int)>& f,
                long long Min = INT32_MIN) {
    const QString v = lit(Cle);
    if (!passe(r, v)) return;
    if (const auto n = int32(Cle, v, Min)) f(*n);
  }
  void alignement(const QString& Cle, const std::function<void(int)>& f) {
    // A missing or non-numeric alignment leaves the controls as they are; a number outside 0 to 2,
    // such as 3, is noted and not applied.
    nombre(Cle, SiNumerique, f, 0, 2);
  }
  void couleur(const QString& Cle, Regle r, const std::function<void(int)>& f) {
    // The lower bound stays at INT32_MIN because colours are signed 32-bit numbers here: a
    // negative one is a valid value and must not be refused.
    nombre32(Cle, r, f);
  }
  void couleurs(const QString& Cle, Regle r, const Cibles& c) {
    couleur(Cle, r, [&](int v) {
      for (auto* x : c) x->setForeColor(v);
    });
  }
  // A check box value: 0, 1 or 2 (greyed).
  void coche(const QString& Cle, Regle r, ui::CheckBox& c) {
    nombre(Cle, r, [&](int v) { c.setValue(v); }, 0, 2);
  }
  // Twips kept as a real number: rounded to whole twips; sizes not negative.
  void twipsReel(const QString& Cle, bool Taille, const std::function<void(int)>& f) {
    // No rule is asked here, so a missing key is noted as refused. Callers therefore test a key of
    // the same group first and call geometrie only when the file holds that group.
    const auto d = reel(Cle, lit(Cle), Taille ? 0.0 : -FLT_MAX);
    if (!d) return;
    // The real value is made whole before the test against the 32-bit range, so that the cast
    // passed to f cannot change it.
    const long long n = rg::toWhole(*d);
    if (n < INT32_MIN || n > INT32_MAX) {
      ignore(Cle);
      return;
    }
    f(static_cast<int>(n));
  }
  // Left, top, height and width of a label kept as real twips under the keys Prefixe & "L" … "W".
  void geometrie(const QString& Prefixe, ui::Control& x) {
    // The four keys are applied one by one: a refused height, for instance -5, is noted while the
    // left, top and width still take effect.
    twipsReel(Prefixe + QStringLiteral("L"), false, [&](int v) { x.setLeft(v); });
    twipsReel(Prefixe + QStringLiteral("T"), false, [&](int v) { x.setTop(v); });
    twipsReel(Prefixe + QStringLiteral("H"), true, [&](int v) { x.setHeight(v); });
    twipsReel(Prefixe + QStringLiteral("W"), true, [&](int v) { x.setWidth(v); });
  }

 private:
  platform::ini::IniDocument doc_;
  QString section_;
  QStringList ignorees_;
};

// ---- Writing ----------------------------------------------------------------------------------
class Ecrivain {
 public:
  // Keeps a reference to the caller's document, which must outlive it. Its methods change only
  // that document in memory; the disk is not touched until SauveParam calls save.
  explicit Ecrivain(platform::ini::IniDocument& d) : doc_(d) {}
  void section(const QString& s) { section_ = s; }
  // All the other writing methods end here, so each value goes through CodeIni, the counterpart of
  // the DecodeIni in Chargeur::lit.
  void texte(const QString& Cle, const QString& v) { doc_.setValue(section_, Cle, CodeIni(v)); }
  void nombre(const QString& Cle, int v) { texte(Cle, QString::number(v)); }
  // A real as the runtime writes a single-precision number: at most 7 significant digits.
  void reel(const QString& Cle, double v) {
    // The seven-digit text removes the noise of the single-precision value before the locale's
    // form is made: 8.1 held as 8.1000004 becomes "8.1", is read back as the double 8.1 and is
    // then written in the user's number format.
    texte(Cle, rg::numberToText(QString::number(static_cast<float>(v), 'g', 7).toDouble()));
  }
  void drapeau(const QString& Cle, bool v) {
    texte(Cle, v ? rg::current().trueWord : rg::current().falseWord);
  }
  // The key names are passed in full because each block has its own prefix. Underlining and colour
  // are not part of it; blocks that keep them write them separately.
  void police(const QString& Nom, const QString& Taille, const QString& Gras,
              const QString& Italique, const ui::Control& c) {
    texte(Nom, c.fontName());
    reel(Taille, c.fontSize());
    drapeau(Gras, c.fontBold());
    drapeau(Italique, c.fontItalic());
  }

 private:
  platform::ini::IniDocument& doc_;
  QString section_;
};

// The captions that stand for an address not yet filled in. ChargeParam compares the loaded lines
// with them, and they hold accented characters, so they must be turned into text with fromUtf8.
const char* const kAdresseType[4] = {"Societe", "Rue et n°", "Case postale", "CodeP et Localité"};

// Numbered keys are the base followed directly by the number: Cle("Adr", 2) is "Adr2".
QString Cle(const char* Base, int n) { return QString::fromUtf8(Base) + QString::number(n); }

}  // namespace

const QStringList& ClesIgnorees() { return g_ignorees; }

void ChargeParam() { ChargeParam(*frmMain); }
bool SauveParam() { return SauveParam(*frmMain); }

// ================================================================================================
void ChargeParam(FrmMain& f) {
  // The order of the steps below matters: the keys are read section by section, the texts and
  // fonts of the blocks are set before AjusteBlocs runs, and the language is chosen only after its
  // list has been filled. Each key that fails its conversion is collected in c and reported once,
  // at the very end.
  Chargeur c(CheminParam());

  // 1-2. The language list is filled again below; the default document language.
  f.cmbLangue.Clear();
  c.section(QStringLiteral("Defaut"));
  // Counted from 1, unlike the list of cmbLangue, which counts from 0. A missing or non-numeric
  // key leaves language 1; the number is checked against the length of the list only near the end,
  // once the list exists.
  int langue = 1;
  {
    const QString v = c.lit(QStringLiteral("Langue"));
    if (rg::isNumeric(v))
      if (const auto n = c.int16(QStringLiteral("Langue"), v)) langue = *n;
  }

  // 3. Address lines.
  c.section(QStringLiteral("Societe"));
  const Cibles adresse = Elements(f.lblSociete, 0, 3);
  for (int n = 0; n <= 3; ++n) {
    ui::Label& l = f.lblSociete[n];
    l.setCaption(c.lit(Cle("Adr", n)));
    // The flag is only ever raised here, never lowered, so one line that differs from its standard
    // caption is enough. An empty line differs too and raises it.
    if (!bAdressePerso && l.caption() != QString::fromUtf8(kAdresseType[n])) bAdressePerso = true;
  }
  c.nom(QStringLiteral("FontName"), adresse);
  c.taille(QStringLiteral("FontSize"), SiNumerique, adresse);
  c.gras(QStringLiteral("FontBold"), SiNonVide, adresse);
  c.italique(QStringLiteral("FontItalic"), SiNonVide, adresse);
  c.alignement(QStringLiteral("AlignAdr"), [&](int a) {
    for (int n = 0; n <= 3; ++n) f.lblSociete[n].setAlignment(a);
  });

  // 4. Stacking of the address and information frames; the tag keeps it for the next save.
  auto ordre = [&](const QString& k, ui::Frame& fra) {
    // SauveParam writes OrdreS and OrdreI from these tags, so a change of stacking that does not
    // update the tag is lost at the next save. A missing key or one other than 0 or 1 leaves both
    // the stacking and the tag alone.
    c.nombre(k, SiNumerique, [&](int v) {
      fra.ZOrder(v);
      fra.setTag(QString::number(v));
    }, 0, 1);
  };
  ordre(QStringLiteral("OrdreS"), f.fraSociete);
  ordre(QStringLiteral("OrdreI"), f.fraInfos);

  // 5. Information lines.
  const Cibles infos = Elements(f.lblInfo, 0, 5);
  for (int n = 0; n <= 5; ++n) f.lblInfo[n].setCaption(c.lit(Cle("Info", n)));
  c.nom(QStringLiteral("IFontName"), infos);
  c.taille(QStringLiteral("IFontSize"), SiNumerique, infos);
  // Unlike the address lines, these two flags are read with Toujours: a file without the keys
  // makes the information lines neither bold nor italic, instead of leaving the style they have.
  c.gras(QStringLiteral("IFontBold"), Toujours, infos);
  c.italique(QStringLiteral("IFontItalic"), Toujours, infos);
  c.alignement(QStringLiteral("AlignInfo"), [&](int a) {
    for (int n = 0; n <= 5; ++n) f.lblInfo[n].setAlignment(a);
  });

  // 6. Document words and number prefixes.
  TitreDevis = c.lit(QStringLiteral("TitreDevis"));
  // An empty or missing title is replaced at once, so the next save writes the word "Devis" into
  // the file. The two prefixes below may stay empty.
  if (TitreDevis.isEmpty()) TitreDevis = QStringLiteral("Devis");
  SuffixeNF = c.lit(QStringLiteral("SuffixeNF"));
  SuffixeND = c.lit(QStringLiteral("SuffixeND"));

  // 7. Slogan.
  c.section(QStringLiteral("References"));
  const Cibles slogan{&f.lblSlogan};
  f.lblSlogan.setCaption(c.lit(QStringLiteral("Slogan")));
  {
    const QString fn = c.lit(QStringLiteral("SloganFN"));
    f.lblSlogan.setFontName(fn.isEmpty() ? QStringLiteral("Arial") : fn);
    const QString fs = c.lit(QStringLiteral("SloganFS"));
    // A size that is missing or not a number gives 8 points without a note. A numeric one outside
    // the accepted range, such as 0, is noted instead, and the label keeps the size it had.
    if (!rg::isNumeric(fs))
      f.lblSlogan.setFontSize(8);
    else
      c.taille(QStringLiteral("SloganFS"), Toujours, slogan);
  }
  c.gras(QStringLiteral("SloganFB"), Toujours, slogan);
  c.italique(QStringLiteral("SloganFI"), Toujours, slogan);
  c.souligne(QStringLiteral("SloganFU"), Toujours, slogan);
  c.couleurs(QStringLiteral("SloganFC"), SiNonVide, slogan);
  // SloganL stands for the whole group of four keys. Without this test a file that has never held
  // them would have all four reported as refused, since geometrie notes missing keys.
  if (!c.lit(QStringLiteral("SloganL")).isEmpty()) c.geometrie(QStringLiteral("Slogan"), f.lblSlogan);
  c.alignement(QStringLiteral("AlignS"), [&](int a) { f.lblSlogan.setAlignment(a); });

  // 8. Bottom note: its style and place only with a numeric size.
  const Cibles note{&f.lblNoteBas};
  f.lblNoteBas.setCaption(c.lit(QStringLiteral("notebas")));
  {
    const QString fn = c.lit(QStringLiteral("notebasFN"));
    f.lblNoteBas.setFontName(fn.isEmpty() ? QStringLiteral("Arial") : fn);
  }
  // The size decides for the whole group. Once it is numeric, the keys below are read with
  // Toujours, so a missing flag switches its style off and a missing colour or measure is noted.
  if (rg::isNumeric(c.lit(QStringLiteral("notebasFS")))) {
    c.taille(QStringLiteral("notebasFS"), Toujours, note);
    c.gras(QStringLiteral("notebasFB"), Toujours, note);
    c.italique(QStringLiteral("notebasFI"), Toujours, note);
    c.souligne(QStringLiteral("notebasFU"), Toujours, note);
    c.couleurs(QStringLiteral("notebasFC"), Toujours, note);
    c.geometrie(QStringLiteral("notebas"), f.lblNoteBas);
  }
  c.alignement(QStringLiteral("AlignN"), [&](int a) { f.lblNoteBas.setAlignment(a); });

  // 9. Client lines.
  c.section(QStringLiteral("Societe"));
  const Cibles client = Elements(f.lblClient, 0, 5);
  c.nom(QStringLiteral("CFontName"), client);
  c.taille(QStringLiteral("CFontSize"), SiNumerique, client);
  c.gras(QStringLiteral("CFontBold"), Toujours, client);
  c.italique(QStringLiteral("CFontItalic"), Toujours, client);
  c.alignement(QStringLiteral("AlignC"), [&](int a) {
    for (int n = 0; n <= 5; ++n) f.lblClient[n].setAlignment(a);
  });

  // 10. Number box, date line, due-date line.
  const Cibles numero{&f.ucNFact1};
  c.nom(QStringLiteral("FnFontName"), numero);
  c.taille(QStringLiteral("FnFontSize"), SiNumerique, numero);
  c.gras(QStringLiteral("FnFontBold"), Toujours, numero);
  c.italique(QStringLiteral("FnFontItalic"), Toujours, numero);
  c.couleur(QStringLiteral("FnColor1"), SiNumerique, [&](int v) { f.ucNFact1.setForeColor1(v); });
  c.couleur(QStringLiteral("FnColor2"), SiNumerique, [&](int v) { f.ucNFact1.setForeColor2(v); });
  // The label and its date box always get the same font. SauveParam reads it back from the label
  // alone, so a change made only to the box would not be saved.
  const Cibles date{&f.lblDate, &f.DTPicker1};
  c.nom(QStringLiteral("DnFontName"), date);
  c.taille(QStringLiteral("DnFontSize"), SiNumerique, date);
  c.gras(QStringLiteral("DnFontBold"), Toujours, date);
  c.italique(QStringLiteral("DnFontItalic"), Toujours, date);
  const Cibles echeance{&f.Label9, &f.DTPicker2};
  c.nom(QStringLiteral("DeFontName"), echeance);
  c.taille(QStringLiteral("DeFontSize"), SiNumerique, echeance);
  c.gras(QStringLiteral("DeFontBold"), Toujours, echeance);
  c.italique(QStringLiteral("DeFontItalic"), Toujours, echeance);

  // 11-13. Places of the blocks: three under LAdr, three under LnDat, the references each.
  auto place = [&](const QString& kl, const QString& kt, ui::Control& x, Regle r) {
    c.nombre(kl, r, [&](int v) { x.setLeft(v); });
    c.nombre(kt, r, [&](int v) { x.setTop(v); });
  };
  // One numeric LAdr admits the places of all three blocks, whose other keys are then expected: a
  // missing TInf, for example, is noted. Without LAdr the blocks stay where they are and nothing
  // is reported.
  if (rg::isNumeric(c.lit(QStringLiteral("LAdr")))) {
    place(QStringLiteral("LAdr"), QStringLiteral("TAdr"), f.fraSociete, Toujours);
    place(QStringLiteral("LInf"), QStringLiteral("TInf"), f.fraInfos, Toujours);
    place(QStringLiteral("LnFac"), QStringLiteral("TnFac"), f.ucNFact1, Toujours);
  }
  c.alignement(QStringLiteral("AlFac"), [&](int a) { f.ucNFact1.setAlign(a); });
  if (rg::isNumeric(c.lit(QStringLiteral("LnDat")))) {
    place(QStringLiteral("LnDat"), QStringLiteral("TnDat"), f.fraDate, Toujours);
    place(QStringLiteral("LClient"), QStringLiteral("TClient"), f.fraClient, Toujours);
    place(QStringLiteral("LDatE"), QStringLiteral("TDatE"), f.fraEcheance, Toujours);
  }
  // Each reference frame answers for its own keys, left and top separately, so a file that holds
  // only some of them moves only those frames and gives no note.
  for (int n = 0; n <= 3; ++n) place(Cle("LRef", n), Cle("TRef", n), f.fraRef[n], SiNumerique);

  // 14. The document texts of the default language, and the language list.
  RempliLangue(langue);
  // Marks the texts of the default language as already loaded for the selection made in step 22.
  // It is taken back there when no entry ends up selected.
  bTextesCharges = true;

  // 15. VAT display and the amount in words.
  c.section(QStringLiteral("References"));
  {
    QString v = c.lit(QStringLiteral("TVA"));
    // A missing key counts as "0" and unticks the box, whereas a missing Chl leaves its box alone.
    // Other text that is not a number changes nothing, and a number above 2 is noted.
    if (v.isEmpty()) v = QStringLiteral("0");
    if (rg::isNumeric(v))
      if (const auto n = c.int16(QStringLiteral("TVA"), v, 0, 2)) f.chkSansTVA.setValue(*n);
  }
  c.coche(QStringLiteral("Chl"), SiNumerique, f.chkChL);
  const Cibles chl{&f.lblChL};
  c.nom(QStringLiteral("ChlFN"), chl);
  c.taille(QStringLiteral("ChlFS"), SiNumerique, chl);
  c.gras(QStringLiteral("ChlFB"), SiNonVide, chl);
  c.italique(QStringLiteral("ChlFI"), SiNonVide, chl);
  c.souligne(QStringLiteral("ChlFU"), SiNonVide, chl);
  // ChlFU stands for the presence of the group, as SloganL does for the slogan. Colour and place
  // are read only under it, so that a file without them causes no notes.
  if (!c.lit(QStringLiteral("ChlFU")).isEmpty()) {
    c.couleurs(QStringLiteral("ChlFC"), Toujours, chl);
    c.geometrie(QStringLiteral("Chl"), f.lblChL);
  }
  // The label takes the slogan's alignment, then its own when the file keeps one.
  c.alignement(QStringLiteral("AlignS"), [&](int a) { f.lblChL.setAlignment(a); });
  c.alignement(QStringLiteral("AlignChl"), [&](int a) { f.lblChL.setAlignment(a); });

  // 16. References: boxes and titles of frames 0 to 2, the VAT detail, the four check boxes.
  const Cibles refs = Elements(f.txtRef, 0, 2);
  const Cibles titres = Elements(f.lblRefTitre, 0, 2);
  c.nom(QStringLiteral("FontName"), refs);
  c.taille(QStringLiteral("FontSize"), SiNumerique, refs);
  c.gras(QStringLiteral("FontBold"), Toujours, refs);
  c.italique(QStringLiteral("FontItalic"), Toujours, refs);
  // The names do not show the target: FontUnderligne and FontColor apply to the titles, like the
  // keys beginning with t, while FontName to FontItalic just above apply to the boxes.
  c.souligne(QStringLiteral("FontUnderligne"), Toujours, titres);
  c.couleurs(QStringLiteral("FontColor"), SiNumerique, titres);
  c.coche(QStringLiteral("DetailTVA"), SiNumerique, f.chkDetTVA);
  c.nom(QStringLiteral("tFontName"), titres);
  c.taille(QStringLiteral("tFontSize"), SiNumerique, titres);
  c.gras(QStringLiteral("tFontBold"), Toujours, titres);
  c.italique(QStringLiteral("tFontItalic"), Toujours, titres);
  // The keys count from 1 and the boxes from 0: chkRef[0] reads DefautActiv1 and chkRef[3] reads
  // DefautActiv4. SauveParam uses the same shift.
  for (int n = 0; n <= 3; ++n) c.coche(Cle("DefautActiv", n + 1), SiNonVide, f.chkRef[n]);

  // 17. The remark.
  {
    ui::Label& l = f.lblRemarque;
    c.nombre32(QStringLiteral("L"), SiNumerique, [&](int v) { l.setLeft(v); });
    c.nombre32(QStringLiteral("T"), SiNumerique, [&](int v) { l.setTop(v); });
    // The last argument sets the lower bound at 0 for the width and height; the left and top above
    // may be negative.
    c.nombre32(QStringLiteral("W"), SiNumerique, [&](int v) { l.setWidth(v); }, 0);
    c.nombre32(QStringLiteral("H"), SiNumerique, [&](int v) { l.setHeight(v); }, 0);
  }

  // 18. Date format and the due and validity dates.
  c.section(QStringLiteral("Societe"));
  // True picks option 0, the long format, and false option 1. SauveParam stores only the value of
  // option 0, which is enough for both.
  c.drapeau(QStringLiteral("fDate"), SiNonVide, [&](bool longue) { f.optDate[longue ? 0 : 1].setValue(true); });
  // The two texts are overwritten even by a missing key, which empties them; the numbers of days
  // below keep their present value in that case.
  Module1::TexteEcheance = c.lit(QStringLiteral("strEcheance"));
  Module1::TexteValidite = c.lit(QStringLiteral("strValidite"));
  c.nombre(QStringLiteral("Echeance"), SiNumerique, [](int v) { Module1::JoursEcheance = v; });
  c.nombre(QStringLiteral("Validite"), SiNumerique, [](int v) { Module1::JoursValidite = v; });

  // 19.
  Module1::AjusteBlocs(f);

  // 20. The logo, then the bottom picture, whose numbers start from the logo's.
  int img[5] = {0, 0, 0, 0, 0};
  const char* const kLogo[5] = {"LogoLeft", "LogoTop", "LogoWidth", "LogoHeight", "LogoShow"};
  const char* const kBas[5] = {"ImgBasLeft", "ImgBasTop", "ImgBasWidth", "ImgBasHeight", "ImgBasShow"};
  auto nombresImage = [&](const char* const* Cles) {
    for (int k = 0; k < 5; ++k) {
      // Entries 0 and 1 are left and top and may be negative, 2 and 3 are width and height from 0
      // up, and 4 is a tick from 0 to 2.
      const int min = k >= 2 ? 0 : -32768;
      const int max = k == 4 ? 2 : 32767;
      // Only a valid key overwrites its entry in img. With LogoWidth 2000 and no ImgBasWidth, the
      // bottom picture is therefore given the width 2000.
      c.nombre(QString::fromUtf8(Cles[k]), SiNumerique, [&](int v) { img[k] = v; }, min, max);
    }
  };
  // Each does nothing unless its file exists.
  nombresImage(kLogo);
  f.ChargeLogo(c.lit(QStringLiteral("Logo")), img[0], img[1], img[2], img[3], img[4]);
  nombresImage(kBas);
  f.ChargeImgBas(c.lit(QStringLiteral("ImgBas")), img[0], img[1], img[2], img[3], img[4]);

  // 21. Line table, margins, spelling, totals fonts, VAT rates.
  c.section(QStringLiteral("Col"));
  c.nombre(QStringLiteral("RabCol"), SiNumerique, [](int v) { MasqueRabais = v; });
  c.nombre(QStringLiteral("Col1"), SiNumerique, [](int v) { MasqueCol1 = v; });
  c.coche(QStringLiteral("Img"), SiNumerique, f.chkImages);
  for (int n = 0; n <= 6; ++n) {
    if (!f.txtCol.exists(n)) continue;
    ui::TextBox& t = f.txtCol[n];
    c.nombre32(Cle("ColW", n), SiNumerique, [&](int v) { t.setWidth(v); }, 0);
    c.nombre32(Cle("ColL", n), SiNumerique, [&](int v) { t.setLeft(v); });
    c.alignement(Cle("ColAlign", n), [&](int a) { t.setAlignment(a); });
  }
  const Cibles entetes = Elements(f.txtCol, 0, 6);
  c.couleur(QStringLiteral("ColBack"), SiNumerique, [&](int v) {
    for (auto* x : entetes) x->setBackColor(v);
  });
  c.couleurs(QStringLiteral("ColFore"), SiNumerique, entetes);
  c.nom(QStringLiteral("tFontName"), entetes);
  c.taille(QStringLiteral("tFontSize"), SiNumerique, entetes);
  c.gras(QStringLiteral("tFontBold"), SiNonVide, entetes);
  c.italique(QStringLiteral("tFontItalic"), SiNonVide, entetes);

  Cibles ligne0;
  auto ajoute = [&](auto& a) {
    if (a.exists(0)) ligne0.push_back(&a[0]);
  };
  ajoute(f.txtN), ajoute(f.txtD), ajoute(f.txtU), ajoute(f.txtR), ajoute(f.txtQ), ajoute(f.txtM);
  ajoute(f.cmbTVA), ajoute(f.lblD);
  c.nom(QStringLiteral("FontName"), ligne0);
  c.taille(QStringLiteral("FontSize"), SiNumerique, ligne0);
  c.gras(QStringLiteral("FontBold"), Toujours, ligne0);
  c.italique(QStringLiteral("FontItalic"), Toujours, ligne0);

  f.chkTitres.setValue(ui::vbChecked);
  f.chkCadreTitre.setValue(ui::vbChecked);
  const Cibles titre{&f.txtTitre};
  f.txtTitre.setFontBold(true);
  // This default stands only in a file without sTitreN, since sTitreU is read under that key. With
  // a title font name present, a missing sTitreU removes the underline.
  f.txtTitre.setFontUnderline(true);
  c.gras(QStringLiteral("sTitreG"), Toujours, titre);
  {
    const QString s = VerifNombre(c.lit(QStringLiteral("sTitreS")));
    if (rg::isNumeric(s))
      if (const auto t = c.reel(QStringLiteral("sTitreS"), s, kTailleMin, kTailleMax))
        f.txtTitre.setFontSize(*t);
  }
  const QString nomTitre = c.lit(QStringLiteral("sTitreN"));
  if (!nomTitre.isEmpty()) {
    f.txtTitre.setFontName(nomTitre);
    c.italique(QStringLiteral("sTitreI"), Toujours, titre);
    c.couleurs(QStringLiteral("sTitreC"), Toujours, titre);
    c.souligne(QStringLiteral("sTitreU"), Toujours, titre);
  }
  c.couleur(QStringLiteral("sTitreF"), SiNonVide, [&](int v) { f.txtTitre.setBackColor(v); });

  // Margins: a value that is not numeric gives the default; the left and top boxes show the
  // whole number, the others the text as read.
  c.section(QStringLiteral("Marges"));
  struct Marge {
    const char* cle;
    const char* defaut;
    int* variable;
    ui::TextBox* boite;
    bool texteLu;
  };
  // The key names must match those SauveParam writes, "Botton" included: changing the spelling on
  // one side alone would make that margin fall back to its default at each load.
  const Marge marges[] = {
      {"Left", "10", &MargeGauche, &f.txtMargeG, false},
      {"Right", "10", &MargeDroite, &f.txtMargeD, true},
      {"Top", "30", &MargeHaut, &f.txtMargeH, false},
      {"Botton", "30", &MargeBas, &f.txtMargeB, true},
      {"Pied", "11", &MargePied, &f.txtMargeP, true},
  };
  for (const Marge& m : marges) {
    const QString cle = QString::fromUtf8(m.cle);
    QString v = c.lit(cle);
    if (!rg::isNumeric(v)) v = QString::fromUtf8(m.defaut);
    // The default replaces only text that is not a number. A numeric margin out of range, such as
    // 40000, is noted, and both the variable and its box keep what they held.
    if (const auto n = c.int16(cle, v)) {
      *m.variable = *n;
      // For "10,4" in a locale with a decimal comma, both Left and Right set their variable to 10,
      // but the left box shows 10 and the right box 10,4. SauveParam stores the text of the boxes,
      // so the fraction survives a save only where it is shown.
      m.boite->setText(m.texteLu ? v : QString::number(*n));
    }
  }

  c.section(QStringLiteral("Defaut"));
  // Only the exact text "1" turns spelling on, which is the form SauveParam writes; a missing key
  // or any other word turns it off.
  modOrthographe::bOrtho = c.lit(QStringLiteral("Ortho")) == QLatin1String("1");

  c.section(QStringLiteral("Totaux"));
  const Cibles remarque{&f.lblRemarque};
  c.nom(QStringLiteral("rFontName"), remarque);
  c.taille(QStringLiteral("rFontSize"), SiNumerique, remarque);
  c.gras(QStringLiteral("rFontBold"), SiNonVide, remarque);
  c.italique(QStringLiteral("rFontItalic"), SiNonVide, remarque);
  const Cibles tva = Elements(f.lblTVA, 0, 15);
  c.nom(QStringLiteral("tFontName"), tva);
  c.taille(QStringLiteral("tFontSize"), SiNumerique, tva);
  c.gras(QStringLiteral("tFontBold"), SiNonVide, tva);
  c.italique(QStringLiteral("tFontItalic"), SiNonVide, tva);

  c.section(QStringLiteral("TVA"));
  // All three rates are applied on every load, a missing one as the result of VerifNombre on an
  // empty text.
  for (int k = 1; k <= 3; ++k) f.AppliqueTauxTVA(k, VerifNombre(c.lit(Cle("Taux", k))));
  f.cmdTVADefaut[0].setVisible(false);

  // 22. The default language selected: its click puts the texts on the document.
  c.section(QStringLiteral("Defaut"));
  if (f.cmbLangue.listCount() > 0) {
    // Language 0 gives index -1, which selects nothing and is accepted. With two entries, language
    // 2 selects index 1, while 3 would give index 2 and is noted. An empty list skips the whole
    // test.
    if (langue - 1 >= -1 && langue - 1 < f.cmbLangue.listCount())
      f.cmbLangue.setListIndex(langue - 1);
    else
      c.ignore(QStringLiteral("Langue"));
  }
  // Texts loaded for no selected entry must not stop the next choice from loading its own.
  if (f.cmbLangue.listIndex() < 0) bTextesCharges = false;

  // 23. Window state.
  c.section(QStringLiteral("Totaux"));
  c.nombre(QStringLiteral("Screen"), SiNumerique, [&](int v) { f.setWindowState(v); }, 0, 2);

  // Taken after the last key has been read, and before the message, so the list is complete and
  // ClesIgnorees is up to date while the box is open. The window already has its whole layout by
  // then.
  g_ignorees = c.ignorees();
  if (!g_ignorees.isEmpty())
    core::MsgBox(QStringLiteral("Certains réglages de la mise en page (Param.ini) ne sont pas "
                                "valables et n'ont pas été appliqués :\r\n") +
                     g_ignorees.join(QStringLiteral("\r\n")),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

// ================================================================================================
bool SauveParam(FrmMain& f) {
  const QString fichier = CheminParam();
  // The new values are laid over the present content of the file. The default language and the
  // rates Taux1 to Taux3 are not written below, so they survive only because they were loaded
  // here. With no file yet, the save starts from an empty document.
  platform::ini::IniDocument doc;
  // A file that exists but cannot be read is never replaced by the layout alone.
  if (!doc.load(fichier) && QFileInfo::exists(fichier)) {
    core::MsgBox(QStringLiteral("La mise en page n'a pas été enregistrée : le fichier ") + fichier +
                     QStringLiteral(" ne peut pas être lu."),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return false;
  }
  Ecrivain e(doc);

  // 1-2. Address lines, stacking, address font.
  e.section(QStringLiteral("Societe"));
  for (int n = 0; n <= 3; ++n) {
    const QString cap = f.lblSociete[n].caption();
    e.texte(Cle("Adr", n), n == 0 && cap.isEmpty() ? QStringLiteral("§") : cap);
  }
  // The stacking is written from the tags ChargeParam keeps, not from the frames' actual order.
  e.texte(QStringLiteral("OrdreS"), f.fraSociete.tag());
  e.texte(QStringLiteral("OrdreI"), f.fraInfos.tag());
  e.police(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("FontBold"),
           QStringLiteral("FontItalic"), f.lblSociete[0]);

  // 3. Pictures.
  e.texte(QStringLiteral("Logo"), f.imgLogo.tag());
  // The logo's place is that of its frame fraImg, but its size is that of the picture inside; the
  // bottom picture gives both itself. The path of each file is kept in the picture's tag.
  e.nombre(QStringLiteral("LogoLeft"), f.fraImg.left());
  e.nombre(QStringLiteral("LogoTop"), f.fraImg.top());
  e.nombre(QStringLiteral("LogoWidth"), f.imgLogo.width());
  e.nombre(QStringLiteral("LogoHeight"), f.imgLogo.height());
  e.nombre(QStringLiteral("LogoShow"), f.chkLogo[0].value());
  e.texte(QStringLiteral("ImgBas"), f.imgBas.tag());
  e.nombre(QStringLiteral("ImgBasLeft"), f.imgBas.left());
  e.nombre(QStringLiteral("ImgBasTop"), f.imgBas.top());
  e.nombre(QStringLiteral("ImgBasWidth"), f.imgBas.width());
  e.nombre(QStringLiteral("ImgBasHeight"), f.imgBas.height());
  e.nombre(QStringLiteral("ImgBasShow"), f.chkLogo[1].value());

  // 4. Alignments.
  e.nombre(QStringLiteral("AlignAdr"), f.lblSociete[0].alignment());
  e.nombre(QStringLiteral("AlignInfo"), f.lblInfo[0].alignment());
  // The keys AlignS and AlignN are read from References, so the section changes for two lines and
  // must return to Societe before AlignC and the places.
  e.section(QStringLiteral("References"));
  e.nombre(QStringLiteral("AlignS"), f.lblSlogan.alignment());
  e.nombre(QStringLiteral("AlignN"), f.lblNoteBas.alignment());
  e.section(QStringLiteral("Societe"));
  e.nombre(QStringLiteral("AlignC"), f.lblClient[0].alignment());

  // 5. Places.
  auto place = [&](const QString& kl, const QString& kt, const ui::Control& x) {
    e.nombre(kl, x.left());
    e.nombre(kt, x.top());
  };
  place(QStringLiteral("LAdr"), QStringLiteral("TAdr"), f.fraSociete);
  place(QStringLiteral("LInf"), QStringLiteral("TInf"), f.fraInfos);
  place(QStringLiteral("LnFac"), QStringLiteral("TnFac"), f.ucNFact1);
  e.reel(QStringLiteral("AlFac"), f.ucNFact1.align());
  place(QStringLiteral("LnDat"), QStringLiteral("TnDat"), f.fraDate);
  place(QStringLiteral("LClient"), QStringLiteral("TClient"), f.fraClient);
  for (int n = 0; n <= 3; ++n) place(Cle("LRef", n), Cle("TRef", n), f.fraRef[n]);

  // 6. Date format, due and validity dates.
  e.drapeau(QStringLiteral("fDate"), f.optDate[0].value());
  e.texte(QStringLiteral("strEcheance"), Module1::TexteEcheance);
  e.nombre(QStringLiteral("Echeance"), Module1::JoursEcheance);
  e.texte(QStringLiteral("strValidite"), Module1::TexteValidite);
  e.nombre(QStringLiteral("Validite"), Module1::JoursValidite);
  place(QStringLiteral("LDatE"), QStringLiteral("TDatE"), f.fraEcheance);

  // 7. Information lines, document words.
  for (int n = 0; n <= 5; ++n) e.texte(Cle("Info", n), f.lblInfo[n].caption());
  e.police(QStringLiteral("IFontName"), QStringLiteral("IFontSize"), QStringLiteral("IFontBold"),
           QStringLiteral("IFontItalic"), f.lblInfo[0]);
  e.texte(QStringLiteral("TitreDevis"), TitreDevis);
  e.texte(QStringLiteral("SuffixeNF"), SuffixeNF);
  e.texte(QStringLiteral("SuffixeND"), SuffixeND);

  // 8. Slogan and bottom note.
  e.section(QStringLiteral("References"));
  // Caption (unless Texte is false), font, colour, place, size and alignment of a label; the
  // height and width keys begin with PrefixeHW.
  auto etiquette = [&](const QString& p, const ui::Label& l, const QString& Align, bool Texte,
                       const QString& PrefixeHW) {
    // The caption is left out for the amount in words because its key would be "Chl", which
    // already holds the tick of chkChL; writing it would overwrite the tick.
    if (Texte) e.texte(p, l.caption());
    e.texte(p + QStringLiteral("FN"), l.fontName());
    e.reel(p + QStringLiteral("FS"), l.fontSize());
    e.drapeau(p + QStringLiteral("FB"), l.fontBold());
    e.drapeau(p + QStringLiteral("FI"), l.fontItalic());
    e.drapeau(p + QStringLiteral("FU"), l.fontUnderline());
    e.nombre(p + QStringLiteral("FC"), l.foreColor());
    e.nombre(p + QStringLiteral("L"), l.left());
    e.nombre(p + QStringLiteral("T"), l.top());
    e.nombre(PrefixeHW + QStringLiteral("H"), l.height());
    e.nombre(PrefixeHW + QStringLiteral("W"), l.width());
    e.nombre(Align, l.alignment());
  };
  etiquette(QStringLiteral("Slogan"), f.lblSlogan, QStringLiteral("AlignS"), true,
            QStringLiteral("Slogan"));
  etiquette(QStringLiteral("notebas"), f.lblNoteBas, QStringLiteral("AlignN"), true,
            QStringLiteral("notebas"));

  // 9. Client lines, number box, date and due-date lines.
  e.section(QStringLiteral("Societe"));
  e.police(QStringLiteral("CFontName"), QStringLiteral("CFontSize"), QStringLiteral("CFontBold"),
           QStringLiteral("CFontItalic"), f.lblClient[0]);
  e.texte(QStringLiteral("FnFontName"), f.ucNFact1.fontName());
  // The number box does not go through police, so its size is rounded to four decimals here before
  // it takes the locale's form.
  e.texte(QStringLiteral("FnFontSize"),
          rg::numberToText(rg::roundHalfEven(f.ucNFact1.fontSize(), 4)));
  e.drapeau(QStringLiteral("FnFontBold"), f.ucNFact1.fontBold());
  e.drapeau(QStringLiteral("FnFontItalic"), f.ucNFact1.fontItalic());
  e.nombre(QStringLiteral("FnColor1"), f.ucNFact1.foreColor1());
  e.nombre(QStringLiteral("FnColor2"), f.ucNFact1.foreColor2());
  e.police(QStringLiteral("DnFontName"), QStringLiteral("DnFontSize"), QStringLiteral("DnFontBold"),
           QStringLiteral("DnFontItalic"), f.lblDate);
  e.police(QStringLiteral("DeFontName"), QStringLiteral("DeFontSize"), QStringLiteral("DeFontBold"),
           QStringLiteral("DeFontItalic"), f.Label9);

  // 10. VAT display, amount in words, references.
  e.section(QStringLiteral("References"));
  e.nombre(QStringLiteral("TVA"), f.chkSansTVA.value());
  e.nombre(QStringLiteral("Chl"), f.chkChL.value());
  // The label's alignment is kept under a key of its own, AlignChl.
  etiquette(QStringLiteral("Chl"), f.lblChL, QStringLiteral("AlignChl"), false,
            QStringLiteral("chl"));
  e.police(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("FontBold"),
           QStringLiteral("FontItalic"), f.txtRef[0]);
  e.police(QStringLiteral("tFontName"), QStringLiteral("tFontSize"), QStringLiteral("tFontBold"),
           QStringLiteral("tFontItalic"), f.lblRefTitre[0]);
  e.drapeau(QStringLiteral("FontUnderligne"), f.lblRefTitre[0].fontUnderline());
  e.nombre(QStringLiteral("FontColor"), f.lblRefTitre[0].foreColor());
  e.nombre(QStringLiteral("DetailTVA"), f.chkDetTVA.value());
  for (int n = 0; n <= 3; ++n) e.nombre(Cle("DefautActiv", n + 1), f.chkRef[n].value());

  // 11. Line table: columns, the remark, cells, titles; margins, totals, theme, spelling, window.
  e.section(QStringLiteral("Col"));
  for (int n = 0; n <= 6; ++n) {
    if (!f.txtCol.exists(n)) continue;
    const ui::TextBox& t = f.txtCol[n];
    e.nombre(Cle("ColW", n), t.width());
    e.nombre(Cle("ColL", n), t.left());
    e.nombre(Cle("ColAlign", n), t.alignment());
  }
  // The colours and font of all the column headers are taken from column 0. When that column is
  // not loaded, the keys keep the values read from the file.
  if (f.txtCol.exists(0)) {
    const ui::TextBox& t = f.txtCol[0];
    e.nombre(QStringLiteral("ColBack"), t.backColor());
    e.nombre(QStringLiteral("ColFore"), t.foreColor());
    e.police(QStringLiteral("tFontName"), QStringLiteral("tFontSize"), QStringLiteral("tFontBold"),
             QStringLiteral("tFontItalic"), t);
  }
  e.nombre(QStringLiteral("RabCol"), MasqueRabais);
  e.nombre(QStringLiteral("Col1"), MasqueCol1);
  e.nombre(QStringLiteral("Img"), f.chkImages.value());

  // With the remark at 120 twips or less from the left, its four keys are not written, and any
  // place already in the file stays there.
  if (f.lblRemarque.left() > 120) {
    e.section(QStringLiteral("References"));
    const ui::Label& l = f.lblRemarque;
    e.nombre(QStringLiteral("L"), l.left());
    e.nombre(QStringLiteral("T"), l.top());
    e.nombre(QStringLiteral("W"), l.width());
    e.nombre(QStringLiteral("H"), l.height());
  }

  // Needed after the remark, which may have switched to References: there the keys FontName to
  // FontItalic would replace the font of the reference boxes written above.
  e.section(QStringLiteral("Col"));
  if (f.txtN.exists(0))
    e.police(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("FontBold"),
             QStringLiteral("FontItalic"), f.txtN[0]);
  {
    const ui::TextBox& t = f.txtTitre;
    e.nombre(QStringLiteral("sTitre"), f.chkTitres.value());
    e.drapeau(QStringLiteral("sTitreG"), t.fontBold());
    e.reel(QStringLiteral("sTitreS"), t.fontSize());
    e.texte(QStringLiteral("sTitreN"), t.fontName());
    e.drapeau(QStringLiteral("sTitreI"), t.fontItalic());
    e.nombre(QStringLiteral("sTitreC"), t.foreColor());
    e.drapeau(QStringLiteral("sTitreU"), t.fontUnderline());
    e.nombre(QStringLiteral("sTitreL"), f.chkCadreTitre.value());
    e.nombre(QStringLiteral("sTitreF"), t.backColor());
  }

  e.section(QStringLiteral("Marges"));
  // The text of the boxes is stored, not the margin variables. Text that is not a number is
  // written as it stands and gives the default margin at the next load.
  e.texte(QStringLiteral("Left"), f.txtMargeG.text());
  e.texte(QStringLiteral("Right"), f.txtMargeD.text());
  e.texte(QStringLiteral("Top"), f.txtMargeH.text());
  e.texte(QStringLiteral("Botton"), f.txtMargeB.text());
  e.texte(QStringLiteral("Pied"), f.txtMargeP.text());

  e.section(QStringLiteral("Totaux"));
  e.police(QStringLiteral("rFontName"), QStringLiteral("rFontSize"), QStringLiteral("rFontBold"),
           QStringLiteral("rFontItalic"), f.lblRemarque);
  e.police(QStringLiteral("tFontName"), QStringLiteral("tFontSize"), QStringLiteral("tFontBold"),
           QStringLiteral("tFontItalic"), f.lblTVA[0]);

  e.section(QStringLiteral("Virer"));
  e.nombre(QStringLiteral("bColor"), f.backColor());
  e.nombre(QStringLiteral("Button"), Module1::StyleBouton);
  e.nombre(QStringLiteral("Colstrmenu"), Module1::CouleurMenu);

  e.section(QStringLiteral("Defaut"));
  e.texte(QStringLiteral("Ortho"), modOrthographe::bOrtho ? QStringLiteral("1") : QStringLiteral("0"));

  e.section(QStringLiteral("Totaux"));
  e.nombre(QStringLiteral("Screen"), f.windowState());

  QString erreur;
  // Until this call only the document in memory has changed, so every earlier exit leaves the file
  // as it was. A failure is shown with the reason from erreur and reported to the caller as false.
  if (!doc.save(fichier, &erreur)) {
    core::MsgBox(QStringLiteral("La mise en page n'a pas pu être enregistrée dans ") + fichier +
                     QStringLiteral(" : ") + erreur,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return false;
  }
  return true;
}

}  // namespace modFiles
