// Copy of a whole data folder into a new folder, with std::filesystem; every failure is reported
// and a half-made copy is removed, so that the copy is either whole or absent.
#include "core/modFiles_dossier.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#include "core/messages.h"
#include "platform/paths.h"

namespace modFiles {

namespace fs = std::filesystem;

namespace {

fs::path CheminFs(const QString& path) { return fs::path(path.toStdU16String()); }

QString TexteErreur(const std::error_code& ec) {
  return QString::fromLocal8Bit(ec.message().c_str());
}

// True when Inner is Outer or lies inside it.
bool EstDans(const QString& Inner, const QString& Outer) {
  const QString a = QDir::cleanPath(QFileInfo(Inner).absoluteFilePath());
  const QString b = QDir::cleanPath(QFileInfo(Outer).absoluteFilePath());
  return a == b || a.startsWith(b + QLatin1Char('/'));
}

}  // namespace

bool SauveDossier(const QString& Source, const QString& Target) {
  const QString source = platform::paths::resolve(Source);
  const QString cible = platform::paths::toNative(Target);
  if (platform::paths::exists(cible)) {
    core::MsgBox(QStringLiteral("Le dossier de sauvegarde ne peut être enregistré dans ce "
                                "répertoire, car un dossier ") +
                     Target + QStringLiteral(" existe déjà"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return false;
  }
  auto echec = [&](const QString& pourquoi) {
    core::MsgBox(QStringLiteral("La copie du dossier ") + Source + QStringLiteral(" vers ") +
                     Target + QStringLiteral(" a échoué : ") + pourquoi,
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return false;
  };
  if (!QFileInfo(source).isDir())
    return echec(QStringLiteral("le dossier ") + Source + QStringLiteral(" n'existe pas"));
  if (EstDans(cible, source))
    return echec(QStringLiteral("le dossier de destination se trouve dans le dossier copié"));

  std::error_code ec;
  fs::copy(CheminFs(source), CheminFs(cible),
           fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) {
    const QString pourquoi = TexteErreur(ec);
    std::error_code ignore;
    fs::remove_all(CheminFs(cible), ignore);
    return echec(pourquoi);
  }
  return true;
}

}  // namespace modFiles
