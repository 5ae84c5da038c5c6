// The list loaders of the main window: the article, client, salesperson and payment-mode tables
// loaded into memory (a missing file is created with its header and one empty row), the journal
// file made sure of, and the one-time conversion of the old table workbooks (".xls").
//
// A conversion loses nothing: the ";" table is written and read back before the workbook is
// renamed "…_old.xls", and only then does Param.ini [XlPath] name the new table. A failure on the
// way leaves the workbook and the settings as they were, so the conversion runs again at the next
// start.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modXL.h"
#include "document/listes_classeur.h"
#include "platform/marche_dossier.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "editor/frmMain.h"
#include "shell/frmSplash.h"

namespace {

// The splash window's message line, while the start-up loads run under it.
void MessageDemarrage(const QString& Texte) {
  if (Module1::bChargement && frmSplash.isLoaded()) frmSplash->lblWarning.setCaption(Texte);
}

void Erreur(const QString& Texte) { core::MsgBox(Texte, core::vbOKOnly, core::NomProgramme); }

// One table that the loaders handle.
struct Liste {
  QString& chemin;
  int kind;
  const char* cle;  // key of section [XlPath] of Param.ini that names the file ("" none)
  QStringList& table;
  int& nombre;
};

bool FinitEnXls(const QString& Chemin) { return Chemin.endsWith(QLatin1String("xls")); }

// Records the table's new path in Param.ini [XlPath]; says so when the settings cannot be written
// (the workbook is already renamed: the next start finds the new table by itself).
void NoteChemin(const Liste& L) {
  const QString param = Module1::FichierParam(Module1::DataPath);
  if (!modFiles::EcritIni(QStringLiteral("XlPath"), QString::fromLatin1(L.cle), L.chemin, param))
    Erreur(QStringLiteral("Le fichier de paramètres %1 n'a pas pu être mis à jour avec le "
                          "nouveau chemin de la table %2.")
               .arg(QDir::toNativeSeparators(param), QDir::toNativeSeparators(L.chemin)));
}

// Converts the workbook named by L.chemin into a ";" table beside it. True when L.chemin now
// names the new table; false, after a message, when the loader must end.
bool ConvertitClasseur(const Liste& L, const classeur::Forme& Forme,
                       const std::function<void(int)>& ParLigne) {
  const QString nouveau = classeur::CheminTable(L.chemin);
  errno = 0;
  if (!platform::paths::fileExists(L.chemin)) {
    // A name that now leads out of the data folder is refused and named: neither read nor
    // converted, the settings kept.
    if (const QString refus = platform::chemin_donnees::RaisonRefus(errno); !refus.isEmpty()) {
      Erreur(QStringLiteral("Le classeur %1 ne peut pas être lu : %2.")
                 .arg(platform::NomVisible(QDir::toNativeSeparators(L.chemin)), refus));
      return false;
    }
    // No workbook any more: an earlier conversion went as far as renaming it.
    L.chemin = nouveau;
    NoteChemin(L);
    return true;
  }
  if (modXL::OuvreXL(L.chemin, true) != 0) {
    const QString pourquoi = modXL::DerniereErreur();
    Erreur(pourquoi.isEmpty() ? QStringLiteral("Le classeur %1 ne peut pas être ouvert.")
                                    .arg(QDir::toNativeSeparators(L.chemin))
                              : pourquoi);
    return false;
  }
  const QStringList lues = classeur::LitTable(*modXL::XlFeuille, Forme, ParLigne);
  modXL::FermeXL(true);

  // Written, then read back whole: the workbook stays until the new table is known good.
  if (!modCSV::SaveCSV(lues, nouveau, L.kind)) return false;
  const bool limite = Module1::bJournalLimite;
  Module1::bJournalLimite = false;
  const bool relue = modCSV::LoadCSV(nouveau, L.kind);
  Module1::bJournalLimite = limite;
  if (!relue || L.nombre != lues.size() - 1) {
    Erreur(QStringLiteral("La table %1 n'a pas pu être relue après sa conversion : le classeur "
                          "%2 est conservé tel quel.")
               .arg(QDir::toNativeSeparators(nouveau), QDir::toNativeSeparators(L.chemin)));
    return false;
  }

  const QString source = platform::paths::resolve(L.chemin);
  const QString ancien = classeur::CheminAncien(source);
  // Both from the handle of the data folder's folders, as every file below it.
  platform::paths::removeFile(ancien);
  if (!platform::paths::renameFile(source, ancien)) {
    const QString raison = QString::fromLocal8Bit(std::strerror(errno));
    Erreur(QStringLiteral("Le classeur %1 n'a pas pu être renommé en %2 (%3) : la table "
                          "convertie %4 sera refaite au prochain démarrage.")
               .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(ancien), raison,
                    QDir::toNativeSeparators(nouveau)));
    return false;
  }
  L.chemin = nouveau;
  NoteChemin(L);
  return true;
}

