// Palette > "Export Palette &File…" and "Import Palette F&ile…": the palette out to another
// editor and back, one undo step, never drifting.

#include "document/Session.h"
#include "document/commands/Commands.h"
#include "image/ColourConversion.h"

#include <gtest/gtest.h>
#include <string>

namespace tessaline::testing {
namespace {

// Raw entries whose colour does not come back to the same bytes through the edit
// conversion; entry 0 is the transparent one.
PaletteEntries DriftingPalette() {
    PaletteEntries palette{};
    // Each colour channel multiplies i by an odd number modulo 256, so it runs through all 256
    // values, and the low byte i alone keeps every entry distinct. For i = 3, 3 * 91 % 256 is 17
    // and 3 * 37 % 256 is 111, which gives 0xFF116F03.
    for (std::uint32_t i = 0; i < 256; ++i)
        palette[i] = (i == 0 ? 0u : 0xFFu) << 24 | (i * 91 % 256) << 16 | (i * 37 % 256) << 8 | i;
    return palette;
}

// A session that already holds the drifting palette. A failed load throws, because a fatal gtest
// assertion cannot be used in a constructor, and the exception fails the test before it works on
// an empty document.
struct Loaded : Session {
    Loaded() {
        write("fw.bin", SectionBuilder().graphics(1).palette(DriftingPalette()).firmware(true));
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
        // The tests compare the whole list of boxes, so one left over from loading would break
        // them.
        ui.Boxes.clear();
    }
};

TEST(PaletteFileImport, UnchangedColoursKeepTheirRawValuesInEveryFormat) {
    int drifting = 0;
    // Counts the entries that the round trip through display colour would alter. This guards the
    // premise: if few drifted, an import that rewrote every entry could still pass the comparison
    // of states below.
    for (const std::uint32_t raw : DriftingPalette())
        drifting += DisplayToRaw(RawToDisplay(raw), raw) != raw;
    ASSERT_GT(drifting, 100) << "setting every entry would change it";

    for (const char* name :
         {"colours.gpl", "colours.pal", "colours.act", "colours.hex", "colours.png"}) {
        SCOPED_TRACE(name);
        // A new session for each format, so one format's import cannot leave a changed palette or
        // an undo step to the next.
        Loaded s;
        const Palette::State before = s.doc.palette().state();
        s.ui.PaletteWriteChoices = {s.path(name)};
        ASSERT_TRUE(s.run([&] { commands::ExportPaletteFile(s.doc, s.ui); }));
        s.ui.PaletteReadChoices = {s.path(name)};
        ASSERT_TRUE(s.run([&] { commands::ImportPaletteFile(s.doc, s.ui); }));
        EXPECT_EQ(s.doc.palette().state(), before);
        EXPECT_EQ(s.doc.undoStack().count(), 0) << "nothing changed: no step";
        EXPECT_TRUE(s.ui.Boxes.empty());
    }
}

// A JASC-PAL of 10 colours from another editor: entry 2 and the transparent entry 0
// changed, the others as they show.
TEST(PaletteFileImport, ChangedEntriesTakeTheEditConversionAndKeepTheirFlag) {
    Loaded s;
    const Palette::State before = s.doc.palette().state();
    const auto& shown = before.Display;
    // The header announces 10 colours, so entries 10 to 255 are absent from the file and must stay
    // as they are.
    std::string text = "JASC-PAL\r\n0100\r\n10\r\n";
    const DisplayColour newColours[] = {MakeDisplayColour(1, 2, 3), MakeDisplayColour(250, 0, 9)};
    for (std::size_t i = 0; i < 10; ++i) {
        // The unchanged entries are written exactly as displayed. The import has to recognise them
        // by that colour and leave their raw values alone.
        const DisplayColour colour = i == 0 ? newColours[0] : i == 2 ? newColours[1] : shown[i];
        text += std::to_string(RedOf(colour)) + " " + std::to_string(GreenOf(colour)) + " " +
                std::to_string(BlueOf(colour)) + "\r\n";
    }
    // The upper-case extension checks that the format is chosen without regard to case.
    s.ui.PaletteReadChoices = {s.write("edited.PAL", Bytes(text.begin(), text.end()))};
    // Taken just before the import, so that only its own drawing counts: two changed entries must
    // still cause a single redraw.
    const int draws = s.ui.Draws;
    ASSERT_TRUE(s.run([&] { commands::ImportPaletteFile(s.doc, s.ui); }));

    Palette::State expected = before;
    // The old raw value goes into the conversion along with the new colour. That is how entry 0
    // can take (1, 2, 3) and still be transparent, as checked below.
    expected.Raw[0] = DisplayToRaw(newColours[0], before.Raw[0]);
    expected.Raw[2] = DisplayToRaw(newColours[1], before.Raw[2]);
    expected.Display[0] = newColours[0];
    expected.Display[2] = newColours[1];
    EXPECT_EQ(s.doc.palette().RawPalette(), expected.Raw);
    EXPECT_EQ(s.doc.palette().DisplayPalette(), expected.Display);
    EXPECT_TRUE(IsTransparentEntry(s.doc.palette().RawPalette()[0]));
    // An import recolours entries that exist and hands out none, so the next free entry and the
    // top must not move.
    EXPECT_EQ(s.doc.palette().NextFree(), before.NextFree);
    EXPECT_EQ(s.doc.palette().PaletteTop(), before.Top);
    EXPECT_EQ(s.ui.Draws, draws + 1);

    ASSERT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(s.doc.undoStack().text(0), "Import Palette File");
    // The raw values must come back too, not only the colours: converting the old display colours
    // again would not reproduce them.
    s.doc.undoStack().undo();
    EXPECT_EQ(s.doc.palette().state(), before);
}

TEST(PaletteFileImport, MalformedFileIsAnErrorNamingItAndChangesNothing) {
    const auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    // 768 bytes of colours, 3 for each of 256 entries, and a 4-byte trailer. The trailer begins
    // with the colour count, high byte first: 0x012C is 300.
    Bytes trailedAct(772, 0x40);
    trailedAct[768] = 0x01; // 300 colours
    trailedAct[769] = 0x2C;
    const struct {
        const char* name;
        Bytes file;
        const char* message;
    } cases[] = {
        {"bad.gpl", text("GIMP Palete\n0 0 0\n"),
         "Cannot read palette \"bad.gpl\": line 1: not a GIMP palette"},
        {"bad.gpl", text("GIMP Palette\nName: x\nColumns: 16\n300 0 0\n"),
         "Cannot read palette \"bad.gpl\": line 4: 300 is above 255"},
        {"bad.pal", text("JASC-PAL\n0100\n300\n"),
         "Cannot read palette \"bad.pal\": line 3: colour count 300 is above 256"},
        {"bad.pal", text("JASC-PAL\n0100\n4\n1 2 3\n4 5 6\n"),
         "Cannot read palette \"bad.pal\": line 6: truncated: 2 of 4 colours"},
        {"bad.act", Bytes(700, 0x40),
         "Cannot read palette \"bad.act\": truncated: 700 bytes, expected 768 or 772"},
        {"bad.act", trailedAct,
         "Cannot read palette \"bad.act\": byte 768: colour count 300 is above 256"},
        {"colours.txt", text("GIMP Palette\n1 2 3\n"),
         "Cannot read palette \"colours.txt\": not a palette file name: expected .gpl, .pal, "
         ".act, .hex or .png"},
        {"bad.hex", text("ff0000\nff00\n"),
         "Cannot read palette \"bad.hex\": line 2: expected RRGGBB"},
        {"bad.png", text("\x89PNG\r\n\x1a\n"),
         "Cannot read palette \"bad.png\": the file ends before its PNG data does"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Loaded s;
        const Palette::State before = s.doc.palette().state();
        s.ui.PaletteReadChoices = {s.write(c.name, c.file)};
        EXPECT_FALSE(s.run([&] { commands::ImportPaletteFile(s.doc, s.ui); }));
        // Comparing the whole list also proves that the error is shown once and that no other box
        // comes with it.
        EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{{BoxKind::Error, c.message}}));
        // In the .hex case the first line is a valid colour, so this also fails if colours are
        // applied before the whole file has been read.
        EXPECT_EQ(s.doc.palette().state(), before);
        EXPECT_EQ(s.doc.undoStack().count(), 0);
    }
}

TEST(PaletteFileImport, ExportNeverReplacesTheLoadedFileNorWritesAnotherFormat) {
    Loaded s;
    const Bytes firmware = s.read("fw.bin");
    // The two exports below take these choices in order. "fw.bin" has no palette extension either,
    // yet its message is about the file being read, so that check has to come before the one on
    // the extension.
    s.ui.PaletteWriteChoices = {s.path("fw.bin"), s.path("colours.bmp")};
    EXPECT_FALSE(s.run([&] { commands::ExportPaletteFile(s.doc, s.ui); }));
    EXPECT_FALSE(s.run([&] { commands::ExportPaletteFile(s.doc, s.ui); }));
    EXPECT_EQ(
        s.ui.Boxes,
        (std::vector<Box>{{BoxKind::Error, "Cannot write \"fw.bin\": it is the file being read"},
                          {BoxKind::Error, "Cannot write \"colours.bmp\": not a palette file name: "
                                           "expected .gpl, .pal, .act, .hex or .png"}}));
    EXPECT_EQ(s.read("fw.bin"), firmware);
    EXPECT_FALSE(s.exists("colours.bmp"));

    // The GIMP palette carries the loaded file's name.
    s.ui.PaletteWriteChoices = {s.path("fw.gpl")};
    ASSERT_TRUE(s.run([&] { commands::ExportPaletteFile(s.doc, s.ui); }));
    const Bytes gpl = s.read("fw.gpl");
    // The three header lines are 13, 9 and 12 characters long with their line feeds, 34 together.
    EXPECT_EQ(std::string(gpl.begin(), gpl.begin() + 34), "GIMP Palette\nName: fw\nColumns: 16\n");
}

} // namespace
} // namespace tessaline::testing
