// What the start completes of what a stopped save or move left: twin files of one number, the
// saves still noted in the record of document/enregistrement_en_cours.h, a counter left behind the
// highest number saved; and the naming of what was set aside, which the save shows too.
//
// It guarantees that after it a document file, its counter and its journal rows agree as the save
// (editor/enregistrement_document.h) would have left them: the counter and the rows of a noted
// save are made from the document file alone, by the rules the save follows
// (numerotation::CompteurPasse, payments::ValeursDuDocument). It never removes a document: a twin
// is set aside and named. What it cannot write now (the settings or the journal) is said, its note
// kept for the next save or start; a noted document that cannot be read is named and its note
// dropped, the file left as it is. All of it is said in one box, after the last write; nothing is
// asked.
#pragma once

#include <QStringList>

#include "platform/fichier_propre.h"

namespace modFiles {

// At the start of the program: the files of one number that a killed save or move left in the
// state folders of the folder year are resolved (the newest kept, the others set aside), the
// saves still noted are completed, and a counter behind the highest number saved is raised past
// it, by the rule a save follows (numerotation::CompteurPasse). The user is told what was done.
void ReprendEnregistrements();
// What was set aside in the data folder (and, with Etats, the state folders of the year) and waits
// for its name: its sentences to show in one box, then its names to give (Ecarts::Nomme).
platform::propre::Ecarts TrouveLesEcarts(bool Etats);

}  // namespace modFiles
