/*
 * Asks the user before edits that have not been written are thrown away, and returns true at once,
 * without a question, when there are none.
 */
#include "document/commands/Commands.h"

namespace tessaline::commands {

bool ConfirmDiscardingEdits(Document& document, Prompts& ui) {
    if (!document.hasUnwrittenEdits())
        return true;
    const QString& name = document.paths().BaseName;
    return ui.askToDiscardEdits(
        name.isEmpty()
            ? QStringLiteral("The changes have not been written. Discard them?")
            : QStringLiteral("The changes to %1 have not been written. Discard them?").arg(name));
}

} // namespace tessaline::commands
