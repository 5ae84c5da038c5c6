// The preview window: the pages of the current print job drawn by the page renderer at a zoom,
// with page buttons, zoom buttons and a click-zoom on the page, scroll bars, keys and the wheel,
// and printing through the print dialog.
#pragma once

#include <QImage>
#include <QString>

#include <map>

#include "ui/WheelCtl.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class FrmPreview : public ui::Form {
 public:
  FrmPreview();
  ~FrmPreview() override;

  // ---- Controls ----
  ui::PictureBox tbToolBar{this};  // the toolbar: buttons by key, txtStatus and txtZoom
  ui::CommandButton btnFirst{tbToolBar}, btnPrevious{tbToolBar}, btnNext{tbToolBar},
      btnLast{tbToolBar}, btnReduit{tbToolBar}, btnAgrandit{tbToolBar}, btnPrint{tbToolBar},
      btnClose{tbToolBar};
  ui::TextBox txtStatus{tbToolBar};
  ui::TextBox txtZoom{tbToolBar};
  ui::PictureBox picContainer{this};   // the viewing area
  ui::PictureBox picPage{&picContainer};  // the page
  ui::VScrollBar VS{this};
  ui::HScrollBar HS{this};
  ui::ComboBox cboZoom{this};  // hidden: its selected entry is the zoom
  WheelCtl WheelCtl1{this};

  // ---- State ----
  int ZoomIndex = 2;  // click-zoom cycle: 1 "Max", 2 "100%", 3 "75%"
  bool ZoomIn = true;
  bool WheelActive = false;
  bool Ready = false;
  int CurrentPage = 1;
  int TotalPages = 0;
  double PageWidth = 0, PageHeight = 0;  // mm
  int OffsetX = 0, OffsetY = 0;          // mm
  // The picture drawn last (the page at the zoom), as shown in picPage.
  QImage Rendu;
  // The zoom factor of the picture drawn last.
  double Zoom = 1;

  // The toolbar button of a key ("first", "previous", "next", "last", "reduit", "agrandit",
  // "print", "close"), or null.
  ui::CommandButton* Bouton(const QString& Key);
  // One step of the click-zoom cycle.
  void ZoomClick(bool Inverse);
  // Redraws what changed: zoom, page, scroll bars, status texts.
  void Rafraichit();

  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;
  void tbToolBar_ButtonClick(const QString& Key);
  void picPage_MouseDown(int Button, int Shift, double X, double Y);
  void picPage_MouseMove(int Button, int Shift, double X, double Y);
  void VS_GotFocus();
  void VS_LostFocus();
  void WheelCtl1_WheelRotate(int& Delta, int& Shift, int& X, int& Y);
  void Defilement();

 private:
  void lieEvenements();
  void dessine();
  void pointeurPage();
  bool resizing_ = false;
  bool firstResize_ = true;
  double lastF_ = 0;
  int lastPage_ = 0;
  double lastW_ = 0, lastH_ = 0;
  std::map<QString, ui::CommandButton*> boutons_;
};

inline ui::FormRef<FrmPreview> frmPreview;
