// The spelling check of a text box on a window of its own, with nothing but the toolkit and the
// word list: a box inside a frame, its marks on the window under the unknown words (the frame's
// place added), the suggestion menu and the word replaced, and no check while the option is off.
#include <gtest/gtest.h>

#include "core/Module1_etat.h"
#include "core/messages.h"
#include "core/modOrthographe.h"
#include "platform/cp1252.h"
#include "spelling/modOrthographe_dico.h"
#include "spelling/modOrthographe_suggestions.h"
#include "spelling_ui/correcteur.h"
#include "tests/common/gtest_dialogs.h"
#include "tests/common/testenv.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace {

// A window with a box in a frame and the controls its check runs.
class Fenetre : public ui::Form {
 public:
  Fenetre() : ui::Form(QStringLiteral("frmEssai")) {
    Move(0, 0, 9000, 4000);
    cadre.Move(600, 450, 7000, 2000);
    boite.Move(240, 300, 6000, 315);
    Ortho.Design(1000);
    Ortho.Sert(boite);
  }
  ui::Frame cadre{this};
  ui::TextBox boite{cadre};
  ui::Timer timerOrtho{this};
  ui::ControlArray<ui::PictureBox> picErreur{this};
  ui::Menu mnuSugg{this};
  ui::Menu mnuCopy{mnuSugg};
  ui::Menu mnuPaste{mnuSugg};
  ui::ControlArray<ui::Menu> mnuSpace{mnuSugg, 3};
  ui::ControlArray<ui::Menu> mnuMot{mnuSugg};
  Correcteur Ortho{{*this, timerOrtho, mnuSugg, mnuCopy, mnuPaste, mnuSpace, mnuMot, {&picErreur},
                    [this](ui::TextBox&) { return Correcteur::Support{&picErreur, this}; }}};
};

class CorrecteurBoite : public ::testing::Test {
 protected:
  void SetUp() override {
    ancienTables = Module1::TablesPath;
    Module1::TablesPath = dir.path();
    ancienMsgBox = core::MsgBox;
    core::MsgBox = [this](const QString& t, int, const QString&) {
      messages.append(t);
      return core::vbOK;
    };
    modOrthographe::dico = {};
    modOrthographe::ListeSuggestions.clear();
    f = std::make_unique<Fenetre>();
  }
  void TearDown() override {
    f.reset();
    modOrthographe::bOrtho = false;
    modOrthographe::dico = {};
    modOrthographe::ListeSuggestions.clear();
    core::MsgBox = ancienMsgBox;
    Module1::TablesPath = ancienTables;
  }
  void Liste(const QStringList& mots) {
    QByteArray octets;
    for (const QString& m : mots) octets += platform::cp1252::encode(m) + "\r\n";
    ASSERT_TRUE(testenv::writeAll(dir.file(QStringLiteral("dico.txt")), octets));
  }
  // The marks shown, by index.
  QList<int> Marques() const {
    QList<int> r;
    for (int k : f->picErreur.indices())
      if (k > 0 && f->picErreur[k].visible()) r.append(k);
    return r;
  }

  testenv::TempDir dir;
  QStringList messages;
  std::unique_ptr<Fenetre> f;

 private:
  QString ancienTables;
  decltype(core::MsgBox) ancienMsgBox;
};

TEST_F(CorrecteurBoite, UnknownWordMarkedOnTheWindowAndReplacedFromTheMenu) {
  Liste({QStringLiteral("livrer"), QStringLiteral("le"), QStringLiteral("matin")});
  modOrthographe::bOrtho = true;
  f->boite.setText(QStringLiteral("Livrer le matim"));
  // A key typed in the box starts the timer; its tick checks the box.
  int touche = 'a';
  f->boite.KeyPress.raise(touche);
  ASSERT_TRUE(f->timerOrtho.enabled());
  f->timerOrtho.Tick.raise();
  EXPECT_FALSE(f->timerOrtho.enabled());
  ASSERT_EQ(Marques(), QList<int>{3});
  // On the window: the frame's place and the box's place summed, right of the first two words,
  // below the top of the box.
  EXPECT_GT(f->picErreur[3].left(), 600 + 240 + 60);
  EXPECT_GT(f->picErreur[3].top(), 450 + 300);
  EXPECT_GT(f->picErreur[3].width(), 0);
  EXPECT_EQ(f->picErreur[3].height(), 15);
  EXPECT_TRUE(messages.isEmpty());

  // A right click on the marked word offers "matin"; choosing it replaces the word.
  uitest::Dialogs dlg;
  dlg.expectPopup(QStringLiteral("matin"));
  const ui::PictureBox& m = f->picErreur[3];
  f->boite.MouseDown.raise(ui::vbRightButton, 0, m.left() - 600 - 240 - 60 + 30, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_EQ(f->Ortho.MotCourant, QStringLiteral("matim"));
  EXPECT_EQ(f->boite.text(), QStringLiteral("Livrer le matin"));
  EXPECT_TRUE(Marques().isEmpty());
}

TEST_F(CorrecteurBoite, NothingCheckedWhileTheOptionIsOff) {
  Liste({QStringLiteral("devis")});
  modOrthographe::bOrtho = false;
  f->boite.setText(QStringLiteral("deviss"));
  int touche = 'a';
  f->boite.KeyPress.raise(touche);
  EXPECT_FALSE(f->timerOrtho.enabled());
  // No menu on a right click either.
  uitest::Dialogs dlg;
  f->boite.MouseDown.raise(ui::vbRightButton, 0, 100, 100);
  ui::DoEvents();
  dlg.verify();
  EXPECT_TRUE(Marques().isEmpty());
}

}  // namespace
