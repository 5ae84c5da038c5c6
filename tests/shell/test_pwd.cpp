// Tests of the opening password: the scrambler (round trip of every Windows-1252 text, its
// symbols, cut and damaged values), the start question (three refusals, the fourth answer ends the
// program, the right answer at any attempt) and the change of the password.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSet>

#include <random>

#include "core/Module1.h"
#include "shell/frmPwd.h"
#include "core/modCtrl.h"
#include "core/modFiles.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/app/test_startup_env.h"

namespace {

using namespace demarrage;

TEST(Brouillage, EveryWindows1252TextComesBack) {
  // All 256 codes, in order and at every position up to well past the sixteenth.
  QByteArray tous;
  for (int c = 0; c < 256; ++c) tous += static_cast<char>(c);
  const QString tousLesCaracteres = platform::cp1252::decode(tous);
  std::mt19937 alea(1252);
  QStringList textes = {QString(), "a", "Mot de passe", "œuvre € 100 §", tousLesCaracteres,
                        QString(40, QChar(0x20AC))};
  for (int i = 0; i < 50; ++i) {
    QByteArray b;
    for (int n = static_cast<int>(alea() % 70); n > 0; --n) b += static_cast<char>(alea() % 256);
    textes << platform::cp1252::decode(b);
  }
  for (const QString& t : textes) {
    const QString code = modCtrl::CodeTexte(t);
    EXPECT_EQ(modCtrl::DecodeTexte(code), t);
    // The stored value never shows a digit, a blank or a ";".
    for (const QChar c : code) {
      EXPECT_FALSE(c.isDigit() || c == u' ' || c == u';') << code.toStdString();
    }
  }
  EXPECT_EQ(modCtrl::CodeTexte(QString()), QString());
  EXPECT_EQ(modCtrl::DecodeTexte(QString()), QString());
}

TEST(Brouillage, SymbolsAreDistinctAndPositionsFromSeventeenShareOne) {
  QSet<QString> separateurs;
  for (int k = 1; k <= 16; ++k) separateurs << modCtrl::SeparateurCode(k);
  EXPECT_EQ(separateurs.size(), 16);
  EXPECT_EQ(modCtrl::SeparateurCode(17), modCtrl::SeparateurCode(400));
  EXPECT_FALSE(separateurs.contains(modCtrl::SeparateurCode(17)));
  // A group holds digit symbols only, then its separator; the digit symbols are none of them.
  const QString groupe = modCtrl::CodeCar("A", 1);
  EXPECT_TRUE(groupe.endsWith(modCtrl::SeparateurCode(1)));
  for (const QChar c : groupe.chopped(1)) EXPECT_FALSE(separateurs.contains(QString(c)));
  // The same character at two positions gives two different groups.
  EXPECT_NE(modCtrl::CodeCar("A", 1).chopped(1), modCtrl::CodeCar("A", 2).chopped(1));
}

TEST(Brouillage, CutAndDamagedValues) {
  const QString code = modCtrl::CodeTexte("secret");
  // A value cut inside the fourth group gives the first three characters.
  const qsizetype fin3 = code.indexOf(modCtrl::SeparateurCode(3));
  EXPECT_EQ(modCtrl::DecodeTexte(code.left(fin3 + 2)), "sec");
  // A group without digit symbols adds nothing; one too large gives "?".
  EXPECT_EQ(modCtrl::DecodeCar("#!", 1), QString());
  const QString neuf = modCtrl::CodeCar("A", 1).left(1);
  EXPECT_EQ(modCtrl::DecodeCar(QString(12, neuf.at(0)), 1), "?");
}

TEST(Brouillage, PasswordsTheScramblerCannotKeepAreRefused) {
  EXPECT_EQ(modCtrl::RefusMotDePasse(QString(64, 'x')), QString());
  EXPECT_EQ(modCtrl::RefusMotDePasse("€uro"), QString());
  EXPECT_NE(modCtrl::RefusMotDePasse(QString(65, 'x')), QString());
  EXPECT_NE(modCtrl::RefusMotDePasse(QStringLiteral("Ωmega")), QString());
}

class MotDePasse : public ::testing::Test {
 protected:
  void SetUp() override {
    FermeTout();
    Reinitialise();
    Module1::DataPath = dir.path();
    param = dir.path() + "/Param.ini";
  }
  void TearDown() override {
    FermeTout();
    Reinitialise();
  }
  QString Stocke() { return modFiles::LitIni("User", "Pwd", param, "<absent>"); }

