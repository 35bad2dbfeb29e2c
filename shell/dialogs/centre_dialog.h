// Placement of a dialog over its parent (or the desktop): centred across, a third of the free
// height down, pulled back inside the screen's right and bottom edges.
#pragma once

#include "platform/window.h"

void CentreDialog(platform::Window window);
