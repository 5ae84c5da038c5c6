// Document files at the largest sizes: saving a document of the editor's line limit (478 lines;
// target under 20 ms), reading its file back into the document's values (under 20 ms), opening it
// into the main window with every line's controls laid out (under 300 ms, in a fresh process as
// well; twice the lines about twice the time), a file of 20,000 lines refused with its message
// (under 100 ms, in a fresh process as well), the save of an invoice that updates a journal of
// 60,000 rows (under 50 ms), ten rounds of opening and closing the largest invoice (the memory
// held afterwards within 5 MB of before), an invoice closed by "Nouveau" and the memory given back
// then (within 10 MB of before the opening, in a fresh process), a description of 64 KB to 4 MB
// opened in time linear in its length (words, or one word), a 1 MB description and a 4 MB
// document of words opened in a fresh process (under 8 s each, the text checked whole in its
// box); on a display, the opening through
// the file dialog from its Return, and the first opening of those two long documents from the
// search window, from the click on its "Ouvrir" to the document painted, the text checked whole
// in its box (under 8 s each). Opening and closing
// are timed from the command to the last repaint; run on a display by bench/run.sh, offscreen
// figures beside.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include <unistd.h>

#include "common/benchenv.h"
#include "common/evenements_x.h"
#include "common/processus.h"
#include "core/Module1.h"
#include "core/modFiles_etat.h"
#include "editor/enregistrement_document.h"
#include "document/fichiers_documents.h"
#include "document/vur.h"
#include "editor/frmMain.h"
#include "payments/frmPay.h"
#include "platform/regional.h"
#include "ui/dialogs.h"
#include "ui/ui.h"

