// A custom layout printed as the user meets it: the open invoice of 478 lines (the most a
// document holds) made into a PDF with a layout of the usual kind (title, company and client
// zones, six columns, a note below the table) on the program's PDF printer, the composition, the
// pagination and the writing of the file timed together (target under 500 ms), first in a new process of this program, then
// repeated. BRIX_GARDE_PDF=folder keeps a copy of the PDF made (for a look at it).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/benchenv.h"
#include "common/facture.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "docprint/modPrintCode_pdf.h"
#include "document/vur.h"
#include "editor/frmMain.h"
#include "platform/lanceur.h"
#include "ui/dialogs.h"

namespace {

using modele_doc::Element;
using modele_doc::Genre;

// A layout as a user makes it: a title, the company and client lines, the number and date, the
// six document columns, and a free note below the table.
modele_doc::Disposition Disposition() {
  modele_doc::Disposition d;
  d.Nom = QStringLiteral("Bon de commande");
  const auto zone = [&](const QString& Tag, const QString& Caption, int l, int t, int w) {
    Element z = d.Nouveau(Genre::Zone);
    z.Tag = Tag;
    z.Caption = Caption;
    z.Left = l, z.Top = t, z.Width = w;
    d.zones.push_back(z);
  };
  zone(modele_doc::TagTexte, QStringLiteral("Bon de commande"), 120, 120, 4000);
  for (int i = 0; i < 4; ++i)
    zone(QStringLiteral("<Société%1>").arg(i), QString(), 120, 600 + 255 * i, 4000);
  for (int i = 0; i < 6; ++i)
    zone(QStringLiteral("<Client%1>").arg(i), QString(), 5400, 1800 + 255 * i, 4000);
  zone(QStringLiteral("<nFacture>"), QString(), 5400, 240, 4000);
  zone(QStringLiteral("<Date>"), QString(), 5400, 600, 4000);
  zone(modele_doc::TagTexte, QStringLiteral("Merci de votre confiance."), 120, 9500, 6000);
  const int largeurs[] = {1100, 3900, 1100, 800, 800, 1400};
  int gauche = 0;
  for (int i = 0; i < 6; ++i) {
    Element e = d.Nouveau(Genre::Entete);
    e.Tag = QStringLiteral("<Col%1>").arg(i);
    e.Caption = QStringLiteral("Colonne %1").arg(i);
    e.Left = gauche, e.Width = largeurs[i];
    d.entetes.push_back(e);
    Element c = d.Nouveau(Genre::Donnee);
    c.Left = gauche, c.Width = largeurs[i];
    d.donnees.push_back(c);
    gauche += largeurs[i];
  }
  return d;
}

// The user takes note that an opened invoice keeps its own VAT rates; other boxes go to the
// usual service.
struct NoteTaux : ui::QtDialogs {
  int msgBox(const QString& prompt, int buttons, const QString& title) override {
    if (prompt.contains(QStringLiteral("taux de TVA différents"))) return ui::vbOK;
    return ui::QtDialogs::msgBox(prompt, buttons, title);
  }
};

struct Donnees {
  QTemporaryDir dir;
  Donnees() {
    bench::OptionsDonnees o;
    o.clients = 50;
    o.articles = 50;
    o.lignesJournal = 100;
    bench::PrepareDossier(dir.path(), o);
    QFile f(dir.path() + QStringLiteral("/grande.vur"));
    if (f.open(QIODevice::WriteOnly)) f.write(vur::Ecrit(bench::GenereFacture(900, 478)));
  }
};

Donnees& D() {
  static Donnees d;
  return d;
}

// The main window showing the invoice of 478 lines from the data folder.
FrmMain& Fenetre(const QString& dossier) {
  bench::PointeDossier(dossier);
  lanceur::installe({[](const QString& p) { return p; },
                     [](const QString&, const QStringList&) { return true; }, {}});
  static NoteTaux note;
  ui::setDialogs(&note);
  FrmMain& m = frmMain.get();
  m.Show();
  Module1::bModifie = false;
  m.OuvreFichier(dossier + QStringLiteral("/grande.vur"), false);
  Module1::bModifie = false;
  return m;
}

// The PDF of the open invoice with the layout, as the PDF menu's layout entry makes it; the
// file's size (0 when none was made).
qint64 PDF(FrmMain& m, const modele_doc::Disposition& d) {
  QFile::remove(QDir(Module1::DossiersFactures[4]).filePath(QStringLiteral("Bon de commande_x.pdf")));
  const QString pdf = modPrintCode::CreePDF(m.MiseEnPageImprimee(), QStringLiteral("Bon de commande_x"),
                                            0, 2, QString(), 0, 1, &m, &d);
  const qint64 taille = pdf.isEmpty() ? 0 : QFileInfo(pdf).size();
  const QString garde = qEnvironmentVariable("BRIX_GARDE_PDF");
  if (!garde.isEmpty() && taille > 0) {
    QDir().mkpath(garde);
    QFile::remove(garde + QStringLiteral("/disposition.pdf"));
    QFile::copy(pdf, garde + QStringLiteral("/disposition.pdf"));
  }
  return taille;
}

// First in a new process: nothing composed or printed before.
double PremierPDF(const QStringList& a) {
  FrmMain& m = Fenetre(a.value(0));
  if (m.txtN.Count() != 478) return -1;
  const modele_doc::Disposition d = Disposition();
  QElapsedTimer t;
  t.start();
  const qint64 taille = PDF(m, d);
  const double s = t.nsecsElapsed() / 1e9;
  return taille > 1000 ? s : -1;
}

void NouveauProcessus(benchmark::State& state) {
  const QStringList a{D().dir.path()};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QStringLiteral("pdf478"), a));
}

void Repete(benchmark::State& state) {
  FrmMain& m = Fenetre(D().dir.path());
  const modele_doc::Disposition d = Disposition();
  qint64 taille = 0;
  for (auto _ : state) taille = PDF(m, d);
  if (m.txtN.Count() != 478 || taille < 1000) state.SkipWithError("no PDF made");
  state.counters["octets"] = static_cast<double>(taille);
}

}  // namespace

BENCHMARK(NouveauProcessus)->Name("PDF478LignesDisposition/premier")
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);
BENCHMARK(Repete)->Name("PDF478LignesDisposition/repete")
    ->Unit(benchmark::kMillisecond)->Iterations(bench::Fois(5))->Repetitions(bench::Fois(3));

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("pdf478"), PremierPDF);
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
