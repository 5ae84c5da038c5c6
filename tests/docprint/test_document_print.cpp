// A custom layout printed on the recording printer "Bureau": the elements repeated on every page
// (zones above the table with their boxes, headings, column rules, footer), the rows of the lines
// with their page changes, title rows across the table, what lies below the table once after the
// last row; a layout without a table on one page; rows and page changes that keep their place on
// paper whatever the top margin, and from row to row on a shifting PDF printer; a picture that
// cannot be read stops the print with its name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <unistd.h>

#include "core/Module1.h"
#include "core/chemins.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "docprint/modPrintCode_doc.h"
#include "docprint/modPrintCode_livraison.h"
#include "platform/marche_dossier.h"
#include "enregistreuse.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/openat2_systeme.h"
#include "tests/common/testenv.h"

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using docprinttest::Boite;
using document::Cadre;
using modele_doc::Element;
using modele_doc::Genre;

Element zone(modele_doc::Disposition& d, const char* texte, int left, int top, int width,
             int height) {
  Element z = d.Nouveau(Genre::Zone);
  z.Caption = QString::fromUtf8(texte);
  z.Left = left, z.Top = top, z.Width = width, z.Height = height;
  return z;
}

// The table at its default place (top 5175, 4000 high): headings 255 high at 100 under its top,
// so the rows start at 101 mm from the printable top (71 mm under a 30 mm margin) and a row
// ending below 137.8 mm goes to the next page. Every line is 10 mm high: six rows a page.
class ImpressionDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    Module1::DataPath = dir_.path();
    ASSERT_TRUE(testenv::writeAll(Module1::FichierParam(dir_.path()),
                                  "[TexteBas]\r\nPied=Pied de page\r\n"));
  }
  void TearDown() override {
    Module1::DataPath.clear();
    Module1::bCreationPDF = false;
  }

  // A column bound to Tag at Left, Width twips, with its data cell.
  void colonne(const char* tag, const char* titre, int left, int width) {
    Element e = d.Nouveau(Genre::Entete);
    e.Tag = QString::fromUtf8(tag);
    e.Caption = QString::fromUtf8(titre);
    e.Left = left, e.Width = width;
    d.entetes.push_back(e);
    Element c = d.Nouveau(Genre::Donnee);
    c.Left = left, c.Width = width;
    d.donnees.push_back(c);
  }
  // Two columns, description and amount, a title above the table, a note below it.
  void disposition() {
    d.Nom = QStringLiteral("Bon");
    colonne("<Col1>", "Désignation", 0, 5000);
    colonne("<Col5>", "Montant", 5000, 2000);
    d.zones.push_back(zone(d, "Titre", 110, 220, 3300, 440));
    d.zones.push_back(zone(d, "Note", 550, 9500, 4400, 550));
  }
  void lignes(int n, int largeur = 3000) {
    for (int i = 0; i < n; ++i) {
      document::LigneImprimee l;
      l.txtD.texte = QStringLiteral("ligne %1").arg(i);
      l.txtD.width = largeur;
      l.txtD.height = 550;
      l.txtM.width = 1200;
      p.lignes.push_back(l);
    }
  }
  void imprime() { modPrintCode::ImprimeDocument(d, p, false, true); }

  // The cells of the rows as "page:top" with their left edge, one per row (the first cell).
  static QStringList rangees() {
    QStringList out;
    double haut = -1;
    int page = 0;
    for (const Boite& b : docprinttest::boites()) {
      if (b.b.Caption.isEmpty() && b.b.Right == 1) continue;  // the job's first empty label
      if (b.b.Caption == QLatin1String("Note")) continue;
      if (b.page == page && b.b.Top == haut) continue;
      page = b.page, haut = b.b.Top;
      out << QStringLiteral("%1:%2").arg(b.page).arg(b.b.Top);
    }
    return out;
  }

  testenv::TempDir dir_;
  docprinttest::BureauSeul bureau_;
  document::MiseEnPage p;
  modele_doc::Disposition d;
};

