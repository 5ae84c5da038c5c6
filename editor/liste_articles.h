// The state of the article pick list, which only editor/frmMain_picklist.cpp uses (and its
// tests): the articles the list shows, the box it serves, the button of the last press on it and
// the article the article menu acts on.
#pragma once

#include <vector>

class FrmMain;

class ListeArticles {
 public:
  explicit ListeArticles(FrmMain&) {}

  std::vector<int> TabListeArticles{0};  // list item k -> article row TabListeArticles[k + 1]
  int ArticleMenu = 0;                   // article row of the last right click; 0 full list
  float BoutonListe = 0;                 // button of the last mouse-down on the list
  int ChampListe = 2;                    // the list serves txtN (1) or txtD (2) of its line
};
