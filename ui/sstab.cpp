/*
 * Keeps a tab bar and one borderless frame per tab in step through a single index. A click on the
 * bar and a call from code both pass through setTab, which moves the index, has showTab update
 * pages and bar, then raises the event.
 */
#include "ui/sstab.h"

#include <QResizeEvent>
#include <QTabBar>

#include "ui/units.h"

namespace ui {

namespace {

// The panel's widget: the row of tabs along its top edge; the pages are the toolkit's frames.
class PanelWidget : public QWidget {
 public:
  explicit PanelWidget(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
    bar->setDrawBase(true);
    bar->setExpanding(false);
  }
  QTabBar* bar;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    bar->setGeometry(0, 0, e->size().width(), bar->sizeHint().height());
    QWidget::resizeEvent(e);
  }
};

}  // namespace

SSTab::SSTab(Parent parent, int Tabs) : Control(parent, this, vbButtonFace, vbButtonText) {
  auto* w = new PanelWidget(hostWidget());
  // Added before the signal is connected: the first tab added becomes current and would otherwise
  // call setTab during construction.
  for (int i = 0; i < Tabs; ++i) w->bar->addTab(QString());
  QObject::connect(w->bar, &QTabBar::currentChanged, bridge(), [this](int i) {
    if (syncing()) return;
    setTab(i);
  });
  attachWidget(w);
  captions_.resize(static_cast<size_t>(Tabs));
  for (int i = 0; i < Tabs; ++i) {
    auto p = std::make_unique<Frame>(this);
    p->setName(QStringLiteral("Onglet"));
    p->setBorderStyle(0);
    p->setVisible(i == 0);
    pages_.push_back(std::move(p));
  }
  sizeChanged();
}

SSTab::~SSTab() = default;

void SSTab::setTab(int t) {
  if (t < 0 || t >= tabs() || t == tab_) {
    showTab();
    return;
  }
  const int avant = tab_;
  tab_ = t;
  showTab();
  // Raised last, so a handler already finds the new tab: going from 0 to 2 passes 0 while tab()
  // gives 2.
  ClickOnglet.raise(avant);
}

void SSTab::showTab() {
  for (int i = 0; i < tabs(); ++i) pages_[static_cast<size_t>(i)]->setVisible(i == tab_);
  // Selecting the tab emits currentChanged, which must not come back into setTab.
  Sync s(this);
  static_cast<PanelWidget*>(widget())->bar->setCurrentIndex(tab_);
}

QString SSTab::tabCaption(int t) const {
  return t >= 0 && t < tabs() ? captions_[static_cast<size_t>(t)] : QString();
}

void SSTab::setTabCaption(int t, const QString& c) {
  if (t < 0 || t >= tabs()) return;
  captions_[static_cast<size_t>(t)] = c;
  static_cast<PanelWidget*>(widget())->bar->setTabText(t, c);
}

void SSTab::sizeChanged() {
  for (auto& p : pages_)
    p->Move(0, kHauteurOnglets, width(), std::max(0, height() - kHauteurOnglets));
}

}  // namespace ui
