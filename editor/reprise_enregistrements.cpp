// The completion at the start of what a stopped save or move left (ReprendEnregistrements).
#include "editor/reprise_enregistrements.h"

#include "core/Module1.h"
#include "core/Module1_dossiers.h"
#include "core/modFiles.h"
#include "core/modFiles_etat.h"
#include "document/documents_etat.h"
#include "document/enregistrement_en_cours.h"
#include "document/fichiers_documents.h"
#include "document/numerotation.h"
#include "platform/fichier_propre.h"
#include "ui/dialogs.h"

namespace modFiles {

// What was set aside in the data folder (and, with Etats, the state folders of the year, where
// twins are set aside), found to be said, then named (platform/fichier_propre.h): by this process,
// or by one that stopped before it said so.
platform::propre::Ecarts TrouveLesEcarts(bool Etats) {
  platform::propre::Ecarts e;
  e.Trouve(Module1::DataPath);
  if (Etats && !Module1::AnneeDossiers.isEmpty())
    for (int famille = 1; famille <= 2; ++famille)
      for (int etat = 1; etat <= 3; ++etat) e.Trouve(DossierEtat(Module1::AnneeDossiers, famille, etat));
  return e;
}

void ReprendEnregistrements() {
  if (Module1::AnneeDossiers.isEmpty()) return;
  QStringList notes;
  const QString param = Module1::FichierParam(Module1::DataPath);
  for (int famille = 1; famille <= 2; ++famille)
    notes << etatdoc::ResoutTousDoublons(famille, Module1::AnneeDossiers);
  // The saves a stop or a failed write left unfinished: their counters and journal rows.
  const encours::Bilan bilan = encours::Reprend(Module1::DataPath, param);
  platform::Consigne(bilan.avertissements);
  notes << bilan.abandonnes << bilan.termines << bilan.enAttente;
  for (int famille = 1; famille <= 2; ++famille) {
    // A counter still behind a number saved in the folder year: lowered by hand, or the folder's
    // documents copied in; a stopped save was completed above. Said without a cause.
    const QString prefixe = famille == 1 ? SuffixeND : SuffixeNF;
    const long long suivant = etatdoc::RattrapeNumero(famille, Module1::AnneeDossiers, prefixe, param);
    if (suivant > 0)
      notes << QStringLiteral("Le compteur des %1 était en retard sur le numéro %2, déjà enregistré : "
                              "le prochain numéro sera %3.")
                   .arg(famille == 1 ? QStringLiteral("devis") : QStringLiteral("factures"),
                        numerotation::Compose(prefixe, Module1::AnneeDossiers, suivant - 1))
                   .arg(suivant);
  }
  // What was set aside, said first, and named only once the box was shown.
  platform::propre::Ecarts ecarts = TrouveLesEcarts(true);
  notes = ecarts.Phrases() + notes;
  if (!notes.isEmpty())
    ui::MsgBox(notes.join(QStringLiteral("\r\n\r\n")), ui::vbOKOnly | ui::vbInformation);
  ecarts.Nomme();
}

}  // namespace modFiles
