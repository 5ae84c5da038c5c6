// The dialog service and its Qt implementation: message and input boxes with French buttons, the
// file, folder, colour and font dialogs, popup menus and the modal wait.
#include "ui/dialogs.h"

#include "core/messages.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDebug>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/remise.h"
#include "ui/colors.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/testing.h"

namespace ui {

namespace {
QtDialogs& qtDialogs() {
  static QtDialogs d;
  return d;
}
DialogService* g_service = nullptr;
QString g_appTitle = QStringLiteral("Brix Facturation");
const bool kRemiseTitre = platform::remise::Enregistre(
    platform::remise::Rang::Base, [] { g_appTitle = QStringLiteral("Brix Facturation"); });

// Under the offscreen platform nobody can answer a dialog: it gets the harmless answer instead
// of blocking. While a test runs (a failure reporter is installed, ui/testing.h), a box that no
// scripted responder answers is that test's failure (what: its English description); the program
// itself, started without a screen, says in French which box it could not show (quoi).
bool unanswerable(const QString& what, const QString& quoi) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) return false;
  if (testing::hasDefaultFailureReporter()) {
    testing::reportFailure(QStringLiteral("%1 shown with no scripted answer").arg(what));
  } else {
    QString texte = toLfText(quoi);
    texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
    qWarning().noquote() << QStringLiteral("Brix Facturation : aucun écran pour afficher %1 ; la "
                                           "réponse par défaut est prise.").arg(texte);
  }
  return true;
}

QString buttonText(int answer) {
  switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Annuler");
    case vbAbort: return QStringLiteral("Abandonner");
    case vbRetry: return QStringLiteral("Réessayer");
    case vbIgnore: return QStringLiteral("Ignorer");
    case vbYes: return QStringLiteral("Oui");
    case vbNo: return QStringLiteral("Non");
    default: return QString();
  }
}

// The folder a dialog starts from: start when it exists, otherwise "" (the dialog's own choice).
QString existingStartDir(const QString& start) {
  const QString dir = platform::paths::toNative(start);
  return !dir.isEmpty() && platform::paths::dirExists(dir) ? platform::paths::resolve(dir) : QString();
}

// "Images|*.bmp;*.jpg|Tous|*.*" -> "Images (*.bmp *.jpg);;Tous (*)"
QStringList qtFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
    out << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.trimmed());
  }
  return out;
}
}  // namespace

std::vector<int> msgBoxAnswers(int buttons) {
  switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

int msgBoxDefaultAnswer(int buttons) {
  switch (buttons & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbAbortRetryIgnore: return vbAbort;
    case vbYesNo: return vbNo;
    default: return vbOK;
  }
}

DialogService::~DialogService() = default;

DialogService& dialogs() { return g_service ? *g_service : qtDialogs(); }

DialogService* setDialogs(DialogService* service) {
  DialogService* old = g_service;
  g_service = service;
  return old;
}

QString appTitle() { return g_appTitle; }
void setAppTitle(const QString& title) { g_appTitle = title; }

int MsgBox(const QString& prompt, int buttons, const QString& title) {
  detail::HandlerScope scope;
  // A name that reached the text without being written out (a file's, a setting's) cannot break
  // the box's text with an escape or a direction override.
  return dialogs().msgBox(platform::TexteVisible(prompt), buttons,
                          title.isEmpty() ? appTitle() : platform::NomVisible(title));
}

namespace {
// The message boxes of the code without windows are shown by the dialog service as well.
const bool affichageMessages = (core::AfficheMessage = [](const QString& text, int buttons,
                                                          const QString& title) {
                                  return MsgBox(text, buttons, title);
                                },
                                true);
}  // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled) {
  detail::HandlerScope scope;
  QString answer;
  const bool ok = dialogs().inputBox(prompt, title.isEmpty() ? appTitle() : title, defaultText, answer);
  if (cancelled) *cancelled = !ok;
  return ok ? answer : QString();
}

QString BrowseFolder(const QString& title, const QString& startFolder) {
  detail::HandlerScope scope;
  QString folder = startFolder;
  return dialogs().folderDialog(title, folder) ? folder : QString();
}

// ---- Qt dialogs ---------------------------------------------------------------------------------

namespace {

// Swallows Escape and the close box of a question that offers no Cancel: the user answers it.
class SansEchappement : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      e->ignore();
      return true;
    }
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
    return QObject::eventFilter(o, e);
  }
};

// The width a box needs to show its whole title beside the title bar's icon and buttons (the
// title bar's font is often larger or bolder than the box's own); a narrow box would show the
// title cut ("Monnaie... 200,00"). Never more than most of the screen.
int LargeurTitre(const QString& title) {
  return std::min(QFontMetrics(QApplication::font()).horizontalAdvance(title) * 3 / 2 + 120, 900);
}

}  // namespace

bool msgBoxEscapable(int buttons) {
  const std::vector<int> answers = msgBoxAnswers(buttons);
  return answers.size() == 1 ||
         std::find(answers.begin(), answers.end(), int(vbCancel)) != answers.end();
}

