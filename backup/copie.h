// The walk and the copies of folders that backup, restore and reset share: names kept by their
// bytes on disk (a folder copied from Windows keeps names in Windows-1252 bytes, which Qt's file
// classes cannot reach), files copied unbuffered so that a full disk fails the very write, every
// failure returned with its path and its reason in French.
#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "backup/echecs.h"

namespace sauvegarde::copie {

namespace fs = std::filesystem;

fs::path CheminFs(const QString& p);
// A path by its bytes on disk, as the system calls take it.
fs::path CheminFs(const QByteArray& p);

// The system's reason in French (the system's own texts are English).
QString TexteErreur(const std::error_code& ec);
QString TexteErrno(int err);

QByteArray Joint(const QByteArray& Dossier, const QByteArray& Nom);
// True when something stands under the name Chemin (a link counts, whatever it leads to).
bool Existe(const QByteArray& Chemin);
bool Existe(const QString& Chemin);
// Removes the file Chemin, its name taken exactly as written (never a twin of another case);
// true when nothing of that name is left (errno tells why otherwise).
bool RetireFichier(const QByteArray& Chemin);
bool RetireFichier(const QString& Chemin);
// The first name of a relative path: the entry of the root it lies in.
QByteArray Racine(const QByteArray& Relatif);

// A folder held open, closed with the last place that uses it.
class Poignee {
 public:
  explicit Poignee(int Fd) : fd_(Fd) {}
  ~Poignee();
  Poignee(const Poignee&) = delete;
  Poignee& operator=(const Poignee&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A place a copy reads or writes: its bytes on disk, which the system calls take, and its text,
// which the messages show. racine is the length of the beginning of octets that is reached by its
// path (the folder copied, its links followed); every name after it is reached from that folder's
// handle without following a link (platform::chemin_donnees::DossierSansLien), so that an entry
// swapped for a link after the folder was listed is never followed out. -1: only the last name is
// reached so, its folder by its path. With dossier, that folder is the one held open there, never
// reached by its path again: a folder whose name was swapped for a link since it was opened (the
// data folder a backup reads, the folder a backup makes) is never followed.
struct Lieu {
  QByteArray octets;
  QString texte;
  qsizetype racine = -1;
  std::shared_ptr<const Poignee> dossier = nullptr;
};
// An existing place, found by its text.
Lieu LieuDe(const QString& Texte);
// A new place: its folder as it stands on disk, its own name in UTF-8 exactly as written.
Lieu LieuNeuf(const QString& Texte);
// The place l with its folder held open as Fd (taken: closed with the last place that uses it).
Lieu Tenu(Lieu l, int Fd);

// What a copy walks: the entries under a folder, parents before their contents. Relatif holds the
// names' bytes as they stand on disk, so that a copy keeps them; Texte, their text.
struct Entree {
  QByteArray Relatif;
  QString Texte;
  enum Genre { Dossier, Fichier, Lien, Autre } genre;
  qint64 Taille = 0;
};

Lieu Sous(const Lieu& l, const Entree& e);

// The opening primitives of the copies, each entry reached as Lieu says (no link followed below
// its root): the folder that holds the place (O_PATH) and its last name, -1 with errno when it
// cannot be reached (ELOOP or ENOTDIR: a link on the way); the place itself opened with Flags
// (O_NOFOLLOW added: a link gives ELOOP).
int DossierDe(const Lieu& l, QByteArray& Nom);
int Ouvre(const Lieu& l, int Flags, unsigned Mode = 0);
// The status of the entry itself (a link is not followed); false with errno.
bool Etat(const Lieu& l, struct stat& st);
// Makes the folder l (mkdirat from its folder's handle); false with errno.
bool CreeDossier(const Lieu& l, unsigned Mode = 0777);
// Gives the entry de a second name vers (linkat, no link followed); false with errno.
bool Lie(const Lieu& de, const Lieu& vers);

// The entries under the folder Dossier (with Recursif, those of its folders too), read with
// readdir so that every name is kept with its bytes; links are listed, not followed. False when a
// folder could not be listed whole or an entry's kind could not be read (what was read is in
// out); each such folder or entry goes to *Illisibles, its path relative to Dossier's root ("" for
// the root itself) with the reason.
bool Parcourt(const QByteArray& Dossier, const QByteArray& Relatif, const QString& Texte,
              std::vector<Entree>& out, bool Recursif = true, Echecs* Illisibles = nullptr);
// The same below the folder opened as Dossier (a handle, which stays open).
bool Parcourt(int Dossier, const QByteArray& Relatif, const QString& Texte, std::vector<Entree>& out,
              bool Recursif = true, Echecs* Illisibles = nullptr);
// Every entry under Source, sorted so that a folder comes before its contents; *Complet false when
// a folder of it could not be read, and what could not be read in *Illisibles (see Parcourt).
std::vector<Entree> Inventaire(const QByteArray& Source, bool* Complet = nullptr, Echecs* Illisibles = nullptr);
// The same below the folder opened as Source (a handle, which stays open).
std::vector<Entree> Inventaire(int Source, bool* Complet = nullptr, Echecs* Illisibles = nullptr);

// Counts bytes for the progress callback; an empty file counts one so that progress moves.
class Compteur {
 public:
  Compteur(const Progression& Avance, qint64 Total) : avance_(Avance), total_(Total) {}
  bool Ajoute(qint64 n);
  bool arrete() const { return arrete_; }

 private:
  Progression avance_;
  qint64 total_;
  qint64 fait_ = 0;
  bool arrete_ = false;
};
qint64 Total(const std::vector<Entree>& entrees, qint64 enPlus);

// The copies of one regular file, read unbuffered block by block; each failure goes to echecs
// with its path (a full disk said as such), and false is returned.
// CopieNeuve writes the new file Cible (which must not exist), keeping the source's permissions
// and modification time; a stop asked through c's progress ends it (false, nothing in echecs).
bool CopieNeuve(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs);
// The same from the regular file opened for reading as Source (read from where it stands; the
// caller keeps the descriptor), named Texte in the messages.
bool CopieNeuve(int Source, const QString& Texte, const Lieu& Cible, Compteur& c, Echecs& echecs);
// RemplaceFichier replaces (or makes) the file Cible with the content of Source through a
// temporary file beside it, renamed over Cible once whole; it is never stopped half-way (a
// restore is whole or not made).
bool RemplaceFichier(const Lieu& Source, const Lieu& Cible, Compteur& c, Echecs& echecs);
// Makes the link Cible with the target of the link Source, its bytes as they are.
bool CopieLien(const Lieu& Source, const Lieu& Cible, Echecs& echecs);

// Removes the folder Dossier with everything in it, by handle, never crossing a mount
// (platform::suppression::SupprimeArbre): a folder mounted inside keeps what is mounted there;
// false (with the reason in *Raison, naming what is left) when something of it is left.
bool Supprime(const QString& Dossier, QString* Raison = nullptr);
bool Supprime(const QByteArray& Dossier, QString* Raison = nullptr);

// True when a and b name the same file name without regard to case.
bool MemeNom(const QString& a, const QString& b);

// The failures of the folders and entries Illisibles (from Inventaire) under the place Racine,
// each with its path and the reason Suite follows (what the operation cannot be without them).
Echecs NonLus(const Echecs& Illisibles, const QString& Racine, const QString& Suite);

inline const QString kPasOrdinaire = QStringLiteral("n'est pas un fichier ordinaire");

}  // namespace sauvegarde::copie
