// The layout of a wrapped printed text, shared by the pagination and every device.
#include "print/texte_imprime.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>
#include <cmath>
#include <list>
#include <mutex>

#include "ui/fonts.h"
#include "ui/retour_ligne.h"

namespace modPrint {

namespace {

// The reference resolution, in dots an inch: fonts of a hundred pixels and more, whose widths and
// heights follow the point size closely.
constexpr double kResolution = 1200;

QFont PoliceDeReference(const PoliceTexte& p) {
  QFont f;
  f.setFamily(ui::substituteFamily(p.nom));
  f.setPixelSize(std::max(1, int(std::lround(p.taille * kResolution / 72.0))));
  f.setBold(p.gras);
  f.setItalic(p.italique);
  f.setUnderline(p.souligne);
  f.setStrikeOut(p.barre);
  return f;
}

Qt::Alignment AlignementQt(int Alignement) {
  switch (Alignement) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

QTextOption Option(const QString& Texte, int Alignement) {
  QTextOption o;
  o.setWrapMode(ui::WrapModeOf(Texte));
  o.setAlignment(AlignementQt(Alignement));
  // Advances from the font's design, unrounded: the same on every machine and at every size.
  o.setUseDesignMetrics(true);
  return o;
}

// The metrics of a font at the reference resolution, read once: its line spacing, and the widths
// of the first 128 characters as they are first asked for.
struct Metriques {
  double interligne = 0;  // reference pixels
  double plusLarge = 0;   // the widest character
  std::array<double, 128> avances;
};

Metriques& MetriquesDe(const PoliceTexte& p) {
  // A page uses a handful of fonts: the last one asked for first, then the others in turn.
  thread_local std::vector<std::pair<PoliceTexte, Metriques>> toutes;
  thread_local size_t derniere = 0;
  const auto meme = [&](const PoliceTexte& q) {
    return q.taille == p.taille && q.gras == p.gras && q.italique == p.italique && q.nom == p.nom;
  };
  if (derniere < toutes.size() && meme(toutes[derniere].first)) return toutes[derniere].second;
  for (size_t k = 0; k < toutes.size(); ++k)
    if (meme(toutes[k].first)) {
      derniere = k;
      return toutes[k].second;
    }
  if (toutes.size() >= 64) toutes.clear();
  const QFontMetricsF fm(PoliceDeReference(p));
  Metriques m;
  m.interligne = std::max(fm.lineSpacing(), fm.height());
  m.plusLarge = fm.maxWidth();
  m.avances.fill(-1);
  toutes.emplace_back(p, m);
  derniere = toutes.size() - 1;
  return toutes.back().second;
}

// ---- The cache ------------------------------------------------------------------------------

// Bounds of the cache: the layouts of a 500-line document and of its preview fit; a layout holds
// some tens of bytes a character, so the whole stays within some tens of megabytes. A text longer
// than kTexteGarde characters is laid out each time it is asked for.
constexpr qsizetype kEntrees = 4096;
constexpr qsizetype kCaracteres = 1024 * 1024;
constexpr qsizetype kTexteGarde = 64 * 1024;

// What a layout depends on: the text, the font, the width and the alignment. The text is held by
// reference to its shared data, not copied.
struct Cle {
  QString texte, nom;
  double taille, largeur;
  int drapeaux, alignement;
  bool operator==(const Cle&) const = default;
};
size_t qHash(const Cle& c, size_t seed = 0) {
  return qHashMulti(seed, c.texte, c.nom, c.taille, c.largeur, c.drapeaux, c.alignement);
}

class Cache {
 public:
  std::shared_ptr<const TexteEnLignes> Trouve(const Cle& Cle) {
    std::lock_guard<std::mutex> verrou(m_);
    const auto it = index_.constFind(Cle);
    if (it == index_.cend()) return nullptr;
    ordre_.splice(ordre_.begin(), ordre_, *it);
    return (*it)->second;
  }
  void Garde(const Cle& Cle, std::shared_ptr<const TexteEnLignes> Mise) {
    std::lock_guard<std::mutex> verrou(m_);
    if (index_.contains(Cle)) return;
    ordre_.emplace_front(Cle, std::move(Mise));
    index_.insert(Cle, ordre_.begin());
    caracteres_ += Cle.texte.size();
    while (!ordre_.empty() && (index_.size() > kEntrees || caracteres_ > kCaracteres)) {
      caracteres_ -= ordre_.back().first.texte.size();
      index_.remove(ordre_.back().first);
      ordre_.pop_back();
    }
  }

 private:
  using Entree = std::pair<Cle, std::shared_ptr<const TexteEnLignes>>;
  std::mutex m_;
  std::list<Entree> ordre_;  // the most recently used first
  QHash<Cle, std::list<Entree>::iterator> index_;
  qsizetype caracteres_ = 0;
};

Cache& LeCache() {
  static Cache c;
  return c;
}

}  // namespace

TexteEnLignes::TexteEnLignes(const QString& Texte, const PoliceTexte& Police, double LargeurMm,
                             int Alignement)
    : police_(Police),
      alignement_(Alignement),
      largeur_(std::max(1.0, LargeurMm * kResolution / 25.4)) {
  QString texte = Texte;
  texte.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
      .replace(u'\r', QChar::LineSeparator)
      .replace(u'\n', QChar::LineSeparator);
  const QFont f = PoliceDeReference(Police);
  const QFontMetricsF fm(f);
  interligneRef_ = std::max(fm.lineSpacing(), fm.height());
  interligne_ = interligneRef_ * 25.4 / kResolution;
  mise_ = std::make_unique<QTextLayout>(texte, f);
  mise_->setTextOption(Option(Texte, Alignement));
  mise_->setCacheEnabled(true);
  mise_->beginLayout();
  int n = 0;
  for (QTextLine l = mise_->createLine(); l.isValid(); l = mise_->createLine(), ++n) {
    l.setLineWidth(largeur_);
    l.setPosition(QPointF(0, n * interligneRef_));
  }
  mise_->endLayout();
  lignes_ = std::max(1, n);
}

TexteEnLignes::~TexteEnLignes() = default;

qsizetype TexteEnLignes::Debut(int k) const {
  return k < mise_->lineCount() ? mise_->lineAt(k).textStart() : mise_->text().size();
}

qsizetype TexteEnLignes::Longueur(int k) const {
  return k < mise_->lineCount() ? mise_->lineAt(k).textLength() : 0;
}

void TexteEnLignes::Dessine(QPainter& Peintre, double OrigineX, double OrigineY, double DpiX,
                            double DpiY, double Zoom, int Lignes, bool Coupee) const {
  if (Lignes < 0 || Lignes > mise_->lineCount()) Lignes = mise_->lineCount();
  if (Lignes <= 0) return;
  Peintre.save();
  Peintre.translate(OrigineX, OrigineY);
  Peintre.scale(DpiX / kResolution * Zoom, DpiY / kResolution * Zoom);
  const int entieres = Coupee ? Lignes - 1 : Lignes;
  if (entieres == mise_->lineCount()) {
    mise_->draw(&Peintre, QPointF(0, 0));
  } else {
    for (int k = 0; k < entieres; ++k) mise_->lineAt(k).draw(&Peintre, QPointF(0, 0));
  }
  if (Coupee) {
    // The last line drawn ends in "…" inside the box's width: letters are taken off its end
    // until the mark fits beside them.
    const QTextLine derniere = mise_->lineAt(Lignes - 1);
    QString ligne = mise_->text().mid(derniere.textStart(), derniere.textLength());
    while (!ligne.isEmpty() && (ligne.back().isSpace() || ligne.back() == QChar::LineSeparator))
      ligne.chop(1);
    const QFont f = PoliceDeReference(police_);
    const QFontMetricsF fm(f);
    const QString marque(QChar(0x2026));
    while (!ligne.isEmpty() && fm.horizontalAdvance(ligne + marque) > largeur_) ligne.chop(1);
    QTextLayout fin(ligne + marque, f);
    QTextOption o = Option(QString(), alignement_);
    o.setWrapMode(QTextOption::NoWrap);
    fin.setTextOption(o);
    fin.beginLayout();
    QTextLine l = fin.createLine();
    l.setLineWidth(largeur_);
    l.setPosition(QPointF(0, (Lignes - 1) * interligneRef_));
    fin.endLayout();
    fin.draw(&Peintre, QPointF(0, 0));
  }
  Peintre.restore();
}

bool TientSurUneLigne(const QString& Texte, const PoliceTexte& Police, double LargeurMm) {
  // Beyond a line's worth of characters, the text is laid out.
  if (Texte.size() > 200) return false;
  Metriques& m = MetriquesDe(Police);
  const double largeur = LargeurMm * kResolution / 25.4 * 0.9;
  std::optional<QFontMetricsF> fm;
  double w = 0;
  for (const QChar c : Texte) {
    if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == u'\t') return false;
    if (c.unicode() >= 128) {
      w += m.plusLarge;
    } else {
      double& a = m.avances[c.unicode()];
      if (a < 0) {
        if (!fm) fm.emplace(PoliceDeReference(Police));
        a = fm->horizontalAdvance(c);
      }
      w += a;
    }
    if (w > largeur) return false;
  }
  return true;
}

double InterligneMm(const PoliceTexte& Police) {
  return MetriquesDe(Police).interligne * 25.4 / kResolution;
}

double HauteurMm(const QString& Texte, const PoliceTexte& Police, double LargeurMm, int Alignement) {
  if (TientSurUneLigne(Texte, Police, LargeurMm)) return InterligneMm(Police);
  return MiseEnLignes(Texte, Police, LargeurMm, Alignement)->HauteurMm();
}

std::shared_ptr<const TexteEnLignes> MiseEnLignes(const QString& Texte, const PoliceTexte& Police,
                                                  double LargeurMm, int Alignement) {
  if (Texte.size() > kTexteGarde)
    return std::make_shared<const TexteEnLignes>(Texte, Police, LargeurMm, Alignement);
  const Cle cle{Texte, Police.nom, Police.taille, LargeurMm,
                int(Police.gras) | int(Police.italique) << 1 | int(Police.souligne) << 2 | int(Police.barre) << 3,
                Alignement};
  if (auto trouvee = LeCache().Trouve(cle)) return trouvee;
  auto mise = std::make_shared<const TexteEnLignes>(Texte, Police, LargeurMm, Alignement);
  LeCache().Garde(cle, mise);
  return mise;
}

}  // namespace modPrint
