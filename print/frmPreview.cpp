// The preview window. Geometry is worked out in millimetres of the window's inside, as the
// window measures itself, and turned into twips for the controls.
#include "print/frmPreview.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "print/clsPrint.h"
#include "print/frmPrint.h"
#include "print/modWndProcPrn.h"
#include "ui/dessin.h"
#include "ui/modHook.h"
#include "ui/keys.h"
#include "ui/units.h"

namespace {

// Twips count 1440 to the inch and an inch is 25.4 mm, so a 4.5 mm scroll bar gives 255.1, rounded
// to 255. The rounding is to whole twips, so mm(twips(x)) can differ slightly from x.
int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }
double mm(int twips) { return twips * 25.4 / 1440.0; }

constexpr int kToolbarTwips = 570;

// The magnifier pointer of the page, with "+" (zoom in) or "-".
QCursor loupe(bool plus) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(2, 2, 18, 18));
  p.drawLine(QPointF(17, 17), QPointF(29, 29));
  p.drawLine(QPointF(7, 11), QPointF(15, 11));
  if (plus) p.drawLine(QPointF(11, 7), QPointF(11, 15));
  // The hot spot (11, 11) is the centre of the lens, drawn from 2 to 20 in both directions, so a
  // click lands where the glass points.
  return QCursor(pm, 11, 11);
}

}  // namespace

FrmPreview::FrmPreview() : ui::Form(QStringLiteral("frmPreview")) {
  using namespace ui::dessin;
  setCaption(QStringLiteral("Aperçu"));
  setMinButton(false);
  setKeyPreview(true);
  // Opens over the whole available screen (a maximise request alone does nothing where no
  // window manager acts on it).
  Move(0, 0, std::max(5100, ui::Screen::width()), std::max(4000, ui::Screen::height()));
  tbToolBar.setName(QStringLiteral("tbToolBar"));
  tbToolBar.setBorderStyle(0);

  // The toolbar: each button's name is "btn_" and its key.
  const ui::Place places[] = {
      {&btnFirst, "btn_first", "|<", 60, 60, 420, 420, 0, nullptr, "Première page"},
      {&btnPrevious, "btn_previous", "<", 480, 60, 420, 420, 0, nullptr, "Page précédente"},
      {&txtStatus, "txtStatus", nullptr, 960, 75, 1020, 390, Inactif | Centre},
      {&btnNext, "btn_next", ">", 2040, 60, 420, 420, 0, nullptr, "Page suivante"},
      {&btnLast, "btn_last", ">|", 2460, 60, 420, 420, 0, nullptr, "Dernière page"},
      {&btnReduit, "btn_reduit", "-", 3120, 60, 420, 420, 0, nullptr, "Réduire"},
      {&txtZoom, "txtZoom", nullptr, 3600, 75, 960, 390, Inactif | Centre},
      {&btnAgrandit, "btn_agrandit", "+", 4620, 60, 420, 420, 0, nullptr, "Agrandir"},
      {&btnPrint, "btn_print", "Imprimer", 5400, 60, 1100, 420, 0, nullptr, "Imprimer"},
      {&btnClose, "btn_close", "Fermer", 6660, 60, 1100, 420, 0, nullptr, "Fermer"},
  };
  // The names in the table must be in place before the loop below, which cuts the keys of boutons_
  // out of them.
  ui::Dessine(places);
  for (ui::CommandButton* b : {&btnFirst, &btnPrevious, &btnNext, &btnLast, &btnReduit,
                               &btnAgrandit, &btnPrint, &btnClose}) {
    const QString key = b->name().mid(4);  // the name after "btn_"
    b->setTag(key);
    b->setTabStop(false);
    boutons_[key] = b;
  }

  // The viewing area and the page in it, placed by the window's size.
  picContainer.setName(QStringLiteral("picContainer"));
  picContainer.setBorderStyle(0);
  picContainer.setBackColor(0xE0E0E0);
  picPage.setName(QStringLiteral("picPage"));
  picPage.setBorderStyle(0);
  picPage.setBackColor(0xFFFFFF);
  picPage.setAutoRedraw(true);
  VS.setName(QStringLiteral("VS"));
  HS.setName(QStringLiteral("HS"));
  // With a range of 0 to 100 a bar's value is a percentage of the page's height or width.
  // Rafraichit lowers the maximum to 0 for a direction in which the page fits.
  for (ui::ScrollBar* b : {static_cast<ui::ScrollBar*>(&VS), static_cast<ui::ScrollBar*>(&HS)}) {
    b->setMin(0);
    b->setMax(100);
    b->setSmallChange(1);
    b->setLargeChange(10);
  }
  cboZoom.setName(QStringLiteral("cboZoom"));
  cboZoom.setStyle(ui::vbComboDropdownList);
  cboZoom.setVisible(false);
  WheelCtl1.setName(QStringLiteral("WheelCtl1"));
  // Comes after the loop that fills boutons_, because lieEvenements connects the buttons it finds
  // in that map.
  lieEvenements();
}

