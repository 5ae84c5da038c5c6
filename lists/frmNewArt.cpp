// The least the line editor needs of the article window: "OK" writes the article into the
// article table (a row with the same reference is replaced once the user agrees) and saves the
// table; it never asks for a reload.
#include "lists/frmNewArt.h"

#include "core/Module1.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "ui/dialogs.h"

FrmNewArt::FrmNewArt() : ui::Form(QStringLiteral("frmNewArt")) {
  setCaption(QStringLiteral("Ajout article"));
  Move(0, 0, 6000, 4200);
  txtArt.setName(QStringLiteral("txtArt"));
  for (int i = 0; i < 7; ++i) txtArt[i].Move(1800, 120 + i * 420, 3960, 315);
  for (const char* c : {"0", "1", "2", "3"}) cmbTVA.AddItem(QString::fromLatin1(c));
  cmbTVA.setStyle(ui::vbComboDropdownList);
  cmbTVA.Move(1800, 3120, 735, 315);
  cmdNAuto.setCaption(QStringLiteral("Numéro auto"));
  cmdNAuto.Move(120, 120, 1575, 315);
  cmdOK.setCaption(QStringLiteral("OK"));
  cmdOK.Move(3000, 3240, 1215, 375);
  cmdAnnuler.setCaption(QStringLiteral("Annuler"));
  cmdAnnuler.Move(4320, 3240, 1215, 375);
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdAnnuler.Click = [this] { Unload(); };
}

void FrmNewArt::cmdOK_Click() {
  // A ";" would split the table's fields.
  auto champ = [](const QString& t) { return QString(t).replace(QLatin1Char(';'), QLatin1Char(',')); };
  const QString ref = champ(txtArt[0].text().trimmed());
  if (ref.isEmpty()) {
    ui::MsgBox(QStringLiteral("Indiquez la référence de l'article."), ui::vbExclamation);
    return;
  }
  auto nombre = [](const QString& t) { return modFiles::NormaliseNombre(t); };
  QStringList champs = {ref,
                        champ(txtArt[1].text()),
                        nombre(txtArt[2].text()),
                        cmbTVA.listIndex() < 0 ? QStringLiteral("0")
                                               : QString::number(cmbTVA.listIndex()),
                        QString(),
                        nombre(txtArt[5].text()),
                        nombre(txtArt[6].text()),
                        QString()};
  QStringList& tab = Module1::TabArticles;
  if (tab.isEmpty()) tab << QString();
  int rang = -1;
  for (int j = 1; j <= Module1::NbArticles && j < tab.size(); ++j)
    if (Module1::ChampArt(1, tab[j]).compare(ref, Qt::CaseInsensitive) == 0) rang = j;
  if (rang > 0) {
    if (ui::MsgBox(modFiles::TexteMessage(8), ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
    // Fields this window does not show stay as they were.
    const QStringList anciens = tab[rang].split(QLatin1Char(';'));
    for (int k : {4, 7})
      if (k < anciens.size()) champs[k] = anciens[k];
    tab[rang] = champs.join(QLatin1Char(';'));
  } else {
    while (tab.size() > Module1::NbArticles + 1) tab.removeLast();
    tab << champs.join(QLatin1Char(';'));
    Module1::NbArticles = static_cast<int>(tab.size()) - 1;
  }
  if (modCSV::SaveCSV(tab, Module1::FichierArticles, 1)) Unload();
}