namespace {

// The message boxes answered at once, the last one kept: the refusal is timed up to its message.
class Reponses : public ui::DialogService {
 public:
  QString dernier;
  int msgBox(const QString& prompt, int, const QString&) override {
    dernier = prompt;
    return ui::vbOK;
  }
  bool inputBox(const QString&, const QString&, const QString&, QString&) override { return false; }
  bool fileDialog(ui::FileRequest&) override { return false; }
  bool folderDialog(const QString&, QString&) override { return false; }
  bool colorDialog(int&) override { return false; }
  bool fontDialog(ui::Font&, int&) override { return false; }
  ui::Menu* popupMenu(ui::Form&, ui::Menu&) override { return nullptr; }
  void runModal(ui::Form&) override {}
};

// Start-up notices (a counter raised) answered as a user would, so that no box waits.
void SansAttente() {
  static Reponses reponses;
  ui::setDialogs(&reponses);
}

struct Fenetre {
  QTemporaryDir dir;
  FrmMain* m = nullptr;
  Fenetre() {
    bench::OptionsDonnees o;  // 60,000 journal rows over 12 years
    o.clients = 50;
    bench::PrepareDossier(dir.path(), o);
    QString annee;
    Module1::CreeRepAnnee(annee);
    SansAttente();
    m = &frmMain.get();
    m->Show();
  }
};

Fenetre& F() {
  static Fenetre f;
  return f;
}

// The event passes until the program is idle: the document laid out and painted, what was
// unloaded destroyed.
void Evenements() {
  ui::DoEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  bench::AttendRepos();
}

// The memory the process holds (resident set), in bytes.
double Resident() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> champs = f.readAll().split(' ');
  return champs.size() > 1 ? champs[1].toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

// The window holds a document of kind FD (1 quote, 2 invoice) with n lines of articles.
void Remplit(FrmMain& m, int FD, int n) {
  Module1::bModifie = false;
  // As the new-document menus do: the number comes from the counters, not from the document the
  // benchmark opened last.
  modFiles::NumDocCharge = 0;
  m.NewFD(FD);
  m.lblClient[0].setCaption(QStringLiteral("Client banc"));
  m.lblClient[0].setTag(QStringLiteral("Client banc"));
  m.Frame1.setVisible(false);
  for (int i = 0; i < n; ++i) {
    if (i > 0) m.AjoutLigneVierge();
    modFiles::bRemplissage = true;
    const QString& rang = Module1::TabArticles[1 + i];
    m.txtN[i].setText(Module1::ChampArt(1, rang));
    m.txtD[i].setText(Module1::ChampArt(2, rang));
    m.txtU[i].setText(Module1::ChampArt(3, rang));
    m.txtQ[i].setText(QStringLiteral("2"));
    m.cmbTVA[i].setListIndex(1);
  }
  modFiles::bRemplissage = false;
  m.Frame1.setVisible(true);
  m.Montant(0);
  Evenements();
}

// The saved file of an n-line quote, made once per size.
QString FichierDe(int n) {
  static std::map<int, QString> faits;
  auto it = faits.find(n);
  if (it != faits.end()) return it->second;
  FrmMain& m = *F().m;
  Remplit(m, 1, n);
  const QString nom = QStringLiteral("Client banc_%1_20240315").arg(m.ucNFact1.Numero);
  modFiles::SauveDocument(m, nom, 1, 1, 1);
  return faits[n] = m.FichierDocument;
}

// The last message the open command showed, named when the outcome is not the one expected.
QString& DernierMessage() {
  static QString texte;
  return texte;
}

// A file of n lines as another program could write it (past the editor's limit).
QString FichierBrut(const QString& dossier, int n) {
  vur::Document d;
  d.Info[0] = d.Info6 = QStringLiteral("Client banc");
  d.Type = QStringLiteral("0");
  d.NFacture = QStringLiteral("2024-%1").arg(n);
  for (int i = 0; i < n; ++i) {
    vur::LigneDocument l;
    l.Art = QStringLiteral("ART-%1").arg(i);
    l.Descr = QStringLiteral("Article numéro %1 de la liste").arg(i);
    l.Unit = QStringLiteral("12,50");
    l.Quant = QStringLiteral("2");
    l.Tva = QStringLiteral("1");
    d.Lignes.push_back(l);
  }
  const QString f = dossier + QStringLiteral("/Client banc_2024-%1_20240315.vur").arg(n);
  QFile out(f);
  if (!out.open(QIODevice::WriteOnly) || out.write(vur::Ecrit(d)) < 0) return QString();
  return f;
}

// The open command on file until the window shows the document or the refusal's message: seconds,
// negative when the outcome is not the one expected (lines read, or refused).
double OuvreEtMesure(FrmMain& m, const QString& fichier, int lignes, bool refus) {
  Reponses reponses;
  ui::DialogService* ancien = ui::setDialogs(&reponses);
  Module1::bModifie = false;
  QElapsedTimer t;
  t.start();
  const bool ouvert = m.OuvreFichier(fichier, false);
  Evenements();
  const qint64 ns = t.nsecsElapsed();
  ui::setDialogs(ancien);
  DernierMessage() = reponses.dernier;
  const bool attendu = refus ? !ouvert && reponses.dernier.contains(QStringLiteral("plus de lignes"))
                             : ouvert && m.txtN.Count() == lignes;
  return attendu ? ns / 1e9 : -1;
}

// The outcome of the open command was not the one expected: the benchmark stops, naming the last
// message shown.
void Inattendu(benchmark::State& state) {
  state.SkipWithError(("unexpected outcome: " + DernierMessage().toStdString()).c_str());
}

// The window back to an empty document, idle, before an opening.
void Vide(FrmMain& m) {
  Module1::bModifie = false;
  m.NewFD(0);
  Evenements();
}

// "Nouveau" from its menu on the open document, as the user closes it, up to the empty document
// painted and what was unloaded destroyed.
void Nouveau(FrmMain& m) {
  Module1::bModifie = false;
  m.mnuNewDevis.click();
  Evenements();
}

// In a fresh process: the window loaded on the data folder Dossier, shown (made the active window
// where Active) and idle.
FrmMain& FenetreNeuve(const QString& Dossier, bool Active = false) {
  bench::PointeDossier(Dossier);
  SansAttente();
  FrmMain& m = frmMain.get();
  m.Show();
  if (Active) m.widget()->activateWindow();
  Evenements();
  return m;
}

// In a fresh process: the window loaded on the folder and shown, then the open command.
double PremiereOuvertureMesure(const QStringList& a) {
  if (a.size() != 4) return -1;
  return OuvreEtMesure(FenetreNeuve(a[0]), a[1], a[2].toInt(), a[3] == QLatin1String("1"));
}

// The file of an n-line document: saved by the window up to the editor's line limit, written by
// another program past it.
QString FichierOuvert(int n) {
  static std::map<int, QString> bruts;
  if (n <= vur::LignesMax) return FichierDe(n);
  auto it = bruts.find(n);
  return it != bruts.end() ? it->second : bruts[n] = FichierBrut(F().dir.path(), n);
}

// The program's own file dialog, the messages answered at once.
struct AvecDialogue : ui::QtDialogs {
  int msgBox(const QString&, int, const QString&) override { return ui::vbOK; }
};

// On a display, the open command as the user gives it: "Ouvrir", the file's name typed into the
// program's file dialog, then Return, timed from Return (sent through the X server) to the dialog
// gone and the window showing the document, painted and idle. Negative when the lines are not
// shown.
double OuvreParLeDialogue(FrmMain& m, const QString& fichier, int lignes) {
  AvecDialogue dialogue;
  ui::DialogService* ancien = ui::setDialogs(&dialogue);
  Module1::bModifie = false;
  QElapsedTimer t;
  bool envoye = false;
  bench::AttentePeinture peinture({[&m] { return m.widget(); }});
  QTimer guet;  // looks for the dialog once it is up, then types into it
  QObject::connect(&guet, &QTimer::timeout, [&] {
    QFileDialog* d = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) d = f;
    auto* nom = d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!nom) return;
    guet.stop();
    d->activateWindow();
    nom->setFocus();
    nom->setText(fichier);
    bench::AttendRepos();
    // The user reads what was typed before the key.
    QElapsedTimer lecture;
    lecture.start();
    while (lecture.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bench::AttendRepos();
    t.start();
    envoye = bench::x::ToucheSym(0xff0d);  // Return
    if (!envoye) d->reject();
  });
  guet.start(10);
  const bool ouvert = m.OuvrirDoc();
  guet.stop();
  const bool peint = envoye && peinture.Attend();
  const qint64 ns = t.isValid() ? t.nsecsElapsed() : 0;
  ui::setDialogs(ancien);
  return ouvert && peint && m.txtN.Count() == lignes ? ns / 1e9 : -1;
}

