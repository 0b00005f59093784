#include "document/PaletteFiles.h"

#include "document/FileAccess.h"
#include "document/FileError.h"
#include "document/FileLimits.h"
#include "formats/Error.h"
#include "image/PaletteFile.h"

namespace tessaline {

namespace {

// The format's own errors name neither the file nor the step, which the message needs.
PaletteFormat FormatOf(const QString& what, const QString& path) {
    try {
        return PaletteFormatOf(path.toStdString());
    } catch (const Error& error) {
        ThrowFileError(what, path, QString::fromStdString(error.what()));
    }
}

} // namespace

std::vector<DisplayColour> LoadPaletteFile(const QString& path) {
    const QString what = QStringLiteral("Cannot read palette");
    const PaletteFormat format = FormatOf(what, path);
    const Bytes bytes = ReadWholeFile(path, MaxPaletteFileBytes);
    try {
        return ReadPaletteFile(format, bytes);
    } catch (const Error& error) {
        ThrowFileError(what, path, QString::fromStdString(error.what()));
    }
}

void SavePaletteFile(const QString& path, const std::array<DisplayColour, 256>& colours,
                     const PaletteEntries& entries, const QString& name) {
    const PaletteFormat format = FormatOf(QStringLiteral("Cannot write"), path);
    // A name the user chose: written through a link, as editors do.
    WriteFileAtomically(path, WritePaletteFile(format, colours, entries, name.toStdString()),
                        LinkRule::Follow);
}

} // namespace tessaline
