// The document file as the main window reads it (vur::Charge): whatever the file holds, the reader
// answers without crashing, keeps at most the editor's line limit, reads a file on disk exactly as
// the same bytes in memory, and a document it accepts is written back into a file that reads as
// the same document (every value as it was read: quotes, blanks, line breaks and long values).
#include <QFile>

#include <cstdio>

#include "document/vur.h"
#include "fuzz/harness.h"

namespace {

bool Pareil(const vur::Lecture& a, const vur::Lecture& b) {
  return a.refus == b.refus && vur::Ecrit(a.doc) == vur::Ecrit(b.doc);
}

}  // namespace

BRIX_FUZZ_TARGET(document) {
  const QByteArray octets = brixfuzz::bytes(data, size);
  const vur::Lecture lue = vur::Analyse(octets);
  BRIX_FUZZ_CHECK(lue.doc.Lignes.size() <= size_t(vur::LignesMax));
  BRIX_FUZZ_CHECK(lue.lu() || lue.doc.Lignes.empty());

  // The same bytes in a file, through the reader of the open command.
  const QString chemin = brixfuzz::folder() + QStringLiteral("/Client_F-2024-1_20240101.vur");
  {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
      return 0;
  }
  BRIX_FUZZ_CHECK(Pareil(vur::Charge(chemin), lue));
  if (!lue.lu()) return 0;

  // Written and read again: the same document.
  const QByteArray ecrit = vur::Ecrit(lue.doc);
  const vur::Lecture relue = vur::Analyse(ecrit);
  BRIX_FUZZ_CHECK(relue.lu());
  BRIX_FUZZ_CHECK(vur::Ecrit(relue.doc) == ecrit);
  return 0;
}
