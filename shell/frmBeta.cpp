// The about box. Its pages open in the browser; the closing links close the box even when the page
// could not be opened (the browser helper says so).
#include "shell/frmBeta.h"

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modFiles_textes.h"
#include "core/window_helpers.h"
#include "shell/miseajour.h"

namespace {

// Each of these values reads the same with its red and blue bytes swapped, so they cannot show
// which byte order setForeColor expects. Check that order before adding a colour that is not
// symmetrical.
constexpr int kVertFonce = 0x004000, kPourpre = 0x400040, kGris = 0x404040;

// With no arguments this is the plain text face. Police(true) gives bold and Police(false, true)
// the underline that Lien uses.
ui::Font Police(bool gras = false, bool souligne = false) {
  ui::Font f;
  f.name = QStringLiteral("MS Sans Serif");
  f.size = 12;
  f.bold = gras;
  f.underline = souligne;
  return f;
}

// Page on the maker's server (both web servers are the one base address here).
void OuvrePage(const QString& Page) {
  QString base = modFiles::AdresseServeur();
  // The slash is added only when the base lacks one, so page names are passed without a leading
  // slash: a base ending in "/site" and "index.html" give "/site/index.html".
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  Module1::OuvreURL(base + Page);
}

// Sets only the look of a link. The click is wired separately in the constructor, so a new link
// needs both.
void Lien(ui::Label& l, const QString& texte) {
  l.setCaption(texte);
  l.setForeColor(kPourpre);
  l.setFont(Police(false, true));
  l.setMousePointer(ui::vbArrow);
}

}  // namespace

FrmBeta::FrmBeta() : ui::Form(QStringLiteral("frmBeta")) {
  setBorderStyle(ui::vbFixedDialog);
  setControlBox(false);
  setStartUpPosition(ui::vbStartUpScreen);
  lblInfo.setName(QStringLiteral("lblInfo"));
  fraMaJ.setName(QStringLiteral("fraMaJ"));
  cmdVersion.setName(QStringLiteral("cmdVersion"));
  fraForum.setName(QStringLiteral("fraForum"));
  lblVote.setName(QStringLiteral("lblVote"));
  cmdOk.setName(QStringLiteral("cmdOk"));
  Label9.setName(QStringLiteral("Label9"));
  Label17.setName(QStringLiteral("Label17"));
  lblMaJ.setName(QStringLiteral("lblMaJ"));

  // Entry 6 is left out because Lien gives it its own colour and font below.
  for (int i : {0, 4}) {
    lblInfo[i].setForeColor(kVertFonce);
    lblInfo[i].setFont(Police());
    lblInfo[i].setWordWrap(true);
  }
  lblInfo[0].Move(120, 120, 7455, 375);
  lblInfo[0].setCaption(QStringLiteral("Nous vous remercions d'avoir installé Brix."));
  // Between the thanks and the support text.
  lblMaJ.Move(120, 600, 7455, 1300);
  lblMaJ.setForeColor(kGris);
  lblMaJ.setWordWrap(true);
  lblMaJ.setVisible(false);
  lblInfo[4].Move(120, 2000, 7455, 855);
  lblInfo[4].setCaption(QStringLiteral(
      "Pour toute demande de support, un formulaire en ligne ou un bouton d'appel téléphonique "
      "gratuit sont disponibles sur notre page de contact."));
  // The subscript 6 is also the one lblInfo_Click tests; the two must change together.
  Lien(lblInfo[6], QStringLiteral("Contactez-nous"));
  lblInfo[6].setAlignment(ui::vbCenter);
  lblInfo[6].Move(120, 2880, 7455, 300);

  fraMaJ.setBorderStyle(ui::vbBSNoBorder);
  fraMaJ.Move(240, 3540, 7455, 740);
  // Placed relative to fraMaJ, its container: 40 + 675 = 715 fits within the frame's height of
  // 740.
  cmdVersion.Move(1680, 40, 675, 675);
  cmdVersion.setBorderStyle(1);
  cmdVersion.setBackColor(0x30A030);
  cmdVersion.setToolTipText(QStringLiteral("Infos versions"));
  Label17.Move(2640, 195, 4695, 255);
  Label17.setFont(Police());
  Label17.setCaption(QStringLiteral("Détails dernières mises à jour"));

  fraForum.Move(240, 4300, 7215, 975);
  lblVote.Move(120, 420, 1575, 375);
  Lien(lblVote, QStringLiteral("Votre avis"));
  lblVote.setAlignment(ui::vbCenter);

  cmdOk.Move(6000, 5600, 1455, 495);
  cmdOk.setFont(Police());
  cmdOk.setCaption(QStringLiteral("Fermer"));
  Label9.Move(360, 5600, 1215, 255);
  Label9.setForeColor(kGris);
  Label9.setFont(Police(true));
  Label9.setCaption(QStringLiteral("Halvern"));
  // Back style 0 lets the background show through the labels, so Form_Activate need not recolour
  // them.
  for (ui::Label* l : {&lblInfo[0], &lblInfo[4], &lblInfo[6], &Label17, &lblVote, &Label9, &lblMaJ})
    l->setBackStyle(0);

  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdVersion.Click = [this] { cmdVersion_Click(); };
  // One handler serves the whole array and receives the subscript of the clicked label.
  lblInfo.Click = [this](int Index) { lblInfo_Click(Index); };
  lblVote.Click = [this] { lblVote_Click(); };
  Label9.Click = [this] { Label9_Click(); };
}

