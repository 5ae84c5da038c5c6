// Every window of the program, opened on a data folder copied from Windows, compared with its
// recorded look: the state of each of its controls (name, place in twips, caption, font, colours,
// visibility, state). A change of design that moves a control, changes a caption or a colour, or
// loses a property, fails. (Controls covered or cut are the layout walk's to find.)
//
// The recorded looks are in tests/fixtures/ecrans/<Case>.txt: the drawing environment they were
// made in (Qt's version and the fonts found), then one line per control, written by hand from the
// window's design rows and the language file. Every property of every control is compared where
// the drawing environment is the recorded one. Under another one (another Qt, other fonts), the
// places that follow the size of a text in its fonts are left out, and only they: the size of a
// label fitted to its caption, and in the main window the sizes of the page head's company and
// information blocks and of their lines (fitted to their lines) and the place of the state line
// set beside them; what was left out is said on the test's output and
// recorded as a property of the test. The test's own folder (the home and
// the data folder lie in it) shows as <dossier> in them, so that nothing depends on where the
// test runs; a caption cut short to fit its control ("…") is compared by its tooltip, which holds
// it whole. A recorded look is never rewritten by the test: BRIX_ECRANS_ENREGISTRE=1 only writes
// the look of a window that has none yet, to be read and checked before it is kept.
// BRIX_ECRANS_IMAGES=<folder> keeps the pictures drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <cstdio>
#include <functional>

#include "core/Module1.h"
#include "docprint/frmPrintMult.h"
#include "docs/frmDoc.h"
#include "editor/frmAlerte.h"
#include "editor/frmAvoir.h"
#include "settings/frmConfig.h"
#include "lists/frmLivraison.h"
#include "settings/frmParam.h"
#include "editor/frmTTC.h"
#include "lists/frmGestion.h"
#include "lists/frmNewArt.h"
#include "lists/frmNewClient.h"
#include "lists/frmNoms.h"
#include "lists/frmRappels.h"
#include "lists/frmStock.h"
#include "payments/frmNewPaiement.h"
#include "payments/frmPay.h"
#include "print/frmPaginateStatus.h"
#include "print/frmPreview.h"
#include "print/frmPrint.h"
#include "print/frmPrinterStatus.h"
#include "shell/frmBeta.h"
#include "stats/frmStat.h"
#include "tests/app/test_startup_env.h"
#include "tests/common/dossier_windows.h"
#include "tests/common/gtest_dialogs.h"
#include "ui/controls.h"
#include "ui/event.h"
#include "ui/richtext.h"

