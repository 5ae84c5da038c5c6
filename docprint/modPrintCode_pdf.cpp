// The PDF of a quote or invoice on the PDF printers, without any window.
#include "docprint/modPrintCode_pdf.h"

#include <QFile>
#include <QFileInfo>

#include "core/Module1.h"
#include "docprint/modPrintCode_devis.h"
#include "docprint/modPrintCode_doc.h"
#include "platform/lanceur.h"
#include "platform/paths.h"
#include "platform/regional.h"
#include "print/modPDF24.h"
#include "print/printer.h"

namespace rg = platform::regional;

namespace {

// A name part with / \ ? ! : * < > turned into "_" and double quotes removed.
QString SansSeparateurs(const QString& n) {
  QString s = n;
  for (QChar c : {u'/', u'\\', u'?', u'!', u':', u'*', u'<', u'>'}) s.replace(c, u'_');
  s.remove(u'"');
  return s;
}

}  // namespace

namespace modPrintCode {

QString NomPDF(const QString& Genre, const QString& Numero, const QDate& Date) {
  if (Genre.isEmpty() && Numero.isEmpty()) return rg::formatDate(Date, QStringLiteral("yyyymmdd"));
  QString n = SansSeparateurs(Genre) + u'_' + SansSeparateurs(Numero);
  // No control character and no leading dot: the name stays one plain file of the PDF folder.
  for (QChar& c : n)
    if (c.unicode() < 32 || c == u'|') c = u'_';
  while (n.startsWith(u'.')) n[0] = u'_';
  return n;
}

QString FichierPDF(const QString& Nom) {
  return platform::paths::join(platform::paths::resolve(Module1::DossiersFactures[4]),
                               Nom + QStringLiteral(".pdf"));
}

QString TexteRemplacePDF(const QString& Fichier) {
  return QStringLiteral("Le fichier PDF « %1 » existe déjà. Le remplacer ?").arg(Fichier);
}

QString CreePDF(const document::MiseEnPage& Page, const QString& Nom, int Mail, int Doc,
                const QString& info, int File, int NoOpen, ui::Form* Proprietaire,
                const modele_doc::Disposition* Modele) {
  const bool ttc = Doc == 1;
  const QStringList noms = modPrint::imprimantes().Noms();
  const bool pdf24 = noms.contains(modPrint::kPDF24);
  const bool creator = noms.contains(QStringLiteral("PDFCreator"));
  if (!pdf24 && !creator) return QString();
  const QString dossier = platform::paths::resolve(Module1::DossiersFactures[4]);
  QString options;  // the PDFCreator option file this command wrote
  // The file is handed to the printer itself: no other document's name read back from a
  // setting can take its place.
  const QString fichier = pdf24 && File == 0 ? FichierPDF(Nom) : QString();
  if (pdf24) {
    modPrint::ChoisitPrinter(modPrint::kPDF24);
    if (File == 0) {
      modRegistre::AutoSavePDF(Nom, dossier);
      modPrint::FichierPDFSuivant(fichier);
    }
  } else {
    modPrint::ChoisitPrinter(QStringLiteral("PDFCreator"));
    const QString programme = modRegistre::CheminPDFCreator();
    if (programme.isEmpty()) return QString();
    if (mofInfoFile::VersionFichier(programme) <= 1) {
      options = info.isEmpty()
                    ? platform::paths::join(Module1::DataPath, Nom + QStringLiteral(".tmp"))
                    : info;
      modPDFCreator::EcritOptions(options, modPDFCreator::OptionsCommande(Nom, dossier, Mail != 0,
                                                                          NoOpen != 0));
      lanceur::Lance(programme, File != 0 ? QStringList{QStringLiteral("/NoProcessingAtStartup=1")}
                                          : QStringList{QStringLiteral("/OptionsFile"), options,
                                                        QStringLiteral("/NoAbortIfRunning")});
    }
  }

  Module1::bCreationPDF = true;
  if (Doc < 2)
    ImprimeDevisFacture(Page, false, true, ttc, Proprietaire);
  else if (Modele)
    ImprimeDocument(*Modele, Page, false, true, Proprietaire);
  Module1::bCreationPDF = false;
  if (!options.isEmpty()) platform::paths::removeFile(options);
  if (!pdf24 || File != 0) return QString();

  // Nothing is handed on unless this very file was written whole (a declined totals page, a
  // printer failure, a full disk leave no file to open or send).
  const bool ecrit = modPrint::DernierPDF() == fichier;
  modPrint::FichierPDFSuivant(QString());
  return ecrit ? fichier : QString();
}

}  // namespace modPrintCode
