// The sales statistics window: the records of the paid invoices of twelve years (read at every
// opening), the period, grouping and filters, the result grid with its totals, the two pickers
// with search-as-you-type, the chart, the CSV export and the printed report. The window-free
// rules are in document/statistiques.h; this class shows them. One source file per role
// (stats/frmStat_*.cpp).
#pragma once

#include <QDate>
#include <QString>

#include "document/statistiques.h"
#include "stats/graphique.h"
#include "ui/controls.h"
#include "ui/datepicker.h"
#include "ui/flexgrid.h"
#include "ui/form.h"

class FrmStat : public ui::Form {
 public:
  FrmStat();

  // ==== Window, filters and pickers (frmStat.cpp) ====
  ui::Frame fraPeriode{this};
  ui::Label lblDe{fraPeriode};
  ui::DTPicker dtMin{fraPeriode};
  ui::CheckBox chkDebutTout{fraPeriode};
  ui::Label lblA{fraPeriode};
  ui::DTPicker dtMax{fraPeriode};
  ui::CheckBox chkFinTout{fraPeriode};
  ui::Frame fraGroupe{this};
  ui::ComboBox cmbGroup{fraGroupe};
  ui::Label lblEtat{fraGroupe};
  ui::ComboBox cmbEtat{fraGroupe};
  ui::ControlArray<ui::CheckBox> chkGraph{fraGroupe, 2};  // "Nbre d'articles", "Montant (HT)"
  ui::Frame fraClients{this};
  ui::Label lblClients{fraClients};
  ui::CommandButton cmdListClients{fraClients};
  ui::ComboBox cmbClients{fraClients};
  ui::Label lblVendeurs{fraClients};
  ui::ComboBox cmbVendeurs{fraClients};
  ui::Frame fraArticles{this};
  ui::Label lblArticles{fraArticles};
  ui::CommandButton cmdListArticles{fraArticles};
  ui::ComboBox cmbArticles{fraArticles};
  ui::Label lblDescr{fraArticles};
  ui::Frame fraCommandes{this};
  ui::CommandButton cmdPrint{fraCommandes};
  ui::CommandButton cmdExport{fraCommandes};
  ui::FlexGrid flexResult{this};
  stats::Graphique Graph{this};
  ui::Frame fraTotaux{this};
  ui::ControlArray<ui::Label> lblTot{fraTotaux, 3};
  // The client picker and the article picker.
  ui::Frame fraListClients{this};
  ui::Label lblSearchClient{fraListClients};
  ui::TextBox txtSearchClient{fraListClients};
  ui::ListBox lstClients{fraListClients};
  ui::ListBox lstResultClient{fraListClients};
  ui::Label lblUndoClient{fraListClients};
  ui::CommandButton cmdOkClient{fraListClients};
  ui::Frame fraListArticles{this};
  ui::Label lblSearchArticle{fraListArticles};
  ui::TextBox txtSearchArticle{fraListArticles};
  ui::ListBox lstArticles{fraListArticles};
  ui::ListBox lstResultArticle{fraListArticles};
  ui::Label lblUndoArticle{fraListArticles};
  ui::CommandButton cmdOkArticle{fraListArticles};

  // ---- State of one opening ----
  statistiques::Magasin Stat;          // TabStat and NbStat
  statistiques::Listes Valeurs;        // the distinct clients, salespersons, articles
  statistiques::Resultat Dernier;      // the last selection: flexStat, bounds
  QDate DebutPeriode{1900, 1, 1}, FinPeriode{2100, 1, 1};
  bool bInit = false;
  // The label format of the value axes, worked out once a run.
  static inline QString FormatAxes;

  void Form_Load() override;
  void Form_Activate() override;
  void LoadStat();
  void Listes();
  QString DescrArticle(int Position) const;
  void Selection();
  QString TotalCol(int Col);

  void cmbGroup_Click();
  void cmbFiltre_Click();
  void chkDebutTout_Click();
  void chkFinTout_Click();
  void cmdListClients_Click();
  void txtSearchClient_Change();
  void lstClients_DblClick();
  void lstResultClient_DblClick();
  void cmdOkClient_Click();
  void cmdListArticles_Click();
  void txtSearchArticle_Change();
  void lstArticles_DblClick();
  void lstResultArticle_DblClick();
  void cmdOkArticle_Click();
  void flexResult_MouseUp(int Button);

  // ==== Chart (frmStat_graph.cpp) ====
  void DessineGraph();

  // ==== Export and report (frmStat_export.cpp) ====
  void cmdExport_Click();
  void cmdPrint_Click();
  // The result grid as the export and the report read it.
  statistiques::Grille GrilleResultat() const;

 private:
  void design();
  void designPicker(ui::Frame& Fra, ui::Label& Titre, ui::TextBox& Search, ui::ListBox& Liste,
                    ui::ListBox& Resultat, ui::Label& Undo, ui::CommandButton& Ok,
                    const QString& Legende, int Left);
};

// The program-wide instance of the statistics window.
inline ui::FormRef<FrmStat> frmStat;

// Opens the statistics window modally (the main window's command "Statistiques").
void AfficheStat();