double PremiereOuvertureDialogueMesure(const QStringList& a) {
  if (a.size() != 3) return -1;
  return OuvreParLeDialogue(FenetreNeuve(a[0], true), a[1], a[2].toInt());
}

// Registered on a display only (offscreen, no dialog can be answered): the first opening through the file
// dialog in a fresh process, then repeated in this one.
void OuvertureParLeDialogue(benchmark::State& state) {
  if (!bench::x::Disponible()) {
    state.SkipWithError("no display taking input through the X server");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  const QString fichier = FichierOuvert(n);
  if (state.range(1) == 0) {
    const QStringList a{F().dir.path(), fichier, QString::number(n)};
    for (auto _ : state)
      state.SetIterationTime(bench::MesureNouveauProcessus(state, QStringLiteral("dialogue"), a));
    return;
  }
  FrmMain& m = *F().m;
  for (auto _ : state) {
    Vide(m);
    const double s = OuvreParLeDialogue(m, fichier, n);
    if (s < 0) {
      state.SkipWithError("the document was not shown");
      break;
    }
    state.SetIterationTime(s);
  }
}

void PremiereOuverture(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const QStringList a{F().dir.path(), FichierOuvert(n), QString::number(n),
                      QString::number(n > vur::LignesMax)};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QStringLiteral("ouverture"), a));
}

