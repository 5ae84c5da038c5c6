// A settling payment on a 60,000-row journal, as the user meets it (target under 40 ms): the open
// invoice waits for payment, the editor's payment dialog is open on it with the balance typed,
// and OK is timed from the click to the last repaint: the payment booked, the invoice row put in
// its paid state, the document saved into the paid folder and the window showing it. Repeated,
// and the first in a new process.
//
// No cache answers for the journal: before each measure the journal file is put back as it was
// (a new file) and the journal's kept read is dropped, so that the program reads and decodes the
// whole file again, as after a change made elsewhere. Beside, the journal service alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "document/journal_paiements.h"
#include "document/journal_service.h"
#include "document/vur.h"
#include "editor/enregistrement_document.h"
#include "editor/frmMain.h"
#include "payments/frmNewPaiement.h"
#include "platform/regional.h"
#include "ui/dialogs.h"

namespace {

namespace rg = platform::regional;

// The user answers every box with its first button (OK, Yes: move the invoice, acknowledge the
// save) and the modal wait of the payment dialog returns at once: the measure clicks OK itself.
struct Reponses : ui::QtDialogs {
  int boites = 0;
  int msgBox(const QString&, int buttons, const QString&) override {
    ++boites;
    return ui::msgBoxAnswers(buttons).front();
  }
  void runModal(ui::Form&) override {}
};
Reponses& Boites() {
  static Reponses r;
  return r;
}

QString Numero() { return QStringLiteral("F-%1-90001").arg(rg::today().year()); }

// The invoice waiting for payment: client C7, 12 lines at the three rates.
vur::Document Facture() {
  vur::Document d;
  d.Info = {QStringLiteral("Atelier Nord"), QStringLiteral("Service achats"),
            QStringLiteral("3 rue des Lilas"), QStringLiteral("67000 Strasbourg"), QString(),
            QStringLiteral("France")};
  d.Info6 = QStringLiteral("C7");
  d.Type = QStringLiteral("1");
  d.Etat = QStringLiteral("1");
  d.NFacture = Numero();
  d.Date = rg::dateToText(rg::today());
  d.Vendeur = QStringLiteral("Alice");
  d.Taux = {QStringLiteral("20"), QStringLiteral("5,5"), QStringLiteral("10")};
  for (int k = 0; k < 12; ++k) {
    vur::LigneDocument l;
    l.Art = QStringLiteral("ART-%1").arg(k + 1);
    l.Descr = QStringLiteral("Pose %1").arg(k + 1);
    l.Unit = QString::number(10 + k * 7) + QStringLiteral(",35");
    l.Quant = QString::number(1 + k % 4);
    l.Tva = QString::number(k % 3);
    d.Lignes.push_back(l);
  }
  return d;
}

// The state-2 folder's file of the invoice, and the one it moves to when paid.
QString FichierEnAttente() {
  return Module1::DossiersFactures[2] + QStringLiteral("/C7_%1_%2.vur")
                                            .arg(Numero(), rg::formatDate(rg::today(), QStringLiteral("yyyyMMdd")));
}
QString FichierPaye() { return Module1::DossiersFactures[3] + u'/' + QFileInfo(FichierEnAttente()).fileName(); }

// What the event loop does between two user actions.
void PasseEvenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The data folder: the generated tables with a journal of 60,000 rows, then the invoice saved
// once by the editor in its second state (its file and its journal row); the bytes of the journal
// and of the document file at that point are what every measure starts from.
struct Dossier {
  QTemporaryDir dir;
  QByteArray journal, document;
  Dossier() {
    bench::OptionsDonnees o;
    o.clients = 2000;
    o.articles = 50;
    bench::PrepareDossier(dir.path(), o);
    ui::setDialogs(&Boites());
    QString annee;
    Module1::CreeRepAnnee(annee);
    QFile f(FichierEnAttente());
    if (f.open(QIODevice::WriteOnly)) f.write(vur::Ecrit(Facture()));
    f.close();
    FrmMain& m = frmMain.get();
    m.Show();
    if (!m.OuvreFichier(FichierEnAttente(), false) || !m.EnregistrerDoc()) std::abort();
    journal = Contenu(Module1::FichierJournal);
    document = Contenu(FichierEnAttente());
  }
  static QByteArray Contenu(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

void Ecrit(const QString& p, const QByteArray& b) {
  QFile::remove(p);
  QFile f(p);
  if (f.open(QIODevice::WriteOnly)) f.write(b);
}

// The files as they were before the payment: the journal, the document in the state-2 folder.
void RemetFichiers() {
  Ecrit(Module1::FichierJournal, D().journal);
  QFile::remove(FichierPaye());
  Ecrit(FichierEnAttente(), D().document);
}

// The journal's kept read dropped: the next read of the journal reads and decodes the whole file.
void OublieJournal() { modCSV::LoadCSV(Module1::TablesPath + QStringLiteral("/absent.csv"), 4); }

// The invoice opened in the editor (as its "Ouvrir" command opens it) and the payment dialog open
// on it, the first way of payment of its list chosen and the balance typed.
FrmNewPaiement& OuvreDialogue(FrmMain& m) {
  Module1::bModifie = false;
  m.OuvreFichier(FichierEnAttente(), false);
  PasseEvenements();
  m.NouveauPaiement();
  FrmNewPaiement& d = frmNewPaiement.get();
  d.Show();
  if (d.cmbModeP.listCount() > 0) d.cmbModeP.setListIndex(0);
  d.txtPaiement[8].setText(d.txtPaiement[6].text());
  PasseEvenements();
  OublieJournal();
  return d;
}

// The payment booked and the invoice saved into its paid folder.
bool Regle(FrmMain& m) {
  return !frmNewPaiement.isLoaded() && m.cmbEtat.listIndex() == 2 && QFile::exists(FichierPaye()) &&
         !QFile::exists(FichierEnAttente());
}

void PaiementSoldant(benchmark::State& state) {
  D();
  FrmMain& m = frmMain.get();
  for (auto _ : state) {
    state.PauseTiming();
    RemetFichiers();
    FrmNewPaiement& d = OuvreDialogue(m);
    state.ResumeTiming();
    d.cmdOk.click();
    PasseEvenements();
    state.PauseTiming();
    // A measure whose result is wrong ends the benchmark: timing is not resumed after an error.
    if (!Regle(m)) {
      state.SkipWithError("the payment did not settle the invoice");
      break;
    }
    state.ResumeTiming();
  }
}

// The journal service alone, beside: the payment row and the invoice row in its paid state, read
// and written on the 60,000-row journal.
void ServicePaiement(benchmark::State& state) {
  D();
  FrmMain& m = frmMain.get();
  Module1::bModifie = false;
  m.OuvreFichier(FichierEnAttente(), false);
  const payments::ValeursFacture v = modFiles::ValeursJournal(vur::Ecrit(m.DocumentFenetre()), 3);
  journal::PaiementEditeur p{rg::dateToText(rg::today()), v.Numero, v.Client, v.Vendeur,
                             QStringLiteral("Virement"), v.Brut, v.TVA1, v.TVA2, v.TVA3, v.Net, v.Net};
  const QString ligne = journal::LignePaiementEditeur(p);
  for (auto _ : state) {
    state.PauseTiming();
    RemetFichiers();
    OublieJournal();
    state.ResumeTiming();
    if (!journal::EnregistrePaiement(ligne, &v)) state.SkipWithError("the payment was not booked");
  }
}

// In a new process: the main window on the folder with the invoice open and the dialog open;
// the click on OK timed.
double PremierPaiementMesure(const QStringList& a) {
  if (a.size() != 1) return -1;
  bench::PointeDossier(a[0]);
  ui::setDialogs(&Boites());
  QString annee;
  Module1::CreeRepAnnee(annee);
  FrmMain& m = frmMain.get();
  m.Show();
  PasseEvenements();
  FrmNewPaiement& d = OuvreDialogue(m);
  QElapsedTimer t;
  t.start();
  d.cmdOk.click();
  PasseEvenements();
  const qint64 ns = t.nsecsElapsed();
  return Regle(m) ? ns / 1e9 : -1;
}

void PremierPaiement(benchmark::State& state) {
  D();
  for (auto _ : state) {
    RemetFichiers();
    state.SetIterationTime(bench::MesureNouveauProcessus(state, "paiement", {D().dir.path()}));
  }
}

}  // namespace

BENCHMARK(PaiementSoldant)->Unit(benchmark::kMillisecond);
BENCHMARK(ServicePaiement)->Unit(benchmark::kMillisecond);
BENCHMARK(PremierPaiement)
    ->UseManualTime()
    ->Iterations(bench::Fois(5))
    ->Repetitions(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("paiement"), PremierPaiementMesure);
  return bench::LanceBenchmarks(argc, argv, [] {
    frmNewPaiement.reset();
    frmMain.reset();
  });
}
