/*
 * Damages a module's bytes in memory and registers digests of test-built modules. Abime picks the
 * damage: four kinds go through Remplit, which overwrites the range Segment finds in the program
 * headers, and the fifth edits the ELF header alone. ModuleAccepte works apart from these, on the
 * shared table platform::module::ModulesDeTest.
 */
#include "tests/common/modules_abimes.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <cstring>

#include <elf.h>

#include "platform/module.h"
#include "tests/common/testenv.h"

namespace modules_abimes {

namespace {

// The bytes of the first program header of type Type (with all of Drapeaux in its flags) as
// offset and length in the file; false when there is none or it runs past the end.
bool Segment(const QByteArray& b, quint32 Type, quint32 Drapeaux, qsizetype& Debut,
             qsizetype& Taille) {
  if (b.size() < qsizetype(sizeof(Elf64_Ehdr))) return false;
  Elf64_Ehdr e;
  std::memcpy(&e, b.constData(), sizeof e);
  for (int i = 0; i < e.e_phnum; ++i) {
    const quint64 ou = e.e_phoff + quint64(i) * sizeof(Elf64_Phdr);
    if (ou + sizeof(Elf64_Phdr) > quint64(b.size())) return false;
    // Copied out, since an offset taken from the file need not be aligned for Elf64_Phdr.
    Elf64_Phdr p;
    std::memcpy(&p, b.constData() + ou, sizeof p);
    // With Drapeaux 0 the type alone decides; PF_X passes over PT_LOAD segments that are not
    // executable.
    if (p.p_type != Type || (p.p_flags & Drapeaux) != Drapeaux) continue;
    if (p.p_offset + p.p_filesz > quint64(b.size()) || p.p_filesz == 0) return false;
    Debut = static_cast<qsizetype>(p.p_offset);
    Taille = static_cast<qsizetype>(p.p_filesz);
    return true;
  }
  return false;
}

QByteArray Remplit(QByteArray b, quint32 Type, quint32 Drapeaux, bool Hasard) {
  qsizetype debut = 0, taille = 0;
  if (!Segment(b, Type, Drapeaux, debut, taille)) return {};
  // The fixed seed gives the same "random" bytes on every run, so a failure can be repeated.
  QRandomGenerator g(58);
  for (qsizetype i = debut; i < debut + taille; ++i)
    b[i] = Hasard ? static_cast<char>(g.generate() & 0xFF) : '\0';
  return b;
}

}  // namespace

QByteArray Abime(const QByteArray& Module, Abimage Quoi) {
  switch (Quoi) {
    case Abimage::DynamiqueZero: return Remplit(Module, PT_DYNAMIC, 0, false);
    case Abimage::DynamiqueHasard: return Remplit(Module, PT_DYNAMIC, 0, true);
    case Abimage::CodeZero: return Remplit(Module, PT_LOAD, PF_X, false);
    case Abimage::CodeHasard: return Remplit(Module, PT_LOAD, PF_X, true);
    case Abimage::SansSegment: {
      if (Module.size() < qsizetype(sizeof(Elf64_Ehdr))) return {};
      QByteArray b = Module;
      // Only the count changes: e_phoff and the headers themselves stay in place, and the length
      // is kept.
      const Elf64_Half zero = 0;
      std::memcpy(b.data() + offsetof(Elf64_Ehdr, e_phnum), &zero, sizeof zero);
      return b;
    }
  }
  return {};
}

ModuleAccepte::ModuleAccepte(const QString& Module, const QString& Chemin) : module_(Module) {
  const QByteArray octets = testenv::readAll(Chemin);
  platform::module::ModulesDeTest.insert(
      Module, QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex());
}

// Removes by name, so the entry goes whatever digest it then holds.
ModuleAccepte::~ModuleAccepte() { platform::module::ModulesDeTest.remove(module_); }

}  // namespace modules_abimes