// One page: the zone above the table, the headings, the rules and the footer are repeated; the
// rows follow each other from 71 mm; the note below the table comes once after them.
TEST_F(ImpressionDoc, OnePageLayout) {
  disposition();
  lignes(3);
  imprime();
  ASSERT_TRUE(modPrint::PrintJob);
  const QStringList r = docprinttest::description();
  const QStringList attendu = {
      "tête [Titre] 2.000,4.000-62.000,12.000 Arial 10  c-2147483640 f-2147483643/0 b0/0 a0 w1",
      "tête [Désignation] 0.000,95.909-90.909,100.545 Arial 10  c-2147483640 f-2147483643/0 b0/1 "
      "a1 w1",
      "tête [Montant] 90.909,95.909-127.273,100.545 Arial 10  c-2147483640 f-2147483643/0 b0/1 a1 "
      "w1",
      "tête [] 0.000,101.000-90.909,167.000 %1  c0 f0/1 b0/1 a0 w0",
      "tête [] 90.909,101.000-127.273,167.000 %1  c0 f0/1 b0/1 a0 w0",
      "tête [Pied de page] 0.000,%2-%4,%3 Arial 8 I c0 f0/1 b0/0 a65 w1",
  };
  const clsPrint& j = *modPrint::PrintJob;
  for (QString a : attendu) {
    if (a.contains(QLatin1String("%2")))
      a = a.arg(j.PrintableHeight() - 11, 0, 'f', 3)
              .arg(j.PrintableHeight(), 0, 'f', 3)
              .arg(j.PrintableWidth() - 20, 0, 'f', 3);
    else if (a.contains(QLatin1String("%1")))  // the rules take the engine's default font
      a = a.arg(modPrint::PoliceDefaut + u' ' + QString::number(modPrint::TaillePoliceDefaut));
    EXPECT_TRUE(r.contains(a)) << a.toStdString() << "\n" << r.join(u'\n').toStdString();
  }
  EXPECT_EQ(rangees(), (QStringList{"1:71", "1:81", "1:91"}));
  // Each row's cells share its top and bottom, at their column's place, with the cell's style.
  int cellules = 0;
  for (const Boite& b : docprinttest::boites()) {
    if (b.b.Top != 81) continue;
    ++cellules;
    EXPECT_EQ(b.b.Bottom, 91);
    EXPECT_DOUBLE_EQ(b.b.CellSpacing, 0.5);
    EXPECT_EQ(b.b.FillStyle, 0);
    EXPECT_EQ(b.b.BorderWidth, 0);
    EXPECT_TRUE(b.b.WordWrap);
  }
  EXPECT_EQ(cellules, 2);
  const Boite note = docprinttest::boite(QStringLiteral("Note"));
  EXPECT_EQ(note.page, 1);
  EXPECT_EQ(note.b.Top, 144);  // 9500 twips less 29 mm, rounded
  EXPECT_EQ(docprinttest::compte(QStringLiteral("Note")), 1);
  EXPECT_EQ(docprinttest::compte(QStringLiteral("Titre")), 0);  // repeated, never queued
}

// Thirteen lines: six rows a page, each page starting again at the table's start; the note
// follows the last row on the last page only.
TEST_F(ImpressionDoc, SeveralPages) {
  disposition();
  lignes(13);
  imprime();
  QStringList attendu;
  for (int page = 1; page <= 3; ++page)
    for (int k = 0; k < (page < 3 ? 6 : 1); ++k) attendu << QStringLiteral("%1:%2").arg(page).arg(71 + 10 * k);
  EXPECT_EQ(rangees(), attendu);
  EXPECT_EQ(docprinttest::boite(QStringLiteral("Note")).page, 3);
  EXPECT_EQ(modPrint::PrintJob->PageBreaks.Count(), 2);
}

// The box of a zone above the table follows its own background, not its border.
TEST_F(ImpressionDoc, ZoneBoxes) {
  const struct {
    const char* nom;
    std::int32_t fond;
    int bordure;
    int largeurCadre, couleurCadre;
  } cas[] = {
      {"fond de page, bordure", modele_doc::CouleurFondFenetre, 1, 0, 0},
      {"fond propre, bordure", 0x00FFFF, 1, 1, 0},
      {"fond propre, sans bordure", 0x00FFFF, 0, 1, 0xFFFFFF},
  };
  for (const auto& c : cas) {
    d = {};
    Element z = zone(d, c.nom, 0, 0, 2000, 300);
    z.BackColor = c.fond;
    z.BorderStyle = c.bordure;
    d.zones.push_back(z);
    imprime();
    bool trouve = false;
    for (const auto& l : docprinttest::repetes()) {
      if (l.Caption != QString::fromUtf8(c.nom)) continue;
      trouve = true;
      EXPECT_EQ(l.BorderWidth, c.largeurCadre) << c.nom;
      EXPECT_EQ(l.BorderColor, c.couleurCadre) << c.nom;
      EXPECT_EQ(l.FillColor, c.fond) << c.nom;
    }
    EXPECT_TRUE(trouve) << c.nom;
  }
}

