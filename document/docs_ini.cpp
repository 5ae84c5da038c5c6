/*
 * Converts page layouts to and from sections of an ini file, one section per layout, named after
 * it. Reading starts from default elements and replaces a property only when the stored text is
 * usable, so a damaged value costs that property and not the layout. Zones, columns and pictures
 * are numbered from 1, and reading a family stops at its first empty key; writing therefore
 * numbers them without gaps and empties what a longer earlier layout left behind. The codecs at
 * the end carry numbers, booleans and colours both ways. VerifieNom is separate: EcritDoc does not
 * call it, so a name has to be checked before saving.
 */
#include "document/docs_ini.h"

#include <QByteArray>
#include <QSet>

#include <cmath>
#include <limits>

#include "core/modFiles.h"
#include "platform/casefold.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/regional.h"

namespace docs_ini {

using modele_doc::Disposition;
using modele_doc::Element;
using modele_doc::Genre;
using platform::ini::IniDocument;

namespace {

// What a template value is replaced by: a key read through the settings layer (line breaks back
// from ";&;"), empty when missing. Values are read whole.
QString Valeur(const IniDocument& Ini, const QString& Section, const QString& Cle) {
  // A missing key and an empty one give the same empty text, and LitDoc relies on this to end each
  // numbered family.
  const auto v = Ini.value(Section, Cle);
  if (!v) return {};
  return v->contains(QStringLiteral(";&;")) ? modFiles::DecodeIni(*v) : *v;
}

QString Numerote(const char* Cle, int n) { return QLatin1String(Cle) + QString::number(n); }

// The style keys shared by zones, column headings and data cells, after their prefix.
constexpr const char* kStyle[] = {"FontName", "FontSize", "FontBold",  "FontItalic", "Color",
                                  "Underline", "BackColor", "Border", "Align"};
// The place keys of zones and headings, after the first key.
constexpr const char* kPlace[] = {"Left", "Top", "Width", "Height"};
// The path comes first because it decides whether the picture exists; the place loops skip it with
// k + 1, so the four place keys must stay next, in the order Left, Top, Width, Height.
constexpr const char* kImage[] = {"img_Path",  "img_Left",   "img_Top",
                                  "img_Width", "img_Height", "img_Border"};

// ---- Reading -------------------------------------------------------------------------------

// A reader of one section: each key applied only when its value is usable.
struct Lecteur {
  // Both members are references, so the document and the section name must outlive the reader.
  const IniDocument& ini;
  const QString& section;

  QString texte(const QString& cle) const { return Valeur(ini, section, cle); }
  void nombre(const QString& cle, int& cible, bool positif = false) const {
    // Unreadable text, or a negative number when positif is set, leaves the target as it was. Zero
    // passes even with positif.
    if (const auto v = LitNombre(texte(cle)); v && (!positif || *v >= 0)) cible = *v;
  }
  void place(const QString& prefixe, int n, Element& e) const {
    // Same order as kPlace. The flag k >= 2 covers Width and Height, so a negative Left or Top is
    // accepted while a negative size keeps the default.
    int* champs[] = {&e.Left, &e.Top, &e.Width, &e.Height};
    for (int k = 0; k < 4; ++k)
      nombre(prefixe + QLatin1String(kPlace[k]) + QString::number(n), *champs[k], k >= 2);
  }
  // The nine style keys prefix<Key><n>, in their order.
  void style(const QString& prefixe, int n, Element& e) const {
    // The indexes below follow the order of kStyle, which Ecrivain::style shares: inserting or
    // moving a key there means changing both functions.
    const auto cle = [&](int k) { return prefixe + QLatin1String(kStyle[k]) + QString::number(n); };
    if (const QString f = texte(cle(0)); !f.isEmpty()) e.FontName = f;
    if (const auto t = LitNombre(texte(cle(1))); t && *t > 0) e.FontSize = *t;
    if (const auto b = LitBooleen(texte(cle(2)))) e.FontBold = *b;
    if (const auto b = LitBooleen(texte(cle(3)))) e.FontItalic = *b;
    if (const auto c = LitCouleur(texte(cle(4)))) e.ForeColor = *c;
    if (const auto b = LitBooleen(texte(cle(5)))) e.FontUnderline = *b;
    if (const auto c = LitCouleur(texte(cle(6)))) e.BackColor = *c;
    // A value outside the accepted set is ignored rather than clamped: a stored border of 3 leaves
    // the default border.
    if (const auto b = LitNombre(texte(cle(7))); b && (*b == 0 || *b == 1)) e.BorderStyle = *b;
    if (const auto a = LitNombre(texte(cle(8))); a && *a >= 0 && *a <= 2) e.Alignment = *a;
  }
};

// A stored text: a field tag when it begins with "<", else a free text.
void Texte(Element& e, const QString& stocke, const Libelle& libelle) {
  if (stocke.startsWith(QLatin1Char('<'))) {
    e.Tag = stocke;
    // The tag is what gets saved again and the caption is only what is shown. Without a label
    // function the raw tag is shown.
    e.Caption = libelle ? libelle(stocke) : stocke;
  } else {
    e.Caption = stocke;
    e.Tag = modele_doc::TagTexte;
  }
}

// A single element (logo, article picture) present when its first key is not empty.
std::optional<Element> Unique(const Lecteur& l, Genre g, const char* const (&cles)[4]) {
  // Presence depends on the text and not on its value: "0" makes the element exist at the left
  // edge, and even an unreadable text does, with the template's Left.
  const QString gauche = l.texte(QLatin1String(cles[0]));
  if (gauche.isEmpty()) return std::nullopt;
  Element e = modele_doc::Gabarit(g);
  int* champs[] = {&e.Left, &e.Top, &e.Width, &e.Height};
  for (int k = 0; k < 4; ++k) l.nombre(QLatin1String(cles[k]), *champs[k], k >= 2);
  return e;
}

constexpr const char* kLogo[] = {"imgLeft", "imgTop", "imgWidth", "imgheight"};
constexpr const char* kImageArticle[] = {"imgArtLeft", "imgArtTop", "imgArtWidth", "imgArtHeight"};

// ---- Writing -------------------------------------------------------------------------------

// A writer of one section, through the encoding of the settings layer.
struct Ecrivain {
  IniDocument& ini;
  const QString& section;

