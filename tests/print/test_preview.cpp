// The preview window: page buttons and keys, the click-zoom cycle, zoom entries from the keypad,
// the scroll bars, the wheel through the preview's hook, the smallest size.
#include "print/frmPreview.h"
#include "ui/modHook.h"
#include "tests/print/printtest.h"

using namespace modPrint;

namespace {

class Preview : public printtest::PrintTest {
 protected:
  // Previews the job; drive runs while the window is shown.
  void preview(std::function<void(FrmPreview&)> drive) {
    uitest::Dialogs dlg;
    dlg.expectModal<FrmPreview>([&](FrmPreview& f) {
      drive(f);
      f.btnClose.click();
    });
    job().PreviewDoc(nullptr, false);
  }
  static void key(FrmPreview& f, int code, int shift = 0) { f.Form_KeyDown(code, shift); }
};

TEST_F(Preview, PageButtonsAndKeys) {
  pages(3);
  preview([](FrmPreview& f) {
    EXPECT_EQ(f.caption(), "Aperçu");
    EXPECT_EQ(f.TotalPages, 3);
    EXPECT_EQ(f.txtStatus.text(), "1 / 3");
    EXPECT_FALSE(f.btnFirst.enabled());
    EXPECT_FALSE(f.btnPrevious.enabled());
    EXPECT_TRUE(f.btnNext.enabled());
    key(f, ui::vbKeyPageDown);
    EXPECT_EQ(f.txtStatus.text(), "2 / 3");
    key(f, ui::vbKeyPageDown, 2);  // Ctrl: last page
    EXPECT_EQ(f.CurrentPage, 3);
    EXPECT_FALSE(f.btnNext.enabled());
    EXPECT_FALSE(f.btnLast.enabled());
    key(f, ui::vbKeyPageUp, 2);
    EXPECT_EQ(f.CurrentPage, 1);
    f.btnLast.click();
    EXPECT_EQ(f.txtStatus.text(), "3 / 3");
  });
  EXPECT_FALSE(frmPreview.isLoaded());
}

TEST_F(Preview, OnePageJobHasNoPageMoves) {
  pages(1);
  preview([](FrmPreview& f) {
    for (auto* b : {&f.btnFirst, &f.btnPrevious, &f.btnNext, &f.btnLast}) EXPECT_FALSE(b->enabled());
    key(f, ui::vbKeyPageDown);
    key(f, ui::vbKeyPageUp);
    EXPECT_EQ(f.CurrentPage, 1);
  });
}

TEST_F(Preview, ClickZoomCycleAndKeypadEntries) {
  pages(1);
  preview([](FrmPreview& f) {
    QStringList seen;
    for (int i = 0; i < 5; ++i) {
      f.picPage_MouseDown(1, 0, 0, 0);
      seen << f.txtZoom.text();
      if (seen.last() == "Max") { EXPECT_FALSE(f.btnAgrandit.enabled()); }
      if (seen.last() == "75%") { EXPECT_FALSE(f.btnReduit.enabled()); }
    }
    EXPECT_EQ(seen, (QStringList{"Max", "100%", "75%", "100%", "Max"}));
    key(f, ui::vbKeyNumpad0 + 6, 2);  // Ctrl + keypad 6
    EXPECT_EQ(f.txtZoom.text(), "all page");
    f.picPage_MouseDown(1, 0, 0, 0);  // the cycle goes on from where it was
    EXPECT_EQ(f.txtZoom.text(), "100%");
  });
}

// The wheel scrolls the page from the opening on, without a click or a move over the page first;
// the hook goes with the window.
TEST_F(Preview, WheelScrollsAsSoonAsTheWindowOpens) {
  pages(1);
  preview([](FrmPreview& f) {
    ASSERT_TRUE(f.VS.enabled());
    EXPECT_TRUE(f.VS.hasFocus());
    EXPECT_TRUE(modHook::bPreviewHook);
    const int avant = f.VS.value();
    ui::WheelMessage m;
    m.delta = -120;
    modHook::WheelHookProc(m);
    EXPECT_EQ(f.VS.value(), avant + f.VS.smallChange());
  });
  EXPECT_FALSE(modHook::bPreviewHook);
}

TEST_F(Preview, ScrollBarsAndWheel) {
  pages(2);
  preview([](FrmPreview& f) {
    f.Move(0, 0, 9000, 6000);  // a viewing area smaller than the page at 100%
    ASSERT_TRUE(f.VS.enabled());
    EXPECT_EQ(f.VS.value(), 30);
    f.btnNext.click();
    EXPECT_EQ(f.VS.value(), 50);
    key(f, ui::vbKeyDown);
    EXPECT_EQ(f.VS.value(), 54);
    key(f, ui::vbKeyUp, 2);
    EXPECT_EQ(f.VS.value(), 53);
    key(f, ui::vbKeyHome);
    EXPECT_EQ(f.VS.value(), 0);
    ASSERT_TRUE(f.VS.SetFocus());
    EXPECT_TRUE(modHook::bPreviewHook);
    ui::WheelMessage m;
    m.delta = -120;
    modHook::WheelHookProc(m);
    EXPECT_EQ(f.VS.value(), 1);
    m.delta = 120;
    modHook::WheelHookProc(m);
    modHook::WheelHookProc(m);
    EXPECT_EQ(f.VS.value(), 0);
    f.Move(0, 0, 3000, 3000);  // below the smallest size
    EXPECT_EQ(f.width(), 5100);
    EXPECT_EQ(f.height(), 4000);
    f.setWidth(20000);
    f.setHeight(16000);  // the whole page fits: both bars off, the page centred
    key(f, ui::vbKeyNumpad0 + 5, 2);  // 25%
    EXPECT_FALSE(f.VS.enabled());
    EXPECT_FALSE(f.HS.enabled());
  });
  EXPECT_FALSE(modHook::bPreviewHook);
  EXPECT_FALSE(modHook::HookActif());
}

}  // namespace
