// What the start completes of what a stopped save or move left: twin files of one number, the
// saves still noted in the record of document/enregistrement_en_cours.h, a counter left behind the
// highest number saved; and the naming of what was set aside, which the save shows too.
#pragma once

#include <QStringList>

namespace modFiles {

// At the start of the program: the files of one number that a killed save or move left in the
// state folders of the folder year are resolved (the newest kept, the others set aside), the
// saves still noted are completed, and a counter behind the highest number saved is raised past
// it, by the rule a save follows (numerotation::CompteurPasse). The user is told what was done.
void ReprendEnregistrements();
// What was set aside in the data folder (and, with Etats, the state folders of the year), named.
QStringList NommeLesEcarts(bool Etats);

}  // namespace modFiles
