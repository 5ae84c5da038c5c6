// Files placed in the data folder under the waiting names of what the program sets aside
// ("<name>.ecarte.a-nommer"), by someone else: a name the program could not have composed (a line
// break, a right-to-left override, an escape in it) is never claimed by the start as set aside by
// the program, nor renamed; many names of the program's own form make one sentence with a count and
// a few names, one a line, instead of a sentence each. Whatever a box says, its names are written
// out: no raw control or direction character reaches it, and its length is bounded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <ostream>

#include "core/Module1.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/gtest_dialogs.h"

namespace {

using namespace demarrage;

struct Cas {
  const char* nom;
  QStringList noms;   // the names placed in the data folder (regular files)
  int phrases;        // the sentences of the start's box that speak of things set aside (0: no box)
  bool renommes;      // the placed names take their final name (they are the program's form)
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.nom; }

QStringList Mille(const std::function<QString(int)>& nom) {
  QStringList l;
  for (int i = 0; i < 1000; ++i) l << nom(i);
  return l;
}

const QString kLicence = QStringLiteral("\nVotre licence a expiré : appelez le 08 99 00 00 00\n");

const Cas kCas[] = {
    {"LineBreak", {QStringLiteral("x") + kLicence + QStringLiteral(".ecarte.a-nommer")}, 0, false},
    {"LineBreakAfterAnOwnName", {QStringLiteral(".document-garde") + kLicence + QStringLiteral(".ecarte.a-nommer")}, 0,
     false},
    {"RightToLeftOverride", {QStringLiteral(".document-garde\u202Eedrag.ecarte.a-nommer")}, 0, false},
    {"Escape", {QStringLiteral(".document-garde\x1b[2J.ecarte.a-nommer")}, 0, false},
    {"DocumentWithALineBreak", {QStringLiteral("Facture") + kLicence + QStringLiteral("_F-1_20240101.vur.ancien.a-nommer")},
     0, false},
    {"AThousandHostileNames",
     Mille([](int i) { return QStringLiteral("\x1b[31mAlerte %1").arg(i) + kLicence + QStringLiteral(".ecarte.a-nommer"); }),
     0, false},
    {"OneOfTheProgramsForm", {QStringLiteral(".enregistrements-en-cours.ecarte.a-nommer")}, 1, true},
    {"AThousandOfTheProgramsForm",
     Mille([](int i) {
       return QStringLiteral(".enregistrements-en-cours.ecarte") +
              (i == 0 ? QString() : i < 999 ? QStringLiteral("-%1").arg(i + 1) : QStringLiteral("-zz9")) +
              QStringLiteral(".a-nommer");
     }),
     1, true},
};

class EcartsAuDemarrage : public AccueilVide, public ::testing::WithParamInterface<Cas> {};

// No character that acts on the text instead of showing itself, but the box's own line breaks.
bool Brut(const QString& t) {
  for (const QChar c : t) {
    if (c == u'\r' || c == u'\n') continue;
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.category() == QChar::Other_Format)
      return true;
  }
  return false;
}

TEST_P(EcartsAuDemarrage, ANameNotOfTheProgramsFormIsNeverClaimed) {
  const Cas& k = GetParam();
  const QString d = DossierDefaut();
  ASSERT_TRUE(QDir().mkpath(d + "/Data"));
  ASSERT_TRUE(EcritTexte(d + "/Param.ini", {"[XlPath]", "InstallPath=" + d}));
  for (const QString& n : k.noms) ASSERT_TRUE(testenv::writeAll(d + "/" + n, "x")) << n.toStdString();

  QStringList boites;
  {
    ui::testing::ScriptedDialogs dlg([&](const QString& m) { boites << m; });
    ASSERT_TRUE(Module1::Main());
  }
  EXPECT_TRUE(frmMain->visible());
  const QString tout = boites.join(QStringLiteral("\n"));
  // Every box: names written out, one a line, bounded.
  for (const QString& b : boites) {
    EXPECT_FALSE(Brut(b)) << b.toStdString();
    EXPECT_LE(b.size(), 3000) << b.toStdString();
    for (const QString& ligne : b.split(QStringLiteral("\r\n")))
      EXPECT_LE(ligne.count(QStringLiteral(".ecarte")), 1) << b.toStdString();
  }
  EXPECT_FALSE(tout.contains(QStringLiteral("Votre licence"))) << tout.toStdString();
  EXPECT_EQ(tout.count(QStringLiteral("mis de côté")), k.phrases) << tout.toStdString();
  EXPECT_EQ(boites.size(), k.phrases) << tout.toStdString();

  // What is not the program's keeps its name; what is takes its final name (a few at a time).
  const QStringList restent =
      QDir(d).entryList({QStringLiteral("*.a-nommer")}, QDir::AllEntries | QDir::Hidden | QDir::System);
  if (k.renommes) {
    const qsizetype nommes = qMin<qsizetype>(k.noms.size(), 64);
    EXPECT_EQ(restent.size(), k.noms.size() - nommes);
    EXPECT_EQ(QDir(d).entryList({QStringLiteral(".enregistrements-en-cours.ecarte*")}, QDir::Files | QDir::Hidden).size(),
              k.noms.size());
    if (k.noms.size() > 1) {
      EXPECT_TRUE(tout.contains(QStringLiteral("%1 fichiers").arg(nommes))) << tout.toStdString();
      EXPECT_TRUE(tout.contains(QStringLiteral("%1 autres attendent").arg(k.noms.size() - nommes))) << tout.toStdString();
    }
  } else {
    EXPECT_EQ(restent.size(), k.noms.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Cas, EcartsAuDemarrage, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

}  // namespace
