// Qt's own dialogs speak French once the program installed Qt's French translations, and English
// again when they are taken off.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "tests/ui/uitest.h"
#include "ui/traductions_qt.h"

namespace {

// The standard buttons a Qt dialog shows, and the texts of every label of a file dialog drawn
// by Qt itself (as on a desktop without a platform dialog).
QStringList Boutons() {
  QDialogButtonBox boite(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  QStringList t;
  for (auto b : {QDialogButtonBox::Open, QDialogButtonBox::Save, QDialogButtonBox::Cancel})
    t << boite.button(b)->text().remove(u'&');
  return t;
}
QStringList LabelsDuDialogueFichier() {
  QFileDialog d(nullptr, QStringLiteral("Enregistrer le PDF"));
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setAcceptMode(QFileDialog::AcceptSave);
  // Newer translations put a no-break space (or a narrow one) before the colon: compared as a blank.
  const auto texte = [](QString s) {
    return s.remove(u'&').replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
  };
  QStringList t;
  for (const QLabel* l : d.findChildren<QLabel*>()) t << texte(l->text());
  for (const QPushButton* b : d.findChildren<QPushButton*>()) t << texte(b->text());
  return t;
}

}  // namespace

TEST(TraductionsQt, QtDialogsSpeakFrenchWhileTheTranslationsAreInstalled) {
  {
    const auto francais = ui::TraductionsQt();
    ASSERT_NE(francais, nullptr) << "Qt's French translations are missing (qt6-translations-l10n)";
    EXPECT_EQ(Boutons(), (QStringList{"Ouvrir", "Enregistrer", "Annuler"}));
    const QStringList fichier = LabelsDuDialogueFichier();
    EXPECT_TRUE(fichier.contains(QStringLiteral("Voir dans :"))) << fichier.join(" | ").toStdString();
    EXPECT_TRUE(fichier.contains(QStringLiteral("Nom de fichier :"))) << fichier.join(" | ").toStdString();
    EXPECT_TRUE(fichier.contains(QStringLiteral("Enregistrer"))) << fichier.join(" | ").toStdString();
    EXPECT_FALSE(fichier.contains(QStringLiteral("Look in:")));
  }
  EXPECT_EQ(Boutons(), (QStringList{"Open", "Save", "Cancel"}));
}
