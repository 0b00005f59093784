#include "document/FileAccess.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "formats/ByteReader.h"
#include "formats/SectionContainer.h"

namespace tessaline::commands {

namespace {

// The container at the start of the slot image, without its zero fill: the header before the
// fields, then the fields and body its size word covers.
std::size_t ContainerLength(ByteView slot) {
    const auto covered = ByteReader(slot).be32(4);
    if (!covered)
        return slot.size();
    return ContainerHeaderSize - ContainerFieldsSize + *covered;
}

} // namespace

void Compile(Document& document, UserInterface& ui) {
    document.buildCompiledStream();
    WriteFileAtomically(document.paths().testCopyPath(), document.compiledStream());
    // The answer is not remembered: while nothing compressed was loaded, every Compile asks.
    const bool compress = document.wasCompressed() ||
                          ui.askConfirmation(QStringLiteral("Do you want to compress it?"));
    document.finishCompile(compress);
    ui.showStatus(CompiledStatus(ContainerLength(document.slotImage()), SlotSize, compress,
                                 document.paths().testCopyPath()));
}

} // namespace tessaline::commands
