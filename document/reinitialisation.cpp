// The reset of a year's documents: the files of the year's quote, invoice and PDF folders and the
// journal file are deleted, every failure returned.
#include "document/sauvegarde.h"
#include "document/sauvegarde_copie.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include "core/Module1.h"
#include "platform/paths.h"

namespace sauvegarde {

namespace paths = platform::paths;
using namespace copie;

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
  Echecs echecs;
  // True when the file is gone.
  auto efface = [&echecs](const QByteArray& octets, const QString& texte) {
    std::error_code ec;
    const bool fait = fs::remove(CheminFs(octets), ec);
    if (ec) echecs.push_back({texte, QStringLiteral("suppression impossible : ") + TexteErreur(ec)});
    return fait && !ec;
  };
  if (ParDossier) ParDossier->clear();
  for (const QString& d : Dossiers) {
    int n = 0;
    // The folder's entries by their bytes on disk: a folder or a file copied from Windows with its
    // name in Windows-1252 is found and emptied like any other.
    const QByteArray dossier = paths::onDisk(d);
    struct stat sd {};
    if (::stat(dossier.constData(), &sd) == 0 && S_ISDIR(sd.st_mode)) {
      const QString texte = paths::resolve(d);
      std::vector<Entree> entrees;
      Parcourt(dossier, {}, texte, entrees, false);
      for (const Entree& e : entrees)
        if (e.genre != Entree::Dossier && efface(Joint(dossier, e.Relatif), paths::join(texte, e.Texte)))
          ++n;
    }
    if (ParDossier) ParDossier->append(n);
  }
  const QString journal = paths::resolve(paths::join(TablesPath, QStringLiteral("journal.csv")));
  const QFileInfo fj(journal);
  const bool journalEfface =
      (fj.exists() || fj.isSymLink()) && efface(paths::onDisk(journal), journal);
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
