// Shared helpers: typed numbers under the French and English profiles, the empty-array test, the
// article pick-list line, colour scaling and the comparison rules of the grid sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/common/testenv.h"
#include "core/Module1.h"
#include "core/modFiles.h"
#include "platform/regional.h"

namespace rg = platform::regional;

namespace {

// Restores the French profile of the test run when a test leaves.
struct Profil {
  explicit Profil(const rg::Profile& p) { rg::setProfile(p); }
  ~Profil() { rg::setProfile(rg::french()); }
};

struct CasNombre {
  const char* saisi;
  const char* attendu;
};

TEST(NormaliseNombre, FrenchProfile) {
  Profil profil(rg::french());
  const CasNombre cas[] = {
      {"12.5", "12,5"},      {"12,5", "12,5"},        {"12,50", "12,5"},
      {" 7 ", "7"},          {"abc", ""},             {"", ""},
      {"-3,25", "-3,25"},    {"-3.25", "-3,25"},      {"1\u00a0234,5", "1234,5"},
      {"1\u00a0234.5", "1234,5"}, {"0,125", "0,125"}, {"1e3", "1000"},
      {"12,5 €", ""},        {"1,2,3", ""},           {"100", "100"},
  };
  for (const CasNombre& c : cas) {
    EXPECT_EQ(modFiles::NormaliseNombre(QString::fromUtf8(c.saisi)), QString::fromUtf8(c.attendu))
        << c.saisi;
    EXPECT_EQ(modFiles::VerifNombre(QString::fromUtf8(c.saisi)), QString::fromUtf8(c.attendu));
  }
}

TEST(NormaliseNombre, EnglishProfile) {
  Profil profil(rg::english());
  const CasNombre cas[] = {
      {"12.50", "12.5"}, {"12.5", "12.5"},   {" 7 ", "7"},         {"abc", ""},
      {"", ""},          {"-3.25", "-3.25"}, {"1,234.5", "1234.5"}, {"1,234,567", "1234567"},
      {"0.125", "0.125"}, {"x12", ""},
  };
  for (const CasNombre& c : cas) {
    EXPECT_EQ(modFiles::NormaliseNombre(QString::fromUtf8(c.saisi)), QString::fromUtf8(c.attendu))
        << c.saisi;
  }
}

TEST(NormaliseNombre, DecimalCommaWithoutGrouping) {
  rg::Profile p = rg::french();
  p.grouping = QChar();
  Profil profil(p);
  EXPECT_EQ(modFiles::NormaliseNombre("12.5"), "12,5");
  EXPECT_EQ(modFiles::NormaliseNombre("12,5"), "12,5");
  EXPECT_EQ(modFiles::NormaliseNombre("abc"), "");
}

TEST(TableauVide, NoElementOrOnlyElementZero) {
  EXPECT_TRUE(modFiles::TableauVide({}));
  EXPECT_TRUE(modFiles::TableauVide({QString()}));
  EXPECT_FALSE(modFiles::TableauVide({"", "a", "b", "c"}));
}

// ---- Pick-list line ----------------------------------------------------------------------------

// The design widths of the document's first line and of the stock window's boxes.
const Module1::LargeursLigne kDocument{1100, 3100, 1120, 1100};
const Module1::LargeursLigne kStock{1100, 4680, 1425, 0};

TEST(LigneArticle, DocumentPickListColumns) {
  Module1::FormatMontant = QStringLiteral("#,##0.00");
  // Design widths: number 1100 (10 characters), description 3100 (28), price 1120 (10),
  // discount 1100 (10).
  const QString eight = QStringLiteral("A1;Vis à bois tête fraisée 4x40 mm inox;1234,5;1;;0,8;250;pce");
  EXPECT_EQ(Module1::LigneArticle(eight, false, kDocument),
            QStringLiteral("A1         Vis à bois tête fraisée 4x40 ") +
                QStringLiteral("1\u00a0234,50   (Stock 250)"));
  // Seven fields: no stock part, blanks in its place; a short description is filled.
  const QString seven = QStringLiteral("REF-000000012;Écrou;x;1;;0,8;250");
  EXPECT_EQ(Module1::LigneArticle(seven, false, kDocument),
            QStringLiteral("REF-000000012 Écrou") + QString(24, ' ') + QStringLiteral("x") +
                QString(9, ' ') + QString(10, ' '));
  // Last field of the row is not taken.
  EXPECT_EQ(Module1::LigneArticle("A1;Vis", false, kDocument),
            QStringLiteral("A1") + QString(8, ' ') + ' ' + QString(28, ' ') + ' ' +
                QString(20, ' '));
  Module1::FormatMontant.clear();
}

TEST(LigneArticle, StockWindowColumns) {
  // Design widths: number 1100 (10 characters), description 4680 (42), stock 1425 (13).
  const QString row = QStringLiteral("A1;Vis;1,5;1;;0,8;1234");
  const QString attendu = QStringLiteral("A1") + QString(8, ' ') + ' ' + QStringLiteral("Vis") +
                          QString(39, ' ') + ' ';
  EXPECT_EQ(Module1::LigneArticle(row, true, kStock), attendu + QStringLiteral("1\u00a0234") + QString(8, ' '));
  {
    Profil profil(rg::english());
    EXPECT_EQ(Module1::LigneArticle(row, true, kStock), attendu + "1,234" + QString(8, ' '));
  }
  // Widths given by the caller.
  EXPECT_EQ(Module1::LigneArticle(row, true, {224, 336, 112, 0}), "A1 Vis 1\u00a0234");
}

// ---- Colours -----------------------------------------------------------------------------------

TEST(EchelleCouleur, ScalesEachPartWithinTheByte) {
  const qint32 blanc = 0xFFFFFF;
  EXPECT_EQ(Module1::EchelleCouleur(blanc, 0.5f), 0x808080);  // 127.5 rounds to the even 128
  EXPECT_EQ(Module1::EchelleCouleur(blanc, 2.0f), blanc);
  EXPECT_EQ(Module1::EchelleCouleur(blanc, -1.0f), 0);
  EXPECT_EQ(Module1::EchelleCouleur(0x0A1420, 1.5f), 0x0F1E30);  // blue 10, green 20, red 32
}

// ---- Grid comparisons --------------------------------------------------------------------------

// The grid sort's insertion order over one column, with the comparison rules under test.
std::vector<QString> Trie(std::vector<QString> v, int order) {
  for (size_t i = 1; i < v.size(); ++i) {
    if (!Module1::CompareCellules(v[i], v[i - 1], order)) continue;
    for (size_t j = i; j >= 1; --j) {
      if (Module1::CompareCellules(v[j], v[j - 1], order)) std::swap(v[j], v[j - 1]);
    }
  }
  return v;
}

TEST(CompareCellules, SortsDocumentNumbersDatesAndAmounts) {
  using V = std::vector<QString>;
  EXPECT_EQ(Trie({"2023-0100", "2023-0009", "2024-0001"}, 1),
            V({"2023-0009", "2023-0100", "2024-0001"}));
  EXPECT_EQ(Trie({"F-2024-0001", "F-2023-0100", "D2023-0009"}, 1),
            V({"D2023-0009", "F-2023-0100", "F-2024-0001"}));
  EXPECT_EQ(Trie({"02/01/2024", "15/12/2023", "01/02/2024"}, 1),
            V({"15/12/2023", "02/01/2024", "01/02/2024"}));
  EXPECT_EQ(Trie({"02/01/2024", "15/12/2023", "01/02/2024"}, 2),
            V({"01/02/2024", "02/01/2024", "15/12/2023"}));
  EXPECT_EQ(Trie({"12,5", "", "-3", "1\u00a0000"}, 1), V({"-3", "", "12,5", "1\u00a0000"}));
  // Numbers are compared in double precision.
  EXPECT_EQ(Trie({"1234567,02", "1234567,01"}, 1), V({"1234567,01", "1234567,02"}));
}

TEST(CompareCellules, LeavesRowsThatAreNeitherDatesNorNumbers) {
  EXPECT_FALSE(Module1::CompareCellules("abc", "1", 1));
  EXPECT_FALSE(Module1::CompareCellules("1", "abc", 2));
  EXPECT_FALSE(Module1::CompareCellules("5", "5", 1));
  EXPECT_FALSE(Module1::CompareCellules("01/01/2024", "5", 1));
  EXPECT_TRUE(Module1::CompareCellules("1", "2", 1));
  EXPECT_TRUE(Module1::CompareCellules("2", "1", 2));
}

TEST(SansPrefixe, CutsBeforeTheYear) {
  EXPECT_EQ(Module1::SansPrefixe("F-2023-0012"), "2023-0012");
  EXPECT_EQ(Module1::SansPrefixe("D2023-0012"), "2023-0012");
  EXPECT_EQ(Module1::SansPrefixe("2023-0012"), "2023-0012");
  EXPECT_EQ(Module1::SansPrefixe("abc"), "");
}

}  // namespace