std::vector<QPushButton*> PrepareMessage(QMessageBox& box, int buttons) {
  const std::vector<int> answers = msgBoxAnswers(buttons);
  std::vector<QPushButton*> pushed;
  for (int a : answers) {
    QPushButton* b = box.addButton(buttonText(a), a == vbCancel || a == vbNo ? QMessageBox::RejectRole
                                                                             : QMessageBox::AcceptRole);
    pushed.push_back(b);
  }
  const size_t def = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
  box.setDefaultButton(pushed[std::min(def, pushed.size() - 1)]);
  const int escape = msgBoxDefaultAnswer(buttons);
  if (msgBoxEscapable(buttons)) {
    for (size_t i = 0; i < answers.size(); ++i)
      if (answers[i] == escape) box.setEscapeButton(pushed[i]);
  } else {
    // Qt would take "Non" for Escape: "Enregistrer les modifications ?" would lose them.
    auto* filtre = new SansEchappement(&box);
    box.installEventFilter(filtre);
    for (QPushButton* b : pushed) b->installEventFilter(filtre);
  }
  // As wide as its title needs: the box takes its width from its layout's minimum.
  if (auto* grille = qobject_cast<QGridLayout*>(box.layout()))
    grille->addItem(new QSpacerItem(LargeurTitre(box.windowTitle()), 0, QSizePolicy::Minimum,
                                    QSizePolicy::Fixed),
                    grille->rowCount(), 0, 1, grille->columnCount());
  return pushed;
}

int QtDialogs::msgBox(const QString& prompt, int buttons, const QString& title) {
  if (unanswerable(QStringLiteral("MsgBox \"%1\"").arg(prompt),
                   QStringLiteral("le message « %1 »").arg(prompt)))
    return msgBoxDefaultAnswer(buttons);
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setText(toLfText(prompt));
  switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  const std::vector<QPushButton*> pushed = PrepareMessage(box, buttons);
  const std::vector<int> answers = msgBoxAnswers(buttons);
  const int escape = msgBoxDefaultAnswer(buttons);
  box.exec();
  for (size_t i = 0; i < pushed.size(); ++i)
    if (box.clickedButton() == pushed[i]) return answers[i];
  return escape;
}

bool QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                         QString& answer) {
  if (unanswerable(QStringLiteral("InputBox \"%1\"").arg(prompt),
                   QStringLiteral("la question « %1 »").arg(prompt)))
    return false;
  QInputDialog d(QApplication::activeWindow());
  d.setWindowTitle(title);
  d.setLabelText(toLfText(prompt));
  d.setTextValue(defaultText);
  d.setOkButtonText(QStringLiteral("OK"));
  d.setCancelButtonText(QStringLiteral("Annuler"));
  // Wide enough for its whole title ("Nouve… nalisé" otherwise). The dialog's layout sizes it
  // from its contents: the entry line carries the width.
  if (auto* ligne = d.findChild<QLineEdit*>()) ligne->setMinimumWidth(LargeurTitre(title));
  if (d.exec() != QDialog::Accepted) return false;
  answer = d.textValue();
  return true;
}

bool QtDialogs::fileDialog(FileRequest& r) {
  if (unanswerable(QStringLiteral("File dialog \"%1\"").arg(r.title),
                   QStringLiteral("le choix de fichier « %1 »").arg(r.title)))
    return false;
  QFileDialog d(QApplication::activeWindow(), r.title);
  d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QString dir = existingStartDir(r.initDir);
  if (!dir.isEmpty()) d.setDirectory(dir);
  const QStringList filters = qtFilters(r.filter);
  if (!filters.isEmpty()) {
    d.setNameFilters(filters);
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) d.selectNameFilter(filters[r.filterIndex - 1]);
  }
  if (!r.defaultExt.isEmpty()) d.setDefaultSuffix(r.defaultExt);
  if (!r.fileName.isEmpty()) d.selectFile(platform::paths::toNative(r.fileName));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return false;
  r.fileName = d.selectedFiles().first();
  r.filterIndex = static_cast<int>(filters.indexOf(d.selectedNameFilter())) + 1;
  if (r.filterIndex < 1) r.filterIndex = 1;
  return true;
}

bool QtDialogs::folderDialog(const QString& title, QString& folder) {
  if (unanswerable(QStringLiteral("Folder dialog \"%1\"").arg(title),
                   QStringLiteral("le choix de dossier « %1 »").arg(title)))
    return false;
  const QString dir =
      QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, existingStartDir(folder));
  if (dir.isEmpty()) return false;
  folder = dir;
  return true;
}

bool QtDialogs::colorDialog(int& color) {
  if (unanswerable(QStringLiteral("Colour dialog"), QStringLiteral("le choix de couleur")))
    return false;
  const QColor c = QColorDialog::getColor(toQColor(color), QApplication::activeWindow());
  if (!c.isValid()) return false;
  color = fromQColor(c);
  return true;
}

bool QtDialogs::fontDialog(Font& font, int& color) {
  (void)color;
  if (unanswerable(QStringLiteral("Font dialog"), QStringLiteral("le choix de police"))) return false;
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, toQFont(font), QApplication::activeWindow());
  if (!ok) return false;
  font = fromQFont(f);
  return true;
}

Menu* QtDialogs::popupMenu(Form& owner, Menu& menu) {
  (void)owner;
  if (!menu.submenu()) return nullptr;
  if (unanswerable(QStringLiteral("Popup menu %1").arg(menu.name()), QStringLiteral("un menu")))
    return nullptr;
  detail::PopupScope scope;
  return Menu::fromAction(menu.submenu()->exec(QCursor::pos()));
}

void QtDialogs::runModal(Form& form) {
  if (unanswerable(QStringLiteral("Modal window %1").arg(form.name()),
                   QStringLiteral("la fenêtre « %1 »").arg(form.caption()))) {
    form.Hide();
    return;
  }
  form.execModalLoop();
}

}  // namespace ui
