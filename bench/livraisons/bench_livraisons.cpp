// Deliveries and stock at the largest article table (32,767 articles): "OK" of the deliveries
// window on an invoice of 478 lines (the most a document holds), which saves the document and books every line's stock-out on
// the article table (target under 100 ms; under 200 ms on a table of 100,000 articles); the stock window opened, its list filled and painted
// (under 200 ms); a search keystroke in it, the selection moved and painted (under 20 ms); the
// delivery note of that invoice composed and written as a PDF on the program's PDF
// printer (under 500 ms). Each is timed first in a new process, as the user's first action, then
// repeated in this process. Run on a display (QT_QPA_PLATFORM=xcb) for the figures a user meets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "common/benchenv.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modCSV.h"
#include "docprint/modPrintCode_livraison.h"
#include "document/vur.h"
#include "lists/frmLivraison.h"
#include "editor/frmMain.h"
#include "lists/frmStock.h"
#include "platform/lanceur.h"
#include "print/clsPrint.h"
#include "print/printer.h"
#include "ui/dialogs.h"

namespace {

// The longest invoice the editor holds (478 lines).
constexpr int kLignes = vur::LignesMax;

// Every question is answered as a user going on would; nothing waits for a hand.
struct Reponses : ui::QtDialogs {
  int msgBox(const QString& t, int buttons, const QString&) override {
    if (qEnvironmentVariableIsSet("BRIX_BENCH_MESSAGES")) qWarning("%s", qPrintable(t));
    return (buttons & 7) == ui::vbYesNo || (buttons & 7) == ui::vbYesNoCancel ? ui::vbYes : ui::vbOK;
  }
};

QString Facture(const QString& dossier) { return dossier + QStringLiteral("/livraisons.vur"); }

// The data folder and an invoice of 478 lines over articles spread through the table.
struct Dossier {
  QTemporaryDir dir;
  explicit Dossier(int nbArticles = 32767) {
    bench::OptionsDonnees o;
    o.articles = nbArticles;
    o.clients = 50;
    o.lignesJournal = 50;
    bench::PrepareDossier(dir.path(), o);
    const QStringList articles = bench::GenereArticles(o.articles, o.graine);
    vur::Document d;
    d.Info = {QStringLiteral("Atelier Nord"), QString(), QStringLiteral("3 rue des Lilas"),
              QStringLiteral("67000 Strasbourg"), QString(), QString()};
    d.Info6 = d.Info[0];
    d.Type = QStringLiteral("1");
    d.NFacture = QStringLiteral("F-%1-0042").arg(QDate::currentDate().year());
    d.Date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.Etat = QStringLiteral("0");
    for (int k = 0; k < kLignes; ++k) {
      vur::LigneDocument l;
      l.Art = Module1::ChampArt(1, articles[1 + (k * 67) % o.articles]);
      l.Descr = QStringLiteral("Livraison partielle %1").arg(k + 1);
      l.Unit = QStringLiteral("12,5");
      l.Quant = QString::number(2 + k % 5) + QStringLiteral(" pce");
      l.Tva = QStringLiteral("1");
      d.Lignes.push_back(l);
    }
    QFile f(Facture(dir.path()));
    if (f.open(QIODevice::WriteOnly)) f.write(vur::Ecrit(d));
  }
};

Dossier& D() {
  static Dossier d;
  return d;
}

// The same invoice over an article table of 100,000 rows.
Dossier& G() {
  static Dossier d(100000);
  return d;
}

// The invoice's saved files of an earlier run removed: each run starts from the invoice as
// typed, never saved (a saved file of its number would be another document to this one).
void Nettoie(const QString& dossier) {
  QDirIterator it(dossier, {QStringLiteral("*.vur")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    if (f != Facture(dossier)) QFile::remove(f);
  }
}

void Prepare(const QString& dossier) {
  bench::PointeDossier(dossier);
  static Reponses reponses;
  ui::setDialogs(&reponses);
  lanceur::installe({[](const QString& p) { return p; },
                     [](const QString&, const QStringList&) { return true; }, {}});
  modCSV::LoadCSV(Module1::FichierArticles, 1);
}

// What the event loop does after a user action: layout and paint of the window.
void Peint(QWidget* w) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  if (w) w->repaint();
}

// The user reads the window for a moment before the next action.
void Lit(int ms = 300) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

double Secondes(QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// The main window with the invoice open.
FrmMain& Principale(const QString& dossier) {
  FrmMain& m = frmMain.get();
  m.Show();
  Module1::bModifie = false;
  m.OuvreFichier(Facture(dossier), false);
  Module1::bModifie = false;
  return m;
}

// The deliveries window open over the invoice with a new stock-out on every line (Pas alternates
// between rounds so that every OK books every line).
FrmLivraison& Livraisons(int Pas) {
  FrmLivraison& f = frmLivraison.get();
  f.Show();
  f.cmdComplete_Click();
  for (int i = 0; i < f.Saisie->NbLignes(); ++i)
    f.Saisie->ChangeSortie(i, QString::number(1 + (i + Pas) % 3));
  Peint(f.widget());
  return f;
}

// An article number near the end of the table, typed as a search.
QString Recherche() {
  return Module1::ChampArt(1, Module1::TabArticles.value(Module1::NbArticles - 3)).left(6);
}

FrmStock& Stock() {
  FrmStock& s = frmStock.get();
  s.Show();
  Peint(s.lstArticles.widget());
  return s;
}

QString BonPDF(FrmMain& m) {
  const QString fichier = QDir::temp().filePath(QStringLiteral("bon_livraison_bench.pdf"));
  QFile::remove(fichier);
  modPrint::ChoisitPrinter(modPrint::kPDF24);
  modPrint::FichierPDFSuivant(fichier);
  modPrintCode::ImprimeBonLivraison(m.MiseEnPageImprimee(), Module1::Livraisons, false, true, 1,
                                    true, &m);
  return QFileInfo(fichier).size() > 1000 ? fichier : QString();
}

// ---- Measures of a new process: the argument is the data folder -------------------------------

double PremierOK(const QStringList& a) {
  Prepare(a.value(0));
  FrmMain& m = Principale(a.value(0));
  FrmLivraison& f = Livraisons(0);
  Lit();
  QElapsedTimer t;
  t.start();
  const bool ok = f.cmdSave_Click();
  Peint(m.widget());
  const double s = Secondes(t);
  return ok && m.txtN.Count() == kLignes ? s : -1;
}

double PremierStock(const QStringList& a) {
  Prepare(a.value(0));
  QElapsedTimer t;
  t.start();
  FrmStock& s = Stock();
  const double d = Secondes(t);
  return s.lstArticles.listCount() == Module1::NbArticles ? d : -1;
}

double PremiereRecherche(const QStringList& a) {
  Prepare(a.value(0));
  FrmStock& s = Stock();
  const QString texte = Recherche();
  Lit();
  QElapsedTimer t;
  t.start();
  s.txtN[1].setText(texte);
  Peint(s.lstArticles.widget());
  const double d = Secondes(t);
  return s.lstArticles.listIndex() >= 0 ? d : -1;
}

double PremierBon(const QStringList& a) {
  Prepare(a.value(0));
  FrmMain& m = Principale(a.value(0));
  Livraisons(0).cmdSave_Click();
  Lit();
  QElapsedTimer t;
  t.start();
  const QString pdf = BonPDF(m);
  const double s = Secondes(t);
  return pdf.isEmpty() || m.txtN.Count() != kLignes ? -1 : s;
}

void NouveauProcessus(benchmark::State& state, const char* mesure) {
  Dossier& d = QByteArray(mesure).endsWith("_100000") ? G() : D();
  const QStringList a{d.dir.path()};
  for (auto _ : state) {
    Nettoie(d.dir.path());
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QString::fromLatin1(mesure), a));
  }
}

