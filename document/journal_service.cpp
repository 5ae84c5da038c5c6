// The editor's changes of the journal: one read, the change in memory, one write.
#include "document/journal_service.h"

#include <QByteArrayView>
#include <QFile>

#include <cstring>

#include <array>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/journal_paiements.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/remise.h"

namespace journal {

namespace {

// What identifies one version of a file: device, inode, size, modification and change times in
// nanoseconds. Every rewrite renames a new file over the old one, which changes them.
using Version = std::array<long long, 5>;

std::optional<Version> VersionDe(const QString& Fichier) {
  struct stat st {};
  if (!platform::statFile(Fichier, st)) return std::nullopt;
  auto ns = [](const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  return Version{static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
                 static_cast<long long>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

// The invoice row the last settling payment wrote, with the journal file as that write left it.
struct Reglement {
  QString fichier;
  QString ligne;  // the invoice row, field 11 left empty
  Version version;
};
std::optional<Reglement> g_reglement;
const bool kRemiseReglement = platform::remise::Enregistre(platform::remise::Rang::Base, [] { g_reglement.reset(); });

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

enum class Resultat { Ecrit, Inchange, SansFichier, NonLu, NonEcrit };

using Changement = std::function<void(QStringList& Table, int& Nb)>;

// The change through the whole table: every row read, changed in a copy, every row written; with
// SiChange, nothing written when the change leaves the rows as they were (Inchange). The warnings
// of the write go to Avert.
Resultat Modifie(const Changement& Change, QString* Erreur, platform::Avertissements& Avert, bool SiChange = false) {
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
  if (SiChange && nb == Module1::NbJournal && table == Module1::TabJournal) return Resultat::Inchange;
  if (table.isEmpty()) table << QString();
  // The table layer's reason goes to the caller, who tells it once; without one it tells it.
  QString raison;
  const platform::ResultatEcriture ecrit = modCSV::EnregistreCSV(table, fichier, 4, Erreur ? &raison : nullptr);
  if (!ecrit.fait) {
    if (Erreur) *Erreur = raison;
    return Resultat::NonEcrit;
  }
  Avert.Ajoute(ecrit.avertissements);
  Module1::TabJournal = std::move(table);
  Module1::NbJournal = nb;
  return Resultat::Ecrit;
}

// The header line the table layer writes at the top of the journal.
const QByteArray& EnTete() {
  static const QByteArray e =
      "Date;No;Client;Genre;Etat;Total HT;TVA1;TVA2;TVA3;Total TTC;Paiement;Autre Taxe;Echeance;"
      "Prix achat;Commentaire\"\r\n";
  return e;
}

// The journal file as bytes, with the lines of one number (field 2) as byte ranges, line end
// left out.
struct Octets {
  QByteArray octets;
  std::vector<std::pair<qsizetype, qsizetype>> lignes;
};

// The file Natif with the lines whose number is Numero (Windows-1252; "": none), when each of
// its lines reads and writes back unchanged: the header line the table layer writes, every line
// ended by CR LF and no other CR or LF, no "œ" (0x9C, which reading turns into "oe"). None
// otherwise, or when it cannot be read.
std::optional<Octets> LitLignes(const QString& Natif, const QByteArray& Numero) {
  Octets o;
  if (!platform::readRegularFile(Natif, o.octets, platform::FileKind::Table, nullptr) ||
      !o.octets.startsWith(EnTete()) || platform::cp1252::detectForm(o.octets).encoding != platform::cp1252::Encoding::Cp1252)
    return std::nullopt;
  const char* d = o.octets.constData();
  const qsizetype n = o.octets.size();
  if (std::memchr(d, 0x9C, static_cast<size_t>(n))) return std::nullopt;
  auto cherche = [d](qsizetype a, qsizetype e, char c) -> qsizetype {
    const void* p = std::memchr(d + a, c, static_cast<size_t>(e - a));
    return p ? static_cast<const char*>(p) - d : -1;
  };
  for (qsizetype s = EnTete().size(); s < n;) {
    const qsizetype lf = cherche(s, n, '\n');
    if (lf <= s || d[lf - 1] != '\r') return std::nullopt;
    const qsizetype fin = lf - 1;
    if (cherche(s, fin, '\r') >= 0) return std::nullopt;
    if (const qsizetype p1 = Numero.isEmpty() ? -1 : cherche(s, fin, ';'); p1 >= 0) {
      const qsizetype p2 = cherche(p1 + 1, fin, ';');
      const QByteArrayView champ(d + p1 + 1, (p2 >= 0 ? p2 : fin) - p1 - 1);
      if (champ == Numero) o.lignes.emplace_back(s, fin);
    }
    s = lf + 1;
  }
  return o;
}

QByteArray Encode(const QString& Rang) {
  return platform::cp1252::encode(modFiles::CodeCSV(Rang, false));
}

// The change through the rows of Numero only ("": through none, the change only appends rows),
// when the file allows it (LitLignes): those rows read, changed, written back in their places
// and the rows added after the last line; every other line kept as its bytes. The file comes out
// as the change through the whole table writes it. Otherwise the change goes through the whole
// table.
Resultat ModifieNumero(const QString& Numero, const Changement& Change, QString* Erreur,
                       platform::Avertissements& Avert, bool SiChange = false) {
  const QString fichier = Module1::FichierJournal;
  const bool simple = platform::cp1252::isRepresentable(Numero) &&
                      !Numero.contains(u'\r') && !Numero.contains(u'\n') &&
                      !Numero.contains(QChar(0x00A7));
  const QString natif = fichier.isEmpty() ? QString() : platform::paths::resolve(fichier);
  std::optional<Octets> o;
  if (simple && platform::paths::fileExists(fichier))
    o = LitLignes(natif, platform::cp1252::encode(Numero));
  if (!o) return Modifie(Change, Erreur, Avert, SiChange);

  const char* d = o->octets.constData();
  QStringList table{QString()};
  for (const auto& [a, e] : o->lignes)
    table << modFiles::DecodeCSV(platform::cp1252::decode(d + a, e - a));
  int nb = static_cast<int>(o->lignes.size());
  const QStringList avant = table;
  Change(table, nb);
  const qsizetype places = static_cast<qsizetype>(o->lignes.size());
  if (SiChange && nb == places && table == avant) return Resultat::Inchange;
  // A change that removed rows of the number goes through the whole table, and so does one whose
  // rows hold a character the file cannot (the table layer names it to the user first).
  if (table.size() - 1 < places) return Modifie(Change, Erreur, Avert, SiChange);
  for (qsizetype r = 1; r < table.size(); ++r)
    if (!platform::cp1252::canEncode(modFiles::CodeCSV(table.at(r), false), {}))
      return Modifie(Change, Erreur, Avert, SiChange);

  // The file's bytes changed where they are: the rows of the number in their places, from the
  // last (the places before it do not move), then the rows added.
  QByteArray& sortie = o->octets;
  sortie.reserve(sortie.size() + 4096);
  for (qsizetype k = places; k-- > 0;) {
    const auto& [a, e] = o->lignes[static_cast<size_t>(k)];
    sortie.replace(a, e - a, Encode(table.at(k + 1)));
  }
  for (qsizetype r = places + 1; r < table.size(); ++r) sortie += Encode(table.at(r)) + "\r\n";

  const platform::ResultatEcriture ecrit = platform::EcritAtomique(natif, sortie);
  const QString& pourquoi = ecrit.erreur;
  Avert.Ajoute(ecrit.avertissements);
  // The journal in memory: the file as it now is, read as the program reads it.
  modCSV::LoadCSV(fichier, 4);
  if (!ecrit.fait) {
    // The system's reason goes to the caller, who tells it once; without one it is told here, as
    // the table layer tells a table it could not write.
    if (Erreur) *Erreur = pourquoi;
    else core::MsgBox(pourquoi, core::vbOKOnly, core::NomProgramme);
    return Resultat::NonEcrit;
  }
  return Resultat::Ecrit;
}

}  // namespace

bool ModifieJournal(const std::function<void(QStringList& Table, int& Nb)>& Change,
                    QString* Erreur) {
  platform::Avertissements avert;
  const bool ecrit = Modifie(Change, Erreur, avert) == Resultat::Ecrit;
  platform::Consigne(avert);
  return ecrit;
}

bool ModifieRangs(const QString& Numero,
                  const std::function<void(QStringList& Table, int& Nb)>& Change,
                  QString* Erreur) {
  platform::Avertissements avert;
  const bool ecrit = ModifieNumero(Numero, Change, Erreur, avert) == Resultat::Ecrit;
  platform::Consigne(avert);
  return ecrit;
}

bool EnregistrePaiement(const QString& Ligne, const payments::ValeursFacture* Reglee,
                        QString* Erreur) {
  const platform::ResultatEcriture r = InscritPaiement(Ligne, Reglee);
  if (Erreur) *Erreur = r.erreur;
  platform::Consigne(r.avertissements);
  return r.fait;
}

platform::ResultatEcriture InscritPaiement(const QString& Ligne, const payments::ValeursFacture* Reglee) {
  platform::ResultatEcriture ecrit;
  g_reglement.reset();
  const Changement change = [&](QStringList& t, int& nb) {
    AppliquePaiement(t, nb, Ligne, Reglee);
  };
  // The rows of a number-less invoice are all the rows without a number: the whole table.
  QString& pourquoi = ecrit.erreur;
  const Resultat r = Reglee && Reglee->Numero.isEmpty()
                         ? Modifie(change, &pourquoi, ecrit.avertissements)
                         : ModifieNumero(Reglee ? Reglee->Numero : QString(), change, &pourquoi,
                                         ecrit.avertissements);
  switch (r) {
    case Resultat::Ecrit:
    case Resultat::Inchange: break;
    // A write refused or failed, told once with its reason.
    case Resultat::NonEcrit:
      core::MsgBox(pourquoi, core::vbOKOnly, core::NomProgramme);
      return ecrit;
    case Resultat::SansFichier:
      core::MsgBox(modFiles::TexteMessage(24), core::vbOKOnly, core::NomProgramme);
      return ecrit;
    // A journal that could not be read, in the words of the table layer's own guard.
    case Resultat::NonLu:
      core::MsgBox(QStringLiteral("Le fichier %1 n'a pas pu être lu entièrement lors de son dernier "
                                  "chargement : il n'est pas remplacé, pour ne pas perdre les "
                                  "données qu'il contient.")
                       .arg(platform::paths::resolve(Module1::FichierJournal)),
                   core::vbOKOnly, core::NomProgramme);
      return ecrit;
  }
  if (Reglee) {
    if (const auto v = VersionDe(Module1::FichierJournal))
      g_reglement = Reglement{Module1::FichierJournal, LigneFacture(*Reglee), *v};
  }
  ecrit.fait = true;
  return ecrit;
}

bool EnregistreFacture(const payments::ValeursFacture& v, int Etat, QString* Erreur) {
  const std::optional<Reglement> r = std::exchange(g_reglement, std::nullopt);
  if (r && Etat == 3 && r->fichier == Module1::FichierJournal && r->ligne == LigneFacture(v) &&
      VersionDe(r->fichier) == r->version)
    return true;
  return payments::EnregistreJournalFacture(v, Etat, Erreur);
}

platform::ResultatEcriture InscritFacture(const payments::ValeursFacture& v, int Etat) {
  platform::ResultatEcriture ecrit;
  const std::optional<Reglement> r = std::exchange(g_reglement, std::nullopt);
  if (r && Etat == 3 && r->fichier == Module1::FichierJournal && r->ligne == LigneFacture(v) &&
      VersionDe(r->fichier) == r->version) {
    ecrit.fait = true;
    return ecrit;
  }
  // As payments::EnregistreJournalFacture: a number-less invoice's rows are all the rows without a
  // number, the whole table.
  const Changement change = [&](QStringList& t, int& nb) { payments::MajJournalFacture(t, nb, v, Etat); };
  const Resultat fait = v.Numero.isEmpty() ? Modifie(change, &ecrit.erreur, ecrit.avertissements)
                                           : ModifieNumero(v.Numero, change, &ecrit.erreur, ecrit.avertissements);
  ecrit.fait = fait == Resultat::Ecrit;
  return ecrit;
}

bool AccordeFacture(const payments::ValeursFacture& v, int Etat, bool& Ecrit, QString* Erreur) {
  platform::Avertissements avert;
  const bool accorde = AccordeFacture(v, Etat, Ecrit, Erreur, avert);
  platform::Consigne(avert);
  return accorde;
}

bool AccordeFacture(const payments::ValeursFacture& v, int Etat, bool& Ecrit, QString* Erreur,
                    platform::Avertissements& Avertissements) {
  Ecrit = false;
  const Changement change = [&](QStringList& t, int& nb) { payments::MajJournalFacture(t, nb, v, Etat); };
  const Resultat r = v.Numero.isEmpty() ? Modifie(change, Erreur, Avertissements, true)
                                        : ModifieNumero(v.Numero, change, Erreur, Avertissements, true);
  Ecrit = r == Resultat::Ecrit;
  return r == Resultat::Ecrit || r == Resultat::Inchange;
}

}  // namespace journal
