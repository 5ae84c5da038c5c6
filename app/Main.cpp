// The start-up procedure Main: one running program, the data folder and the company folder, the
// settings read once a run, the interface-language file, the opening password, the table paths,
// the splash window and the year's document folders, then the main window. The folder routines are
// core/Module1_dossiers.cpp.
#include "core/Module1_dossiers.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>

#include <exception>
#include <functional>
#include <thread>

#include "core/Module1.h"
#include "core/Module1_demarrage.h"
#include "core/chemins.h"
#include "shell/frmPath.h"
#include "shell/frmPwd.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modCtrl.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "core/modRegistre.h"
#include "backup/restauration_reprise.h"
#include "platform/atomicfile.h"
#include "platform/chemin_donnees.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "editor/frmMain.h"
#include "print/printer.h"
#include "shell/frmSplash.h"
#include "shell/instance.h"
#include "spelling/modOrthographe_dico.h"
#include "ui/control.h"
namespace Module1 {

namespace paths = platform::paths;
namespace rg = platform::regional;

namespace {

using namespace demarrage;

// Runs Quoi once, when the events of the moment are handled after the next paint of W's window
// (never when the window goes first).
void ApresPremierePeinture(QWidget* W, std::function<void()> Quoi) {
  class Guet : public QObject {
   public:
    Guet(QWidget* Fenetre, std::function<void()> F) : QObject(Fenetre), f_(std::move(F)) {
      Fenetre->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint && f_) {
        auto f = std::move(f_);
        f_ = nullptr;
        QTimer::singleShot(0, this, [this, f] {
          deleteLater();
          f();
        });
      }
      return false;
    }

   private:
    std::function<void()> f_;
  };
  if (W) new Guet(W->window(), std::move(Quoi));
}

// What a killed save or a killed PDF left in the folders the program writes (temporary files of
// processes that no longer run) goes at the start.
void RetireTemporaires() {
  QStringList dossiers{DataPath, TablesPath};
  for (const QString& d : DossiersDevis) dossiers << d;
  for (const QString& d : DossiersFactures) dossiers << d;
  const QString automatique = modPrint::FichierPDFAuto();
  if (!automatique.isEmpty()) dossiers << QFileInfo(paths::toNative(automatique)).absolutePath();
  dossiers.removeAll(QString());
  dossiers.removeDuplicates();
  // Each folder is found on disk as it is opened (whatever the case of its names), below the data
  // folder from the data folder's handle.
  for (const QString& d : dossiers) platform::RetireTemporairesAbandonnes(d);
}

// Folders of the data folder that have twins (names that differ only by case, accent form or
// encoding, as a copy unpacked beside the program's own folders leaves them), and tables found
// under several such names: the twins are read as one folder, and the table read is named. Said
// once, at the start.
void AnnonceJumeaux() {
  const auto nom = [](const QString& p) {
    const QString data = paths::resolve(DataPath);
    return p.startsWith(data + u'/') ? p.mid(data.size() + 1) : p;
  };
  QStringList dossiers, tables;
  // Years, their families and their states.
  for (const QStringList& g : paths::twinFolders(DataPath, 3)) {
    QStringList noms;
    for (const QString& p : g) noms << QStringLiteral("« ") + nom(p) + QStringLiteral(" »");
    dossiers << noms.join(QStringLiteral(", "));
  }
  for (const QString& table : {FichierClients, FichierArticles, FichierJournal, FichierVendeurs,
                               FichierModesP, FichierCivilite, FichierReferences}) {
    const QStringList t = table.isEmpty() ? QStringList() : paths::twins(table);
    if (t.size() < 2) continue;
    QStringList autres;
    for (qsizetype i = 1; i < t.size(); ++i) autres << QStringLiteral("« ") + nom(t[i]) + QStringLiteral(" »");
    tables << QStringLiteral("« %1 » (%2 %3 %4 de côté)")
                  .arg(nom(t[0]), autres.size() > 1 ? QStringLiteral("les fichiers") : QStringLiteral("le fichier"),
                       autres.join(QStringLiteral(", ")),
                       autres.size() > 1 ? QStringLiteral("sont laissés") : QStringLiteral("est laissé"));
  }
  if (dossiers.isEmpty() && tables.isEmpty()) return;
  QString texte;
  if (!dossiers.isEmpty())
    texte = QStringLiteral("Ces dossiers du dossier de données portent le même nom, à la casse, aux "
                           "accents ou à l'encodage près :\r\n") +
            dossiers.join(QStringLiteral("\r\n")) +
            QStringLiteral("\r\nLe programme lit chaque groupe comme un seul dossier ; ce qu'il "
                           "enregistre va dans le premier nommé.");
  if (!tables.isEmpty())
    texte += (texte.isEmpty() ? QString() : QStringLiteral("\r\n\r\n")) +
             QStringLiteral("Ces tables existent sous plusieurs noms de ce genre ; le programme lit "
                            "et enregistre :\r\n") +
             tables.join(QStringLiteral("\r\n"));
  core::MsgBox(texte, core::vbOKOnly | core::vbInformation, core::NomProgramme);
}

// Makes the folder Dossier and those it lies in that are missing. False when one cannot be made:
// *Niveau is that folder and *Erreur the system's reason (errno).
bool CreeDossier(const QString& Dossier, QString* Niveau, int* Erreur) {
  const QString absolu = QDir::cleanPath(QDir(Dossier).absolutePath());
  QString niveau;
  for (const QString& partie : absolu.split(u'/', Qt::SkipEmptyParts)) {
    niveau += u'/' + partie;
    const QByteArray b = QFile::encodeName(niveau);
    if (::mkdir(b.constData(), 0777) == 0) continue;
    const int e = errno;
    struct stat st {};
    // A folder already there, or a link to one.
    if (e == EEXIST && ::stat(b.constData(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    *Niveau = niveau;
    *Erreur = e;
    return false;
  }
  return true;
}

// The data folder Dossier, made with its tables folder at the first start; when that fails the
// user is told which folder could not be made and why, and false ends the start.
bool CreeDossierDonnees(const QString& Dossier) {
  QString niveau;
  int erreur = 0;
  const QString tables = paths::join(Dossier, QStringLiteral("Data"));
  // The tables folder is made from the handle of the data folder, as every folder below it.
  if (CreeDossier(Dossier, &niveau, &erreur)) {
    if (paths::makeDir(tables)) return true;
    niveau = tables;
    erreur = errno;
  }
  const QString cible = niveau == tables ? tables : Dossier;
  QString texte = QStringLiteral("Le dossier de données « %1 » ne peut pas être créé : ").arg(cible);
  texte += niveau == cible
               ? platform::RaisonEcriture(erreur)
               : QStringLiteral("le dossier « %1 », qui doit le contenir, ne peut pas l'être (%2)")
                     .arg(niveau, platform::RaisonEcriture(erreur));
  texte += QStringLiteral(".\r\n\r\nLe programme ne peut pas démarrer sans lui.");
  core::MsgBox(texte, core::vbOKOnly | core::vbCritical, core::NomProgramme);
  return false;
}

// Cleans up after a restore of Dossier that the end of the process stopped, and tells the user.
// False when the data folder does not hold whole data (set aside and not back in its place, or
// switched by halves inside it): the message says where the data are, and the start ends before
// it writes anything, so that no settings file, no year folder and no new data folder is made in
// the place of the user's, and the next start can end the recovery.
bool AnnonceRestauration(const QString& Dossier) {
  const sauvegarde::Reprise r = sauvegarde::RepriseRestauration(Dossier);
  if (r.Notice.isEmpty() && r.Entier) return true;
  const QString arret = QStringLiteral("Le programme ne peut démarrer tant que le dossier de données n'est "
                                       "pas à sa place, entier ; rien n'y a été écrit.");
  core::MsgBox(r.Entier ? r.Notice
                        : r.Notice.isEmpty() ? arret : r.Notice + QStringLiteral("\r\n\r\n") + arret,
               core::vbOKOnly | (r.Entier ? core::vbExclamation : core::vbCritical), core::NomProgramme);
  return r.Entier;
}

// [XlPath] InstallPath of the registry folder names no folder of this computer (a data folder
// copied from Windows keeps its Windows path): the folder it means in the registry folder, else
// the registry folder itself when it holds the tables, becomes the company folder; the key is
// rewritten to it and the user told. Empty when neither is a data folder.
QString AdopteDossierCopie(const QString& Stocke, const QString& DossierRegistre) {
  const auto estDonnees = [](const QString& d) {
    return !d.isEmpty() && paths::dirExists(d) && paths::dirExists(paths::join(d, QStringLiteral("Data")));
  };
  QString refus;
  QString ici = chemins::LocaliseDedans(Stocke, DossierRegistre, QStringLiteral("[XlPath] InstallPath"), &refus);
  if (!refus.isEmpty()) {
    // A path that leads outside the registry folder is not followed: the start goes on in the
    // registry folder when it is a data folder, and the key keeps its value.
    core::MsgBox(refus, core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return estDonnees(DossierRegistre) ? paths::resolve(DossierRegistre) : QString();
  }
  if (!estDonnees(ici)) ici = estDonnees(DossierRegistre) ? paths::resolve(DossierRegistre) : QString();
  if (ici.isEmpty()) return {};
  EcritParam(kXlPath, QStringLiteral("InstallPath"), ici, DossierRegistre);
  core::MsgBox(QStringLiteral("Le dossier de données « %1 » n'existe pas sur cet ordinateur : les "
                              "données ont été copiées d'un autre ordinateur.\r\n\r\nLe programme "
                              "utilise le dossier « %2 », qui contient ces données. Ce dossier est "
                              "désormais enregistré dans le fichier Param.ini.")
                   .arg(Stocke, ici),
               core::vbOKOnly | core::vbInformation, core::NomProgramme);
  return ici;
}

// The settings of the company folder read once a start (steps 8 to 10).
void LitReglagesDemarrage(int& etape) {
  etape = 8;
  MotDePasse = modCtrl::DecodeTexte(LitParam(QStringLiteral("User"), QStringLiteral("Pwd"), DataPath));

  etape = 9;
  const auto optimise = EntierParam(QStringLiteral("Optimise"), QStringLiteral("Journal"), DataPath,
                                    INT32_MIN, INT32_MAX);
  bJournalLimite = optimise ? *optimise != 0 : true;

  etape = 10;
  const QString virer = QStringLiteral("Virer");
  CouleurFond = static_cast<qint32>(
      EntierParam(virer, QStringLiteral("bColor"), DataPath, INT32_MIN, INT32_MAX).value_or(0xFFD5D5));
  StyleBouton = static_cast<int>(
      EntierParam(virer, QStringLiteral("Button"), DataPath, INT16_MIN, INT16_MAX).value_or(1));
  CouleurMenu = static_cast<qint32>(
      EntierParam(virer, QStringLiteral("Colstrmenu"), DataPath, INT32_MIN, INT32_MAX)
          .value_or(0x404040));

  etape = 11;
  TablesPath = paths::join(DataPath, QStringLiteral("Data"));
}

// The start proper, step by step; *Etape follows the step for the error message.
bool Demarre(int* Etape) {
  int& etape = *Etape;

  etape = 3;
  // The program's key, which an installation makes on Windows, is made at the first start: the
  // registry folder is then kept in it, and the shared-folder commands are offered.
  modRegistre::CreeCleProgramme();
  modRegistre::ChargeReg();

  // A restore ended by the end of the process left its work beside the data folder (or, on a file
  // system that cannot exchange two names, the data folder itself set aside): put back and removed
  // before the folder is looked at.
  if (!AnnonceRestauration(DataPath.isEmpty() ? paths::join(paths::dataHome(), QStringLiteral("Brix")) : DataPath))
    return false;

  etape = 4;
  if (DataPath.isEmpty() || !paths::exists(DataPath)) {
    DataPath = paths::join(paths::dataHome(), QStringLiteral("Brix"));
    if (!paths::dirExists(DataPath)) {
      if (!CreeDossierDonnees(DataPath)) return false;
      modOrthographe::CreeDico(paths::join(DataPath, QStringLiteral("Data")));
      // A folder made here is a first start on this computer: its settings name it as the
      // company folder, so that the start goes on in it, number its first quote and its first
      // invoice 1, and give it the French VAT rates and currency, ready to invoice.
      if (!modFiles::EcritIni(kXlPath, QStringLiteral("InstallPath"), DataPath,
                              FichierParam(DataPath)) ||
          !ReglagesNeufs(DataPath))
        Echoue(QStringLiteral("impossible d'écrire ") + FichierParam(DataPath));
    }
    modRegistre::SauveDataPath(DataPath);
  }
  const QString dossierRegistre = DataPath;

  etape = 5;
  bNoCaisse = LitParam(kXlPath, QStringLiteral("NoCaisse"), dossierRegistre) == QLatin1String("1");

  etape = 6;
  const QString dicoRegistre = paths::join(dossierRegistre, QStringLiteral("Data/Dico.txt"));
  const QString civiliteRegistre = paths::join(dossierRegistre, QStringLiteral("Data/Civilite.csv"));

  etape = 7;
  DataPath = LitParam(kXlPath, QStringLiteral("InstallPath"), dossierRegistre);
  if (DataPath.isEmpty()) {
    if (!ProposeDossierDeDonnees(dossierRegistre)) return false;
    DataPath = dossierRegistre;
  } else if (platform::chemin_donnees::Confine(DataPath)) {
    // A Windows path: the folder copied from that computer is looked for here; a relative or
    // network path stays inside the registry folder.
    if (const QString ici = AdopteDossierCopie(DataPath, dossierRegistre); !ici.isEmpty())
      DataPath = ici;
  }

  if (DataPath != dossierRegistre && !AnnonceRestauration(DataPath)) return false;

  LitReglagesDemarrage(etape);

  etape = 12;
  // No company folder: the user may point the start at a data folder by hand (the configuration
  // window); closing that window ends the start as the message says.
  for (;;) {
    const bool dossier = !DataPath.isEmpty() && paths::dirExists(DataPath);
    if (dossier && paths::dirExists(TablesPath)) break;
    MessageDossierAbsent(dossier ? TablesPath : DataPath);
    QString choisi;
    if (!frmPath->Choisit(&choisi)) return false;
    DataPath = choisi;
    EcritParam(kXlPath, QStringLiteral("InstallPath"), DataPath, dossierRegistre);
    if (DataPath != dossierRegistre && !AnnonceRestauration(DataPath)) return false;
    LitReglagesDemarrage(etape);
    etape = 12;
  }

  etape = 13;
  // Files left in the registry folder come into the data folder; one that cannot is told, stays
  // where it is, and the start goes on.
  QStringList nonRepris;
  for (const QString& t : {ReprendFichier(dicoRegistre, QStringLiteral("Dico.txt")),
                           ReprendFichier(civiliteRegistre, QStringLiteral("Civilite.csv"),
                                          platform::FileKind::Table)})
    if (!t.isEmpty()) nonRepris << t;
  if (!nonRepris.isEmpty())
    core::MsgBox(nonRepris.join(QStringLiteral("\r\n\r\n")), core::vbOKOnly | core::vbExclamation,
                 core::NomProgramme);

  etape = 14;
  MainPath = DataPath;

  etape = 15;
  TrouveFichierLangue();

  etape = 16;
  if (!MotDePasse.isEmpty() && !frmPwd->OpenPrg()) return false;

  etape = 17;
  const QString clients = QStringLiteral("Clients.csv"), articles = QStringLiteral("Articles.csv"),
                journal = QStringLiteral("Journal.csv");
  FichierClients = CheminTable(DataPath, QStringLiteral("Clients"), clients, clients, true);
  FichierArticles = CheminTable(DataPath, QStringLiteral("Articles"), articles, articles, true);
  CheminsFixes();
  FichierJournal = CheminTable(DataPath, QStringLiteral("Journal"), journal, journal, true);
  // The two large tables are read on threads of their own while the splash and the main window
  // are made; a workbook still to convert is read by its conversion.
  QList<std::pair<QString, int>> tables;
  for (const auto& [chemin, kind] : {std::pair{FichierArticles, 1}, {FichierClients, 2}})
    if (!chemin.endsWith(QLatin1String("xls"))) tables.append({chemin, kind});
  modCSV::LitDAvance(tables);

  etape = 18;
  bChargement = true;
  frmSplash->Show();
  // On the screen at once: its window reaches the display and is painted now, before the main
  // window is made, rather than at the first events the table loads let run. The main window is
  // made while the display draws it.
  if (frmSplash.isLoaded()) frmSplash->WaitForFirstPaint(500);

  etape = 19;
  QString annee, pourquoi;
  if (!CreeRepAnnee(annee, &pourquoi)) Echoue(pourquoi);
  if (!CreeRepImages(&pourquoi)) Echoue(pourquoi);
  RetireTemporaires();
  AnnonceJumeaux();

  etape = 20;
  // The main window is made and loaded (its Form_Load may end the start).
  frmMain.get();
  if (bFinProgramme || !frmMain.isLoaded()) return false;
  frmMain->Show();
  // A start that could not make sure it is the only one says so once, over its window.
  if (!instance::Avertissement().isEmpty())
    core::MsgBox(instance::Avertissement(), core::vbOKOnly | core::vbExclamation,
                 core::NomProgramme);
  // The update check is sent once the window is on the screen: its answer comes later whenever it
  // is sent, and the network it needs is not loaded before the user sees the window.
  ApresPremierePeinture(frmMain->widget(), [] {
    if (!bFinProgramme && frmMain.isLoaded()) frmMain->VersionDispo();
  });
  return !bFinProgramme;
}

}  // namespace

void PrepareDemarrage() {
  // fontconfig is loaded with the toolkit; its first call parses the configuration and the font
  // caches, once for the process and safe from any thread.
  if (auto* init = reinterpret_cast<int (*)()>(::dlsym(RTLD_DEFAULT, "FcInit")))
    std::thread(init).detach();
}

bool Main() {
  // Another running program of this user comes to the front, and this one ends without a word;
  // one that does not answer keeps this one from opening too, and the user is told.
  if (instance::AutreInstance()) {
    if (!instance::Avertissement().isEmpty())
      core::MsgBox(instance::Avertissement(), core::vbOKOnly | core::vbExclamation,
                   core::NomProgramme);
    return false;
  }
  bFinProgramme = false;
  bReparerLangue = false;
  g_ecritureSignalee = false;

  int etape = 2;
  QString erreur;
  int numero = 0;
  try {
    if (Demarre(&etape)) return true;
  } catch (const Erreur& e) {
    numero = e.numero;
    erreur = e.description;
  } catch (const ui::RuntimeError& e) {
    numero = e.number();
    erreur = QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    numero = 51;  // internal error
    erreur = QString::fromUtf8(e.what());
  }
  if (numero != 0) {
    core::MsgBox(QStringLiteral("Error %1 (%2) in procedure Main of Module Module1, Line %3")
                     .arg(numero)
                     .arg(erreur)
                     .arg(etape),
                 core::vbOKOnly, core::NomProgramme);
  }
  // The start is abandoned: no window of it stays.
  FinProgramme();
  return false;
}

}  // namespace Module1
