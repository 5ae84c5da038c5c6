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
  // The file as a save that meets no failure writes it.
  {
    uitest::Dialogs dlg;
    ASSERT_TRUE(modFiles::SauveDocument(*m, QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 1, 1));
  }
  const QByteArray neuf = testenv::readAll(fichier);
  ASSERT_NE(neuf, ancien);
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(testenv::writeAll(fichier, ancien));
    bool ok = false, donnee = false;
    QStringList boites;
    {
      // The messages of a failed save, whatever their number, are collected and answered.
      ui::testing::ScriptedDialogs dlg([&](const QString& t) { boites << t; });
      pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO);
      ok = modFiles::SauveDocument(*m, QStringLiteral("Atelier Nord_F-2024-17_20240315"), 2, 1, 1);
      donnee = p.Donnee();
    }
    // Whole: the former bytes or the new ones (a failure after the file is written, such as the
    // counter's, leaves the new file and is told).
    const QByteArray lu = testenv::readAll(fichier);
    if (ok) {
      EXPECT_EQ(lu, neuf);
    } else {
      EXPECT_TRUE(lu == ancien || lu == neuf);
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
