// SSTab: a tabbed panel. Each tab has a page, a container the window's controls stand in; only
// the page of the current tab shows. Setting Tab from code or a click on another tab raises
// ClickOnglet with the tab that was current (the original's Click(PreviousTab)).
#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "ui/controls.h"

namespace ui {

struct SSTabEvents : CommonEvents {
  Event<int> ClickOnglet;  // PreviousTab
};

class SSTab : public SSTabEvents, public Control, public Container {
 public:
  using Events = SSTabEvents;
  // Tabs: the number of tabs, fixed at design.
  SSTab(Parent parent, int Tabs);
  ~SSTab() override;

  int tabs() const { return static_cast<int>(pages_.size()); }
  int tab() const { return tab_; }
  // Shows tab t (0 … Tabs − 1; other values are ignored) and raises ClickOnglet when it changes.
  void setTab(int t);
  QString tabCaption(int t) const;
  void setTabCaption(int t, const QString& c);
  // The page of tab t: its controls are placed from the page's top-left corner, below the tabs.
  Frame& page(int t) { return *pages_.at(static_cast<size_t>(t)); }
  // Height of the row of tabs, in twips.
  static constexpr int kHauteurOnglets = 360;

  QWidget* clientWidget() const override { return widget(); }
  Form* containerForm() override { return form(); }
  Control* asControl() override { return this; }

 protected:
  void sizeChanged() override;
  bool clickOnRelease() const override { return false; }

 private:
  void showTab();
  std::vector<std::unique_ptr<Frame>> pages_;
  std::vector<QString> captions_;
  int tab_ = 0;
};

}  // namespace ui
