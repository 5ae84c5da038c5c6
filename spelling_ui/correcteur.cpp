#include "spelling_ui/correcteur.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/modOrthographe.h"
#include "spelling/modOrthographe_marques.h"
#include "spelling/modOrthographe_mesure.h"
#include "spelling/modOrthographe_suggestions.h"
#include "ui/fonts.h"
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
  explicit SansMenuDeLaBoite(const Correcteur& c) : c_(c) {}
  bool eventFilter(QObject* cible, QEvent* e) override {
    if (e->type() != QEvent::ContextMenu || !modOrthographe::bOrtho || !c_.BoiteOrtho) return false;
    QWidget* boite = c_.BoiteOrtho->widget();
    auto* w = qobject_cast<QWidget*>(cible);
    return boite && w && (w == boite || boite->isAncestorOf(w));
  }

 private:
  const Correcteur& c_;
};

// Sees the box whose words are marked change: a line made a title moves and widens its
// description and gives it the titles' font, after its marks were placed.
class SuitLaBoite : public QObject {
 public:
  explicit SuitLaBoite(Correcteur& c) : c_(c) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::FontChange:
      case QEvent::StyleChange:
        c_.ReplaceMarques();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Correcteur& c_;
};

// True when the point (X, Y) of the box (twips from its top-left corner), which MotClique gave
// the word p, lies on that word as the box draws it: not past its last letter, nor below its
// line and the mark under it. A click in the empty space after a line's text, or under the text,
// is on no word.
bool SurLeMot(const modOrthographe::MotPlace& p, const modOrthographe::Boite& b, int hauteurLigne, double X,
              double Y) {
  return X <= p.gauche - b.gauche + p.largeur && Y < (p.ligne + 1) * hauteurLigne + 60;
}

}  // namespace

Correcteur::Correcteur(Controles c) : c_(std::move(c)) {}
Correcteur::~Correcteur() = default;

void Correcteur::Design(int Intervalle) {
  c_.timerOrtho.setName(QStringLiteral("timerOrtho"));
  c_.timerOrtho.setInterval(Intervalle);
  c_.timerOrtho.setEnabled(false);
  // The template of the marks: a red bar 15 twips high, hidden.
  for (ui::ControlArray<ui::PictureBox>* marques : c_.marques) {
    (*marques)[0].Move(0, 0, 375, 15);
    (*marques)[0].setBorderStyle(0);
    (*marques)[0].setBackColor(0x0000FF);
    (*marques)[0].setVisible(false);
  }
  c_.mnuSugg.setName(QStringLiteral("mnuSugg"));
  c_.mnuSugg.setCaption(QStringLiteral("Suggestions"));
  c_.mnuSugg.setVisible(false);
  c_.mnuCopy.setName(QStringLiteral("mnuCopy"));
  c_.mnuCopy.setCaption(QStringLiteral("Copier"));
  c_.mnuPaste.setName(QStringLiteral("mnuPaste"));
  c_.mnuPaste.setCaption(QStringLiteral("Coller"));
  c_.mnuSpace.setName(QStringLiteral("mnuSpace"));
  c_.mnuSpace[0].setCaption(QStringLiteral("-"));
  c_.mnuSpace[1].setCaption(QStringLiteral("Annuler"));
  c_.mnuSpace[2].setCaption(QStringLiteral("-"));
  c_.mnuMot.setName(QStringLiteral("mnuMot"));
  c_.mnuMot[0].setCaption(QStringLiteral("*Suggestions*"));
  c_.mnuMot[0].setEnabled(false);

  if (QCoreApplication* app = QCoreApplication::instance()) {
    filtre_ = std::make_unique<SansMenuDeLaBoite>(*this);
    app->installEventFilter(filtre_.get());
  }
  c_.timerOrtho.Tick = [this] { Minuterie(); };
  c_.mnuMot.Click = [this](int Index) { mnuMot_Click(Index); };
  c_.mnuCopy.Click = [this] { mnuCopy_Click(); };
  c_.mnuPaste.Click = [this] { mnuPaste_Click(); };
}

void Correcteur::Sert(ui::TextBox& Zone) {
  Zone.KeyPress = [this, &Zone](int&) {
    if (modOrthographe::bOrtho) Demarre(Zone);
  };
  Zone.MouseDown = [this, &Zone](int Button, int, double X, double Y) {
    ClicDroit(Zone, Button, X, Y);
  };
}

void Correcteur::Demarre(ui::TextBox& Zone) {
  BoiteOrtho = &Zone;
  c_.timerOrtho.setEnabled(false);
  c_.timerOrtho.setEnabled(true);
}

void Correcteur::ClicDroit(ui::TextBox& Zone, int Button, double X, double Y) {
  if (Button != ui::vbRightButton || !modOrthographe::bOrtho) return;
  BoiteOrtho = &Zone;
  // The check (and its menu) runs once the click is delivered: a menu waiting for the user inside
  // the press would let the press reach the box a second time.
  if (bClicEnAttente_) return;
  bClicEnAttente_ = true;
  QTimer::singleShot(0, c_.fenetre.widget(),
                     [this, &Zone, boite = QPointer<QWidget>(Zone.widget()), X, Y] {
                       bClicEnAttente_ = false;
                       if (boite) VerifOrthographe(Zone, X, Y, true);
                     });
}

void Correcteur::Minuterie() {
  // Stopped first: a message shown by the check cannot start a second check inside this one.
  c_.timerOrtho.setEnabled(false);
  EffaceMarques();
  if (BoiteOrtho) VerifOrthographe(*BoiteOrtho, 0, 0, false);
}

