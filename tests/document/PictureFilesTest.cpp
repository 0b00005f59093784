// Pictures are read by their extension only, PNG through the program's own reader, with the
// colours Qt's reader gave them.
#include "document/PictureFiles.h"

#include "document/Session.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"
#include "support/BitmapFiles.h"
#include "support/PngFiles.h"
#include "support/TestBytes.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

const QString PngSuite = QStringLiteral(TESSALINE_TEST_DATA "/pngsuite");

// Folds the possible results into one string, so a table can expect success or an exact message in
// the same column. Only Error is caught; another exception type escapes and fails the test.
std::string Outcome(const QString& path) {
    try {
        const QImage picture = LoadPicture(path);
        return picture.isNull() ? "null" : "read";
    } catch (const Error& e) {
        return e.what();
    }
}

// Encodes in memory with Qt's own writers. The check is EXPECT because a fatal assertion cannot be
// used in a function that returns a value.
Bytes Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format));
    return Bytes(bytes.begin(), bytes.end());
}

// Grey, 16 bits, alpha, tRNS of each kind, palettes of 2 and 8 bits, interlacing.
TEST(PictureFiles, PngSuitePicturesHaveTheColoursQtsReaderGaveThem) {
    const QStringList names = QDir(PngSuite).entryList({"*.png"}, QDir::Files);
    // Without the exact count, a missing or empty folder would give an empty list and the test
    // would pass without comparing anything.
    ASSERT_EQ(names.size(), 9);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = PngSuite + "/" + name;
        // Qt's reader, called directly, is the reference for everything compared below.
        const QImage qt = QImageReader(path).read();
        ASSERT_FALSE(qt.isNull());
        const QImage read = LoadPicture(path);
        ASSERT_EQ(read.size(), qt.size());
        // In PngSuite names, "3p" marks the palette pictures (colour type 3). For these the
        // indices and the table must match, not just the visible colours, since two entries may
        // hold the same colour.
        if (name.contains("3p")) {
            ASSERT_EQ(read.format(), QImage::Format_Indexed8);
            EXPECT_EQ(read.colorTable(), qt.colorTable());
            // Only the first width bytes of a row are compared. QImage pads its rows to 4 bytes,
            // and the padding may hold anything.
            for (int y = 0; y < qt.height(); ++y)
                ASSERT_EQ(std::memcmp(read.constScanLine(y), qt.constScanLine(y),
                                      static_cast<std::size_t>(qt.width())),
                          0)
                    << "row " << y;
        } else {
            // Qt may pick other formats for grey or 16-bit files; LoadPicture must return one of
            // these two, depending only on whether there is an alpha channel.
            EXPECT_EQ(read.format(),
                      qt.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        }
        // The two pictures may be stored in different formats, so both are brought to ARGB32
        // before the pixels are compared.
        const QImage expected = qt.convertToFormat(QImage::Format_ARGB32);
        const QImage got = read.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x)
                ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
}

// The extension alone picks the reader: bytes of another format get that reader's error.
TEST(PictureFiles, TheExtensionChoosesTheReader) {
    Session s;
    const QImage picture = PictureOf({{0x102030, 0x405060}});
    const Bytes png = Encoded(picture, "PNG");
    const Bytes bmp = Encoded(picture, "BMP");
    // The smallest GIF: 1 x 1, a two-colour table, one pixel of index 0.
    const Bytes gif{'G', 'I',  'F', '8', '9', 'a',  1,    0,    1,    0,    0x80, 0,
                    0,   0xFF, 0,   0,   0,   0,    0xFF, 0x2C, 0,    0,    0,    0,
                    1,   0,    1,   0,   0,   0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // Shared by the two cases that match no reader: an extension outside the list and a name
    // without a dot.
    const std::string anyExtension = "pictures are read as BMP, PNG, JPEG or GIF, by the "
                                     "extension .bmp, .dib, .png, .jpg, .jpeg, .jpe or .gif";
    // The same bytes appear under several names, so a different outcome can come only from the
    // name. "upper.PNG" and "bitmap.DIB" show that case does not matter, and the file called just
    // "png" shows that a name without a dot has no extension.
    const struct {
        const char* name;
        Bytes bytes;
        std::string outcome;
    } cases[] = {
        {"upper.PNG", png, "read"},
        {"photo.jpg", Encoded(picture, "JPEG"), "read"},
        {"photo.jpeg", Encoded(picture, "JPEG"), "read"},
        {"small.gif", gif, "read"},
        {"bitmap.bmp", bmp, "read"},
        {"bitmap.DIB", bmp, "read"},
        {"photo.jpe", Encoded(picture, "JPEG"), "read"},
        {"bitmap.png", bmp, "Cannot read picture \"bitmap.png\": Not a PNG file"},
        {"png.gif", png, "Cannot read picture \"png.gif\": Unable to read image data"},
        {"png.tif", png, "Cannot read picture \"png.tif\": " + anyExtension},
        {"png", png, "Cannot read picture \"png\": " + anyExtension},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outcome(s.write(c.name, c.bytes)), c.outcome);
    }
    // A BMP named .bmp but not a BMP: Qt's BMP reader says why.
    EXPECT_NE(Outcome(s.write("png.bmp", png)).find("Cannot read picture \"png.bmp\": "),
              std::string::npos);
    EXPECT_NE(Outcome(s.write("png.bmp", png)), "read");
}

