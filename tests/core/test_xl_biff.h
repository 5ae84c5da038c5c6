// Test helper: writes small ".xls" workbooks (BIFF8 records in a compound file) so that the
// workbook readers can be tested on files made here. Cells hold texts (kept in the shared string
// table as UTF-16) or numbers; every worksheet is a plain grid without formats.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstring>
#include <map>
#include <utility>

namespace biff {

struct Cellule {
  int row;  // from 1
  int col;  // from 1
  QVariant value;  // QString or double
};
struct Feuille {
  QString name;
  QVector<Cellule> cells;
};

namespace detail {

inline void u16(QByteArray& b, quint16 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
inline void u32(QByteArray& b, quint32 v) {
  u16(b, quint16(v & 0xFFFF));
  u16(b, quint16(v >> 16));
}
inline void record(QByteArray& b, quint16 type, const QByteArray& data) {
  u16(b, type);
  u16(b, quint16(data.size()));
  b.append(data);
}
inline QByteArray bof(quint16 kind) {
  QByteArray d;
  u16(d, 0x0600);  // BIFF8
  u16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  u16(d, 0x0DBB);
  u16(d, 0x07CC);
  u32(d, 0);
  u32(d, 0x06);
  return d;
}
// Unicode string: character count (8 or 16 bits), flag 1 (UTF-16), then the characters.
inline QByteArray unicode(const QString& s, bool count16) {
  QByteArray d;
  if (count16)
    u16(d, quint16(s.size()));
  else
    d.append(char(s.size()));
  d.append(char(1));
  for (QChar c : s) u16(d, c.unicode());
  return d;
}

// The "Workbook" stream.
inline QByteArray workbook(const QVector<Feuille>& sheets) {
  QStringList sst;
  std::map<QString, int> index;
  for (const auto& f : sheets)
    for (const auto& c : f.cells)
      if (c.value.typeId() == QMetaType::QString && !index.count(c.value.toString())) {
        index[c.value.toString()] = int(sst.size());
        sst << c.value.toString();
      }

  // Worksheet substreams first, so that the globals can give their offsets.
  QVector<QByteArray> subs;
  for (const auto& f : sheets) {
    QByteArray s;
    record(s, 0x0809, bof(0x0010));
    int rows = 0, cols = 0;
    for (const auto& c : f.cells) {
      rows = std::max(rows, c.row);
      cols = std::max(cols, c.col);
    }
    QByteArray dim;
    u32(dim, 0);
    u32(dim, quint32(rows));
    u16(dim, 0);
    u16(dim, quint16(cols));
    u16(dim, 0);
    record(s, 0x0200, dim);
    for (const auto& c : f.cells) {
      QByteArray d;
      u16(d, quint16(c.row - 1));
      u16(d, quint16(c.col - 1));
      u16(d, 15);  // the default cell format
      if (c.value.typeId() == QMetaType::QString) {
        u32(d, quint32(index[c.value.toString()]));
        record(s, 0x00FD, d);  // LABELSST
      } else {
        const double v = c.value.toDouble();
        char raw[8];
        std::memcpy(raw, &v, 8);
        d.append(raw, 8);
        record(s, 0x0203, d);  // NUMBER
      }
    }
    record(s, 0x000A, {});
    subs << s;
  }

  auto globals = [&](const QVector<quint32>& offsets, int padding) {
    QByteArray g;
    record(g, 0x0809, bof(0x0005));
    QByteArray cp;
    u16(cp, 0x04B0);  // UTF-16 code page
    record(g, 0x0042, cp);
    // Padding keeps the stream above the 4096-byte mini-stream limit of the compound file.
    for (int i = 0; i < padding; ++i) record(g, 0x005C, QByteArray(112, ' '));
    // Cell formats: 16 formats, index 15 (the default of cells) is "General".
    for (int i = 0; i < 16; ++i) {
      QByteArray xf;
      u16(xf, 0);                                  // font
      u16(xf, 0);                                  // number format: General
      u16(xf, i < 15 ? 0xFFF5 : 0x0001);           // style or cell format
      u16(xf, 0x0020);
      u32(xf, 0);
      u32(xf, 0);
      u32(xf, 0);
      u16(xf, 0);
      record(g, 0x00E0, xf);
    }
    for (int i = 0; i < sheets.size(); ++i) {
      QByteArray bs;
      u32(bs, offsets.value(i));
      u16(bs, 0);
      bs.append(unicode(sheets[i].name, false));
      record(g, 0x0085, bs);
    }
    QByteArray sstData;
    u32(sstData, quint32(sst.size()));
    u32(sstData, quint32(sst.size()));
    for (const QString& s : sst) sstData.append(unicode(s, true));
    record(g, 0x00FC, sstData);
    record(g, 0x000A, {});
    return g;
  };

  int padding = 0;
  QByteArray g = globals(QVector<quint32>(sheets.size(), 0), 0);
  int total = g.size();
  for (const auto& s : subs) total += s.size();
  if (total < 4200) padding = (4200 - total) / 116 + 1;
  g = globals(QVector<quint32>(sheets.size(), 0), padding);
  QVector<quint32> offsets;
  quint32 pos = quint32(g.size());
  for (const auto& s : subs) {
    offsets << pos;
    pos += quint32(s.size());
  }
  QByteArray out = globals(offsets, padding);
  for (const auto& s : subs) out.append(s);
  return out;
}

}  // namespace detail

// A compound file with one "Workbook" stream, 512-byte sectors, no mini stream.
inline QByteArray classeur(const QVector<Feuille>& sheets) {
  using namespace detail;
  QByteArray stream = workbook(sheets);
  const quint32 streamSize = quint32(stream.size());
  const int nStream = int((stream.size() + 511) / 512);
  stream.append(QByteArray(nStream * 512 - stream.size(), '\0'));
  const quint32 dirSector = quint32(nStream);
  const quint32 fatSector = dirSector + 1;
  const quint32 END = 0xFFFFFFFE, FREE = 0xFFFFFFFF, FATSECT = 0xFFFFFFFD;

  QByteArray h;
  h.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
  h.append(QByteArray(16, '\0'));
  u16(h, 0x003E);
  u16(h, 0x0003);
  u16(h, 0xFFFE);
  u16(h, 9);
  u16(h, 6);
  h.append(QByteArray(6, '\0'));
  u32(h, 0);          // directory sectors (version 3: 0)
  u32(h, 1);          // FAT sectors
  u32(h, dirSector);  // first directory sector
  u32(h, 0);
  u32(h, 4096);  // mini stream cutoff
  u32(h, END);   // first mini FAT sector
  u32(h, 0);
  u32(h, END);  // first DIFAT sector
  u32(h, 0);
  u32(h, fatSector);
  for (int i = 1; i < 109; ++i) u32(h, FREE);

  auto entry = [](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    for (QChar c : name) u16(e, c.unicode());
    u16(e, 0);
    e.append(QByteArray(64 - e.size(), '\0'));
    u16(e, quint16((name.size() + 1) * 2));
    e.append(char(type));
    e.append(char(1));  // black
    u32(e, 0xFFFFFFFF);
    u32(e, 0xFFFFFFFF);
    u32(e, child);
    e.append(QByteArray(16 + 4 + 16, '\0'));
    u32(e, start);
    u32(e, size);
    u32(e, 0);
    return e;
  };
  QByteArray dir;
  dir.append(entry(QStringLiteral("Root Entry"), 5, 1, END, 0));
  dir.append(entry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 0, streamSize));
  QByteArray vide(128, '\0');
  std::memset(vide.data() + 68, 0xFF, 12);
  dir.append(vide);
  dir.append(vide);

  QByteArray fat;
  for (int i = 0; i < nStream; ++i) u32(fat, i + 1 < nStream ? quint32(i + 1) : END);
  u32(fat, END);      // directory
  u32(fat, FATSECT);  // the FAT itself
  while (fat.size() < 512) u32(fat, FREE);

  return h + stream + dir + fat;
}

// A workbook of one worksheet whose rows are given as lists of cell texts ("" = no cell).
inline QByteArray classeurTextes(const QVector<QStringList>& rows) {
  Feuille f{QStringLiteral("Feuil1"), {}};
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].isEmpty()) f.cells.push_back({r + 1, c + 1, rows[r][c]});
  return classeur({f});
}

}  // namespace biff
