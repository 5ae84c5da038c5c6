// The backup frame of the settings window: backup of the data folder into a dated folder, its
// restore, and the reset of the year's quotes and invoices. The copies run in the click handler
// with a progress bar; the window keeps painting meanwhile but takes no input except the stop
// button of a backup (a stopped backup leaves nothing behind), and what the copy has to tell is
// shown once it has ended, when the window takes input again. After a restore the company is
// reloaded as a change of data folder reloads it, and the settings window closes without saving,
// so that nothing it holds is written over the restored settings.
#include "settings/frmParam_sauvegarde.h"

#include <QDir>
#include <QElapsedTimer>
#include <QWidget>
#include <utility>

#include "core/chemins.h"
#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/messages.h"
#include "core/modFiles.h"
#include "core/modFiles_textes.h"
#include "document/documents_etat.h"
#include "document/enregistrement_en_cours.h"
#include "backup/noms.h"
#include "backup/reinitialisation.h"
#include "backup/restauration.h"
#include "backup/sauvegarde.h"
#include "document/vur.h"
#include "settings/page.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "ui/dessin.h"
#include "ui/dialogs.h"
#include "ui/form.h"
#include "ui/saisie_retenue.h"

namespace paths = platform::paths;

namespace {

const QString kXlPath = QStringLiteral("XlPath");
constexpr int kPas = 1000;  // steps of the progress bar

QString FichierParam() { return Module1::FichierParam(Module1::DataPath); }

// The dated folder the last backup made ([XlPath] Backup), as a folder of this computer (a folder
// stored the Windows way is the folder it means, when there is one); "" when none is known.
QString DerniereSauvegarde() {
  const QString dernier = modFiles::LitIni(kXlPath, QStringLiteral("Backup"), FichierParam(), QString());
  return chemins::Localise(dernier, Module1::DataPath);
}

// The document files below the folder Dossier (its year, family and state folders), relative to
// it: each folder read from the data folder's handle, so that one exchanged for a link out is
// never listed; at most Profondeur levels, so that links that loop inside end.
QStringList Documents(const QString& Dossier, const QString& Rel = {}, int Profondeur = 6) {
  const QString ici = Rel.isEmpty() ? Dossier : paths::join(Dossier, Rel);
  QStringList out;
  for (const QString& nom : paths::list(ici, QStringLiteral("*.vur"), paths::Kind::Regular))
    out << (Rel.isEmpty() ? nom : paths::join(Rel, nom));
  if (Profondeur > 1)
    for (const QString& sous : paths::list(ici, QStringLiteral("*"), paths::Kind::Folders))
      out << Documents(Dossier, Rel.isEmpty() ? sous : paths::join(Rel, sous), Profondeur - 1);
  return out;
}

// What a restore from Source left in the data folder Data beside the backup's files: the
// documents the backup does not hold (saved after it) are kept as they were; those whose number
// has no row in the restored journal are named. The numbering is brought past the numbers of the
// documents kept, so that the next document takes none of them. "" when there is nothing to say.
QString DocumentsGardes(const QString& Source, const QString& Data) {
  QStringList gardes;
  const QString journal = etatdoc::LitTexte(Module1::FichierJournal);
  for (const QString& rel : Documents(Data)) {
    if (paths::fileExists(paths::join(Source, rel))) continue;
    const vur::Lecture l = vur::Charge(paths::join(Data, rel));
    if (!l.lu() || !journal.contains(u';' + l.doc.NFacture + u';')) gardes << rel;
  }
  QString note;
  for (int famille = 1; famille <= 2; ++famille) {
    // The prefix of the restored settings: the main window reads them again only afterwards.
    const QString prefixe = modFiles::LitIni(
        QStringLiteral("Societe"), famille == 1 ? QStringLiteral("SuffixeND") : QStringLiteral("SuffixeNF"),
        FichierParam(), famille == 1 ? modFiles::SuffixeND : modFiles::SuffixeNF);
    const long long suivant = etatdoc::RattrapeNumero(famille, Module1::AnneeDossiers, prefixe, FichierParam());
    if (suivant > 0)
      note += QStringLiteral("\r\nLe prochain numéro de %1 sera %2.")
                  .arg(famille == 1 ? QStringLiteral("devis") : QStringLiteral("facture"))
                  .arg(suivant);
  }
  if (gardes.isEmpty()) return note.mid(2);
  gardes.sort();
  QString liste =
      gardes.size() == 1
          ? QStringLiteral("Un document enregistré après cette sauvegarde a été gardé ; le journal "
                           "restauré n'a pas sa ligne (ouvrez-le et enregistrez-le de nouveau pour "
                           "l'y remettre) :\r\n")
          : QStringLiteral("%1 documents enregistrés après cette sauvegarde ont été gardés ; le "
                           "journal restauré n'a pas leur ligne (ouvrez-les et enregistrez-les de "
                           "nouveau pour les y remettre) :\r\n")
                .arg(gardes.size());
  constexpr int kMax = 10;
  liste += QStringList(gardes.mid(0, kMax)).join(QStringLiteral("\r\n"));
  if (gardes.size() > kMax) liste += QStringLiteral("\r\n... et %1 autres").arg(gardes.size() - kMax);
  return liste + note;
}

}  // namespace

