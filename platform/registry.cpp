// The registry key store: one INI file whose sections are keys ("HKCU\Software\…") and whose
// lines are values "name=type:hex bytes" ("@" names the default value). Names match without
// regard to case; every write rewrites the store atomically.
#include "platform/registry.h"

#include <QDir>

#include "platform/ini.h"
#include "platform/paths.h"

namespace platform::registry {
namespace {

// "Software/Halvern\\Brix\" -> "HKCU\Software\Halvern\Brix".
QString sectionOf(Root root, const QString& keyPath) {
  QString path = keyPath;
  path.replace(u'/', u'\\');
  const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
  QString out = root == Root::CurrentUser ? QStringLiteral("HKCU") : QStringLiteral("HKCR");
  for (const QString& p : parts) out += u'\\' + p.trimmed();
  return out;
}

// A value name as an INI key: characters the INI syntax gives a meaning to are written %XX;
// the default value (empty name) is "@".
QString keyOfName(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("@");
  QString out;
  for (const QChar c : name) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u == ' ' || u == '%' || u == '=' || u == ';' || u == '[' || u == ']' ||
        u == '"' || u == '\'' || u == '@')
      out += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
    else
      out += c;
  }
  return out;
}

std::optional<Value> parseValue(const QString& text) {
  const qsizetype colon = text.indexOf(u':');
  if (colon <= 0) return std::nullopt;
  bool ok = false;
  const int type = text.left(colon).toInt(&ok);
  if (!ok) return std::nullopt;
  const QByteArray hex = text.mid(colon + 1).toLatin1();
  const QByteArray data = QByteArray::fromHex(hex);
  if (data.toHex() != hex.toLower()) return std::nullopt;  // not clean hexadecimal
  return Value{type, data};
}

bool keyIn(const ini::IniDocument& doc, const QString& section) {
  if (doc.hasSection(section)) return true;
  const QString prefix = section + u'\\';
  for (const QString& s : doc.sectionNames())
    if (s.startsWith(prefix, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

QString storePath() { return paths::configHome() + QStringLiteral("/Brix/registry.ini"); }

bool keyExists(Root root, const QString& keyPath) {
  ini::IniDocument doc;
  doc.load(storePath());
  return keyIn(doc, sectionOf(root, keyPath));
}

bool createKey(Root root, const QString& keyPath) {
  ini::IniDocument doc;
  const QString store = storePath();
  if (!doc.load(store) && paths::exists(store)) return false;  // unreadable store: keep it
  const QString section = sectionOf(root, keyPath);
  if (doc.hasSection(section)) return true;
  // Parents first, so that the file reads as a tree.
  const QStringList parts = section.split(u'\\');
  QString cur = parts.first();
  for (qsizetype i = 1; i < parts.size(); ++i) {
    cur += u'\\' + parts[i];
    doc.addSection(cur);
  }
  QDir().mkpath(paths::configHome() + QStringLiteral("/Brix"));
  return doc.save(store);
}

std::optional<Value> queryValue(Root root, const QString& keyPath, const QString& name) {
  ini::IniDocument doc;
  if (!doc.load(storePath())) return std::nullopt;
  const auto text = doc.value(sectionOf(root, keyPath), keyOfName(name));
  if (!text) return std::nullopt;
  return parseValue(*text);
}

int setValue(Root root, const QString& keyPath, const QString& name, const Value& value) {
  ini::IniDocument doc;
  const QString store = storePath();
  if (!doc.load(store)) return paths::exists(store) ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
  const QString section = sectionOf(root, keyPath);
  if (!keyIn(doc, section)) return ERROR_FILE_NOT_FOUND;
  doc.setValue(section, keyOfName(name),
               QString::number(value.type) + u':' + QString::fromLatin1(value.data.toHex()));
  return doc.save(store) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace platform::registry
