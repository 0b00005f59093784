#pragma once

#include "document/Prompts.h"

#include <QDialog>
#include <optional>

class QSpinBox;

namespace tessaline {

// Draw > "&Replace Entry…": the entry whose pixels change and the entry they take
// (objectName EntryReplaceDialog, its boxes spnReplaceFrom and spnReplaceTo).
class EntryReplaceDialog : public QDialog {
public:
    explicit EntryReplaceDialog(QWidget* parent);

    // Shown with the two entries offered; nullopt when cancelled.
    std::optional<EntryReplacement> choose(int from, int to);

private:
    QSpinBox* spnReplaceFrom;
    QSpinBox* spnReplaceTo;
};

} // namespace tessaline