void FrmBeta::Form_Load() {
  try {
    // Only the size changes here; the current left and top are passed back as they are.
    Move(left(), top(), 7935, 7000);
    AfficheVersion();
  } catch (const ui::RuntimeError& e) {
    core::MsgBox(QStringLiteral("Error %1 (%2) in procedure Form_Load of Feuille frmBeta, Line 1")
                     .arg(e.number())
                     .arg(QString::fromUtf8(e.what())),
                 core::vbOKOnly, core::NomProgramme);
  }
}

void FrmBeta::AfficheVersion() {
  // BRIX_VERSION must be a string literal macro, since QStringLiteral accepts nothing else.
  setCaption(QStringLiteral("Brix Facturation - Version ") + miseajour::TexteVersion(QStringLiteral(BRIX_VERSION)));
  // The update check that could not run says why here, since the start stayed silent about it.
  lblMaJ.setCaption(QStringLiteral("La recherche de mise à jour n'a pas pu se faire : ") +
                    miseajour::Indisponible);
  // The caption above is set even when there is no reason to give; hiding the label then keeps the
  // unfinished sentence off the screen.
  lblMaJ.setVisible(!miseajour::Indisponible.isEmpty());
  // Without a language file the constructor's captions stay. With one, the thanks line switches to
  // another fixed text and only the button's caption is looked up.
  if (Module1::FichierLangue.isEmpty()) return;
  lblInfo[0].setCaption(QStringLiteral("Nous vous remercions d'utiliser Brix Facturation."));
  cmdOk.setCaption(modFiles::TexteControle(QStringLiteral("frmBeta"), QStringLiteral("cmdOk")));
}

void FrmBeta::Form_Activate() {
  // In front of the other windows while it is active.
  setTopmost(true);
  // The list type is spelled out because the two addresses have different pointer types, from
  // which no common element type would be deduced.
  for (auto* c : std::initializer_list<ui::Control*>{&fraMaJ, &fraForum})
    c->setBackColor(Module1::CouleurFond);
  setBackColor(Module1::CouleurFond);
}

void FrmBeta::cmdOk_Click() { Unload(); }

// Unlike the link handlers, this one leaves the box loaded.
void FrmBeta::cmdVersion_Click() {
  // The notes page comes in front: the box no longer stays on top until it is activated again.
  setTopmost(false);
  OuvrePage(QStringLiteral("manuel_brix/mise_a_jour.html"));
}

void FrmBeta::lblInfo_Click(int Index) {
  // Entries 0 and 4 are plain text that shares this handler, so clicks on them do nothing.
  if (Index != 6) return;
  OuvrePage(QStringLiteral("contactez-nous.html"));
  Unload();
}

void FrmBeta::lblVote_Click() {
  OuvrePage(QStringLiteral("manuel_brix/questions_suggestions.html"));
  Unload();
}

void FrmBeta::Label9_Click() {
  OuvrePage(QStringLiteral("index.html"));
  Unload();
}