void FrmPreview::lieEvenements() {
  for (auto& [nom, b] : boutons_) {
    // A named copy: a structured binding cannot be captured by every compiler in use.
    const auto key = nom;
    b->Click = [this, key] { tbToolBar_ButtonClick(key); };
  }
  picPage.MouseDown = [this](int b, int s, double x, double y) { picPage_MouseDown(b, s, x, y); };
  picPage.MouseMove = [this](int b, int s, double x, double y) { picPage_MouseMove(b, s, x, y); };
  for (ui::ScrollBar* b : {static_cast<ui::ScrollBar*>(&VS), static_cast<ui::ScrollBar*>(&HS)}) {
    // Change and Scroll share one handler, so the page follows the thumb while it is dragged as
    // well as when it is released.
    b->Change = [this] { Defilement(); };
    b->Scroll = [this] { Defilement(); };
  }
  VS.GotFocus = [this] { VS_GotFocus(); };
  VS.LostFocus = [this] { VS_LostFocus(); };
  // ZoomClick and Form_KeyDown change the zoom by selecting another entry and count on this
  // handler to redraw.
  cboZoom.Click = [this] { Rafraichit(); };
  WheelCtl1.WheelRotate = [this](int& d, int& s, int& x, int& y) { WheelCtl1_WheelRotate(d, s, x, y); };
}

FrmPreview::~FrmPreview() = default;

ui::CommandButton* FrmPreview::Bouton(const QString& Key) {
  auto it = boutons_.find(Key);
  return it == boutons_.end() ? nullptr : it->second;
}

// Ready stays false through the load, so the selection of "100%" below cannot make Rafraichit
// compute with page sizes that are set only afterwards. The first Form_Resize turns it on.
void FrmPreview::Form_Load() {
  ZoomIndex = 2;
  ZoomIn = true;
  WheelActive = false;
  Ready = false;
  CurrentPage = 1;
  TotalPages = 0;
  pointeurPage();
  cboZoom.Clear();
  // The item data tells Rafraichit how to zoom: a positive number is a percentage, -1 fits the
  // page's width and 0 fits the whole page. ZoomIndex is the list position plus one, so the order
  // of the first three entries matters.
  const std::pair<const char*, int> entries[] = {{"Max", -1}, {"100%", 100}, {"75%", 75},
                                                 {"50%", 50}, {"25%", 25},  {"all page", 0}};
  for (const auto& [text, tag] : entries) {
    cboZoom.AddItem(QString::fromLatin1(text));
    cboZoom.setItemData(cboZoom.newIndex(), tag);
  }
  cboZoom.setListIndex(1);
  if (modPrint::PrintJob) {
    const clsPrint& job = *modPrint::PrintJob;
    PageWidth = job.Width();
    PageHeight = job.Height();
    // Half the difference between paper and printable area is the margin on one side, in whole
    // millimetres: 210 against 203 gives 3.5, rounded to 4.
    OffsetX = int(std::lround((job.Width() - job.PrintableWidth()) / 2));
    OffsetY = int(std::lround((job.Height() - job.PrintableHeight()) / 2));
  }
  modWndProcPrn::HookCombo3(cboZoom);
}

