#pragma once

#include "document/Document.h"
#include "document/ScriptedInterface.h"
#include "formats/BodyStream.h"
#include "formats/Bytes.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessaline::testing {

// A graphic filled with one palette index (fill bytes 0).
struct GraphicShape {
    std::uint32_t Id = 1;
    std::uint16_t Width = 4;
    std::uint16_t Height = 2;
    std::uint8_t Index = 1;
};

// Entry i is the grey i (Y i, Cb and Cr 128), opaque; entry transparent gets flag 0. The
// shift makes a palette whose greys differ from the default one.
PaletteEntries GreyPalette(std::optional<int> transparent = std::nullopt, int shift = 0);
// GreyPalette(7) with entry 255 repeating entry 254: 254 colours and one free entry.
PaletteEntries OneFreeEntry();

struct StreamContents {
    std::vector<GraphicShape> Graphics;
    std::optional<PaletteEntries> Palette = GreyPalette(7);
    bool WithYts = false;
};

Bytes MakeStream(const StreamContents& contents);
// IDs first, first + 1, ..., each graphic 4 x 2 of index 1.
std::vector<GraphicShape> NumberedGraphics(int count, std::uint32_t first = 1);

// A firmware-like file: 0xFF bytes, the slot image of the stream, more 0xFF bytes.
// bytesBefore 0 makes a bare container.
Bytes MakeFirmware(ByteView stream, bool compress, std::size_t bytesBefore = 256,
                   std::size_t bytesAfter = 256);

// One document with its scripted interface and a private folder.
struct Session {
    ScriptedInterface ui;
    Document doc{ui};
    QTemporaryDir dir;

    Session() { ui.attach(&doc); }

    QString path(const QString& name) const { return dir.path() + QStringLiteral("/") + name; }
    // Writes the bytes below the folder (creating sub-folders) and returns the full path.
    QString write(const QString& name, ByteView bytes) const;
    QString writePicture(const QString& name, const QImage& picture, const char* format) const;
    Bytes read(const QString& name) const;
    bool exists(const QString& name) const;

    // Commands as the window runs them: failures become error boxes.
    bool run(const std::function<void()>& command);
    bool load(const QString& name);
};

// A picture of the given colours (0x00BBGGRR), one row per inner vector.
QImage PictureOf(const std::vector<std::vector<std::uint32_t>>& rows);

} // namespace tessaline::testing