// A layout without a table adds no page for a long document: its elements below the table's
// place print once, on the first page.
TEST_F(ImpressionDoc, LayoutWithoutTablePrintsOnePage) {
  d.zones.push_back(zone(d, "Lettre", 0, 6000, 9000, 1200));
  lignes(100);
  imprime();
  EXPECT_EQ(modPrint::PrintJob->PageBreaks.Count(), 0);
  const Boite lettre = docprinttest::boite(QStringLiteral("Lettre"));
  EXPECT_EQ(lettre.page, 1);
  EXPECT_EQ(lettre.b.Top, 80);  // 6000 twips less 29 mm, rounded
  EXPECT_EQ(docprinttest::boites().size(), 2u);  // the job's empty label and the zone
}

// Whatever the top margin, every row, page change and element below the table lands where it
// does under the default 30 mm margin, measured on paper (page object + margin).
TEST_F(ImpressionDoc, TableFollowsTheTopMargin) {
  for (int marge : {30, 20, 45}) {
    modFiles::MargeHaut = marge;
    d = {};
    p = {};
    disposition();
    lignes(8);
    imprime();
    QStringList papier;
    for (const QString& r : rangees()) {
      const QStringList x = r.split(u':');
      papier << QStringLiteral("%1:%2").arg(x[0]).arg(x[1].toDouble() + marge);
    }
    EXPECT_EQ(papier, (QStringList{"1:101", "1:111", "1:121", "1:131", "1:141", "1:151", "2:101",
                                   "2:111"}))
        << marge;
    EXPECT_EQ(docprinttest::boite(QStringLiteral("Note")).b.Top + marge, 174) << marge;
  }
}

// On a PDF printer that shifts what it prints by 4 mm, each row is still 10 mm under the one
// before, and the pages change after the same rows as on paper.
TEST_F(ImpressionDoc, PdfRowsDoNotDrift) {
  for (bool pdf : {false, true}) {
    Module1::bCreationPDF = pdf;
    p = {};
    d = {};
    disposition();
    lignes(8);
    imprime();
    const double decalage = pdf ? 4 : 0;
    QStringList r;
    for (const QString& x : rangees()) {
      const QStringList t = x.split(u':');
      r << QStringLiteral("%1:%2").arg(t[0]).arg(t[1].toDouble() - decalage);
    }
    EXPECT_EQ(r, (QStringList{"1:71", "1:81", "1:91", "1:101", "1:111", "1:121", "2:71", "2:81"}))
        << pdf;
  }
}

// Title and sub-total lines: wider than 8500 twips the description covers the table and the
// later columns are left out; from 7400 to 8500 only the amount prints over it; both framed.
// With the title format kept, the full-width cell takes the line's own font and colours.
TEST_F(ImpressionDoc, WideRows) {
  colonne("<Col1>", "Désignation", 0, 5000);
  colonne("<Col2>", "P.U.", 5000, 1500);
  colonne("<Col5>", "Montant", 6500, 2000);
  d.Tabl_Titre = 1;
  lignes(3);
  p.lignes[0].txtD.width = 9000;
  p.lignes[1].txtD.width = 8000;
  p.lignes[0].txtD.police.nom = QStringLiteral("Times");
  p.lignes[0].txtD.fond = 0x00CCFF;
  p.lignes[1].txtD.police.nom = QStringLiteral("Courier");
  imprime();
  QStringList cellules;
  std::vector<Boite> boites = docprinttest::boites();
  boites.erase(boites.begin());  // the job's first empty label
  for (const Boite& b : boites)
    cellules << QStringLiteral("%1 %2-%3 b%4 %5")
                    .arg(b.b.Top)
                    .arg(b.b.Left * 55, 0, 'f', 0)
                    .arg(b.b.Right * 55, 0, 'f', 0)
                    .arg(b.b.BorderWidth)
                    .arg(b.b.FontName);
  // The amount over the second title row takes the line's format too.
  EXPECT_EQ(cellules, (QStringList{"71 0-8500 b1 Times", "81 0-8500 b1 Courier",
                                   "81 6500-8500 b1 Courier", "91 0-5000 b0 Arial",
                                   "91 5000-6500 b0 Arial", "91 6500-8500 b0 Arial"}));
  EXPECT_EQ(boites[0].b.FillColor, 0x00CCFF);
}