// A copy in progress: the frame's commands disabled, the progress bar in place of the dated
// folder's name, the stop button shown when the copy may stop, input held off; all undone at the
// end. What the copy has to say is shown once this state has ended: no box is answerable inside
// it.
class CopieEnCours {
 public:
  CopieEnCours(CadreSauvegarde& c, bool Arretable) : c_(c), filtre_(Arretable ? c.cmdStop.widget() : nullptr) {
    c_.bCopie_ = true;
    c_.bArret_ = false;
    for (ui::Control* x : Commandes()) x->setEnabled(false);
    c_.lblRep.setVisible(false);
    c_.prgCopie.setValue(0);
    c_.prgCopie.setVisible(true);
    c_.cmdStop.setVisible(Arretable);
    c_.cmdStop.setEnabled(Arretable);
    horloge_.start();
    ui::DoEvents();
  }
  ~CopieEnCours() {
    c_.prgCopie.setVisible(false);
    c_.cmdStop.setVisible(false);
    c_.lblRep.setVisible(true);
    for (ui::Control* x : Commandes()) x->setEnabled(true);
    c_.bCopie_ = false;
  }
  // The progress callback of the copies: moves the bar and lets the window paint (and the stop
  // button be clicked) every few hundredths of a second.
  sauvegarde::Progression Avance() {
    return [this](qint64 Fait, qint64 Total) {
      if (horloge_.elapsed() >= 40 || Fait >= Total) {
        c_.prgCopie.setValue(Total > 0 ? double(Fait * kPas / Total) : 0.0);
        ui::DoEvents();
        horloge_.restart();
      }
      return !c_.bArret_;
    };
  }

 private:
  std::vector<ui::Control*> Commandes() {
    return {&c_.Dir1, &c_.cmdDir1, &c_.cmdBackup, &c_.cmdRestore, &c_.cmdReinitialise};
  }
  CadreSauvegarde& c_;
  ui::SaisieRetenue filtre_;
  QElapsedTimer horloge_;
};

