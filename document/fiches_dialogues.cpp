// The client and article dialogs' work on the tables.
#include "document/fiches_dialogues.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <sys/stat.h>

#include "core/Module1.h"
#include "core/modCSV.h"
#include "platform/atomicfile.h"
#include "platform/marche_dossier.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/regional.h"

namespace dialogues {

namespace {

// The in-memory table and its count as they were, put back when a write fails.
struct Sauvegarde {
  QStringList& Table;
  int& Nb;
  QStringList Avant = Table;
  int NbAvant = Nb;
  void Retablit() {
    Table = Avant;
    Nb = NbAvant;
  }
};

// Stores Ligne at Rang (from 1), growing the table to Rang rows when it is the next one.
void Place(QStringList& Table, int& Nb, int Rang, const QString& Ligne) {
  if (Table.isEmpty()) Table.append(QString());
  if (Rang > Nb) {
    while (Table.size() > Nb + 1) Table.removeLast();
    Table.append(Ligne);
    Nb = Rang;
  } else {
    Table[Rang] = Ligne;
  }
}

// The client's references replaced in place or appended; false when the table write failed
// (the table is then as it was). Not written at all when AjouteVide is false and the row would be new
// and empty.
bool EcritReferences(const fiches::LigneReference& Refs, bool AjouteVide) {
  QStringList& tab = Module1::TabReferences;
  int& nb = Module1::NbReferences;
  const int rang = RangReference(tab, nb, Refs.IdClient);
  if (rang == 0 && !AjouteVide && Refs.IdClient.isEmpty() && Refs.Ref1.isEmpty() &&
      Refs.Ref2.isEmpty() && Refs.Ref3.isEmpty())
    return true;
  Sauvegarde avant{tab, nb};
  Place(tab, nb, rang > 0 ? rang : nb + 1, Refs.Ligne());
  if (modCSV::SaveCSV(tab, Module1::FichierReferences, 9)) return true;
  avant.Retablit();
  return false;
}

}  // namespace

QString NumeroAuto(const QStringList& Table, int Nb) {
  qint64 a = 0;
  bool nombre = false;  // a key reads as a number
  QString plusGrande;   // the key of the greatest number
  const int fin = std::min<qsizetype>(Nb, Table.size() - 1);
  for (int r = 1; r <= fin; ++r) {
    const QStringView champ = Module1::ChampVue(1, Table.at(r));
    if (champ.isEmpty()) continue;
    const auto v = platform::regional::toDouble(champ.toString());
    if (!v || !std::isfinite(*v)) continue;
    nombre = true;
    const double arrondi = std::nearbyint(*v);  // the default rounding mode: a half to even
    if (arrondi > std::numeric_limits<qint32>::max() || arrondi < 0) continue;
    if (arrondi > static_cast<double>(a) || plusGrande.isEmpty()) {
      a = std::max(a, static_cast<qint64>(arrondi));
      plusGrande = champ.trimmed().toString();
    }
  }
  if (nombre) {
    // "007" is followed by "008": the zeros in front are kept when the key is digits only.
    static const QRegularExpression chiffres(QStringLiteral("^0[0-9]*$"));
    const QString suivant = QString::number(a + 1);
    return chiffres.match(plusGrande).hasMatch() ? suivant.rightJustified(plusGrande.size(), u'0')
                                                 : suivant;
  }
  // Keys made of a prefix and a number ("C01", "C02"): the next number after the same prefix, as
  // wide ("C03"). The prefix most keys share, the later one between two as common.
  static const QRegularExpression forme(QStringLiteral("^(.*[^0-9])([0-9]{1,9})$"));
  struct Forme {
    int cles = 0;
    qint64 plusGrand = 0;
    qsizetype largeur = 0;
  };
  QHash<QString, Forme> formes;
  QString choisie;
  for (int r = 1; r <= fin; ++r) {
    const QRegularExpressionMatch m =
        forme.match(Module1::ChampVue(1, Table.at(r)).trimmed().toString());
    if (!m.hasMatch()) continue;
    Forme& f = formes[m.captured(1)];
    const qint64 n = m.captured(2).toLongLong();
    if (n > f.plusGrand || f.cles == 0) f.largeur = m.capturedLength(2);
    f.plusGrand = std::max(f.plusGrand, n);
    ++f.cles;
    const Forme c = formes.value(choisie);
    if (choisie.isNull() || f.cles >= c.cles) choisie = m.captured(1);
  }
  if (choisie.isNull()) return QStringLiteral("1");
  const Forme f = formes.value(choisie);
  return choisie + QString::number(f.plusGrand + 1).rightJustified(f.largeur, u'0');
}

QString LigneClientDialogue(const fiches::FicheClient& Fiche) {
  QString ligne = Fiche.Ligne();
  if (Fiche.Civilite == QLatin1String("X")) return ligne;
  fiches::FicheClient sans = Fiche;
  sans.Civilite.clear();
  ligne = sans.Ligne();
  ligne.chop(1);  // the empty tenth field and its ";"
  return ligne;
}

int RangReference(const QStringList& Table, int Nb, const QString& IdClient) {
  const int fin = std::min<qsizetype>(Nb, Table.size() - 1);
  for (int r = 1; r <= fin; ++r)
    if (Module1::ChampVue(1, Table.at(r)) == IdClient) return r;
  return 0;
}

IssueClient AjouteClient(const fiches::FicheClient& Fiche, const fiches::LigneReference& Refs) {
  QStringList& tab = Module1::TabClients;
  int& nb = Module1::NbClients;
  if (Fiche.Numero.trimmed().isEmpty()) return {Conclusion::SansNumero, 0};
  if (nb >= kMaxFiches) return {Conclusion::Limite, 0};
  const int fin = std::min<qsizetype>(nb, tab.size() - 1);
  for (int r = 1; r <= fin; ++r)
    if (Module1::ChampVue(1, tab.at(r)) == Fiche.Numero) return {Conclusion::Doublon, r};
  Sauvegarde avant{tab, nb};
  Place(tab, nb, nb + 1, LigneClientDialogue(Fiche));
  if (!modCSV::SaveCSV(tab, Module1::FichierClients, 2)) {
    avant.Retablit();
    return {Conclusion::EchecTable, 0};
  }
  const int rang = nb;
  if (!EcritReferences(Refs, false)) return {Conclusion::EchecReferences, rang};
  return {Conclusion::Enregistre, rang};
}

IssueClient EnregistreClient(int Rang, const fiches::FicheClient& Fiche,
                             const fiches::LigneReference& Refs) {
  QStringList& tab = Module1::TabClients;
  int& nb = Module1::NbClients;
  if (Rang < 1 || Rang > nb || Rang >= tab.size()) return {Conclusion::EchecTable, 0};
  Sauvegarde avant{tab, nb};
  tab[Rang] = LigneClientDialogue(Fiche);
  if (!modCSV::SaveCSV(tab, Module1::FichierClients, 2)) {
    avant.Retablit();
    return {Conclusion::EchecTable, Rang};
  }
  // Read back, so that the table holds what the file holds (encoded characters included).
  modCSV::LoadCSV(Module1::FichierClients, 2);
  if (!EcritReferences(Refs, true)) return {Conclusion::EchecReferences, Rang};
  return {Conclusion::Enregistre, Rang};
}

// ---- Articles ------------------------------------------------------------------------------------

PlaceArticle ChercheArticle(const QStringList& Table, int Nb, const QString& Reference) {
  const int fin = std::min<qsizetype>(Nb, Table.size() - 1);
  int libre = 0;
  for (int r = 1; r <= fin; ++r) {
    const QString& ligne = Table.at(r);
    if (Module1::ChampVue(1, ligne) == Reference) return {PlaceArticle::Trouve, r};
    if (libre == 0 && ligne.isEmpty()) libre = r;
  }
  if (libre > 0) return {PlaceArticle::Libre, libre};
  return {PlaceArticle::Nouveau, std::max(Nb, 0) + 1};
}

QString DossierImages() {
  return platform::paths::join(Module1::TablesPath, QStringLiteral("Images"));
}

namespace {

// The French words of a failed file call's cause.
QString Raison(int err) {
  const QString refus = platform::chemin_donnees::RaisonRefus(err);
  return refus.isEmpty() ? platform::RaisonEcriture(err) : refus;
}

}  // namespace

bool CopieImage(const QString& Source, const QString& Reference, QString& Cible, QString* Erreur) {
  Cible = fiches::CibleImage(DossierImages(), Reference, Source);
  const auto echec = [&](const QString& Message) {
    if (Erreur) *Erreur = Message;
    return false;
  };
  if (Cible.isEmpty())
    return echec(QStringLiteral("La référence « %1 » ne peut pas nommer un fichier image.").arg(Reference));
  // Its own picture chosen again, under whatever name, stays as it is: the same file on the disk,
  // the picture reached from the data folder's handle.
  struct stat source {}, place {};
  if (platform::statFile(Source, source) && platform::statFile(Cible, place) && source.st_dev == place.st_dev &&
      source.st_ino == place.st_ino) {
    Cible = Source;
    return true;
  }
  QString erreur;
  QByteArray octets;
  if (!Module1::CreeRepImages(&erreur) ||
      !platform::readRegularFile(Source, octets, platform::FileKind::Picture, &erreur) ||
      !platform::writeFileAtomic(Cible, octets, &erreur, platform::NomFichier::Compose))
    return echec(QStringLiteral("L'image n'a pas pu être copiée dans %1 : %2").arg(Cible, erreur));
  return true;
}

bool SupprimeImage(const QString& Reference, QString* Erreur) {
  const QString dossier = DossierImages();
  int cause = 0;
  const QString image = fiches::ImageArticle(dossier, Reference, &cause);
  if (image.isEmpty() && cause != 0) {
    if (Erreur)
      *Erreur = QStringLiteral("L'image de l'article « %1 » n'a pas été supprimée : le dossier des images « %2 » "
                               "ne peut pas être lu : %3.")
                    .arg(Reference, platform::paths::toNative(dossier), Raison(cause));
    return false;
  }
  if (image.isEmpty() || platform::paths::removeFile(image)) return true;
  cause = errno;
  if (Erreur)
    *Erreur = QStringLiteral("L'image « %1 » de l'article « %2 » n'a pas été supprimée : %3.")
                  .arg(image, Reference, Raison(cause));
  return false;
}

Conclusion StockeArticle(const PlaceArticle& Place_, const SaisieArticle& Saisie, QString* Erreur) {
  QStringList& tab = Module1::TabArticles;
  int& nb = Module1::NbArticles;
  if (Place_.Genre == PlaceArticle::Nouveau && nb >= kMaxFiches) return Conclusion::Limite;
  fiches::FicheArticle fiche = Saisie.Fiche;
  fiche.Libre.clear();
  if (Place_.Genre == PlaceArticle::Trouve && Place_.Rang < tab.size()) {
    const fiches::FicheArticle stockee = fiches::FicheArticle::Lit(tab.at(Place_.Rang));
    fiche.Libre = stockee.Libre;
    if (!Saisie.StockModifie) fiche.Stock = stockee.Stock;
  }
  Sauvegarde avant{tab, nb};
  Place(tab, nb, Place_.Genre == PlaceArticle::Nouveau ? nb + 1 : Place_.Rang, fiche.Ligne());
  if (!modCSV::SaveCSV(tab, Module1::FichierArticles, 1)) {
    avant.Retablit();
    return Conclusion::EchecTable;
  }
  auto echec = [&](const QString& Raison) {
    if (Erreur) *Erreur = Raison;
    return Conclusion::EchecImage;
  };
  QString erreur;
  if (!Saisie.Image.isEmpty()) {
    QString cible;
    if (!CopieImage(Saisie.Image, fiche.Reference, cible, &erreur)) return echec(erreur);
  } else if (Saisie.ImageSupprimee) {
    if (!SupprimeImage(fiche.Reference, &erreur)) return echec(erreur);
  }
  return Conclusion::Enregistre;
}

}  // namespace dialogues
