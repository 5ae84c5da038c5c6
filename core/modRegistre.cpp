// Registry access on the platform's key store: values travel as Variants (Empty, text, 32-bit
// number); keys are opened, only the program's own is made; failures are never reported to the
// caller.
#include "core/modRegistre.h"

#include <QtEndian>

#include "core/Module1.h"
#include "platform/cp1252.h"
#include "platform/regional.h"

namespace modRegistre {

namespace reg = platform::registry;

namespace {
const QString kCleProgramme = QStringLiteral("Software\\Halvern\\Brix\\Settings");
const QString kDataPath = QStringLiteral("DataPath");
constexpr long kParametreInvalide = 87;  // ERROR_INVALID_PARAMETER
}  // namespace

// Empty and an empty text both come out as "", so a caller that must tell them apart has to look
// at the Variant itself.
QString EnTexte(const Variant& Value) {
  if (const auto* s = std::get_if<QString>(&Value)) return *s;
  if (const auto* n = std::get_if<qint32>(&Value)) return QString::number(*n);
  return {};
}

// No system handle is held, so there is nothing to close. Existence is tested once, here; the
// access is only noted, and EcritValeur and LitValeur check it at each call.
Cle OuvreCle(reg::Root Racine, const QString& Chemin, int Acces) {
  Cle k;
  k.racine = Racine;
  k.chemin = Chemin;
  k.acces = Acces;
  k.ouverte = reg::keyExists(Racine, Chemin);
  return k;
}

// The value is converted before the key is looked at: a text that is no number gives 87 even when
// the key does not exist.
long EcritValeur(const Cle& hKey, const QString& ValueName, long Type, const Variant& Value) {
  reg::Value v;
  if (Type == reg::REG_SZ) {
    v.type = reg::REG_SZ;
    v.data = platform::cp1252::encode(EnTexte(Value));
    // The zero is part of the stored length, and LitValeur takes one byte off again: "Brix" is
    // stored as 5 bytes.
    v.data.append('\0');
  } else if (Type == reg::REG_DWORD) {
    qint32 n = 0;
    if (const auto* p = std::get_if<qint32>(&Value)) {
      n = *p;
    } else {
      // A text is converted to a 32-bit whole number; one that is not a number is not written.
      const auto d = platform::regional::toDouble(EnTexte(Value));
      // The range is tested before the cast, because converting a double outside qint32 is
      // undefined in C++: "2147483648" is refused.
      if (!d || *d < -2147483648.0 || *d > 2147483647.0) return kParametreInvalide;
      n = static_cast<qint32>(platform::regional::toWhole(*d));
    }
    v.type = reg::REG_DWORD;
    v.data.resize(4);
    qToLittleEndian<qint32>(n, v.data.data());
  } else {
    return 0;
  }
  if (!hKey.ouverte || !(hKey.acces & KEY_SET_VALUE)) return reg::ERROR_FILE_NOT_FOUND;
  return reg::setValue(hKey.racine, hKey.chemin, ValueName, v);
}

long LitValeur(const Cle& hKey, const QString& ValueName, Variant& Value) {
  if (!hKey.ouverte || !(hKey.acces & KEY_QUERY_VALUE)) return reg::ERROR_FILE_NOT_FOUND;
  const auto v = reg::queryValue(hKey.racine, hKey.chemin, ValueName);
  if (!v) return reg::ERROR_FILE_NOT_FOUND;
  if (v->type == reg::REG_SZ) {
    // The stored length counts the terminating zero: the text is what stands before it.
    QByteArray data = v->data;
    // No bytes at all reads as Empty, while a lone terminating zero reads as an empty text.
    if (data.isEmpty()) {
      Value = std::monostate{};
      return 0;
    }
    data.chop(1);
    // A zero further inside also ends the text: the bytes "AB\0CD\0" give "AB".
    const qsizetype nul = data.indexOf('\0');
    if (nul >= 0) data.truncate(nul);
    Value = platform::cp1252::decode(data);
    return 0;
  }
  if (v->type == reg::REG_DWORD) {
    if (v->data.size() < 4) return kParametreInvalide;
    // The number is signed: the bytes FF FF FF FF read as -1.
    Value = qFromLittleEndian<qint32>(v->data.constData());
    return 0;
  }
  return -1;
}

namespace {
// The status can be dropped because LitValeur leaves v untouched when it fails, so each failure
// comes back as Empty.
Variant Lit(reg::Root racine, const QString& KeyPath, const QString& ValueName) {
  Variant v;
  LitValeur(OuvreCle(racine, KeyPath, KEY_QUERY_VALUE), ValueName, v);
  return v;
}
}  // namespace

Variant LitRegUser(const QString& KeyPath, const QString& ValueName) {
  return Lit(reg::Root::CurrentUser, KeyPath, ValueName);
}

Variant LitRegClasses(const QString& KeyPath, const QString& ValueName) {
  return Lit(reg::Root::ClassesRoot, KeyPath, ValueName);
}

void EcritRegUser(const QString& KeyPath, const QString& ValueName, const Variant& Value,
                  long Type) {
  EcritValeur(OuvreCle(reg::Root::CurrentUser, KeyPath, KEY_SET_VALUE), ValueName, Type, Value);
}

void CreeCleProgramme() {
  if (!reg::keyExists(reg::Root::CurrentUser, kCleProgramme))
    reg::createKey(reg::Root::CurrentUser, kCleProgramme);
}

Variant DataPathReg() { return LitRegUser(kCleProgramme, kDataPath); }

// A missing value also clears a path already in memory, and RempliLangue does nothing while
// DataPath is empty.
void ChargeReg() { Module1::DataPath = EnTexte(DataPathReg()); }

// Module1::DataPath is not changed here; it takes the new path at the next ChargeReg.
void SauveDataPath(const QString& Path) {
  EcritRegUser(kCleProgramme, kDataPath, Variant(Path), reg::REG_SZ);
}

}  // namespace modRegistre
