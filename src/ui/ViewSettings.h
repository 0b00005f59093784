#pragma once

#include "ui/SeeThroughBackground.h"

namespace tessaline {

// The View menu's settings the program keeps between runs, beside the recent files: the
// see-through background, whether the window is resizable, and whether unused entries are
// marked. A missing or unknown value reads as the designed default.
SeeThroughBackground ReadSeeThroughBackground();
void WriteSeeThroughBackground(const SeeThroughBackground& background);
bool ReadResizableWindow();
void WriteResizableWindow(bool resizable);
bool ReadMarkUnusedEntries();
void WriteMarkUnusedEntries(bool marked);

} // namespace tessaline
