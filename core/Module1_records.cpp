// Helpers on table rows: the field readers of ";" records, the journal row editor, the journal rows
// of a number and the line that shows an article in a pick list.
#include <algorithm>
#include <cmath>

#include "core/Module1.h"
#include "platform/regional.h"
#include "platform/remise.h"

namespace Module1 {

namespace {

// Every value of the module as at a fresh start of the process (platform/remise.h).
void RemetEtat() {
  chemins = {};
  tables = {};
  reglages = {};
  monnaie = {};
  activite = {};
  docOuvert = {};
  echeances = {};
}
const bool kRemiseEtat = platform::remise::Enregistre(platform::remise::Rang::Base, RemetEtat);

// Field N (from 1) of a ";" record; "" beyond the last field.
QString Champ(int N, const QString& Line) {
  if (N < 1) return {};
  qsizetype start = 0;
  for (int i = 1; i < N; ++i) {
    const qsizetype sep = Line.indexOf(QLatin1Char(';'), start);
    if (sep < 0) return {};
    start = sep + 1;
  }
  const qsizetype end = Line.indexOf(QLatin1Char(';'), start);
  return end < 0 ? Line.mid(start) : Line.mid(start, end - start);
}

// Field N of a pick-list row, taken only when a ";" follows it (the last field of a row is not
// shown).
QString ChampSuivi(int N, const QString& Line) {
  if (Line.count(QLatin1Char(';')) < N) return {};
  return Champ(N, Line);
}

// Width in characters of a pick-list column: twips / 112, halves to even.
int Caracteres(int twips) {
  return static_cast<int>(platform::regional::roundHalfEven(twips / 112.0));
}

// Text filled with blanks on the right up to width characters (a longer text is kept whole).
QString Complete(const QString& text, int width) {
  return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

// Text cut to width characters and filled with blanks up to it.
QString Ajuste(const QString& text, int width) {
  return Complete(text.left(std::max(width, 0)), width);
}

}  // namespace

QStringView ChampVue(int N, QStringView Line) {
  if (N < 1) return {};
  qsizetype start = 0;
  for (int i = 1; i < N; ++i) {
    const qsizetype sep = Line.indexOf(u';', start);
    if (sep < 0) return {};
    start = sep + 1;
  }
  const qsizetype end = Line.indexOf(u';', start);
  return end < 0 ? Line.mid(start) : Line.mid(start, end - start);
}

std::vector<int> RangsDuNumero(const QStringList& Journal, int Nb, const QString& Numero) {
  std::vector<int> rangs;
  const int dernier = std::min(Nb, static_cast<int>(Journal.size()) - 1);
  for (int r = 1; r <= dernier; ++r)
    if (ChampVue(2, Journal.at(r)) == Numero) rangs.push_back(r);
  return rangs;
}

QString ChampArt(int N, const QString& Line) { return Champ(N, Line); }
QString ChampClient(int N, const QString& Line) { return Champ(N, Line); }
QString ChampRef(int N, const QString& Line) { return Champ(N, Line); }
QString ChampLangue(int N, const QString& Line) { return Champ(N, Line); }
QString ChampJournal(int N, const QString& Line) { return Champ(N, Line); }

QString ModifLigneJournal(int N, const QString& Line, const QString& Value) {
  QString fields[16];
  qsizetype start = 0;
  bool fin = false;  // no ";" left: the remaining fields are empty
  for (int i = 1; i <= 14 && !fin; ++i) {
    const qsizetype sep = Line.indexOf(QLatin1Char(';'), start);
    if (sep < 0) {
      fields[i] = Line.mid(start);
      fin = true;
    } else {
      fields[i] = Line.mid(start, sep - start);
      start = sep + 1;
    }
  }
  if (!fin) {
    // The fifteenth field takes the rest of the row, one trailing ";" dropped.
    fields[15] = Line.mid(start);
    if (fields[15].endsWith(QLatin1Char(';'))) fields[15].chop(1);
  }
  if (N >= 1 && N <= 15) fields[N] = Value;
  QString row = fields[1];
  for (int i = 2; i <= 15; ++i) row += QLatin1Char(';') + fields[i];
  return row;
}

QString LigneArticle(const QString& Line, bool ForStock, const LargeursLigne& Largeurs) {
  return LigneArticle(Line, ForStock, Largeurs, platform::regional::NumberFormat(FormatMontant));
}

QString LigneArticle(const QString& Line, bool ForStock, const LargeursLigne& Largeurs,
                     const platform::regional::NumberFormat& Montant) {
  namespace rg = platform::regional;
  const QString numero = Complete(ChampSuivi(1, Line), Caracteres(Largeurs.N));
  const QString description = Ajuste(ChampSuivi(2, Line), Caracteres(Largeurs.D));
  if (ForStock) {
    // The stock is the seventh field, which may be the last one of the row.
    QString stock = Line.count(QLatin1Char(';')) >= 6 ? Champ(7, Line) : QString();
    if (const auto v = rg::toDouble(stock)) stock = rg::format(*v, QStringLiteral("#,##0"));
    return numero + QLatin1Char(' ') + description + QLatin1Char(' ') +
           Complete(stock, Caracteres(Largeurs.U));
  }
  QString prix = ChampSuivi(3, Line);
  if (const auto v = rg::toDouble(prix)) {
    prix = Montant(*v);
  }
  QString stock;
  if (Line.count(QLatin1Char(';')) >= 7) stock = QStringLiteral(" (Stock ") + Champ(7, Line) + ')';
  return numero + QLatin1Char(' ') + description + QLatin1Char(' ') +
         Complete(prix, Caracteres(Largeurs.U)) + Complete(stock, Caracteres(Largeurs.R));
}

}  // namespace Module1