// In a fresh process: the window loaded on the folder, shown and idle; the invoice of the
// editor's line limit opened, then closed by "Nouveau" from its menu, the program idle again. The
// seconds of the closing, and the memory held (resident set) before the opening, with the
// document open and after the closing.
double MemoireMesure(const QStringList& a) {
  if (a.size() != 2) return -1;
  FrmMain& m = FenetreNeuve(a[0]);
  const double avant = Resident();
  if (OuvreEtMesure(m, a[1], vur::LignesMax, false) < 0) return -1;
  const double ouvert = Resident();
  QElapsedTimer t;
  t.start();
  Nouveau(m);
  const qint64 ns = t.nsecsElapsed();
  const double apres = Resident();
  constexpr double Mo = 1024.0 * 1024.0;
  bench::NoteCompteur(QStringLiteral("before_open_MB"), avant / Mo);
  bench::NoteCompteur(QStringLiteral("open_MB"), ouvert / Mo);
  bench::NoteCompteur(QStringLiteral("after_close_MB"), apres / Mo);
  return m.txtN.Count() == 1 ? ns / 1e9 : -1;
}

// The memory given back when the document is closed, first use in a fresh process (target: the
// memory after the closing within 10 MB of before the opening).
void MemoireRendue(benchmark::State& state) {
  const QStringList a{F().dir.path(), FichierOuvert(vur::LignesMax)};
  QMap<QString, double> c, pire;
  for (auto _ : state) {
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QStringLiteral("memoire"), a, &c));
    for (auto it = c.cbegin(); it != c.cend(); ++it) pire[it.key()] = std::max(pire[it.key()], it.value());
    pire[QStringLiteral("kept_after_close_MB")] =
        std::max(pire.value(QStringLiteral("kept_after_close_MB")),
                 c.value(QStringLiteral("after_close_MB")) - c.value(QStringLiteral("before_open_MB")));
  }
  for (auto it = pire.cbegin(); it != pire.cend(); ++it) state.counters[it.key().toStdString()] = it.value();
}

void Sauvegarde(benchmark::State& state) {
  FrmMain& m = *F().m;
  Remplit(m, 1, static_cast<int>(state.range(0)));
  const QString nom = QStringLiteral("Client banc_%1_20240315").arg(m.ucNFact1.Numero);
  for (auto _ : state)
    if (!modFiles::SauveDocument(m, nom, 1, 1, 1)) state.SkipWithError("save failed");
}

void Lecture(benchmark::State& state) {
  const QString fichier = FichierDe(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    vur::Document d = vur::LitFichier(fichier);
    if (static_cast<int>(d.Lignes.size()) != state.range(0)) state.SkipWithError("lines missing");
    benchmark::DoNotOptimize(d);
  }
}

// The open command up to the document shown, its lines laid out and painted; past the line
// limit, up to the refusal's message.
void Ouverture(benchmark::State& state) {
  FrmMain& m = *F().m;
  const int n = static_cast<int>(state.range(0));
  const QString fichier = FichierOuvert(n);
  for (auto _ : state) {
    state.PauseTiming();
    Vide(m);
    state.ResumeTiming();
    if (OuvreEtMesure(m, fichier, n, n > vur::LignesMax) < 0) {
      Inattendu(state);
      break;
    }
  }
}

// "Nouveau" from its menu on the open invoice of n lines, as the user closes a document, up to
// the empty document painted and what was unloaded destroyed.
void Fermeture(benchmark::State& state) {
  FrmMain& m = *F().m;
  const int n = static_cast<int>(state.range(0));
  const QString fichier = FichierOuvert(n);
  for (auto _ : state) {
    state.PauseTiming();
    if (OuvreEtMesure(m, fichier, n, false) < 0) {
      Inattendu(state);
      break;
    }
    state.ResumeTiming();
    Nouveau(m);
  }
  if (m.txtN.Count() != 1) state.SkipWithError("lines left");
}

void SauvegardeJournal(benchmark::State& state) {
  FrmMain& m = *F().m;
  Remplit(m, 2, 20);
  m.cmbEtat.setListIndex(1);
  const QString nom = QStringLiteral("Client banc_%1_20240315").arg(m.ucNFact1.Numero);
  for (auto _ : state)
    if (!modFiles::SauveDocument(m, nom, 2, 2, 1)) state.SkipWithError("save failed");
  state.counters["journal_rows"] = Module1::NbJournal;
}

