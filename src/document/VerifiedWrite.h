#pragma once

#include "document/Durability.h"
#include "document/FileReplacement.h"
#include "formats/Bytes.h"

#include <QString>
#include <functional>

namespace tessaline {

// What a written file must hold beyond its bytes. It is called with the bytes the file was
// read back as, and throws Error, naming the file, when they are not what was meant ("its
// section reads back as another stream").
using WrittenCheck = std::function<void(ByteView written)>;

// The one way a single file is written: as FileReplacement writes it, and verified before it
// replaces anything. The temporary is flushed, closed and read back from the file system; the
// bytes read back must be bytes, and check, when there is one, must pass on them. Only then is
// the temporary renamed over the target and its folder synced. Any failure removes the
// temporary and keeps the earlier file byte for byte: FileReplacement's errors with the
// system's reason, "Cannot write "NAME": read back, REASON; nothing was written" for a file
// that does not read back as it was written, and the check's own Error.
//
// Reading back costs one more read of the file, through the page cache: it proves what the
// file system holds, not what the medium does. It is read piece by piece, so no second copy
// of a large file is held.
//
// SIGINT, SIGTERM and SIGHUP are caught while it writes (Interruption.h). One that comes
// before the rename stops the write there: the temporary is removed, the earlier file kept,
// and Interrupted ("Interrupted: 0 of 1 files written") is thrown with the signal's number.
// One that comes after the rename stays pending for the caller, the file written whole.
void WriteVerifiedFile(const QString& path, ByteView bytes, LinkRule links,
                       const WrittenCheck& check = {}, Durability& durability = SystemDurability());

} // namespace tessaline
