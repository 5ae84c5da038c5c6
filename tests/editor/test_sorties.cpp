// Every way out of a window that holds what the user entered: Escape (a key sent where the
// keyboard focus is, as the user presses it), the close box and Alt+F4 (the close request the
// window manager sends) and the window's own close button either keep the entries as its
// "Fermer" / OK does, or ask "Oui / Non / Annuler" first; Annuler goes back to the window with
// everything as it was. Each case checks the file on disk (or, for a dialog whose OK fills the
// open document, that document) after the window has gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QDirIterator>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <functional>
#include <vector>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/document_garde.h"
#include "document/rappels.h"
#include "editor/frmAvoir.h"
#include "lists/frmNewArt.h"
#include "lists/frmGestion.h"
#include "lists/frmNewClient.h"
#include "lists/frmRappels.h"
#include "lists/frmStock.h"
#include "payments/frmNewPaiement.h"
#include "settings/frmParam.h"
#include "tests/common/pannes_fs.h"
#include "tests/editor/listes_env.h"

namespace listestest {
namespace {

enum class Sortie { Echap, FermetureFenetre, Bouton };
const char* nomSortie(Sortie s) {
  return s == Sortie::Echap ? "Escape" : s == Sortie::FermetureFenetre ? "close request" : "button";
}

// The way out as the user takes it.
void sort(ui::Form& f, Sortie s, ui::CommandButton* bouton) {
  switch (s) {
    case Sortie::Echap: {
      // The key goes where the keyboard focus is (the box just typed in, a list), and from there
      // to the window when the control leaves it.
      QWidget* cible = f.widget()->focusWidget();
      // A box the window hid since gives the focus back to the window, as on the screen.
      if (!cible || !cible->isVisible()) cible = f.widget();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(cible, &press);
      if (!f.isLoaded()) break;
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(cible, &release);
      break;
    }
    case Sortie::FermetureFenetre: {
      // What the window system delivers for the close box and Alt+F4: a close request to the
      // native window, which Qt passes on to the widget.
      QWindow* w = f.widget()->windowHandle();
      ASSERT_NE(w, nullptr);
      QCloseEvent e;
      QApplication::sendEvent(w, &e);
      break;
    }
    case Sortie::Bouton:
      ASSERT_NE(bouton, nullptr);
      bouton->click();
      break;
  }
}

class Sorties : public ListesTest {
 protected:
  void SetUp() override {
    prepare(true);
    fenetre();
  }
  void TearDown() override {
    rappels::bRappelsVus = false;
    Module1::bFinProgramme = false;
    frmAvoir.reset();
    frmNewArt.reset();
    frmRappels.reset();
    frmGestion.reset();
    frmStock.reset();
    frmParam.reset();
    frmNewPaiement.reset();
    ListesTest::TearDown();
  }
};

// One window: how it opens, what the user enters, its own way out, the question a way out asks
// (empty when it keeps the entries without asking), and whether the file holds the entries.
struct Fenetre {
  const char* nom;
  const char* forme;  // a modal window's name; null for the main window, already shown
  std::function<void(FrmMain&)> ouvre;
  std::function<void(ui::Form&)> saisit;
  std::function<ui::CommandButton*(ui::Form&)> bouton;  // its "Fermer", or null
  QString question;
  int boutons;                                  // of the question
  std::function<bool(ui::Form&)> garde;         // the window still shows the entries
  std::function<QString()> fichier;             // the file that keeps the entries
  QByteArray attendu;                           // bytes of the entries in that file
  std::vector<std::pair<QString, int>> apresOui;  // the boxes that follow Oui, answered
  // Where the entries are kept when it is not one file (the files of a folder, the open
  // document), and how it is put back for the next case.
  std::function<QByteArray()> etat = {};
  std::function<void(const QByteArray&)> remet = {};
  bool echapReste = false;  // Escape closes only what is open in the window, never the window
  // What the window works on, made before the entries' file is read (an invoice saved).
  std::function<void(FrmMain&)> prealable = {};
};

QByteArray etatDe(const Fenetre& c) { return c.etat ? c.etat() : testenv::readAll(c.fichier()); }

// Every document file under the data folder, one after the other.
QByteArray documents() {
  QByteArray tout;
  QDirIterator it(Module1::DataPath, {QStringLiteral("*.vur")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) tout += testenv::readAll(it.next());
  return tout;
}

// A new invoice of one line of 1 000 at the first VAT rate, in its first state, as typed.
void facture(FrmMain& m) {
  m.mnuNewFacture_Click();
  m.cmbEtat.setListIndex(0);
  m.txtN[0].SetFocus();
  m.txtD[0].setText(QStringLiteral("Lames de terrasse"));
  m.lstArticles.setVisible(false);
  m.txtU[0].setText(QStringLiteral("1000"));
  m.txtQ[0].setText(QStringLiteral("1"));
  m.cmbTVA[0].setListIndex(1);
  m.Montant(0);
  m.txtD[0].SetFocus();
}

// The same invoice waiting for its payment, saved (its file and its journal row), as the payment
// command takes it.
void factureEnAttente(FrmMain& m) {
  facture(m);
  m.cmbEtat.setListIndex(1);
  m.Montant(0);
  uitest::Dialogs dlg;
  dlg.expectMsgBox(modFiles::TexteMessage(4), ui::vbOK);
  ASSERT_TRUE(m.EnregistrerDoc());
}

QString imageA1() { return Module1::TablesPath + QStringLiteral("/Images/A1.jpg"); }

std::vector<Fenetre> fenetres() {
  using ui::Form;
  const QByteArray tilleuls = platform::cp1252::encode(QStringLiteral("Relancer pour la terrasse"));
  return {
      // A reminder recorded with "Enregistrer" is written by every way out, without a question.
      {"RemindersRecorded", "frmRappels", [](FrmMain& m) { m.AfficheRappels(); },
       [](Form& f) {
         auto& r = static_cast<FrmRappels&>(f);
         r.txtClient.setText(QStringLiteral("SCI Les Tilleuls"));
         r.txtTexte.setText(QStringLiteral("Relancer pour la terrasse"));
         r.cmdSave.click();
       },
       [](Form& f) { return &static_cast<FrmRappels&>(f).cmdClose; }, QString(), 0,
       [](Form& f) { return static_cast<FrmRappels&>(f).Rappels.size() == 1; },
       [] { return rappels::Fichier(); }, tilleuls, {}},
      // A reminder typed and not recorded yet: every way out asks.
      {"ReminderTypedOnly", "frmRappels", [](FrmMain& m) { m.AfficheRappels(); },
       [](Form& f) {
         auto& r = static_cast<FrmRappels&>(f);
         r.txtClient.setText(QStringLiteral("SCI Les Tilleuls"));
         r.txtTexte.setText(QStringLiteral("Relancer pour la terrasse"));
       },
       [](Form& f) { return &static_cast<FrmRappels&>(f).cmdClose; },
       QStringLiteral("Le rappel saisi n'est pas enregistré.\r\nEnregistrer ce rappel ?"),
       ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) {
         return static_cast<FrmRappels&>(f).txtTexte.text() == "Relancer pour la terrasse";
       },
       [] { return rappels::Fichier(); }, tilleuls, {}},
      // A cell changed in the table editor.
      {"TableEditor", "frmGestion", [](FrmMain& m) { m.lblMenu[7].Click.raise(); },
       [](Form& f) {
         auto& g = static_cast<FrmGestion&>(f);
         g.cmbFiles.setListIndex(0);
         g.MSFlexGrid1.setRow(1);
         g.MSFlexGrid1.setCol(1);
         g.OuvreSaisie(0);
         g.txtSaisie.setText(QStringLiteral("Dupont Frères"));
         ASSERT_TRUE(g.FermeSaisie());
       },
       nullptr, QStringLiteral("Enregistrer les modifications de la table Clients ?"),
       ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) {
         auto& g = static_cast<FrmGestion&>(f);
         return g.bTableModifiee && g.MSFlexGrid1.textMatrix(1, 1) == "Dupont Frères";
       },
       [] { return Module1::FichierClients; },
       platform::cp1252::encode(QStringLiteral("1;Dupont Frères;")), {}},
      // A stock typed and not saved with "Enregistrer".
      {"Stock", "frmStock", [](FrmMain& m) { m.AfficheStock(); },
       [](Form& f) {
         auto& s = static_cast<FrmStock&>(f);
         s.lstArticles.setListIndex(0);
         s.txtU[0].setText(QStringLiteral("55"));
       },
       [](Form& f) { return &static_cast<FrmStock&>(f).cmdClose; },
       QStringLiteral("Le stock saisi pour l'article A1 n'est pas enregistré.\r\nL'enregistrer ?"),
       ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmStock&>(f).txtU[0].text() == "55"; },
       [] { return Module1::FichierArticles; }, QByteArray(";8;55;pce\r\n"), {}},
      // The same, the focus in the stock box where the figure was typed, then in the list.
      {"StockFocusInTheBox", "frmStock", [](FrmMain& m) { m.AfficheStock(); },
       [](Form& f) {
         auto& s = static_cast<FrmStock&>(f);
         s.lstArticles.setListIndex(0);
         s.txtU[0].SetFocus();
         s.txtU[0].setText(QStringLiteral("30"));
       },
       [](Form& f) { return &static_cast<FrmStock&>(f).cmdClose; },
       QStringLiteral("Le stock saisi pour l'article A1 n'est pas enregistré.\r\nL'enregistrer ?"),
       ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmStock&>(f).txtU[0].text() == "30"; },
       [] { return Module1::FichierArticles; }, QByteArray(";8;30;pce\r\n"), {}},
      {"StockFocusInTheList", "frmStock", [](FrmMain& m) { m.AfficheStock(); },
       [](Form& f) {
         auto& s = static_cast<FrmStock&>(f);
         s.lstArticles.setListIndex(0);
         s.txtU[0].SetFocus();
         s.txtU[0].setText(QStringLiteral("30"));
         s.lstArticles.SetFocus();
       },
       [](Form& f) { return &static_cast<FrmStock&>(f).cmdClose; },
       QStringLiteral("Le stock saisi pour l'article A1 n'est pas enregistré.\r\nL'enregistrer ?"),
       ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmStock&>(f).txtU[0].text() == "30"; },
       [] { return Module1::FichierArticles; }, QByteArray(";8;30;pce\r\n"), {}},
      // A typed invoice in the main window: Escape leaves it be; its close asks.
      {"MainWindow", nullptr, [](FrmMain& m) { facture(m); }, [](Form&) {}, nullptr,
       QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) {
         return static_cast<FrmMain&>(f).txtD[0].text() == "Lames de terrasse" && Module1::bModifie;
       },
       [] { return QString(); }, QByteArray("Lames de terrasse"),
       {{modFiles::TexteMessage(4), ui::vbOK}}, documents,
       [](const QByteArray&) {
         QDirIterator it(Module1::DataPath, {QStringLiteral("*.vur")}, QDir::Files,
                         QDirIterator::Subdirectories);
         while (it.hasNext()) QFile::remove(it.next());
       },
       true},
      // Only the picture removed in the article dialog (OK / Annuler).
      {"ArticlePicture", "frmNewArt",
       [](FrmMain& m) {
         m.txtN[0].setText(QStringLiteral("A1"));
         m.lstArticles.setVisible(false);
         m.cmdSaveArt_Click(0);
       },
       [](Form& f) {
         auto& a = static_cast<FrmNewArt&>(f);
         ASSERT_FALSE(a.imgArt.picture().isNull());
         a.cmdKillImg.click();
       },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmNewArt&>(f).imgArt.picture().isNull(); },
       [] { return imageA1(); }, QByteArray("(pas d'image)"),
       {{modFiles::TexteMessage(8), ui::vbYes}},
       [] { return QFile::exists(imageA1()) ? testenv::readAll(imageA1()) : QByteArray("(pas d'image)"); },
       [](const QByteArray& avant) {
         ASSERT_TRUE(testenv::writeAll(imageA1(), avant));
         ASSERT_TRUE(modCSV::LoadCSV(Module1::FichierArticles, 1));
       }},
      // A credit note typed in its dialog (OK / Annuler): OK gives it to the open document.
      {"CreditNote", "frmAvoir",
       [](FrmMain& m) {
         facture(m);
         Module1::bModifie = false;
         m.EditeAvoir();
       },
       [](Form& f) {
         auto& a = static_cast<FrmAvoir&>(f);
         a.txtPaiement[8].setText(QStringLiteral("100"));
         a.txtPaiement[5].setText(QStringLiteral("0"));
         a.txtPaiement[6].setText(QStringLiteral("100"));
         a.txtPaiement[9].setText(QStringLiteral("Retour de marchandise"));
         a.txtPaiement[9].SetFocus();
       },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmAvoir&>(f).txtPaiement[9].text() == "Retour de marchandise"; },
       [] { return QString(); }, QByteArray("Retour de marchandise"), {},
       [] {
         QStringList l;
         for (int k = 0; k < 5; ++k) l << frmMain->lblAvoir[k].caption();
         return l.join(u'\n').toUtf8();
       },
       [](const QByteArray& avant) {
         const QStringList l = QString::fromUtf8(avant).split(u'\n');
         for (int k = 0; k < 5; ++k) frmMain->lblAvoir[k].setCaption(l.value(k));
         Module1::bModifie = false;
       }},
      // A new client typed in the client dialog (OK / Annuler).
      {"NewClient", "frmNewClient", [](FrmMain& m) { m.mnuNewClient_Click(); },
       [](Form& f) {
         auto& c = static_cast<FrmNewClient&>(f);
         c.txtClient[4].setText(QStringLiteral("77"));
         c.txtClient[0].setText(QStringLiteral("SCI Les Tilleuls"));
       },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmNewClient&>(f).txtClient[0].text() == "SCI Les Tilleuls"; },
       [] { return Module1::FichierClients; }, QByteArray("77;SCI Les Tilleuls;"),
       {{QStringLiteral("Reporter dans le document en cours ?"), ui::vbNo}}},
      // The currency symbol changed in the settings (OK / Annuler).
      {"Settings", "frmParam", [](FrmMain& m) { m.AfficheParam(); },
       [](Form& f) { static_cast<FrmParam&>(f).txtMonnaie.setText(QStringLiteral("CHF")); },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) { return static_cast<FrmParam&>(f).txtMonnaie.text() == "CHF"; },
       [] { return Module1::FichierParam(Module1::DataPath); }, QByteArray("Symbole=CHF\r\n"), {}},
      // A part payment typed in the payment dialog (OK / Annuler), the mode chosen last.
      {"PartPayment", "frmNewPaiement", [](FrmMain& m) { m.NouveauPaiement(); },
       [](Form& f) {
         auto& p = static_cast<FrmNewPaiement&>(f);
         p.txtPaiement[8].SetFocus();
         p.txtPaiement[8].setText(QStringLiteral("250"));
         p.cmbModeP.SetFocus();
         p.cmbModeP.setListIndex(p.cmbModeP.findItem(QStringLiteral("Espèces")));
       },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) {
         auto& p = static_cast<FrmNewPaiement&>(f);
         return p.txtPaiement[8].text() == "250" && p.cmbModeP.text() == "Espèces";
       },
       [] { return Module1::FichierJournal; },
       platform::cp1252::encode(QStringLiteral("Espèces;1000,00;0,00;0,00;0,00;1000,00;250,00\r\n")),
       {}, {}, {}, false, factureEnAttente},
      // A payment dated in the picker, the focus left there.
      {"PaymentDatedInThePicker", "frmNewPaiement", [](FrmMain& m) { m.NouveauPaiement(); },
       [](Form& f) {
         auto& p = static_cast<FrmNewPaiement&>(f);
         p.txtPaiement[8].setText(QStringLiteral("250"));
         p.cmbModeP.setListIndex(p.cmbModeP.findItem(QStringLiteral("Virement")));
         p.DTPicker.SetFocus();
         p.DTPicker.setValue(QDate(2024, 3, 10));
       },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) {
         auto& p = static_cast<FrmNewPaiement&>(f);
         return p.DTPicker.value() == QDate(2024, 3, 10) && p.txtPaiement[8].text() == "250";
       },
       [] { return Module1::FichierJournal; }, QByteArray("10/03/2024;"),
       {}, {}, {}, false, factureEnAttente},
      // The whole balance paid ("=" then the mode, the focus back in the amount): Oui settles
      // the invoice, whose save in its paid state asks its own questions and gives the payment
      // row the invoice's total in its plain form.
      {"PaymentInFull", "frmNewPaiement", [](FrmMain& m) { m.NouveauPaiement(); },
       [](Form& f) {
         auto& p = static_cast<FrmNewPaiement&>(f);
         p.cmdReportSolde.click();
         p.cmbModeP.setListIndex(p.cmbModeP.findItem(QStringLiteral("Virement")));
         p.txtPaiement[8].SetFocus();
       },
       nullptr, QStringLiteral("Enregistrer les modifications ?"), ui::vbYesNoCancel | ui::vbQuestion,
       [](Form& f) {
         auto& p = static_cast<FrmNewPaiement&>(f);
         return p.txtPaiement[8].text() == p.txtPaiement[6].text() && p.cmbModeP.text() == "Virement";
       },
       [] { return Module1::FichierJournal; },
       QByteArray("Virement;1000,00;0,00;0,00;0,00;1000;1000,00;;;;\r\n"),
       {{modFiles::TexteMessage(2) + QStringLiteral(" Payées ?"), ui::vbOK},
        {modFiles::TexteMessage(4), ui::vbOK}},
       {}, {}, false, factureEnAttente},
  };
}

