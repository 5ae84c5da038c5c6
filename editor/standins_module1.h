// The least the line editor needs of the module-level state that other subsystems own: the
// deliveries of the open invoice (deliveries), the line the price calculator fills, the article
// reload flag (articles) and the personalised remark flag (document files).
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace Module1 {

// The deliveries of the open invoice: element (d, 1) the date of delivery d (1 to 31), element
// (d, i + 2) the quantity of document line i delivered in delivery d; row 0 and column 0 unused.
// The columns grow with the lines: any column can be read (empty beyond the last written) and
// written.
class TableLivraisons {
 public:
  static constexpr int NbLivraisons = 31;
  // Element (d, c); an element beyond the table reads as "".
  QString operator()(int d, int c) const {
    if (d < 0 || d > NbLivraisons || c < 0) return QString();
    const auto& ligne = rangs_[static_cast<size_t>(d)];
    return static_cast<size_t>(c) < ligne.size() ? ligne[static_cast<size_t>(c)] : QString();
  }
  // Writes element (d, c), growing the columns as needed; d outside 0 to 31 or a negative c is
  // ignored.
  void set(int d, int c, const QString& v) {
    if (d < 0 || d > NbLivraisons || c < 0) return;
    auto& ligne = rangs_[static_cast<size_t>(d)];
    if (static_cast<size_t>(c) >= ligne.size()) {
      if (v.isEmpty()) return;
      ligne.resize(static_cast<size_t>(c) + 1);
    }
    ligne[static_cast<size_t>(c)] = v;
  }
  // Empties every element.
  void Efface() {
    for (auto& l : rangs_) l.clear();
  }

 private:
  std::array<std::vector<QString>, NbLivraisons + 1> rangs_;
};

inline TableLivraisons Livraisons;

// The line whose unit price and VAT code the price calculator fills.
inline int LigneTTC = 0;
// Set by the article window when it stored an article: the article table is reloaded.
inline bool bRecharger = false;
// The document has a personalised remark.
inline bool bRemarquePerso = false;

}  // namespace Module1