// Ten rounds of the open command on the invoice of the editor's line limit and of "Nouveau" from
// its menu, as the user closes a document: the memory held and the widgets alive after the
// rounds against before them (target: within 5 MB).
void OuvertureEtFermeture(benchmark::State& state) {
  FrmMain& m = *F().m;
  const QString fichier = FichierOuvert(vur::LignesMax);
  Nouveau(m);
  const double avant = Resident();
  const qsizetype widgets = QApplication::allWidgets().size();
  for (auto _ : state) {
    for (int tour = 0; tour < 10; ++tour) {
      if (OuvreEtMesure(m, fichier, vur::LignesMax, false) < 0) {
        Inattendu(state);
        return;
      }
      Nouveau(m);
    }
  }
  state.counters["rss_growth_MB"] = (Resident() - avant) / (1024.0 * 1024.0);
  state.counters["widgets_growth"] = static_cast<double>(QApplication::allWidgets().size() - widgets);
}

// A description of Octets characters: words with a line break every ten words, as a long text
// pasted into one description (UnMot false), or one word.
QString LongueDescription(int Octets, bool UnMot) {
  QString texte;
  if (UnMot) texte = QString(Octets, u'x');
  texte.reserve(Octets + 64);
  for (int mot = 0; texte.size() < Octets; ++mot)
    texte += QStringLiteral("carrelage%1").arg(mot % 97) + (mot % 10 == 9 ? QStringLiteral("\r\n") : QStringLiteral(" "));
  texte.truncate(Octets);
  return texte;
}

// The number of the quote of one line whose description is LongueDescription(Octets, UnMot).
QString NumeroLongueDescription(int Octets, bool UnMot) {
  return QStringLiteral("2024-D%1-%2").arg(Octets).arg(UnMot ? 1 : 0);
}

// That quote, written into the folder Dossier; "" when it could not be written.
QString EcritLongueDescription(const QString& Dossier, int Octets, bool UnMot) {
  vur::Document d;
  d.Info[0] = d.Info6 = QStringLiteral("Client banc");
  d.Type = QStringLiteral("0");
  d.NFacture = NumeroLongueDescription(Octets, UnMot);
  d.Date = QStringLiteral("15/03/2024");
  vur::LigneDocument l;
  l.Descr = LongueDescription(Octets, UnMot);
  l.Unit = QStringLiteral("12,50");
  l.Quant = QStringLiteral("1");
  l.Tva = QStringLiteral("1");
  d.Lignes.push_back(l);
  const QString f = Dossier + QStringLiteral("/Client banc_%1_20240315.vur").arg(d.NFacture);
  QFile out(f);
  if (!out.open(QIODevice::WriteOnly) || out.write(vur::Ecrit(d)) < 0) return QString();
  return f;
}

// That quote in the data folder's top (out of the search window's sight).
QString FichierLongueDescription(int Octets, bool UnMot) {
  static std::map<std::pair<int, bool>, QString> faits;
  auto it = faits.find({Octets, UnMot});
  if (it != faits.end()) return it->second;
  return faits[{Octets, UnMot}] = EcritLongueDescription(F().dir.path(), Octets, UnMot);
}

// That quote among this year's quotes under way, where the search window lists it.
QString FichierLongueDescriptionListe(int Octets, bool UnMot) {
  static std::map<std::pair<int, bool>, QString> faits;
  auto it = faits.find({Octets, UnMot});
  if (it != faits.end()) return it->second;
  const QString dossier = modFiles::DossierEtat(QString::number(platform::regional::today().year()), 1, 1);
  return faits[{Octets, UnMot}] = dossier.isEmpty() ? QString() : EcritLongueDescription(dossier, Octets, UnMot);
}

// The bound of OuvertureLongueDescription, in nanoseconds a character.
constexpr double kNsParCaractereMax = 10000;

