// The document file read in one parse and written as one piece.
#include "document/vur.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include "core/modFiles.h"
#include "platform/cp1252.h"
#include "platform/ini.h"
#include "platform/readfile.h"

namespace vur {

namespace {

const QString kClient = QStringLiteral("Client");
const QString kFacture = QStringLiteral("Facture");

// Builds the file text section by section, key by key.
class Redacteur {
 public:
  void section(const QString& nom) { texte_ += u'[' + nom + QStringLiteral("]\r\n"); }
  void cle(const QString& nom, const QString& valeur) {
    texte_ += nom + u'=' + Protege(modFiles::CodeIni(valeur)) + QStringLiteral("\r\n");
  }
  // The reader trims blanks and strips one pair of surrounding quotes: a value that begins or
  // ends with a blank, or is enclosed in quotes, is written inside one more pair of quotes.
  static QString Protege(const QString& v) {
    if (v.isEmpty()) return v;
    const auto blanc = [](QChar c) { return c == u' ' || c == u'\t'; };
    const bool entreGuillemets =
        v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
    if (entreGuillemets || blanc(v.front()) || blanc(v.back())) return u'"' + v + u'"';
    return v;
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

QByteArray Ecrit(const Document& d, QString* Marque) {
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
  // A file in UTF-8 without its mark whose text would read back as Windows-1252 takes the mark.
  QString douteux;
  const platform::cp1252::TextForm forme =
      platform::cp1252::formeQuiGarde(d.Forme, d.Forme.utf8() && d.Forme.skip == 0
                                                   ? platform::cp1252::preuveUtf8(r.texte(), &douteux)
                                                   : platform::cp1252::PreuveUtf8::Faite);
  if (Marque) *Marque = forme == d.Forme ? QString() : douteux;
  return platform::cp1252::encodeText(r.texte(), forme);
}

QString CaracteresPerdus(const Document& d) {
  QString perdus;
  ChaqueCle(d, [&](const QString&, const QString&, const QString& v) {
    platform::cp1252::addLost(v, d.Forme, perdus);
  });
  return perdus;
}

namespace {

// True when the bytes cannot be a document's text: outside UTF-16 with its byte-order mark (which
// the settings reader reads as such, as it reads UTF-8), a NUL anywhere but inside the value of a
// key of a section, as binary files and UTF-16 without its mark hold them. A NUL another program
// left in a value is the value's, which the window names when it opens the document.
bool AutreCodage(const QByteArray& b) {
  if (!b.contains('\0') || platform::cp1252::detectForm(b).utf16()) return false;
  bool section = false;
  for (qsizetype debut = 0; debut < b.size();) {
    qsizetype fin = debut;
    while (fin < b.size() && b[fin] != '\r' && b[fin] != '\n') ++fin;
    QByteArrayView ligne = QByteArrayView(b).sliced(debut, fin - debut);
    debut = fin + 1;
    while (!ligne.isEmpty() && (ligne.front() == ' ' || ligne.front() == '\t')) ligne = ligne.sliced(1);
    const qsizetype nul = ligne.indexOf('\0');
    if (ligne.startsWith('[')) {
      if (nul >= 0) return true;
      section = true;
      continue;
    }
    if (nul < 0) continue;
    const qsizetype egal = ligne.indexOf('=');
    if (!section || ligne.startsWith(';') || egal <= 0 || egal > nul) return true;
  }
  return false;
}

// Plain ASCII blanks and letter case, as the settings reader takes them for these names.
QByteArrayView SansBlancs(QByteArrayView v) {
  while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
  while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
  return v;
}
bool MemeNom(QByteArrayView v, QByteArrayView nom) { return v.compare(nom, Qt::CaseInsensitive) == 0; }

// True when the first [Facture] section's first key Descr<LignesMax> holds a value: a line past
// the editor's limit. A scan of the bytes that stops there, so that a file of many thousand
// lines is refused without its whole parse; the parse checks the same once more.
bool LignePasseLaLimite(const QByteArray& b) {
  const QByteArray cle = "Descr" + QByteArray::number(LignesMax);
  bool dansFacture = false, factureVue = false;
  // The settings reader leaves out the UTF-8 byte-order mark.
  for (qsizetype debut = b.startsWith("\xEF\xBB\xBF") ? 3 : 0; debut < b.size();) {
    qsizetype fin = debut;
    while (fin < b.size() && b[fin] != '\r' && b[fin] != '\n') ++fin;
    const QByteArrayView ligne = SansBlancs(QByteArrayView(b).sliced(debut, fin - debut));
    debut = fin + 1;
    if (ligne.startsWith('[')) {
      if (dansFacture) return false;  // the first [Facture] section ended
      const qsizetype ferme = ligne.indexOf(']');
      const QByteArrayView nom = ligne.sliced(1, (ferme < 0 ? ligne.size() : ferme) - 1);
      dansFacture = !factureVue && MemeNom(SansBlancs(nom), "Facture");
      factureVue = factureVue || dansFacture;
      continue;
    }
    const qsizetype egal = ligne.indexOf('=');
    if (!dansFacture || ligne.startsWith(';') || egal <= 0 ||
        !MemeNom(SansBlancs(ligne.first(egal)), cle))
      continue;
    const QByteArrayView v = SansBlancs(ligne.sliced(egal + 1));
    return v.size() > 2 || (v.size() == 1) ||
           (v.size() == 2 && !((v[0] == '"' || v[0] == '\'') && v[1] == v[0]));
  }
  return false;
}

}  // namespace

Lecture Analyse(const QByteArray& bytes) {
  Lecture r;
  if (AutreCodage(bytes)) {
    r.refus = Refus::PasUnDocument;
    return r;
  }
  if (LignePasseLaLimite(bytes)) {
    r.refus = Refus::TropDeLignes;
    return r;
  }
  platform::ini::IniDocument ini;
  // A line break another program left inside a value (a lone LF or CR among CR LF lines) is the
  // value's: read as the line break of the text, so that the save keeps the whole text.
  ini.parse(bytes, true);
  if (!ini.hasSection(kClient) && !ini.hasSection(kFacture)) {
    r.refus = Refus::PasUnDocument;
    return r;
  }
  auto lit = [&ini](const QString& s, const QString& k) {
    const std::optional<QString> v = ini.value(s, k);
    if (!v) return QString();
    return modFiles::DecodeIni(*v);
  };
  auto present = [&ini](const QString& s, const QString& k) { return ini.value(s, k).has_value(); };
  Document& d = r.doc;
  d.Forme = ini.form();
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
  for (int i = 0; i < LignesMax; ++i) {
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
  // A line past the editor's limit: not a document the program made or can show.
  if (!lit(kFacture, QStringLiteral("Descr%1").arg(LignesMax)).isEmpty()) {
    r = Lecture();
    r.refus = Refus::TropDeLignes;
    return r;
  }
  d.Echeance = lit(kFacture, QStringLiteral("Echeance"));
  for (int k = 1; k <= 3; ++k) d.Taux[k - 1] = lit(QStringLiteral("TVA"), QStringLiteral("Taux%1").arg(k));
  for (int n = 0; n < 5; ++n) d.av[n] = lit(QStringLiteral("Avoir"), QStringLiteral("av%1").arg(n));
  d.Commentaire = lit(QStringLiteral("Comment"), QStringLiteral("Texte"));
  const QString rem = lit(QStringLiteral("Remarque"), QStringLiteral("Texte"));
  if (!rem.isEmpty()) d.Remarque = rem;
  return r;
}

Lecture Charge(const QString& path) {
  QByteArray octets;
  QString raison;
  // The file is found on disk as it is opened (whatever the case of its names), below the data
  // folder from the data folder's handle.
  if (!platform::readRegularFile(path, octets, TailleMax, &raison)) {
    Lecture r;
    r.refus = errno == EINVAL ? Refus::PasOrdinaire : errno == EFBIG ? Refus::TropGros : Refus::Illisible;
    r.raison = raison;
    return r;
  }
  return Analyse(octets);
}

QString MessageRefus(const QString& path, const Lecture& l) {
  const QString f = QDir::toNativeSeparators(path);
  switch (l.refus) {
    case Refus::Aucun: return {};
    case Refus::Illisible:
      return QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2.").arg(f, l.raison);
    case Refus::PasOrdinaire:
      return QStringLiteral("« %1 » n'est pas un fichier ordinaire (dossier, tube ou périphérique) : "
                            "il n'a pas été ouvert.").arg(f);
    case Refus::TropGros:
      return QStringLiteral("Le fichier « %1 » est trop gros pour être un devis ou une facture "
                            "(plus de %2 Mo) : il n'a pas été ouvert.").arg(f).arg(TailleMax >> 20);
    case Refus::PasUnDocument:
      return QStringLiteral("Le fichier « %1 » ne contient pas de devis ni de facture (fichier vide, "
                            "binaire ou d'un autre codage) : il n'a pas été ouvert.").arg(f);
    case Refus::TropDeLignes:
      return QStringLiteral("Le fichier « %1 » contient plus de lignes qu'un document ne peut en "
                            "avoir (%2 au plus) : il n'a pas été ouvert.").arg(f).arg(LignesMax);
  }
  return {};
}

platform::cp1252::TextForm FormeFichier(const QString& path) {
  QByteArray octets;
  if (path.isEmpty() || !platform::readRegularFile(path, octets, TailleMax, nullptr)) return {};
  return platform::cp1252::detectForm(octets);
}

Document Lit(const QByteArray& bytes) { return Analyse(bytes).doc; }

Document LitFichier(const QString& path) { return Charge(path).doc; }

}  // namespace vur
