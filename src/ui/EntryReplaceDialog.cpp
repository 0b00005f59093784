/*
 * Asks for two palette entries in a modal form and hands back the pair the user confirmed. The
 * same dialog object can be shown repeatedly, because choose() overwrites both boxes before it
 * runs and nothing is left from a cancelled showing.
 */
#include "ui/EntryReplaceDialog.h"

#include "ui/DialogFocus.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace tessaline {

namespace {

QSpinBox* EntryBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The box clamps, so an offered value outside 0 to 255 moves to the nearer end and the answer
    // needs no range check.
    box->setRange(0, 255);
    return box;
}

} // namespace

EntryReplaceDialog::EntryReplaceDialog(QWidget* parent)
    : QDialog(parent), spnReplaceFrom(EntryBox(this, "spnReplaceFrom")),
      spnReplaceTo(EntryBox(this, "spnReplaceTo")) {
    setObjectName("EntryReplaceDialog");
    setWindowTitle(QStringLiteral("Replace Entry"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Entry:"), spnReplaceFrom);
    layout->addRow(QStringLiteral("becomes entry:"), spnReplaceTo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<EntryReplacement> EntryReplaceDialog::choose(int from, int to) {
    spnReplaceFrom->setValue(from);
    spnReplaceTo->setValue(to);
    // Focus and selection let a typed number replace the offered entry at once.
    spnReplaceFrom->setFocus();
    spnReplaceFrom->selectAll();
    if (ExecAndGiveFocusBack(*this) != QDialog::Accepted)
        return std::nullopt;
    return EntryReplacement{spnReplaceFrom->value(), spnReplaceTo->value()};
}

} // namespace tessaline