void FrmPreview::Form_Resize() {
  // The pages are counted once, at the first resize, and only from then on may Rafraichit draw.
  if (firstResize_) {
    firstResize_ = false;
    TotalPages = int(modPrint::Pages.size());
    Ready = true;
  }
  // Moving the controls below could bring the code back here; the flag stops that. It is cleared
  // before Rafraichit, which does not depend on it.
  if (resizing_) return;
  bool corrected = false;
  if (windowState() != ui::vbMinimized) {
    if (width() < 5100) {
      setWidth(5100);
      return;
    }
    if (height() < 4000) {
      setHeight(4000);
      return;
    }
    resizing_ = true;
    const double W = mm(scaleWidth()), H = mm(scaleHeight());
    tbToolBar.Move(0, 0, scaleWidth(), kToolbarTwips);
    const double T = mm(kToolbarTwips);
    // The bars are 4.5 mm thick. The vertical one ends 5 mm above the bottom and the horizontal
    // one 5 mm before the right edge, which keeps the corner between them free.
    VS.Move(twips(W - 4.5), twips(T + 0.5), twips(4.5), twips(H - 5 - (T + 0.5)));
    HS.Move(0, twips(H - 4.5), twips(W - 5), twips(4.5));
    picContainer.Move(0, twips(T + 0.5), twips(W - 4.5), twips(H - 4.5 - (T + 0.5)));
    resizing_ = false;
    Rafraichit();
  }
  // Rafraichit has just centred the page; one taller than the area is then moved to show more of
  // its upper part. With an area of 4000 twips and a page of 10000, 30 puts the top at 2000 - 3000
  // = -1000 instead of -3000. The maximum is 0 when the page fits.
  if (!corrected && VS.max() > 0) VS.setValue(30);
}

// Works out the zoom from the selected entry, sizes and centres the page, sets the bars, and
// redraws the picture only if something it depends on has changed. Painting is suspended and the
// pointer changed in between, so a return added in the middle must restore both.
void FrmPreview::Rafraichit() {
  if (!Ready) return;
  const int oldPointer = ui::Screen::mousePointer();
  ui::Screen::setMousePointer(ui::vbHourglass);
  QWidget* w = widget();
  if (w) w->setUpdatesEnabled(false);
  // Without a selection the index is -1; the first entry, "Max", is used then.
  const int sel = std::max(0, cboZoom.listIndex());
  const double f = cboZoom.itemData(sel) / 100.0;
  const double vw = mm(picContainer.width()), vh = mm(picContainer.height());
  double z = f;
  if (f < 0) {
    // 6 mm are kept free, 3 on either side: an area 216 mm wide shows a page of 210 mm at a zoom
    // of 1.
    z = (vw - 6) / PageWidth;
  } else if (f == 0) {
    // The direction in which the page is larger relative to the area decides. For a 210 × 297 page
    // in an area of 216 × 154, 297/154 exceeds 210/216, so the height rules and the zoom is
    // 148/297, about 0.5.
    z = PageHeight / vh >= PageWidth / vw ? (vh - 6) / PageHeight : (vw - 6) / PageWidth;
  }
  Zoom = z;
  picPage.Move(picPage.left(), picPage.top(), twips(z * PageWidth), twips(z * PageHeight));
  const double pw = mm(picPage.width()), ph = mm(picPage.height());
  // An earlier pass may have left a maximum of 0, so the range is restored before the value is set
  // to its middle.
  HS.setMax(100);
  HS.setValue(50);
  VS.setMax(100);
  VS.setValue(50);
  // Must run while both maxima are 100: Defilement skips a direction whose maximum is 0, so a page
  // that fits keeps the centred place it gets here.
  Defilement();
  if (vw - 3 >= pw) {
    HS.setMax(0);
    HS.setEnabled(false);
  } else {
    HS.setEnabled(true);
  }
  if (vh - 3 >= ph) {
    VS.setMax(0);
    VS.setEnabled(false);
  } else {
    VS.setEnabled(true);
  }
  // Scrolling and resizing at a fixed percentage leave these four values alone and so cost no new
  // drawing. lastPage_ starts at 0, which no first page equals, so the first pass draws.
  if (f != lastF_ || CurrentPage != lastPage_ || pw != lastW_ || ph != lastH_) {
    txtStatus.setText(QString::number(CurrentPage) + QStringLiteral(" / ") +
                      QString::number(TotalPages));
    lastF_ = f, lastPage_ = CurrentPage, lastW_ = pw, lastH_ = ph;
    dessine();
    btnFirst.setEnabled(CurrentPage > 1);
    btnPrevious.setEnabled(CurrentPage > 1);
    btnNext.setEnabled(CurrentPage < TotalPages);
    btnLast.setEnabled(CurrentPage < TotalPages);
  }
  if (w) w->setUpdatesEnabled(true);
  txtZoom.setText(cboZoom.list(sel));
  ui::Screen::setMousePointer(oldPointer);
}

