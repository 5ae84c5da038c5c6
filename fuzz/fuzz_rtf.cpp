// The reminder texts' rich-text reader: any bytes (as Windows-1252 text, as the settings file
// gives them) are read within its bounds without crashing; a text it cannot read is taken whole as
// plain text with a reason; what it reads, written and read again, is the same text.
#include <cstdio>

#include "document/texte_riche.h"
#include "fuzz/harness.h"
#include "platform/cp1252.h"

BRIX_FUZZ_TARGET(rtf) {
  const QByteArray in = brixfuzz::bytes(data, size);
  // Mostly RTF: the fuzzer's bytes after the opening that makes the reader read them as RTF.
  for (const QString& texte : {platform::cp1252::decode(in),
                               QStringLiteral("{\\rtf1 ") + platform::cp1252::decode(in)}) {
    QString erreur;
    const document::TexteRiche lu = document::LitRTF(texte, &erreur);
    if (!erreur.isEmpty()) {
      BRIX_FUZZ_CHECK(lu == document::TexteSimple(texte));
      continue;
    }
    for (const document::SegmentRiche& s : lu.segments) BRIX_FUZZ_CHECK(!s.texte.isEmpty());
    const QString ecrit = document::EcritRTF(lu);
    QString erreur2;
    const document::TexteRiche relu = document::LitRTF(ecrit, &erreur2);
    BRIX_FUZZ_CHECK(erreur2.isEmpty());
    BRIX_FUZZ_CHECK(relu == lu);
    BRIX_FUZZ_CHECK(document::EcritRTF(relu) == ecrit);
  }
  return 0;
}
