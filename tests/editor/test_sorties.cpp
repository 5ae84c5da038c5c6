// Every way out of a window that holds what the user entered: Escape (a key sent to the window),
// the close box and Alt+F4 (the close request the window manager sends) and the window's own
// close button either keep the entries as its "Fermer" / OK does, or ask "Oui / Non / Annuler"
// first; Annuler goes back to the window with everything as it was. Each case checks the file on
// disk after the window has gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QWindow>

#include <functional>
#include <vector>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "document/rappels.h"
#include "lists/frmGestion.h"
#include "lists/frmNewClient.h"
#include "lists/frmRappels.h"
#include "lists/frmStock.h"
#include "settings/frmParam.h"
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
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(f.widget(), &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(f.widget(), &release);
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
    frmRappels.reset();
    frmGestion.reset();
    frmStock.reset();
    frmParam.reset();
    ListesTest::TearDown();
  }
};

// One window: how it opens, what the user enters, its own way out, the question a way out asks
// (empty when it keeps the entries without asking), and whether the file holds the entries.
struct Fenetre {
  const char* nom;
  const char* forme;
  std::function<void(FrmMain&)> ouvre;
  std::function<void(ui::Form&)> saisit;
  std::function<ui::CommandButton*(ui::Form&)> bouton;  // its "Fermer", or null
  QString question;
  int boutons;                                  // of the question
  std::function<bool(ui::Form&)> garde;         // the window still shows the entries
  std::function<QString()> fichier;             // the file that keeps the entries
  QByteArray attendu;                           // bytes of the entries in that file
  std::vector<std::pair<QString, int>> apresOui;  // the boxes that follow Oui, answered
};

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
       ui::vbYesNoCancel,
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
  };
}

// Window × way out × the answers given to the question in turn (Annuler first goes back to the
// window, which must still hold the entries).
TEST_F(Sorties, EveryWayOutKeepsTheEntriesOrAsks) {
  for (const Fenetre& c : fenetres()) {
    for (Sortie s : {Sortie::Echap, Sortie::FermetureFenetre, Sortie::Bouton}) {
      for (const std::vector<int>& reponses :
           c.question.isEmpty()
               ? std::vector<std::vector<int>>{{}}
               : std::vector<std::vector<int>>{{ui::vbCancel, ui::vbYes}, {ui::vbNo}}) {
        SCOPED_TRACE(std::string(c.nom) + ", " + nomSortie(s) + ", " +
                     std::to_string(reponses.size()) + " answers");
        const QString fichier = c.fichier();
        const QByteArray avant = testenv::readAll(fichier);
        ASSERT_FALSE(avant.contains(c.attendu));
        uitest::Dialogs dlg;
        bool montre = false;
        dlg.expectModal(QString::fromLatin1(c.forme), [&](ui::Form& f) {
          montre = f.visible();
          c.saisit(f);
          ui::CommandButton* bouton = c.bouton ? c.bouton(f) : nullptr;
          // A window without a close button of its own is left by the other ways only.
          const Sortie sortie = s == Sortie::Bouton && !bouton ? Sortie::Echap : s;
          if (reponses.empty()) {
            sort(f, sortie, bouton);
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
              EXPECT_EQ(testenv::readAll(fichier), avant);
            }
          }
        });
        c.ouvre(*m);
        dlg.verify();
        EXPECT_TRUE(montre);
        const bool garde = reponses.empty() || reponses.back() == ui::vbYes;
        const QByteArray apres = testenv::readAll(fichier);
        EXPECT_EQ(apres.contains(c.attendu), garde) << apres.toStdString();
        if (!garde) { EXPECT_EQ(apres, avant); }
        // The next case starts from the fixture's file.
        if (avant.isEmpty())
          QFile::remove(fichier);
        else
          ASSERT_TRUE(testenv::writeAll(fichier, avant));
        m->RempliClients(0);
        m->RempliArticles(0);
      }
    }
  }
}

// A window whose entries are as it was shown with is left by every way out without a question
// and without writing anything.
TEST_F(Sorties, UnchangedWindowsCloseWithoutAQuestion) {
  for (const Fenetre& c : fenetres()) {
    for (Sortie s : {Sortie::Echap, Sortie::FermetureFenetre}) {
      SCOPED_TRACE(std::string(c.nom) + ", " + nomSortie(s));
      const QString fichier = c.fichier();
      const QByteArray avant = testenv::readAll(fichier);
      const bool existait = QFile::exists(fichier);
      uitest::Dialogs dlg;
      dlg.expectModal(QString::fromLatin1(c.forme), [&](ui::Form& f) { sort(f, s, nullptr); });
      c.ouvre(*m);
      dlg.verify();
      EXPECT_EQ(QFile::exists(fichier), existait);
      EXPECT_EQ(testenv::readAll(fichier), avant);
    }
  }
}

}  // namespace
}  // namespace listestest
