// Stand-in of the list loading: the reload of the article table, until the list loader comes.
#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/paths.h"
#include "shell/frmMain.h"

void FrmMain::RempliArticles(int Id) {
  (void)Id;
  const QString fichier = Module1::FichierArticles;
  if (fichier.isEmpty()) return;
  if (!platform::paths::fileExists(fichier)) modCSV::SaveCSV(QStringList(), fichier, 1);
  modCSV::LoadCSV(fichier, 1);
}
