#include "spelling/modOrthographe_marques.h"

namespace modOrthographe {

std::vector<MotDecoupe> DecoupeMots(const QString& texte) {
  std::vector<MotDecoupe> mots;
  const QString crlf = QStringLiteral("\r\n");
  qsizetype debut = 0;
  for (;;) {
    const qsizetype espace = texte.indexOf(QLatin1Char(' '), debut);
    const qsizetype saut = texte.indexOf(crlf, debut);
    if (espace < 0 && saut < 0) break;
    const bool finLigne = saut >= 0 && (espace < 0 || saut < espace);
    const qsizetype fin = finLigne ? saut : espace;
    mots.push_back({texte.mid(debut, fin - debut), finLigne});
    debut = fin + (finLigne ? 2 : 1);
  }
  mots.push_back({texte.mid(debut), false});
  return mots;
}

std::vector<MotPlace> PlaceMots(const QString& texte, const Mesureur& m, const Boite& b) {
  const int s = m.LargeurTexte(QStringLiteral(" ")).largeur;
  const int h = m.LargeurTexte(QStringLiteral("A")).hauteur;
  const int W = b.largeur;
  const int x0 = b.gauche + 60;
  const int y0 = b.haut + h + 45;
  std::vector<MotPlace> mots;
  std::size_t debutLigne = 0;  // first word of the current line
  // The current line's text up to the word placed last: a word's mark starts where the box draws
  // the line's text before it, measured whole (the spaces and the pairs of letters across words
  // are not the sum of their parts).
  QString ligneTexte;
  const auto largeur = [&m](const QString& t) { return t.isEmpty() ? 0 : m.LargeurTexte(t).largeur; };
  // Centres the marks of the finished line [debutLigne, fin) in the box's text area.
  auto finitLigne = [&](std::size_t fin) {
    if (b.centre && fin > debutLigne) {
      const int decalage = (W - 120 - largeur(ligneTexte)) / 2;
      for (std::size_t i = debutLigne; i < fin; ++i) mots[i].gauche += decalage;
    }
    debutLigne = fin;
    ligneTexte.clear();
  };
  int y = y0, R = 0, ligne = 0;
  for (const MotDecoupe& d : DecoupeMots(texte)) {
    MotPlace p;
    p.brut = d.brut;
    R += m.LargeurTexte(d.brut).largeur + s;
    if (R > W - s) {
      // The word wraps: it starts the next line, which it fills up to its own width.
      finitLigne(mots.size());
      y += h;
      ++ligne;
      R = s + m.LargeurTexte(d.brut).largeur;
    }
    if (mots.size() > debutLigne) ligneTexte += QLatin1Char(' ');
    const int avant = largeur(ligneTexte);
    ligneTexte += d.brut;
    p.gauche = x0 + avant;
    p.largeur = largeur(ligneTexte) - avant;
    p.haut = y;
    p.ligne = ligne;
    p.mot = NettoieMot(d.brut);
    mots.push_back(std::move(p));
    if (d.finLigne) {
      finitLigne(mots.size());
      y += h;
      ++ligne;
      R = s;
    }
  }
  finitLigne(mots.size());
  return mots;
}

int MotClique(const std::vector<MotPlace>& mots, const Boite& b, int hauteurLigne, double X,
              double Y) {
  const int x0 = b.gauche + 60;
  for (int k = static_cast<int>(mots.size()) - 1; k >= 0; --k) {
    const MotPlace& p = mots[static_cast<std::size_t>(k)];
    if (p.gauche - x0 <= X && p.ligne * hauteurLigne <= Y) return k;
  }
  return -1;
}

QString CasseDuMot(const QString& mot, const QString& suggestion) {
  int lettres = 0;
  bool toutesMajuscules = true;
  for (QChar c : mot)
    if (c.isLetter()) {
      ++lettres;
      if (!c.isUpper()) toutesMajuscules = false;
    }
  if (lettres >= 2 && toutesMajuscules) return suggestion.toUpper();
  if (!mot.isEmpty() && mot.front().isUpper() && !suggestion.isEmpty())
    return suggestion.front().toUpper() + suggestion.mid(1);
  return suggestion;
}

QString RemplaceMot(const QString& texte, const QString& motCourant, const QString& suggestion) {
  if (motCourant.isEmpty() || suggestion.isEmpty()) return texte;
  const QString minuscule = motCourant.toLower();
  const QString casse = CasseDuMot(motCourant, suggestion);
  // One pass from the left: the word as written takes the suggestion in its case, the word in
  // lower case the suggestion as listed; what is put in is never looked at again.
  QString r;
  r.reserve(texte.size());
  for (qsizetype i = 0; i < texte.size();) {
    if (QStringView(texte).mid(i).startsWith(motCourant)) {
      r += casse;
      i += motCourant.size();
    } else if (QStringView(texte).mid(i).startsWith(minuscule)) {
      r += suggestion;
      i += minuscule.size();
    } else {
      r += texte[i++];
    }
  }
  return r;
}

}  // namespace modOrthographe
