// The paid invoices of the years the statistics read, for the statistics benchmarks.
#include "common/datagen_stat.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

#include "core/Module1.h"
#include "document/fichiers_documents.h"
#include "document/statistiques.h"
#include "document/vur.h"
#include "platform/regional.h"

namespace bench {

namespace {

const char* const kNoms[] = {"Atelier", "Boulangerie", "Garage", "Cabinet", "Menuiserie",
                             "Pharmacie", "Librairie", "Hôtel", "Ferme", "Imprimerie"};
const char* const kVilles[] = {"Strasbourg", "Lyon", "Nantes", "Lille", "Rennes", "Dijon",
                               "Tours", "Metz", "Brest", "Annecy", "Nîmes", "Colmar"};
const char* const kVendeurs[] = {"Alice", "Bruno", "Claire"};

}  // namespace

bool GenereFacturesPayees(const QString& dossier, const OptionsFactures& o, QString* erreur) {
  namespace rg = platform::regional;
  QRandomGenerator hasard(o.graine);
  const QDate aujourdhui = rg::today();
  const int annee = o.annee > 0 ? o.annee : aujourdhui.year();
  // The folder words of the data folder's interface-language file.
  const QString ancienDossier = Module1::DataPath, ancienneLangue = Module1::FichierLangue;
  Module1::DataPath = dossier;
  Module1::FichierLangue = dossier + QStringLiteral("/LangueF.ini");
  bool ok = true;
  int numero = 0;
  // The years the statistics window reads, up to this one.
  const int premiere = statistiques::AnneesLues(QDate(annee, 1, 1)).premiere;
  for (int y = premiere; ok && y <= annee; ++y) {
    // The days of the year up to today: a year still to come gets no invoice.
    const QDate premier(y, 1, 1);
    const qint64 jours = std::min(premier.daysTo(QDate(y, 12, 31)), premier.daysTo(aujourdhui)) + 1;
    if (jours <= 0) continue;
    const QString payees = modFiles::DossierEtat(QString::number(y), 2, 3);
    if (!QDir().mkpath(payees)) {
      if (erreur) *erreur = QStringLiteral("Impossible de créer ") + payees;
      ok = false;
      break;
    }
    for (int k = 0; k < o.parAn; ++k) {
      const QDate date = premier.addDays(hasard.bounded(jours));
      const int c = hasard.bounded(o.clients);
      vur::Document d;
      d.Info[0] = QStringLiteral("%1 %2 %3")
                      .arg(QString::fromUtf8(kNoms[c % 10]), QString::fromUtf8(kVilles[(c / 10) % 12]))
                      .arg(c / 120 + 1);
      d.Info[1] = QStringLiteral("%1 rue des Lilas").arg(c + 1);
      d.Info6 = d.Info[0];  // the client key: its name
      d.Type = QStringLiteral("1");
      d.Etat = QStringLiteral("3");
      d.NFacture = QStringLiteral("F-%1-%2").arg(y).arg(++numero);
      // Written as a saved document holds them whatever the settings of the machine that runs the
      // generator: the date as dd/MM/yyyy, the prices with a decimal comma.
      d.Date = date.toString(QStringLiteral("dd/MM/yyyy"));
      d.Vendeur = QString::fromUtf8(kVendeurs[hasard.bounded(3)]);
      d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
      for (int i = 0; i < o.lignes; ++i) {
        vur::LigneDocument l;
        const int a = hasard.bounded(o.articles);
        l.Art = QStringLiteral("ART-%1").arg(a + 1);
        l.Descr = QStringLiteral("Article %1").arg(a + 1);
        l.Unit = QString::number(5 + a % 97 + (a % 4) * 0.25, 'g', 15).replace(u'.', u',');
        l.Quant = QString::number(1 + hasard.bounded(10));
        l.Tva = QString::number(a % 3);
        d.Lignes.push_back(l);
      }
      QFile f(payees + QStringLiteral("/%1_%2_%3.vur")
                           .arg(d.Info6, d.NFacture, date.toString(QStringLiteral("yyyyMMdd"))));
      if (!f.open(QIODevice::WriteOnly) || f.write(vur::Ecrit(d)) < 0) {
        if (erreur) *erreur = QStringLiteral("Impossible d'écrire ") + f.fileName();
        ok = false;
        break;
      }
    }
  }
  Module1::DataPath = ancienDossier;
  Module1::FichierLangue = ancienneLangue;
  return ok;
}

}  // namespace bench
