// The table of the page layout in Param.ini: every key with the control or setting it binds, in
// the order the keys are written. Controls of an array share a key: the value read goes to each,
// the value written comes from the first.
#include "editor/param_liaisons.h"

#include <cfloat>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "core/modOrthographe.h"
#include "editor/frmMain.h"
#include "editor/param_ini.h"
#include "platform/regional.h"

namespace modFiles::liaisons {

namespace {

namespace rg = platform::regional;
constexpr Regle Toujours = Regle::Toujours, SiNonVide = Regle::SiNonVide,
                SiNumerique = Regle::SiNumerique;

// The value as a T: whole numbers also serve where a real or a flag is taken.
template <class T>
T En(const Valeur& v) {
  if constexpr (std::is_arithmetic_v<T>)
    if (const int* n = std::get_if<int>(&v)) return static_cast<T>(*n);
  return std::get<T>(v);
}

// A binding under construction: its key and kind, then its conditions and its two ends.
struct Ligne : Liaison {
  explicit Ligne(const QString& Cle, Genre g = Genre::Texte) {
    cle = Cle;
    genre = g;
  }
  Ligne& si(Regle r) {
    regle = r;
    return *this;
  }
  Ligne& sous(const QString& Cle, Regle r) {
    garde = {Cle, r};
    return *this;
  }
  Ligne& sinon(const QString& Texte, Regle r) {
    defaut = {Texte, r};
    return *this;
  }
  Ligne& plage(double Min, double Max) {
    min = Min;
    max = Max;
    return *this;
  }
  Ligne& verifiee() {
    verifie = true;
    return *this;
  }
  Ligne& ecriteSi(std::function<bool()> Quand) {
    ecrite = std::move(Quand);
    return *this;
  }
  // The value written, as a T.
  template <class T, class F>
  Ligne& lit(F Lit) {
    valeur = [Lit]() -> Valeur { return T(Lit()); };
    return *this;
  }
  // What a value read does, taken as a T; Met may answer false when the window cannot take it.
  template <class T, class F>
  Ligne& met(F Met) {
    applique = [Met](const Valeur& v, const QString&) {
      if constexpr (std::is_same_v<std::invoke_result_t<F, T>, bool>) {
        return Met(En<T>(v));
      } else {
        Met(En<T>(v));
        return true;
      }
    };
    return *this;
  }
  template <class T, class L, class M>
  Ligne& lie(L Lit, M Met) {
    return lit<T>(Lit).template met<T>(Met);
  }
  // A property of the controls c: written from the first, applied to each.
  template <class C, class B, class R, class A>
  Ligne& prop(std::vector<C*> c, R (B::*Lit)() const, void (B::*Met)(A)) {
    using T = std::decay_t<R>;
    return lie<T>([c, Lit] { return (c.front()->*Lit)(); },
                  [c, Met](const T& v) {
                    for (C* x : c) (x->*Met)(v);
                  });
  }
  template <class C, class B, class R, class A>
  Ligne& prop(C& x, R (B::*Lit)() const, void (B::*Met)(A)) {
    return prop(std::vector<C*>{&x}, Lit, Met);
  }
  // A setting of a module, written and read as it is.
  template <class T>
  Ligne& reglage(T& v) {
    return lie<T>([&v] { return v; }, [&v](const T& x) { v = x; });
  }
};

// Hands the rows to the visitor, each with the section it stands in.
class Table {
 public:
  explicit Table(const std::function<void(const Liaison&)>& Visite) : visite_(Visite) {}
  void section(const char* s) { section_ = QString::fromUtf8(s); }
  void operator()(const Liaison& l) {
    Liaison r = l;
    r.section = section_;
    visite_(r);
  }
  // A step of the loading; Pas may answer false to name the key Cle among the skipped ones.
  template <class F>
  void etape(F Pas, const QString& Cle = QString()) {
    Ligne l(Cle, Genre::Etape);
    l.applique = [Pas](const Valeur&, const QString&) {
      if constexpr (std::is_same_v<std::invoke_result_t<F>, bool>) {
        return Pas();
      } else {
        Pas();
        return true;
      }
    };
    (*this)(l);
  }

