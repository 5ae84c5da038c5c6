// The INI engine: parses a settings file into lines grouped by section, keeps every line it does
// not understand as it stands, and writes the whole file back atomically in Windows-1252, CR LF.
#include "platform/ini.h"

#include <QFile>
#include <QFileInfo>

#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"

namespace platform::ini {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString trimBlanks(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && isBlank(text[b])) ++b;
  while (e > b && isBlank(text[e - 1])) --e;
  return text.mid(b, e - b);
}

bool sameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line; empty for comments and other lines.
QString keyOf(const QString& trimmed) {
  if (trimmed.startsWith(u';')) return {};
  const qsizetype eq = trimmed.indexOf(u'=');
  if (eq <= 0) return {};
  return trimBlanks(trimmed.left(eq));
}

// The value of a key line: blanks trimmed, one pair of surrounding quotes stripped.
QString valueOf(const QString& line) {
  QString v = trimBlanks(line.mid(line.indexOf(u'=') + 1));
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return v;
}

// Reads an existing file. existed is false for a missing file (not an error); an existing file
// that cannot be read gives false.
bool readExisting(const QString& path, QByteArray& bytes, bool& existed) {
  existed = QFileInfo::exists(path);
  bytes.clear();
  if (!existed) return true;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  bytes = f.readAll();
  return f.error() == QFileDevice::NoError;
}

}  // namespace

bool IniDocument::load(const QString& path) {
  QByteArray bytes;
  bool existed = false;
  if (!readExisting(paths::resolve(path), bytes, existed) || !existed) {
    parse({});
    return false;
  }
  parse(bytes);
  return true;
}

void IniDocument::parse(const QByteArray& bytes) {
  preamble_.clear();
  sections_.clear();
  const QString text = cp1252::decode(bytes);
  const qsizetype n = text.size();
  qsizetype start = 0;
  while (start < n) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QString line = text.mid(start, end - start);
    // The line ends with CR LF, LF or CR.
    start = end;
    if (start < n) start += (text[start] == u'\r' && start + 1 < n && text[start + 1] == u'\n') ? 2 : 1;

    const QString trimmed = trimBlanks(line);
    if (trimmed.startsWith(u'[')) {
      const qsizetype close = trimmed.indexOf(u']');
      const QString name = trimBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
      sections_.push_back({name, line, {}});
    } else {
      Line l{line, keyOf(trimmed)};
      (sections_.empty() ? preamble_ : sections_.back().lines).push_back(std::move(l));
    }
  }
}

QByteArray IniDocument::serialize() const {
  QString out;
  const auto crlf = QLatin1String("\r\n");
  for (const Line& l : preamble_) out += l.text + crlf;
  for (const Section& s : sections_) {
    out += s.header + crlf;
    for (const Line& l : s.lines) out += l.text + crlf;
  }
  return cp1252::encode(out);
}

bool IniDocument::save(const QString& path, QString* error) const {
  return writeFileAtomic(paths::resolve(path), serialize(), error);
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
  const QString k = trimBlanks(key);
  for (const Section& s : sections_) {
    if (!sameName(s.name, trimBlanks(section))) continue;
    for (const Line& l : s.lines)
      if (!l.key.isEmpty() && sameName(l.key, k)) return valueOf(l.text);
  }
  return std::nullopt;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& rawValue) {
  const QString sec = trimBlanks(section);
  const QString k = trimBlanks(key);
  // A line break would end the line in the file and let the rest of the value pose as other
  // lines: every break is stored as ";&;", the mark the program reads back as a line break.
  QString value = rawValue;
  if (value.contains(u'\r') || value.contains(u'\n')) {
    value.replace(QLatin1String("\r\n"), QLatin1String(";&;"));
    value.replace(u'\r', QLatin1String(";&;"));
    value.replace(u'\n', QLatin1String(";&;"));
  }
  for (Section& s : sections_) {
    if (!sameName(s.name, sec)) continue;
    for (Line& l : s.lines) {
      if (!l.key.isEmpty() && sameName(l.key, k)) {
        l.text = l.key + u'=' + value;
        return;
      }
    }
  }
  addSection(sec);
  Section* target = findSection(sec);
  // After the last key of the section; with no key, after its last non-blank line. Blank lines
  // that close the section stay after the new key.
  qsizetype at = -1;
  for (qsizetype i = 0; i < qsizetype(target->lines.size()); ++i)
    if (!target->lines[size_t(i)].key.isEmpty()) at = i;
  if (at < 0)
    for (qsizetype i = 0; i < qsizetype(target->lines.size()); ++i)
      if (!trimBlanks(target->lines[size_t(i)].text).isEmpty()) at = i;
  target->lines.insert(target->lines.begin() + (at + 1), Line{k + u'=' + value, k});
}