  testenv::TempDir dir;
  QString param;
};

TEST_F(MotDePasse, ThreeWrongAnswersAreRefusedAndTheFourthEndsTheProgram) {
  Module1::MotDePasse = "Secret";
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPwd>([](FrmPwd& f) {
    EXPECT_EQ(f.Label1.caption(), "Mot de passe");
    EXPECT_TRUE(f.cmdOpen.visible());
    EXPECT_TRUE(f.cmdOpen.isDefault());
    EXPECT_FALSE(f.txtNewPwd[0].visible());
    EXPECT_EQ(f.height(), 1830);
    for (const char* essai : {"secret", "SECRET", "Secret "}) {
      f.txtOldPwd.setText(essai);
      f.cmdOpen.click();
      EXPECT_TRUE(f.visible()) << essai;
      // The refused answer is gone and the box waits for the next one.
      EXPECT_EQ(f.txtOldPwd.text(), QString()) << essai;
      EXPECT_TRUE(f.txtOldPwd.hasFocus()) << essai;
      EXPECT_FALSE(Module1::bFinProgramme);
    }
    f.txtOldPwd.setText("faux");
    f.cmdOpen.click();
  });
  for (int i = 0; i < 3; ++i)
    dlg.expectMsgBox("Mot de passe incorrect", ui::vbOK).buttons(ui::vbOKOnly | ui::vbCritical);
  EXPECT_FALSE(frmPwd->OpenPrg());
  EXPECT_TRUE(Module1::bFinProgramme);
  EXPECT_FALSE(frmPwd.isLoaded());
}

// Typed as a user types: keys into the box that has the focus, Enter for "Ok". After a wrong
// answer and its message, the right password typed at once opens the program.
TEST_F(MotDePasse, TypingTheRightPasswordAfterAWrongOneOpensTheProgram) {
  Module1::MotDePasse = "Secret";
  auto tape = [](FrmPwd& f, Qt::Key key, const QString& texte = {}) {
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != f.widget()->window()) w = f.widget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &release);
  };
  auto saisit = [&tape](FrmPwd& f, const QString& texte) {
    for (QChar c : texte) tape(f, Qt::Key(c.toUpper().unicode()), QString(c));
    tape(f, Qt::Key_Return);
  };
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPwd>([&saisit](FrmPwd& f) {
    QApplication::processEvents();  // the window comes up and is activated
    EXPECT_TRUE(f.txtOldPwd.hasFocus());
    for (const char* faux : {"secret", "Secre"}) {
      saisit(f, faux);
      EXPECT_TRUE(f.visible()) << faux;
      EXPECT_EQ(f.txtOldPwd.text(), QString()) << faux;
      EXPECT_TRUE(f.txtOldPwd.hasFocus()) << faux;
    }
    saisit(f, "Secret");
  });
  dlg.expectMsgBox("Mot de passe incorrect", ui::vbOK);
  dlg.expectMsgBox("Mot de passe incorrect", ui::vbOK);
  EXPECT_TRUE(frmPwd->OpenPrg());
  dlg.verify();
  EXPECT_FALSE(Module1::bFinProgramme);
}

TEST_F(MotDePasse, TheRightAnswerIsTakenAtTheFourthAttempt) {
  Module1::MotDePasse = "Secret";
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPwd>([](FrmPwd& f) {
    for (int i = 0; i < 3; ++i) {
      f.txtOldPwd.setText("x");
      f.cmdOpen.click();
    }
    f.txtOldPwd.setText("Secret");
    f.cmdOpen.click();
  });
  for (int i = 0; i < 3; ++i) dlg.expectMsgBox("Mot de passe incorrect", ui::vbOK);
  EXPECT_TRUE(frmPwd->OpenPrg());
  EXPECT_FALSE(Module1::bFinProgramme);
  EXPECT_FALSE(frmPwd.isLoaded());
}

TEST_F(MotDePasse, SettingAndRemovingThePassword) {
  // No password yet: the first box is disabled and its empty text matches.
  {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPwd>([](FrmPwd& f) {
      EXPECT_FALSE(f.txtOldPwd.enabled());
      EXPECT_FALSE(f.cmdOpen.visible());
      f.txtNewPwd[0].setText("Clé€");
      f.txtNewPwd[1].setText("Clé€");
      f.cmdOk.click();
    });
    dlg.expectMsgBox("Le mot de passe est enregistré", ui::vbOK)
        .buttons(ui::vbOKOnly | ui::vbInformation);
    frmPwd->ModifPwd();
  }
  EXPECT_EQ(Module1::MotDePasse, "Clé€");
  EXPECT_EQ(modCtrl::DecodeTexte(Stocke()), "Clé€");

  // Removing it: the right old password and two empty boxes.
  uitest::Dialogs dlg;
  dlg.expectModal<FrmPwd>([](FrmPwd& f) {
    f.txtOldPwd.setText("Clé€");
    f.cmdOk.click();
  });
  dlg.expectMsgBox("Le mot de passe a été désactivé", ui::vbOK);
  frmPwd->ModifPwd();
  EXPECT_EQ(Module1::MotDePasse, QString());
  EXPECT_EQ(Stocke(), QString());
}

TEST_F(MotDePasse, RefusedChangesWriteNothing) {
  Module1::MotDePasse = "ancien";
  modFiles::EcritIni("User", "Pwd", modCtrl::CodeTexte("ancien"), param);
  const QByteArray avant = testenv::readAll(param);
  struct Cas {
    const char* ancien;
    QString nouveau, repete;
    ui::testing::Match message;
  } cas[] = {
      {"Ancien", "n", "n", QString("L'ancien mot de passe ne correspond pas")},
      {"ancien", "n1", "n2", QString("Le mot de passe de confirmation\rne correspond pas au premier")},
      {"ancien", QString(65, 'n'), QString(65, 'n'), ui::testing::contains("64 caractères")},
      {"ancien", QStringLiteral("Ωmega"), QStringLiteral("Ωmega"),
       ui::testing::contains("caractères non autorisés")},
  };
  for (const Cas& c : cas) {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPwd>([&c](FrmPwd& f) {
      f.txtOldPwd.setText(c.ancien);
      f.txtNewPwd[0].setText(c.nouveau);
      f.txtNewPwd[1].setText(c.repete);
      f.cmdOk.click();
      EXPECT_TRUE(f.visible());
      f.cmdUndo.click();
    });
    dlg.expectMsgBox(c.message, ui::vbOK).buttons(ui::vbOKOnly | ui::vbCritical);
    frmPwd->ModifPwd();
    dlg.verify();
    EXPECT_EQ(Module1::MotDePasse, "ancien");
    EXPECT_EQ(testenv::readAll(param), avant);
  }
}

}  // namespace
