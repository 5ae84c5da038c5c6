// The reset of a year's documents: the files of the year's quote, invoice and PDF folders and the
// journal file are deleted, every failure returned. Each folder is reached by the walk from the
// data folder's handle and emptied from its own handle, on the data folder's mount only: a folder
// swapped for a link out or with something mounted on it keeps every file.
#include "backup/reinitialisation.h"
#include "backup/copie.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Module1.h"
#include "platform/chemin_donnees.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/suppression.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;
using platform::chemin_donnees::EstDans;

QStringList DossiersAnnee() {
  QStringList d;
  for (int i = 1; i <= 4; ++i) {
    d << Module1::DossiersFactures[i];
    if (i < 4) d << Module1::DossiersDevis[i];
  }
  return d;
}

QString RefusReinitialisation(const QStringList& Dossiers, const QString& DataPath,
                              const QString& Annee, const QString& TablesPath) {
  static const QRegularExpression annee(QStringLiteral("^\\d{4}$"));
  if (DataPath.isEmpty() || !annee.match(Annee).hasMatch())
    return QStringLiteral("l'année des documents est inconnue");
  const QString dossierAnnee = paths::join(DataPath, Annee);
  for (const QString& d : Dossiers) {
    if (d.trimmed().isEmpty())
      return QStringLiteral("un des dossiers de l'année ") + Annee + QStringLiteral(" n'est pas défini");
    if (!EstDans(d, dossierAnnee) || paths::sameEntry(d, dossierAnnee))
      return QStringLiteral("le dossier ") + d +
             QStringLiteral(" ne se trouve pas dans le dossier de l'année ") + dossierAnnee;
  }
  if (TablesPath.isEmpty() || !EstDans(TablesPath, DataPath))
    return QStringLiteral("le dossier des tables ne se trouve pas dans le dossier de données");
  return {};
}

Echecs Reinitialise(const QStringList& Dossiers, const QString& TablesPath,
                    QList<int>* ParDossier, bool* Journal) {
  namespace cd = platform::chemin_donnees;
  Echecs echecs;
  if (ParDossier) ParDossier->clear();
  for (const QString& d : Dossiers) {
    int n = 0;
    const QString texte = paths::resolve(d);
    // The folder below the data folder in use, reached from its handle; its entries by their bytes
    // on disk (a name in Windows-1252 is found and emptied like any other).
    const std::optional<cd::Jugement> j = cd::JugementDe(d);
    if (!j) {
      echecs.push_back({texte, QStringLiteral("ne se trouve pas dans le dossier de données")});
      if (ParDossier) ParDossier->append(0);
      continue;
    }
    const cd::Ouverture o(j->dossier, j->relatif);
    struct stat sd {};
    if (o.objet() >= 0 && ::fstat(o.objet(), &sd) == 0 && S_ISDIR(sd.st_mode)) {
      const int racine = ::open(j->dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      errno = 0;
      const bool vide = racine >= 0 &&
          platform::suppression::VideFichiers(
              o.objet(), racine, [&](const QByteArray&) { ++n; },
              [&](const QByteArray& nom, int err) {
                echecs.push_back({paths::join(texte, paths::decodeName(nom)),
                                  QStringLiteral("suppression impossible : ") + TexteErrno(err)});
              });
      if (!vide && errno == EXDEV)
        echecs.push_back({texte, QStringLiteral("est un point de montage, ou sur un autre support que le "
                                                "dossier de données : rien n'y a été supprimé")});
      else if (!vide && errno != 0)
        echecs.push_back({texte, QStringLiteral("ne peut être lu : ") + TexteErrno(errno)});
      if (racine >= 0) ::close(racine);
    } else if (o.objet() < 0 && o.erreur() != ENOENT) {
      const QString r = cd::RaisonRefus(o.erreur());
      echecs.push_back({texte, r.isEmpty() ? QStringLiteral("ne peut être lu : ") + TexteErrno(o.erreur()) : r});
    }
    if (ParDossier) ParDossier->append(n);
  }
  const QString journal = paths::resolve(paths::join(TablesPath, QStringLiteral("journal.csv")));
  // Removed from the handle of its folder, a link itself rather than what it names; none there
  // (ENOENT) is nothing to remove.
  errno = 0;
  const bool journalEfface = paths::removeFile(journal);
  if (!journalEfface && errno != ENOENT) {
    const QString r = cd::RaisonRefus(errno);
    echecs.push_back({journal, QStringLiteral("suppression impossible : ") + (r.isEmpty() ? TexteErrno(errno) : r)});
  }
  if (Journal) *Journal = journalEfface;
  return echecs;
}

QString TexteSupprimes(const Supprimes& Bilan, const QString& Annee) {
  auto compte = [](int n, const QString& un, const QString& plusieurs) {
    return QString::number(n) + u' ' + (n > 1 ? plusieurs : un);
  };
  QStringList parts;
  if (Bilan.factures > 0)
    parts << compte(Bilan.factures, QStringLiteral("facture"), QStringLiteral("factures"));
  if (Bilan.devis > 0) parts << compte(Bilan.devis, QStringLiteral("devis"), QStringLiteral("devis"));
  if (Bilan.pdf > 0)
    parts << compte(Bilan.pdf, QStringLiteral("fichier PDF"), QStringLiteral("fichiers PDF"));
  if (Bilan.journal) parts << QStringLiteral("le journal");
  if (parts.isEmpty())
    return QStringLiteral("Rien n'a été supprimé : l'année ") + Annee +
           QStringLiteral(" n'avait ni devis, ni facture, ni fichier PDF, ni journal.");
  QString liste = parts.takeLast();
  if (!parts.isEmpty()) liste = parts.join(QStringLiteral(", ")) + QStringLiteral(" et ") + liste;
  return QStringLiteral("Ont été supprimés de l'année ") + Annee + QStringLiteral(" : ") + liste +
         u'.';
}

Echecs ReinitialiseAnnee(QString* Refus, Supprimes* Bilan) {
  const QStringList dossiers = DossiersAnnee();
  const QString refus = RefusReinitialisation(dossiers, Module1::DataPath, Module1::AnneeDossiers,
                                              Module1::TablesPath);
  if (Refus) *Refus = refus;
  if (!refus.isEmpty()) return {};
  // The journal in memory is the one erased when its file is the tables folder's journal, by the
  // name the program reads it under, and is no longer there after the reset.
  const QString journal = paths::join(Module1::TablesPath, QStringLiteral("journal.csv"));
  const QString enUsage = Module1::FichierJournal.isEmpty() ? journal : Module1::FichierJournal;
  const bool journalEnUsage = paths::sameEntry(enUsage, journal);
  QList<int> parDossier;
  bool journalEfface = false;
  Echecs echecs = Reinitialise(dossiers, Module1::TablesPath, &parDossier, &journalEfface);
  if (Bilan) {
    // The folders in the order of DossiersAnnee: invoices and quotes of each state, then PDF.
    *Bilan = {};
    for (qsizetype i = 0; i < parDossier.size(); ++i) {
      if (i == dossiers.size() - 1) Bilan->pdf += parDossier[i];
      else if (i % 2 == 0) Bilan->factures += parDossier[i];
      else Bilan->devis += parDossier[i];
    }
    Bilan->journal = journalEfface;
  }
  if (journalEnUsage && !paths::exists(enUsage)) {
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
  }
  return echecs;
}

}  // namespace sauvegarde
