// The window toolkit in one include: windows, controls, control arrays, menus, the flexible grid,
// the dialog service, keys, colours, fonts and units.
#pragma once

#include "ui/colors.h"
#include "ui/controlarray.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/event.h"
#include "ui/flexgrid.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/picture.h"
#include "ui/units.h"
