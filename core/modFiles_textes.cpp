// Interface texts (the interface-language file, read key by key) and document texts (the table
// Language.csv: its load, the conversion of an old Language.xls, the copy from the first company,
// the repair download from the maker's server, and the row operations of the text editor).
#include "core/modFiles_textes.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "core/Module1.h"
#include "core/messages.h"
#include "core/modCSV.h"
#include "core/modFiles.h"
#include "core/modXL.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/remise.h"
#include "platform/reseau.h"
#include "platform/ressources.h"

namespace modFiles {

namespace {

const QString kNomTable = QStringLiteral("Language.csv");
const QString kEnTete = QStringLiteral("Français;English;Dutch;Deutsch;Español");

// Workbooks whose failure to open was already shown in this run.
QSet<QString> g_classeursSignales;
// Forgotten as at a fresh start of the process (platform/remise.h).
const bool kRemiseClasseurs = platform::remise::Enregistre(
    platform::remise::Rang::Base, [] { g_classeursSignales.clear(); });

QString cheminLanguage(const QString& Dossier) {
  return platform::paths::resolve(platform::paths::join(Dossier, kNomTable));
}

// Copies a file as one atomic write of its bytes; "" on success, else why it failed.
QString copieFichier(const QString& Source, const QString& Cible) {
  QByteArray data;
  QString pourquoi;
  if (!platform::readRegularFile(Source, data, platform::FileKind::Language, &pourquoi)) return pourquoi;
  QString erreur;
  if (!platform::writeFileAtomic(Cible, data, &erreur))
    return erreur.isEmpty() ? QStringLiteral("écriture impossible") : erreur;
  return {};
}

// The message of an unexpected failure, in the program's standard form.
void ErreurStandard(int Numero, const QString& Description, int Ligne) {
  core::MsgBox(QStringLiteral("Error %1 (%2) in procedure RempliLangue of Module modFiles, Line%3")
                   .arg(Numero)
                   .arg(Description)
                   .arg(Ligne),
               core::vbOKOnly, core::NomProgramme);
}

// True when the bytes read like a document-text table: the first line is the standard header.
// The bytes are written as they came, so only a table in Windows-1252, the tables' form, passes.
bool RessembleTable(const QByteArray& Data) {
  qsizetype fin = Data.indexOf('\n');
  const qsizetype cr = Data.indexOf('\r');
  if (fin < 0 || (cr >= 0 && cr < fin)) fin = cr;
  const QByteArray premiere = fin < 0 ? Data : Data.left(fin);
  return platform::cp1252::decode(premiere) == kEnTete;
}

// Converts the data folder's old workbook Language.xls into Language.csv beside it. A workbook
// that cannot be read is reported once a run and left in place; every later failure abandons the
// conversion silently (the table writer reports its own).
void ConvertitLanguageXls(const QString& Classeur) {
  if (modXL::OuvreXL(Classeur, true) != 0) {
    if (!g_classeursSignales.contains(Classeur)) {
      g_classeursSignales.insert(Classeur);
      core::MsgBox(modXL::DerniereErreur(), core::vbOKOnly, core::NomProgramme);
    }
    return;
  }
  QStringList lignes;
  for (int r = 1; r <= 26; ++r) {
    QStringList champs;
    for (int c = 1; c <= 4; ++c) {
      // A ";" in a cell would shift the following languages: it becomes ",".
      champs << modXL::XlFeuille->Texte(r, c).replace(QLatin1Char(';'), QLatin1Char(','));
    }
    const QString ligne = CodeCSV(champs.join(QLatin1Char(';')), false);
    if (ligne != QStringLiteral(";;;")) lignes << ligne;
  }
  modXL::FermeXL(true);

  // The copy of the workbook is made before anything is written, and the workbook goes only once
  // the table is written: a failure on the way leaves it to be converted again.
  const QString dossier = QFileInfo(Classeur).absolutePath();
  if (!copieFichier(Classeur, platform::paths::resolve(
                                  platform::paths::join(dossier, QStringLiteral("Language_old.xls"))))
           .isEmpty())
    return;
  // The writer puts the standard header in place of the first row kept (the workbook's own
  // header row); a workbook without rows gives a table holding the header alone.
  if (lignes.isEmpty()) lignes << QString();
  if (!modCSV::SaveCSV(lignes, cheminLanguage(dossier), 3)) return;
  platform::paths::removeFile(Classeur);
}

// Downloads Language.csv from the maker's server into the data folder; the old file is replaced
// only by a complete table. On failure shows "Echec du téléchargement".
bool TelechargeLangue() {
  const QString cible = cheminLanguage(Module1::DataPath);
  const bool ok =
      !Module1::DataPath.isEmpty() && FichierDuServeur(kNomTable, cible, RessembleTable);
  if (!ok)
    core::MsgBox(QStringLiteral("Echec du téléchargement"), core::vbOKOnly | core::vbCritical,
                 core::NomProgramme);
  return ok;
}

}  // namespace

// ---- Interface-language file -----------------------------------------------------------------

QString TexteLangue(const QString& Section, const QString& Key) {
  if (Module1::FichierLangue.isEmpty()) return {};
  return LitIni(Section, Key, Module1::FichierLangue, QString());
}

QString TexteControle(const QString& Section, const QString& Key) {
  return TexteLangue(Section, Key);
}

QString TexteMessage(int N) {
  return TexteLangue(QStringLiteral("MSGBOX"), QStringLiteral("msg") + QString::number(N));
}

// ---- Row operations ----------------------------------------------------------------------------

std::array<QString, 27> LangueColonne(const QStringList& Rows, int L) {
  std::array<QString, 27> textes;
  for (int k = 1; k <= 26 && k < Rows.size(); ++k)
    textes[k] = Module1::ChampLangue(L, DecodeCSV(Rows.at(k)));
  return textes;
}

void RempliComboLangue(const QString& Header) {
  if (RemplirListeLangues) RemplirListeLangues(Header.split(QLatin1Char(';')));
}

QString ModifChamp(const QString& Row, int L, const QString& Text) {
  // No language chosen: the row stays as it is.
  if (L < 0) return Row;
  QString ligne = Row;
  if (!ligne.contains(QLatin1Char(';'))) ligne += QStringLiteral(";;;");
  QStringList champs = ligne.split(QLatin1Char(';'));
  // A language whose column the row lacks gets its field; the others keep their places.
  while (champs.size() < L + 1) champs << QString();
  // A ";" typed in the text would shift the other languages' fields: it becomes ",".
  champs[L] = CodeCSV(Text, false).replace(QLatin1Char(';'), QLatin1Char(','));
  return champs.join(QLatin1Char(';'));
}

// ---- Document texts --------------------------------------------------------------------------

void RempliLangue(int Lang) {
  const QString dossier = Module1::DataPath;
  if (dossier.isEmpty()) return;

  // 1. An old workbook is converted once.
  const QString classeur =
      platform::paths::resolve(platform::paths::join(dossier, QStringLiteral("Language.xls")));
  if (platform::isRegularFile(classeur)) ConvertitLanguageXls(classeur);

  // 2. A company without its own table receives a copy of the first company's.
  if (!platform::isRegularFile(cheminLanguage(dossier)) && !Module1::MainPath.isEmpty()) {
    const QString modele = cheminLanguage(Module1::MainPath);
    if (platform::isRegularFile(modele)) {
      const QString erreur = copieFichier(modele, cheminLanguage(dossier));
      if (!erreur.isEmpty()) {
        ErreurStandard(75, erreur, 2);
        return;
      }
    }
  }

  // 3. Still none: the repair download.
  if (!platform::isRegularFile(cheminLanguage(dossier))) TelechargeLangue();

  // 4. Still none: the texts in memory stay.
  const QString table = cheminLanguage(dossier);
  if (!platform::isRegularFile(table)) return;

  // 5. Load the table and the texts of the language.
  modCSV::LoadCSV(table, 3, Lang);
}

bool ReparerLangue(int LangueDefaut) {
  if (!TelechargeLangue()) return false;
  return modCSV::LoadCSV(cheminLanguage(Module1::DataPath), 3, LangueDefaut);
}

// ---- Downloads -------------------------------------------------------------------------------

QString AdresseServeur() {
  const QString env = qEnvironmentVariable("BRIX_SERVER_URL");
  if (!env.isEmpty()) return env;
  return QUrl::fromLocalFile(platform::ressources::Dossier(QStringLiteral("server"))).toString();
}

namespace {

// Reads the file Chemin and puts it at Target as Telecharge does with an answer.
bool CopieSiAcceptee(const QString& Chemin, const QString& Target,
                     const std::function<bool(const QByteArray&)>& Accepte) {
  QByteArray data;
  if (!platform::readRegularFile(Chemin, data, platform::FileKind::Language, nullptr)) return false;
  if (Accepte && !Accepte(data)) return false;
  return platform::writeFileAtomic(Target, data);
}

enum class Bilan { Fait, SansModule, Echec };

Bilan TelechargeFichier(const QString& Url, const QString& Target,
                        const std::function<bool(const QByteArray&)>& Accepte, int TimeoutMs) {
  const QUrl url(Url);
  if (!url.isValid() || Target.isEmpty()) return Bilan::Echec;
  // A server that is a folder of this computer (the stand-in server installed with the program,
  // the default) is read as files: no network, so no network module, is needed for it.
  if (url.isLocalFile())
    return CopieSiAcceptee(url.toLocalFile(), Target, Accepte) ? Bilan::Fait : Bilan::Echec;
  const auto session = platform::reseau::NouvelleSession();
  if (!session) return Bilan::SansModule;
  const auto reponse = session->Get(url, 0, TimeoutMs);

  // Wait for the answer, keeping the interface alive, at most TimeoutMs.
  QEventLoop boucle;
  QTimer delai;
  delai.setSingleShot(true);
  reponse->Fini = [&boucle] { boucle.quit(); };
  QObject::connect(&delai, &QTimer::timeout, &boucle, &QEventLoop::quit);
  delai.start(TimeoutMs);
  if (!reponse->Finie()) boucle.exec();
  reponse->Fini = nullptr;

  if (!reponse->Finie()) {
    reponse->Abandonne();
    return Bilan::Echec;
  }
  if (reponse->EnErreur()) return Bilan::Echec;
  const int statut = reponse->Statut();
  if (statut != 0 && (statut < 200 || statut > 299)) return Bilan::Echec;
  const QByteArray data = reponse->Lit(reponse->Disponible());
  if (Accepte && !Accepte(data)) return Bilan::Echec;
  return platform::writeFileAtomic(Target, data) ? Bilan::Fait : Bilan::Echec;
}

}  // namespace

bool Telecharge(const QString& Url, const QString& Target,
                const std::function<bool(const QByteArray&)>& Accepte, int TimeoutMs) {
  return TelechargeFichier(Url, Target, Accepte, TimeoutMs) == Bilan::Fait;
}

bool FichierDuServeur(const QString& Chemin, const QString& Target,
                      const std::function<bool(const QByteArray&)>& Accepte, int TimeoutMs) {
  QString base = AdresseServeur();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  switch (TelechargeFichier(base + Chemin, Target, Accepte, TimeoutMs)) {
    case Bilan::Fait: return true;
    case Bilan::Echec: return false;
    case Bilan::SansModule: break;
  }
  // Without the network module the server cannot be reached: the file the program installed
  // with itself serves instead.
  return CopieSiAcceptee(
      platform::paths::join(platform::ressources::Dossier(QStringLiteral("server")), Chemin), Target,
      Accepte);
}

}  // namespace modFiles
