// What a stop that cannot ask keeps: a setting confirmed with OK is in Param.ini at once, before
// any close; SIGTERM and SIGHUP end the program itself as a close without questions (its files
// whole, its running-program socket let go, status 0); the open document's unsaved changes are
// kept by that end, offered by the next start, and the kept copy goes once answered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include "app/fin_systeme.h"
#include "core/modFiles.h"
#include "settings/frmParam.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/dossier_court.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace demarrage;

QString Ini(const QString& file, const QString& section, const QString& key) {
  return modFiles::LitIni(section, key, file, QStringLiteral("<absent>"));
}

using FinSysteme = AccueilVide;

// First start, "Oui" to the address question, a company name typed and OK: Param.ini holds it
// while the program still runs.
TEST_F(FinSysteme, TheAddressConfirmedAtTheFirstStartIsOnDiskAtOnce) {
  modFiles::bAdressePerso = false;
  uitest::Dialogs dlg;
  dlg.expectMsgBox(QStringLiteral("Personnaliser votre adresse maintenant ?"), ui::vbYes);
  bool ouverte = false;
  dlg.expectModal<FrmParam>([&](FrmParam& f) {
    ouverte = true;
    f.txtSociete[0].setText(QStringLiteral("Atelier Test SARL"));
    f.cmdOk.Click.raise();
  });
  ASSERT_TRUE(Module1::Main());
  dlg.verify();
  ASSERT_TRUE(ouverte);
  ASSERT_TRUE(frmMain.isLoaded());
  EXPECT_EQ(Ini(DossierDefaut() + QStringLiteral("/Param.ini"), QStringLiteral("Societe"), QStringLiteral("Adr0")),
            QStringLiteral("Atelier Test SARL"));
}

// The end by the system keeps the changed document; the next start offers it, Oui reopens it
// changed and unsaved, Non leaves the new document; either way the kept copy is gone.
TEST_F(FinSysteme, TheDocumentKeptAtTheEndIsOfferedByTheNextStart) {
  for (const int reponse : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(reponse);
    FermeTout();
    Reinitialise();
    VideAccueil();
    modFiles::bAdressePerso = true;
    uitest::Dialogs dlg;
    ASSERT_TRUE(Module1::Main());
    FrmMain& m = frmMain.get();
    m.NewFD(2);
    m.lblClient[0].setCaption(QStringLiteral("Atelier Nord"));
    m.txtD[0].setText(QStringLiteral("Pose de la cuisine"));
    m.txtU[0].setText(QStringLiteral("145,80"));
    m.txtQ[0].setText(QStringLiteral("1"));
    m.Montant(0);
    Module1::bModifie = true;
    const QString numero = m.ucNFact1.Numero;
    ASSERT_FALSE(numero.isEmpty());

    EXPECT_TRUE(fin::GardeAvantFin().isEmpty());
    const QString garde = DossierDefaut() + QStringLiteral("/.document-garde");
    ASSERT_TRUE(QFile::exists(garde));

    // The next start.
    FermeTout();
    Reinitialise();
    modFiles::bAdressePerso = true;
    dlg.expectMsgBox(ui::testing::contains(QStringLiteral("alors qu'un document n'était pas enregistré : la "
                                                          "facture %1 du client « Atelier Nord ». Ses "
                                                          "modifications ont été gardées : rouvrir ce "
                                                          "document ?")
                                               .arg(numero)),
                     reponse);
    ASSERT_TRUE(Module1::Main());
    dlg.verify();
    EXPECT_FALSE(QFile::exists(garde));
    FrmMain& n = frmMain.get();
    if (reponse == ui::vbYes) {
      EXPECT_EQ(n.txtD[0].text(), QStringLiteral("Pose de la cuisine"));
      EXPECT_EQ(n.ucNFact1.Numero, numero);
      EXPECT_TRUE(n.FichierDocument.isEmpty());
      EXPECT_TRUE(Module1::bModifie);
    } else {
      EXPECT_TRUE(n.txtD[0].text().isEmpty());
      EXPECT_FALSE(Module1::bModifie);
    }
  }
}

// The program itself, in a home of its own: started, waiting at its first question, ended by the
// signal. It ends by itself (status 0, not killed), leaves its data folder whole with no
// temporary file, and lets its running-program socket go.
struct CasSignal {
  const char* nom;
  int signal;
};
void PrintTo(const CasSignal& c, std::ostream* os) { *os << c.nom; }

class FinParSignal : public ::testing::TestWithParam<CasSignal> {};

TEST_P(FinParSignal, TheProgramEndsAsACloseThatCannotAsk) {
  const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/brix");
  ASSERT_TRUE(QFileInfo(programme).isExecutable()) << programme.toStdString();
  testenv::TempDir dir;
  testenv::DossierCourt runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString home = dir.path() + QStringLiteral("/home");
  ASSERT_TRUE(QDir().mkpath(home));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.remove(QStringLiteral("BRIX_SERVER_URL"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(programme, {});
  ASSERT_TRUE(p.waitForStarted(10000));

  // Waiting at the address question of the first start: the data folder made, the language file
  // fetched by the main window's load, the socket there.
  const QString data = home + QStringLiteral("/.local/share/Brix");
  const QString socket = runtime.path() + QStringLiteral("/brix-facturation");
  QDeadlineTimer limite(30000);
  while (!(QFile::exists(data + QStringLiteral("/LangueF.ini")) && QFile::exists(socket)) && !limite.hasExpired() &&
         p.state() == QProcess::Running)
    p.waitForFinished(20);
  ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
  ASSERT_TRUE(QFile::exists(socket));

  ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), GetParam().signal), 0);
  ASSERT_TRUE(p.waitForFinished(20000)) << "still running";
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
  EXPECT_FALSE(QFile::exists(socket));
  EXPECT_EQ(Ini(data + QStringLiteral("/Param.ini"), QStringLiteral("Numero"), QStringLiteral("Facture")),
            QStringLiteral("1"));
  // Nothing to keep: no document was changed.
  EXPECT_FALSE(QFile::exists(data + QStringLiteral("/.document-garde")));
  EXPECT_TRUE(QDir(data).entryList({QStringLiteral("*.tmp*")}, QDir::Files | QDir::Hidden).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Signaux, FinParSignal,
                         ::testing::Values(CasSignal{"Term", SIGTERM}, CasSignal{"Hangup", SIGHUP}),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