// ---- Repeated in this process ---------------------------------------------------------------------

void OKRepete(benchmark::State& state) {
  Nettoie(D().dir.path());
  Prepare(D().dir.path());
  FrmMain& m = Principale(D().dir.path());
  int pas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FrmLivraison& f = Livraisons(++pas);
    state.ResumeTiming();
    if (!f.cmdSave_Click()) {
      state.SkipWithError("OK stored nothing");
      break;
    }
    Peint(m.widget());
  }
}

void StockRepete(benchmark::State& state) {
  Prepare(D().dir.path());
  for (auto _ : state) {
    FrmStock& s = Stock();
    state.PauseTiming();
    s.Unload();
    state.ResumeTiming();
  }
}

void RechercheRepetee(benchmark::State& state) {
  Prepare(D().dir.path());
  FrmStock& s = Stock();
  const QString textes[2] = {Recherche(), Module1::ChampArt(1, Module1::TabArticles.value(2)).left(6)};
  int k = 0;
  for (auto _ : state) {
    s.txtN[1].setText(textes[++k % 2]);
    Peint(s.lstArticles.widget());
  }
  s.Unload();
}

void BonRepete(benchmark::State& state) {
  Nettoie(D().dir.path());
  Prepare(D().dir.path());
  FrmMain& m = Principale(D().dir.path());
  Livraisons(0).cmdSave_Click();
  for (auto _ : state)
    if (BonPDF(m).isEmpty() || m.txtN.Count() != kLignes) {
      state.SkipWithError("no PDF made");
      break;
    }
}

}  // namespace

BENCHMARK_CAPTURE(NouveauProcessus, ok, "ok")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, ok_100000, "ok_100000")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, stock, "stock")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, recherche, "recherche")
    ->UseManualTime()->Iterations(bench::Fois(5))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NouveauProcessus, bon, "bon")
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK(OKRepete)->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(10));
BENCHMARK(StockRepete)->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(10));
BENCHMARK(RechercheRepetee)->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(50));
BENCHMARK(BonRepete)->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(5));

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ok"), PremierOK);
  bench::EnregistreMesure(QStringLiteral("ok_100000"), PremierOK);
  bench::EnregistreMesure(QStringLiteral("stock"), PremierStock);
  bench::EnregistreMesure(QStringLiteral("recherche"), PremiereRecherche);
  bench::EnregistreMesure(QStringLiteral("bon"), PremierBon);
  return bench::LanceBenchmarks(argc, argv, [] {
    frmLivraison.reset();
    frmStock.reset();
    frmMain.reset();
    // The last delivery note's print job ended while the print engine's state lives: the state's
    // own destruction at exit would end it after its queue (a crash).
    modPrint::PrintJob.reset();
  });
}
