// The record of the saves in progress, read and completed as a start does, whatever it holds,
// beside an invoice file whose bytes the input gives too. For every input: the completion ends;
// the invoice counter is never lowered, and never raised past the number after the invoice's
// nor past what a counter holds; the journal rows of other numbers keep their text; nothing
// outside the data folder changes; what is left under the record's name is a record within its
// bounds (or nothing); the messages are few.
//
// Input: the record's bytes, a NUL, the invoice file's bytes. "@EMPREINTE@" in the record stands
// for the digest of the invoice file, "@FICHIER@" for its path below the data folder, so that a
// note can name it truly.
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

#include "common/retrait_temporaire.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "document/enregistrement_en_cours.h"
#include "document/numerotation.h"
#include "document/vur.h"
#include "fuzz/harness.h"

namespace {

QByteArray Lit(const QString& f) {
  QFile q(f);
  return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
}
void Ecrit(const QString& f, const QByteArray& b) {
  QFile q(f);
  if (q.open(QIODevice::WriteOnly | QIODevice::Truncate)) q.write(b);
}

// Its title row, then the rows of another invoice.
const QByteArray kJournal =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;Prix achat;"
    "Commentaire\r\n"
    "01/02/2024;F-2024-3;Autre client;;En attente;10;2;0;0;12;;0;;;\r\n"
    "05/02/2024;F-2024-3;Autre client;;Règlement;0;0;0;0;0;12;0;;;\r\n";

// The data folder of a run: this year's state folders, the settings, the journal; and a file
// outside it that a note may name. Made at every run, since a test run in the same process may
// reset the program's state (the journal's path) or remove the folders between two runs.
struct Dossier {
  QString data, facture, dehors;
  Dossier() {
    data = brixfuzz::folder() + QStringLiteral("/data");
    Module1::DataPath = data;
    Module1::AnneeDossiers = QStringLiteral("2024");
    Module1::FichierJournal = data + QStringLiteral("/Data/Journal.csv");
    const char* etats[] = {"", "Brouillons", "En cours", "Payees"};
    for (int s = 1; s <= 3; ++s) {
      Module1::DossiersDevis[s] = data + QStringLiteral("/2024/Devis/") + QString::fromLatin1(etats[s]);
      Module1::DossiersFactures[s] = data + QStringLiteral("/2024/Factures/") + QString::fromLatin1(etats[s]);
      QDir().mkpath(Module1::DossiersDevis[s]);
      QDir().mkpath(Module1::DossiersFactures[s]);
    }
    QDir().mkpath(data + QStringLiteral("/Data"));
    facture = QStringLiteral("2024/Factures/En cours/Client_F-2024-7_20240301.vur");
    dehors = brixfuzz::folder() + QStringLiteral("/dehors.vur");
  }
};

}  // namespace

BRIX_FUZZ_TARGET(enregistrement) {
  brixfuzz::application();
  static const bool quiet = (core::MsgBox = [](const QString&, int, const QString&) { return 1; }, true);
  (void)quiet;
  const Dossier d;
  const QByteArray entree = brixfuzz::bytes(data, size);
  const qsizetype nul = entree.indexOf('\0');
  QByteArray releve = nul < 0 ? entree : entree.left(nul);
  const QByteArray document = nul < 0 ? QByteArray() : entree.mid(nul + 1);

  // The folder as a start finds it.
  const QString param = Module1::FichierParam(d.data);
  const QString record = d.data + u'/' + encours::kFichier;
  QFile::remove(record);
  nettoyage::SupprimeTemporaire(record);
  for (const QString& n : QDir(d.data).entryList({encours::kFichier + QStringLiteral(".ecarte*")},
                                                 QDir::AllEntries | QDir::Hidden | QDir::System))
    nettoyage::SupprimeTemporaire(d.data + u'/' + n);
  Ecrit(param, "[Numero]\r\nFacture=5\r\nDevis=3\r\n");
  Ecrit(Module1::FichierJournal, kJournal);
  Ecrit(d.data + u'/' + d.facture, document);
  Ecrit(d.dehors, document);
  const QByteArray empreinte = QCryptographicHash::hash(document, QCryptographicHash::Sha256).toHex();
  releve.replace("@EMPREINTE@", empreinte).replace("@FICHIER@", d.facture.toUtf8());
  Ecrit(record, releve);
  Module1::TabJournal = QStringList{QString()};
  Module1::NbJournal = 0;

  const encours::Bilan b = encours::Reprend(d.data, param);

  BRIX_FUZZ_CHECK(b.termines.size() + b.enAttente.size() + b.abandonnes.size() + b.ecartes.size() <= encours::kNotesMax + 1);
  // The counter: never lowered, never past the number after the invoice's, never past its limit.
  long long compteur = 0;
  BRIX_FUZZ_CHECK(numerotation::EntierDe(
      modFiles::LitIni(QStringLiteral("Numero"), QStringLiteral("Facture"), param, QString()), compteur));
  BRIX_FUZZ_CHECK(compteur >= 5 && compteur <= numerotation::CompteurMax);
  if (compteur > 5) {
    long long sequence = 0;
    BRIX_FUZZ_CHECK(numerotation::SequenceDe(vur::Analyse(document).doc.NFacture, sequence));
    BRIX_FUZZ_CHECK(compteur <= sequence + 1);
  }
  BRIX_FUZZ_CHECK(modFiles::LitIni(QStringLiteral("Numero"), QStringLiteral("Devis"), param, QString()) ==
                  QStringLiteral("3"));
  // The rows of the other invoice keep their text.
  const QByteArray journal = Lit(Module1::FichierJournal);
  for (const QByteArray& l : kJournal.split('\n'))
    if (!l.isEmpty() && !l.startsWith("Date;")) BRIX_FUZZ_CHECK(journal.contains(l));
  // Nothing outside changed; the documents neither.
  BRIX_FUZZ_CHECK(Lit(d.dehors) == document);
  BRIX_FUZZ_CHECK(Lit(d.data + u'/' + d.facture) == document);
  // What is left under the record's name is a record within its bounds.
  if (QFileInfo(record).exists() || QFileInfo(record).isSymLink()) {
    BRIX_FUZZ_CHECK(QFileInfo(record).isFile() && !QFileInfo(record).isSymLink());
    const QByteArray reste = Lit(record);
    BRIX_FUZZ_CHECK(reste.size() <= encours::kTailleMax);
    const QJsonDocument j = QJsonDocument::fromJson(reste);
    BRIX_FUZZ_CHECK(j.isArray() && j.array().size() <= encours::kNotesMax);
  }
  return 0;
}
