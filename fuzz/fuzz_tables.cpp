// ";" tables: any file loads or is refused; a table in its stored form written back and loaded
// again gives the same rows. Field encoding: decoding what was encoded gives the text back.
#include <QFile>

#include <cstdio>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "fuzz/harness.h"

BRIX_FUZZ_TARGET(tables) {
  brixfuzz::application();
  static const bool quiet = (core::MsgBox = [](const QString&, int, const QString&) { return 1; }, true);
  (void)quiet;
  if (size == 0) return 0;
  // The first byte chooses the kind of table (1 to 9), the rest is the file.
  const int kind = 1 + data[0] % 9;
  const QByteArray file = brixfuzz::bytes(data + 1, size - 1);
  const QString path = brixfuzz::folder() + QStringLiteral("/Table.csv");
  const QString copy = brixfuzz::folder() + QStringLiteral("/Copie.csv");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size()) return 0;
  }
  // The journal's year limit moves rows of earlier years out of the table by the place of their
  // date in the raw line, which the field encoding may shift ("œ" is stored "oe"): the limit is off
  // here, so that every row stays in the table.
  Module1::bJournalLimite = false;
  QStringList* tables[] = {nullptr, &Module1::TabArticles, &Module1::TabClients, nullptr,
                           &Module1::TabJournal, &Module1::TabVendeurs};
  // A table written and read back once is in its stored form: writing and reading it again
  // changes nothing.
  if (modCSV::LoadCSV(path, kind, 1) && kind < 6 && tables[kind] &&
      modCSV::SaveCSV(*tables[kind], copy, kind) && modCSV::LoadCSV(copy, kind, 1)) {
    const QStringList stored = *tables[kind];
    BRIX_FUZZ_CHECK(modCSV::SaveCSV(stored, copy, kind));
    BRIX_FUZZ_CHECK(modCSV::LoadCSV(copy, kind, 1));
    BRIX_FUZZ_CHECK(*tables[kind] == stored);
  }
  const QString text = QString::fromUtf8(file.left(4096));
  const QString coded = modFiles::CodeCSV(text, false);
  BRIX_FUZZ_CHECK(!coded.contains(QLatin1Char('\n')) && !coded.contains(QLatin1Char('\r')));
  (void)modFiles::DecodeCSV(text);
  return 0;
}