namespace {

using namespace demarrage;
namespace dw = dossierwindows;

// ---- The look of a window ----------------------------------------------------------------------

// Where the looks are recorded, and whether this run records them.
QString Fichier(const QString& cas) {
  return QStringLiteral(BRIX_FIXTURES_DIR "/ecrans/%1.txt").arg(cas);
}
bool Enregistre() { return qEnvironmentVariableIntValue("BRIX_ECRANS_ENREGISTRE") == 1; }

// The test's own folder, replaced by <dossier> in every line compared.
QString g_racine;
QString Masque(QString Texte) {
  if (!g_racine.isEmpty()) Texte.replace(g_racine, QStringLiteral("<dossier>"));
  return Texte;
}

// The drawing environment: the same Qt and the same fonts draw the same pixels.
QString Environnement() {
  QStringList polices;
  for (const char* nom : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New", "Verdana"}) {
    const QFontInfo fi(QFont(QString::fromLatin1(nom), 10));
    polices << QStringLiteral("%1=%2").arg(QString::fromLatin1(nom), fi.family());
  }
  // The font lists show every installed family.
  const QByteArray familles = QFontDatabase::families().join(QLatin1Char('|')).toUtf8();
  polices << QStringLiteral("families %1")
                 .arg(QString::fromLatin1(
                     QCryptographicHash::hash(familles, QCryptographicHash::Sha256).toHex().left(16)));
  return QStringLiteral("Qt %1, %2, %3").arg(QString::fromLatin1(qVersion()),
                                             QApplication::style()->name(), polices.join(", "));
}

// A list of the installed font families, which differ from one computer to another.
bool ListeDesPolices(const QStringList& items) {
  if (items.size() < 2) return false;
  const QStringList familles = QFontDatabase::families();
  for (const QString& i : items)
    if (!familles.contains(i)) return false;
  return true;
}

QString Texte(const ui::ControlBase* b) {
  if (auto* x = dynamic_cast<const ui::Label*>(b)) return x->caption();
  if (auto* x = dynamic_cast<const ui::TextBox*>(b)) return x->text();
  if (auto* x = dynamic_cast<const ui::CommandButton*>(b)) return x->caption();
  if (auto* x = dynamic_cast<const ui::CaptionedButton*>(b)) return x->caption();
  if (auto* x = dynamic_cast<const ui::Frame*>(b)) return x->caption();
  if (auto* x = dynamic_cast<const ui::ComboBox*>(b)) {
    QStringList items;
    for (int i = 0; i < x->listCount(); ++i) items << x->list(i);
    if (ListeDesPolices(items)) return x->text() + QStringLiteral(" [the installed fonts]");
    return x->text() + QStringLiteral(" [") + items.join(QLatin1Char('|')) + QLatin1Char(']');
  }
  return {};
}

QString Etat(const ui::ControlBase* b) {
  QStringList e;
  if (auto* x = dynamic_cast<const ui::CheckBox*>(b)) e << QStringLiteral("value=%1").arg(x->value());
  if (auto* x = dynamic_cast<const ui::OptionButton*>(b)) e << QStringLiteral("value=%1").arg(x->value());
  if (auto* x = dynamic_cast<const ui::Label*>(b))
    e << QStringLiteral("align=%1 wrap=%2 back=%3 border=%4 auto=%5")
             .arg(x->alignment())
             .arg(x->wordWrap())
             .arg(x->backStyle())
             .arg(x->borderStyle())
             .arg(x->autoSize());
  if (auto* x = dynamic_cast<const ui::TextBox*>(b))
    e << QStringLiteral("align=%1 multi=%2 max=%3").arg(x->alignment()).arg(x->multiLine()).arg(x->maxLength());
  if (auto* x = dynamic_cast<const ui::CommandButton*>(b))
    e << QStringLiteral("default=%1 cancel=%2").arg(x->isDefault()).arg(x->isCancel());
  if (auto* x = dynamic_cast<const ui::ComboBox*>(b)) e << QStringLiteral("style=%1").arg(x->style());
  return e.join(QLatin1Char(' '));
}

// One line per control of the window, in the window's order.
QStringList Controles(ui::Form& f) {
  QStringList out;
  for (const ui::ControlBase* b : f.controls()) {
    QString l = b->textKey();
    if (auto* c = dynamic_cast<const ui::Control*>(b)) {
      const ui::Font& p = c->font();
      l += QStringLiteral(" @%1,%2 %3x%4 %5%6 tab=%7 font=%8/%9%10%11%12 fg=%13 bg=%14")
               .arg(c->left())
               .arg(c->top())
               .arg(c->width())
               .arg(c->height())
               .arg(c->visible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
               .arg(c->enabled() ? QString() : QStringLiteral(" disabled"))
               .arg(c->tabIndex())
               .arg(p.name)
               .arg(p.size)
               .arg(p.bold ? QStringLiteral(" bold") : QString())
               .arg(p.italic ? QStringLiteral(" italic") : QString())
               .arg(p.underline ? QStringLiteral(" underline") : QString())
               .arg(c->foreColor(), 0, 16)
               .arg(c->backColor(), 0, 16);
      // A caption cut short to fit is whatever the control's width leaves: its tooltip holds it
      // whole and is compared instead.
      QString t = Texte(b);
      if (t.contains(QChar(0x2026)) && !c->toolTipText().isEmpty()) t = QStringLiteral("<cut: see tip>");
      if (!t.isEmpty()) l += QStringLiteral(" \"%1\"").arg(QString(t).replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r")));
      const QString e = Etat(b);
      if (!e.isEmpty()) l += QLatin1Char(' ') + e;
      if (!c->toolTipText().isEmpty()) l += QStringLiteral(" tip=\"%1\"").arg(c->toolTipText());
    }
    out << Masque(l);
  }
  return out;
}

// The part of a control's line that follows the size of its text in its fonts, under another
// drawing environment: none, its size, or its whole place. A label fitted to its caption, in any
// window; in the main window (EnTete), the page head's company and information blocks and their
// lines, as wide as their widest line, and the state line placed beside them. The same names in
// other windows (the settings' frames, the header wizard, the About window's labels) have sizes
// of their own design, always compared.
enum class SuitLeTexte { Rien, Taille, Place };
SuitLeTexte PartSuivantLeTexte(const QString& ligne, bool EnTete) {
  static const QRegularExpression taille(
      QStringLiteral("^(fraSociete|fraInfos|lblSociete\\(\\d+\\)|lblInfo\\(\\d+\\)) @"));
  if (EnTete && ligne.startsWith(QLatin1String("fraEtat @"))) return SuitLeTexte::Place;
  if (ligne.contains(QLatin1String(" auto=1")) || (EnTete && taille.match(ligne).hasMatch()))
    return SuitLeTexte::Taille;
  return SuitLeTexte::Rien;
}

// Whether the window compared holds the page head (the main window).
bool TientLEnTete(const ui::Form& f) { return f.name() == QLatin1String("frmMain"); }

// The line without what follows its text's size.
QString SansLeTexte(const QString& ligne, bool EnTete) {
  static const QRegularExpression place(QStringLiteral(" @(-?\\d+,-?\\d+) -?\\d+x-?\\d+"));
  switch (PartSuivantLeTexte(ligne, EnTete)) {
    case SuitLeTexte::Rien: return ligne;
    case SuitLeTexte::Taille: return QString(ligne).replace(place, QStringLiteral(" @\\1 <size>"));
    case SuitLeTexte::Place: return QString(ligne).replace(place, QStringLiteral(" <place>"));
  }
  return ligne;
}

// Compares the window with its recorded look (or writes the look of a window that has none).
void Compare(const QString& cas, ui::Form& f) {
  ui::DoEvents();
  const QStringList controles = Controles(f);
  const QString fichier = Fichier(cas);
  // BRIX_ECRANS_IMAGES=<folder> keeps every window's picture there, to look at.
  if (const QString dossier = qEnvironmentVariable("BRIX_ECRANS_IMAGES"); !dossier.isEmpty())
    f.widget()->grab().save(QStringLiteral("%1/%2.png").arg(dossier, cas));
  if (Enregistre() && !QFileInfo::exists(fichier)) {
    const QString t = QStringList{Environnement(), controles.join(QLatin1Char('\n'))}.join(
                          QLatin1Char('\n')) + QLatin1Char('\n');
    ASSERT_TRUE(testenv::writeAll(fichier, t.toUtf8())) << fichier.toStdString();
    return;
  }
  const QStringList rec = QString::fromUtf8(testenv::readAll(fichier)).split(QLatin1Char('\n'));
  ASSERT_GE(rec.size(), 2) << "no recorded look: " << fichier.toStdString();
  // The controls, line by line. Under another drawing environment what follows the size of a
  // text in its fonts is left out (SansLeTexte), said and recorded; everything else is compared.
  const QString ici = Environnement();
  const bool meme = rec.at(0) == ici;
  const bool enTete = TientLEnTete(f);
  const auto ligne = [meme, enTete](const QString& l) { return meme ? l : SansLeTexte(l, enTete); };
  const QStringList attendus = rec.mid(1, rec.size() - 2);
  if (!meme) {
    QStringList laisses;
    for (qsizetype k = 0; k < attendus.size(); ++k) {
      const SuitLeTexte part = PartSuivantLeTexte(attendus.at(k), enTete);
      if (part == SuitLeTexte::Rien) continue;
      const QString nom = attendus.at(k).section(QLatin1Char(' '), 0, 0);
      laisses << QStringLiteral("%1 (%2)").arg(
          nom.isEmpty() ? QStringLiteral("control %1").arg(k) : nom,
          part == SuitLeTexte::Place ? QStringLiteral("place") : QStringLiteral("size"));
    }
    const QString note =
        QStringLiteral("drawing environment differs from the recorded one (recorded: %1; here: "
                       "%2): left out, as they follow the size of a text in its fonts, %3 of %4 "
                       "controls: %5")
            .arg(rec.at(0), ici)
            .arg(laisses.size())
            .arg(attendus.size())
            .arg(laisses.isEmpty() ? QStringLiteral("none") : laisses.join(QStringLiteral(", ")));
    ::testing::Test::RecordProperty("left_out", note.toStdString());
    std::fprintf(stderr, "[   NOTE   ] %s: %s\n", qPrintable(cas), qPrintable(note));
  }
  for (qsizetype k = 0; k < std::max(attendus.size(), controles.size()); ++k) {
    const QString a = k < attendus.size() ? ligne(attendus.at(k)) : QStringLiteral("<none>");
    const QString b = k < controles.size() ? ligne(controles.at(k)) : QStringLiteral("<none>");
    if (a != b) {
      ADD_FAILURE() << "control " << k << " differs\n  recorded: " << a.toStdString()
                    << "\n  now:      " << b.toStdString();
      break;
    }
  }
}

// ---- The windows -------------------------------------------------------------------------------

struct Cas {
  const char* name;
  std::function<void(FrmMain&, uitest::Dialogs&)> ouvre;  // opens the window and compares it
};
void PrintTo(const Cas& c, std::ostream* os) { *os << c.name; }

// A window shown beside the main window.
template <class T>
std::function<void(FrmMain&, uitest::Dialogs&)> montre(ui::FormRef<T>& ref, const char* cas,
                                                        std::function<void()> avant = {}) {
  return [&ref, cas, avant](FrmMain&, uitest::Dialogs&) {
    if (avant) avant();
    T& f = ref.get();
    f.Show();
    Compare(QString::fromLatin1(cas), f);
    ref.reset();
  };
}

// A modal window opened by a command of the main window, compared while it is shown.
template <class T>
std::function<void(FrmMain&, uitest::Dialogs&)> modal(const char* cas,
                                                      std::function<void(FrmMain&)> commande) {
  return [cas, commande](FrmMain& m, uitest::Dialogs& dlg) {
    bool vue = false;
    dlg.expectModal<T>([cas, &vue](T& f) {
      vue = true;
      Compare(QString::fromLatin1(cas), f);
      f.Unload();
    });
    commande(m);
    EXPECT_TRUE(vue);
  };
}

// The main window, after the state the case puts it in.
std::function<void(FrmMain&, uitest::Dialogs&)> principale(const char* cas,
                                                           std::function<void(FrmMain&)> etat) {
  return [cas, etat](FrmMain& m, uitest::Dialogs&) {
    etat(m);
    Compare(QString::fromLatin1(cas), m);
  };
}

// A new invoice with a priced line and a title.
void Facture(FrmMain& m) {
  m.NewFD(2);
  m.txtD[0].setText(QStringLiteral("Pose d'une fenêtre"));
  m.txtU[0].setText(QStringLiteral("120"));
  m.txtQ[0].setText(QStringLiteral("2"));
  m.AjoutLigneVierge();
  m.txtD[1].setText(QStringLiteral("Déplacement"));
  m.Montant(0);
}

std::function<void(FrmMain&, uitest::Dialogs&)> parametres(const char* cas, int onglet) {
  return montre(frmParam, cas, [onglet] { Module1::OngletParam = onglet; });
}

const Cas kCas[] = {
    {"Main", principale("Main", [](FrmMain&) {})},
    {"MainInvoice", principale("MainInvoice", Facture)},
    {"MainClientPanel",
     principale("MainClientPanel", [](FrmMain& m) { m.mnuSelectClient_Click(); })},
    {"MainComment", principale("MainComment", [](FrmMain& m) { m.AfficheCommentaire(); })},
    {"MainKindList", principale("MainKindList", [](FrmMain& m) {
       int ferme = 0;
       m.ucNFact1.OuvreCombo(ferme);
     })},
    {"MainLayoutMode", principale("MainLayoutMode", [](FrmMain& m) { m.ModeEdition(true); })},
    {"Journal", montre(frmPay, "Journal")},
    {"JournalPayments",
     montre(frmPay, "JournalPayments", [] { frmPay->optGrid[1].setValue(true); })},
    {"Payment", montre(frmNewPaiement, "Payment")},
    {"CreditNote", montre(frmAvoir, "CreditNote")},
    {"Calculator", montre(frmTTC, "Calculator")},
    {"HeaderWizard", montre(frmConfig, "HeaderWizard")},
    {"Alert", montre(frmAlerte, "Alert")},
    {"Settings", parametres("Settings", 0)},
    {"SettingsTexts", parametres("SettingsTexts", 1)},
    {"SettingsReminder", parametres("SettingsReminder", 2)},
    {"SettingsOptions", parametres("SettingsOptions", 3)},
    {"Companies", montre(frmChoixBase, "Companies")},
    {"SharedFolder", montre(frmRepUnique, "SharedFolder")},
    {"Password", montre(frmPwd, "Password")},
    {"Splash", montre(frmSplash, "Splash")},
    {"Client", montre(frmNewClient, "Client")},
    {"Article", montre(frmNewArt, "Article")},
    {"About", montre(frmBeta, "About")},
    {"PrintDialog", montre(frmPrint, "PrintDialog")},
    {"Preview", montre(frmPreview, "Preview")},
    {"PrinterStatus", montre(frmPrinterStatus, "PrinterStatus")},
    {"PaginateStatus", montre(frmPaginateStatus, "PaginateStatus")},
    {"BatchPrint", montre(frmPrintMult, "BatchPrint")},
    {"Designer", montre(frmDoc, "Designer")},
    {"Salespersons", montre(frmVendeurs, "Salespersons")},
    {"PaymentModes", montre(frmModeP, "PaymentModes")},
    {"Titles", montre(frmCivilite, "Titles")},
    {"Tables", modal<FrmGestion>("Tables", [](FrmMain& m) { m.OuvreDonnees(); })},
    {"Stock", modal<FrmStock>("Stock", [](FrmMain& m) { m.AfficheStock(); })},
    {"Reminders", modal<FrmRappels>("Reminders", [](FrmMain& m) { m.AfficheRappels(); })},
    {"Statistics", modal<FrmStat>("Statistics", [](FrmMain& m) { m.AfficheStat(); })},
    {"Deliveries", modal<FrmLivraison>("Deliveries", [](FrmMain& m) {
       Facture(m);
       m.mnuEditLivr_Click();
     })},
};

class Ecrans : public AccueilVide, public ::testing::WithParamInterface<Cas> {
 protected:
  void SetUp() override {
    // The home and the data folder lie in the test's own folder, whose path shows in some windows
    // as <dossier>.
    ASSERT_TRUE(racine_.isValid());
    g_racine = Racine();
    ancienHome_ = qgetenv("HOME");
    ancien_ = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", Racine().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (Racine() + QStringLiteral("/.local/share")).toLocal8Bit());
    AccueilVide::SetUp();
    dw::SupprimeBrut(DossierDefaut());
    d = {DossierDefaut(), dw::Options{}};
    ASSERT_TRUE(d.Construit());
    // A caret that does not blink is drawn the same at every capture.
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    AccueilVide::TearDown();
    qputenv("XDG_DATA_HOME", ancien_);
    qputenv("HOME", ancienHome_);
    // Removed once it is no longer the home.
    dw::SupprimeBrut(Racine());
    g_racine.clear();
  }
  QString Racine() const { return racine_.path(); }
  QTemporaryDir racine_{QDir::tempPath() + QStringLiteral("/brix-ecrans-XXXXXX")};
  dw::Dossier d;
  QByteArray ancien_, ancienHome_;
};

TEST_P(Ecrans, LookAsRecorded) {
  uitest::Dialogs dlg;
  ASSERT_TRUE(Module1::Main());
  FrmMain& m = frmMain.get();
  ui::DoEvents();
  GetParam().ouvre(m, dlg);
}

INSTANTIATE_TEST_SUITE_P(Fenetres, Ecrans, ::testing::ValuesIn(kCas),
                         [](const auto& info) { return std::string(info.param.name); });

// Under another drawing environment, what is left out of each line: the sizes fitted to a text
// only, the page head's blocks in the main window only; the same names elsewhere keep their size.
TEST(EcransAilleurs, OnlyWhatATextSizesIsLeftOut) {
  const struct {
    bool enTete;
    const char* ligne;
    const char* compare;
  } cas[] = {
      {true, "fraSociete @120,1320 4200x1030 shown", "fraSociete @120,1320 <size> shown"},
      {true, "lblInfo(2) @0,510 4200x255 shown", "lblInfo(2) @0,510 <size> shown"},
      {true, "fraEtat @5280,1050 4200x375 shown", "fraEtat <place> shown"},
      {true, "txtD(0) @0,0 3000x300 shown", "txtD(0) @0,0 3000x300 shown"},
      {false, "lblTitre @0,0 900x255 shown auto=1", "lblTitre @0,0 <size> shown auto=1"},
      {false, "fraSociete @120,120 5055x1935 shown", "fraSociete @120,120 5055x1935 shown"},
      {false, "fraInfos @5280,120 5175x2655 shown", "fraInfos @5280,120 5175x2655 shown"},
      {false, "lblSociete(1) @0,255 4200x255 shown", "lblSociete(1) @0,255 4200x255 shown"},
      {false, "lblInfo(4) @120,2000 7455x855 shown", "lblInfo(4) @120,2000 7455x855 shown"},
      {false, "fraEtat @0,0 4200x375 shown", "fraEtat @0,0 4200x375 shown"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(SansLeTexte(QString::fromUtf8(c.ligne), c.enTete), QString::fromUtf8(c.compare))
        << c.ligne << (c.enTete ? " (main window)" : "");
}

}  // namespace
