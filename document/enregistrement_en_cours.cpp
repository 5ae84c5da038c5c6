// The record of the saves in progress, and its completion by the next save or start.
#include "document/enregistrement_en_cours.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/Module1.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "document/journal_service.h"
#include "document/numerotation.h"
#include "document/recalcul.h"
#include "document/vur.h"
#include "platform/atomicfile.h"
#include "platform/fichier_propre.h"
#include "platform/ini.h"
#include "platform/marche_dossier.h"
#include "platform/nom_visible.h"
#include "platform/paths.h"
#include "platform/readfile.h"

namespace encours {

namespace paths = platform::paths;

namespace {

namespace propre = platform::propre;

QByteArray Empreinte(const QByteArray& Octets) {
  return QCryptographicHash::hash(Octets, QCryptographicHash::Sha256).toHex();
}

QString Chemin(const QString& Data) { return paths::join(Data, kFichier); }

// A document file's path below the data folder, as a note may name it: relative, its names
// neither empty nor "." nor "..", no "\" nor NUL, a ".vur" file.
bool CheminValable(const QString& f) {
  if (f.isEmpty() || f.size() > 4096 || f.startsWith(u'/') || f.contains(u'\\') || f.contains(QChar(0)))
    return false;
  for (const QStringView nom : QStringView(f).split(u'/'))
    if (nom.isEmpty() || nom == u"." || nom == u"..") return false;
  return f.endsWith(QLatin1String(".vur"), Qt::CaseInsensitive);
}

// The path of a note's document file below the data folder Data (its bytes on disk Base) as the disk
// spells its names (case, accents' form, encoding), for a walk from the data folder's handle.
QByteArray SurDisque(const QString& Data, const QByteArray& Base, const QString& Fichier) {
  const QByteArray complet = paths::onDisk(paths::join(Data, Fichier));
  return complet.startsWith(Base + '/') ? complet.mid(Base.size() + 1) : QFile::encodeName(Fichier);
}

bool Hexa(const QByteArray& e) {
  if (e.size() != 64) return false;
  for (const char c : e)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// What a note records: the document file, its digest, what the save meant to write. The values
// of the journal rows are not recorded: the completion takes them from the file.
QJsonObject VersJson(const Note& n) {
  return QJsonObject{{"fichier", n.fichier}, {"empreinte", QString::fromLatin1(n.empreinte)},
                     {"famille", n.famille}, {"numero", n.numero},
                     {"compteur", n.compteur}, {"journal", n.journal},
                     {"etat", n.etat}};
}

std::optional<Note> DeJson(const QJsonObject& o) {
  Note n;
  n.fichier = o.value("fichier").toString();
  n.empreinte = o.value("empreinte").toString().toLatin1();
  n.famille = o.value("famille").toInt();
  n.numero = o.value("numero").toString();
  n.compteur = o.value("compteur").toString();
  n.journal = o.value("journal").toBool();
  n.etat = o.value("etat").toInt();
  if (!CheminValable(n.fichier) || !Hexa(n.empreinte) || (n.famille != 1 && n.famille != 2) ||
      n.numero.size() > 256 || n.compteur.size() > 64 || (n.journal && (n.etat < 1 || n.etat > 3)))
    return std::nullopt;
  return n;
}

bool Meme(const Note& a, const Note& b) {
  return a.fichier == b.fichier && a.empreinte == b.empreinte && a.numero == b.numero &&
         a.famille == b.famille;
}

// The notes of the record's bytes Octets into Notes (Ignorees: entries that are no note were left
// out); why they are no record of saves, "" when they are one.
// The notes are read even when there are too many of them, so that the sentence that sets the
// record aside can name their documents (the record's size bounds the reading, Inacheves the walks).
QString Analyse(const QByteArray& Octets, QList<Note>& Notes, bool& Ignorees) {
  QJsonParseError e{};
  const QJsonDocument doc = QJsonDocument::fromJson(Octets, &e);
  if (e.error != QJsonParseError::NoError || !doc.isArray())
    return QStringLiteral("son contenu n'est pas celui d'un relevé d'enregistrements");
  for (const QJsonValue& v : doc.array()) {
    if (const std::optional<Note> n = DeJson(v.toObject())) Notes.append(*n);
    else Ignorees = true;
  }
  if (doc.array().size() > kNotesMax)
    return QStringLiteral("%1 notes, plus qu'aucun enregistrement n'en laisse").arg(doc.array().size());
  return {};
}

// The documents named shown one by one in the sentence of a record set aside; the others counted.
constexpr qsizetype kDocumentsNommes = 3;

// What setting aside a record of the notes Notes leaves undone, ending the sentence that says so
// ("" when no note names a document): the saves of their documents will not be completed. Each
// document file once, as a note names it (a path below the data folder that passed the note's
// checks), shown with its invisible characters written out; a few by name, the others counted.
// No more files are walked to than a record holds notes (kNotesMax): a record of more is none a
// save left, and its notes that name further files are only counted, in a sentence of their own.
QString Inacheves(const QString& Data, const QList<Note>& Notes) {
  const QByteArray base = paths::onDisk(Data);
  QSet<QString> vus;
  int documents = 0;
  qsizetype audela = 0;  // the notes past the files walked to
  QStringList noms;
  for (const Note& n : Notes) {
    if (vus.contains(n.fichier)) continue;
    if (vus.size() >= kNotesMax) {
      ++audela;
      continue;
    }
    vus.insert(n.fichier);
    // Only a document file the completion would reach (a regular file, walked from the data
    // folder's handle without leading out of it): a note of a file that is not there leaves
    // nothing undone.
    const platform::chemin_donnees::Ouverture o(base, SurDisque(Data, base, n.fichier));
    struct stat st {};
    if (o.objet() < 0 || ::fstat(o.objet(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    ++documents;
    if (noms.size() < kDocumentsNommes)
      noms << QStringLiteral("« %1 »").arg(platform::NomVisible(paths::join(Data, n.fichier)));
  }
  const QString nonExamines =
      audela == 0 ? QString()
                  : QStringLiteral("%1 %2enregistrement%3 interrompu%3, au-delà de ce qu'un relevé peut contenir, "
                                   "n'%4 pas été examiné%3 et ne %5 pas terminé%3.")
                        .arg(audela)
                        .arg(documents == 0 ? QString() : audela > 1 ? QStringLiteral("autres ") : QStringLiteral("autre "))
                        .arg(audela > 1 ? QStringLiteral("s") : QString())
                        .arg(audela > 1 ? QStringLiteral("ont") : QStringLiteral("a"))
                        .arg(audela > 1 ? QStringLiteral("seront") : QStringLiteral("sera"));
  if (documents == 0) return nonExamines;
  const QString suite = nonExamines.isEmpty() ? QString() : u' ' + nonExamines;
  if (documents == 1)
    return QStringLiteral("l'enregistrement interrompu du document %1 ne sera pas terminé : vérifiez le compteur "
                          "des numéros et le journal de ce document.")
               .arg(noms.first()) +
           suite;
  const qsizetype autres = documents - noms.size();
  const QString liste = autres == 0 ? noms.mid(0, noms.size() - 1).join(QStringLiteral(", ")) +
                                          QStringLiteral(" et ") + noms.last()
                                    : noms.join(QStringLiteral(", ")) +
                                          QStringLiteral(" et %1 autre%2").arg(autres).arg(autres > 1 ? "s" : "");
  return QStringLiteral("les enregistrements interrompus de %1 documents ne seront pas terminés (%2) : vérifiez le "
                        "compteur des numéros et le journal de ces documents.")
             .arg(documents)
             .arg(liste) +
         suite;
}

// The record as read: its notes (none when there is none, or when what stood there was set aside,
// Ecart naming it); no notes when it could not be read, Erreur saying why.
struct Releve {
  std::optional<QList<Note>> notes;
  QString erreur, ecart;
  bool ignorees = false;  // entries that are no note were left out
  bool bloque = false;    // Erreur names what stands under the record's name and could not be set aside
};

// The record in the sentence that says it was set aside: a hidden file the user cannot place.
const QString kQuoi = QStringLiteral("le relevé des enregistrements en cours");

Releve Lit(const QString& Data) {
  Releve r;
  const propre::Lecture l = propre::Lit(Data, kFichier, kTailleMax, true, kQuoi);
  if (l.etat == propre::Etat::Bloque) {
    r.erreur = l.message;
    r.bloque = true;
    return r;
  }
  if (l.etat == propre::Etat::Illisible) {
    // A record that cannot be read (its permissions, a failing disk) would refuse every save: set
    // aside and named, the saves go on with a new one.
    QString erreur;
    r.ecart = propre::MetDeCote(Data, kFichier, l.raison, &erreur, true, kQuoi);
    if (r.ecart.isEmpty()) {
      r.erreur = l.message;
      return r;
    }
    r.notes.emplace();
    return r;
  }
  r.notes.emplace();
  r.ecart = l.message;
  if (l.etat != propre::Etat::Lu) return r;
  if (const QString pourquoi = Analyse(l.octets, *r.notes, r.ignorees); !pourquoi.isEmpty()) {
    // Never replayed: set aside, named once, with the documents whose saves it leaves incomplete.
    QString erreur;
    r.ecart = propre::MetDeCote(Data, kFichier, pourquoi, &erreur, false, kQuoi, Inacheves(Data, *r.notes));
    r.notes->clear();
    r.ignorees = false;
    if (r.ecart.isEmpty()) {
      r.notes.reset();
      r.erreur = erreur;
      r.bloque = true;
    }
    return r;
  }
  return r;
}

// Writes notes as the whole record. A folder the system did not confirm is told as Fait says
// ("L'enregistrement de la facture … a été noté"), never under the record's hidden name: the user
// cannot check that file, and a save removes it before its box.
platform::ResultatEcriture Ecrit(const QString& Data, const QList<Note>& notes, const QString& Fait, QString* Ecart) {
  platform::ResultatEcriture r;
  if (notes.isEmpty()) {
    r.fait = propre::Retire(Data, kFichier, &r.erreur);
    return r;
  }
  QJsonArray a;
  for (const Note& n : notes) a << VersJson(n);
  const platform::ResultatEcriture ecrit =
      propre::Enregistre(Data, kFichier, QJsonDocument(a).toJson(QJsonDocument::Indented), Ecart, kQuoi);
  r.fait = ecrit.fait;
  r.erreur = ecrit.erreur;
  for (const platform::NonConfirme& nc : ecrit.avertissements.liste())
    r.avertissements.Ajoute({platform::TexteNonConfirme(Fait, nc.dossier, nc.err), nc.dossier, nc.err});
  return r;
}

// A document file named by notes, as the completion reads it: once, however many notes name it.
// Only what the completion writes is kept of it, never the document itself: a record of many
// notes naming large documents holds one of them in memory at a time.
struct Document {
  enum { Absent, Illisible, Reporte, Lu } lu = Absent;
  QString raison;       // why it could not be read
  QByteArray empreinte;
  int famille = 0;      // 1 a quote, 2 an invoice: its state folder's; 0 in none (not completed)
  int etat = 0;         // the state of its folder (1 to 3)
  QString numero;       // its number
  payments::ValeursFacture valeurs;  // an invoice's journal values
};

// Reads the document files the notes name, each from the data folder's handle.
class Lecteur {
 public:
  Lecteur(const QString& Data, qint64 Octets) : data_(Data), base_(paths::onDisk(Data)), reste_(Octets) {
    for (int f = 1; f <= 2; ++f)
      for (int s = 1; s <= 3; ++s) {
        const QString d = f == 1 ? Module1::DossiersDevis[s] : Module1::DossiersFactures[s];
        struct stat st {};
        if (!d.isEmpty() && platform::statFile(d, st) && S_ISDIR(st.st_mode))
          etats_.push_back({st.st_dev, st.st_ino, f, s});
      }
  }

  const Document& Lit(const QString& Fichier) {
    if (const auto p = parNom_.find(Fichier); p != parNom_.end()) return fichiers_[p->second];
    const size_t i = Ouvre(Fichier);
    parNom_.emplace(Fichier, i);
    return fichiers_[i];
  }

  // The path of a note's file, for the messages.
  QString Chemin(const QString& Fichier) const { return paths::join(data_, Fichier); }

 private:
  struct Etat {
    dev_t dev;
    ino_t ino;
    int famille, etat;
  };

  size_t Ajoute(Document d) {
    fichiers_.push_back(std::move(d));
    return fichiers_.size() - 1;
  }

  size_t Ouvre(const QString& Fichier) {
    Document d;
    const platform::chemin_donnees::Ouverture o(base_, SurDisque(data_, base_, Fichier));
    // Nothing there, or a way that leads out of the data folder: no document of ours to complete.
    if (o.erreur() == ENOENT || o.erreur() == ENOTDIR || o.erreur() == EXDEV || o.erreur() == ELOOP)
      return Ajoute(std::move(d));
    auto illisible = [&](const QString& raison) {
      d.lu = Document::Illisible;
      d.raison = raison;
      return Ajoute(std::move(d));
    };
    if (o.objet() < 0) {
      const QString r = platform::chemin_donnees::RaisonRefus(o.erreur());
      return illisible(r.isEmpty() ? platform::RaisonEcriture(o.erreur()) : r);
    }
    struct stat st {};
    if (::fstat(o.objet(), &st) != 0) return illisible(platform::RaisonEcriture(errno));
    if (!S_ISREG(st.st_mode)) return illisible(QStringLiteral("ce n'est pas un fichier ordinaire"));
    // One file reached by several names is read once.
    const auto cle = std::pair(st.st_dev, st.st_ino);
    if (const auto p = parInode_.find(cle); p != parInode_.end()) return p->second;
    const int fd = ::openat(o.dossierFd(), o.nom().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return illisible(platform::RaisonEcriture(errno));
    QByteArray octets;
    struct stat lu {};
    bool ok = ::fstat(fd, &lu) == 0 && lu.st_dev == st.st_dev && lu.st_ino == st.st_ino;
    if (ok && lu.st_size > vur::TailleMax) {
      ::close(fd);
      return illisible(QStringLiteral("le fichier est trop gros"));
    }
    // Past what this completion may read in all: left for the next one, unread (not named as
    // read once, so that the next completion reads it).
    if (ok && lu.st_size > reste_) {
      ::close(fd);
      d.lu = Document::Reporte;
      return Ajoute(std::move(d));
    }
    if (ok) reste_ -= lu.st_size;
    if (ok) {
      octets.resize(qsizetype(lu.st_size));
      qsizetype n = 0;
      while (ok && n < octets.size()) {
        const ssize_t k = ::read(fd, octets.data() + n, size_t(octets.size() - n));
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) ok = false;
        else n += k;
      }
    }
    const int err = errno;
    ::close(fd);
    if (!ok) return illisible(platform::RaisonEcriture(err));
    d.lu = Document::Lu;
    d.empreinte = Empreinte(octets);
    struct stat dossier {};
    if (::fstat(o.dossierFd(), &dossier) == 0)
      for (const Etat& e : etats_)
        if (e.dev == dossier.st_dev && e.ino == dossier.st_ino) {
          d.famille = e.famille;
          d.etat = e.etat;
        }
    if (d.famille != 0) {
      vur::Lecture l = vur::Analyse(octets);
      // A file of a state folder that is no document of that kind is not completed.
      if (!l.lu() || recalcul::Genre(l.doc) != (d.famille == 2 ? 1 : 0) || l.doc.NFacture.isEmpty())
        d.famille = 0;
      else {
        d.numero = l.doc.NFacture;
        if (d.famille == 2) d.valeurs = payments::ValeursDuDocument(l.doc, d.etat);
      }
    }
    const size_t i = Ajoute(std::move(d));
    parInode_.emplace(cle, i);
    return i;
  }

  QString data_;
  QByteArray base_;
  qint64 reste_;  // the bytes this completion may still read
  std::vector<Etat> etats_;
  std::vector<Document> fichiers_;
  std::map<QString, size_t> parNom_;
  std::map<std::pair<dev_t, ino_t>, size_t> parInode_;
};

// Brings the counter of Famille past Numero as the save does (numerotation::CompteurPasse: only a
// number the program composes moves it, never lowered, never to a counter that numbers no new
// document), and no further than the save's noted value Note: a save that noted no change of the
// counter leaves it. False with Erreur on a failed write; Change tells whether it was raised.
bool Compteur(int Famille, const QString& Numero, const QString& Note, const QString& Param, bool& Change,
              QString& Erreur, platform::Avertissements& Avertissements) {
  Change = false;
  long long note = 0, cible = 0, actuel = 0;
  if (!numerotation::EntierDe(Note, note)) return true;
  const QString cle = Famille == 1 ? QStringLiteral("Devis") : QStringLiteral("Facture");
  const QString lu = modFiles::LitIni(QStringLiteral("Numero"), cle, Param, QString());
  const QString passe = numerotation::CompteurPasse(lu, Numero, Famille == 1 ? modFiles::SuffixeND : modFiles::SuffixeNF,
                                                    Module1::AnneeDossiers);
  if (passe == lu || !numerotation::EntierDe(passe, cible)) return true;
  if (note < cible) cible = note;
  if (numerotation::EntierDe(lu, actuel) && actuel >= cible) return true;
  const platform::ResultatEcriture ecrit =
      platform::ini::ecritValeur(Param, QStringLiteral("Numero"), cle, QString::number(cible));
  if (!ecrit.fait) {
    Erreur = QStringLiteral("le compteur des numéros n'a pas pu être écrit dans « %1 » : %2").arg(Param, ecrit.erreur);
    return false;
  }
  Avertissements.Ajoute(ecrit.avertissements);
  Change = true;
  return true;
}

QString DesignationDe(int Famille, const QString& Numero) {
  return (Famille == 1 ? QStringLiteral("le devis %1") : QStringLiteral("la facture %1")).arg(Numero);
}

// The save of the note n, in words, with its document file ("la facture F-2024-3 (fichier « … »)").
QString SaveDe(const QString& Data, const Note& n) {
  return QStringLiteral("%1 (fichier « %2 »)").arg(DesignationDe(n.famille, n.numero), paths::join(Data, n.fichier));
}

}  // namespace

QString Designation(const Note& n) { return DesignationDe(n.famille, n.numero); }

Note NotePour(const QString& Data, const QString& Fichier, const QByteArray& Octets) {
  Note n;
  const QString dossier = paths::resolve(Data);
  const QString f = paths::resolve(Fichier);
  n.fichier = f.startsWith(dossier + u'/') ? f.mid(dossier.size() + 1) : f;
  n.empreinte = Empreinte(Octets);
  return n;
}

bool Ajoute(const QString& Data, const Note& n, QString* Erreur, QString* Ecart) {
  const platform::ResultatEcriture r = Ajout(Data, n, Ecart);
  if (!r.fait && Erreur) *Erreur = r.erreur;
  platform::Consigne(r.avertissements);
  return r.fait;
}

platform::ResultatEcriture Ajout(const QString& Data, const Note& n, QString* Ecart) {
  platform::ResultatEcriture ecrit;
  QString* Erreur = &ecrit.erreur;
  Releve r = Lit(Data);
  QStringList ecarts;
  if (!r.ecart.isEmpty()) ecarts << r.ecart;
  auto dit = [&] {
    if (Ecart) *Ecart = ecarts.join(QStringLiteral("\r\n\r\n"));
  };
  if (!r.notes) {
    dit();
    *Erreur = r.erreur;
    return ecrit;
  }
  r.notes->removeIf([&](const Note& a) { return Meme(a, n); });
  if (r.notes->size() >= kNotesMax) {
    // Notes that none of the completions could finish: kept aside, named, never replayed, so that
    // saving goes on with a new record.
    QString erreur;
    const QString ecart = propre::MetDeCote(
        Data, kFichier,
        QStringLiteral("%1 enregistrements interrompus qui n'ont pas pu être terminés").arg(r.notes->size()), &erreur,
        true, kQuoi, Inacheves(Data, *r.notes));
    if (ecart.isEmpty()) {
      dit();
      *Erreur = QStringLiteral("%1 enregistrements interrompus attendent d'être terminés dans « %2 », et ce "
                                 "relevé n'a pas pu être mis de côté (%3)")
                      .arg(r.notes->size())
                      .arg(Chemin(Data), erreur);
      return ecrit;
    }
    ecarts << ecart;
    r.notes->clear();
  }
  r.notes->append(n);
  QString ecart;
  ecrit = Ecrit(Data, *r.notes, QStringLiteral("L'enregistrement de %1 a été noté").arg(SaveDe(Data, n)), &ecart);
  if (!ecart.isEmpty()) ecarts << ecart;
  dit();
  return ecrit;
}

bool Retire(const QString& Data, const Note& n, QString* Ecart) {
  const platform::ResultatEcriture r = Retrait(Data, n, Ecart);
  platform::Consigne(r.avertissements);
  return r.fait;
}

platform::ResultatEcriture Retrait(const QString& Data, const Note& n, QString* Ecart) {
  platform::ResultatEcriture ecrit;
  Releve r = Lit(Data);
  if (Ecart) *Ecart = r.ecart;
  if (!r.notes) {
    ecrit.erreur = r.erreur;
    return ecrit;
  }
  ecrit.fait = true;
  if (r.notes->removeIf([&](const Note& a) { return Meme(a, n); }) == 0) return ecrit;
  QString ecart;
  ecrit = Ecrit(Data, *r.notes, QStringLiteral("La fin de l'enregistrement de %1 a été notée").arg(SaveDe(Data, n)),
                &ecart);
  if (Ecart && !ecart.isEmpty()) *Ecart = Ecart->isEmpty() ? ecart : *Ecart + QStringLiteral("\r\n\r\n") + ecart;
  return ecrit;
}

std::optional<QList<Note>> NotesDe(const QString& Dossier, QString* Raison) {
  const propre::Lecture l = propre::Lit(Dossier, kFichier, kTailleMax, false);
  QList<Note> notes;
  bool ignorees = false;
  QString pourquoi;
  if (l.etat == propre::Etat::Lu)
    pourquoi = Analyse(l.octets, notes, ignorees);
  else if (l.etat != propre::Etat::Aucun)
    pourquoi = l.message;
  else if (struct stat st {}; ::lstat(QFile::encodeName(Chemin(Dossier)).constData(), &st) == 0 && !S_ISLNK(st.st_mode))
    // Something that is no file of ours stands there, or a file larger than any record.
    pourquoi = QStringLiteral("ce n'est pas un relevé que le programme écrit");
  if (pourquoi.isEmpty()) return notes;
  if (Raison) *Raison = pourquoi;
  return std::nullopt;
}

bool EcritNotes(const QString& Dossier, const QList<Note>& Notes, QString* Erreur) {
  const platform::ResultatEcriture r =
      Ecrit(Dossier, Notes, QStringLiteral("Les enregistrements interrompus à terminer ont été notés"), nullptr);
  if (!r.fait && Erreur) *Erreur = r.erreur;
  platform::Consigne(r.avertissements);
  return r.fait;
}

namespace {

// What the completion made of one note.
struct Devenir {
  enum Genre {
    Reportee,   // its file is past what this completion may read: kept for the next one
    Rien,       // nothing to complete (no file, not the bytes noted, no document of a state folder)
    Illisible,  // its file cannot be read: dropped, named
    Attente,    // the counter or the journal could not be written: kept, named
    Terminee,   // completed (Compteur, Journal: what was written; neither: nothing needed)
  } genre = Rien;
  QString doc;      // the document file's path
  QString quoi;     // the document in words: the note's (Illisible), its file's (Attente, Terminee)
  QString raison;   // Illisible, Attente: why
  bool compteur = false, journal = false;
  bool garde() const { return genre == Reportee || genre == Attente; }
};

// Completes the note n from its document file, as read by lecteur: raises the counter and writes
// the journal rows when the file holds the bytes noted.
Devenir Decide(const Note& n, Lecteur& lecteur, const QString& Param, platform::Avertissements& Avertissements) {
  Devenir i;
  const Document& d = lecteur.Lit(n.fichier);
  i.doc = lecteur.Chemin(n.fichier);
  switch (d.lu) {
    case Document::Reporte: i.genre = Devenir::Reportee; return i;
    // The file was never written (or was replaced or moved since): the save's later writes never
    // happened either, there is nothing to complete.
    case Document::Absent: return i;
    // A document that cannot be read would hold its note, and the saves, for ever: its note is
    // dropped; the file stays as it is.
    case Document::Illisible:
      i.genre = Devenir::Illisible;
      i.quoi = Designation(n);
      i.raison = d.raison;
      return i;
    case Document::Lu: break;
  }
  // Not the bytes the save wrote, or no document of a state folder: nothing of it to complete.
  if (d.empreinte != n.empreinte || d.famille == 0) return i;
  i.quoi = DesignationDe(d.famille, d.numero);
  i.genre = Devenir::Attente;
  if (!Compteur(d.famille, d.numero, n.compteur, Param, i.compteur, i.raison, Avertissements)) return i;
  QString pourquoi;
  if (d.famille == 2 && n.journal &&
      !journal::AccordeFacture(d.valeurs, d.etat, i.journal, &pourquoi, Avertissements)) {
    if (!pourquoi.isEmpty()) pourquoi[0] = pourquoi[0].toLower();
    i.raison = QStringLiteral("le journal n'a pas pu être mis à jour (%1)").arg(platform::DansLaPhrase(pourquoi));
    return i;
  }
  i.genre = Devenir::Terminee;
  return i;
}

// The sentences that tell what became of the notes: each document that waits or cannot be read
// named once, the notes left for the next completion counted in one sentence.
void Redige(const std::vector<Devenir>& Devenirs, Bilan& b) {
  QSet<QString> dits;
  // Adds to Phrases the sentence Phrase (%1 the document in words, %2 its file, %3 why) for the
  // document of i, unless one was said of that file already.
  auto ditUneFois = [&](const Devenir& i, QStringList& Phrases, const QString& Phrase) {
    if (dits.contains(i.doc)) return;
    dits.insert(i.doc);
    Phrases << Phrase.arg(i.quoi, i.doc, platform::DansLaPhrase(i.raison));
  };
  int reportees = 0;
  for (const Devenir& i : Devenirs) {
    switch (i.genre) {
      case Devenir::Rien: break;
      case Devenir::Reportee: ++reportees; break;
      case Devenir::Illisible:
        ditUneFois(i, b.abandonnes,
                   QStringLiteral("L'enregistrement de %1 (fichier « %2 ») ne peut pas être terminé : le document "
                                  "n'a pas pu être lu (%3). Le fichier est laissé tel quel ; vérifiez le compteur "
                                  "des numéros et le journal de ce document."));
        break;
      case Devenir::Attente:
        ditUneFois(i, b.enAttente,
                   QStringLiteral("L'enregistrement de %1 (fichier « %2 ») n'a pas pu être terminé maintenant : "
                                  "%3. Il le sera au prochain enregistrement ou au prochain démarrage."));
        break;
      case Devenir::Terminee: {
        if (!i.compteur && !i.journal) break;
        const QString fait =
            i.journal && i.compteur ? QStringLiteral("le journal et le compteur des numéros ont été mis à jour")
            : i.journal             ? QStringLiteral("le journal a été mis à jour")
                                    : QStringLiteral("le compteur des numéros a été mis à jour");
        b.termines << QStringLiteral("L'enregistrement de %1 avait été interrompu : %2 d'après son "
                                     "fichier « %3 ».")
                          .arg(i.quoi, fait, i.doc);
        break;
      }
    }
  }
  if (reportees > 0)
    b.enAttente << QStringLiteral("%1 enregistrement%2 interrompu%2 n'%3 pas été terminé%2 maintenant : %4 trop de "
                                  "données à relire en une fois. Ce sera fait au prochain enregistrement ou au "
                                  "prochain démarrage.")
                       .arg(reportees)
                       .arg(reportees > 1 ? QStringLiteral("s") : QString())
                       .arg(reportees > 1 ? QStringLiteral("ont") : QStringLiteral("a"))
                       .arg(reportees > 1 ? QStringLiteral("leurs documents font") : QStringLiteral("son document fait"));
}

// Why the record could not be completed, in the sentence for the user.
QString NonRepris(const Releve& r) {
  // Something that is no record stands there: named as what it is, never as saves to resume.
  if (r.bloque) {
    QString t = platform::DansLaPhrase(r.erreur) + u'.';
    t[0] = t[0].toUpper();
    return t;
  }
  return QStringLiteral("Les enregistrements interrompus n'ont pas pu être repris : %1. Ils le seront au prochain "
                        "enregistrement ou au prochain démarrage.")
      .arg(platform::DansLaPhrase(r.erreur));
}

}  // namespace

Bilan Reprend(const QString& Data, const QString& Param, qint64 Octets) {
  Bilan b;
  const Releve r = Lit(Data);
  if (!r.ecart.isEmpty()) b.ecartes << r.ecart;
  if (!r.notes) {
    b.enAttente << NonRepris(r);
    return b;
  }
  const QList<Note>& notes = *r.notes;
  // A rewrite of the record that had to set something aside names it.
  auto reecrit = [&](const QList<Note>& restent) {
    QString ecart;
    const platform::ResultatEcriture ecrit =
        Ecrit(Data, restent, QStringLiteral("La reprise des enregistrements interrompus a été notée"), &ecart);
    // A record that cannot be rewritten keeps its notes: the next completion finds them done.
    b.avertissements.Ajoute(ecrit.avertissements);
    if (!ecart.isEmpty()) b.ecartes << ecart;
  };
  // Entries that are no note are dropped, never replayed.
  if (notes.isEmpty()) {
    if (r.ignorees) reecrit({});
    return b;
  }
  Lecteur lecteur(Data, Octets);
  std::vector<Devenir> devenirs;
  devenirs.reserve(size_t(notes.size()));
  QList<Note> restent;
  for (const Note& n : notes) {
    devenirs.push_back(Decide(n, lecteur, Param, b.avertissements));
    if (devenirs.back().garde()) restent << n;
  }
  Redige(devenirs, b);
  // A record that cannot be rewritten keeps notes that are complete: completing them again
  // changes nothing.
  if (restent.size() != notes.size() || r.ignorees) reecrit(restent);
  return b;
}

}  // namespace encours