// Window × way out × the answers given to the question in turn (Annuler first goes back to the
// window, which must still hold the entries).
TEST_F(Sorties, EveryWayOutKeepsTheEntriesOrAsks) {
  ASSERT_TRUE(QDir().mkpath(Module1::TablesPath + QStringLiteral("/Images")));
  ASSERT_TRUE(QImage(8, 4, QImage::Format_RGB32).save(imageA1()));
  for (const Fenetre& c : fenetres()) {
    for (Sortie s : {Sortie::Echap, Sortie::FermetureFenetre, Sortie::Bouton}) {
      // Escape that leaves the window be: nothing asked, nothing written.
      const bool reste = s == Sortie::Echap && c.echapReste;
      for (const std::vector<int>& reponses :
           c.question.isEmpty() || reste
               ? std::vector<std::vector<int>>{{}}
               : std::vector<std::vector<int>>{{ui::vbCancel, ui::vbYes}, {ui::vbNo}}) {
        SCOPED_TRACE(std::string(c.nom) + ", " + nomSortie(s) + ", " +
                     std::to_string(reponses.size()) + " answers");
        [&] {
          if (c.prealable) c.prealable(*m);
          const QByteArray avant = etatDe(c);
          if (!c.etat) { ASSERT_FALSE(avant.contains(c.attendu)); }
          uitest::Dialogs dlg;
          bool montre = false;
          const auto agit = [&](ui::Form& f) {
            montre = f.visible();
            c.saisit(f);
            ui::CommandButton* bouton = c.bouton ? c.bouton(f) : nullptr;
            // A window without a close button of its own is left by the other ways only.
            const Sortie sortie = s == Sortie::Bouton && !bouton
                                      ? (c.echapReste ? Sortie::FermetureFenetre : Sortie::Echap)
                                      : s;
            if (reponses.empty()) {
              sort(f, sortie, bouton);
              if (reste) {
                EXPECT_TRUE(f.isLoaded() && f.visible()) << "Escape closed the window";
                EXPECT_TRUE(c.garde(f)) << "Escape lost the entries";
              }
              return;
            }
            for (int r : reponses) {
              uitest::Dialogs question;
              question.expectMsgBox(c.question, r).buttons(c.boutons);
              if (r == ui::vbYes)
                for (const auto& [texte, suite] : c.apresOui) question.expectMsgBox(texte, suite);
              sort(f, sortie, bouton);
              question.verify();
              if (r == ui::vbCancel) {
                EXPECT_TRUE(f.isLoaded() && f.visible()) << "Annuler closed the window";
                EXPECT_TRUE(c.garde(f)) << "Annuler lost the entries";
                EXPECT_EQ(etatDe(c), avant);
              }
            }
          };
          if (c.forme) {
            dlg.expectModal(QString::fromLatin1(c.forme), agit);
            c.ouvre(*m);
          } else {
            c.ouvre(*m);
            agit(*m);
          }
          dlg.verify();
          EXPECT_TRUE(montre);
          const bool garde = (reponses.empty() && !reste) || (!reponses.empty() && reponses.back() == ui::vbYes);
          const QByteArray apres = etatDe(c);
          EXPECT_EQ(apres.contains(c.attendu), garde) << apres.toStdString();
          if (!garde) { EXPECT_EQ(apres, avant); }
          // The next case starts from the fixture's file, in a main window as at a start.
          if (c.remet)
            c.remet(avant);
          else if (avant.isEmpty())
            QFile::remove(c.fichier());
          else
            ASSERT_TRUE(testenv::writeAll(c.fichier(), avant));
          if (!frmMain.isLoaded() || !frmMain->visible()) {
            frmMain.reset();
            Module1::bFinProgramme = false;
            fenetre();
          }
          Module1::bModifie = false;
          m->RempliClients(0);
          m->RempliArticles(0);
        }();
      }
    }
  }
}