// Fields print the open document's values; a tag whose number is out of range prints empty, in a
// zone repeated on every page, in a zone after the rows, and in a column's cells.
TEST_F(ImpressionDoc, FieldsAndTagsOutOfRange) {
  p.lblClient[2].texte = QStringLiteral("1 rue Haute");
  const struct {
    const char* tag;
    int top;
    const char* attendu;
  } cas[] = {
      {"<Client2>", 100, "1 rue Haute"},
      {"<Client9>", 200, ""},
      {"<Société77>", 300, ""},
      {"<Client2>", 9600, "1 rue Haute"},
      {"<Info99>", 9700, ""},
  };
  for (const auto& c : cas) {
    Element z = zone(d, "", 0, c.top, 2000, 50);
    z.Tag = QString::fromUtf8(c.tag);
    d.zones.push_back(z);
  }
  colonne("<Col1>", "Désignation", 0, 3000);
  colonne("<Col9>", "Hors liste", 3000, 2000);
  lignes(2);
  imprime();
  ASSERT_TRUE(modPrint::PrintJob);
  // The zones (under a millimetre high), repeated above the table and queued below it.
  QStringList obtenu;
  for (const auto& l : docprinttest::repetes())
    if (l.Bottom - l.Top < 1) obtenu << QStringLiteral("R [%1]").arg(l.Caption);
  for (const Boite& b : docprinttest::boites())
    if (b.b.Top > 140) obtenu << QStringLiteral("Q [%1]").arg(b.b.Caption);
  QStringList attendu;
  for (const auto& c : cas)
    attendu << QStringLiteral("%1 [%2]").arg(c.top < 5175 ? QStringLiteral("R") : QStringLiteral("Q")).arg(QString::fromUtf8(c.attendu));
  EXPECT_EQ(obtenu, attendu);
  for (const Boite& b : docprinttest::boites())
    if (b.b.Top >= 71 && b.b.Top < 140 && b.b.Left > 50) {
      EXPECT_EQ(b.b.Caption, QString()) << b.b.Top;
    }
  EXPECT_EQ(docprinttest::compte(QStringLiteral("ligne 1")), 1);
}

// A picture of the layout that cannot be read: one message naming it, nothing printed.
TEST_F(ImpressionDoc, MissingPictureStopsThePrint) {
  Element i = d.Nouveau(Genre::Image);
  i.Picture = dir_.path() + QStringLiteral("/absente.png");
  d.images.push_back(i);
  uitest::Dialogs dlg;
  dlg.expectMsgBox(ui::testing::contains(QStringLiteral("absente.png")), ui::vbOK);
  imprime();
  EXPECT_EQ(modPrint::PrintJob->Labels.Count(), 0);
}

