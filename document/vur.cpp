// The document file read in one parse and written as one piece.
#include "document/vur.h"

#include <QFile>

#include "core/modFiles.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/paths.h"

namespace vur {

namespace {

const QString kClient = QStringLiteral("Client");
const QString kFacture = QStringLiteral("Facture");

// Builds the file text section by section, key by key.
class Redacteur {
 public:
  void section(const QString& nom) { texte_ += u'[' + nom + QStringLiteral("]\r\n"); }
  void cle(const QString& nom, const QString& valeur) {
    texte_ += nom + u'=' + modFiles::CodeIni(valeur) + QStringLiteral("\r\n");
  }
  QString& texte() { return texte_; }

 private:
  QString texte_;
};

// Calls f(section, key, value) for every key of the document in file order.
template <typename F>
void ChaqueCle(const Document& d, F&& f) {
  for (int n = 0; n < 6; ++n) f(kClient, QStringLiteral("Info%1").arg(n), d.Info[n]);
  f(kClient, QStringLiteral("Info6"), d.Info6);
  f(kClient, QStringLiteral("Info7"), d.Info7);
  f(kClient, QStringLiteral("Num"), d.Num);
  f(kFacture, QStringLiteral("Type"), d.Type);
  f(kFacture, QStringLiteral("NFacture"), d.NFacture);
  f(kFacture, QStringLiteral("Date"), d.Date);
  f(kFacture, QStringLiteral("Etat"), d.Etat);
  f(kFacture, QStringLiteral("Langue"), d.Langue);
  f(kFacture, QStringLiteral("Net"), d.Net);
  f(kFacture, QStringLiteral("Vendeur"), d.Vendeur);
  f(kFacture, QStringLiteral("TVA"), d.TVA);
  for (int k = 1; k <= NbLivraisons; ++k)
    if (!d.DateLivr[k].isEmpty()) f(kFacture, QStringLiteral("DateLivr%1").arg(k), d.DateLivr[k]);
  f(kFacture, QStringLiteral("ColRab"), d.ColRab);
  for (int n = 0; n < 3; ++n)
    if (d.Ref[n]) f(kFacture, QStringLiteral("Ref%1").arg(n), *d.Ref[n]);
  const int nb = static_cast<int>(d.Lignes.size());
  for (int i = 0; i < nb; ++i) {
    const LigneDocument& l = d.Lignes[static_cast<size_t>(i)];
    const QString s = QString::number(i);
    f(kFacture, QStringLiteral("Art") + s, l.Art);
    f(kFacture, QStringLiteral("Img") + s, l.Img);
    if (!l.sTot.isEmpty()) f(kFacture, QStringLiteral("sTot") + s, l.sTot);
    f(kFacture, QStringLiteral("Descr") + s, l.Descr.isEmpty() ? QStringLiteral("§") : l.Descr);
    f(kFacture, QStringLiteral("Unit") + s, l.Unit);
    f(kFacture, QStringLiteral("Rab") + s, l.Rab);
    f(kFacture, QStringLiteral("Quant") + s, l.Quant);
    f(kFacture, QStringLiteral("Tva") + s, l.Tva);
    const QString r = QString::number(i + 2);
    for (int k = 1; k <= NbLivraisons; ++k)
      if (!l.Livr[k].isEmpty())
        f(kFacture, QStringLiteral("Livr_%1_").arg(k) + r, l.Livr[k]);
    f(kFacture, QStringLiteral("Stock") + s, l.Stock);
    f(kFacture, QStringLiteral("Achat") + s, l.Achat);
  }
  // Echeance stands last in [Facture]: it was written after the other sections, into it.
  f(kFacture, QStringLiteral("Echeance"), d.Echeance);
  for (int k = 1; k <= 3; ++k) f(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k), d.Taux[k - 1]);
  for (int n = 0; n < 5; ++n) f(QStringLiteral("Avoir"), QStringLiteral("av%1").arg(n), d.av[n]);
  f(QStringLiteral("Comment"), QStringLiteral("Texte"), d.Commentaire);
  if (d.Remarque) f(QStringLiteral("Remarque"), QStringLiteral("Texte"), *d.Remarque);
}

}  // namespace

QByteArray Ecrit(const Document& d) {
  Redacteur r;
  r.texte().reserve(static_cast<qsizetype>(d.Lignes.size()) * 160 + 1024);
  QString section;
  ChaqueCle(d, [&](const QString& s, const QString& k, const QString& v) {
    if (s != section) {
      section = s;
      r.section(s);
    }
    r.cle(k, v);
  });
  return platform::cp1252::encode(r.texte());
}