// A line of a new invoice that holds something in any one cell, typed with the keys into the main
// window, counts as typed data for every way out of the window and for the end the system asks:
// each way out asks the document's question (Annuler keeps the window, the line and its change),
// and the end keeps the document. A new invoice with nothing typed asks nothing and keeps nothing.
TEST_F(Sorties, ALineWithSomethingInAnyCellIsAskedForByEveryWayOut) {
  struct Cellule {
    const char* nom;
    std::function<ui::TextBox&(FrmMain&)> boite;  // null: nothing typed
    QString texte;
  };
  const Cellule cellules[] = {
      {"description alone", [](FrmMain& f) -> ui::TextBox& { return f.txtD[0]; }, "Plinthes assorties"},
      {"unit price alone", [](FrmMain& f) -> ui::TextBox& { return f.txtU[0]; }, "12,50"},
      {"quantity alone", [](FrmMain& f) -> ui::TextBox& { return f.txtQ[0]; }, "3"},
      {"article number alone", [](FrmMain& f) -> ui::TextBox& { return f.txtN[0]; }, "zz9"},
      {"nothing typed", nullptr, {}},
  };
  struct Voie {
    const char* nom;
    std::function<void(FrmMain&)> prend;
    bool fichier;  // without a question, the file to open is asked for
  };
  // The window's close last: without a question it ends the window.
  const Voie voies[] = {
      {"Nouveau > Facture", [](FrmMain& f) { f.mnuNewFacture.click(); }, false},
      {"Nouveau > Devis", [](FrmMain& f) { f.mnuNewDevis.click(); }, false},
      {"Ouvrir > Fichiers", [](FrmMain& f) { f.mnuOpenFichier.click(); }, true},
      {"Dupliquer", [](FrmMain& f) { f.DupliquerDoc(); }, true},
      {"close box and Alt+F4",
       [](FrmMain& f) {
         QCloseEvent e;
         QApplication::sendEvent(f.widget()->windowHandle(), &e);
       },
       false},
  };
  const QString garde = garde::Chemin(Module1::DataPath);
  for (const Cellule& c : cellules) {
    SCOPED_TRACE(c.nom);
    [&] {
      m->mnuNewFacture_Click();
      Module1::bModifie = false;
      if (c.boite) {
        ui::TextBox& b = c.boite(*m);
        b.SetFocus();
        QTest::keyClicks(b.widget(), c.texte);
        m->lstArticles.setVisible(false);
        ASSERT_EQ(b.text(), c.texte);
      }
      for (const Voie& v : voies) {
        SCOPED_TRACE(v.nom);
        [&] {
          uitest::Dialogs question;
          if (c.boite)
            question.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbCancel);
          else if (v.fichier)
            question.expectFileCancel();
          v.prend(*m);
          question.verify();
          if (c.boite) {
            ASSERT_TRUE(frmMain.isLoaded() && m->visible());
            EXPECT_EQ(c.boite(*m).text(), c.texte);
            EXPECT_TRUE(Module1::bModifie);
          }
        }();
      }
      if (!frmMain.isLoaded() || !frmMain->visible()) {
        frmMain.reset();
        Module1::bFinProgramme = false;
        fenetre();
      }
      // The end the system asks for keeps the document exactly when a way out asks.
      EXPECT_TRUE(m->GardeDocument());
      garde::Garde g;
      EXPECT_EQ(garde::Lit(Module1::DataPath, g), c.boite ? garde::Etat::Lu : garde::Etat::Aucun);
      if (c.boite) { EXPECT_TRUE(g.octets.contains(c.texte.toLatin1())); }
      QFile::remove(garde);
      Module1::bModifie = false;
    }();
  }
}

