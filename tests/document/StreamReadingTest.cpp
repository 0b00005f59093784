/*
 * Builds small Tessaline files in memory, loads them through a Session and checks what the
 * document holds and shows afterwards. A SectionBuilder supplies the bytes as a bare stream, a
 * container slot or a whole firmware, s.write stores them and s.load runs the reading. The
 * assertions then look at two sides: s.doc for graphics, paths, labels and control states, and
 * s.ui for what the interface was told. Several tests keep one Session over successive loads,
 * because what a load leaves in place matters as much as what it replaces.
 */
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "formats/SectionContainer.h"

#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// The whole caption before a load. A firmware load appends " - " and the base name, while a bare
// stream leaves the caption exactly like this.
const QString Caption = QStringLiteral("Tessaline Editor - 0.6 -  by Kelmor from Vantrell Team");

// Baseline without a load. The label texts are compared exactly, and they differ in case and
// spacing from those a load writes: "Palette : 0 colours" here, "palette : 255 colours" later.
TEST(StreamReading, StartState) {
    Session s;
    const Document& d = s.doc;
    EXPECT_EQ(d.view().caption(), Caption);
    EXPECT_EQ(d.view().label(Label::HeaderName), "Name : ");
    EXPECT_EQ(d.view().label(Label::PaletteColours), "Palette : 0 colours");
    EXPECT_EQ(d.view().label(Label::SameColours), "Same colours in the palette :  0");
    EXPECT_EQ(d.paths().ToolFolder, "Tessaline/");
    EXPECT_EQ(d.paths().ResourceFolder, "Ressource/");
    EXPECT_EQ(d.view().transparent().Colour, 0x00FFFFFFu);
    EXPECT_EQ(d.view().transparent().Tag, 0);
    EXPECT_FALSE(d.view().compressionIndicatorGreen());
}

// The commands whose state moves, in this order.
const Control Moving[] = {Control::ExtractPalette,       Control::ResetPalette,
                          Control::GraphicsMenu,         Control::TessalineMenu,
                          Control::InsertInFirmware,     Control::CreateGuiFile,
                          Control::UseTransparentColour, Control::ReplaceGraphic};

// One transition and the states expected after it. The steps run on a single Session, so a row
// describes the outcome of all the steps up to it, not of its own action alone.
struct Step {
    const char* name;
    std::function<void(Session&)> act;
    // Positions match Moving, so reordering that array or adding to it means changing every row as
    // well.
    std::array<bool, 8> available; // per Moving
};

// Passes false to firmware(), where the compressed firmware test passes true. Writing under a name
// used before is fine: "p.bin" is loaded twice with different palettes.
void Load(Session& s, const char* name, const SectionBuilder& section) {
    s.write(name, section.firmware(false));
    s.load(QString::fromLatin1(name));
}

