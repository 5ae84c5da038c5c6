// A data folder as a user copies it from the Windows program: Param.ini in Windows-1252 with CR LF,
// tables, the interface-language file and the document texts, pictures, a word list, custom
// layouts, and documents of every state over two years. Options choose the variant; further
// variants (names in other encodings, tables saved by other editors) come as further members of
// Options.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include "platform/cp1252.h"
#include "tests/common/testenv.h"

namespace dossierwindows {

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
};

// The folder of the data on the Windows computer.
inline QString DossierWindows() { return QStringLiteral(R"(C:\Users\Marie\AppData\Local\Brix)"); }

// The company, the invoice numbers and the documents the folder holds.
inline const char* kSociete = "Menuiserie Élan";
inline const char* kDerniereFacture = "F-2024-17";   // 2024, state 1 (in progress)
inline const char* kFactureAncienne = "F-2023-12";   // 2023, state 3 (paid)
inline const char* kProchainNumero = "18";

struct Dossier {
  QString racine;
  Options o;

  // A name as the variant writes it on disk.
  QString nom(const QString& n) const { return o.casAutres ? n.toUpper() : n; }
  QString data() const { return racine + u'/' + nom(QStringLiteral("Data")); }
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

  static bool Ecrit(const QString& Fichier, const QStringList& Lignes) {
    return testenv::writeAll(Fichier, platform::cp1252::encode(Lignes.join(QStringLiteral("\r\n")) +
                                                               QStringLiteral("\r\n")));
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

  // A document file from the fixture invoice, with its number, date, kind and state.
  bool Document(const QString& Annee, const QString& Famille, const QString& Etat,
                const QString& Nom, const QString& Numero, const QString& Date, int Type,
                int EtatDoc) const {
    QString texte = platform::cp1252::decode(
        testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/documents/facture.vur")));
    texte.replace(QStringLiteral("NFacture=F-2024-17"), QStringLiteral("NFacture=") + Numero)
        .replace(QStringLiteral("Date=15/03/2024"), QStringLiteral("Date=") + Date)
        .replace(QStringLiteral("Type=1"), QStringLiteral("Type=%1").arg(Type))
        .replace(QStringLiteral("Etat=1"), QStringLiteral("Etat=%1").arg(EtatDoc));
    const QString dossier = racine + u'/' + Annee + u'/' + nom(Famille) + u'/' + nom(Etat);
    return QDir().mkpath(dossier) &&
           testenv::writeAll(dossier + u'/' + Nom, platform::cp1252::encode(texte));
  }

  bool Construit() const {
    bool ok = QDir().mkpath(data() + u'/' + nom(QStringLiteral("Images")));
    ok = ok && Ecrit(racine + QStringLiteral("/Param.ini"), param());
    for (const char* f : {"LangueF.ini", "Language.csv"})
      ok = ok && testenv::writeAll(
                     racine + u'/' + QString::fromLatin1(f),
                     testenv::readAll(QStringLiteral(BRIX_RESOURCES_DIR "/server/") + f));
    for (const char* t : {"Clients.csv", "Articles.csv", "Journal.csv", "ModesP.csv",
                          "Vendeurs.csv", "References.csv"})
      ok = ok && testenv::writeAll(
                     data() + u'/' + nom(QString::fromLatin1(t)),
                     testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/listes/Data/") + t));
    ok = ok && Ecrit(data() + u'/' + nom(QStringLiteral("Dico.txt")),
                     {"menuiserie", "Tilleuls", "chêne"});
    // The pictures: a logo and a bottom picture of plain colours.
    for (const auto& [n, couleur] :
         {std::pair{"logo.jpg", QColor(200, 40, 40)}, std::pair{"imgbas.jpg", QColor(40, 40, 200)}}) {
      QImage image(120, 60, QImage::Format_RGB32);
      image.fill(couleur);
      ok = ok && image.save(data() + u'/' + nom(QString::fromLatin1(n)), "JPG");
    }
    ok = ok && testenv::writeAll(racine + u'/' + nom(QStringLiteral("Docs.ini")),
                                 testenv::readAll(QStringLiteral(BRIX_FIXTURES_DIR "/docs/Docs.ini")));
    // Documents of every state of both families, over two years.
    const QString f = QStringLiteral("Factures"), d = QStringLiteral("Devis");
    ok = ok && Document("2024", f, "En cours", "12_F-2024-17_20240315.vur", kDerniereFacture,
                        "15/03/2024", 1, 1);
    ok = ok && Document("2024", f, "En attente", "12_F-2024-16_20240310.vur", "F-2024-16",
                        "10/03/2024", 1, 2);
    ok = ok && Document("2023", f, "Payées", "12_F-2023-12_20231120.vur", kFactureAncienne,
                        "20/11/2023", 1, 3);
    ok = ok && Document("2024", d, "En cours", "12_D-2024-3_20240301.vur", "D-2024-3",
                        "01/03/2024", 0, 1);
    ok = ok && Document("2024", d, "Acceptés", "12_D-2024-2_20240220.vur", "D-2024-2",
                        "20/02/2024", 0, 2);
    ok = ok && Document("2023", d, "Refusés", "12_D-2023-9_20231010.vur", "D-2023-9",
                        "10/10/2023", 0, 3);
    // Every folder of the year the program works in, so that a start makes none.
    for (const QString& a : {QStringLiteral("2024"), QStringLiteral("2023")}) {
      for (const char* e : {"En cours", "En attente", "Payées"})
        ok = ok && QDir().mkpath(racine + u'/' + a + u'/' + nom(f) + u'/' + nom(QString::fromUtf8(e)));
      for (const char* e : {"En cours", "Acceptés", "Refusés"})
        ok = ok && QDir().mkpath(racine + u'/' + a + u'/' + nom(d) + u'/' + nom(QString::fromUtf8(e)));
      ok = ok && QDir().mkpath(racine + u'/' + a + QStringLiteral("/PDF"));
    }
    return ok;
  }
};

// Builds the copied data folder of variant o in Racine.
inline bool Construit(const QString& Racine, const Options& o) { return Dossier{Racine, o}.Construit(); }

}  // namespace dossierwindows