QString CleTropLongue(const Document& d) {
  QString trouvee;
  ChaqueCle(d, [&](const QString& s, const QString& k, const QString& v) {
    if (trouvee.isEmpty() && v.size() * 3 > LongueurMax && modFiles::CodeIni(v).size() > LongueurMax)
      trouvee = QStringLiteral("[%1] %2").arg(s, k);
  });
  return trouvee;
}

Document Lit(const QByteArray& bytes) {
  platform::ini::IniDocument ini;
  ini.parse(bytes);
  auto lit = [&ini](const QString& s, const QString& k) {
    const std::optional<QString> v = ini.value(s, k);
    if (!v) return QString();
    return modFiles::DecodeIni(v->left(LongueurMax));
  };
  auto present = [&ini](const QString& s, const QString& k) { return ini.value(s, k).has_value(); };
  Document d;
  for (int n = 0; n < 6; ++n) d.Info[n] = lit(kClient, QStringLiteral("Info%1").arg(n));
  d.Info6 = lit(kClient, QStringLiteral("Info6"));
  d.Info6Present = present(kClient, QStringLiteral("Info6"));
  d.Info7 = lit(kClient, QStringLiteral("Info7"));
  d.Num = lit(kClient, QStringLiteral("Num"));
  d.Type = lit(kFacture, QStringLiteral("Type"));
  d.NFacture = lit(kFacture, QStringLiteral("NFacture"));
  d.Date = lit(kFacture, QStringLiteral("Date"));
  d.Etat = lit(kFacture, QStringLiteral("Etat"));
  d.Langue = lit(kFacture, QStringLiteral("Langue"));
  d.Net = lit(kFacture, QStringLiteral("Net"));
  d.Vendeur = lit(kFacture, QStringLiteral("Vendeur"));
  d.TVA = lit(kFacture, QStringLiteral("TVA"));
  if (d.TVA.isEmpty()) d.TVA = QStringLiteral("0");
  int livraisons = 0;
  for (int k = 1; k <= NbLivraisons; ++k) {
    const QString v = lit(kFacture, QStringLiteral("DateLivr%1").arg(k));
    if (v.isEmpty()) break;
    d.DateLivr[k] = v;
    livraisons = k;
  }
  d.ColRab = lit(kFacture, QStringLiteral("ColRab"));
  for (int n = 0; n < 3; ++n)
    if (present(kFacture, QStringLiteral("Ref%1").arg(n)))
      d.Ref[n] = lit(kFacture, QStringLiteral("Ref%1").arg(n));
  for (int i = 0;; ++i) {
    const QString s = QString::number(i);
    LigneDocument l;
    l.Descr = lit(kFacture, QStringLiteral("Descr") + s);
    if (l.Descr.isEmpty()) break;
    l.Art = lit(kFacture, QStringLiteral("Art") + s);
    l.Img = lit(kFacture, QStringLiteral("Img") + s);
    l.sTot = lit(kFacture, QStringLiteral("sTot") + s);
    l.Unit = lit(kFacture, QStringLiteral("Unit") + s);
    l.Rab = lit(kFacture, QStringLiteral("Rab") + s);
    l.Quant = lit(kFacture, QStringLiteral("Quant") + s);
    l.Tva = lit(kFacture, QStringLiteral("Tva") + s);
    const QString r = QString::number(i + 2);
    for (int k = 1; k <= livraisons; ++k) {
      QString v = lit(kFacture, QStringLiteral("Livr%1").arg(k) + s);
      if (v.isEmpty()) v = lit(kFacture, QStringLiteral("Livr_%1_").arg(k) + r);
      l.Livr[k] = v;
    }
    l.Stock = lit(kFacture, QStringLiteral("Stock") + s);
    l.Achat = lit(kFacture, QStringLiteral("Achat") + s);
    d.Lignes.push_back(std::move(l));
  }
  d.Echeance = lit(kFacture, QStringLiteral("Echeance"));
  for (int k = 1; k <= 3; ++k) d.Taux[k - 1] = lit(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k));
  for (int n = 0; n < 5; ++n) d.av[n] = lit(QStringLiteral("Avoir"), QStringLiteral("av%1").arg(n));
  d.Commentaire = lit(QStringLiteral("Comment"), QStringLiteral("Texte"));
  const QString rem = lit(QStringLiteral("Remarque"), QStringLiteral("Texte"));
  if (!rem.isEmpty()) d.Remarque = rem;
  return d;
}

Document LitFichier(const QString& path) {
  QFile f(platform::paths::resolve(path));
  if (!f.open(QIODevice::ReadOnly)) return Document();
  return Lit(f.readAll());
}

}  // namespace vur
