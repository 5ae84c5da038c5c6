// The page layout of the main window in Param.ini: ChargeParam walks the table of bindings
// (editor/param_liaisons.h) to apply the file to the window and to the settings it carries;
// SauveParam walks the same table to write them all back, in one atomic write of the file.
//
// Value forms: numbers are decimal text in the user's locale (a font size of 8.25 points is
// written 8,25), flags the locale's words for true and false (read back as true for "1", "VRAI"
// and "TRUE"), ticks "0" to "2", colours decimal 32-bit numbers, alignments 0 left, 1 right,
// 2 centred.
#include "editor/param_ini.h"

#include <QFileInfo>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "editor/frmMain.h"
#include "editor/param_liaisons.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/remise.h"

namespace modFiles {

namespace {

namespace rg = platform::regional;
using liaisons::Genre;
using liaisons::Liaison;
using liaisons::Regle;
using liaisons::Valeur;

QStringList g_ignorees;
const bool kRemiseIgnorees = platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_ignorees.clear(); });

// A value comes back through a buffer of 2,040 characters, as LitIni reads it.
constexpr int kLongueurMax = 2039;
// Font sizes the windows accept, in points: above 0, at most 2160.
constexpr double kTailleMin = 0.0001, kTailleMax = 2160;

QString CheminParam() { return platform::paths::resolve(Module1::FichierParam(Module1::DataPath)); }

bool Passe(Regle r, const QString& v) {
  return r == Regle::Toujours || (r == Regle::SiNonVide && !v.isEmpty()) ||
         (r == Regle::SiNumerique && rg::isNumeric(v));
}

// A real within [Min, Max], in single precision; nullopt when the text holds none.
std::optional<double> Reel(const QString& v, double Min, double Max) {
  const auto d = rg::toDouble(v);
  if (!d || std::isnan(*d) || *d < Min || *d > Max) return std::nullopt;
  return static_cast<double>(static_cast<float>(*d));
}

// A whole number within [Min, Max].
std::optional<int> Entier(const QString& v, double Min, double Max) {
  const auto d = rg::toDouble(v);
  if (!d || std::isnan(*d) || std::fabs(*d) > 1e18) return std::nullopt;
  const long long n = rg::toWhole(*d);
  if (n < Min || n > Max) return std::nullopt;
  return static_cast<int>(n);
}

// The value of the text v for the binding l; nullopt when it fails its conversion or range.
std::optional<Valeur> Convertit(const Liaison& l, const QString& v) {
  switch (l.genre) {
    case Genre::Texte:
      return Valeur(v);
    case Genre::Taille:
      if (const auto t = Reel(v, kTailleMin, kTailleMax)) return Valeur(*t);
      return std::nullopt;
    case Genre::Drapeau:
      return Valeur(EstVrai(v));
    case Genre::Un:
      return Valeur(v == QLatin1String("1"));
    case Genre::Entier:
      if (const auto n = Entier(v, l.min, l.max)) return Valeur(*n);
      return std::nullopt;
    case Genre::Twips:
      // Rounded to whole twips, which must fit 32 bits.
      if (const auto d = Reel(v, l.min, FLT_MAX)) {
        const long long n = rg::toWhole(*d);
        if (n >= INT32_MIN && n <= INT32_MAX) return Valeur(static_cast<int>(n));
      }
      return std::nullopt;
    case Genre::Etape:
      break;
  }
  return std::nullopt;
}

// The text a value is written as: a real as the runtime writes a single-precision number, at
// most 7 significant digits.
QString Texte(const Valeur& v) {
  if (const auto* s = std::get_if<QString>(&v)) return *s;
  if (const auto* n = std::get_if<int>(&v)) return QString::number(*n);
  if (const auto* d = std::get_if<double>(&v))
    return rg::numberToText(QString::number(static_cast<float>(*d), 'g', 7).toDouble());
  return std::get<bool>(v) ? rg::current().trueWord : rg::current().falseWord;
}

}  // namespace

const QStringList& ClesIgnorees() { return g_ignorees; }

void ChargeParam() { ChargeParam(*frmMain); }
bool SauveParam() { return SauveParam(*frmMain); }