// A picture of the layout whose stored path leads out of the data folder, by ".." or through a
// link of the data folder (Data/Images/racine -> ../.., the data folder itself), is never read:
// the print stops as for a missing picture, with the message that names the key and the value. A
// link that stays inside and an absolute Linux path are printed.
TEST_F(ImpressionDoc, APictureLeadingOutOfTheDataFolderIsNeverPrinted) {
  testenv::TempDir dehors;
  QImage rouge(8, 4, QImage::Format_RGB32);
  rouge.fill(Qt::red);
  ASSERT_TRUE(rouge.save(dehors.path() + "/rouge.png", "PNG"));
  ASSERT_TRUE(QDir().mkpath(dir_.path() + "/Data/Images"));
  ASSERT_TRUE(rouge.save(dir_.path() + "/Data/Images/vert.png", "PNG"));
  ASSERT_TRUE(QFile::link("../..", dir_.path() + "/Data/Images/racine"));
  ASSERT_TRUE(QFile::link("Images", dir_.path() + "/Data/Interne"));
  const QString nom = QFileInfo(dehors.path()).fileName();
  const struct {
    const char* nom;
    QString valeur;
    bool imprimee;
  } cas[] = {
      {"PointPoint", "..\\" + nom + "\\rouge.png", false},
      {"ChaineDeLiens", "Data\\Images\\racine\\..\\" + nom + "\\rouge.png", false},
      {"LienInterieur", QStringLiteral("Data\\Interne\\vert.png"), true},
      {"CheminLinuxAbsolu", dehors.path() + "/rouge.png", true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    d = {};
    Element i = d.Nouveau(Genre::Image);
    i.Picture = c.valeur;
    i.Width = i.Height = 500;
    d.images.push_back(i);
    uitest::Dialogs dlg;
    if (!c.imprimee)
      dlg.expectMsgBox(ui::testing::contains(chemins::TexteHorsDossier(QStringLiteral("img_Path1"),
                                                                       c.valeur, dir_.path())),
                       ui::vbOK);
    imprime();
    const QStringList images = docprinttest::description().filter(QStringLiteral("image"));
    EXPECT_EQ(images.size(), c.imprimee ? 1 : 0) << images.join(u'\n').toStdString();
  }
}

// The kernel's walk; before its first walk of the tables folder (the logo's folder), the logo's
// file is swapped for a link out by someone else.
std::function<void()> g_basculeLogo;
long BasculeAvantData(int dirfd, const char* path, void* how, std::size_t size) {
  if (g_basculeLogo && std::strcmp(path, "Data") == 0) std::exchange(g_basculeLogo, nullptr)();
  return testenv::Openat2DuSysteme(dirfd, path, how, size);
}

// The logo's file of the data folder (Data/logo.png) that is a link out of it, absolute or
// relative, or that becomes one between the check that it exists and its read: the custom
// document, the delivery note and the credit note print no logo, read nothing outside and say
// why; a link that stays inside is printed.
TEST_F(ImpressionDoc, TheLogoIsNeverReadThroughALinkOut) {
  testenv::TempDir dehors;
  QImage rouge(8, 4, QImage::Format_RGB32);
  rouge.fill(Qt::red);
  ASSERT_TRUE(rouge.save(dehors.path() + "/logo.png", "PNG"));
  QImage vert(8, 4, QImage::Format_RGB32);
  vert.fill(Qt::green);
  ASSERT_TRUE(QDir().mkpath(dir_.path() + "/Data/Images"));
  ASSERT_TRUE(vert.save(dir_.path() + "/Data/Images/logo.png", "PNG"));
  const QString logo = dir_.path() + "/Data/logo.png";
  const QString nom = QFileInfo(dehors.path()).fileName();
  const auto lie = [&](const QString& cible) {
    QFile::remove(logo);
    ASSERT_TRUE(QFile::link(cible, logo));
  };
  enum class Forme { AbsoluteLinkOut, RelativeLinkOut, LinkInside, SwappedBeforeTheRead };
  const struct {
    const char* nom;
    Forme forme;
    bool imprime;
  } cas[] = {
      {"AbsoluteLinkOut", Forme::AbsoluteLinkOut, false},
      {"RelativeLinkOut", Forme::RelativeLinkOut, false},
      {"LinkInside", Forme::LinkInside, true},
      {"SwappedBeforeTheRead", Forme::SwappedBeforeTheRead, false},
  };
  const struct {
    const char* nom;
    std::function<void()> imprime;
  } impressions[] = {
      {"CustomDocument", [this] { imprime(); }},
      {"DeliveryNote",
       [this] { modPrintCode::ImprimeBonLivraison(p, Module1::TableLivraisons(), false, true, 1, true); }},
      {"CreditNote",
       [this] {
         modPrintCode::ImprimeAvoir(p, false, true, {QString(), "20", "120", "01/03/2024", "100", "Remise"});
       }},
  };
  const QByteArray dehorsAvant = testenv::readAll(dehors.path() + "/logo.png");
  for (const auto& i : impressions)
    for (const auto& c : cas) {
      SCOPED_TRACE(std::string(i.nom) + " " + c.nom);
      [&] {
        d = {};
        disposition();
        Element l = d.Nouveau(Genre::Logo);
        l.Left = 110, l.Top = 110, l.Width = 1100, l.Height = 550;
        d.logo = l;
        p.fraImg = docprinttest::cadre("", 110, 110, 1100, 550);
        p.fraImg.texte = logo;
        p.fraImg.visible = true;
        switch (c.forme) {
          case Forme::AbsoluteLinkOut: lie(dehors.path() + "/logo.png"); break;
          case Forme::RelativeLinkOut: lie("../../" + nom + "/logo.png"); break;
          case Forme::LinkInside: lie("Images/logo.png"); break;
          case Forme::SwappedBeforeTheRead:
            QFile::remove(logo);
            ASSERT_TRUE(QFile::copy(dir_.path() + "/Data/Images/logo.png", logo));
            g_basculeLogo = [&] { lie(dehors.path() + "/logo.png"); };
            platform::chemin_donnees::setOpenat2(BasculeAvantData);
            break;
        }
        modPrint::PrintJob.reset();
        {
          uitest::Dialogs dlg;
          if (!c.imprime)
            dlg.expectMsgBox(QStringLiteral("Le logo « %1 » n'est pas imprimé : le chemin mène hors du dossier de "
                                            "données.")
                                 .arg(logo),
                             ui::vbOK);
          i.imprime();
          dlg.verify();
        }
        platform::chemin_donnees::setOpenat2(nullptr);
        g_basculeLogo = nullptr;
        ASSERT_TRUE(modPrint::PrintJob);
        const QStringList images = docprinttest::description().filter(QStringLiteral("image"));
        EXPECT_EQ(images.size(), c.imprime ? 1 : 0) << images.join(u'\n').toStdString();
        // The logo printed is the one inside.
        for (int k = 1; k <= modPrint::PrintJob->Repeats.Count(); ++k)
          if (const auto* im = std::get_if<modPrint::clsImageAttributes>(&modPrint::PrintJob->Repeats.Item(k))) {
            EXPECT_EQ(im->Image.pixelColor(0, 0), QColor(Qt::green));
          }
        EXPECT_EQ(testenv::readAll(dehors.path() + "/logo.png"), dehorsAvant);
      }();
    }
}

// The measures of the table: the columns' left edge (never right of 5000 twips), their width,
// the column number of a tag and the width of the line's box behind it.
TEST(ColonnesDoc, Measures) {
  modele_doc::Disposition d;
  EXPECT_EQ(modPrintCode::GaucheColonnes(d), 5000);
  EXPECT_EQ(modPrintCode::LargeurTableau(d), 0);
  for (auto [l, w] : {std::pair{6000, 1000}, std::pair{7000, 1500}}) {
    Element e = d.Nouveau(Genre::Entete);
    e.Left = l, e.Width = w;
    d.entetes.push_back(e);
  }
  EXPECT_EQ(modPrintCode::GaucheColonnes(d), 5000);
  EXPECT_EQ(modPrintCode::LargeurTableau(d), 3500);

  document::MiseEnPage p;
  document::LigneImprimee l;
  l.txtN.width = 10, l.txtD.width = 11, l.txtU.width = 12, l.txtR.width = 13, l.txtQ.width = 14,
  l.txtM.width = 15;
  p.lignes.push_back(l);
  const struct {
    const char* tag;
    int numero, largeur;
  } cas[] = {{"<Col0>", 0, 10}, {"<Col1>", 1, 11}, {"<Col3>", 3, 13}, {"<Col5>", 5, 15},
             {"<Col6>", 6, 0},  {"<Art11>", 11, 0}, {"<Col9>", 9, 0},  {"<Texte>", -1, 0},
             {"", -1, 0}};
  for (const auto& c : cas) {
    EXPECT_EQ(modPrintCode::NumeroColonne(QString::fromUtf8(c.tag)), c.numero) << c.tag;
    EXPECT_EQ(modPrintCode::LargeurColonne(p, 0, QString::fromUtf8(c.tag)), c.largeur) << c.tag;
  }
  EXPECT_EQ(modPrintCode::LargeurColonne(p, 1, QStringLiteral("<Col1>")), 0);  // no such line
}

}  // namespace
