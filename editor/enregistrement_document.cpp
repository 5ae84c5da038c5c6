// The save of the open document as a sequence of named steps (SauveDocument) and the note that
// makes its three writes agree (what goes in the record of document/enregistrement_en_cours.h).
#include "editor/enregistrement_document.h"

#include <utility>
#include <QFileInfo>

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "core/modFiles_textes.h"
#include "document/documents_etat.h"
#include "document/enregistrement_en_cours.h"
#include "document/journal_service.h"
#include "document/fichiers_documents.h"
#include "document/numerotation.h"
#include "document/vur.h"
#include "editor/frmMain.h"
#include "editor/document_fenetre.h"
#include "editor/reprise_enregistrements.h"
#include "platform/atomicfile.h"
#include "platform/cp1252_noms.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "platform/remise.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace rg = platform::regional;
namespace paths = platform::paths;

namespace modFiles {

namespace {

// ---- The test hook between the writes --------------------------------------------------------

std::function<void(int)>& etapeSauvegarde() {
  static std::function<void(int)> hook;
  return hook;
}
const bool kRemiseEtape = platform::remise::Enregistre(platform::remise::Rang::Base, [] { etapeSauvegarde() = {}; });
void EtapeSauvegarde(int Etape) {
  if (etapeSauvegarde()) etapeSauvegarde()(Etape);
}

// What was set aside (TrouveLesEcarts), with Autres, shown in one box, then named; nothing when
// there is none.
void DitLesEcarts(const QStringList& Autres = {}, bool Etats = false) {
  platform::propre::Ecarts ecarts = TrouveLesEcarts(Etats);
  const QStringList dits = ecarts.Phrases() + Autres;
  if (!dits.isEmpty()) ui::MsgBox(dits.join(QStringLiteral("\r\n\r\n")), ui::vbOKOnly | ui::vbInformation);
  ecarts.Nomme();
}

}  // namespace

std::function<void(int)> setEtapeSauvegarde(std::function<void(int)> Hook) {
  std::function<void(int)> old = std::move(etapeSauvegarde());
  etapeSauvegarde() = std::move(Hook);
  return old;
}

payments::ValeursFacture ValeursJournal(const QByteArray& Fichier, int Etat) {
  return payments::ValeursDuDocument(vur::Analyse(Fichier).doc, Etat);
}

namespace {

// ---- What a save works on ------------------------------------------------------------------------

// What the save takes of the window, read once before anything is decided, so that every step
// judges the same document.
struct Fenetre {
  vur::Document doc;    // the document as the window shows it, its client's key always filled
  bool sansCle = false; // the client block was typed by hand: its first line becomes its key
  QString numero;       // the number box's number
  QString genre;        // the number box's kind word
  QString fichier;      // the window's file ("" for a document never saved)
  QString motEtat;      // the state list's word, for the question of a move
};

Fenetre LitFenetre(FrmMain& f) {
  Fenetre w;
  w.doc = f.DocumentFenetre();
  w.sansCle = w.doc.Info6.isEmpty();
  if (w.sansCle) w.doc.Info6 = w.doc.Info[0];
  w.numero = f.ucNFact1.Numero;
  w.genre = f.ucNFact1.FD;
  w.fichier = f.FichierDocument;
  w.motEtat = f.cmbEtat.text();
  return w;
}

// One save, filled step by step.
struct Enregistrement {
  Enregistrement(Fenetre W, const QString& Nom, int Famille, int Etat, int Silencieux)
      : w(std::move(W)), nom(Nom), famille(Famille), etat(Etat), silencieux(Silencieux) {}
  Fenetre w;              // the window as the save read it; w.fichier follows its file
  const QString nom;      // the file's name, without folder or extension
  const int famille;      // 1 quotes, 2 invoices
  const int etat;         // the state folder, 1 to 3
  const int silencieux;   // ask nothing, confirm nothing
  QByteArray contenu;     // the whole file, built before anything is touched
  QString cible;          // where it is written
  QString numero;         // the document's number
  QString ancien;         // the earlier file of the document; "" for a first save
  bool surPlace = false;  // the earlier file is the one written (the disk finds the new name there)
  QString param;          // the settings file that holds the counters
  QString cle;            // the counter's key in [Numero]
  QString lu;             // the counter as read
  QString suivant;        // the counter after the save (== lu: left as it is)
  encours::Note note;     // what the three writes will hold
  // The warnings of the save's writes not told yet (a folder the system did not confirm), in the
  // order of the writes; told by the box that says how the save went.
  mutable platform::Avertissements avertissements;
};

// One of the writes after the file's: done, or why not.
struct Ecriture {
  bool faite = false;
  QString pourquoi;
};

// The warnings a write of the save returned, joined to the save's in the order of its writes.
void Recueille(const Enregistrement& e, const platform::Avertissements& Avertissements) {
  e.avertissements.Ajoute(Avertissements);
}

// The warnings of this save's writes not told yet, as paragraphs to add to the save's message; ""
// when none. Taken, they are not told again.
QString AvertissementsDeLaSauvegarde(const Enregistrement& e) {
  return std::exchange(e.avertissements, {}).Texte();
}

// A refusal or a failure, told with a warning; the save's writes that the system did not confirm
// are told in the same box.
void Refus(const Enregistrement& e, const QString& Texte) {
  const QString avertissements = AvertissementsDeLaSauvegarde(e);
  ui::MsgBox(avertissements.isEmpty() ? Texte : Texte + QStringLiteral("\n\n") + avertissements,
             ui::vbOKOnly | ui::vbExclamation);
}

// A character that cannot stand in a file name on either system, or a control character.
bool CaractereInterdit(const QString& t) {
  for (QChar c : t)
    if (c.unicode() < 32 || c == u'\x7f' || QStringLiteral("/\\:*?\"<>|").contains(c)) return true;
  return false;
}

// Why the document cannot be saved under this number, kind word and name; "" when it can.
QString RefusNom(const Fenetre& w, const QString& Name) {
  const QString& numero = w.numero;
  if (numero.isEmpty())
    return QStringLiteral("Le document n'a pas de numéro : choisissez son genre (devis ou facture) "
                          "pour le numéroter, puis enregistrez-le.");
  if (CaractereInterdit(numero) || numero.contains(QStringLiteral("..")))
    return QStringLiteral("Le numéro « %1 » contient un caractère qui ne peut pas figurer dans un nom "
                          "de fichier (/ \\ : * ? \" < > | ou un caractère de contrôle). Le document "
                          "n'a pas été enregistré.").arg(numero);
  if (CaractereInterdit(w.genre))
    return QStringLiteral("Le genre « %1 » contient un caractère qui ne peut pas figurer dans un nom "
                          "de fichier (/ \\ : * ? \" < > | ou un caractère de contrôle). Le document "
                          "n'a pas été enregistré.").arg(w.genre);
  if (!paths::isSafeName(Name + QStringLiteral(".vur")) || CaractereInterdit(Name))
    return QStringLiteral("Le nom de fichier « %1 » n'est pas valable (le nom du client contient un "
                          "caractère interdit). Le document n'a pas été enregistré.").arg(Name);
  return {};
}

// ---- The steps -------------------------------------------------------------------------------

// Refuses what cannot be saved (a bad family or state, number, kind or name, a file too large,
// characters it would lose or a UTF-8 mark the user declines); otherwise the whole file is in
// memory and its place known, with nothing touched yet.
bool Accepte(Enregistrement& e) {
  if ((e.famille != 1 && e.famille != 2) || e.etat < 1 || e.etat > 3) return false;
  if (const QString refus = RefusNom(e.w, e.nom); !refus.isEmpty()) {
    Refus(e, refus);
    return false;
  }
  const QString dossier = e.famille == 1 ? Module1::DossiersDevis[e.etat] : Module1::DossiersFactures[e.etat];
  const vur::Document& doc = e.w.doc;
  QString marque;
  e.contenu = vur::Ecrit(doc, &marque);
  if (e.contenu.size() > vur::TailleMax) {
    Refus(e, QStringLiteral("Le document dépasse %1 Mo : il ne pourrait pas être relu. Raccourcissez ses "
                         "textes ; le document n'a pas été enregistré.")
              .arg(vur::TailleMax >> 20));
    return false;
  }
  if (const QString perdus = vur::CaracteresPerdus(doc); !perdus.isEmpty()) {
    if (ui::MsgBox(QStringLiteral("Ces caractères du document ne peuvent pas être enregistrés : %1\r\n"
                                  "%2 Enregistrer quand même ?")
                       .arg(platform::cp1252::nomsDesCaracteres(perdus),
                            platform::cp1252::effetDeLaPerte(perdus)),
                   ui::vbOKCancel | ui::vbExclamation) != ui::vbOK)
      return false;
  }
  // A file in UTF-8 without its mark takes it, on the user's OK, so that it reads back as typed.
  if (!marque.isEmpty() &&
      ui::MsgBox(QStringLiteral("Le document est en UTF-8 : ") +
                     platform::cp1252::avisMarqueUtf8(marque) + QStringLiteral(" Enregistrer ?"),
                 ui::vbOKCancel | ui::vbQuestion) != ui::vbOK)
    return false;
  e.cible = paths::join(paths::resolve(dossier), e.nom + QStringLiteral(".vur"));
  e.numero = e.w.numero;
  return true;
}

// The files of the number in the three state folders of the year, every folder read whole: one
// that cannot be listed may hold this document's earlier file or another document's, and the save
// could neither ask before replacing it nor know whether the number is new, so it is refused,
// naming the folder and why. Nothing is touched yet.
bool ListeLeNumero(const Enregistrement& e, QStringList& Fichiers) {
  QString illisible;
  Fichiers = FichiersDuNumero(e.numero, e.famille, Module1::AnneeDossiers, illisible);
  if (illisible.isEmpty()) return true;
  Refus(e, QStringLiteral("Le document n'a pas été enregistré : %1, et le programme ne peut savoir si le "
                       "numéro %2 y a déjà un fichier. Aucun fichier n'a été modifié.")
            .arg(illisible, e.numero));
  return false;
}

// Two files of the number, left by a save or a move that was killed: the newest stays, and it is
// the earlier file of the document when the window's own file was set aside. *Change tells
// whether the window's file changed so. False when the number's files could not all be listed.
bool DepartageJumeaux(Enregistrement& e, bool& Change) {
  Change = false;
  QStringList fichiers;
  if (!ListeLeNumero(e, fichiers)) return false;
  QString garde;
  const QStringList notes = etatdoc::ResoutDoublons(fichiers, &garde);
  if (!garde.isEmpty() || !notes.isEmpty()) DitLesEcarts(notes, true);
  if (garde.isEmpty() || e.w.fichier.isEmpty() || paths::exists(e.w.fichier)) return true;
  e.w.fichier = garde;
  Change = true;
  return true;
}

// The earlier file of this document: the file it was read from or saved to, when it bears the
// number. Any other file of the number is another document, and refuses the save; saving over
// the earlier file is asked (Silent 0).
bool TrouveAncien(Enregistrement& e) {
  QStringList fichiers;
  if (!ListeLeNumero(e, fichiers)) return false;
  for (const QString& p : fichiers) {
    if (!e.w.fichier.isEmpty() && paths::sameFile(p, e.w.fichier)) {
      e.ancien = p;
      continue;
    }
    const vur::Document autre = vur::LitFichier(p);
    const QString client = autre.Info6.isEmpty() ? autre.Info[0] : autre.Info6;
    Refus(e, QStringLiteral("Le numéro %1 est déjà celui d'un autre document : le fichier « %2 » %3. Le "
                         "document n'a pas été enregistré %4")
              .arg(e.numero, QFileInfo(p).fileName(),
                   client.isEmpty() ? QStringLiteral("sans client")
                                    : QStringLiteral("du client « %1 »").arg(client),
                   NumDocCharge == 0 ? QStringLiteral(": cliquez sur la case du numéro, qui ouvre sa "
                                                      "liste et lui donne le prochain numéro libre ; "
                                                      "cliquez-y une seconde fois pour refermer la "
                                                      "liste, puis enregistrez-le.")
                                     : QStringLiteral("; changez son numéro.")));
    return false;
  }
  if (!e.ancien.isEmpty() && e.silencieux == 0) {
    const bool memeDossier = paths::sameFile(QFileInfo(e.ancien).path(), QFileInfo(e.cible).path());
    const QString question = memeDossier ? TexteMessage(1)
                                         : TexteMessage(2) + u' ' + e.w.motEtat + QStringLiteral(" ?");
    if (ui::MsgBox(question, ui::vbOKCancel) != ui::vbOK) return false;
  }
  return true;
}

// Saves that an earlier stop or failure left unfinished are completed first (what could not be
// is told at the next start), so that the counter read next is never behind them. A record that
// was no record of ours, and a note whose document cannot be read (dropped), are named once, and
// the save goes on.
void TermineLesPrecedents(Enregistrement& e) {
  e.param = Module1::FichierParam(Module1::DataPath);
  const encours::Bilan bilan = encours::Reprend(Module1::DataPath, e.param);
  Recueille(e, bilan.avertissements);
  DitLesEcarts(bilan.abandonnes);
}

// A note taken back; what that had to set aside is named.
void RetireNote(const Enregistrement& e) {
  // A note left behind is completed without any change: only the write's warnings matter here.
  Recueille(e, encours::Retrait(Module1::DataPath, e.note).avertissements);
  DitLesEcarts();
}

// The counter after the save: a first save raises it by one, and any save brings it past its
// number when the program composed that number (numerotation::CompteurPasse, the rule the
// completion and the start's check follow too). A first save whose counter cannot be raised is
// refused.
bool ProchainCompteur(Enregistrement& e) {
  e.cle = e.famille == 1 ? QStringLiteral("Devis") : QStringLiteral("Facture");
  e.lu = LitIni(QStringLiteral("Numero"), e.cle, e.param, QString());
  const QString apres = e.ancien.isEmpty() ? numerotation::CompteurSuivant(e.lu) : e.lu;
  if (apres.isEmpty()) {
    Refus(e, QStringLiteral("Le numéro %1 ne peut pas être suivi d'un autre : le compteur des numéros (« %2 » dans "
                         "« %3 ») ne peut aller au-delà de %4. Le document n'a pas été enregistré.")
              .arg(e.numero, e.lu, e.param)
              .arg(numerotation::CompteurMax - 1));
    return false;
  }
  e.suivant = numerotation::CompteurPasse(apres, e.numero, e.famille == 1 ? SuffixeND : SuffixeNF,
                                          Module1::AnneeDossiers);
  return true;
}

// What the record keeps of this save: the file and a digest of its bytes, the number, the counter
// it raises (if any) and, for an invoice, the state and the values of its journal rows.
encours::Note NoteDe(const Enregistrement& e) {
  encours::Note note = encours::NotePour(Module1::DataPath, e.cible, e.contenu);
  note.famille = e.famille;
  note.numero = e.numero;
  if (e.suivant != e.lu) note.compteur = e.suivant;
  if (e.famille == 2) {
    note.journal = true;
    note.etat = e.etat;
    note.valeurs = ValeursJournal(e.contenu, e.etat);
  }
  return note;
}

// The note is added to the record before the first write: a stop or a failure between the writes
// is completed by the next save or start. A record that cannot be written refuses the save.
bool NoteLesEcritures(Enregistrement& e) {
  e.note = NoteDe(e);
  QString ecart;
  const platform::ResultatEcriture ajout = encours::Ajout(Module1::DataPath, e.note, &ecart);
  const QString& erreur = ajout.erreur;
  Recueille(e, ajout.avertissements);
  DitLesEcarts();
  if (!ajout.fait) {
    // What was set aside on the way was renamed: the box says so rather than that nothing changed.
    Refus(e, QStringLiteral("Le document n'a pas été enregistré : %1. %2")
              .arg(platform::DansLaPhrase(erreur),
                   ecart.isEmpty() ? QStringLiteral("Aucun fichier n'a été modifié.")
                                   : QStringLiteral("Aucun document n'a été modifié ; seul le relevé des "
                                                    "enregistrements en cours a été mis de côté, comme le dit "
                                                    "le message précédent.")));
    return false;
  }
  return true;
}

// The file, written once and atomically; it becomes the window's file. On a failure the note is
// taken back (nothing was written) and the user told where.
bool EcritFichier(Enregistrement& e) {
  // The earlier file is the one written when the disk finds the new name there (the client's
  // name changed only by its case or accents' form): it is written over, never removed after.
  e.surPlace = !e.ancien.isEmpty() && paths::sameFile(e.ancien, e.cible);
  const platform::ResultatEcriture ecrit = platform::EcritAtomique(e.cible, e.contenu);
  if (!ecrit.fait) {
    RetireNote(e);
    Refus(e, QStringLiteral("Le document n'a pas été enregistré dans le fichier « %1 » : %2")
              .arg(e.cible, ecrit.erreur));
    return false;
  }
  Recueille(e, ecrit.avertissements);
  e.w.fichier = paths::resolve(e.cible);
  return true;
}

// The earlier file, removed when it is another file than the one written; a failure is told and
// the save goes on (the document is in its new file).
void RetireAncien(const Enregistrement& e) {
  if (!e.ancien.isEmpty() && !e.surPlace && !paths::sameFile(e.ancien, e.cible) &&
      !paths::removeFile(e.ancien))
    Refus(e, QStringLiteral("Le document a été enregistré dans « %1 », mais son ancien fichier « %2 » "
                         "n'a pas pu être supprimé.").arg(e.cible, e.ancien));
}

// The counter in [Numero], when the save changes it.
Ecriture EcritCompteur(const Enregistrement& e) {
  Ecriture w;
  if (e.suivant == e.lu) {
    w.faite = true;
    return w;
  }
  const platform::ResultatEcriture ecrit =
      platform::ini::ecritValeur(e.param, QStringLiteral("Numero"), e.cle, e.suivant);
  w.faite = ecrit.fait;
  w.pourquoi = ecrit.erreur;
  Recueille(e, ecrit.avertissements);
  return w;
}

// The invoice's rows in the journal, with the values noted.
Ecriture EcritJournal(const Enregistrement& e) {
  Ecriture w;
  if (e.famille != 2) {
    w.faite = true;
    return w;
  }
  const platform::ResultatEcriture ecrit = journal::InscritFacture(e.note.valeurs, e.etat);
  w.faite = ecrit.fait;
  w.pourquoi = ecrit.erreur;
  Recueille(e, ecrit.avertissements);
  return w;
}

// All written: the note is taken back (one that stayed would be completed later without any
// change). Otherwise the user is told whole what was saved, what was not, and that the note
// completes it later. True when all was written.
bool RetireNoteOuDitManque(const Enregistrement& e, const Ecriture& compteur, const Ecriture& journal) {
  if (compteur.faite && journal.faite) {
    RetireNote(e);
    return true;
  }
  QStringList manque;
  // The reasons as the layers give them, made part of the sentence.
  auto raison = [](QString r) {
    r = platform::DansLaPhrase(r);
    if (!r.isEmpty()) r[0] = r[0].toLower();
    return r;
  };
  if (!compteur.faite)
    manque << QStringLiteral("le compteur des numéros n'a pas pu être écrit dans « %1 » (%2)")
                  .arg(e.param, raison(compteur.pourquoi));
  if (!journal.faite)
    manque << QStringLiteral("le journal n'a pas été mis à jour (%1)").arg(raison(journal.pourquoi));
  const QString fait = e.famille == 2 && journal.faite ? QStringLiteral(" et le journal a été mis à jour")
                                                       : QString();
  QString texte = QStringLiteral("%1 a été enregistré%2 dans « %3 »%4, mais %5. Ce qui manque sera "
                                 "complété au prochain enregistrement d'un document ou au prochain "
                                 "démarrage du programme.")
                      .arg(encours::Designation(e.note), e.famille == 2 ? QStringLiteral("e") : QString(),
                           e.cible, fait, manque.join(QStringLiteral(" et ")));
  texte[0] = texte[0].toUpper();
  Refus(e, texte);
  return false;
}

// What follows a save: an accepted quote may become a new invoice (asked), a paid invoice shows
// its amounts again, and the user is told it is saved (Silent 0).
bool Suite(FrmMain& f, const Enregistrement& e) {
  // The writes the system did not confirm are told in the save's one box: the question or the
  // confirmation, or a warning of their own when the save is silent.
  const QString avertissements = AvertissementsDeLaSauvegarde(e);
  if (e.famille == 1 && e.etat == 2 && e.silencieux == 0) {
    const QString question = avertissements.isEmpty()
                                 ? TexteMessage(3)
                                 : avertissements + QStringLiteral("\n\n") + TexteMessage(3);
    if (ui::MsgBox(question, ui::vbYesNo) == ui::vbYes) {
      Module1::bModifie = false;
      f.NewFD(0);
      OuvreDocument(e.cible, -1);
      f.ucNFact1.Numero.clear();
      modFiles::NumDocCharge = 0;
      f.ucNFact1.Command(2);
      f.DTPicker1.setValue(rg::today());
      f.ColsWidth();
    }
    return true;
  }
  if (e.famille == 2 && e.etat == 3) {
    bRemplissage = false;
    f.Montant(0);
  }
  if (e.silencieux == 0 && avertissements.isEmpty())
    ui::MsgBox(TexteMessage(4), ui::vbOKOnly);
  else if (e.silencieux == 0)
    ui::MsgBox(TexteMessage(4) + QStringLiteral("\n\n") + avertissements, ui::vbOKOnly | ui::vbExclamation);
  else if (!avertissements.isEmpty())
    ui::MsgBox(avertissements, ui::vbOKOnly | ui::vbExclamation);
  return true;
}

}  // namespace

// ---- The save -----------------------------------------------------------------------------------

bool SauveDocument(FrmMain& f, const QString& Name, int Family, int State, int Silent) {
  platform::Avertissements nonDits;
  const bool ok = SauveDocument(f, Name, Family, State, Silent, nonDits);
  // A save that stopped without a box: its warnings go to the log.
  platform::Consigne(nonDits);
  return ok;
}

bool SauveDocument(FrmMain& f, const QString& Name, int Family, int State, int Silent,
                   platform::Avertissements& AvantLui) {
  struct Pointeur {
    ~Pointeur() { ui::Screen::setMousePointer(ui::vbDefault); }
  } pointeur;  // the ordinary pointer back, however the save ends
  Enregistrement e(LitFenetre(f), Name, Family, State, Silent);
  // The warnings of the writes before this save come first in its box; what no box told goes back.
  e.avertissements = std::exchange(AvantLui, {});
  struct Rend {
    const Enregistrement& e;
    platform::Avertissements& vers;
    ~Rend() { vers = std::exchange(e.avertissements, {}); }
  } rend{e, AvantLui};

  // The file built whole and the questions on its content answered before anything is touched:
  // a document refused or cancelled here changes no file.
  if (!Accepte(e)) return false;
  // A client block typed by hand is known by its first line from now on, as the file name is.
  if (e.w.sansCle) f.lblClient[0].setTag(e.w.doc.Info6);
  // This document's earlier file can be told from another document's only when the number has
  // one file; the window follows its file when the twin kept is its own. Both need every state
  // folder read whole.
  bool change = false;
  if (!DepartageJumeaux(e, change)) return false;
  if (change) f.FichierDocument = e.w.fichier;
  if (!TrouveAncien(e)) return false;
  // A stopped save may have left its counter unraised: the counter read next must count it.
  TermineLesPrecedents(e);
  if (!ProchainCompteur(e)) return false;

  // Noted before the first write, so that a stop after any write is completed from the file alone.
  if (!NoteLesEcritures(e)) return false;
  // The file first: the counter and the journal can be made again from it, never the reverse.
  if (!EcritFichier(e)) return false;
  f.FichierDocument = e.w.fichier;
  EtapeSauvegarde(1);
  // Only now that the new file holds the document: a stop before leaves two files of the number,
  // which the next save or start resolves, never none.
  RetireAncien(e);
  EtapeSauvegarde(2);
  // Each tried even when the other fails, so that one message says all that is missing.
  const Ecriture compteur = EcritCompteur(e);
  EtapeSauvegarde(3);
  const Ecriture journal = EcritJournal(e);
  const bool ok = RetireNoteOuDitManque(e, compteur, journal);
  // The ordinary pointer for the questions that follow.
  ui::Screen::setMousePointer(ui::vbDefault);
  if (!ok) return false;

  return Suite(f, e);
}

}  // namespace modFiles