// An index the colour table does not hold is refused, whoever reads the picture, and nothing
// of the document changes.
TEST(PictureFiles, AnIndexBeyondItsTableIsRefusedAndChangesNothing) {
    // The six PLTE bytes make two colours, so 0 and 1 are the valid indices. The 5 is the last
    // pixel of the second row, hence "pixel (2, 1)" in the message, counted from 0.
    const Bytes png = Concat(PngSignature(), PngHeader(3, 2, 8, PngPalette),
                             PngChunk("PLTE", Bytes{1, 2, 3, 4, 5, 6}),
                             PngImageData({{0, 1, 0}, {1, 0, 5}}), PngEnd());
    // The same size and indices as the PNG, so both readers must end in the same message apart
    // from the file name.
    const Bytes bmp = Bitmap8({0x010203, 0x040506}, {{0, 1, 0}, {1, 0, 5}});
    for (const auto& picture : {std::pair{"p.png", png}, std::pair{"p.bmp", bmp}}) {
        const char* const name = picture.first;
        const Bytes& bytes = picture.second;
        SCOPED_TRACE(name);
        Session s;
        s.write("fw.bin", SectionBuilder().graphics(1).palette(OneFreeEntry()).firmware(true));
        ASSERT_TRUE(s.load("fw.bin"));
        const Palette::State before = s.doc.palette().state();
        // Steps are compared with the count after loading, so the test does not depend on that
        // count being zero.
        const int steps = s.doc.undoStack().count();
        s.ui.Boxes.clear();
        EXPECT_FALSE(s.run([&] { commands::LoadGraphicFrom(s.doc, s.write(name, bytes)); }));
        EXPECT_EQ(s.ui.Boxes,
                  (std::vector<Box>{{BoxKind::Error, QStringLiteral("Cannot read picture \"%1\": "
                                                                    "pixel (2, 1) has index 5, "
                                                                    "beyond its 2-colour table")
                                                         .arg(name)}}));
        EXPECT_EQ(s.doc.palette().state(), before);
        // Nothing was staged before in this session, so a picture here could only be the refused
        // one.
        EXPECT_TRUE(s.doc.staged().Picture.isNull());
        EXPECT_EQ(s.doc.undoStack().count(), steps);
    }
}

// The PNG reader's own representation: a palette picture with the alpha of tRNS in its table,
// true colour as ARGB32 or RGB32, the pixels' memory the picture's own.
TEST(PictureFiles, PngsBecomeTheFormatsTheImportTakes) {
    // At 4 bits a pixel, the single byte 0x01 holds both pixels, high half first: index 0, then
    // index 1. The reader must spread them to one byte each for Indexed8. The tRNS chunk has one
    // byte for two colours: entry 0 gets alpha 0, and entry 1, which it does not cover, stays
    // opaque at 255.
    Session s;
    const QString palette = s.write(
        "palette.png", Concat(PngSignature(), PngHeader(2, 1, 4, PngPalette),
                              PngChunk("PLTE", Bytes{9, 8, 7, 6, 5, 4}), PngChunk("tRNS", Bytes{0}),
                              PngImageData({{0x01}}), PngEnd()));
    const QImage indexed = LoadPicture(palette);
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.colorTable(), (QList<QRgb>{qRgba(9, 8, 7, 0), qRgba(6, 5, 4, 255)}));
    EXPECT_EQ(indexed.pixelIndex(0, 0), 0);
    EXPECT_EQ(indexed.pixelIndex(1, 0), 1);

    const QString rgb = s.write("rgb.png", Concat(PngSignature(), PngHeader(1, 1, 8, PngRgb),
                                                  PngImageData({{1, 2, 3}}), PngEnd()));
    const QString rgba = s.write("rgba.png", Concat(PngSignature(), PngHeader(1, 1, 8, PngRgba),
                                                    PngImageData({{1, 2, 3, 4}}), PngEnd()));
    QImage opaque = LoadPicture(rgb);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(LoadPicture(rgba).format(), QImage::Format_ARGB32);
    // The colour must survive next to a very low alpha. Premultiplied storage would lose it: 3 * 4
    // / 255 rounds to 0.
    EXPECT_EQ(LoadPicture(rgba).pixel(0, 0), qRgba(1, 2, 3, 4));
    // A copy that is changed owns its pixels: the picture read stays as it was.
    QImage changed = opaque;
    // Assigning a QImage only shares the pixel data; this write is what makes the copy detach.
    changed.setPixel(0, 0, qRgb(9, 9, 9));
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(1, 2, 3));
}

} // namespace
} // namespace tessaline::testing