 private:
  const std::function<void(const Liaison&)>& visite_;
  QString section_;
};

template <class T>
std::vector<T*> Elements(ui::ControlArray<T>& a, int De, int A) {
  std::vector<T*> c;
  for (int i = De; i <= A; ++i)
    if (a.exists(i)) c.push_back(&a[i]);
  return c;
}

QString Cle(const char* Base, int n) { return QString::fromUtf8(Base) + QString::number(n); }
QString Cle(const QString& Prefixe, const char* Nom) { return Prefixe + QString::fromUtf8(Nom); }

// ---- Kinds of row on controls --------------------------------------------------------------

template <class C>
Ligne NomPolice(const QString& k, const std::vector<C*>& c) {
  return Ligne(k).si(SiNonVide).prop(c, &ui::Control::fontName, &ui::Control::setFontName);
}
template <class C>
Ligne Taille(const QString& k, const std::vector<C*>& c) {
  return Ligne(k, Genre::Taille)
      .si(SiNumerique)
      .prop(c, &ui::Control::fontSize, &ui::Control::setFontSize);
}
template <class C>
Ligne Gras(const QString& k, const std::vector<C*>& c, Regle r) {
  return Ligne(k, Genre::Drapeau).si(r).prop(c, &ui::Control::fontBold, &ui::Control::setFontBold);
}
template <class C>
Ligne Italique(const QString& k, const std::vector<C*>& c, Regle r) {
  return Ligne(k, Genre::Drapeau)
      .si(r)
      .prop(c, &ui::Control::fontItalic, &ui::Control::setFontItalic);
}
template <class C>
Ligne Souligne(const QString& k, const std::vector<C*>& c, Regle r) {
  return Ligne(k, Genre::Drapeau)
      .si(r)
      .prop(c, &ui::Control::fontUnderline, &ui::Control::setFontUnderline);
}
// A colour: any 32-bit number.
Ligne Entier32(const QString& k, Regle r, double Min = INT32_MIN) {
  return Ligne(k, Genre::Entier).si(r).plage(Min, INT32_MAX);
}
template <class C>
Ligne Couleur(const QString& k, const std::vector<C*>& c, Regle r) {
  return Entier32(k, r).prop(c, &ui::Control::foreColor, &ui::Control::setForeColor);
}
// 0 left, 1 right, 2 centred.
template <class C>
Ligne Alignement(const QString& k, const std::vector<C*>& c) {
  return Ligne(k, Genre::Entier)
      .si(SiNumerique)
      .plage(0, 2)
      .prop(c, &C::alignment, &C::setAlignment);
}
// A check box: 0, 1 or 2 (greyed).
Ligne Coche(const QString& k, ui::CheckBox& c, Regle r) {
  return Ligne(k, Genre::Entier)
      .si(r)
      .plage(0, 2)
      .prop(c, &ui::CheckBox::value, &ui::CheckBox::setValue);
}

// The font under the keys Prefixe & "FontName", "FontSize", "FontBold", "FontItalic": the name
// applies when not empty, the size when numeric, bold and italic under the rule Styles.
template <class C>
void Police(Table& t, const QString& Prefixe, const std::vector<C*>& c, Regle Styles) {
  t(NomPolice(Cle(Prefixe, "FontName"), c));
  t(Taille(Cle(Prefixe, "FontSize"), c));
  t(Gras(Cle(Prefixe, "FontBold"), c, Styles));
  t(Italique(Cle(Prefixe, "FontItalic"), c, Styles));
}

// Left and top of a header block, whole twips of 16 bits: written where the user put it, also
// while it shows elsewhere to keep clear of another block (FrmMain::PlaceVoulue); a place read is
// where the user wants it.
void Place(Table& t, const QString& Gauche, const QString& Haut, FrmMain& f, ui::Control& x,
           const Liaison::Garde& g, Regle r) {
  const auto met = [&f, &x](void (ui::Control::*Met)(int)) {
    return [&f, &x, Met](int v) {
      std::erase_if(f.placesMontrees, [&x](const auto& p) { return p.first == &x; });
      (x.*Met)(v);
    };
  };
  t(Ligne(Gauche, Genre::Entier)
        .si(r)
        .sous(g.cle, g.regle)
        .lie<int>([&f, &x] { return f.PlaceVoulue(x).x(); }, met(&ui::Control::setLeft)));
  t(Ligne(Haut, Genre::Entier)
        .si(r)
        .sous(g.cle, g.regle)
        .lie<int>([&f, &x] { return f.PlaceVoulue(x).y(); }, met(&ui::Control::setTop)));
}

// Left, top, height and width of a label kept as real twips under the keys Prefixe & "L",
// "T", PrefixeHW & "H", "W"; the size not negative. Read only when the key Garde passes.
void Geometrie(Table& t, const QString& Prefixe, const QString& PrefixeHW, ui::Label& l,
               const Liaison::Garde& g) {
  auto twips = [&](const QString& k, double Min) {
    return Ligne(k, Genre::Twips).sous(g.cle, g.regle).plage(Min, FLT_MAX);
  };
  t(twips(Cle(Prefixe, "L"), -FLT_MAX).prop(l, &ui::Control::left, &ui::Control::setLeft));
  t(twips(Cle(Prefixe, "T"), -FLT_MAX).prop(l, &ui::Control::top, &ui::Control::setTop));
  t(twips(Cle(PrefixeHW, "H"), 0).prop(l, &ui::Control::height, &ui::Control::setHeight));
  t(twips(Cle(PrefixeHW, "W"), 0).prop(l, &ui::Control::width, &ui::Control::setWidth));
}

// The caption of a line of the company block, "" while it shows its placeholder.
QString SansIndicatif(const ui::Label& l, bool Info, int n) {
  const QString indicatif = FrmMain::TexteIndicatif(Info, n);
  return !indicatif.isEmpty() && l.caption() == indicatif ? QString() : l.caption();
}

const char* const kAdresseType[4] = {"Societe", "Rue et n°", "Case postale", "CodeP et Localité"};

// What keys read earlier leave for a later step of the loading.
struct Chargement {
  int langue = 1;  // [Defaut] Langue
  QString logo, bas;
  // Left, top, width, height and show of the logo, then of the bottom picture, which starts
  // from the logo's numbers.
  int image[5] = {0, 0, 0, 0, 0};
};

}  // namespace

void ChaqueLiaison(FrmMain& f, const std::function<void(const Liaison&)>& visite) {
  Table t(visite);
  Chargement ch;
  // The language list is filled again with the document texts.
  t.etape([&] { f.cmbLangue.Clear(); });

  // ---- Address lines, their stacking and font ----
  t.section("Societe");
  for (int n = 0; n <= 3; ++n) {
    ui::Label* l = &f.lblSociete[n];
    // An empty company name is kept as "§", a line still showing its placeholder as nothing;
    // lines that differ from the placeholders make the address the user's own.
    t(Ligne(Cle("Adr", n))
          .lie<QString>(
              [l, n] {
                if (n == 0 && l->caption().isEmpty()) return QStringLiteral("§");
                return SansIndicatif(*l, false, n);
              },
              [l, n](const QString& v) {
                l->setCaption(v);
                // An empty line shows the placeholder: it makes nothing personal either.
                const QString c = l->caption();
                if (!bAdressePerso && !c.isEmpty() && c != QString::fromUtf8(kAdresseType[n]) &&
                    c != FrmMain::TexteIndicatif(false, n))
                  bAdressePerso = true;
              }));
  }
  // The stacking of the address and information frames: 0 in front, 1 behind; the tag keeps it.
  // (The frame is captured as a named copy: a structured binding cannot be captured by every
  // compiler in use.)
  for (auto [k, cadre] : {std::pair{"OrdreS", &f.fraSociete}, std::pair{"OrdreI", &f.fraInfos}}) {
    auto* fra = cadre;
    t(Ligne(QString::fromUtf8(k), Genre::Entier)
          .si(SiNumerique)
          .plage(0, 1)
          .lit<QString>([fra] { return fra->tag(); })
          .met<int>([fra](int v) {
            fra->ZOrder(v);
            fra->setTag(QString::number(v));
          }));
  }
  Police(t, QString(), Elements(f.lblSociete, 0, 3), SiNonVide);

  // ---- The logo and the bottom picture: each taken when its file exists ----
  auto image = [&](const char* Prefixe, QString& Fichier, ui::Image& Img, ui::Control& Cadre,
                   ui::CheckBox& Montre, auto Charge) {
    const QString p = QString::fromUtf8(Prefixe);
    t(Ligne(p).lie<QString>([&Img] { return Img.tag(); },
                            [&Fichier](const QString& v) { Fichier = v; }));
    const std::function<int()> nombres[5] = {
        [&] { return Cadre.left(); }, [&] { return Cadre.top(); }, [&] { return Img.width(); },
        [&] { return Img.height(); }, [&] { return Montre.value(); }};
    const char* const kCles[5] = {"Left", "Top", "Width", "Height", "Show"};
    for (int k = 0; k < 5; ++k)
      t(Ligne(Cle(p, kCles[k]), Genre::Entier)
            .si(SiNumerique)
            .plage(k >= 2 ? 0 : -32768, k == 4 ? 2 : 32767)
            .lie<int>(nombres[k], [&ch, k](int v) { ch.image[k] = v; }));
    t.etape([&, Charge] {
      (f.*Charge)(Fichier, ch.image[0], ch.image[1], ch.image[2], ch.image[3], ch.image[4]);
    });
  };
  image("Logo", ch.logo, f.imgLogo, f.fraImg, f.chkLogo[0], &FrmMain::ChargeLogo);
  image("ImgBas", ch.bas, f.imgBas, f.imgBas, f.chkLogo[1], &FrmMain::ChargeImgBas);

  // ---- Alignments; the amount in words takes the slogan's, then its own (AlignChl) ----
  t(Alignement(QStringLiteral("AlignAdr"), Elements(f.lblSociete, 0, 3)));
  t(Alignement(QStringLiteral("AlignInfo"), Elements(f.lblInfo, 0, 5)));
  t.section("References");
  t(Alignement(QStringLiteral("AlignS"), std::vector<ui::Label*>{&f.lblSlogan, &f.lblChL}));
  t(Alignement(QStringLiteral("AlignN"), std::vector<ui::Label*>{&f.lblNoteBas}));
  t.section("Societe");
  t(Alignement(QStringLiteral("AlignC"), Elements(f.lblClient, 0, 5)));

  // ---- Places of the blocks: three under LAdr, three under LnDat, the references each ----
  const Liaison::Garde adresse{QStringLiteral("LAdr"), SiNumerique};
  const Liaison::Garde date{QStringLiteral("LnDat"), SiNumerique};
  Place(t, QStringLiteral("LAdr"), QStringLiteral("TAdr"), f, f.fraSociete, adresse, Toujours);
  Place(t, QStringLiteral("LInf"), QStringLiteral("TInf"), f, f.fraInfos, adresse, Toujours);
  Place(t, QStringLiteral("LnFac"), QStringLiteral("TnFac"), f, f.ucNFact1, adresse, Toujours);
  // The number box's alignment, written as it keeps it (a real).
  t(Ligne(QStringLiteral("AlFac"), Genre::Entier)
        .si(SiNumerique)
        .plage(0, 2)
        .lie<double>([&] { return f.ucNFact1.align(); },
                     [&](double a) { f.ucNFact1.setAlign(a); }));
  Place(t, QStringLiteral("LnDat"), QStringLiteral("TnDat"), f, f.fraDate, date, Toujours);
  Place(t, QStringLiteral("LClient"), QStringLiteral("TClient"), f, f.fraClient, date, Toujours);
  for (int n = 0; n <= 3; ++n)
    Place(t, Cle("LRef", n), Cle("TRef", n), f, f.fraRef[n], {}, SiNumerique);

  // ---- Date format, due and validity dates ----
  // The pickers are designed with the long format: a folder that never chose one shows it, with
  // "Long" selected, and its close writes that choice.
  t(Ligne(QStringLiteral("fDate"), Genre::Drapeau)
        .si(SiNonVide)
        .sinon(QStringLiteral("1"), SiNonVide)
        .lie<bool>([&] { return f.optDate[0].value(); },
                   [&](bool longue) { f.optDate[longue ? 0 : 1].setValue(true); }));
  t(Ligne(QStringLiteral("strEcheance")).reglage(Module1::TexteEcheance));
  t(Ligne(QStringLiteral("Echeance"), Genre::Entier)
        .si(SiNumerique)
        .reglage(Module1::JoursEcheance));
  t(Ligne(QStringLiteral("strValidite")).reglage(Module1::TexteValidite));
  t(Ligne(QStringLiteral("Validite"), Genre::Entier)
        .si(SiNumerique)
        .reglage(Module1::JoursValidite));
  Place(t, QStringLiteral("LDatE"), QStringLiteral("TDatE"), f, f.fraEcheance, date, Toujours);

  // ---- Information lines, document words and number prefixes ----
  for (int n = 0; n <= 5; ++n)
    t(Ligne(Cle("Info", n))
          .lie<QString>([l = &f.lblInfo[n], n] { return SansIndicatif(*l, true, n); },
                        [l = &f.lblInfo[n]](const QString& v) { l->setCaption(v); }));
  Police(t, QStringLiteral("I"), Elements(f.lblInfo, 0, 5), Toujours);
  t(Ligne(QStringLiteral("TitreDevis"))
        .sinon(QStringLiteral("Devis"), SiNonVide)
        .reglage(TitreDevis));
  t(Ligne(QStringLiteral("SuffixeNF")).reglage(SuffixeNF));
  t(Ligne(QStringLiteral("SuffixeND")).reglage(SuffixeND));
  // The address and information lines stacked by their font size.
  t.etape([&] { Module1::AjusteBlocs(f); });

  // ---- Slogan: Arial of 8 points unless the file says otherwise; its place when it has one ----
  t.section("References");
  const std::vector<ui::Label*> slogan{&f.lblSlogan};
  t(Ligne(QStringLiteral("Slogan")).prop(f.lblSlogan, &ui::Label::caption, &ui::Label::setCaption));
  t(NomPolice(QStringLiteral("SloganFN"), slogan)
        .si(Toujours)
        .sinon(QStringLiteral("Arial"), SiNonVide));
  t(Taille(QStringLiteral("SloganFS"), slogan)
        .si(Toujours)
        .sinon(QStringLiteral("8"), SiNumerique));
  t(Gras(QStringLiteral("SloganFB"), slogan, Toujours));
  t(Italique(QStringLiteral("SloganFI"), slogan, Toujours));
  t(Souligne(QStringLiteral("SloganFU"), slogan, Toujours));
  t(Couleur(QStringLiteral("SloganFC"), slogan, SiNonVide));
  Geometrie(t, QStringLiteral("Slogan"), QStringLiteral("Slogan"), f.lblSlogan,
            {QStringLiteral("SloganL"), SiNonVide});

  // ---- Bottom note: its style and place only with a numeric size ----
  const std::vector<ui::Label*> note{&f.lblNoteBas};
  const QString tailleNote = QStringLiteral("notebasFS");
  t(Ligne(QStringLiteral("notebas"))
        .prop(f.lblNoteBas, &ui::Label::caption, &ui::Label::setCaption));
  t(NomPolice(QStringLiteral("notebasFN"), note)
        .si(Toujours)
        .sinon(QStringLiteral("Arial"), SiNonVide));
  t(Taille(tailleNote, note).si(Toujours).sous(tailleNote, SiNumerique));
  t(Gras(QStringLiteral("notebasFB"), note, Toujours).sous(tailleNote, SiNumerique));
  t(Italique(QStringLiteral("notebasFI"), note, Toujours).sous(tailleNote, SiNumerique));
  t(Souligne(QStringLiteral("notebasFU"), note, Toujours).sous(tailleNote, SiNumerique));
  t(Couleur(QStringLiteral("notebasFC"), note, Toujours).sous(tailleNote, SiNumerique));
  Geometrie(t, QStringLiteral("notebas"), QStringLiteral("notebas"), f.lblNoteBas,
            {tailleNote, SiNumerique});

  // ---- Client lines, number box, date and due-date lines ----
  t.section("Societe");
  Police(t, QStringLiteral("C"), Elements(f.lblClient, 0, 5), Toujours);
  const std::vector<ui::Control*> numero{&f.ucNFact1};
  t(NomPolice(QStringLiteral("FnFontName"), numero));
  // The number box's size is written to 4 decimals.
  t(Taille(QStringLiteral("FnFontSize"), numero).lit<QString>([&] {
    return rg::numberToText(rg::roundHalfEven(f.ucNFact1.fontSize(), 4));
  }));
  t(Gras(QStringLiteral("FnFontBold"), numero, Toujours));
  t(Italique(QStringLiteral("FnFontItalic"), numero, Toujours));
  t(Entier32(QStringLiteral("FnColor1"), SiNumerique)
        .lie<int>([&] { return f.ucNFact1.foreColor1(); },
                  [&](int v) { f.ucNFact1.setForeColor1(v); }));
  t(Entier32(QStringLiteral("FnColor2"), SiNumerique)
        .lie<int>([&] { return f.ucNFact1.foreColor2(); },
                  [&](int v) { f.ucNFact1.setForeColor2(v); }));
  Police(t, QStringLiteral("Dn"), std::vector<ui::Control*>{&f.lblDate, &f.DTPicker1}, Toujours);
  Police(t, QStringLiteral("De"), std::vector<ui::Control*>{&f.Label9, &f.DTPicker2}, Toujours);

  // ---- The document texts of the default language, and the language list ----
  t.section("Defaut");
  t(Ligne(QStringLiteral("Langue"), Genre::Entier).si(SiNumerique).met<int>([&](int v) {
    ch.langue = v;
  }));
  t.etape([&] {
    RempliLangue(ch.langue);
    bTextesCharges = true;
  });

  // ---- VAT display, the amount in words ----
  t.section("References");
  t(Coche(QStringLiteral("TVA"), f.chkSansTVA, SiNumerique).sinon(QStringLiteral("0"), SiNonVide));
  t(Coche(QStringLiteral("Chl"), f.chkChL, SiNumerique));
  const std::vector<ui::Label*> chl{&f.lblChL};
  const QString soulignement = QStringLiteral("ChlFU");
  t(NomPolice(QStringLiteral("ChlFN"), chl));
  t(Taille(QStringLiteral("ChlFS"), chl));
  t(Gras(QStringLiteral("ChlFB"), chl, SiNonVide));
  t(Italique(QStringLiteral("ChlFI"), chl, SiNonVide));
  t(Souligne(soulignement, chl, SiNonVide));
  t(Couleur(QStringLiteral("ChlFC"), chl, Toujours).sous(soulignement, SiNonVide));
  Geometrie(t, QStringLiteral("Chl"), QStringLiteral("chl"), f.lblChL, {soulignement, SiNonVide});
  t(Alignement(QStringLiteral("AlignChl"), chl));

  // ---- References: boxes and titles of frames 0 to 2, the VAT detail, the four check boxes ----
  const auto titres = Elements(f.lblRefTitre, 0, 2);
  Police(t, QString(), Elements(f.txtRef, 0, 2), Toujours);
  Police(t, QStringLiteral("t"), titres, Toujours);
  t(Souligne(QStringLiteral("FontUnderligne"), titres, Toujours));
  t(Couleur(QStringLiteral("FontColor"), titres, SiNumerique));
  t(Coche(QStringLiteral("DetailTVA"), f.chkDetTVA, SiNumerique));
  for (int n = 0; n <= 3; ++n) t(Coche(Cle("DefautActiv", n + 1), f.chkRef[n], SiNonVide));

  // ---- Columns of the line table ----
  t.section("Col");
  for (int n = 0; n <= 6; ++n) {
    if (!f.txtCol.exists(n)) continue;
    ui::TextBox& c = f.txtCol[n];
    t(Entier32(Cle("ColW", n), SiNumerique, 0)
          .prop(c, &ui::Control::width, &ui::Control::setWidth));
    t(Entier32(Cle("ColL", n), SiNumerique).prop(c, &ui::Control::left, &ui::Control::setLeft));
    t(Alignement(Cle("ColAlign", n), std::vector<ui::TextBox*>{&c}));
  }
  const auto entetes = Elements(f.txtCol, 0, 6);
  t(Entier32(QStringLiteral("ColBack"), SiNumerique)
        .prop(entetes, &ui::Control::backColor, &ui::Control::setBackColor));
  t(Couleur(QStringLiteral("ColFore"), entetes, SiNumerique));
  Police(t, QStringLiteral("t"), entetes, SiNonVide);
  t(Ligne(QStringLiteral("RabCol"), Genre::Entier).si(SiNumerique).reglage(MasqueRabais));
  t(Ligne(QStringLiteral("Col1"), Genre::Entier).si(SiNumerique).reglage(MasqueCol1));
  t(Coche(QStringLiteral("Img"), f.chkImages, SiNumerique));

  // ---- The remark's place, kept only once it has been moved off the left edge ----
  t.section("References");
  const auto deplacee = [&] { return f.lblRemarque.left() > 120; };
  for (auto [k, lit, met, Min] :
       {std::tuple{"L", &ui::Control::left, &ui::Control::setLeft, double(INT32_MIN)},
        std::tuple{"T", &ui::Control::top, &ui::Control::setTop, double(INT32_MIN)},
        std::tuple{"W", &ui::Control::width, &ui::Control::setWidth, 0.0},
        std::tuple{"H", &ui::Control::height, &ui::Control::setHeight, 0.0}}) {
    t(Entier32(QString::fromUtf8(k), SiNumerique, Min)
          .prop(f.lblRemarque, lit, met)
          .ecriteSi(deplacee));
  }

  // ---- Cells of line 0 ----
  t.section("Col");
  std::vector<ui::Control*> ligne0;
  auto ajoute = [&](auto& a) {
    if (a.exists(0)) ligne0.push_back(&a[0]);
  };
  ajoute(f.txtN), ajoute(f.txtD), ajoute(f.txtU), ajoute(f.txtR), ajoute(f.txtQ), ajoute(f.txtM);
  ajoute(f.cmbTVA), ajoute(f.lblD);
  Police(t, QString(), ligne0, Toujours);

  // ---- Titles and sub-totals: their two boxes are ticked on loading; the sample starts bold
  // and underlined, and takes its italic, colour and underline only with a font name ----
  const std::vector<ui::TextBox*> titre{&f.txtTitre};
  const QString nomTitre = QStringLiteral("sTitreN");
  t.etape([&] {
    f.chkTitres.setValue(ui::vbChecked);
    f.chkCadreTitre.setValue(ui::vbChecked);
    f.txtTitre.setFontBold(true);
    f.txtTitre.setFontUnderline(true);
  });
  t(Ligne(QStringLiteral("sTitre")).lit<int>([&] { return f.chkTitres.value(); }));
  t(Gras(QStringLiteral("sTitreG"), titre, Toujours));
  t(Taille(QStringLiteral("sTitreS"), titre).verifiee());
  t(NomPolice(nomTitre, titre));
  t(Italique(QStringLiteral("sTitreI"), titre, Toujours).sous(nomTitre, SiNonVide));
  t(Couleur(QStringLiteral("sTitreC"), titre, Toujours).sous(nomTitre, SiNonVide));
  t(Souligne(QStringLiteral("sTitreU"), titre, Toujours).sous(nomTitre, SiNonVide));
  t(Ligne(QStringLiteral("sTitreL")).lit<int>([&] { return f.chkCadreTitre.value(); }));
  t(Entier32(QStringLiteral("sTitreF"), SiNonVide)
        .prop(titre, &ui::Control::backColor, &ui::Control::setBackColor));

  // ---- Margins in whole millimetres: a value that is not numeric gives the default; the left
  // and top boxes show the whole number, the others the text as read ----
  t.section("Marges");
  struct Marge {
    const char* cle;
    const char* defaut;
    int* variable;
    ui::TextBox* boite;
    bool texteLu;
  };
  for (const Marge& m : {Marge{"Left", "10", &MargeGauche, &f.txtMargeG, false},
                         Marge{"Right", "10", &MargeDroite, &f.txtMargeD, true},
                         Marge{"Top", "30", &MargeHaut, &f.txtMargeH, false},
                         Marge{"Botton", "30", &MargeBas, &f.txtMargeB, true},
                         Marge{"Pied", "11", &MargePied, &f.txtMargeP, true}}) {
    Ligne l(QString::fromUtf8(m.cle), Genre::Entier);
    l.sinon(QString::fromUtf8(m.defaut), SiNumerique).lit<QString>([m] { return m.boite->text(); });
    l.applique = [m](const Valeur& v, const QString& Lu) {
      *m.variable = std::get<int>(v);
      m.boite->setText(m.texteLu ? Lu : QString::number(*m.variable));
      return true;
    };
    t(l);
  }

  // ---- Totals: the remark's font, the VAT table's ----
  t.section("Totaux");
  Police(t, QStringLiteral("r"), std::vector<ui::Label*>{&f.lblRemarque}, SiNonVide);
  Police(t, QStringLiteral("t"), Elements(f.lblTVA, 0, 15), SiNonVide);

  // ---- Theme of the window: read at start-up, before the window shows ----
  t.section("Virer");
  t(Ligne(QStringLiteral("bColor")).lit<int>([&] { return f.backColor(); }));
  t(Ligne(QStringLiteral("Button")).lit<int>([] { return Module1::StyleBouton; }));
  t(Ligne(QStringLiteral("Colstrmenu")).lit<int>([] { return Module1::CouleurMenu; }));

  t.section("Defaut");
  t(Ligne(QStringLiteral("Ortho"), Genre::Un)
        .lit<QString>(
            [] { return modOrthographe::bOrtho ? QStringLiteral("1") : QStringLiteral("0"); })
        .met<bool>([](bool v) { modOrthographe::bOrtho = v; }));

  // ---- VAT rates, kept by the VAT window ----
  t.section("TVA");
  for (int k = 1; k <= 3; ++k)
    t(Ligne(Cle("Taux", k)).met<QString>([&f, k](const QString& v) {
      f.AppliqueTauxTVA(k, VerifNombre(v));
    }));
  t.etape([&] { f.cmdTVADefaut[0].setVisible(false); });

  // ---- The default language selected: its click puts the texts on the document ----
  t.section("Defaut");
  t.etape(
      [&] {
        bool pris = true;
        if (f.cmbLangue.listCount() > 0) {
          if (ch.langue - 1 >= -1 && ch.langue - 1 < f.cmbLangue.listCount())
            f.cmbLangue.setListIndex(ch.langue - 1);
          else
            pris = false;
        }
        // Texts loaded for no selected entry must not stop the next choice from loading its own.
        if (f.cmbLangue.listIndex() < 0) bTextesCharges = false;
        return pris;
      },
      QStringLiteral("Langue"));

  t.section("Totaux");
  t(Ligne(QStringLiteral("Screen"), Genre::Entier)
        .si(SiNumerique)
        .plage(0, 2)
        .lie<int>([&] { return f.windowState(); }, [&](int v) { f.setWindowState(v); }));
}

}  // namespace modFiles::liaisons