TEST(StreamReading, EnabledStatesFollowEachTransition) {
    // The order of the rows matters. Insert and Create GUI file become available only at
    // "compiled" and are lost again with the load without a palette. The last two columns are
    // stickier: a load does not take them back, so "palette only" ends in 0, 0 the first time and
    // in 1, 1 the second.
    const Step steps[] = {
        {"start", [](Session&) {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"palette only",
         [](Session& s) { Load(s, "p.bin", SectionBuilder().palette(GreyPalette(7))); },
         {1, 1, 0, 0, 0, 0, 0, 0}},
        {"picture staged over an empty list",
         [](Session& s) {
             s.run([&] {
                 // Staging with no graphics loaded must not enable ReplaceGraphic. The picture
                 // file stays on disk and the "picture staged" step loads it again by path.
                 commands::LoadGraphicFrom(s.doc, s.writePicture("a.bmp", PictureOf({{1}}), "BMP"));
             });
         },
         {1, 1, 0, 0, 0, 0, 0, 0}},
        {"loaded",
         [](Session& s) { Load(s, "l.bin", SectionBuilder().graphics(2).palette(GreyPalette(7))); },
         {1, 1, 1, 1, 0, 0, 1, 0}},
        {"picture staged",
         [](Session& s) { s.run([&] { commands::LoadGraphicFrom(s.doc, s.path("a.bmp")); }); },
         {1, 1, 1, 1, 0, 0, 1, 1}},
        {"compiled",
         [](Session& s) { s.run([&] { commands::Compile(s.doc, s.ui); }); },
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"file without a section",
         [](Session& s) {
             // 64 equal bytes hold no section, so this load must leave all eight states as the
             // compiled step set them.
             s.write("junk.bin", Bytes(64, 0x33));
             s.load("junk.bin");
         },
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"no palette",
         [](Session& s) { Load(s, "n.bin", SectionBuilder().graphics(1)); },
         {0, 0, 0, 0, 0, 0, 1, 1}},
        {"palette only again",
         [](Session& s) { Load(s, "p.bin", SectionBuilder().palette(GreyPalette())); },
         {1, 1, 0, 0, 0, 0, 1, 1}},
    };
    // Declared outside the loop on purpose: a fresh Session per step would lose the states carried
    // from one row to the next.
    Session s;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(s);
        for (std::size_t i = 0; i < std::size(Moving); ++i)
            EXPECT_EQ(s.doc.view().isAvailable(Moving[i]), step.available[i])
                << ControlName(Moving[i]).toStdString();
        // Items enabled within their menu work as soon as the menu does.
        EXPECT_EQ(s.doc.view().isAvailable(Control::Compile),
                  s.doc.view().isEnabled(Control::TessalineMenu));
        EXPECT_EQ(s.doc.view().isAvailable(Control::ExtractTessaline),
                  s.doc.view().isEnabled(Control::TessalineMenu));
        EXPECT_EQ(s.doc.view().isAvailable(Control::ExtractGraphics),
                  s.doc.view().isEnabled(Control::GraphicsMenu));
        // These two do not depend on a loaded file, so they have to be available from the first
        // step on.
        EXPECT_TRUE(s.doc.view().isAvailable(Control::GetFromDirectory));
        EXPECT_TRUE(s.doc.view().isAvailable(Control::LoadGraphic));
        // Compares the states the interface was given with those of the view, which catches a
        // change that was never passed on.
        for (const auto& [command, enabled] : s.ui.Enabled)
            EXPECT_EQ(enabled, s.doc.view().isEnabled(command)) << "interface lags behind";
    }
}

