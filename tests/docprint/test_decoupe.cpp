// The pieces of a cell too tall for a page: each takes at least one line, whatever the room, so
// that cutting a text ends; joined, they give the text back; each is no taller than its room
// unless a single line is.
#include <gtest/gtest.h>

#include "docprint/decoupe.h"

namespace {

struct CasDecoupe {
  const char* nom;
  QString texte;
  double taille;   // points
  double largeur;  // the cell's width between its edges, mm
  double room;     // the height each page gives, mm (0 or less: none at all)
};

QString Phrase(int mots) {
  QStringList m;
  for (int k = 0; k < mots; ++k) m << QStringLiteral("mot%1").arg(k);
  return m.join(u' ');
}

TEST(Decoupe, EveryPieceTakesALineAndThePiecesGiveTheTextBack) {
  const CasDecoupe cas[] = {
      {"ordinary text in a 20 mm room", Phrase(200), 9, 60, 20},
      {"a 400-point font in a 20 mm room", QStringLiteral("Carrelage grand format"), 400, 120, 20},
      {"a 400-point word wider than its cell", QStringLiteral("Antiderapant"), 400, 20, 20},
      {"no room at all", Phrase(30), 9, 40, 0},
      {"a room below the insets", Phrase(30), 9, 40, 0.5},
      {"lines broken by the user", QStringLiteral("un\r\ndeux\rtrois\nquatre"), 9, 40, 5},
      {"one long word", QString(3000, u'x'), 9, 30, 40},
  };
  for (const CasDecoupe& c : cas) {
    SCOPED_TRACE(c.nom);
    document::Police police;
    police.nom = QStringLiteral("Arial");
    police.taille = c.taille;
    docprint::Decoupe d(c.texte, police, c.largeur, 0.5);
    const double reste = d.HauteurDuReste();
    const int lignes = int(std::lround((reste - 1) / (d.HauteurDe(2) - d.HauteurDe(1))));
    QStringList morceaux;
    int tours = 0;
    while (!d.Fini() && tours <= lignes) {
      ++tours;
      double prise = 0;
      const QString m = d.Suivant(c.room, prise);
      EXPECT_FALSE(m.isEmpty()) << "piece " << tours << " is empty";
      EXPECT_GT(prise, 1.0) << "piece " << tours << " takes no line";
      // A piece of more than one line fits its room.
      if (prise > d.HauteurDe(1) + 1e-6) {
        EXPECT_LE(prise, c.room + 1e-6) << "piece " << tours;
      }
      morceaux << m;
    }
    EXPECT_TRUE(d.Fini()) << "still not handed out after " << tours << " pieces of " << lignes
                          << " lines";
    // The cuts stand for the line breaks they fall on; the text otherwise comes back whole.
    QString attendu = c.texte;
    attendu.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    EXPECT_EQ(morceaux.join(QString()).remove(u'\n'), attendu.remove(u'\n'));
  }
}

}  // namespace
