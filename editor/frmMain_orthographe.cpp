// The spelling check of the main window: the comment box, the personalised remark box and the
// line descriptions are checked against the word list a moment after the user stops typing (or
// leaves a description); every word the list lacks gets a red bar under it, and a right click on
// a marked word offers suggestions, "Copier" and "Coller".
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/modOrthographe.h"
#include "editor/frmMain.h"
#include "spelling/modOrthographe_marques.h"
#include "spelling/modOrthographe_mesure.h"
#include "spelling/modOrthographe_suggestions.h"
#include "ui/units.h"

namespace {

// The clipboard's text, or nothing without a clipboard.
QString TextePressePapiers() {
  QClipboard* c = QGuiApplication::clipboard();
  return c ? c->text() : QString();
}

// Keeps the box's own context menu closed after a right click that the check served: the
// suggestion menu took its place. The menu event may come once the suggestion menu is closed, so
// every one aimed at the box right-clicked last is held back while the option is on.
class SansMenuDeLaBoite : public QObject {
 public:
  SansMenuDeLaBoite(FrmMain& m, QObject* parent) : QObject(parent), m_(m) {}
  bool eventFilter(QObject* cible, QEvent* e) override {
    if (e->type() != QEvent::ContextMenu || !modOrthographe::bOrtho || !m_.BoiteOrtho) return false;
    QWidget* boite = m_.BoiteOrtho->widget();
    auto* w = qobject_cast<QWidget*>(cible);
    return boite && w && (w == boite || boite->isAncestorOf(w));
  }

 private:
  FrmMain& m_;
};

}  // namespace

void FrmMain::designOrthographe() {
  timerOrtho.setName(QStringLiteral("timerOrtho"));
  timerOrtho.setInterval(2000);
  timerOrtho.setEnabled(false);
  // The template of the marks: a red bar 15 twips high, hidden.
  for (ui::ControlArray<ui::PictureBox>* marques : {&picErreur, &picErreurPanneau}) {
    marques->setName(marques == &picErreur ? QStringLiteral("picErreur")
                                           : QStringLiteral("picErreurPanneau"));
    (*marques)[0].Move(0, 0, 375, 15);
    (*marques)[0].setBorderStyle(0);
    (*marques)[0].setBackColor(0x0000FF);
    (*marques)[0].setVisible(false);
  }
  chkOrtho.setName(QStringLiteral("chkOrtho"));
  chkOrtho.setCaption(QStringLiteral("Orthographe"));
  chkOrtho.Move(120, 4080, 2415, 255);

  mnuSugg.setName(QStringLiteral("mnuSugg"));
  mnuSugg.setCaption(QStringLiteral("Suggestions"));
  mnuSugg.setVisible(false);
  mnuCopy.setName(QStringLiteral("mnuCopy"));
  mnuCopy.setCaption(QStringLiteral("Copier"));
  mnuPaste.setName(QStringLiteral("mnuPaste"));
  mnuPaste.setCaption(QStringLiteral("Coller"));
  mnuSpace.setName(QStringLiteral("mnuSpace"));
  mnuSpace[0].setCaption(QStringLiteral("-"));
  mnuSpace[1].setCaption(QStringLiteral("Annuler"));
  mnuSpace[2].setCaption(QStringLiteral("-"));
  mnuMot.setName(QStringLiteral("mnuMot"));
  mnuMot[0].setCaption(QStringLiteral("*Suggestions*"));
  mnuMot[0].setEnabled(false);

  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(new SansMenuDeLaBoite(*this, widget()));
  timerOrtho.Tick = [this] { timerOrtho_Timer(); };
  chkOrtho.Click = [this] { chkOrtho_Click(); };
  mnuMot.Click = [this](int Index) { mnuMot_Click(Index); };
  mnuCopy.Click = [this] { mnuCopy_Click(); };
  mnuPaste.Click = [this] { mnuPaste_Click(); };
  for (ui::TextBox* zone : {&txtComment, &txtRemarque}) {
    zone->KeyPress = [this, zone](int&) {
      if (modOrthographe::bOrtho) DemarreOrthographe(*zone);
    };
    zone->MouseDown = [this, zone](int Button, int, double X, double Y) {
      ClicDroitOrthographe(*zone, Button, X, Y);
    };
  }
  txtD.MouseDown = [this](int Index, int Button, int, double X, double Y) {
    if (txtD[Index].enabled()) ClicDroitOrthographe(txtD[Index], Button, X, Y);
  };
}

// The box becomes the one checked, and the check waits for the timer's interval again.
void FrmMain::DemarreOrthographe(ui::TextBox& Zone) {
  BoiteOrtho = &Zone;
  timerOrtho.setEnabled(false);
  timerOrtho.setEnabled(true);
}

void FrmMain::ClicDroitOrthographe(ui::TextBox& Zone, int Button, double X, double Y) {
  if (Button != ui::vbRightButton || !modOrthographe::bOrtho) return;
  BoiteOrtho = &Zone;
  // The check (and its menu) runs once the click is delivered: a menu waiting for the user inside
  // the press would let the press reach the box a second time.
  if (bClicEnAttente) return;
  bClicEnAttente = true;
  QTimer::singleShot(0, widget(), [this, &Zone, boite = QPointer<QWidget>(Zone.widget()), X, Y] {
    bClicEnAttente = false;
    if (boite) VerifOrthographe(Zone, X, Y, true);
  });
}

