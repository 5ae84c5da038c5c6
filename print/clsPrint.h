// The print job (`clsPrint`) and the engine's module state (`modPrint`): one current job at a
// time, its queue of page objects, the laid-out pages and the device scale of the last
// pagination, with InitJob, DrawPage and DrawTextRect. See print/README.md for how a composer
// uses it.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "print/attributes.h"
#include "print/surface.h"

namespace ui {
class Form;
}

class clsPrint {
 public:
  // Creation: takes the application's printer (error 484 when there is none), copies its
  // orientation, paper size and copy count, and starts an empty queue.
  clsPrint();
  ~clsPrint();
  clsPrint(const clsPrint&) = delete;
  clsPrint& operator=(const clsPrint&) = delete;

  modPrint::clsTables Tables;
  modPrint::clsLabels Labels;
  modPrint::clsLabelsEx LabelsEx;
  modPrint::clsLines Lines;
  modPrint::clsImages Images;
  modPrint::clsRectangles Rectangles;
  modPrint::clsPoints Points;
  modPrint::clsPageBreaks PageBreaks;
  modPrint::clsRepeats Repeats;
  bool Collate = false;
  // The job's title in the printer's queue (and a PDF file's title); "" for none.
  QString DocName;

  // Values out of range raise error 9 with the description shown and keep the member.
  int Copies() const { return copies_; }
  void setCopies(int v);  // 1 to 999
  int FromPage() const { return fromPage_; }
  void setFromPage(int v);  // 0 to 999
  int ToPage() const { return toPage_; }
  void setToPage(int v);  // 0 to 999
  int Range() const { return range_; }
  void setRange(int v);  // 0 all, 1 odd, 2 even
  int Orientation() const { return orientation_; }
  void setOrientation(int v);  // 1 portrait, 2 landscape
  int PageSize() const { return pageSize_; }
  void setPageSize(int v);
  double LeftMargin() const { return leftMargin_; }
  double TopMargin() const { return topMargin_; }
  double RightMargin() const { return rightMargin_; }
  double BottomMargin() const { return bottomMargin_; }
  void setLeftMargin(double v);  // 0 to MaxMargin
  void setTopMargin(double v);
  void setRightMargin(double v);
  void setBottomMargin(double v);
  double MaxMargin() const { return maxMargin_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  double PrintableWidth() const { return printableWidth_; }
  double PrintableHeight() const { return printableHeight_; }
  ui::Form* Owner_hWnd() const { return owner_; }
  int PageCount() const { return pageCount_; }
  double CurY() const { return curY_; }
  bool Cancelled() const { return cancelled_; }

  void KillDoc() { cancelled_ = true; }
  // Lays the job out for the preview picture and shows the preview window. Error 18 for an empty
  // job reaches the caller.
  void PreviewDoc(ui::Form* Owner_hWnd, bool ViewPaginateStatus);
  // Optional print dialog, pagination for the printer, printing; every error is reported to the
  // user inside.
  void PrintDoc(ui::Form* Owner_hWnd, bool ShowPrinterWindow);

  // ---- Engine internals (the renderer, the preview, the tests) ----
  // Device scale: dots per point from the vertical resolution, dots per mm from the horizontal.
  static void SetDeviceScale(double dpiX, double dpiY);
  // Lays the queue out into modPrint::Pages (error 18 when the queue is empty; error 5 when the
  // body height of a table is 0 or less).
  void Paginate();
  // Applies paper and orientation to the printer and reads its sizes back; false when it refused.
  bool ApplyPageSetup(int pageSize, int orientation);
  bool ViewPaginateStatus() const { return viewPaginateStatus_; }
  // What pagination reports as it goes: Debut before the first page, Page with the count of each
  // new page, Fin once it ends (also on an error). Empty functions report nothing. PreviewDoc
  // sets them to its status window when asked to show it.
  struct Progression {
    std::function<void()> Debut;
    std::function<void(int PageCount)> Page;
    std::function<void()> Fin;
  };
  Progression ProgressionPagination;

 private:
  void AddPage();
  void placeShape(int type, int index);
  void placeImage(const modPrint::clsImageAttributes& q);
  void placePoints(const modPrint::clsPointAttributes& q);
  void placeTable(const modPrint::clsTableAttributes& q);
  void printPasses();
  void setMargin(double& m, double v);

  int orientation_ = 1;
  int pageSize_ = 9;
  int copies_ = 1;
  int fromPage_ = 0, toPage_ = 0;
  int range_ = 0;
  double height_ = 0, width_ = 0, printableWidth_ = 0, printableHeight_ = 0;
  double leftMargin_ = 0, topMargin_ = 0, rightMargin_ = 0, bottomMargin_ = 0;
  double maxMargin_ = 0;
  bool cancelled_ = false;
  bool viewPaginateStatus_ = false;
  ui::Form* owner_ = nullptr;
  int pageCount_ = 0;
  double curY_ = 0;
};

namespace modPrint {

// The state of modPrint, every value of it, in groups: each group is one struct with one instance,
// so that a test puts a whole group back in one assignment (`modPrint::travail = {};`); the
// program uses each value by its own name, a reference to its member of the group.

// The current job, its queue, its laid-out pages and the device they were laid out for.
struct Travail {
  // The order in which page objects were added (null between jobs).
  std::unique_ptr<clsQueue> JobQueue;
  // The laid-out objects of each page: Pages[0] is page 1.
  std::vector<Page> Pages;
  // Device dots per millimetre and per point of the last pagination's device.
  double PointsParMM = 0;
  double PointsParPoint = 0;
  // The current job; set only by InitJob. Declared last so that it is destroyed first: its
  // destructor empties the queue and the pages, which must still exist when the process ends.
  std::unique_ptr<clsPrint> PrintJob;
};
inline Travail travail;
inline std::unique_ptr<clsPrint>& PrintJob = travail.PrintJob;
inline std::unique_ptr<clsQueue>& JobQueue = travail.JobQueue;
inline std::vector<Page>& Pages = travail.Pages;
inline double& PointsParMM = travail.PointsParMM;
inline double& PointsParPoint = travail.PointsParPoint;

// The default font of new page objects.
struct PoliceParDefaut {
  QString PoliceDefaut;
  double TaillePoliceDefaut = 0;
};
inline PoliceParDefaut policeDefaut;
inline QString& PoliceDefaut = policeDefaut.PoliceDefaut;
inline double& TaillePoliceDefaut = policeDefaut.TaillePoliceDefaut;

// A batch run that collects its documents into one PDF sets bRecueil: each job's pages then go
// into the document already open on the printer, a new page between two jobs, and the document
// stays open until FermeRecueil ends it (PagesRecueil counts the pages drawn into it).
struct Recueil {
  bool bRecueil = false;
  int PagesRecueil = 0;
};
inline Recueil recueil;
inline bool& bRecueil = recueil.bRecueil;
inline int& PagesRecueil = recueil.PagesRecueil;

// Starts a new, empty job (releasing the former one with its queue and pages).
void InitJob();
// Draws page PageNumber (from 1) of the current job on Target at Zoom, the printable area's
// corner at (OffsetX, OffsetY) mm before zooming.
void DrawPage(DrawSurface& Target, int PageNumber, double Zoom, int OffsetX, int OffsetY);
// Draws Text into the pixel rectangle with the format flags.
void DrawTextRect(DrawSurface& hDC, const QString& Text, int Left, int Top, int Right, int Bottom,
                  int Format, const LogFont* Font = nullptr);
// Ends the collected PDF document of a batch run (see Recueil above).
void FermeRecueil();
// The PDF shift of labels and repeated labels and pictures is in force (a document is composed
// for a PDF printer other than the program's own).
bool DecalagePDF();

}  // namespace modPrint
