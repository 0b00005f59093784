#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "formats/SectionContainer.h"

namespace tessaline::commands {

namespace {

// The test copy, unless it would land on the file that was read with other bytes and the user
// keeps that file. Returns whether it was written.
bool WriteTestCopy(Document& document, Prompts& ui) {
    const QString path = document.paths().testCopyPath();
    if (IsSameFile(path, document.paths().ReadFilePath) &&
        ReadWholeFile(path, MaxSectionFileBytes) != document.compiledStream() &&
        !ui.askToReplace(QStringLiteral("\"%1\" is the file that was loaded. Replace it with the "
                                        "compiled Tessaline?")
                             .arg(FileNameOf(path))))
        return false;
    WriteFileAtomically(path, document.compiledStream(), LinkRule::Replace);
    return true;
}

} // namespace

void Compile(Document& document, Prompts& ui) {
    document.buildCompiledStream();
    const bool testCopyWritten = WriteTestCopy(document, ui);
    // The answer is not remembered: while nothing compressed was loaded, every Compile asks.
    const bool compress = document.wasCompressed() ||
                          ui.askConfirmation(QStringLiteral("Do you want to compress it?"));
    document.finishCompile(compress);
    document.showStatus(
        CompiledStatus(ContainerLength(document.slotImage()), SlotSize, compress,
                       testCopyWritten ? document.paths().testCopyPath() : QString()));
}

} // namespace tessaline::commands
