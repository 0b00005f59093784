#pragma once

#include "document/ModPack.h"
#include "image/SectionComparison.h"

#include <QString>

namespace tessaline {

// The pack of what the modified section changed in the original (each read from the file
// given beside it): every graphic whose size or
// visible pixels differ, and every palette entry whose stored value differs. Graphics coded
// again with the same pixels are not a change. The names are the files', for the messages.
//
// Throws Error, naming the file, for what a pack cannot carry: a section without a palette,
// a graphic only one of them holds (a pack replaces graphics, it neither adds nor removes
// them), another YTS block, and a changed graphic that does not decode whole.
ModPack MakeModPack(ByteView originalFile, const SectionContents& original, ByteView modifiedFile,
                    const SectionContents& modified, const QString& originalName,
                    const QString& modifiedName);

} // namespace tessaline