void Correcteur::EffaceMarques() {
  for (ui::ControlArray<ui::PictureBox>* marques : c_.marques)
    for (int k = marques->UBound(); k >= 1; --k) marques->Unload(k);
  SuitBoite(nullptr);
}

void Correcteur::SuitBoite(ui::TextBox* Zone) {
  QWidget* w = Zone ? Zone->widget() : nullptr;
  if (widgetMarque_ && suivi_) widgetMarque_->removeEventFilter(suivi_.get());
  boiteMarquee_ = w ? Zone : nullptr;
  widgetMarque_ = w;
  if (!w) return;
  if (!suivi_) suivi_ = std::make_unique<SuitLaBoite>(*this);
  w->installEventFilter(suivi_.get());
}

void Correcteur::ReplaceMarques() {
  if (replacementEnAttente_ || !widgetMarque_ || !suivi_) return;
  replacementEnAttente_ = true;
  // Once the change is done: a move is often followed by a new size and a new font.
  QTimer::singleShot(0, suivi_.get(), [this] {
    replacementEnAttente_ = false;
    if (!widgetMarque_ || !boiteMarquee_ || !modOrthographe::bOrtho) return;
    try {
      PlaceMarques(*boiteMarquee_);
    } catch (const modOrthographe::DicoIllisible&) {
    }
  });
}

modOrthographe::Boite Correcteur::BoiteDe(ui::TextBox& Zone) const {
  const Support s = c_.support(Zone);
  modOrthographe::Boite b{Zone.left(), Zone.top(), Zone.width(),
                          c_.centrage && Zone.alignment() == ui::vbCenter};
  for (ui::Container* c = Zone.container(); c && c != s.cible; c = c->asControl()->container()) {
    if (!c->asControl()) break;
    b.gauche += c->asControl()->left();
    b.haut += c->asControl()->top();
  }
  return b;
}

void Correcteur::PlaceMarques(ui::TextBox& Zone) {
  using namespace modOrthographe;
  ui::ControlArray<ui::PictureBox>& marques = *c_.support(Zone).picErreur;
  const MesureurPolice mesure(ui::toQFont(Zone.font()), ui::twipsPerPixel());
  const std::vector<MotPlace> mots = PlaceMots(Zone.text(), mesure, BoiteDe(Zone));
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
  if (marques.Count() > 1) SuitBoite(&Zone);
}

void Correcteur::VerifOrthographe(ui::TextBox& Zone, double X, double Y, bool bClicDroit) {
  using namespace modOrthographe;
  ui::ControlArray<ui::PictureBox>& marques = *c_.support(Zone).picErreur;
  try {
    if (X == 0 && Y == 0) {
      PlaceMarques(Zone);
      if (bClicDroit) MenuSansSuggestion();
    } else if (marques.Count() <= 1) {
      MenuSansSuggestion();
    } else {
      const Boite b = BoiteDe(Zone);
      const MesureurPolice mesure(ui::toQFont(Zone.font()), ui::twipsPerPixel());
      const std::vector<MotPlace> mots = PlaceMots(Zone.text(), mesure, b);
      const int h = mesure.LargeurTexte(QStringLiteral("A")).hauteur;
      const int k = MotClique(mots, b, h, X, Y);
      if (k >= 0 && SurLeMot(mots[static_cast<std::size_t>(k)], b, h, X, Y) && marques.exists(k + 1) &&
          marques[k + 1].visible()) {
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
  c_.timerOrtho.setEnabled(false);
}

void Correcteur::MenuSansSuggestion() {
  c_.mnuPaste.setEnabled(!TextePressePapiers().trimmed().isEmpty());
  for (int k = c_.mnuMot.UBound(); k >= 1; --k) c_.mnuMot.Unload(k);
  c_.fenetre.PopupMenu(c_.mnuSugg);
}

void Correcteur::MenuSuggestions(const QString& mot) {
  ui::Screen::setMousePointer(ui::vbHourglass);
  // A word of fewer than two characters gets none, and the last word's are dropped.
  if (mot.size() < 2)
    modOrthographe::ListeSuggestions.clear();
  else
    modOrthographe::Suggestions(mot.toLower());
  for (int k = c_.mnuMot.UBound(); k >= 1; --k) c_.mnuMot.Unload(k);
  for (const QString& s : std::as_const(modOrthographe::ListeSuggestions)) {
    ui::Menu& item = c_.mnuMot.Load(c_.mnuMot.UBound() + 1);
    item.setCaption(s);
    item.setEnabled(true);
  }
  ui::Screen::setMousePointer(ui::vbDefault);
  c_.mnuMot[0].setCaption(c_.mnuMot.UBound() == 0 ? QStringLiteral("*pas de suggestion*")
                                                  : QStringLiteral("*Suggestions*"));
  c_.mnuPaste.setEnabled(!TextePressePapiers().trimmed().isEmpty());
  c_.fenetre.PopupMenu(c_.mnuSugg);
}

void Correcteur::mnuMot_Click(int Index) {
  if (Index == 0 || !BoiteOrtho) return;
  BoiteOrtho->setText(
      modOrthographe::RemplaceMot(BoiteOrtho->text(), MotCourant, c_.mnuMot[Index].caption()));
  for (ui::ControlArray<ui::PictureBox>* marques : c_.marques)
    if (marques->exists(IndexMot) && IndexMot > 0) (*marques)[IndexMot].setVisible(false);
}

void Correcteur::mnuCopy_Click() {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c || !BoiteOrtho) return;
  c->clear();
  c->setText(BoiteOrtho->text());
}

void Correcteur::mnuPaste_Click() {
  QClipboard* c = QGuiApplication::clipboard();
  if (!c || !BoiteOrtho) return;
  BoiteOrtho->setText(c->text());
  c->clear();
}