  void ecrit(const QString& cle, const QString& valeur) const {
    // Values pass through CodeIni on the way out, the counterpart of the DecodeIni that Valeur
    // applies when reading.
    ini.setValue(section, cle, modFiles::CodeIni(valeur));
  }
  void place(const QString& prefixe, int n, const Element& e) const {
    const int valeurs[] = {e.Left, e.Top, e.Width, e.Height};
    for (int k = 0; k < 4; ++k)
      ecrit(prefixe + QLatin1String(kPlace[k]) + QString::number(n), EcritNombre(valeurs[k]));
  }
  void style(const QString& prefixe, int n, const Element& e) const {
    // Listed in the order of kStyle; the loop below pairs the two by index, so both need the same
    // nine entries.
    const QString valeurs[] = {e.FontName,
                               EcritNombre(e.FontSize),
                               EcritBooleen(e.FontBold),
                               EcritBooleen(e.FontItalic),
                               EcritCouleur(e.ForeColor),
                               EcritBooleen(e.FontUnderline),
                               EcritCouleur(e.BackColor),
                               QString::number(e.BorderStyle),
                               QString::number(e.Alignment)};
    for (int k = 0; k < 9; ++k)
      ecrit(prefixe + QLatin1String(kStyle[k]) + QString::number(n), valeurs[k]);
  }
  // Clears element n of a family whose keys are cles(n), when its first key holds something.
  template <class Cles>
  void nettoie(int depuis, const QString& premiere, Cles&& cles) const {
    // Goes on to NumeroMaxNettoye instead of stopping at the first empty number, so elements
    // stranded behind a gap are cleared too. Otherwise they could come back once a later save
    // filled the gap.
    for (int n = depuis; n <= NumeroMaxNettoye; ++n) {
      if (Valeur(ini, section, premiere + QString::number(n)).isEmpty()) continue;
      // The keys are set to empty text, not removed; to a reader the two are the same.
      for (const QString& cle : cles(n)) ecrit(cle, QString());
    }
  }
  void unique(const std::optional<Element>& e, const char* const (&cles)[4]) const {
    if (!e) {
      // Emptying the first key is enough to make the element absent for Unique. The other three
      // keep their old values, which are not read while the first is empty.
      ecrit(QLatin1String(cles[0]), QString());
      return;
    }
    const int valeurs[] = {e->Left, e->Top, e->Width, e->Height};
    for (int k = 0; k < 4; ++k) ecrit(QLatin1String(cles[k]), EcritNombre(valeurs[k]));
  }
};

QStringList ClesZone(const QString& prefixe, int n, bool avecPlace) {
  // The text key is put first, where a caller that has no use for it can drop it.
  QStringList out{prefixe + QStringLiteral("Texte") + QString::number(n)};
  if (avecPlace)
    for (const char* k : kPlace) out << prefixe + QLatin1String(k) + QString::number(n);
  for (const char* k : kStyle) out << prefixe + QLatin1String(k) + QString::number(n);
  return out;
}

// What a zone stores as its first key: its caption when free text, else its tag.
QString TexteStocke(const Element& e) { return e.TexteLibre() ? e.Caption : e.Tag; }

// Nothing that reads back as a zone: empty, or blanks that the file drops.
bool Vide(const QString& t) { return t.trimmed().isEmpty(); }

}  // namespace

QString FichierDocs(const QString& DataPath) {
  return platform::paths::join(DataPath, QStringLiteral("Docs.ini"));
}

// ---- Names -------------------------------------------------------------------------------------

NomVerifie VerifieNom(const QString& Saisie) {
  NomVerifie r;
  // The checks and the caller both work on the trimmed name, so blanks alone count as empty.
  r.nom = Saisie.trimmed();
  if (r.nom.isEmpty()) {
    r.message = QStringLiteral("Le nom du document ne peut pas être vide.");
    return r;
  }
  // The loop stops at the first character that is refused, and r.nom stays filled in beside the
  // message.
  for (const QChar c : r.nom) {
    if (c == QLatin1Char('[') || c == QLatin1Char(']')) {
      r.message = QStringLiteral("Le nom du document ne peut pas contenir « [ » ni « ] ».");
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // Line breaks are control characters themselves, so they are tested before the category to
      // get their own message.
      r.message = QStringLiteral("Le nom du document doit tenir sur une seule ligne.");
    } else if (c.category() == QChar::Other_Control) {
      r.message = QStringLiteral("Le nom du document contient un caractère de contrôle.");
    } else if (!platform::cp1252::isRepresentable(QString(c))) {
      // A character beyond 16 bits arrives here as two surrogate halves. Neither half can be
      // displayed alone, so the message shows "?" instead.
      r.message = QStringLiteral("Le nom du document contient le caractère « %1 », "
                                 "qui ne peut pas être enregistré.")
                      .arg(c.isSurrogate() ? QStringLiteral("?") : QString(c));
    }
    if (!r.message.isEmpty()) return r;
  }
  return r;
}

QStringList NomsDocs(const QString& Fichier) {
  // The names listed so far are kept folded, so that a file of thousands of layouts is listed in
  // one pass: a name matches a listed one, letter case ignored, exactly when their folded forms
  // are equal.
  QStringList out;
  QSet<QString> listes;
  for (const QString& s : modFiles::SectionsIni(Fichier)) {
    if (listes.contains(platform::caseFolded(s.trimmed()))) continue;
    // Of several names that differ only in letter case, the first one met is listed, with its own
    // spelling.
    out << s;
    listes.insert(platform::caseFolded(s));
  }
  return out;
}

int PositionNom(const QStringList& Noms, const QString& Nom) {
  // Blanks are trimmed from the searched name only, not from the listed ones. The result is the
  // index of the first match, or -1.
  for (int i = 0; i < Noms.size(); ++i)
    if (Noms.at(i).compare(Nom.trimmed(), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// ---- Reading -----------------------------------------------------------------------------------

Disposition LitDoc(const IniDocument& Ini, const QString& Nom, const Libelle& LibelleBalise) {
  // Elements are read in a fixed order, and ids are handed out along the way. Ids are not stored
  // in the section, so they hold for this Disposition only and must not be kept across a reload.
  Disposition d;
  d.Nom = Nom;
  const Lecteur l{Ini, Nom};

  d.logo = Unique(l, Genre::Logo, kLogo);
  // Unique starts from a bare template without access to the layout, so the id is drawn from the
  // layout's counter here.
  if (d.logo) d.logo->id = d.idSuivant++;

  for (int i = 1;; ++i) {
    const QString t = l.texte(Numerote("z_Texte", i));
    // The first empty number ends the family: with texts 1, 2 and 4 stored, zone 4 is not read.
    if (t.isEmpty()) break;
    Element z = d.Nouveau(Genre::Zone);
    Texte(z, t, LibelleBalise);
    // Place and style overwrite the defaults that Nouveau gave, key by key, so a zone with nothing
    // but a text is still complete.
    l.place(QStringLiteral("z_"), i, z);
    l.style(QStringLiteral("z_"), i, z);
    d.zones.push_back(std::move(z));
  }

  l.nombre(QStringLiteral("Tabl_Top"), d.tableau.Top);
  l.nombre(QStringLiteral("Tabl_Height"), d.tableau.Height, true);
  if (const auto c = LitNombre(l.texte(QStringLiteral("Tabl_Cadre"))); c && *c >= 0 && *c <= 2)
    d.Tabl_Cadre = *c;
  const auto titre = LitNombre(l.texte(QStringLiteral("Tabl_Titre")));
  // Any number that does not round to zero counts as set, -1 included; a missing or unreadable one
  // gives 0.
  d.Tabl_Titre = titre && *titre != 0 ? 1 : 0;

  for (int i = 1;; ++i) {
    const QString t = l.texte(Numerote("col_Texte", i));
    if (t.isEmpty()) break;
    Element h = d.Nouveau(Genre::Entete);
    Texte(h, t, LibelleBalise);
    l.place(QStringLiteral("col_"), i, h);
    l.style(QStringLiteral("col_"), i, h);
    // Each heading brings one data cell, and both are appended in the same turn, so entetes[i] and
    // donnees[i] belong together. EcritDoc pairs them by that index.
    Element c = d.Nouveau(Genre::Donnee);
    c.Caption = QStringLiteral("xxxxxxxx");
    c.Left = h.Left;
    // The cell's place is not stored but derived from its heading: with a heading at Top 100 and
    // 300 high, the cell starts at 400 plus EcartDonnee. This must come after the heading's place
    // has been read.
    c.Top = h.Top + h.Height + modele_doc::EcartDonnee;
    c.Width = h.Width;
    c.Height = modele_doc::HauteurDonnee;
    l.style(QStringLiteral("data_"), i, c);
    // The frame style decides every data cell's border, whatever the cell stored.
    c.BorderStyle = d.Tabl_Cadre == 1 ? 1 : 0;
    // The heading is moved out only now, since the cell above still needed its left, top, width
    // and height.
    d.entetes.push_back(std::move(h));
    d.donnees.push_back(std::move(c));
  }

  d.imageArticle = Unique(l, Genre::ImageArticle, kImageArticle);
  if (d.imageArticle) d.imageArticle->id = d.idSuivant++;

  for (int i = 1;; ++i) {
    const QString chemin = l.texte(Numerote("img_Path", i));
    if (chemin.isEmpty()) break;
    Element p = d.Nouveau(Genre::Image);
    p.Picture = chemin;
    int* champs[] = {&p.Left, &p.Top, &p.Width, &p.Height};
    // k + 1 steps over img_Path, already read as the picture's path.
    for (int k = 0; k < 4; ++k) l.nombre(Numerote(kImage[k + 1], i), *champs[k], k >= 2);
    if (const auto b = LitNombre(l.texte(Numerote("img_Border", i))); b && (*b == 0 || *b == 1))
      p.BorderStyle = *b;
    // Order in the section becomes order in the list, and EcritDoc numbers the pictures again from
    // that list.
    d.images.push_back(std::move(p));
  }
  return d;
}

Disposition OuvreDoc(const QString& Fichier, const QString& Nom, const Libelle& LibelleBalise) {
  IniDocument ini;
  // The document is local: the Disposition returned holds its own values and keeps no link to the
  // file, so saving reads the file anew.
  ini.load(Fichier);
  return LitDoc(ini, Nom, LibelleBalise);
}

// ---- Writing -----------------------------------------------------------------------------------

void EcritDoc(IniDocument& Ini, const Disposition& Doc, const QString& Nom) {
  // Writes into the existing section key by key, without clearing it first, so keys this function
  // does not know survive a save. That is also why each family needs nettoie after its loop.
  const Ecrivain w{Ini, Nom};
  w.unique(Doc.logo, kLogo);

  int n = 0;
  for (const Element& z : Doc.zones) {
    const QString t = TexteStocke(z);
    // A skipped zone does not use up a number: with "A", a blank and "B", the section gets
    // z_Texte1 and z_Texte2. Writing the blank would end the reading there and lose "B".
    if (Vide(t)) continue;
    ++n;
    w.ecrit(Numerote("z_Texte", n), t);
    w.place(QStringLiteral("z_"), n, z);
    w.style(QStringLiteral("z_"), n, z);
  }
  // n is now the count written, so clearing starts just after it: when five zones were stored and
  // three remain, numbers 4 and 5 are emptied.
  w.nettoie(n + 1, QStringLiteral("z_Texte"),
            [](int i) { return ClesZone(QStringLiteral("z_"), i, true); });

  w.ecrit(QStringLiteral("Tabl_Top"), EcritNombre(Doc.tableau.Top));
  w.ecrit(QStringLiteral("Tabl_Height"), EcritNombre(Doc.tableau.Height));
  w.ecrit(QStringLiteral("Tabl_Cadre"), QString::number(Doc.Tabl_Cadre));
  w.ecrit(QStringLiteral("Tabl_Titre"), QString::number(Doc.Tabl_Titre));

  n = 0;
  for (size_t i = 0; i < Doc.entetes.size(); ++i) {
    const Element& h = Doc.entetes[i];
    // The key is the heading's tag, so the test is on the tag. Skipping the heading skips its data
    // cell too, which keeps the col_ and data_ numbers in step.
    if (Vide(h.Tag)) continue;
    ++n;
    w.ecrit(Numerote("col_Texte", n), h.Tag);
    w.place(QStringLiteral("col_"), n, h);
    w.style(QStringLiteral("col_"), n, h);
    // A heading without a matching cell gets the template's style, so that the data_ keys of
    // number n do not keep those of an earlier column.
    w.style(QStringLiteral("data_"), n, i < Doc.donnees.size() ? Doc.donnees[i] : modele_doc::Gabarit(Genre::Donnee));
  }
  w.nettoie(n + 1, QStringLiteral("col_Texte"), [](int i) {
    // mid(1) drops the data_ text key, which is not written for data cells; their remaining style
    // keys go with the column.
    return ClesZone(QStringLiteral("col_"), i, true) + ClesZone(QStringLiteral("data_"), i, false).mid(1);
  });

  w.unique(Doc.imageArticle, kImageArticle);

  n = 0;
  for (const Element& p : Doc.images) {
    // An image without a path would read back as the end of the family, so it is left out and the
    // next one takes its number.
    if (Vide(p.Picture)) continue;
    ++n;
    w.ecrit(Numerote("img_Path", n), p.Picture);
    const int valeurs[] = {p.Left, p.Top, p.Width, p.Height};
    for (int k = 0; k < 4; ++k) w.ecrit(Numerote(kImage[k + 1], n), EcritNombre(valeurs[k]));
    w.ecrit(Numerote("img_Border", n), QString::number(p.BorderStyle));
  }
  w.nettoie(n + 1, QStringLiteral("img_Path"), [](int i) {
    QStringList out;
    for (const char* k : kImage) out << Numerote(k, i);
    return out;
  });
}

bool EnregistreDoc(const QString& Fichier, const Disposition& Doc, const QString& Nom,
                   QString* Erreur) {
  // The whole layout is written inside one modify call, on the document that call supplies, so the
  // other sections of the file are not touched by EcritDoc. The result and the error text are
  // those of modify.
  return platform::ini::modify(Fichier, true, [&](IniDocument& ini) { EcritDoc(ini, Doc, Nom); }, Erreur);
}

bool EffaceDoc(const QString& Fichier, const QString& Nom, QString* Erreur) {
  return platform::ini::modify(Fichier, false, [&](IniDocument& ini) { ini.removeSection(Nom); }, Erreur);
}

// ---- Value codecs ------------------------------------------------------------------------------

QString EcritNombre(double Valeur) { return platform::regional::numberToText(Valeur); }

std::optional<int> LitNombre(const QString& Texte) {
  const auto v = platform::regional::toDouble(Texte);
  // The bound of 1e9 keeps the conversion to int within range and leaves room to add a place and a
  // size: two values at the limit make 2,000,000,000, still below the int maximum. NaN and
  // infinities are refused.
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<int>(platform::regional::roundHalfEven(*v));
}

QString EcritBooleen(bool Valeur) {
  return Valeur ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> LitBooleen(const QString& Texte) {
  const QString t = Texte.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  // Numbers are accepted as well as the two words: "-1" and "1" give true, "0" gives false. Any
  // other text gives nothing, so the caller keeps its default.
  if (const auto v = platform::regional::toDouble(t)) return *v != 0;
  return std::nullopt;
}

QString EcritCouleur(std::int32_t Valeur) { return QString::number(Valeur); }

std::optional<std::int32_t> LitCouleur(const QString& Texte) {
  // Read as a double because an unsigned colour can exceed what an int holds, which is also why
  // LitNombre cannot serve here.
  const auto v = platform::regional::toDouble(Texte);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  const double r = platform::regional::roundHalfEven(*v);
  // A colour written unsigned (above 2^31) is the same 32-bit value.
  if (r < double(std::numeric_limits<std::int32_t>::min()) || r > 4294967295.0) return std::nullopt;
  // The step through 64 bits is needed because converting a negative double straight to an
  // unsigned type is undefined. 4294967295 becomes -1, and -1 stays -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(r)));
}

}  // namespace docs_ini
