/*
 * Decides which bytes a build or save writes, and checks them once they are read back.
 * ChooseBuildOutput runs RefuseBuildOutput first, so the branches after it can rely on what that
 * let through: they give the compiled stream, the slot alone, or the file with the slot written
 * into it. WriteBuiltImage then passes the image to WriteVerifiedFile with a BuiltImageCheck,
 * which compares the kind, the offset and the stream. The slot and compiledStream must come from
 * the same compilation, or that check fails.
 */
#include "document/BuildOutput.h"

#include "document/FileError.h"
#include "formats/Error.h"
#include "formats/SectionContainer.h"

#include <algorithm>

namespace tessaline {

namespace {

QString KindText(SectionFileKind kind) {
    switch (kind) {
    case SectionFileKind::FirmwareImage:
        return QStringLiteral("a firmware image");
    case SectionFileKind::BareContainer:
        return QStringLiteral("a bare container");
    case SectionFileKind::BareStream:
        return QStringLiteral("a bare stream");
    case SectionFileKind::NoSection:
        break;
    }
    return QStringLiteral("no Tessaline");
}

BuiltImage InsertedImage(Bytes file, std::size_t offset) {
    // A container at offset 0 counts as bare even when more bytes follow the slot. BuiltImageCheck
    // compares this kind with what ReadSectionFile tells of the written bytes, so the two must
    // agree.
    const SectionFileKind kind =
        offset == 0 ? SectionFileKind::BareContainer : SectionFileKind::FirmwareImage;
    return BuiltImage{std::move(file), kind, offset, true};
}

// The body stream a load finds in the container, as LoadSection finds it.
Bytes StreamOf(const ContainerInfo& container) {
    if (IsPlainBody(container.Body))
        return container.Body;
    // InflateBody can throw Error on a damaged body; BuiltImageCheck turns that into its own
    // message.
    return InflateBody(container.Body);
}

} // namespace

BuiltImage WriteSlotIntoFirmware(Bytes firmware, const QString& firmwareName, ByteView slot) {
    const auto offset = InsertSlotInPlace(firmware, slot);
    if (!offset)
        throw Error(
            QStringLiteral("No Tessaline in this file! (%1)").arg(firmwareName).toStdString());
    return InsertedImage(std::move(firmware), *offset);
}

void RefuseBuildOutput(const SectionFile& input, ByteView compiledStream, ByteView slot) {
    switch (input.Kind) {
    case SectionFileKind::NoSection:
        throw Error("No Tessaline in this file!");
    case SectionFileKind::BareStream:
        // The optional is tested, not the number in it, so a marker at offset 0 is refused like
        // one further on.
        if (const auto marker = LocateContainer(compiledStream))
            throw Error(QStringLiteral("The compiled Tessaline holds the bytes 0E F1 01 00 at "
                                       "offset %1: as a bare stream it would load as a "
                                       "container")
                            .arg(*marker)
                            .toStdString());
        return;
    case SectionFileKind::BareContainer:
    case SectionFileKind::FirmwareImage:
        break;
    }
    // For example, a firmware image with its marker at 6144 and 70000 bytes from there on is
    // checked for room between 6144 and 76144.
    CheckSlotFits(slot);
    // A short bare container becomes the slot alone; anything else takes it in place.
    if (input.Kind == SectionFileKind::FirmwareImage || input.BytesFromMarker >= SlotSize)
        CheckSlotRoom(input.MarkerOffset, input.MarkerOffset + input.BytesFromMarker);
}

BuiltImage ChooseBuildOutput(Bytes file, const SectionFile& input, ByteView compiledStream,
                             ByteView slot) {
    // This must stay ahead of the insertion, which overwrites file's own buffer, so that a refusal
    // leaves the bytes as they were.
    RefuseBuildOutput(input, compiledStream, slot);
    if (input.Kind == SectionFileKind::BareStream)
        return BuiltImage{Bytes(compiledStream.begin(), compiledStream.end()),
                          SectionFileKind::BareStream, 0, false};
    if (input.Kind == SectionFileKind::BareContainer && input.BytesFromMarker < SlotSize)
        return BuiltImage{Bytes(slot.begin(), slot.end()), SectionFileKind::BareContainer, 0,
                          false};
    // The file holds its container, so InsertSlot finds it where ReadSectionFile did.
    const auto offset = InsertSlotInPlace(file, slot);
    if (!offset)
        throw Error("No Tessaline in this file!");
    return InsertedImage(std::move(file), *offset);
}

WrittenCheck BuiltImageCheck(const QString& path, const BuiltImage& image,
                             ByteView compiledStream) {
    // The path, kind and offset are copied, so image may go away before the check runs.
    // compiledStream is a view, so the bytes behind it must outlive the returned function.
    return [path, kind = image.Kind, offset = image.SlotOffset, compiledStream](ByteView written) {
        const auto fail = [&](const QString& reason) {
            ThrowFileError(QStringLiteral("Cannot write"), path,
                           QStringLiteral("read back, ") + reason +
                               QStringLiteral("; nothing was written"));
        };
        const SectionFile found = ReadSectionFile(written);
        if (found.Kind != kind)
            fail(QStringLiteral("it would load as %1, not as %2")
                     .arg(KindText(found.Kind), KindText(kind)));
        if (kind == SectionFileKind::BareStream) {
            // A bare stream has no wrapping, so the whole file is compared with the compiled
            // bytes.
            if (!std::ranges::equal(written, compiledStream))
                fail(QStringLiteral("its stream is not the one compiled"));
            return;
        }
        // A load takes the first container, so a marker ahead of the slot would make it read
        // another one.
        if (found.MarkerOffset != offset)
            fail(QStringLiteral("its first container is at offset %1, not at the slot's %2")
                     .arg(found.MarkerOffset)
                     .arg(offset));
        Bytes stream;
        try {
            stream = StreamOf(found.Container);
        } catch (const Error& error) {
            fail(QStringLiteral("its Tessaline does not inflate: ") +
                 QString::fromStdString(error.what()));
        }
        if (!std::ranges::equal(stream, compiledStream))
            fail(QStringLiteral("its Tessaline is not the one compiled"));
    };
}

void WriteBuiltImage(const QString& path, const BuiltImage& image, ByteView compiledStream,
                     LinkRule links, Durability& durability) {
    WriteVerifiedFile(path, image.Image, links, BuiltImageCheck(path, image, compiledStream),
                      durability);
}

} // namespace tessaline