// The open command on a one-line document whose description is state.range(0) characters long
// (words, or one word when state.range(1) is 1), up to the document shown and painted: linear in
// the length (the figure "ns_per_char" stays about the same from one length to the next; one word
// of 256 KB took half a minute when its lines were broken at word boundaries).
void OuvertureLongueDescription(benchmark::State& state) {
  FrmMain& m = *F().m;
  const int octets = static_cast<int>(state.range(0));
  const QString fichier = FichierLongueDescription(octets, state.range(1) == 1);
  const QString texte = LongueDescription(octets, state.range(1) == 1);
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Vide(m);
    state.ResumeTiming();
    const double s = OuvreEtMesure(m, fichier, 1, false);
    if (s < 0 || m.txtD[0].text() != texte) {
      Inattendu(state);
      break;
    }
    total += s;
  }
  const double parCaractere = total * 1e9 / double(state.iterations()) / octets;
  state.counters["ns_per_char"] = parCaractere;
  // The time stays in proportion to the length: under a microsecond a character on an ordinary
  // machine. A text whose lines are broken at word boundaries inside a long word costs tens of
  // them at 256 KB, and more the longer it is: the benchmark fails then, even on a slow machine.
  if (state.iterations() > 0 && parCaractere > kNsParCaractereMax)
    state.SkipWithError("the opening took more than 10 microseconds a character");
}

// In a fresh process: the window loaded on the folder and shown, then the open command on the
// document of one long description, checked whole in its box.
double PremiereOuvertureLongueMesure(const QStringList& a) {
  if (a.size() != 4) return -1;
  FrmMain& m = FenetreNeuve(a[0]);
  const double s = OuvreEtMesure(m, a[1], 1, false);
  return s >= 0 && m.txtD[0].text() == LongueDescription(a[2].toInt(), a[3] == QLatin1String("1")) ? s : -1;
}

// The same opening as the first use of the program: a 1 MB description (words, or one word) and
// a 4 MB document of words.
void PremiereOuvertureLongueDescription(benchmark::State& state) {
  const int octets = static_cast<int>(state.range(0));
  const QStringList a{F().dir.path(), FichierLongueDescription(octets, state.range(1) == 1),
                      QString::number(octets), QString::number(state.range(1))};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QStringLiteral("longue"), a));
}

// The description box of the first line shows the text whole.
bool TexteEntier(FrmMain& m, const QString& texte) {
  if (m.txtD[0].text() != texte) return false;
  auto* boite = qobject_cast<QPlainTextEdit*>(m.txtD[0].widget());
  QString lf = texte;
  lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return boite && boite->toPlainText() == lf;
}

// On a display, the opening from the search window as the user gives it: "Ouvrir › Recherche",
// the document's row chosen, then a click on its "Ouvrir" sent through the X server, timed from
// the click to the search window gone and the main window showing the document, painted and
// idle. Negative when the description is not shown whole.
double OuvreParLaRecherche(FrmMain& m, const QString& numero, const QString& texte) {
  AvecDialogue dialogue;
  ui::DialogService* ancien = ui::setDialogs(&dialogue);
  Module1::bModifie = false;
  QElapsedTimer t;
  bool envoye = false;
  std::optional<bench::AttentePeinture> peinture;
  QTimer guet;  // looks for the search window once it is up, then chooses the row and clicks
  QObject::connect(&guet, &QTimer::timeout, [&] {
    FrmPay* f = frmPay.loaded();
    if (!f || !f->widget() || !f->widget()->isVisible()) return;
    guet.stop();
    for (int r = 1; r < f->gridFact.rows(); ++r)
      if (f->gridFact.textMatrix(r, 2) == numero) f->cmbNFacture.setListIndex(r - 1);
    QWidget* ouvrir = f->cmdOpen[0].widget();
    bench::AttendRepos();
    // The user finds the button before the click.
    QElapsedTimer lecture;
    lecture.start();
    while (lecture.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    bench::AttendRepos();
    peinture.emplace(std::vector<std::function<QWidget*()>>{[&m] { return m.widget(); },
                                                            [&m] { return m.txtD[0].widget(); }});
    t.start();
    envoye = f->cmbNFacture.listIndex() >= 0 && bench::x::Clique(ouvrir->mapToGlobal(ouvrir->rect().center()));
    if (!envoye) f->Unload();
  });
  guet.start(10);
  m.mnuPayOpen.click();
  guet.stop();
  const bool peint = envoye && peinture && peinture->Attend();
  const qint64 ns = t.isValid() ? t.nsecsElapsed() : 0;
  ui::setDialogs(ancien);
  return peint && !frmPay.isLoaded() && m.ucNFact1.Numero == numero && TexteEntier(m, texte) ? ns / 1e9 : -1;
}

double PremiereOuvertureRechercheMesure(const QStringList& a) {
  if (a.size() != 4) return -1;
  const bool mot = a[3] == QLatin1String("1");
  return OuvreParLaRecherche(FenetreNeuve(a[0], true), NumeroLongueDescription(a[2].toInt(), mot),
                             LongueDescription(a[2].toInt(), mot));
}

// Registered on a display only: the first opening from the search window in a fresh process, of
// a 1 MB description (words, or one word) and of a 4 MB document of words.
void PremiereOuvertureParLaRecherche(benchmark::State& state) {
  if (!bench::x::Disponible()) {
    state.SkipWithError("no display taking input through the X server");
    return;
  }
  const int octets = static_cast<int>(state.range(0));
  const QString fichier = FichierLongueDescriptionListe(octets, state.range(1) == 1);
  if (fichier.isEmpty()) {
    state.SkipWithError("the document could not be written");
    return;
  }
  const QStringList a{F().dir.path(), fichier, QString::number(octets), QString::number(state.range(1))};
  for (auto _ : state)
    state.SetIterationTime(bench::MesureNouveauProcessus(state, QStringLiteral("recherche"), a));
}

}  // namespace

