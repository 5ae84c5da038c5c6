// Speed of the PDF writer: a 200-page document of text, cells and lines written with kwfPDF, and
// the same text, boxes and lines written with libharu (when the build found it) for comparison.
// Both write uncompressed files into a temporary folder; kwfPDF's write is atomic (flushed to
// disk and renamed), libharu's is a plain write.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "pdf/kwfPDF.h"

#ifdef BRIX_HAVE_HPDF
#include <hpdf.h>
#endif

namespace {

constexpr int kPages = 200;
constexpr int kTextLines = 40;  // free text lines a page
constexpr int kCells = 8;       // wrapped cells a page
constexpr int kRules = 20;      // horizontal and vertical lines a page

// The texts of a page: invoice-like lines and longer descriptions that wrap in their cells.
struct PageText {
  std::vector<std::string> lines;
  std::vector<std::string> cells;
};

const std::vector<PageText>& pageTexts() {
  static const std::vector<PageText> texts = [] {
    std::vector<PageText> out(kPages);
    for (int p = 0; p < kPages; ++p) {
      for (int l = 0; l < kTextLines; ++l)
        out[size_t(p)].lines.push_back("Ligne " + std::to_string(l + 1) + " de la page " +
                                       std::to_string(p + 1) + " : article " +
                                       std::to_string(1000 + l) + ", quantite 12, prix 45.90");
      for (int c = 0; c < kCells; ++c)
        out[size_t(p)].cells.push_back(
            "Description de l'article " + std::to_string(c + 1) +
            " avec un texte assez long pour etre coupe sur plusieurs lignes dans sa cellule");
    }
    return out;
  }();
  return texts;
}

void BM_kwfPDF_200Pages(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = dir.filePath("kwf.pdf");
  const auto& texts = pageTexts();
  for (auto _ : state) {
    kwfPDF pdf;
    pdf.PDFSetUnit(0);  // points, as libharu
    pdf.PDFFileName(file);
    pdf.PDFBeginDoc();
    for (int p = 0; p < kPages; ++p) {
      const PageText& page = texts[size_t(p)];
      pdf.PDFSetFont(0, 9, 0);
      for (int l = 0; l < kTextLines; ++l)
        pdf.PDFTextOut(QString::fromStdString(page.lines[size_t(l)]), 20, 40 + l * 11);
      pdf.PDFSetBorder(1);
      for (int c = 0; c < kCells; ++c) {
        pdf.PDFSetBorder(1);
        pdf.PDFCell(QString::fromStdString(page.cells[size_t(c)]), 50 + (c % 2) * 250,
                    500 + (c / 2) * 70, 240, 11);
      }
      for (int r = 0; r < kRules; ++r) {
        pdf.PDFDrawLineHor(40, 480 + r * 15, 500);
        pdf.PDFDrawLineVer(40 + r * 25, 480, 290);
      }
      if (p + 1 < kPages) {
        pdf.PDFEndPage();
        pdf.PDFNewPage();
      }
    }
    pdf.PDFEndDoc();
  }
  state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_kwfPDF_200Pages)->Unit(benchmark::kMillisecond);

#ifdef BRIX_HAVE_HPDF
void hpdfError(HPDF_STATUS, HPDF_STATUS, void*) {}

void BM_libharu_200Pages(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("haru.pdf").toStdString();
  const auto& texts = pageTexts();
  for (auto _ : state) {
    HPDF_Doc pdf = HPDF_New(hpdfError, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
    HPDF_Font font = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
    for (int p = 0; p < kPages; ++p) {
      const PageText& page = texts[size_t(p)];
      HPDF_Page pg = HPDF_AddPage(pdf);
      HPDF_Page_SetSize(pg, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
      const float height = HPDF_Page_GetHeight(pg);
      HPDF_Page_BeginText(pg);
      HPDF_Page_SetFontAndSize(pg, font, 9);
      for (int l = 0; l < kTextLines; ++l)
        HPDF_Page_TextOut(pg, 20, height - 40 - l * 11, page.lines[size_t(l)].c_str());
      HPDF_Page_EndText(pg);
      for (int c = 0; c < kCells; ++c) {
        const float x = 50 + (c % 2) * 250, top = height - (500 + (c / 2) * 70);
        HPDF_Page_Rectangle(pg, x, top - 44, 240, 44);
        HPDF_Page_Stroke(pg);
        HPDF_Page_BeginText(pg);
        HPDF_Page_TextRect(pg, x + 3, top, x + 237, top - 44, page.cells[size_t(c)].c_str(),
                           HPDF_TALIGN_LEFT, nullptr);
        HPDF_Page_EndText(pg);
      }
      for (int r = 0; r < kRules; ++r) {
        HPDF_Page_MoveTo(pg, 40, height - (480 + r * 15));
        HPDF_Page_LineTo(pg, 540, height - (480 + r * 15));
        HPDF_Page_Stroke(pg);
        HPDF_Page_MoveTo(pg, 40 + r * 25, height - 480);
        HPDF_Page_LineTo(pg, 40 + r * 25, height - 770);
        HPDF_Page_Stroke(pg);
      }
    }
    HPDF_SaveToFile(pdf, file.c_str());
    HPDF_Free(pdf);
  }
  state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_libharu_200Pages)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
