// STAND-IN (see standins_document_open.h): the document file search of the document files, and
// the open-document entry point that the journal window's search mode calls.
#include "editor/standins_document_open.h"

#include "core/Module1.h"
#include "payments/documents_etat.h"
#include "platform/paths.h"
#include "shell/frmMain.h"
#include "ui/dialogs.h"

namespace modFiles {

QString ChercheDocument(const QString& Numero, bool Devis, bool Etat1Seul, bool DossierSeul,
                        bool NomSeul) {
  if (Numero.isEmpty()) return {};
  const auto annee = etatdoc::AnneeNumero(Numero);
  if (!annee) return {};
  std::vector<QString> dossiers;
  if (Devis) {
    for (int e = 1; e <= 3; ++e) dossiers.push_back(Module1::DossiersDevis[e]);
  } else if (Etat1Seul) {
    dossiers.push_back(Module1::DossiersFactures[1]);
  } else {
    dossiers.push_back(Module1::DossiersFactures[2]);
    dossiers.push_back(Module1::DossiersFactures[3]);
  }
  for (const QString& d : dossiers) {
    const QString dossier = etatdoc::DossierAnnee(d, *annee);
    const QString nom = etatdoc::Index::global().Trouve(dossier, Numero);
    if (nom.isEmpty()) continue;
    if (NomSeul) return nom;
    if (DossierSeul) return dossier;
    return platform::paths::join(dossier, nom);
  }
  return {};
}

QStringList ListeDocuments(const QString& Dossier, int Annee) {
  const QString d = etatdoc::DossierAnnee(Dossier, QString::number(Annee));
  QStringList chemins;
  for (const QString& n : platform::paths::list(d, QStringLiteral("*.vur"),
                                                platform::paths::Kind::Files))
    chemins << platform::paths::join(d, n);
  return chemins;
}

bool DocumentExiste(const QString& Nom, int Famille, int Etat) {
  (void)Etat;
  for (int e = 1; e <= 3; ++e) {
    const QString d = Famille == 1 ? Module1::DossiersDevis[e] : Module1::DossiersFactures[e];
    if (!platform::paths::list(d, Nom + QStringLiteral(".vur"), platform::paths::Kind::Files)
             .isEmpty())
      return true;
  }
  return false;
}

bool OuvreDocument(const QString& Fichier, int Mode) {
  (void)Mode;
  ui::MsgBox(QStringLiteral("L'ouverture du document ") + Fichier +
                 QStringLiteral(" n'est pas encore disponible."),
             ui::vbInformation);
  return false;
}

}  // namespace modFiles

namespace entete {

void ChoisitEtat(int Index) {
  if (Index == Etat) return;
  Etat = Index;
  if (frmMain.isLoaded() && frmMain->ucNFact1.listIndex() == 1) Module1::bModifie = true;
}

void AfficheCommentaire(const QString& Texte) {
  Commentaire = Texte;
  bCommentaire = !Texte.isEmpty();
}

QString TestCar(const QString& Texte) {
  QString t = Texte;
  for (QChar c : QStringLiteral("/\\?!:*<>")) t.replace(c, u'_');
  t.remove(u'"');
  return t;
}

}  // namespace entete