// Clears the page picture and draws the current page into it at the zoom.
void FrmPreview::dessine() {
  const double dpi = ui::dpi();
  // Millimetres become pixels at the screen's resolution: 210 mm at 96 dpi and a zoom of 1 give
  // 794. The minimum of 1 avoids an empty image, which cannot be painted on.
  const int wpx = std::max(1, int(std::lround(Zoom * PageWidth * dpi / 25.4)));
  const int hpx = std::max(1, int(std::lround(Zoom * PageHeight * dpi / 25.4)));
  Rendu = QImage(wpx, hpx, QImage::Format_RGB32);
  Rendu.fill(Qt::white);
  // Without a job, or with a page number out of range, the sheet stays white. The block also ends
  // the painter before the image is changed and handed to picPage.
  if (modPrint::PrintJob && CurrentPage >= 1 && CurrentPage <= TotalPages) {
    QPainter p(&Rendu);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    modPrint::QPainterSurface s(p, dpi, dpi);
    modPrint::DrawPage(s, CurrentPage, Zoom, OffsetX, OffsetY);
  }
  Rendu.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  Rendu.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  picPage.setPicture(ui::Picture(Rendu));
}

// Places the page so that the point at the bars' fractions lies in the middle of the viewing
// area; a bar whose maximum is 0 leaves that direction as it is.
void FrmPreview::Defilement() {
  const double vw = picContainer.width(), vh = picContainer.height();
  int left = picPage.left(), top = picPage.top();
  // Values are fractions of the page, not of the hidden part: with an area of 4000 and a page of
  // 10000, 50 gives -3000 (centred), while 0 gives 2000, the page's top edge in the middle of the
  // area. Testing the maximum also avoids a division by zero.
  if (VS.max() != 0) top = int(std::lround(vh / 2 - double(VS.value()) * picPage.height() / VS.max()));
  if (HS.max() != 0) left = int(std::lround(vw / 2 - double(HS.value()) * picPage.width() / HS.max()));
  picPage.Move(left, top);
}