void FrmMain::timerOrtho_Timer() {
  // Stopped first: a message shown by the check cannot start a second check inside this one.
  timerOrtho.setEnabled(false);
  EffaceMarques();
  if (BoiteOrtho) VerifOrthographe(*BoiteOrtho, 0, 0, false);
}

void FrmMain::EffaceMarques() {
  for (ui::ControlArray<ui::PictureBox>* marques : {&picErreur, &picErreurPanneau})
    for (int k = marques->UBound(); k >= 1; --k) marques->Unload(k);
}

void FrmMain::VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit) {
  using namespace modOrthographe;
  // The line descriptions share the page with their marks; the comment and remark boxes lie in
  // panels over the page, their marks on the window in front of them.
  const bool panneau = &Zone == &txtComment || &Zone == &txtRemarque;
  ui::ControlArray<ui::PictureBox>& marques = panneau ? picErreurPanneau : picErreur;
  Boite b{Zone.left(), Zone.top(), Zone.width(), false};
  const ui::Container* cible = panneau ? static_cast<ui::Container*>(this) : &Frame1;
  for (ui::Container* c = Zone.container(); c && c != cible; c = c->asControl()->container()) {
    if (!c->asControl()) break;
    b.gauche += c->asControl()->left();
    b.haut += c->asControl()->top();
  }
  const MesureurPolice mesure(ui::toQFont(Zone.font()), ui::twipsPerPixel());
  try {
    const std::vector<MotPlace> mots = PlaceMots(Zone.text(), mesure, b);
    if (X == 0 && Y == 0) {
      EffaceMarques();
      marques[0].setVisible(false);
      const int n = static_cast<int>(mots.size());
      for (int k = n; k >= 1; --k) {
        const MotPlace& p = mots[static_cast<std::size_t>(k - 1)];
        if (MotConnu(p.mot)) continue;
        ui::PictureBox& marque = marques.Load(k);
        marque.Move(p.gauche, p.haut, p.largeur, marques[0].height());
        marque.ZOrder(0);
        marque.setVisible(true);
      }
      if (bClicDroit) MenuSansSuggestion();
    } else if (marques.Count() <= 1) {
      MenuSansSuggestion();
    } else {
      const int k = MotClique(mots, b, mesure.LargeurTexte(QStringLiteral("A")).hauteur, X, Y);
      if (k >= 0 && marques.exists(k + 1) && marques[k + 1].visible()) {
        MotCourant = mots[static_cast<std::size_t>(k)].mot;
        IndexMot = k + 1;
        MenuSuggestions(MotCourant);
      } else if (bClicDroit) {
        MenuSansSuggestion();
      }
    }
  } catch (const DicoIllisible&) {
    // An unreadable word list ends the check (it was reported once); nothing more is placed.
  }
  timerOrtho.setEnabled(false);
}

void FrmMain::MenuSansSuggestion() {
  mnuPaste.setEnabled(!TextePressePapiers().trimmed().isEmpty());
  for (int k = mnuMot.UBound(); k >= 1; --k) mnuMot.Unload(k);
  PopupMenu(mnuSugg);
}

void FrmMain::MenuSuggestions(const QString& mot) {
  ui::Screen::setMousePointer(ui::vbHourglass);
  // A word of fewer than two characters gets none, and the last word's are dropped.
  if (mot.size() < 2)
    modOrthographe::ListeSuggestions.clear();
  else
    modOrthographe::Suggestions(mot.toLower());
  for (int k = mnuMot.UBound(); k >= 1; --k) mnuMot.Unload(k);
  for (const QString& s : std::as_const(modOrthographe::ListeSuggestions)) {
    ui::Menu& item = mnuMot.Load(mnuMot.UBound() + 1);
    item.setCaption(s);
    item.setEnabled(true);
  }
  ui::Screen::setMousePointer(ui::vbDefault);
  mnuMot[0].setCaption(mnuMot.UBound() == 0 ? QStringLiteral("*pas de suggestion*")
                                            : QStringLiteral("*Suggestions*"));
  mnuPaste.setEnabled(!TextePressePapiers().trimmed().isEmpty());
  PopupMenu(mnuSugg);
}

void FrmMain::mnuMot_Click(int Index) {
  if (Index == 0 || !BoiteOrtho) return;
  BoiteOrtho->setText(
      modOrthographe::RemplaceMot(BoiteOrtho->text(), MotCourant, mnuMot[Index].caption()));
  for (ui::ControlArray<ui::PictureBox>* marques : {&picErreur, &picErreurPanneau})
    if (marques->exists(IndexMot) && IndexMot > 0) (*marques)[IndexMot].setVisible(false);
}

void FrmMain::mnuCopy_Click() {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c || !BoiteOrtho) return;
  c->clear();
  c->setText(BoiteOrtho->text());
}

void FrmMain::mnuPaste_Click() {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c || !BoiteOrtho) return;
  BoiteOrtho->setText(c->text());
  c->clear();
}

void FrmMain::chkOrtho_Click() {
  if (chkOrtho.value() == ui::vbChecked) {
    modOrthographe::bOrtho = true;
    modOrthographe::bOrthoActif = true;
  } else {
    modOrthographe::bOrtho = false;
    EffaceMarques();
  }
}
