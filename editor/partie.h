// A group of the main window's members that one source file alone uses (with its tests). The
// window holds the group without knowing its type: only the file that uses it includes the
// group's header, creates the group on first use and leaves with it the way to destroy it, so no
// other source file sees that state.
#pragma once

#include <utility>

class FrmMain;

template <class T>
class Partie {
 public:
  explicit Partie(FrmMain& Fenetre) : fenetre_(Fenetre) {}
  Partie(const Partie&) = delete;
  Partie& operator=(const Partie&) = delete;
  ~Partie() {
    if (p_) detruit_(p_);
  }

  // The group, made at the first use from the window (T is complete where this is called).
  T* operator->() { return &get(); }
  T& operator*() { return get(); }
  T& get() {
    if (!p_) {
      p_ = new T(fenetre_);
      detruit_ = [](T* p) { delete p; };
    }
    return *p_;
  }

 private:
  FrmMain& fenetre_;
  T* p_ = nullptr;
  void (*detruit_)(T*) = nullptr;
};
