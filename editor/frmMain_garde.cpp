// The document kept when the system ends the program (a logout, a shutdown): its unsaved changes
// written into the data folder at the end, offered again at the next start.
#include <QFileInfo>

#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "core/modOrthographe.h"
#include "document/document_garde.h"
#include "document/vur.h"
#include "editor/frmMain.h"
#include "editor/document_fenetre.h"
#include "platform/fichier_propre.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/regional.h"
#include "ui/dialogs.h"

namespace paths = platform::paths;

namespace {

// The document in words: its kind, number and client.
QString Designation(const vur::Document& d) {
  const QString genre = d.Type == QLatin1String("1")   ? QStringLiteral("la facture")
                        : d.Type == QLatin1String("0") ? QStringLiteral("le devis")
                                                       : QStringLiteral("le document");
  QString t = d.NFacture.isEmpty() ? genre + QStringLiteral(" sans numéro") : genre + u' ' + d.NFacture;
  const QString client = d.Info6.isEmpty() ? d.Info[0] : d.Info6;
  if (!client.isEmpty()) t += QStringLiteral(" du client « %1 »").arg(client);
  return t;
}

}  // namespace

bool FrmMain::GardeDocument(QString* Erreur) {
  if (Module1::DataPath.isEmpty() || !modFiles::DonneesSaisies(*this)) return true;
  garde::Garde g;
  g.octets = vur::Ecrit(DocumentFenetre());
  // What the document's file holds already is not kept: a save just made (its message still
  // open, or what it completes at the next start) leaves nothing to offer.
  if (QByteArray surDisque; !FichierDocument.isEmpty() &&
                            platform::readRegularFile(FichierDocument, surDisque, vur::TailleMax, nullptr) &&
                            surDisque == g.octets)
    return true;
  g.fichier = FichierDocument;
  g.quand = QDateTime::currentDateTime();
  return garde::Ecrit(Module1::DataPath, g, Erreur);
}

void FrmMain::ProposeDocumentGarde() {
  if (Module1::DataPath.isEmpty()) return;
  garde::Garde g;
  QString erreur;
  const garde::Etat etat = garde::Lit(Module1::DataPath, g, &erreur);
  if (etat == garde::Etat::Aucun) return;
  if (etat == garde::Etat::Ecarte) {
    // Said now, as it was moved, then named (platform/fichier_propre.h).
    platform::propre::Ecarts ecarts;
    ecarts.Trouve(Module1::DataPath);
    if (!ecarts.Phrases().isEmpty())
      ui::MsgBox(ecarts.Phrases().join(QStringLiteral("\r\n\r\n")), ui::vbOKOnly | ui::vbInformation);
    ecarts.Nomme();
    return;
  }
  // Something that is no kept document stands there: said as what it is.
  if (etat == garde::Etat::Bloque) {
    erreur[0] = erreur[0].toUpper();
    ui::MsgBox(erreur + u'.', ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  const QString chemin = garde::Chemin(Module1::DataPath);
  if (etat == garde::Etat::Illisible) {
    ui::MsgBox(QStringLiteral("Un document gardé à l'arrêt du programme se trouve dans « %1 », mais il "
                              "ne peut pas être lu : %2. Il est laissé à sa place.")
                   .arg(chemin, erreur),
               ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  const vur::Lecture lu = vur::Analyse(g.octets);
  const QString quand = g.quand.isValid()
                            ? QStringLiteral(" le %1 à %2").arg(platform::regional::dateToText(g.quand.date()),
                                                                 g.quand.time().toString(QStringLiteral("HH:mm")))
                            : QString();
  if (!lu.lu()) {
    ui::MsgBox(QStringLiteral("Un document gardé à l'arrêt du programme se trouve dans « %1 », mais il "
                              "ne peut pas être relu. Il est laissé à sa place.").arg(chemin),
               ui::vbOKOnly | ui::vbExclamation);
    return;
  }
  const int reponse =
      ui::MsgBox(QStringLiteral("Le programme a été arrêté par le système%1 alors qu'un document n'était "
                                "pas enregistré : %2. Ses modifications ont été gardées : rouvrir ce "
                                "document ?")
                     .arg(quand, Designation(lu.doc)),
                 ui::vbYesNo | ui::vbQuestion);
  // A new document that could not be started (its question answered Annuler) leaves the kept one
  // in its place, offered again at the next start.
  if (reponse == ui::vbYes && !NewFD(0)) return;
  if (reponse == ui::vbYes) {
    modOrthographe::bOrthoActif = false;
    modFiles::OuvreDocument(QString(), 0, lu.doc);
    // The file the document came from, when it is still there: its next save replaces it.
    FichierDocument = !g.fichier.isEmpty() && paths::exists(g.fichier) ? paths::resolve(g.fichier) : QString();
    lstArticles.setVisible(false);
    VScroll1.setValue(0);
    ColsWidth();
    Module1::bDateCode = true;
    DTPicker1_Change();
    Module1::bDateCode = false;
    modOrthographe::bOrthoActif = true;
    // Not saved: the document counts as changed, as it was.
    Module1::bModifie = true;
  }
  if (!garde::Efface(Module1::DataPath, &erreur))
    ui::MsgBox(QStringLiteral("Le document gardé n'a pas pu être supprimé : %1. Il sera proposé à "
                              "nouveau au prochain démarrage.").arg(erreur),
               ui::vbOKOnly | ui::vbExclamation);
}