// A missing table file (nothing at all under its name) is written from the table in memory, which gets one empty row when it
// has none: the new file holds the header and that row. Filler: the row of an empty table;
// none (SansRang) for a table whose empty row would be a name without text.
enum class Vide { Rang, SansRang };
void CreeSiAbsente(const Liste& L, const QString& Filler = QString(), Vide Forme = Vide::Rang) {
  // A name that leads out of the data folder is not missing: the read that follows names it.
  if (L.chemin.isEmpty() || !platform::paths::absent(L.chemin)) return;
  if (L.table.size() <= 1) {
    L.table = Forme == Vide::Rang ? QStringList{QString(), Filler} : QStringList{QString()};
    L.nombre = Forme == Vide::Rang ? 1 : 0;
  }
  modCSV::SaveCSV(L.table, L.chemin, L.kind);
}

}  // namespace

void FrmMain::RempliArticles(int Id) {
  (void)Id;
  const Liste l{Module1::FichierArticles, 1, "Articles", Module1::TabArticles,
                Module1::NbArticles};
  if (FinitEnXls(l.chemin)) {
    MessageDemarrage(QStringLiteral("Chargement des données d'articles..."));
    const auto parLigne = [](int n) {
      if (!Module1::bChargement) {
        if (classeur::ProgressionHorsDemarrage) classeur::ProgressionHorsDemarrage(n);
        return;
      }
      QCoreApplication::processEvents();
      MessageDemarrage(QStringLiteral("Chargement des articles...") + QString::number(n));
    };
    if (!ConvertitClasseur(l, classeur::kArticles, parLigne)) return;
  }
  CreeSiAbsente(l);
  if (!l.chemin.isEmpty()) modCSV::LoadCSV(l.chemin, l.kind);
}

void FrmMain::RempliClients(int Id) {
  (void)Id;
  const Liste l{Module1::FichierClients, 2, "Clients", Module1::TabClients, Module1::NbClients};
  if (FinitEnXls(l.chemin)) {
    const auto parLigne = [](int n) {
      if (!Module1::bChargement) {
        if (classeur::ProgressionHorsDemarrage) classeur::ProgressionHorsDemarrage(n);
        return;
      }
      MessageDemarrage(QStringLiteral("Chargement des données clients...") + QString::number(n));
    };
    if (!ConvertitClasseur(l, classeur::kClients, parLigne)) return;
  }
  CreeSiAbsente(l);
  modCSV::LoadCSV(l.chemin, l.kind);
  RefreshListeClients();
}

void FrmMain::JournalXlsCsv() {
  const Liste l{Module1::FichierJournal, 4, "Journal", Module1::TabJournal, Module1::NbJournal};
  if (platform::paths::fileExists(l.chemin) && FinitEnXls(l.chemin) &&
      !ConvertitClasseur(l, classeur::kJournal, {}))
    return;
  // A new journal holds its header alone: an empty row would be listed as an invoice of nothing.
  CreeSiAbsente(l, QString(), Vide::SansRang);
}

void FrmMain::RempliVendeurs() {
  const Liste l{Module1::FichierVendeurs, 5, "", Module1::TabVendeurs, Module1::NbVendeurs};
  CreeSiAbsente(l);
  modCSV::LoadCSV(l.chemin, l.kind);
  cmbVendeurs.Clear();
  for (int i = 1; i <= Module1::NbVendeurs && i < Module1::TabVendeurs.size(); ++i)
    cmbVendeurs.AddItem(Module1::TabVendeurs.at(i));
}

void FrmMain::RempliModeP() {
  const Liste l{Module1::FichierModesP, 7, "", Module1::TabModesP, Module1::NbModesP};
  // A payment mode without a name is none: the lists of modes never begin with an empty one.
  CreeSiAbsente(l, QString(), Vide::SansRang);
  modCSV::LoadCSV(l.chemin, l.kind);
}
