// Process settings taken before the application object exists (see processus.h).
#include "platform/processus.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr char kTunables[] = "GLIBC_TUNABLES";
constexpr char kGrandesPages[] = "glibc.malloc.hugetlb=1";
// Set for the run again: GLIBC_TUNABLES ends with kGrandesPages because this program added it.
// It stays set, so that a process of this program started by this one (the workbook reader, the
// measures of the benchmarks) knows it too and runs with the same settings.
constexpr char kAjout[] = "BRIX_GLIBC_TUNABLES_AJOUT";

// A variable PrepareProcessus set, and the value the user had given it (none when unset).
struct Variable {
  const char* nom;
  std::optional<QByteArray> utilisateur;
};

std::vector<Variable>& Fixees() {
  static std::vector<Variable> v;
  return v;
}

std::optional<QByteArray> Valeur(const char* nom) {
  if (!qEnvironmentVariableIsSet(nom)) return std::nullopt;
  return qgetenv(nom);
}

// True when a GLIBC_TUNABLES value (name=value pairs separated by ':') sets malloc's huge pages.
bool NommeGrandesPages(const QByteArray& tunables) {
  for (const QByteArray& t : tunables.split(':'))
    if (t.startsWith("glibc.malloc.hugetlb=")) return true;
  return false;
}

// malloc's setting acts only where the system gives huge pages on request: where it gives them
// always or never, running again would change nothing.
bool GrandesPagesSurDemande() {
  QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
  return f.open(QIODevice::ReadOnly) && f.readAll().contains("[madvise]");
}

// The arguments the process was started with, as the system keeps them (each ends with a NUL).
std::vector<QByteArray> ArgumentsDeDepart() {
  QFile f(QStringLiteral("/proc/self/cmdline"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray tout = f.readAll();
  if (!tout.endsWith('\0')) return {};
  tout.chop(1);
  std::vector<QByteArray> arguments;
  for (const QByteArray& a : tout.split('\0')) arguments.push_back(a);
  return arguments;
}

void RelanceAvecGrandesPages() {
#if defined(__GLIBC__)
  const std::optional<QByteArray> avant = Valeur(kTunables);
  if (qEnvironmentVariableIsSet(kAjout)) {
    // The run again: the user's value is what precedes the addition.
    const QByteArray suffixe = QByteArray(":") + kGrandesPages;
    std::optional<QByteArray> utilisateur = avant;
    if (avant == QByteArray(kGrandesPages))
      utilisateur.reset();
    else if (avant && avant->endsWith(suffixe))
      utilisateur = avant->chopped(suffixe.size());
    Fixees().push_back({kTunables, utilisateur});
    Fixees().push_back({kAjout, std::nullopt});
    return;
  }
  if (avant && NommeGrandesPages(*avant)) return;  // the user's own choice
  if (!GrandesPagesSurDemande()) return;
  std::vector<QByteArray> arguments = ArgumentsDeDepart();
  if (arguments.empty()) return;
  qputenv(kTunables, avant ? *avant + ':' + kGrandesPages : QByteArray(kGrandesPages));
  qputenv(kAjout, "1");
  std::vector<char*> argv;
  for (QByteArray& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  // Not run again: this run goes on with malloc's defaults and the user's environment.
  if (avant)
    qputenv(kTunables, *avant);
  else
    qunsetenv(kTunables);
  qunsetenv(kAjout);
#endif
}

}  // namespace

void PrepareProcessus() {
  static bool prepare = false;
  if (prepare) return;
  prepare = true;
  RelanceAvecGrandesPages();
  // The toolkit keeps its GLib event loop: the native file, colour and font dialogs of the GTK
  // platform theme run GLib's loop while they are open, and with the toolkit's own loop instead
  // the program's windows stay unpainted behind them until they close.
}

QProcessEnvironment EnvironnementUtilisateur() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const Variable& v : Fixees()) {
    const QString nom = QString::fromLatin1(v.nom);
    if (v.utilisateur)
      env.insert(nom, QString::fromLocal8Bit(*v.utilisateur));
    else
      env.remove(nom);
  }
  return env;
}

}  // namespace platform
