// The files shipped with the program (the stand-in server's files, the font metrics of the PDF
// writer, the modules) are found relative to the program's own executable, never through a path fixed when it
// was built: the program keeps working when its installed tree is moved, and nothing is read from
// the tree it was built from.
#pragma once
#include <QString>

namespace platform::ressources {

// The folder `nom` of the shipped files ("server", "fonts"), looked for in this order:
//   1. <folder of the program>/<path from the installed program's folder to its data folder>/nom
//      (bin/brix and share/brix/nom in an installed tree);
//   2. <folder of the program>/resources/nom (the build folder: build/brix beside the
//      build/resources tree made while building).
// The first that is an existing folder is returned; when neither is, the installed one, so that
// a failure to read names the place where the program's files belong. DossierProgramme empty:
// the running program's folder (QCoreApplication::applicationDirPath(); the current folder
// before the application object exists).
QString Dossier(const QString& nom, const QString& DossierProgramme = QString());

// The folder of the modules the program loads when first needed (code built for this machine's
// architecture), looked for in this order, with the same rules as Dossier:
//   1. <folder of the program>/<path from the installed program's folder to its modules>
//      (bin/brix and lib/<architecture>/brix/modules in an installed tree);
//   2. <folder of the program>/resources/modules (the build folder).
QString DossierModules(const QString& DossierProgramme = QString());

}  // namespace platform::ressources
