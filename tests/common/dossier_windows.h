// A data folder as a user copies it from the Windows program: Param.ini in Windows-1252 with CR LF,
// tables, the interface-language file and the document texts, pictures, a word list, custom
// layouts, reminders, a journal, and documents of every state over two years. Options choose the
// variant: names in other cases or encodings, stored paths written the Windows way, a table saved
// by another editor.
//
// Every entry is made by its bytes on disk, since Qt cannot name a folder whose name is in
// Windows-1252 bytes; the raw helpers below also read, list and remove such folders.
#pragma once

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

#include "common/retrait_temporaire.h"
#include "platform/cp1252.h"
#include "tests/common/testenv.h"

namespace dossierwindows {

// ---- Entries by their bytes on disk ----------------------------------------------------------

// Makes the folder and its missing parents. False when one cannot be made.
inline bool CreeDossierBrut(const QByteArray& Dossier) {
  for (qsizetype i = 1; i <= Dossier.size(); ++i) {
    if (i < Dossier.size() && Dossier.at(i) != '/') continue;
    const QByteArray partie = Dossier.left(i);
    if (::mkdir(partie.constData(), 0777) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(Dossier.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes the file whole, making its folder. False on failure.
inline bool EcritBrut(const QByteArray& Fichier, const QByteArray& Octets) {
  const qsizetype barre = Fichier.lastIndexOf('/');
  if (barre > 0 && !CreeDossierBrut(Fichier.left(barre))) return false;
  FILE* f = std::fopen(Fichier.constData(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(Octets.constData(), 1, size_t(Octets.size()), f) == size_t(Octets.size());
  return std::fclose(f) == 0 && ok;
}

// The file's whole content, or an empty array.
inline QByteArray LitBrut(const QByteArray& Fichier) {
  QByteArray out;
  if (FILE* f = std::fopen(Fichier.constData(), "rb")) {
    char b[4096];
    for (size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) out.append(b, qsizetype(n));
    std::fclose(f);
  }
  return out;
}

// True when an entry of that name exists (a link itself, not followed).
inline bool ExisteBrut(const QByteArray& Chemin) {
  struct stat st {};
  return ::lstat(Chemin.constData(), &st) == 0;
}

// The names in a folder as bytes, sorted: what is really on disk.
inline QList<QByteArray> NomsBruts(const QByteArray& Dossier) {
  QList<QByteArray> out;
  if (DIR* d = ::opendir(Dossier.constData())) {
    while (const dirent* e = ::readdir(d)) {
      const QByteArray n(e->d_name);
      if (n != "." && n != "..") out << n;
    }
    ::closedir(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Names as one line, for a failure message.
inline std::string Texte(const QList<QByteArray>& Noms) {
  std::string s;
  for (const QByteArray& n : Noms) s += n.toStdString() + " | ";
  return s;
}

// Every file below the folder with its bytes, by its path in bytes relative to the folder (links
// not followed).
inline QMap<QByteArray, QByteArray> ContenuBrut(const QByteArray& Dossier) {
  QMap<QByteArray, QByteArray> out;
  for (const QByteArray& n : NomsBruts(Dossier)) {
    const QByteArray chemin = Dossier + '/' + n;
    struct stat st {};
    if (::lstat(chemin.constData(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      const auto sous = ContenuBrut(chemin);
      for (auto it = sous.begin(); it != sous.end(); ++it) out.insert(n + '/' + it.key(), it.value());
    } else if (S_ISREG(st.st_mode)) {
      out.insert(n, LitBrut(chemin));
    }
  }
  return out;
}

// Removes the folder and everything below it by their bytes (Qt's removal does not reach a name
// that is not UTF-8), through the tests' one removal.
inline void SupprimeBrut(const QByteArray& Dossier) { nettoyage::SupprimeTemporaireOctets(Dossier); }
inline void SupprimeBrut(const QString& Dossier) { SupprimeBrut(QFile::encodeName(Dossier)); }

// Removes the folder by its bytes when it goes out of scope.
struct NettoyageBrut {
  QByteArray racine;
  ~NettoyageBrut() {
    if (!racine.isEmpty()) SupprimeBrut(racine);
  }
};

// ---- The copied data folder --------------------------------------------------------------------

struct Options {
  // Folder and file names in other letter cases than the program writes them ("DATA",
  // "clients.CSV", "FACTURES", "payées" …).
  bool casAutres = false;
  // Tables, language file and pictures named by Windows paths (drive letter, "\", or relative to
  // the data folder) instead of paths of this computer.
  bool cheminsWindows = false;
  // Param.ini exactly as copied: its InstallPath is the folder on the Windows computer (and every
  // stored path a Windows path).
  bool paramCopie = false;
  // Folder names with accents ("Payées", "Acceptés", "Refusés") in Windows-1252 bytes, as a copy
  // through a tool that keeps Windows' bytes leaves them.
  bool nomsCp1252 = false;
  // Folder names with accents in UTF-8 with decomposed accents (NFD), as a Mac writes them.
  bool nomsNfd = false;
  // Articles.csv saved from Notepad: UTF-8 with a byte-order mark and LF line ends.
  bool articlesUtf8 = false;
  // Files in every encoding another editor leaves: Param.ini in UTF-16 little-endian and
  // Docs.ini in UTF-16 big-endian (both with their mark, Notepad's "Unicode"), an article in
  // Windows-1252 whose bytes are also valid UTF-8 ("Ø½", D8 BD), and the invoice kFactureNfd filed
  // under its client's name in decomposed accents, in a twin of its state's folder named in small
  // letters (as a copy from a zip leaves it beside the program's own).
  bool encodages = false;
};

// The folder of the data on the Windows computer.
inline QString DossierWindows() { return QStringLiteral(R"(C:\Users\Marie\AppData\Local\Brix)"); }

// The company, the invoice numbers and the documents the folder holds.
inline const char* kSociete = "Menuiserie Élan";
inline const char* kDerniereFacture = "F-2024-17";   // 2024, state 1 (in progress)
inline const char* kFactureAncienne = "F-2023-12";   // 2023, state 3 (paid)
inline const char* kProchainNumero = "18";
// The invoice of the variant "encodages" filed under its client's name in decomposed accents,
// that client, and the article whose Windows-1252 bytes are valid UTF-8.
inline const char* kFactureNfd = "F-2024-16";
inline const char* kClientNfd = "Société Élan";
inline const char* kArticleOslash = "A3;Raccord \xC3\x98\xC2\xBD laiton;3,40;1;;2;50;pce";
// The article of the table saved from Notepad.
inline const char* kArticleUtf8 = "A2;Table en chêne massif;450,00;1;;300;2;pce";
// The reminders, due in a year no test reaches: none alerts at the start.
inline const char* kRappels[] = {"15/01/2099;Atelier Nord;Relancer la facture F-2023-12",
                                 "20/01/2099;Dupont SA;Devis D-2024-3 à confirmer"};

struct Dossier {
  QString racine;
  Options o;

  // A name as the variant writes it on disk.
  QString nom(const QString& n) const { return o.casAutres ? n.toUpper() : n; }
  QString data() const { return racine + u'/' + nom(QStringLiteral("Data")); }
  // The bytes on disk of Chemin (a path of this computer, below racine for the encodings): the
  // names below racine encoded as the variant writes them.
  QByteArray disque(const QString& Chemin) const {
    QByteArray out = QFile::encodeName(racine);
    const QString relatif = Chemin.mid(racine.size());
    for (const QString& n : relatif.split(u'/', Qt::SkipEmptyParts)) {
      out += '/';
      if (o.nomsCp1252) out += platform::cp1252::encode(n);
      else if (o.nomsNfd) out += n.normalized(QString::NormalizationForm_D).toUtf8();
      else out += n.toUtf8();
    }
    return out;
  }
  // A stored path of the file Relatif (below the data folder) as the variant's Param.ini holds it.
  QString stocke(const QString& Relatif) const {
    if (o.cheminsWindows || o.paramCopie)
      return DossierWindows() + u'\\' + QString(Relatif).replace(u'/', u'\\');
    return racine + u'/' + Relatif;
  }
  // The logo by its Windows path, the bottom picture relative to the data folder.
  QString logoStocke() const { return stocke(QStringLiteral("Data/logo.jpg")); }
  QString imgBasStocke() const {
    return o.cheminsWindows || o.paramCopie ? QStringLiteral(R"(Data\imgbas.jpg)")
                                            : racine + QStringLiteral("/Data/imgbas.jpg");
  }

  bool Ecrit(const QString& Fichier, const QStringList& Lignes) const {
    return EcritBrut(disque(Fichier), platform::cp1252::encode(Lignes.join(QStringLiteral("\r\n")) +
                                                               QStringLiteral("\r\n")));
  }
  bool Copie(const QString& Source, const QString& Fichier) const {
    const QByteArray octets = testenv::readAll(Source);
    return !octets.isEmpty() && EcritBrut(disque(Fichier), octets);
  }

  QStringList param() const {
    return {
        "[XlPath]",
        "InstallPath=" + (o.paramCopie ? DossierWindows() : racine),
        "Clients=" + stocke("Data/Clients.csv"),
        "Articles=" + stocke("Data/Articles.csv"),
        "Journal=" + stocke("Data/Journal.csv"),
        "Langue=" + stocke("LangueF.ini"),
        "[User]",
        "Pwd=",
        "[Societe]",
        QStringLiteral("Adr0=") + QString::fromUtf8(kSociete),
        "Adr1=12 rue des Tilleuls",
        "Adr2=67000 Strasbourg",
        "Adr3=Tél. 03 88 00 00 00",
        "FontName=Arial",
        "FontSize=12",
        "FontBold=Vrai",
        "FontItalic=False",
        "Logo=" + logoStocke(),
        "LogoLeft=7200",
        "LogoTop=240",
        "LogoWidth=2400",
        "LogoHeight=1200",
        "LogoShow=1",
        "ImgBas=" + imgBasStocke(),
        "ImgBasShow=1",
        "fDate=True",
        "SuffixeNF=F",
        "[Numero]",
        QStringLiteral("Facture=") + kProchainNumero,
        "Devis=4",
        "[TVA]",
        "Taux1=20,0",
        "Taux2=10,0",
        "Taux3=5,5",
        "[Monnaie]",
        "Symbole=€",
        "Place=1",
        "[Optimise]",
        "Journal=1",
    };
  }

  // A document file from the fixture invoice, with its number, date, kind and state (1 to 3; the
  // file stores the state less one, as the program writes it).
  bool Document(const QString& Annee, const QString& Famille, const QString& Etat,
                const QString& Nom, const QString& Numero, const QString& Date, int Type,
                int EtatDoc) const {
    QString texte = platform::cp1252::decode(
        testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/documents/facture.vur")));
    texte.replace(QStringLiteral("NFacture=F-2024-17"), QStringLiteral("NFacture=") + Numero)
        .replace(QStringLiteral("Date=15/03/2024"), QStringLiteral("Date=") + Date)
        .replace(QStringLiteral("Type=1"), QStringLiteral("Type=%1").arg(Type))
        .replace(QStringLiteral("Etat=1"), QStringLiteral("Etat=%1").arg(EtatDoc - 1));
    const QString dossier = racine + u'/' + Annee + u'/' + nom(Famille) + u'/' + nom(Etat);
    if (o.encodages && Numero == QLatin1String(kFactureNfd)) {
      const QString jumeau = racine + u'/' + Annee + u'/' + Famille.toLower() + u'/' + Etat.toLower();
      const QString client = QString::fromUtf8(kClientNfd);
      texte.replace(QStringLiteral("Info0=Atelier Nord"), QStringLiteral("Info0=") + client)
          .replace(QStringLiteral("Info6=Atelier Nord"), QStringLiteral("Info6=") + client);
      const QString fichier = client + u'_' + Numero + u'_' + Date.mid(6, 4) + Date.mid(3, 2) + Date.left(2);
      return EcritBrut(disque(jumeau) + '/' + (fichier + QStringLiteral(".vur")).normalized(QString::NormalizationForm_D).toUtf8(),
                       platform::cp1252::encode(texte));
    }
    return EcritBrut(disque(dossier + u'/' + Nom), platform::cp1252::encode(texte));
  }

  // The documents of the folder: number, year, family (1 quotes, 2 invoices) and state.
  struct Doc {
    const char* numero;
    const char* annee;
    int famille, etat;
    const char* date;
  };
  static constexpr Doc kDocuments[] = {
      {"F-2024-17", "2024", 2, 1, "15/03/2024"}, {"F-2024-16", "2024", 2, 2, "10/03/2024"},
      {"F-2023-12", "2023", 2, 3, "20/11/2023"}, {"D-2024-3", "2024", 1, 1, "01/03/2024"},
      {"D-2024-2", "2024", 1, 2, "20/02/2024"},  {"D-2023-9", "2023", 1, 3, "10/10/2023"},
  };
  static QString NomEtat(int Famille, int Etat) {
    static const char* const factures[] = {"En cours", "En attente", "Payées"};
    static const char* const devis[] = {"En cours", "Acceptés", "Refusés"};
    return QString::fromUtf8((Famille == 2 ? factures : devis)[Etat - 1]);
  }

  // Articles.csv as the variant holds it.
  QByteArray articles() const {
    const QByteArray fixture = testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/listes/Data/Articles.csv"));
    if (o.encodages) return fixture + platform::cp1252::encode(QString::fromUtf8(kArticleOslash)) + "\r\n";
    if (!o.articlesUtf8) return fixture;
    QStringList lignes = platform::cp1252::decode(fixture).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& l : lignes)
      if (l.startsWith(QLatin1String("A2;"))) l = QString::fromUtf8(kArticleUtf8);
    return "\xEF\xBB\xBF" + (lignes.join(u'\n') + u'\n').toUtf8();
  }

  // The journal: the invoices issued and the payment of the paid one.
  static QStringList journal() {
    return {"Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
            "Prix achat;Commentaire\"",
            "20/11/2023;F-2023-12;Atelier Nord;;Payées;100;20;0;0;120;;0;20/12/2023;0;",
            "25/11/2023;F-2023-12;Atelier Nord;;Virement;;;;;;120",
            "10/03/2024;F-2024-16;Atelier Nord;;En attente;100;20;0;0;120;;0;10/04/2024;0;"};
  }

  bool Construit() const {
    bool ok = CreeDossierBrut(disque(data() + u'/' + nom(QStringLiteral("Images"))));
    if (o.encodages)
      ok = ok && EcritBrut(disque(racine + QStringLiteral("/Param.ini")),
                           platform::cp1252::encodeText(param().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                                        {platform::cp1252::Encoding::Utf16LE, 2}));
    else
      ok = ok && Ecrit(racine + QStringLiteral("/Param.ini"), param());
    for (const char* f : {"LangueF.ini", "Language.csv"})
      ok = ok && Copie(QStringLiteral(BRIX_RESOURCES_DIR "/server/") + f, racine + u'/' + QString::fromLatin1(f));
    for (const char* t : {"Clients.csv", "ModesP.csv", "Vendeurs.csv", "References.csv"})
      ok = ok && Copie(QStringLiteral(BRIX_FIXTURES_DIR "/listes/Data/") + t,
                       data() + u'/' + nom(QString::fromLatin1(t)));
    ok = ok && EcritBrut(disque(data() + u'/' + nom(QStringLiteral("Articles.csv"))), articles());
    ok = ok && Ecrit(data() + u'/' + nom(QStringLiteral("Journal.csv")), journal());
    ok = ok && Ecrit(data() + u'/' + nom(QStringLiteral("Rappels.csv")),
                     QStringList{"Date;Client;Texte", QString::fromUtf8(kRappels[0]),
                                 QString::fromUtf8(kRappels[1])});
    ok = ok && Ecrit(data() + u'/' + nom(QStringLiteral("Dico.txt")), {"menuiserie", "Tilleuls", "chêne"});
    // The pictures: a logo and a bottom picture of plain colours.
    for (const auto& [n, couleur] :
         {std::pair{"logo.jpg", QColor(200, 40, 40)}, std::pair{"imgbas.jpg", QColor(40, 40, 200)}}) {
      QImage image(120, 60, QImage::Format_RGB32);
      image.fill(couleur);
      QByteArray jpg;
      QBuffer tampon(&jpg);
      ok = ok && tampon.open(QIODevice::WriteOnly) && image.save(&tampon, "JPG") &&
           EcritBrut(disque(data() + u'/' + nom(QString::fromLatin1(n))), jpg);
    }
    if (o.encodages)
      ok = ok && EcritBrut(disque(racine + u'/' + nom(QStringLiteral("Docs.ini"))),
                           platform::cp1252::encodeText(
                               platform::cp1252::decodeText(testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/docs/Docs.ini"))),
                               {platform::cp1252::Encoding::Utf16BE, 2}));
    else
      ok = ok && Copie(QStringLiteral(BRIX_FIXTURES_DIR "/docs/Docs.ini"), racine + u'/' + nom(QStringLiteral("Docs.ini")));
    // Documents of every state of both families, over two years.
    for (const Doc& doc : kDocuments) {
      const QString numero = QString::fromLatin1(doc.numero), date = QString::fromLatin1(doc.date);
      const QString fichier = QStringLiteral("12_%1_%2.vur")
                                  .arg(numero, date.mid(6, 4) + date.mid(3, 2) + date.left(2));
      ok = ok && Document(QString::fromLatin1(doc.annee), doc.famille == 2 ? "Factures" : "Devis",
                          NomEtat(doc.famille, doc.etat), fichier, numero, date, doc.famille == 2 ? 1 : 0,
                          doc.etat);
    }
    // Every folder of both years, so that a start makes none.
    for (const QString& a : {QStringLiteral("2024"), QStringLiteral("2023")}) {
      for (int famille : {1, 2})
        for (int e = 1; e <= 3; ++e)
          ok = ok && CreeDossierBrut(disque(racine + u'/' + a + u'/' + nom(famille == 2 ? "Factures" : "Devis") +
                                            u'/' + nom(NomEtat(famille, e))));
      ok = ok && CreeDossierBrut(disque(racine + u'/' + a + QStringLiteral("/PDF")));
    }
    return ok;
  }
};

// Builds the copied data folder of variant o in Racine.
inline bool Construit(const QString& Racine, const Options& o) { return Dossier{Racine, o}.Construit(); }

}  // namespace dossierwindows