TEST(StreamReading, CompressedFirmwareFillsLabelsListAndView) {
    Session s;
    // Twelve graphics in file order: IDs 1 to 3, then 65623, then 5 to 12. The large ID shows the
    // list printing eight hexadecimal digits, as 65623 is 0x00010057.
    s.write("dir/fw_v1.2_GUI.bin", SectionBuilder()
                                       .graphics(3)
                                       .filled(65623, 10, 4, 3)
                                       .graphics(8, 5)
                                       .palette(GreyPalette(7))
                                       .firmware(true));
    ASSERT_TRUE(s.load("dir/fw_v1.2_GUI.bin"));

    const Document& d = s.doc;
    EXPECT_TRUE(s.ui.Boxes.empty());
    EXPECT_EQ(d.paths().WorkFolder, s.path("dir/"));
    // The base name ends at the first dot, so "fw_v1.2_GUI.bin" gives "fw_v1".
    EXPECT_EQ(d.paths().BaseName, "fw_v1");
    EXPECT_EQ(d.paths().ToolFolder, "Tessaline/");
    EXPECT_TRUE(d.wasCompressed());
    EXPECT_TRUE(d.view().compressionIndicatorGreen());
    EXPECT_EQ(d.view().caption(), Caption + " - fw_v1");
    EXPECT_EQ(d.view().label(Label::HeaderName), "Name : Tessaline");
    EXPECT_EQ(d.view().label(Label::HeaderVersion), "Version : 0.0.0");
    EXPECT_EQ(d.view().label(Label::HeaderDate), "Date : 2007-07-09");
    const Bytes file = s.read("dir/fw_v1.2_GUI.bin");
    // The container starts 256 bytes into the firmware file. Reading its size from there gives the
    // expected label without relying on the document.
    const ContainerInfo container = ReadContainer(ByteView(file).subspan(256));
    EXPECT_EQ(d.view().label(Label::HeaderSize),
              QStringLiteral("Size : %1 bytes").arg(container.Size));
    // The palette has 256 entries, and with entry 7 transparent 255 colours are counted.
    EXPECT_EQ(d.view().label(Label::PaletteColours), "palette : 255 colours");
    EXPECT_EQ(d.view().label(Label::SameColours), "Same colours in the palette: 0");
    EXPECT_EQ(d.view().label(Label::GraphicsCount), "Graphics : 12 items");

    ASSERT_EQ(d.view().listLines().size(), 12);
    EXPECT_EQ(d.view().listLines().front(), "001 - ID :  : 00000001");
    EXPECT_EQ(d.view().listLines()[3], "004 - ID :  : 00010057");
    EXPECT_EQ(d.view().listLines().back(), "012 - ID :  : 0000000C");
    EXPECT_EQ(d.graphics().count(), 12);
    // Rows are filled up to a multiple of 4: a width of 10 needs 2 more bytes, and 4 rows of 12
    // make the 48 pixels checked next.
    EXPECT_EQ(d.graphics().at(3).RowFill, 2);
    EXPECT_EQ(d.graphics().at(3).Pixels.size(), 48u);

    // A load selects the first line and draws its graphic once; a second draw would mean the
    // selection triggered another.
    EXPECT_EQ(s.ui.Draws, 1);
    EXPECT_EQ(d.view().selectedLine(), 0);
    EXPECT_EQ(s.ui.ListSelection, 0) << "the list shows the selection";
    EXPECT_EQ(s.ui.ListLines, d.view().listLines());
    EXPECT_EQ(s.ui.ListFocuses, 1);
    EXPECT_EQ(d.view().label(Label::Position), "1/12");
    EXPECT_EQ(d.view().label(Label::GraphicId), "ID: #00000001");
    for (const auto& [label, text] : s.ui.Labels)
        EXPECT_EQ(text, d.view().label(label)) << LabelName(label).toStdString();
}

// The second file numbers its graphics from 100, so ID 102 at index 2 proves the entry was
// replaced and is not left from the first load. Both count() and held() are checked, so the seven
// surplus graphics must really be gone.
TEST(StreamReading, ShorterLoadCutsTheGraphicsBack) {
    Session s;
    Load(s, "ten.bin", SectionBuilder().graphics(10).palette(GreyPalette(7)));
    Load(s, "three.bin", SectionBuilder().graphics(3, 100).palette(GreyPalette(7)));
    EXPECT_EQ(s.doc.graphics().count(), 3);
    ASSERT_EQ(s.doc.graphics().held(), 3u);
    EXPECT_EQ(s.doc.graphics().at(2).ID, 102u);
    EXPECT_EQ(s.doc.view().listLines().size(), 3);
}

