#include "document/FileAccess.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void Compile(Document& document, UserInterface& ui) {
    document.buildCompiledStream();
    WriteFileAtomically(document.paths().testCopyPath(), document.compiledStream());
    // The answer is not remembered: while nothing compressed was loaded, every Compile asks.
    const bool compress = document.wasCompressed() ||
                          ui.askConfirmation(QStringLiteral("Do you want to compress it?"));
    document.finishCompile(compress);
}

} // namespace tessaline::commands
