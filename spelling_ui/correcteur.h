// The spelling check of a window's text boxes, shared by the main window and the settings window:
// a box is checked against the word list once the user stopped typing for the timer's interval,
// every word the list lacks gets a red bar under it, and a right click on a marked word offers
// suggestions beside "Copier" and "Coller". Each window owns its controls (timer, marks, menu)
// and hands them to its Correcteur, which runs them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "spelling/modOrthographe_marques.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/form.h"

class Correcteur {
 public:
  // Where the marks of a box go: their array, and the container whose coordinates they take (the
  // box's position is summed up through the frames between the box and that container).
  struct Support {
    ui::ControlArray<ui::PictureBox>* picErreur;
    const ui::Container* cible;
  };
  struct Controles {
    ui::Form& fenetre;
    ui::Timer& timerOrtho;
    ui::Menu& mnuSugg;
    ui::Menu& mnuCopy;
    ui::Menu& mnuPaste;
    ui::ControlArray<ui::Menu>& mnuSpace;
    ui::ControlArray<ui::Menu>& mnuMot;
    std::vector<ui::ControlArray<ui::PictureBox>*> marques;  // every array of marks
    std::function<Support(ui::TextBox&)> support;
    bool centrage = false;  // the marks of a centred box are centred as its text is
  };
  explicit Correcteur(Controles c);
  ~Correcteur();
  Correcteur(const Correcteur&) = delete;
  Correcteur& operator=(const Correcteur&) = delete;

  ui::TextBox* BoiteOrtho = nullptr;  // the box served last
  QString MotCourant;  // the cleaned word whose suggestions were shown last
  int IndexMot = 0;    // its number in the box: the index of its mark

  // Names and places the controls (the marks' template, the menu) and connects the timer and the
  // menu; Intervalle: the timer's interval in ms.
  void Design(int Intervalle);
  // The box is served: a key typed in it restarts the timer, a right press on it checks it and
  // opens the menu (both while the option is on).
  void Sert(ui::TextBox& Zone);
  // The box becomes the one checked, and the check waits for the timer's interval again.
  void Demarre(ui::TextBox& Zone);
  // A press on the box: the right button, while the option is on, checks it at (X, Y).
  void ClicDroit(ui::TextBox& Zone, int Button, double X, double Y);
  void Minuterie();
  // Unloads every mark above 0.
  void EffaceMarques();
  // One check of the box: with X and Y both 0 the marks are rebuilt; otherwise the word under
  // (X, Y) is found and the menu opens.
  void VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit);
  // The marks of the box placed again where its words now stand, when they are this box's: its
  // place, size or font changed since they were placed. The check waiting on the timer goes on.
  void ReplaceMarques();
  void MenuSansSuggestion();
  void MenuSuggestions(const QString& mot);
  void mnuMot_Click(int Index);
  void mnuCopy_Click();
  void mnuPaste_Click();

 private:
  Controles c_;
  // Places a mark under each word of Zone that the list lacks, after unloading the others.
  void PlaceMarques(ui::TextBox& Zone);
  // The marks shown are Zone's (none: nullptr): they follow its moves, sizes and fonts from now
  // on.
  void SuitBoite(ui::TextBox* Zone);
  // Where Zone lies in its marks' container, and its words with their marks' places.
  modOrthographe::Boite BoiteDe(ui::TextBox& Zone) const;

  bool bClicEnAttente_ = false;  // a right click's check is on its way
  std::unique_ptr<QObject> filtre_;
  // The box whose words the marks shown stand under, while its widget lives; the filter that
  // sees it change, and a new placement on its way.
  ui::TextBox* boiteMarquee_ = nullptr;
  QPointer<QWidget> widgetMarque_;
  std::unique_ptr<QObject> suivi_;
  bool replacementEnAttente_ = false;
};
