// The journal read again after its file changed: whatever the old and the new file hold, the read
// that keeps the unchanged start and end of the old one gives exactly what a fresh read of the new
// file gives: the same table and count, the same rows of a number, and the same file when the
// table is written back (the rows kept out by the year limit included).
#include <QFile>

#include <cstdio>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "fuzz/harness.h"
#include "platform/atomicfile.h"

namespace {

struct Lecture {
  bool lu = false;
  QStringList table;
  int nombre = 0;
  std::vector<int> rangs;
  QByteArray ecrit;  // the file written back from the table
};

// Writes bytes as a new version of path (a new file renamed over the old one, as every save).
bool Ecrit(const QString& path, const QByteArray& bytes) {
  QString erreur;
  return platform::writeFileAtomic(path, bytes, &erreur);
}

// Forgets the journal kept from the last read: the next read of any file is a fresh one.
void Oublie() { modCSV::LoadCSV(brixfuzz::folder() + QStringLiteral("/absent.csv"), 4); }

Lecture Releve(const QString& path, bool lu, const QString& numero) {
  Lecture l;
  l.lu = lu;
  if (!lu) return l;
  l.table = Module1::TabJournal;
  l.nombre = Module1::NbJournal;
  l.rangs = modCSV::RangsJournal(numero);
  if (modCSV::SaveCSV(Module1::TabJournal, path, 4)) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) l.ecrit = f.readAll();
  }
  return l;
}

}  // namespace

BRIX_FUZZ_TARGET(journal) {
  brixfuzz::application();
  static const bool quiet = (core::MsgBox = [](const QString&, int, const QString&) { return 1; }, true);
  (void)quiet;
  if (size < 2) return 0;
  // The first byte: bit 0 the year limit, the rest which row's number is asked. Then the old
  // file, a NUL, and the new file.
  Module1::bJournalLimite = (data[0] & 1) != 0;
  const int choix = data[0] >> 1;
  const QByteArray reste = brixfuzz::bytes(data + 1, size - 1);
  const qsizetype nul = reste.indexOf('\0');
  const QByteArray avant = nul < 0 ? QByteArray() : reste.left(nul);
  const QByteArray apres = nul < 0 ? reste : reste.mid(nul + 1);
  const QString path = brixfuzz::folder() + QStringLiteral("/Journal.csv");
  const QString temoin = brixfuzz::folder() + QStringLiteral("/Temoin.csv");

  // The old file read, and a number of its rows asked, so that its rows are kept by number too.
  Oublie();
  if (!Ecrit(path, avant)) return 0;
  QString numero = QStringLiteral("F-1");
  if (modCSV::LoadCSV(path, 4) && Module1::NbJournal > 0) {
    const QString rang = Module1::TabJournal.value(1 + choix % Module1::NbJournal);
    numero = Module1::ChampVue(2, rang).toString();
  }
  (void)modCSV::RangsJournal(numero);

  // The new file read over it, and the same file read afresh under another name.
  if (!Ecrit(path, apres)) return 0;
  const Lecture relue = Releve(path, modCSV::LoadCSV(path, 4), numero);
  Oublie();
  if (!Ecrit(temoin, apres)) return 0;
  const Lecture fraiche = Releve(temoin, modCSV::LoadCSV(temoin, 4), numero);

  BRIX_FUZZ_CHECK(relue.lu == fraiche.lu);
  BRIX_FUZZ_CHECK(relue.table == fraiche.table);
  BRIX_FUZZ_CHECK(relue.nombre == fraiche.nombre);
  BRIX_FUZZ_CHECK(relue.rangs == fraiche.rangs);
  BRIX_FUZZ_CHECK(relue.ecrit == fraiche.ecrit);
  return 0;
}
