// Document numbers: sequence parts, candidates and counters.
#include "document/numerotation.h"

#include "platform/regional.h"

namespace numerotation {

namespace rg = platform::regional;

// n is written only on success, so a caller's starting value survives a failure.
bool EntierDe(const QString& Texte, long long& n) {
  if (!rg::isNumeric(Texte)) return false;
  const auto v = rg::toDouble(Texte);
  if (!v) return false;
  n = rg::toWhole(*v);
  return true;
}

long long Compteur(const QString& Texte) {
  long long n = 0;
  return EntierDe(Texte, n) && n >= 1 ? n : 1;
}

Candidats CandidatsNumero(float TypeDocCharge, long NumDocCharge, const QString& CompteurDevis,
                          const QString& CompteurFacture) {
  Candidats c;
  // A kept number replaces only the candidate of its own kind; the other still comes from its
  // counter. A TypeDocCharge other than 0, 1 or 2 with a number leaves both at 0.
  if (TypeDocCharge == 0 || NumDocCharge == 0) {
    c.D = Compteur(CompteurDevis);
    c.F = Compteur(CompteurFacture);
  } else if (TypeDocCharge == 1) {
    c.F = NumDocCharge;
    c.D = Compteur(CompteurDevis);
  } else if (TypeDocCharge == 2) {
    c.D = NumDocCharge;
    c.F = Compteur(CompteurFacture);
  }
  return c;
}

QString Sequence(const QString& Numero) {
  const qsizetype p = Numero.lastIndexOf(u'-');
  return p < 0 ? Numero : Numero.mid(p + 1);
}

bool SequenceDe(const QString& Numero, long long& n) { return EntierDe(Sequence(Numero), n); }

QString Compose(const QString& Prefixe, const QString& Annee, long long n) {
  QString s;
  if (!Prefixe.isEmpty()) s = Prefixe + u'-';
  return s + Annee + u'-' + QString::number(n);
}

QString CompteurSuivant(const QString& Texte) {
  const long long n = Compteur(Texte);
  return n < CompteurMax ? QString::number(n + 1) : QString();
}

long long SequenceComposee(const QString& Numero, const QString& Prefixe, const QString& Annee) {
  // Composing with 0 and cutting that digit gives the expected start, such as "F-2024-", so the
  // layout of a number stays defined in Compose alone.
  const QString debut = Compose(Prefixe, Annee, 0).chopped(1);
  // The size test also guarantees at least one character after the start, which front() below
  // needs.
  if (Numero.size() <= debut.size() || !Numero.startsWith(debut, Qt::CaseInsensitive)) return 0;
  const QStringView chiffres = QStringView(Numero).mid(debut.size());
  if (chiffres.front() == u'0') return 0;
  // Checked by hand because toLongLong would accept a sign.
  for (const QChar c : chiffres)
    if (c < u'0' || c > u'9') return 0;
  bool ok = false;
  // ok turns false when the digits overflow a long long.
  const long long n = chiffres.toLongLong(&ok);
  return ok && n >= 1 && n < CompteurMax - 1 ? n : 0;
}

QString CompteurPasse(const QString& Lu, const QString& Numero, const QString& Prefixe, const QString& Annee) {
  const long long s = SequenceComposee(Numero, Prefixe, Annee);
  long long n = 0;
  // For a composed number of sequence 7, a counter of "5" or "7" becomes "8", while "9" stays as
  // it is.
  if (s > 0 && (!EntierDe(Lu, n) || n <= s)) return QString::number(s + 1);
  return Lu;
}

}  // namespace numerotation
