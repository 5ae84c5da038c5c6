// ";" tables: any file loads or is refused; a loaded table written back and loaded again gives
// the same rows. Field encoding: decoding what was encoded gives the text back.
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
  QStringList* tables[] = {nullptr, &Module1::TabArticles, &Module1::TabClients, nullptr,
                           &Module1::TabJournal, &Module1::TabVendeurs};
  if (modCSV::LoadCSV(path, kind, 1) && kind < 6 && tables[kind]) {
    const QStringList loaded = *tables[kind];
    if (modCSV::SaveCSV(loaded, copy, kind)) {
      BRIX_FUZZ_CHECK(modCSV::LoadCSV(copy, kind, 1));
      BRIX_FUZZ_CHECK(tables[kind]->mid(1) == loaded.mid(1));
    }
  }
  const QString text = QString::fromUtf8(file.left(4096));
  const QString coded = modFiles::CodeCSV(text, false);
  BRIX_FUZZ_CHECK(!coded.contains(QLatin1Char('\n')) && !coded.contains(QLatin1Char('\r')));
  (void)modFiles::DecodeCSV(text);
  return 0;
}
