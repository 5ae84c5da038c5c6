// Qt's French translations, read from the folder where the system's Qt keeps its translations.
#include "ui/traductions_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace ui {

std::unique_ptr<QTranslator> TraductionsQt() {
  auto t = std::make_unique<QTranslator>();
  // "qtbase" holds the texts of Qt Widgets, Qt Gui and Qt Print Support.
  const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!t->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
               QStringLiteral("_"), dossier) ||
      !QCoreApplication::installTranslator(t.get()))
    return nullptr;
  return t;
}

}  // namespace ui
