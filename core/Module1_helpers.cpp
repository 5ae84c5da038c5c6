// Small shared helpers of Module1: the colour scaling of the interface colours and the comparison
// rules of the grid sort (cells holding dates, numbers or document numbers).
#include "core/Module1.h"
#include "core/modFiles.h"
#include "platform/regional.h"

namespace Module1 {

namespace rg = platform::regional;

qint32 EchelleCouleur(qint32 Colour, float Factor) {
  const quint32 c = static_cast<quint32>(Colour);
  auto part = [Factor](quint32 v) {
    double x = rg::roundHalfEven(static_cast<double>(v) * static_cast<double>(Factor));
    if (x < 0) x = 0;
    if (x > 255) x = 255;
    return static_cast<qint32>(x);
  };
  return part(c & 0xFF) + 256 * part((c >> 8) & 0xFF) + 65536 * part((c >> 16) & 0xFF);
}

QString SansPrefixe(const QString& Text) {
  QString t = Text;
  while (!t.isEmpty() && !rg::isNumeric(t.left(4))) t.remove(0, 1);
  if (t.startsWith(QLatin1Char('-'))) t.remove(0, 1);
  return t;
}

ValeurCellule LitCellule(const QString& Text) {
  QString t = Text.isEmpty() ? QStringLiteral("0") : Text;
  ValeurCellule v;
  // A text that already reads as a number (such as a negative amount) keeps its sign.
  if (rg::isNumeric(t)) {
    v.nombre = rg::toDouble(modFiles::NormaliseNombre(t));
    return v;
  }
  // A document number ("F-2023-0012", "2023-0012") is cut before its year and read as the
  // number 2023.0012.
  const qsizetype dash = t.indexOf(QLatin1Char('-'));
  const QString quatre = dash < 0 ? t.left(4) : t.mid(dash + 1, 4);
  if (rg::isNumeric(quatre)) t = SansPrefixe(t);
  t.replace(QLatin1Char('-'), QLatin1Char('.'));
  if (const auto d = rg::toDate(t)) {
    v.date = d;
  } else {
    v.nombre = rg::toDouble(modFiles::NormaliseNombre(t));
  }
  return v;
}

bool CompareValeurs(const ValeurCellule& va, const ValeurCellule& vb, int Order) {
  if ((!va.date && !va.nombre) || (!vb.date && !vb.nombre)) return false;
  if (va.nombre && vb.nombre) {
    // Compared in double precision, so long document numbers stay apart.
    return Order == 1 ? *vb.nombre > *va.nombre : *vb.nombre < *va.nombre;
  }
  // A date against a number cannot be ordered: the rows stay where they are.
  if (!va.date || !vb.date) return false;
  return Order == 1 ? *vb.date > *va.date : *vb.date < *va.date;
}

bool CompareCellules(const QString& a, const QString& b, int Order) {
  return CompareValeurs(LitCellule(a), LitCellule(b), Order);
}

}  // namespace Module1
