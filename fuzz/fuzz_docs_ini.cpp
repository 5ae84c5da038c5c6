// The custom layout file Docs.ini: whatever it holds, every layout reads without crashing; a layout
// written and read again is the layout that was read, and writing it once more gives the same bytes.
#include <cstdio>

#include "document/docs_ini.h"
#include "fuzz/harness.h"
#include "platform/ini.h"

BRIX_FUZZ_TARGET(docs_ini) {
  platform::ini::IniDocument ini;
  ini.parse(brixfuzz::bytes(data, size));
  const auto libelle = [](const QString& balise) { return QStringLiteral("<") + balise + QStringLiteral(">"); };
  QStringList noms = ini.sectionNames();
  if (noms.size() > 8) noms = noms.mid(0, 8);
  for (const QString& nom : noms) {
    const modele_doc::Disposition lue = docs_ini::LitDoc(ini, nom, libelle);
    platform::ini::IniDocument ecrit;
    docs_ini::EcritDoc(ecrit, lue, nom);
    const QByteArray octets = ecrit.serialize();
    platform::ini::IniDocument relu;
    relu.parse(octets);
    const modele_doc::Disposition relue = docs_ini::LitDoc(relu, nom, libelle);
    platform::ini::IniDocument encore;
    docs_ini::EcritDoc(encore, relue, nom);
    BRIX_FUZZ_CHECK(encore.serialize() == octets);
  }
  return 0;
}
