#pragma once

#include "document/Durability.h"
#include "document/FileReplacement.h"
#include "document/VerifiedWrite.h"
#include "formats/Bytes.h"
#include "formats/SectionFile.h"

#include <QString>
#include <cstddef>

namespace tessaline {

// An image made from a compiled section, to be written, with what a load of it must find.
struct BuiltImage {
    Bytes Image;
    SectionFileKind Kind = SectionFileKind::NoSection; // as ReadSectionFile tells it
    std::size_t SlotOffset = 0; // of its container, for the two container kinds
    // The slot went over the first container of the file's own bytes, which keeps its length
    // and every byte outside the slot; false for a slot alone or a stream.
    bool InPlace = false;
};

// The firmware chosen with build --into, the slot written over its first container in its own
// buffer. Throws Error when it has no container (the window would silently write nothing,
// which a batch run must not pass off as success) and with InsertSlot's own refusals.
BuiltImage WriteSlotIntoFirmware(Bytes firmware, const QString& firmwareName, ByteView slot);

// What build writes without --into, and what Save writes back, by what the file was:
//   - 65536 bytes or more from its first marker on: the file with the slot written there;
//   - a bare container shorter than that: the slot image alone;
//   - a bare stream: the compiled stream.
// The slot is written into file's own buffer. Throws RefuseBuildOutput's refusals, with
// nothing changed.
BuiltImage ChooseBuildOutput(Bytes file, const SectionFile& input, ByteView compiledStream,
                             ByteView slot);

// Throws Error when ChooseBuildOutput cannot make an image of the file that loads as what
// was compiled:
//   - no section: "No Tessaline in this file!";
//   - a container kind and a slot longer than its 65536 bytes: CheckSlotFits's refusal, as
//     Insert refuses it;
//   - a firmware image with fewer than 65536 bytes after its marker: CheckSlotRoom's;
//   - a bare stream whose compiled bytes hold 0E F1 01 00, which would load as a container.
void RefuseBuildOutput(const SectionFile& input, ByteView compiledStream, ByteView slot);

// The check of a built image as it reads back: a load of it tells its kind, finds its first
// container at SlotOffset, and reads compiledStream from it (the body inflated when
// compressed). Outside the slot an image made in place is the file's own bytes, which the
// insertion never wrote, so once it reads back byte for byte only the slot's bytes differ from
// the file it was made from. A failed check throws "Cannot write "NAME": read back, REASON;
// nothing was written".
WrittenCheck BuiltImageCheck(const QString& path, const BuiltImage& image, ByteView compiledStream);

// WriteVerifiedFile of the image with that check.
void WriteBuiltImage(const QString& path, const BuiltImage& image, ByteView compiledStream,
                     LinkRule links, Durability& durability = SystemDurability());

} // namespace tessaline
