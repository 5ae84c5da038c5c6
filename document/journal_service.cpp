// The editor's changes of the journal: one read, the change in memory, one write.
#include "document/journal_service.h"

#include <QFile>

#include <array>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles_textes.h"
#include "document/journal_paiements.h"
#include "platform/paths.h"

namespace journal {

namespace {

// What identifies one version of a file: device, inode, size, modification and change times in
// nanoseconds. Every rewrite renames a new file over the old one, which changes them.
using Version = std::array<long long, 5>;

std::optional<Version> VersionDe(const QString& Fichier) {
  struct stat st {};
  const QByteArray nom = QFile::encodeName(platform::paths::resolve(Fichier));
  if (::stat(nom.constData(), &st) != 0) return std::nullopt;
  auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
  return Version{static_cast<long long>(st.st_dev),
                 static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size),
                 ns(st.st_mtim), ns(st.st_ctim)};
}

// The invoice row the last settling payment wrote, with the journal file as that write left it.
struct Reglement {
  QString fichier;
  QString ligne;  // the invoice row, field 11 left empty
  Version version;
};
std::optional<Reglement> g_reglement;

// The invoice row a save writes for these values (field 11 apart, which follows from the other
// rows of the number): two values with the same row leave the journal alike.
QString LigneFacture(const payments::ValeursFacture& v) {
  return payments::LigneJournalFacture(v, QString());
}

}  // namespace

void AppliquePaiement(QStringList& Table, int& Nb, const QString& Ligne,
                      const payments::ValeursFacture* Reglee) {
  AjouteLigne(Table, Nb, Ligne);
  if (Reglee) payments::MajJournalFacture(Table, Nb, *Reglee, 3);
}

namespace {

enum class Resultat { Ecrit, SansFichier, NonLu, NonEcrit };

Resultat Modifie(const std::function<void(QStringList& Table, int& Nb)>& Change, QString* Erreur) {
  const QString fichier = Module1::FichierJournal;
  if (fichier.isEmpty()) {
    if (Erreur) *Erreur = QStringLiteral("aucun fichier journal n'est défini");
    return Resultat::SansFichier;
  }
  // The invoice's rows are looked up in the whole file, whatever year they bear.
  if (platform::paths::fileExists(fichier)) {
    if (!ChargeComplet()) {
      if (Erreur) *Erreur = QStringLiteral("le journal %1 n'a pas pu être lu").arg(fichier);
      return Resultat::NonLu;
    }
  } else {
    Module1::TabJournal = QStringList{QString()};
    Module1::NbJournal = 0;
  }
  // The rows are changed in a copy: the journal in memory stays the file's until it is written.
  QStringList table = Module1::TabJournal;
  int nb = Module1::NbJournal;
  Change(table, nb);
  if (table.isEmpty()) table << QString();
  if (!modCSV::SaveCSV(table, fichier, 4)) {
    if (Erreur) *Erreur = QStringLiteral("le journal %1 n'a pas pu être écrit").arg(fichier);
    return Resultat::NonEcrit;
  }
  Module1::TabJournal = std::move(table);
  Module1::NbJournal = nb;
  return Resultat::Ecrit;
}

}  // namespace

bool ModifieJournal(const std::function<void(QStringList& Table, int& Nb)>& Change,
                    QString* Erreur) {
  return Modifie(Change, Erreur) == Resultat::Ecrit;
}

bool EnregistrePaiement(const QString& Ligne, const payments::ValeursFacture* Reglee,
                        QString* Erreur) {
  g_reglement.reset();
  switch (Modifie([&](QStringList& t, int& nb) { AppliquePaiement(t, nb, Ligne, Reglee); },
                  Erreur)) {
    case Resultat::Ecrit: break;
    // A write refused or failed has been told by the table layer.
    case Resultat::NonEcrit: return false;
    case Resultat::SansFichier:
      core::MsgBox(modFiles::TexteMessage(24), core::vbOKOnly, core::NomProgramme);
      return false;
    // A journal that could not be read, in the words of the table layer's own guard.
    case Resultat::NonLu:
      core::MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être lu entièrement lors de son dernier "
                                  "chargement : il n'est pas remplacé, pour ne pas perdre les "
                                  "données qu'il contient.")
                       .arg(platform::paths::resolve(Module1::FichierJournal)),
                   core::vbOKOnly, core::NomProgramme);
      return false;
  }
  if (Reglee) {
    if (const auto v = VersionDe(Module1::FichierJournal))
      g_reglement = Reglement{Module1::FichierJournal, LigneFacture(*Reglee), *v};
  }
  return true;
}

bool EnregistreFacture(const payments::ValeursFacture& v, int Etat, QString* Erreur) {
  const std::optional<Reglement> r = std::exchange(g_reglement, std::nullopt);
  if (r && Etat == 3 && r->fichier == Module1::FichierJournal && r->ligne == LigneFacture(v) &&
      VersionDe(r->fichier) == r->version)
    return true;
  return payments::EnregistreJournalFacture(v, Etat, Erreur);
}

}  // namespace journal
