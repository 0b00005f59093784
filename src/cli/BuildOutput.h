#pragma once

#include "formats/Bytes.h"
#include "formats/SectionFile.h"

#include <QString>

namespace tessaline::cli {

// The firmware chosen with --into, the slot written over its first container in its own
// buffer. Throws Error when it has no container (the window would silently write nothing,
// which a batch run must not pass off as success) and with InsertSlot's own refusals.
Bytes WriteSlotIntoFirmware(Bytes firmware, const QString& firmwareName, ByteView slot);

// What build writes without --into, by what the loaded file was:
//   - 65536 bytes or more from its first marker on: the file with the slot written there;
//   - a bare container shorter than that: the slot image alone;
//   - a firmware image with a short tail after its marker: InsertSlot's refusal;
//   - a bare stream: the compiled stream.
// The slot is written into file's own buffer.
Bytes ChooseBuildOutput(Bytes file, const SectionFile& input, ByteView compiledStream,
                        ByteView slot);

} // namespace tessaline::cli
