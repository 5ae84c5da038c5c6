// Build-time generator of the font metrics read by the PDF writer: from the AFM files of the URW
// base 35 fonts it writes one AFM file per standard PDF font, named after the standard font
// (Helvetica.afm, Times-Roman.afm, ...). The text fonts get Windows-1252 character codes (each
// code's glyph found by its name); Symbol and ZapfDingbats keep the codes of their own encoding.
// Only what the writer's reader needs is written: the header keys and one "C code ; WX width ;
// N name ;" line per code, in ascending code order (the reader stops at the first line holding
// "-1 ;", so no such line is written).
//
// Usage: afmgen <folder of the URW AFM files> <output folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Glyph names of Windows-1252 codes 0x20 to 0xFF, as the PDF WinAnsiEncoding names them (0xA0
// is a space and 0xAD a hyphen there); "" marks the codes the code page leaves unassigned.
const char* const kWinAnsiNames[224] = {
    // 0x20
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",
    // 0x30
    "zero", "one", "two", "three", "four", "five", "six", "seven",
    "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question",
    // 0x40
    "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    // 0x50
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum", "underscore",
    // 0x60
    "grave", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
    // 0x70
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", "",
    // 0x80
    "Euro", "", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "", "Zcaron", "",
    // 0x90
    "", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "tilde", "trademark", "scaron", "guilsinglright", "oe", "", "zcaron", "Ydieresis",
    // 0xA0
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered",
    "macron",
    // 0xB0
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph",
    "periodcentered", "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter",
    "onehalf", "threequarters", "questiondown",
    // 0xC0
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",
    "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    // 0xD0
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    // 0xE0
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",
    "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    // 0xF0
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",
    "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",
};

struct FontJob {
  const char* name;     // standard PDF base-font name, also the output file name
  const char* family;
  const char* source;   // URW file name without ".afm"
  bool ownCodes;        // Symbol and ZapfDingbats keep their own codes
};

const FontJob kJobs[] = {
    {"Helvetica", "Helvetica", "NimbusSans-Regular", false},
    {"Helvetica-Bold", "Helvetica", "NimbusSans-Bold", false},
    {"Helvetica-Oblique", "Helvetica", "NimbusSans-Italic", false},
    {"Helvetica-BoldOblique", "Helvetica", "NimbusSans-BoldItalic", false},
    {"Courier", "Courier", "NimbusMonoPS-Regular", false},
    {"Courier-Bold", "Courier", "NimbusMonoPS-Bold", false},
    {"Courier-Oblique", "Courier", "NimbusMonoPS-Italic", false},
    {"Courier-BoldOblique", "Courier", "NimbusMonoPS-BoldItalic", false},
    {"Times-Roman", "Times", "NimbusRoman-Regular", false},
    {"Times-Bold", "Times", "NimbusRoman-Bold", false},
    {"Times-Italic", "Times", "NimbusRoman-Italic", false},
    {"Times-BoldItalic", "Times", "NimbusRoman-BoldItalic", false},
    {"Symbol", "Symbol", "StandardSymbolsPS", true},
    {"ZapfDingbats", "ZapfDingbats", "D050000L", true},
};

// Header keys copied unchanged from the source file.
const char* const kCopiedKeys[] = {"Weight", "ItalicAngle", "IsFixedPitch", "UnderlinePosition",
                                   "UnderlineThickness", "FontBBox", "CapHeight", "XHeight",
                                   "Notice"};

