// The file dialog that chooses the logo or the bottom picture, as the layout panel, the settings
// window and the header wizard open it: titled for what it chooses, starting in the data folder's
// "Data" folder, where the pictures of the company usually lie, and offering PNG files too.
#pragma once

#include "ui/controls.h"

// Sets up the common dialog for choosing the logo (Logo) or the bottom picture; cancelling is
// reported as an error and no file is proposed.
void PrepareChoixImage(ui::CommonDialog& Dialogue, bool Logo);