BENCHMARK(OuvertureLongueDescription)
    ->ArgNames({"chars", "one_word"})
    ->ArgsProduct({{64 * 1024, 256 * 1024, 1024 * 1024}, {0, 1}})
    ->Args({4 * 1024 * 1024, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Fois(3));
BENCHMARK(PremiereOuvertureLongueDescription)
    ->ArgNames({"chars", "one_word"})
    ->Args({1024 * 1024, 0})
    ->Args({1024 * 1024, 1})
    ->Args({4 * 1024 * 1024, 0})
    ->UseManualTime()
    ->Iterations(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Sauvegarde)->Arg(vur::LignesMax / 2)->Arg(vur::LignesMax)->Unit(benchmark::kMillisecond);
BENCHMARK(Lecture)->Arg(vur::LignesMax / 2)->Arg(vur::LignesMax)->Unit(benchmark::kMillisecond);
// 20,000 lines: a file past the limit, refused.
BENCHMARK(Ouverture)
    ->Arg(vur::LignesMax / 2)
    ->Arg(vur::LignesMax)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Fois(5));
BENCHMARK(PremiereOuverture)
    ->Arg(vur::LignesMax)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(bench::Fois(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Fermeture)
    ->Arg(vur::LignesMax / 2)
    ->Arg(vur::LignesMax)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Fois(5));
BENCHMARK(SauvegardeJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(OuvertureEtFermeture)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoireRendue)
    ->UseManualTime()->Iterations(bench::Fois(3))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  bench::EnregistreMesure(QStringLiteral("ouverture"), PremiereOuvertureMesure);
  bench::EnregistreMesure(QStringLiteral("memoire"), MemoireMesure);
  bench::EnregistreMesure(QStringLiteral("dialogue"), PremiereOuvertureDialogueMesure);
  bench::EnregistreMesure(QStringLiteral("longue"), PremiereOuvertureLongueMesure);
  bench::EnregistreMesure(QStringLiteral("recherche"), PremiereOuvertureRechercheMesure);
  if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
    benchmark::RegisterBenchmark("OuvertureParLeDialogue", OuvertureParLeDialogue)
        ->ArgNames({"lines", "repeated"})
        ->Args({vur::LignesMax, 0})
        ->Args({vur::LignesMax, 1})
        ->UseManualTime()
        ->Iterations(bench::Fois(3))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PremiereOuvertureParLaRecherche", PremiereOuvertureParLaRecherche)
        ->ArgNames({"chars", "one_word"})
        ->Args({1024 * 1024, 1})
        ->Args({4 * 1024 * 1024, 0})
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
  return bench::LanceBenchmarks(argc, argv, [] { frmMain.reset(); });
}