struct Glyph {
  int code = -1;
  std::string width;  // as written in the source (a number)
  std::string name;
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Parses one character-metrics line ("C 32 ; WX 278 ; N space ; B ... ;").
bool parseGlyph(const std::string& line, Glyph& g) {
  std::istringstream parts(line);
  std::string part;
  bool haveCode = false, haveWidth = false;
  while (std::getline(parts, part, ';')) {
    std::istringstream words(trim(part));
    std::string key, value;
    words >> key >> value;
    if (key == "C") {
      try {
        g.code = std::stoi(value);
      } catch (...) {
        return false;
      }
      haveCode = true;
    } else if (key == "WX") {
      g.width = value;
      haveWidth = !value.empty();
    } else if (key == "N") {
      g.name = value;
    }
  }
  return haveCode && haveWidth && !g.name.empty();
}

struct Source {
  std::vector<std::string> header;  // copied header lines
  std::vector<Glyph> glyphs;
};

bool readSource(const std::filesystem::path& path, Source& src) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  bool inMetrics = false;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.rfind("StartCharMetrics", 0) == 0) {
      inMetrics = true;
      continue;
    }
    if (line.rfind("EndCharMetrics", 0) == 0) break;
    if (inMetrics) {
      Glyph g;
      if (parseGlyph(line, g)) src.glyphs.push_back(g);
      continue;
    }
    if (line.rfind("Comment Copyright", 0) == 0) {
      src.header.push_back(line);
      continue;
    }
    for (const char* key : kCopiedKeys) {
      const std::string k = std::string(key) + " ";
      if (line.rfind(k, 0) == 0) src.header.push_back(line);
    }
  }
  return !src.glyphs.empty();
}

bool writeFont(const FontJob& job, const Source& src, const std::filesystem::path& outDir) {
  // Code -> glyph, ascending.
  std::map<int, Glyph> byCode;
  if (job.ownCodes) {
    for (const Glyph& g : src.glyphs)
      if (g.code >= 0 && g.code <= 255) byCode[g.code] = g;
  } else {
    std::map<std::string, Glyph> byName;
    for (const Glyph& g : src.glyphs) byName.emplace(g.name, g);
    for (int code = 0x20; code <= 0xFF; ++code) {
      const char* name = kWinAnsiNames[code - 0x20];
      if (!*name) continue;
      const auto it = byName.find(name);
      if (it == byName.end()) {
        std::cerr << "afmgen: glyph " << name << " missing in " << job.source << ".afm\n";
        return false;
      }
      Glyph g = it->second;
      g.code = code;
      byCode[code] = g;
    }
  }

  std::ostringstream out;
  out << "StartFontMetrics 4.1\n";
  out << "Comment Metrics of the standard PDF font " << job.name << ", made at build time from "
      << job.source << ".afm.\n";
  out << "Comment Character codes: "
      << (job.ownCodes ? "the font's own encoding." : "Windows-1252.") << "\n";
  for (const std::string& h : src.header)
    if (h.rfind("Comment", 0) == 0) out << h << "\n";
  out << "FontName " << job.name << "\n";
  std::string full = job.name;
  std::replace(full.begin(), full.end(), '-', ' ');
  out << "FullName " << full << "\n";
  out << "FamilyName " << job.family << "\n";
  for (const std::string& h : src.header)
    if (h.rfind("Comment", 0) != 0) out << h << "\n";
  out << "EncodingScheme " << (job.ownCodes ? "FontSpecific" : "WinAnsiEncoding") << "\n";
  out << "StartCharMetrics " << byCode.size() << "\n";
  for (const auto& [code, g] : byCode)
    out << "C " << code << " ; WX " << g.width << " ; N " << g.name << " ;\n";
  out << "EndCharMetrics\n";
  out << "EndFontMetrics\n";

  const std::string text = out.str();
  if (text.find("-1 ;") != std::string::npos) {
    std::cerr << "afmgen: " << job.name << ": a line would stop the reader early\n";
    return false;
  }
  // Written beside the target, then renamed over it, so that a failed run leaves no half file.
  const std::filesystem::path target = outDir / (std::string(job.name) + ".afm");
  const std::filesystem::path tmp = outDir / (std::string(job.name) + ".afm.part");
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, target, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: afmgen <URW AFM folder> <output folder>\n";
    return 2;
  }
  const std::filesystem::path inDir = argv[1];
  const std::filesystem::path outDir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "afmgen: cannot create " << outDir << ": " << ec.message() << "\n";
    return 1;
  }
  for (const FontJob& job : kJobs) {
    Source src;
    const auto path = inDir / (std::string(job.source) + ".afm");
    if (!readSource(path, src)) {
      std::cerr << "afmgen: cannot read the metrics of " << path << "\n";
      return 1;
    }
    if (!writeFont(job, src, outDir)) {
      std::cerr << "afmgen: cannot write " << job.name << ".afm in " << outDir << "\n";
      return 1;
    }
  }
  return 0;
}