CadreSauvegarde::CadreSauvegarde(ui::Parent Onglet, ui::Parent CadreBas)
    : fraBackup(Onglet),
      cmdReinitialise(CadreBas),
      lblPath(fraBackup),
      lblPathFiles(fraBackup),
      lblArticles(fraBackup),
      lblClients(fraBackup),
      lblBackup(fraBackup),
      lblRep(fraBackup),
      Dir1(fraBackup),
      cmdDir1(fraBackup),
      cmdBackup(fraBackup),
      cmdRestore(fraBackup),
      cmdStop(fraBackup),
      prgCopie(fraBackup) {
  using namespace ui::dessin;
  const ui::Place places[] = {
      {&fraBackup, "fraBackup", "Sauvegarde et restauration", 0, 0, 5055, 2895},
      // What is saved: the data folder, and the tables kept outside it
      {&lblPath, "lblPath", "Données à sauvegarder", 120, 240, 4815, 255},
      {&lblPathFiles, "lblPathFiles", nullptr, 240, 480, 4695, 255, Chemin, nullptr,
       "Dossier de données"},
      {&lblArticles, "lblArticles", nullptr, 240, 720, 4695, 255, Chemin},
      {&lblClients, "lblClients", nullptr, 240, 960, 4695, 255, Chemin},
      // Where: the folder, its dated subfolder, the progress of a copy and its stop button
      {&lblBackup, "lblBackup", "Emplacement de sauvegarde", 120, 1260, 4815, 255},
      {&Dir1, "Dir1", nullptr, 120, 1500, 4215, 315, 0, nullptr,
       "Dossier où la sauvegarde est créée ; pour une restauration, le dossier de la sauvegarde "
       "elle-même (la dernière sauvegarde faite dans ce dossier est proposée)"},
      {&cmdDir1, "cmdDir1", "...", 4395, 1500, 540, 315, 0, nullptr, "Choisir le dossier"},
      {&lblRep, "lblRep", nullptr, 120, 1890, 4815, 255},
      {&prgCopie, "prgCopie", nullptr, 120, 1875, 3735, 255, Cache},
      {&cmdStop, "cmdStop", "Arrêter", 3915, 1845, 1020, 315, Cache},
      // The buttons
      {&cmdBackup, "cmdBackup", "Sauvegarde", 120, 2250, 2340, 495},
      {&cmdRestore, "cmdRestore", "Restauration", 2595, 2250, 2340, 495},
      {&cmdReinitialise, "cmdReinitialise", "Effacer tous les Devis et Factures", 0, 0, 3495, 375},
  };
  ui::Dessine(places);
  Dir1.setText(QDir::homePath());
  prgCopie.setMax(kPas);
  lieEvenements();
}

void CadreSauvegarde::lieEvenements() {
  cmdDir1.Click = [this] { cmdDir1_Click(); };
  cmdBackup.Click = [this] { cmdBackup_Click(); };
  cmdRestore.Click = [this] { cmdRestore_Click(); };
  cmdReinitialise.Click = [this] { cmdReinitialise_Click(); };
  cmdStop.Click = [this] { cmdStop_Click(); };
}

void CadreSauvegarde::Form_Load() {
  lblRep.setCaption(QStringLiteral(".../") + platform::regional::today().toString(QStringLiteral("yyyyMMdd")) +
                    QStringLiteral("/"));
  lblPathFiles.setCaption(paths::join(Module1::DataPath, QStringLiteral("*.*")));
  struct {
    ui::Label& l;
    const QString& fichier;
  } tables[] = {{lblArticles, Module1::FichierArticles}, {lblClients, Module1::FichierClients}};
  for (auto& t : tables) {
    // Shown as the backup judges it; the backup judges it again when it copies.
    const bool dehors = sauvegarde::EstTableDehors(t.fichier, Module1::DataPath);
    t.l.setVisible(dehors);
    t.l.setCaption(dehors ? t.fichier : QString());
  }
  // The folder box starts at the last backup folder when it still exists.
  if (const QString ici = DerniereSauvegarde(); !ici.isEmpty() && paths::dirExists(ici))
    Dir1.setText(paths::resolve(ici));
}

void CadreSauvegarde::TraduitFeuille() {
  const QString s = QStringLiteral("frmParam");
  fraBackup.setCaption(modFiles::TexteControle(s, QStringLiteral("fraBackup")));
  lblBackup.setCaption(modFiles::TexteControle(s, QStringLiteral("lblBackup")));
  cmdBackup.setCaption(modFiles::TexteControle(s, QStringLiteral("cmdBackup")));
  cmdRestore.setCaption(modFiles::TexteControle(s, QStringLiteral("cmdRestore")));
  lblPath.setCaption(modFiles::TexteControle(s, QStringLiteral("lblPath")));
}

void CadreSauvegarde::cmdDir1_Click() {
  const QString choisi = ui::BrowseFolder(lblBackup.caption(), Dir1.text());
  if (!choisi.isEmpty()) Dir1.setText(choisi);
}

void CadreSauvegarde::cmdStop_Click() {
  if (bCopie_) bArret_ = true;
}