// ZoomIn moves ZoomIndex down towards "Max", otherwise it moves up towards "75%", and the
// direction turns at both ends. Repeated clicks from 2 therefore give 1, 2, 3, 2, 1. The toolbar
// sets ZoomIn itself and passes false, so at an end it stays there.
void FrmPreview::ZoomClick(bool Inverse) {
  if (ZoomIn) {
    if (ZoomIndex == 1 && Inverse) {
      ZoomIn = false;
      ZoomIndex = 2;
    } else if (ZoomIndex > 1) {
      --ZoomIndex;
    }
  } else {
    if (ZoomIndex == 3 && Inverse) {
      ZoomIn = true;
      ZoomIndex = 2;
    } else if (ZoomIndex < 3) {
      ++ZoomIndex;
    }
  }
  if (ZoomIndex == 1) {
    ZoomIn = false;
    btnAgrandit.setEnabled(false);
    btnReduit.setEnabled(true);
  } else if (ZoomIndex == 3) {
    ZoomIn = true;
    btnReduit.setEnabled(false);
    btnAgrandit.setEnabled(true);
  } else {
    btnAgrandit.setEnabled(true);
    btnReduit.setEnabled(true);
  }
  pointeurPage();
  // Selecting the entry that is already selected is not relied on to redraw, hence the direct
  // call. Ctrl with a number-pad key changes the list without touching ZoomIndex, so the two may
  // differ here.
  if (cboZoom.listIndex() == ZoomIndex - 1)
    Rafraichit();
  else
    cboZoom.setListIndex(ZoomIndex - 1);
}

void FrmPreview::pointeurPage() {
  if (picPage.widget()) picPage.widget()->setCursor(loupe(ZoomIn));
}

void FrmPreview::tbToolBar_ButtonClick(const QString& Key) {
  const int oldPointer = ui::Screen::mousePointer();
  ui::Screen::setMousePointer(ui::vbHourglass);
  if (Key == QLatin1String("first")) {
    CurrentPage = 1;
    Rafraichit();
  } else if (Key == QLatin1String("previous")) {
    CurrentPage = std::max(1, CurrentPage - 1);
    Rafraichit();
  } else if (Key == QLatin1String("next")) {
    CurrentPage = std::min(TotalPages, CurrentPage + 1);
    Rafraichit();
  } else if (Key == QLatin1String("last")) {
    CurrentPage = TotalPages;
    Rafraichit();
  } else if (Key == QLatin1String("reduit")) {
    ZoomIn = false;
    ZoomClick(false);
  } else if (Key == QLatin1String("agrandit")) {
    ZoomIn = true;
    ZoomClick(false);
  } else if (Key == QLatin1String("print")) {
    // Printing and closing restore the pointer first and return straight after Unload, so that
    // nothing below works on an unloaded window.
    ui::Screen::setMousePointer(oldPointer);
    frmPrint.get();
    Hide();
    if (modPrint::PrintJob) modPrint::PrintJob->PrintDoc(modPrint::PrintJob->Owner_hWnd(), true);
    Unload();
    return;
  } else if (Key == QLatin1String("close")) {
    ui::Screen::setMousePointer(oldPointer);
    Unload();
    return;
  }
  ui::Screen::setMousePointer(oldPointer);
}

void FrmPreview::picPage_MouseDown(int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  ZoomClick(true);
}

void FrmPreview::picPage_MouseMove(int Button, int Shift, double X, double Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
  // Moving over the page gives the vertical bar the focus, which through VS_GotFocus installs the
  // wheel hook.
  if (VS.enabled() && !VS.hasFocus()) VS.SetFocus();
}

void FrmPreview::VS_GotFocus() {
  modHook::HookPreview(VS, WheelCtl1);
  WheelActive = true;
}

void FrmPreview::VS_LostFocus() {
  modHook::UnhookPreview();
  WheelActive = false;
}

// The wheel scrolls the page as soon as the window opens, and again when the user comes back to
// it: the vertical bar takes the focus (and the wheel hook) unless another control holds it.
void FrmPreview::Form_Activate() {
  if (!VS.enabled()) return;
  // Form_Deactivate removed the hook but the bar may have kept the focus, in which case the
  // handler is called directly to install it again.
  if (VS.hasFocus())
    VS_GotFocus();
  else if (!activeControl())
    VS.SetFocus();
}