// A file without firmware around it is accepted, either as a container or as the stream alone, and
// a message box says which it was. Each case needs its own Session because the tool folder starts
// as "Tessaline/" and must be seen to become empty.
TEST(StreamReading, BareFilesAreAnnouncedAndDropTheToolFolder) {
    const struct {
        const char* name;
        bool bareStream;
        const char* message;
    } cases[] = {{"bare container", false, "Binary Tessaline"},
                 {"bare stream", true, "True Tessaline"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const SectionBuilder section = SectionBuilder().graphics(2).palette(GreyPalette(7));
        const Bytes stream = section.stream();
        s.write("x.GUI", c.bareStream ? stream : section.slot(true));
        ASSERT_TRUE(s.load("x.GUI"));
        EXPECT_EQ(s.ui.Boxes, (std::vector<Box>{{BoxKind::Information, c.message}}));
        EXPECT_EQ(s.doc.paths().ToolFolder, "");
        EXPECT_EQ(s.doc.graphics().count(), 2);
        // Only the bare stream keeps the starting caption; the container changes it.
        EXPECT_EQ(s.doc.view().caption() == Caption, c.bareStream);
        // Both forms must yield the same stream, so unpacking the container may not alter a byte.
        EXPECT_EQ(s.doc.loadedStream(), stream);
    }
}

// The code {8, 1} gives the 8 pixels that the second record claims, while the first and third
// claim 99. Those two are built from the same arguments and still get a box each, so reports are
// not merged. The box announcing a bare stream comes before them.
TEST(StreamReading, DecodeMismatchIsReportedOncePerGraphicAndReadingGoesOn) {
    Session s;
    // Claim more pixels than the code of the first and third records produces.
    s.write("m.GUI", SectionBuilder()
                         .record(1, 99, 2, 4, Bytes{8, 1})
                         .record(2, 8, 2, 4, Bytes{8, 1})
                         .record(1, 99, 2, 4, Bytes{8, 1})
                         .palette(GreyPalette())
                         .stream());
    s.load("m.GUI");
    const std::vector<Box> expected{{BoxKind::Information, "True Tessaline"},
                                    {BoxKind::Plain, "Erreur de décompression"},
                                    {BoxKind::Plain, "Erreur de décompression"}};
    EXPECT_EQ(s.ui.Boxes, expected);
    // A mismatch does not drop the graphic: all three stay in the list.
    EXPECT_EQ(s.doc.view().listLines().size(), 3);
}

// Entry 9 of the grey palette is the transparent one, so the selection gets tag 9 and the colour
// 9, 9, 9.
TEST(StreamReading, TransparentEntryTakesTheSelectionWithoutARedraw) {
    Session s;
    Load(s, "t.bin", SectionBuilder().palette(GreyPalette(9)));
    EXPECT_EQ(s.doc.view().transparent().Tag, 9);
    EXPECT_EQ(s.doc.view().transparent().Colour, MakeDisplayColour(9, 9, 9));
    EXPECT_TRUE(s.doc.view().useTransparentChecked());
    EXPECT_EQ(s.ui.CheckBox, true);
    // The box has to be ticked while its click is suppressed, and the suppression must be lifted
    // again afterwards, which the next line checks.
    EXPECT_FALSE(s.ui.TickedWithoutSuppress);
    EXPECT_FALSE(s.doc.view().suppressTransparentClick());
    EXPECT_FALSE(s.doc.view().isEnabled(Control::UseTransparentColour)); // no graphics yet
    // No graphic was loaded whose data size could replace this text.
    EXPECT_EQ(s.doc.view().label(Label::DataSize), "Transparence");

    // A palette without a flag-0 entry unticks the box and keeps the earlier selection.
    Load(s, "o.bin", SectionBuilder().graphics(1).palette(GreyPalette(std::nullopt, 3)));
    // Tag 9 comes from the first load, so this check depends on both loads sharing the Session.
    EXPECT_EQ(s.doc.view().transparent().Tag, 9);
    EXPECT_FALSE(s.doc.view().useTransparentChecked());
    EXPECT_EQ(s.ui.CheckBox, false);
    EXPECT_FALSE(s.ui.TickedWithoutSuppress);
}

TEST(StreamReading, ResetSelectsTheTransparentEntryAgainButKeepsTheLabels) {
    Session s;
    Load(s, "t.bin", SectionBuilder().graphics(1).palette(GreyPalette(5)));
    const QString dataSize = s.doc.view().label(Label::DataSize);
    // The first graphic shown replaced "Transparence".
    EXPECT_EQ(dataSize, QStringLiteral("Data size : %1").arg(s.doc.graphics().at(0).DataLength));
    // Moves the selection off entry 5 and unticks the box, so that the reset has something to
    // restore.
    s.doc.setTransparentSelection(11, 0x123456);
    s.doc.setUseTransparentChecked(false);

    commands::ResetPalette(s.doc);
    EXPECT_EQ(s.doc.view().transparent().Tag, 5);
    EXPECT_TRUE(s.doc.view().useTransparentChecked());
    EXPECT_FALSE(s.ui.TickedWithoutSuppress);
    // Selecting the transparent entry during a load writes "Transparence" here; a reset must leave
    // the size of the shown graphic alone.
    EXPECT_EQ(s.doc.view().label(Label::DataSize), dataSize);
    EXPECT_EQ(s.doc.view().label(Label::PaletteColours), "palette : 255 colours");
}

} // namespace
} // namespace tessaline::testing