void ChargeParam(FrmMain& f) {
  platform::ini::IniDocument doc;
  doc.load(CheminParam());
  auto lit = [&doc](const QString& Section, const QString& Cle) {
    QString v = doc.value(Section, Cle).value_or(QString()).left(kLongueurMax);
    if (v.contains(QStringLiteral(";&;"))) v = DecodeIni(v);
    return v;
  };
  QStringList ignorees;

  liaisons::ChaqueLiaison(f, [&](const Liaison& l) {
    if (!l.applique) return;
    // A value that fails its conversion or range check is skipped, its key noted.
    auto ignore = [&] {
      const QString c = QStringLiteral("[%1] %2").arg(l.section, l.cle);
      if (!ignorees.contains(c)) ignorees << c;
    };
    if (l.genre == Genre::Etape) {
      if (!l.applique(Valeur(), QString())) ignore();
      return;
    }
    if (!l.garde.cle.isEmpty() && !Passe(l.garde.regle, lit(l.section, l.garde.cle))) return;
    QString v = lit(l.section, l.cle);
    if (!l.defaut.texte.isNull() && !Passe(l.defaut.regle, v)) v = l.defaut.texte;
    if (l.verifie) v = VerifNombre(v);
    if (!Passe(l.regle, v)) return;
    const std::optional<Valeur> valeur = Convertit(l, v);
    if (!valeur || !l.applique(*valeur, v)) ignore();
  });

  g_ignorees = ignorees;
  if (!g_ignorees.isEmpty())
    core::MsgBox(QStringLiteral("Certains réglages de la mise en page (Param.ini) ne sont pas "
                                "valables et n'ont pas été appliqués :\r\n") +
                     g_ignorees.join(QStringLiteral("\r\n")),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
}

bool SauveParam(FrmMain& f) {
  const platform::ResultatEcriture r = EnregistreParam(f);
  platform::Consigne(r.avertissements);
  return r.fait;
}

platform::ResultatEcriture EnregistreParam(FrmMain& f) {
  platform::ResultatEcriture r = EcritParam(f, QString());
  if (!r.fait) core::MsgBox(r.erreur, core::vbOKOnly | core::vbCritical, core::NomProgramme);
  return r;
}

namespace {

// Sets the page layout of f into doc; true when anything changed. A key whose stored text already
// means the value keeps its text ("Vrai", "True" or "1" for a flag, "8.25" or "8,25" for a size):
// a close without an edit leaves the file as it was.
bool MetParam(FrmMain& f, platform::ini::IniDocument& doc) {
  bool change = false;
  liaisons::ChaqueLiaison(f, [&](const Liaison& l) {
    if (!l.valeur || (l.ecrite && !l.ecrite())) return;
    const Valeur v = l.valeur();
    const QString texte = CodeIni(Texte(v));
    if (const std::optional<QString> ancien = doc.value(l.section, l.cle)) {
      if (*ancien == texte) return;
      if (!ancien->isEmpty() && l.genre != Genre::Texte) {
        const std::optional<Valeur> lu = Convertit(l, *ancien);
        if (lu && *lu == v) return;
      }
    }
    doc.setValue(l.section, l.cle, texte);
    change = true;
  });
  return change;
}

}  // namespace

bool SauveParam(FrmMain& f, QByteArray& Octets, QString*) {
  platform::ini::IniDocument doc;
  doc.parse(Octets);
  if (MetParam(f, doc)) Octets = doc.serialize();
  return true;
}

bool SauveParam(FrmMain& f, const QString& Fichier, QString* Erreur) {
  const platform::ResultatEcriture r = EcritParam(f, Fichier);
  if (!r.fait && Erreur) *Erreur = r.erreur;
  platform::Consigne(r.avertissements);
  return r.fait;
}

platform::ResultatEcriture EcritParam(FrmMain& f, const QString& Fichier) {
  platform::ResultatEcriture r;
  const QString fichier = Fichier.isEmpty() ? CheminParam() : Fichier;
  platform::ini::IniDocument doc;
  // A file that exists but cannot be read is never replaced by the layout alone.
  if (!doc.load(fichier) && platform::paths::exists(fichier)) {
    r.erreur = QStringLiteral("La mise en page n'a pas été enregistrée : le fichier ") + fichier +
               QStringLiteral(" ne peut pas être lu.");
    return r;
  }
  r.fait = true;
  if (!MetParam(f, doc)) return r;

  // A backup's copy of the settings is a file of the backup's own: a link copied under its name is
  // replaced there, never followed to the file it names (the data folder's own settings).
  r = doc.enregistre(fichier, Fichier.isEmpty() ? platform::NomFichier::Donne : platform::NomFichier::Compose);
  if (!r.fait)
    r.erreur = QStringLiteral("La mise en page n'a pas pu être enregistrée dans ") + fichier +
               QStringLiteral(" : ") + r.erreur;
  return r;
}

}  // namespace modFiles