void CadreSauvegarde::cmdBackup_Click() {
  if (bCopie_) return;
  const QString dossier = Dir1.text().trimmed();
  if (dossier.isEmpty() || !paths::dirExists(dossier)) {
    core::MsgBox(QStringLiteral("Le dossier ") + dossier + QStringLiteral(" n'existe pas"),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  const QString cible =
      paths::join(paths::resolve(dossier), platform::regional::today().toString(QStringLiteral("yyyyMMdd")));
  // A backup never replaces another: when today's folder exists, SauveDossier says so and
  // refuses, without a question whose Yes could not be kept.
  if (!paths::exists(cible) &&
      core::MsgBox(modFiles::TexteMessage(25) + QStringLiteral(" ") + cible + QStringLiteral(" ?"),
                   core::vbYesNo | core::vbQuestion, core::NomProgramme) != core::vbYes)
    return;
  // The backup judges from the data folder's handle, when it copies, which tables lie outside it.
  const QStringList tables{Module1::FichierArticles, Module1::FichierClients};
  // A backup that will not be made writes nothing.
  const QString refus = sauvegarde::RefusSauveDossier(Module1::DataPath, cible, tables);
  if (!refus.isEmpty()) {
    core::MsgBox(refus, core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  // The backup holds what the main window shows: its page layout and the company block (which
  // the data folder's Param.ini gets only when the program closes) are written into the copy's
  // Param.ini, never into the data folder, so that a data folder that cannot be written is backed
  // up all the same.
  sauvegarde::Finition miseEnPage;
  if (settings::PagePrincipale* m = settings::Page())
    miseEnPage = [m](QByteArray& Param, sauvegarde::Echec* Erreur) {
      QString pourquoi;
      if (m->SauveParamDans(Param, &pourquoi)) return true;
      Erreur->Raison = pourquoi;
      return false;
    };

  // The saves still noted as unfinished (a journal or a counter that could not be written) are
  // completed first, from their files, as the next save or start would: a restore never takes the
  // record of a backup, so the copy must hold each invoice with its journal row and its counter.
  // What cannot be completed now is told with the end message.
  // Bounded as at a start: what is past the bound stays noted, in the copy too, and the restore
  // of the copy completes it.
  // The writes of this backup that the system did not confirm (a folder's flush failed: the
  // completion's, the copy's settings file, the place of the backup) are told in its own boxes.
  // Each write returns its own; told once each.
  platform::Avertissements avertissements;
  const auto prends = [&avertissements] { return std::exchange(avertissements, {}).Texte(); };
  const auto avecAvertissements = [&prends](const QString& Texte) {
    const QString nonConfirme = prends();
    return nonConfirme.isEmpty() ? Texte : Texte + QStringLiteral("\r\n\r\n") + nonConfirme;
  };
  const encours::Bilan reprise = encours::Reprend(Module1::DataPath, Module1::FichierParam(Module1::DataPath));
  avertissements.Ajoute(reprise.avertissements);
  QStringList avis;
  avis << reprise.ecartes << reprise.termines << reprise.enAttente;

  sauvegarde::CopieFaite copie;
  {
    CopieEnCours enCours(*this, true);
    copie = sauvegarde::SauveDossierSansMessage(Module1::DataPath, cible, tables, enCours.Avance(), miseEnPage);
  }
  avertissements.Ajoute(copie.Avertissements);
  if (!copie.Message.isEmpty()) core::MsgBox(avecAvertissements(copie.Message), copie.Style, core::NomProgramme);
  if (copie.Arretee) {
    core::MsgBox(avecAvertissements(QStringLiteral("Sauvegarde arrêtée : aucun dossier n'a été créé.")),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return;
  }
  if (!copie.Faite) {
    // Its message said why; warnings no box took go to the log.
    platform::Consigne(avertissements);
    return;
  }
  const platform::ResultatEcriture place = modFiles::EcritCleIni(kXlPath, QStringLiteral("Backup"), cible, FichierParam());
  avertissements.Ajoute(place.avertissements);
  if (!place.fait) {
    core::MsgBox(avecAvertissements(QStringLiteral("La sauvegarde est faite dans ") + cible +
                     QStringLiteral(", mais son emplacement n'a pas pu être enregistré dans ") +
                                    FichierParam()),
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
    return;
  }
  if (!reprise.enAttente.isEmpty())
    avis << QStringLiteral("Cette sauvegarde garde ces enregistrements tels qu'ils étaient, avec leur relevé : "
                           "une restauration à partir d'elle les terminera d'après ses documents, ou dira "
                           "ce qui y manque.");
  const QString nonConfirme = prends();
  if (!nonConfirme.isEmpty()) avis << nonConfirme;
  core::MsgBox(modFiles::TexteMessage(26) + QStringLiteral(" ") + cible +
                   (avis.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + avis.join(QStringLiteral("\r\n\r\n"))),
               core::vbOKOnly | (reprise.enAttente.isEmpty() && nonConfirme.isEmpty() ? 0 : core::vbExclamation),
               core::NomProgramme);
}

void CadreSauvegarde::cmdRestore_Click() {
  if (bCopie_) return;
  // The folder box may hold the place of the backups rather than a backup: the dated folder the
  // last backup made there is then the one proposed (the question names it).
  QString derniere = DerniereSauvegarde();
  if (!derniere.isEmpty()) derniere = paths::resolve(derniere);
  const QString source = sauvegarde::SourceRestauration(Dir1.text().trimmed(), derniere, Module1::DataPath);
  const QString refus = sauvegarde::RefusRestauration(source, Module1::DataPath);
  if (!refus.isEmpty()) {
    core::MsgBox(refus, core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }
  if (core::MsgBox(modFiles::TexteMessage(27) + QStringLiteral(" ") + source + QStringLiteral(" ?"),
                   core::vbYesNo | core::vbQuestion, core::NomProgramme) != core::vbYes)
    return;
  sauvegarde::Restauration r;
  {
    CopieEnCours copie(*this, false);
    r = sauvegarde::Restaure(source, Module1::DataPath, copie.Avance());
  }
  if (!r.Entier) {
    // The data folder holds part of each content: the program ends without writing anything into
    // it, so that the next start ends the restore's work from what is there.
    core::MsgBox(QStringLiteral("La restauration à partir du dossier ") + source + QStringLiteral(" n'a pas été faite. ") +
                     r.Avis +
                     QStringLiteral("\r\n\r\nLe programme se ferme maintenant, sans rien écrire dans le dossier de "
                                    "données.\r\n") +
                     sauvegarde::TexteEchecs(r.echecs),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    Module1::FinSansEcrire();
  }
  if (!r.Fait) {
    // Where the data are when the restore could not put everything back.
    core::MsgBox(QStringLiteral("La restauration à partir du dossier ") + source +
                     (r.Avis.isEmpty() ? QStringLiteral(" n'a pas été faite : le dossier de données est resté "
                                                        "tel qu'il était.\r\n")
                                       : QStringLiteral(" n'a pas été faite. ") + r.Avis + QStringLiteral("\r\n")) +
                     sauvegarde::TexteEchecs(r.echecs),
                 core::vbOKOnly | core::vbCritical, core::NomProgramme);
    return;
  }

  // The company is read again from the restored files, as a change of data folder does; the
  // tables in memory, the journal included, are emptied and read again at their next use.
  const QString dossier = Module1::DataPath;
  const bool recharge = Module1::ChangeDossier(dossier, dossier == Module1::MainPath);
  // The currency is read again from the restored settings at its next use.
  Module1::monnaie = {};
  // The documents kept and the numbering brought past them, before the main window reads the
  // company again: its start-up check then finds the numbering right, and says nothing of an
  // interrupted save that never happened.
  // The saves the backup noted as unfinished, carried into the restored folder, completed now
  // from the restored documents as a start completes them; what cannot be is said with its
  // document, and stays noted for the next save or start.
  QStringList enregistrements;
  if (!r.Releve.isEmpty()) enregistrements << r.Releve;
  if (recharge) {
    const encours::Bilan b = encours::Reprend(dossier, Module1::FichierParam(dossier));
    platform::Consigne(b.avertissements);
    enregistrements << b.ecartes << b.abandonnes << b.termines << b.enAttente;
  }
  QString gardes = DocumentsGardes(source, dossier);
  if (recharge)
    if (settings::PagePrincipale* m = settings::Page()) m->Form_Load();
  if (!gardes.isEmpty()) gardes.prepend(QStringLiteral("\r\n\r\n"));
  // The backup's paths of its own data folder, now this folder's: nothing left undone.
  if (!r.Remplaces.empty()) {
    QStringList l;
    for (const sauvegarde::Echec& e : r.Remplaces)
      l << e.Chemin + QStringLiteral(" est remplacé par ") + e.Raison;
    gardes.prepend(QStringLiteral("\r\n\r\nLes chemins que la sauvegarde donnait à son propre dossier "
                                  "de données sont remplacés par ceux de ce dossier, où ses fichiers "
                                  "sont restaurés :\r\n") +
                   l.join(QStringLiteral("\r\n")));
  }
  if (!enregistrements.isEmpty()) gardes += QStringLiteral("\r\n\r\n") + enregistrements.join(QStringLiteral("\r\n\r\n"));
  // What the restore could not remove of its own work, and when it will be.
  if (!r.Avis.isEmpty()) gardes += QStringLiteral("\r\n\r\n") + r.Avis;
  QString ecarts;
  if (!r.Reserves.empty())
    ecarts += QStringLiteral("\r\n\r\nCes éléments de la sauvegarde portent un nom que le programme "
                             "réserve à son propre travail ; ils n'ont pas été repris :\r\n") +
              sauvegarde::TexteEchecs(r.Reserves);
  if (!r.Doubles.empty())
    ecarts += QStringLiteral("\r\n\r\nCes fichiers de la sauvegarde portent le nom d'un autre fichier "
                             "qu'elle contient ; chacun a été gardé à côté de lui :\r\n") +
              sauvegarde::TexteEchecs(r.Doubles);
  if (r.Refus.empty() && ecarts.isEmpty())
    core::MsgBox(modFiles::TexteMessage(28) + source + gardes,
                 core::vbOKOnly | (gardes.isEmpty() ? 0 : core::vbInformation), core::NomProgramme);
  else
    core::MsgBox(QStringLiteral("La restauration à partir du dossier ") + source +
                     (r.Refus.empty()
                          ? QStringLiteral(" est faite.")
                          : QStringLiteral(" est faite, sauf ces éléments, qui n'ont pas été écrits car "
                                           "ils se trouvent hors du dossier de données ou ne sont pas "
                                           "des fichiers ordinaires :\r\n") +
                                sauvegarde::TexteEchecs(r.Refus)) +
                     ecarts + gardes,
                 core::vbOKOnly | core::vbExclamation, core::NomProgramme);
  // The settings window closes without its OK: what it shows predates the restore.
  if (ui::Form* f = fraBackup.form()) f->Unload();
}

void CadreSauvegarde::cmdReinitialise_Click() {
  if (bCopie_) return;
  const QString refus =
      sauvegarde::RefusReinitialisation(sauvegarde::DossiersAnnee(), Module1::DataPath,
                                        Module1::AnneeDossiers, Module1::TablesPath);
  if (!refus.isEmpty()) {
    core::MsgBox(QStringLiteral("Réinitialisation impossible : ") + refus,
                 core::vbOKOnly | core::vbCritical, QStringLiteral("Réinitialisation"));
    return;
  }
  if (core::MsgBox(QStringLiteral("Ceci supprimera définitivement tous les Devis et Factures de "
                                  "l'année ") +
                       Module1::AnneeDossiers + QStringLiteral(",\r Etes-vous sûr ?"),
                   core::vbYesNo, QStringLiteral("Réinitialisation")) != core::vbYes)
    return;
  QString refusTardif;
  sauvegarde::Supprimes bilan;
  const QString annee = Module1::AnneeDossiers;
  const sauvegarde::Echecs echecs = sauvegarde::ReinitialiseAnnee(&refusTardif, &bilan);
  // The reset ends by saying what it deleted, and what it could not.
  if (!refusTardif.isEmpty())
    core::MsgBox(QStringLiteral("Réinitialisation impossible : ") + refusTardif,
                 core::vbOKOnly | core::vbCritical, QStringLiteral("Réinitialisation"));
  else if (!echecs.empty())
    core::MsgBox(sauvegarde::TexteSupprimes(bilan, annee) +
                     QStringLiteral("\r\n\r\nCes fichiers n'ont pas pu être supprimés :\r\n") +
                     sauvegarde::TexteEchecs(echecs),
                 core::vbOKOnly | core::vbCritical, QStringLiteral("Réinitialisation"));
  else
    core::MsgBox(sauvegarde::TexteSupprimes(bilan, annee), core::vbOKOnly | core::vbInformation,
                 QStringLiteral("Réinitialisation"));
}
