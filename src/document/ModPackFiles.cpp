/*
 * Makes a mod pack file out of two section files, and reads such a file back. Writing goes from
 * the bytes of both files through their sections to a pack and then to archive bytes, which must
 * decode again before they are accepted. Reading uses the same decoder and the same size limit, so
 * the two sides have to change together.
 */
#include "document/ModPackFiles.h"

#include "document/FileAccess.h"
#include "document/FileComparison.h"
#include "document/FileLimits.h"
#include "document/ModPackFile.h"
#include "document/ModPackMaking.h"
#include "document/PathNames.h"
#include "document/VerifiedWrite.h"
#include "formats/Error.h"
#include "formats/SizeText.h"

namespace tessaline {

namespace {

QString CannotRead(const QString& path, const QString& why) {
    return QStringLiteral("Cannot read the mod pack \"%1\": %2").arg(FileNameOf(path), why);
}

} // namespace

WrittenModPack WriteModPackFile(const QString& originalPath, const QString& modifiedPath,
                                const QString& outPath) {
    // Comes before any reading, so an output path that names an input fails before any work is
    // done.
    RefuseToOverwriteInputs(outPath, {originalPath, modifiedPath});
    const Bytes originalFile = ReadWholeFile(originalPath, MaxSectionFileBytes);
    const SectionContents original = SectionContentsOf(originalFile, originalPath);
    const Bytes modifiedFile = ReadWholeFile(modifiedPath, MaxSectionFileBytes);
    const SectionContents modified = SectionContentsOf(modifiedFile, modifiedPath);
    const ModPack pack = MakeModPack(originalFile, original, modifiedFile, modified,
                                     FileNameOf(originalPath), FileNameOf(modifiedPath));
    const Bytes bytes = EncodeModPack(pack);
    if (bytes.size() > MaxModPackFileBytes)
        throw Error(QStringLiteral("The mod pack made of \"%1\" would be larger than %2, more "
                                   "than pack-apply reads; nothing was written")
                        .arg(FileNameOf(modifiedPath),
                             QString::fromStdString(SizeText(MaxModPackFileBytes)))
                        .toStdString());
    // The file as it reads back is read as pack-apply reads it: a pack that would not read is
    // never written.
    WriteVerifiedFile(outPath, bytes, LinkRule::Follow, [&](ByteView written) {
        try {
            const ModPack back = DecodeModPack(written);
            // Compares the counts, not the contents. The error thrown here is caught just below,
            // so it gets the same message around it as one from the decoder.
            if (back.Graphics.size() != pack.Graphics.size() ||
                back.Entries.size() != pack.Entries.size())
                throw Error("it reads back with other contents");
        } catch (const Error& error) {
            throw Error(QStringLiteral("The mod pack made of \"%1\" does not read back (%2); "
                                       "nothing was written")
                            .arg(FileNameOf(modifiedPath), QString::fromStdString(error.what()))
                            .toStdString());
        }
    });
    return {pack.Graphics.size(), pack.Entries.size(), bytes.size()};
}

ModPack ReadModPackFile(const QString& path) {
    // Stands outside the try: an error from reading the file keeps its own message, and only one
    // from decoding gets the "Cannot read the mod pack" prefix.
    const Bytes bytes = ReadWholeFile(path, MaxModPackFileBytes);
    try {
        return DecodeModPack(bytes);
    } catch (const Error& error) {
        throw Error(CannotRead(path, QString::fromStdString(error.what())).toStdString());
    }
}

} // namespace tessaline
