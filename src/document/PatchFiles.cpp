/*
 * Makes and applies BPS patches between files on disk, holding the inputs whole in memory and
 * replacing the output only after the checks pass. Both entry points first refuse an output path
 * that is one of their inputs, then read, compute and write. Making a patch proves it by applying
 * it to the source in memory; applying one compares checksums and sizes before decoding, and the
 * result's checksum during the write. Failures detected here leave through Fail as Error, with a
 * file's name in the text.
 */
#include "document/PatchFiles.h"

#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PathNames.h"
#include "document/VerifiedWrite.h"
#include "formats/BpsEncoder.h"
#include "formats/BpsPatch.h"
#include "formats/Error.h"

#include <utility>

namespace tessaline {

namespace {

// Never returns, so ReadPatch needs no value after its catch block.
[[noreturn]] void Fail(const QString& message) {
    throw Error(message.toStdString());
}

// The prefix stays outside toUpper, which keeps its x lower-case: 0x1A2B comes out as 0x00001A2B.
QString Crc(std::uint32_t value) {
    return QStringLiteral("0x") +
           QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

// The two-argument arg fills both places in one pass, so a %2 inside the file name stays as it is.
QString CannotApply(const QString& patchPath, const QString& why) {
    return QStringLiteral("Cannot apply \"%1\": %2").arg(FileNameOf(patchPath), why);
}

BpsPatch ReadPatch(ByteView bytes, const QString& patchPath) {
    try {
        return ReadBpsPatch(bytes);
    } catch (const Error& error) {
        Fail(CannotApply(patchPath, QStringLiteral("it is not a BPS patch: ") +
                                        QString::fromStdString(error.what())));
    }
}

} // namespace

std::size_t WritePatchFile(const QString& originalPath, const QString& modifiedPath,
                           const QString& outPath) {
    RefuseToOverwriteInputs(outPath, {originalPath, modifiedPath});
    const Bytes source = ReadWholeFile(originalPath, MaxSectionFileBytes);
    const Bytes target = ReadWholeFile(modifiedPath, MaxSectionFileBytes);
    if (target.size() > MaxBpsTargetSize)
        Fail(QStringLiteral("Cannot make a patch of \"%1\": it is larger than 1 GiB")
                 .arg(FileNameOf(modifiedPath)));
    const Bytes patch = EncodeBpsPatch(source, target);
    // Read back as apply reads it: a patch that would not give the modified file is never
    // written.
    if (ApplyBpsPatch(ReadBpsPatch(patch), source) != target)
        Fail(QStringLiteral("The patch made of \"%1\" does not give it back; nothing was written")
                 .arg(FileNameOf(modifiedPath)));
    WriteFileAtomically(outPath, patch, LinkRule::Follow);
    return patch.size();
}

std::size_t ApplyPatchFile(const QString& originalPath, const QString& patchPath,
                           const QString& outPath) {
    RefuseToOverwriteInputs(outPath, {originalPath, patchPath});
    const Bytes patchBytes = ReadWholeFile(patchPath, MaxSectionFileBytes);
    const BpsPatch patch = ReadPatch(patchBytes, patchPath);
    Bytes source = ReadWholeFile(originalPath, MaxSectionFileBytes);

    const std::uint32_t computedPatch = ComputedPatchChecksum(patchBytes);
    // Built before the comparisons because two branches use it: as the second line of a source
    // mismatch, or alone when the source matches.
    const QString damaged =
        QStringLiteral("\"%1\" is damaged: it states the checksum %2, its bytes give %3")
            .arg(FileNameOf(patchPath), Crc(patch.PatchChecksum), Crc(computedPatch));
    const std::uint32_t sourceChecksum = BpsChecksum(source);
    if (sourceChecksum != patch.SourceChecksum) {
        QString message =
            QStringLiteral("This patch is for a file with CRC-32 %1; \"%2\" has %3")
                .arg(Crc(patch.SourceChecksum), FileNameOf(originalPath), Crc(sourceChecksum));
        if (computedPatch != patch.PatchChecksum)
            message += QLatin1Char('\n') + damaged;
        Fail(message);
    }
    if (computedPatch != patch.PatchChecksum)
        Fail(damaged);
    // Reached only when the checksums match; files of different lengths can still share a CRC-32,
    // so the size is compared on its own.
    if (source.size() != patch.SourceSize)
        Fail(QStringLiteral("This patch is for a file of %1 bytes; \"%2\" has %3 bytes")
                 .arg(patch.SourceSize)
                 .arg(FileNameOf(originalPath))
                 .arg(source.size()));

    Bytes target;
    try {
        // The move gives the source's bytes away, so nothing below may use them; their checksum
        // and size are already checked.
        target = ApplyBpsPatch(patch, std::move(source));
    } catch (const Error& error) {
        Fail(CannotApply(patchPath, QString::fromStdString(error.what())));
    }
    // The result's CRC-32 is checked on the file as it reads back, before it replaces anything.
    WriteVerifiedFile(outPath, target, LinkRule::Follow, [&](ByteView written) {
        const std::uint32_t targetChecksum = BpsChecksum(written);
        if (targetChecksum != patch.TargetChecksum)
            Fail(CannotApply(patchPath,
                             QStringLiteral("the result has CRC-32 %1, the patch states %2")
                                 .arg(Crc(targetChecksum), Crc(patch.TargetChecksum))));
    });
    return target.size();
}

} // namespace tessaline