// An accepted quote saved by the window's close and made into an invoice ("Oui" to the question
// that follows the save): the window stays on the new invoice, which is in no file yet, so every
// way out of the document asks (Annuler keeps the window, the invoice and its line), Escape leaves
// it be, and the end the system asks keeps it.
TEST_F(Sorties, AnInvoiceJustMadeFromAQuoteIsAskedForByEveryWayOut) {
  m->mnuNewDevis_Click();
  m->cmbEtat.setListIndex(1);
  m->txtN[0].SetFocus();
  m->txtD[0].setText(QStringLiteral("Lames de terrasse"));
  m->lstArticles.setVisible(false);
  m->txtU[0].setText(QStringLiteral("1000"));
  m->txtQ[0].setText(QStringLiteral("1"));
  m->cmbTVA[0].setListIndex(1);
  m->Montant(0);
  // Saved by the question of the window's close: the window stays on the new invoice.
  {
    uitest::Dialogs dlg;
    dlg.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbYes);
    dlg.expectMsgBox(modFiles::TexteMessage(3), ui::vbYes);
    sort(*m, Sortie::FermetureFenetre, nullptr);
    dlg.verify();
  }
  ASSERT_TRUE(frmMain.isLoaded() && m->visible());
  ASSERT_EQ(m->ucNFact1.ListIndex, 1);
  ASSERT_EQ(m->txtD[0].text(), QStringLiteral("Lames de terrasse"));
  const QByteArray fichiers = documents();
  const struct {
    const char* nom;
    std::function<void(FrmMain&)> prend;
    bool question;
  } voies[] = {
      {"Escape", [](FrmMain& f) { sort(f, Sortie::Echap, nullptr); }, false},
      {"Nouveau > Facture", [](FrmMain& f) { f.mnuNewFacture.click(); }, true},
      {"Nouveau > Devis", [](FrmMain& f) { f.mnuNewDevis.click(); }, true},
      {"Ouvrir > Fichiers", [](FrmMain& f) { f.mnuOpenFichier.click(); }, true},
      {"close box and Alt+F4", [](FrmMain& f) { sort(f, Sortie::FermetureFenetre, nullptr); }, true},
  };
  for (const auto& v : voies) {
    SCOPED_TRACE(v.nom);
    [&] {
      uitest::Dialogs question;
      if (v.question) question.expectMsgBox(QStringLiteral("Enregistrer les modifications ?"), ui::vbCancel);
      v.prend(*m);
      question.verify();
      ASSERT_TRUE(frmMain.isLoaded() && m->visible());
      EXPECT_EQ(m->ucNFact1.ListIndex, 1);
      EXPECT_EQ(m->txtD[0].text(), QStringLiteral("Lames de terrasse"));
      EXPECT_TRUE(Module1::bModifie);
      EXPECT_EQ(documents(), fichiers);
    }();
  }
  EXPECT_TRUE(m->GardeDocument());
  garde::Garde g;
  EXPECT_EQ(garde::Lit(Module1::DataPath, g), garde::Etat::Lu);
  EXPECT_TRUE(g.octets.contains("Lames de terrasse"));
  QFile::remove(garde::Chemin(Module1::DataPath));
  Module1::bModifie = false;
}

