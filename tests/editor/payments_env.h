// Shared set-up of the payments tests: the line editor's data folder with this year's document
// folders (2024), a journal and the payment modes, the main window loaded on it; helpers that
// write a journal, a document file, and read the journal's bytes back.
#pragma once

#include <QDir>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/journal_paiements.h"
#include "platform/cp1252.h"
#include "tests/editor/lines_env.h"

namespace paytest {

inline const QByteArray kEnTete =
    "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
    "Prix achat;Commentaire\"\r\n";

class PaymentsTest : public linestest::LinesTest {
 protected:
  void SetUp() override {
    LinesTest::SetUp();
    if (HasFatalFailure()) return;
    QString annee = QStringLiteral("2024");
    ASSERT_TRUE(Module1::CreeRepAnnee(annee));
    limite_ = Module1::bJournalLimite;
    Module1::bJournalLimite = true;
    ecritModes("Chèque\r\nVirement\r\n");
  }
  void TearDown() override {
    Module1::bJournalLimite = limite_;
    LinesTest::TearDown();
  }
  QString data() const { return dir_.path() + QStringLiteral("/Data"); }
  // The journal file: the header then the rows (each ended by CR LF), in Windows-1252.
  void journal(const QStringList& Rows) {
    QByteArray b = kEnTete;
    for (const QString& r : Rows) b += platform::cp1252::encode(r) + "\r\n";
    ASSERT_TRUE(testenv::writeAll(Module1::FichierJournal, b));
  }
  QByteArray octets() const { return testenv::readAll(Module1::FichierJournal); }
  QString lignes() const { return platform::cp1252::decode(octets()); }
  void ecritModes(const char* Modes) {
    testenv::writeAll(Module1::FichierModesP,
                      "Mode\r\n" + platform::cp1252::encode(QString::fromUtf8(Modes)));
  }
  // A document file of invoice Numero in state folder Etat (1 to 3) of its year.
  QString document(const QString& Numero, int Etat, const QString& Corps = {},
                   const QString& Annee = QStringLiteral("2024")) {
    QString dossier = Module1::DossiersFactures[Etat];
    dossier.replace(QStringLiteral("/2024/"), QLatin1Char('/') + Annee + QLatin1Char('/'));
    QDir().mkpath(dossier);
    const QString f = dossier + QStringLiteral("/C1_") + Numero + QStringLiteral("_20240301.vur");
    const QString texte = QStringLiteral("[Facture]\r\nType=1\r\nEtat=%1\r\nNFacture=%2\r\n").arg(Etat - 1).arg(Numero) + Corps;
    testenv::writeAll(f, platform::cp1252::encode(texte));
    return f;
  }
  bool limite_ = true;
};

}  // namespace paytest
