#include "docs/barre_format.h"

BarreFormat::BarreFormat(ui::Parent, modele_doc::Concepteur& Concepteur)
    : concepteur_(Concepteur) {}

void BarreFormat::AfficheSelection() {}