// A window whose entries are as it was shown with is left by every way out without a question
// and without writing anything.
TEST_F(Sorties, UnchangedWindowsCloseWithoutAQuestion) {
  for (const Fenetre& c : fenetres()) {
    if (!c.forme) continue;
    for (Sortie s : {Sortie::Echap, Sortie::FermetureFenetre}) {
      SCOPED_TRACE(std::string(c.nom) + ", " + nomSortie(s));
      if (c.prealable) c.prealable(*m);
      const QString fichier = c.fichier();
      const QByteArray avant = etatDe(c);
      const bool existait = fichier.isEmpty() || QFile::exists(fichier);
      uitest::Dialogs dlg;
      dlg.expectModal(QString::fromLatin1(c.forme), [&](ui::Form& f) { sort(f, s, nullptr); });
      c.ouvre(*m);
      dlg.verify();
      EXPECT_EQ(fichier.isEmpty() || QFile::exists(fichier), existait);
      EXPECT_EQ(etatDe(c), avant);
      Module1::bModifie = false;
    }
  }
}

// A payment the journal cannot take when Oui keeps it (each file call failing in turn) stays in
// its dialog with what was typed, the journal as it was and the failure told with the journal's
// place; a payment booked is booked once and the dialog goes.
TEST_F(Sorties, APaymentNotBookedStaysInItsDialog) {
  for (const Fenetre& c : fenetres()) {
    if (!c.prealable) continue;
    for (Sortie s : {Sortie::Echap, Sortie::FermetureFenetre}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(c.nom) + ", " + nomSortie(s) + ", call " + std::to_string(n));
        c.prealable(*m);
        const QByteArray avant = testenv::readAll(c.fichier());
        const QStringList dossier = QDir(Module1::TablesPath).entryList(QDir::Files, QDir::Name);
        bool donnee = false, ouvert = false;
        QStringList boites;
        uitest::Dialogs dlg;
        dlg.expectModal(QString::fromLatin1(c.forme), [&](ui::Form& f) {
          c.saisit(f);
          {
            // Oui, then the boxes of a payment booked; a failure's message comes instead.
            ui::testing::ScriptedDialogs question([](const QString&) {});
            question.expectMsgBox(c.question, ui::vbYes);
            for (const auto& [texte, suite] : c.apresOui) question.expectMsgBox(texte, suite);
            pannes_fs::Panne p(n, n % 2 ? ENOSPC : EIO);
            sort(f, s, nullptr);
            donnee = p.Donnee();
            EXPECT_GT(p.Appels(), 0);
            boites = question.log();
          }
          ouvert = f.isLoaded() && f.visible();
          if (ouvert) {
            EXPECT_TRUE(c.garde(f)) << "the typed payment was lost";
            static_cast<FrmNewPaiement&>(f).cmdUndo.click();
          }
        });
        c.ouvre(*m);
        dlg.verify();
        const QByteArray apres = testenv::readAll(c.fichier());
        if (ouvert) {
          EXPECT_EQ(apres, avant);
          EXPECT_TRUE(boites.size() >= 2 && boites.value(1).contains(c.fichier()))
              << "the failure was not told: " << boites.join(u'|').toStdString();
        } else {
          EXPECT_EQ(apres.count(c.attendu), 1) << apres.toStdString();
        }
        EXPECT_EQ(QDir(Module1::TablesPath).entryList(QDir::Files, QDir::Name), dossier);
        // The next call starts from the journal as it was and a main window as at a start.
        ASSERT_TRUE(testenv::writeAll(c.fichier(), avant));
        if (!frmMain.isLoaded() || !frmMain->visible()) {
          frmMain.reset();
          Module1::bFinProgramme = false;
          fenetre();
        }
        Module1::bModifie = false;
        if (!donnee) {
          EXPECT_FALSE(ouvert);
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace listestest
