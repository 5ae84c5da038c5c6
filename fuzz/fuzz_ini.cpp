// Settings files: any bytes parse; writing the parsed document and reading it again gives the
// same document; a value written is read back as the Windows functions give it.
#include <cstdio>

#include "fuzz/harness.h"
#include "platform/ini.h"

BRIX_FUZZ_TARGET(ini) {
  using platform::ini::IniDocument;
  const QByteArray in = brixfuzz::bytes(data, size);
  IniDocument doc;
  doc.parse(in);
  const QByteArray once = doc.serialize();
  IniDocument again;
  again.parse(once);
  BRIX_FUZZ_CHECK(again.serialize() == once);
  BRIX_FUZZ_CHECK(again.sectionNames() == doc.sectionNames());

  // Every key of every section reads; a new value written reads back trimmed.
  const QStringList sections = doc.sectionNames();
  for (const QString& s : sections)
    for (const QString& k : doc.keyNames(s)) BRIX_FUZZ_CHECK(doc.value(s, k).has_value());
  const QString section = sections.isEmpty() ? QStringLiteral("A") : sections.first();
  doc.setValue(section, QStringLiteral("Cle"), QStringLiteral("  valeur 1 "));
  const auto v = doc.value(section, QStringLiteral("Cle"));
  BRIX_FUZZ_CHECK(v && *v == QStringLiteral("valeur 1"));
  IniDocument written;
  written.parse(doc.serialize());
  const auto w = written.value(section, QStringLiteral("Cle"));
  BRIX_FUZZ_CHECK(w && *w == QStringLiteral("valeur 1"));
  return 0;
}
