// A document save with each of its file-system calls failing in turn (tests/common/pannes_fs.h):
// the document's file holds its former bytes or its new ones, never a part, no temporary file is
// left in the state folder, the counter is never behind a saved number, and a failure is told.
#include <gtest/gtest.h>

#include <cerrno>

#include "document_env.h"
#include "tests/common/pannes_fs.h"

namespace {

using documenttest::DocumentTest;

TEST_F(DocumentTest, EveryFailedCallOfASaveKeepsTheDocument) {
  nouveau(2);
  ASSERT_TRUE(enregistre({{msg(4), ui::vbOK}}));
  const QString dossier = modFiles::DossierEtat(QStringLiteral("2024"), 2, 1);
  const QString fichier = dossier + QStringLiteral("/Atelier Nord_F-2024-17_20240315.vur");
  const QByteArray ancien = testenv::readAll(fichier);
  ASSERT_FALSE(ancien.isEmpty());
  m->txtComment.setText(QStringLiteral("Livrer le matin"));
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(testenv::writeAll(fichier, ancien));
    bool ok = false, donnee = false;
    QStringList boites;
    {
      // The messages of a failed save, whatever their number, are collected and answered.
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO);
      ok = modFiles::SauveDocument(QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 1, 1);
      donnee = p.Donnee();
    }
    const QByteArray lu = testenv::readAll(fichier);
    if (ok) {
      EXPECT_NE(lu, ancien);
      EXPECT_EQ(vur::LitFichier(fichier).Commentaire, QStringLiteral("Livrer le matin"));
    } else {
      EXPECT_EQ(lu, ancien);
      EXPECT_FALSE(boites.isEmpty());
    }
    EXPECT_EQ(fichiers(2, 1), QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Atelier Nord_F-2024-17_20240315.vur")});
    EXPECT_EQ(compteur("Facture"), QStringLiteral("18"));
    if (!donnee) {
      EXPECT_TRUE(ok);
      break;
    }
  }
}

}  // namespace