void FrmPreview::Form_Deactivate() {
  if (modHook::bPreviewHook) modHook::UnhookPreview();
}

void FrmPreview::WheelCtl1_WheelRotate(int& Delta, int& Shift, int& X, int& Y) {
  (void)Shift, (void)X, (void)Y;
  if (!WheelActive) return;
  try {
    const int v = Delta > 0 ? VS.value() - VS.smallChange() : VS.value() + VS.smallChange();
    // Bounds are sorted first because std::clamp needs the lower one before the upper. With a
    // maximum of 0 the value simply stays at 0.
    VS.setValue(std::clamp(v, std::min(VS.min(), VS.max()), std::max(VS.min(), VS.max())));
  } catch (...) {
    modHook::UnhookPreview();
  }
}

void FrmPreview::Form_KeyDown(int& KeyCode, int Shift) {
  // An exact comparison: Ctrl held together with Shift or Alt does not count as Ctrl.
  const bool ctrl = Shift == 2;
  // Arrow keys move by 4, or by 1 with Ctrl, and stop at the ends: 98 + 4 becomes 100. A disabled
  // bar, whose page fits, ignores them.
  auto pas = [](ui::ScrollBar& b, int delta) {
    if (!b.enabled()) return;
    b.setValue(std::clamp(b.value() + delta, 0, std::max(0, b.max())));
  };
  switch (KeyCode) {
    case ui::vbKeyF1 + 3:  // F4
      if (Shift == 4) KeyCode = 0;
      break;
    case ui::vbKeyUp: pas(VS, ctrl ? -1 : -4); break;
    case ui::vbKeyDown: pas(VS, ctrl ? 1 : 4); break;
    case ui::vbKeyLeft: pas(HS, ctrl ? -1 : -4); break;
    case ui::vbKeyRight: pas(HS, ctrl ? 1 : 4); break;
    case ui::vbKeyHome:
      if (VS.enabled()) VS.setValue(VS.min());
      break;
    case ui::vbKeyEnd:
      if (VS.enabled()) VS.setValue(VS.max());
      break;
    case ui::vbKeyPageUp:
      // Goes through the toolbar handler, and only when the button is enabled, so keys and buttons
      // obey the same page limits. The key is consumed even when no page is turned.
      if (ctrl && btnFirst.enabled())
        tbToolBar_ButtonClick(QStringLiteral("first"));
      else if (btnPrevious.enabled())
        tbToolBar_ButtonClick(QStringLiteral("previous"));
      KeyCode = 0;
      break;
    case ui::vbKeyPageDown:
      if (ctrl && btnLast.enabled())
        tbToolBar_ButtonClick(QStringLiteral("last"));
      else if (btnNext.enabled())
        tbToolBar_ButtonClick(QStringLiteral("next"));
      KeyCode = 0;
      break;
    default:
      if (ctrl && KeyCode == 'I') {
        KeyCode = 0;
        tbToolBar_ButtonClick(QStringLiteral("print"));
      } else if (ctrl && KeyCode >= ui::vbKeyNumpad0 + 1 && KeyCode <= ui::vbKeyNumpad0 + 6) {
        const int entry = KeyCode - ui::vbKeyNumpad0 - 1;
        KeyCode = 0;
        if (cboZoom.listIndex() == entry)
          Rafraichit();
        else
          cboZoom.setListIndex(entry);
      }
      break;
  }
}

void FrmPreview::Form_Unload(int& Cancel) {
  (void)Cancel;
  // Releases the hooks taken in Form_Load and VS_GotFocus, which refer to controls of this window.
  // The pointer belongs to the whole screen, so it is reset too.
  modWndProcPrn::UnhookCombo3();
  modHook::UnhookPreview();
  ui::Screen::setMousePointer(ui::vbDefault);
}
