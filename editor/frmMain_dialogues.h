// What the client dialog needs of the main window: the titles of the document's references, the
// refill of the client panel and the copy of a client into the document's header. And the
// reminders check of the main window's first activation.
#pragma once

#include "lists/frmNewClient.h"

class FrmMain;

FrmNewClient::Document DocumentPourClient(FrmMain& Main);

// Once a run: every reminder due today or earlier shows in the alert window, one after the
// other; the acknowledged ones are removed from the reminders file.
void ControleRappelsDemarrage();