void IniDocument::addSection(const QString& section) {
  const QString sec = trimBlanks(section);
  if (!findSection(sec)) sections_.push_back({sec, u'[' + sec + u']', {}});
}

void IniDocument::removeKey(const QString& section, const QString& key) {
  const QString k = trimBlanks(key);
  for (Section& s : sections_) {
    if (!sameName(s.name, trimBlanks(section))) continue;
    std::erase_if(s.lines, [&](const Line& l) { return !l.key.isEmpty() && sameName(l.key, k); });
  }
}

void IniDocument::removeSection(const QString& section) {
  const QString sec = trimBlanks(section);
  std::erase_if(sections_, [&](const Section& s) { return sameName(s.name, sec); });
}

bool IniDocument::hasSection(const QString& section) const { return findSection(section); }

QStringList IniDocument::sectionNames() const {
  QStringList out;
  for (const Section& s : sections_) out << s.name;
  return out;
}

QStringList IniDocument::keyNames(const QString& section) const {
  QStringList out;
  for (const Section& s : sections_) {
    if (!sameName(s.name, trimBlanks(section))) continue;
    for (const Line& l : s.lines)
      if (!l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive)) out << l.key;
  }
  return out;
}

IniDocument::Section* IniDocument::findSection(const QString& name) {
  const QString n = trimBlanks(name);
  for (Section& s : sections_)
    if (sameName(s.name, n)) return &s;
  return nullptr;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const {
  return const_cast<IniDocument*>(this)->findSection(name);
}

// ---- One-call forms -----------------------------------------------------------------------------

namespace {

// Loads file, lets change edit the document, and writes it back when its bytes changed.
// A file that exists but cannot be read is never written over.
template <typename Change>
bool rewrite(const QString& file, bool createMissing, Change change) {
  const QString path = paths::resolve(file);
  QByteArray before;
  bool existed = false;
  if (!readExisting(path, before, existed)) return false;
  if (!existed && !createMissing) return true;
  IniDocument doc;
  doc.parse(before);
  change(doc);
  const QByteArray after = doc.serialize();
  if (existed && after == before) return true;
  return writeFileAtomic(path, after);
}

}  // namespace

std::optional<QString> readValue(const QString& file, const QString& section, const QString& key) {
  IniDocument doc;
  if (!doc.load(file)) return std::nullopt;
  return doc.value(section, key);
}

bool writeValue(const QString& file, const QString& section, const QString& key,
                const QString& value) {
  return rewrite(file, true, [&](IniDocument& d) { d.setValue(section, key, value); });
}

bool removeSection(const QString& file, const QString& section) {
  return rewrite(file, false, [&](IniDocument& d) { d.removeSection(section); });
}

bool removeKey(const QString& file, const QString& section, const QString& key) {
  return rewrite(file, false, [&](IniDocument& d) { d.removeKey(section, key); });
}

QStringList sectionNames(const QString& file) {
  IniDocument doc;
  doc.load(file);
  return doc.sectionNames();
}

QStringList keyNames(const QString& file, const QString& section) {
  IniDocument doc;
  doc.load(file);
  return doc.keyNames(section);
}

}  // namespace platform::ini
