#include "document/commands/Commands.h"

namespace tessaline::commands {

void ResetPalette(Document& document) {
    document.resetPalette();
}

} // namespace tessaline::commands
