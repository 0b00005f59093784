#pragma once

class QDialog;

namespace tessaline {

// Runs a dialog modally and, once it has closed, gives the keyboard back to the window it
// belongs to, to the control that had it before, and closes a completion list the dialog
// left open. The window keeps its dialogs for reuse: a hidden dialog left holding the focus,
// or its name field's completion list, would take the next key press into its own fields.
int ExecAndGiveFocusBack(QDialog& dialog);

} // namespace tessaline
