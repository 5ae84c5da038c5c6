// INI files with the rules of the Windows profile functions that the program was written against:
// section and key names match without regard to case; a written key replaces its value in place,
// a new key goes at the end of its section, a new section at the end of the file; surrounding
// blanks of names and values are trimmed and one pair of surrounding quotes is stripped on reading;
// leading blanks of a written value are dropped; of two equal keys, and of two equal sections, the
// first wins (reads and writes go to it alone). A file is written back in the form it was read in
// (Windows-1252, UTF-8 with or without its mark, UTF-16 with its mark: cp1252.h), each line it
// did not change with its own line end; a new file is Windows-1252 with CR LF line ends. Every
// write is atomic (atomicfile.h).
//
// `IniDocument` parses a file once and writes it once. The free functions read and write one key
// a call, as the profile functions do; they keep the last parsed document of the few files read
// most recently and use it again while the file is unchanged (one stat() a call; see ini.cpp), so
// that a value written by this program or another one is seen by the next read.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/cp1252.h"

namespace platform::ini {

class IniDocument {
 public:
  IniDocument() = default;
  // Reads path; a missing or unreadable file gives an empty document and false.
  bool load(const QString& path);
  // Parses the bytes of a file, in the form cp1252::detectForm() gives. With sautsDansLesValeurs
  // (a file read whole and never written back through this document, such as a quote or
  // invoice), a line break of another kind than the one that ends the file's first line (a lone
  // LF or CR among CR LF lines, CR LF among LF lines), within a key's line and followed by
  // neither a section's line nor a key's ("Name=…"), belongs to the key's value: it is read as
  // ";&;", the stored line break.
  void parse(const QByteArray& bytes, bool sautsDansLesValeurs = false);
  // The form the bytes were read in, which serialize() writes.
  const cp1252::TextForm& form() const { return form_; }
  QByteArray serialize() const;
  // Atomic write of the whole document; false (and error) on failure, the old file left whole.
  // What stands under the name is taken as nom says (platform/atomicfile.h).
  bool save(const QString& path, QString* error = nullptr, NomFichier nom = NomFichier::Donne) const;
  // The same, returning the write's warnings (a folder the system did not confirm) to the caller.
  ResultatEcriture enregistre(const QString& path, NomFichier nom = NomFichier::Donne) const;

  // The value as stored (trimmed, one pair of quotes stripped); nullopt when the key is missing.
  // The first call after a change indexes every key, so that many reads of one document cost
  // one pass over it (a document is not shared between threads while it is read).
  std::optional<QString> value(const QString& section, const QString& key) const;
  // Creates the section and the key as needed; replaces an existing value in place. A line
  // break left in value (callers encode them) is stored as ";&;" so that it never splits the line.
  void setValue(const QString& section, const QString& key, const QString& value);
  void removeKey(const QString& section, const QString& key);
  // Appends an empty section at the end of the file unless the section exists.
  void addSection(const QString& section);
  void removeSection(const QString& section);
  bool hasSection(const QString& section) const;
  QStringList sectionNames() const;                    // file order
  // The section names the bytes give once parsed, read without parsing them.
  static QStringList sectionNamesOf(const QByteArray& bytes);
  QStringList keyNames(const QString& section) const;  // file order

 private:
  struct Line {
    QString text;      // the line as it stands in the file (without its line end)
    QString key;       // key name for key lines, empty otherwise
    QString end = QStringLiteral("\r\n");  // its line end as read ("" for a last line without)
  };
  struct Section {
    QString name;      // as written in the file
    QString header;    // the "[name]" line as it stands in the file
    std::vector<Line> lines;
    QString end = QStringLiteral("\r\n");  // the header line's end as read
  };
  struct Index;
  // How the file was read, and so how it is written back (a new file: Windows-1252).
  cp1252::TextForm form_;
  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  mutable std::shared_ptr<const Index> index_;  // values by name; reset by every change
  Section* findSection(const QString& name);
  const Section* findSection(const QString& name) const;
};

// One-call forms. Reads use the kept document of an unchanged file; writes rewrite the file.
std::optional<QString> readValue(const QString& file, const QString& section, const QString& key);
// A failed write gives false and, when error is given, a French description of what failed.
bool writeValue(const QString& file, const QString& section, const QString& key,
                const QString& value, QString* error = nullptr);
// Writes several keys in one rewrite of the file: all of them or, on failure, none.
struct Entree {
  QString section, key, value;
};
bool writeValues(const QString& file, const std::vector<Entree>& entries, QString* error = nullptr);
// writeValue and writeValues returning the write's warnings (a folder the system did not confirm)
// to the caller, with the failure's French description in erreur.
ResultatEcriture ecritValeur(const QString& file, const QString& section, const QString& key,
                             const QString& value);
ResultatEcriture ecritValeurs(const QString& file, const std::vector<Entree>& entries);
// Lets change edit the file's document and writes it back in one whole-file write when its bytes
// changed. A missing file is made only when createMissing; a file that exists but cannot be read
// is never written over (false, with a French description in error).
bool modify(const QString& file, bool createMissing, const std::function<void(IniDocument&)>& change,
            QString* error = nullptr);
bool removeSection(const QString& file, const QString& section);
bool removeKey(const QString& file, const QString& section, const QString& key);
QStringList sectionNames(const QString& file);
QStringList keyNames(const QString& file, const QString& section);

// A kept document is used again on its file's stamp alone once the file's last change is older
// than the file system's time granularity could hide (100 ms for files whose times have a fraction
// of a second, 3 s for whole seconds); before that, its bytes are also compared. Tests fix the
// delay to check the stamp alone; a negative delay restores the automatic one.
void setSettleTime(int milliseconds);

}  // namespace platform::ini
