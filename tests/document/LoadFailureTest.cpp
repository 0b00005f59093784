/*
 * Checks exactly which pieces of a document change, and which keep their earlier state, when a
 * command stops part way or brings only some of them. A table of cases drives one parameterised
 * test: setup builds an earlier document, a snapshot is taken, the command acts, and a second
 * snapshot is compared with the first part by part. Each case names the changed parts as bits and
 * may add a follow-up that inspects the mixed state or goes on working with it.
 */
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "formats/SectionContainer.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// The parts of the document a failing command may leave changed.
enum Part : unsigned {
    // One bit per part, so that a case can join the parts it expects to change with |. A new part
    // also needs an entry in Snapshot: the test walks the snapshot's entries and would pass over a
    // bit that is missing there.
    WorkFolder = 1u << 0,
    BaseName = 1u << 1,
    ToolFolder = 1u << 2,
    LoadedStream = 1u << 3,
    WasCompressed = 1u << 4,
    Indicator = 1u << 5,
    Caption = 1u << 6,
    HeaderLabels = 1u << 7,
    PaletteLabels = 1u << 8,
    CountLabel = 1u << 9,
    ViewerLabels = 1u << 10,
    Enabled = 1u << 11,
    Palette = 1u << 12,
    Graphics = 1u << 13,
    GraphicCount = 1u << 14,
    ListLines = 1u << 15,
    CompiledStream = 1u << 16,
    SlotImage = 1u << 17,
    Checked = 1u << 18,
};

const Label HeaderLabelSet[] = {Label::HeaderName, Label::HeaderVersion, Label::HeaderDate,
                                Label::HeaderSize};
// Kept apart from the palette itself, because a section without a palette resets these texts while
// the earlier colours stay.
const Label PaletteLabelSet[] = {Label::PaletteColours, Label::SameColours};
const Label ViewerLabelSet[] = {Label::DataSize, Label::UncompressedSize, Label::Height,
                                Label::Width,    Label::GraphicId,        Label::RowFill,
                                Label::Position};

QStringList LabelsOf(const Document& d, std::span<const Label> labels) {
    QStringList texts;
    for (Label label : labels)
        texts << d.view().label(label);
    return texts;
}

// Each part as a comparable text, so that one loop can check all of them.
std::map<Part, std::string> Snapshot(const Document& d) {
    // Built from iterators, so zero bytes are kept and do not end the text early.
    auto bytes = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
    std::string enabled, palette, graphics;
    for (int i = 0; i < ControlCount; ++i)
        enabled += d.view().isEnabled(static_cast<Control>(i)) ? '1' : '0';
    for (std::size_t i = 0; i < 256; ++i)
        palette += std::to_string(d.palette().DisplayPalette()[i]) + ',' +
                   std::to_string(d.palette().RawPalette()[i]) + ';';
    // all() yields the graphics held, which can outlast a count of 0, so Graphics and GraphicCount
    // are separate parts.
    for (const TGFX& g : d.graphics().all())
        graphics += std::to_string(g.ID) + ':' + bytes(g.Pixels) + ';';
    graphics += "@" + std::to_string(d.currentIndex());
    return {
        {WorkFolder, d.paths().WorkFolder.toStdString()},
        {BaseName, d.paths().BaseName.toStdString()},
        {ToolFolder, d.paths().ToolFolder.toStdString()},
        {LoadedStream, bytes(d.loadedStream())},
        {WasCompressed, d.wasCompressed() ? "yes" : "no"},
        {Indicator, d.view().compressionIndicatorGreen() ? "green" : "red"},
        {Caption, d.view().caption().toStdString()},
        {HeaderLabels, LabelsOf(d, HeaderLabelSet).join('|').toStdString()},
        {PaletteLabels, LabelsOf(d, PaletteLabelSet).join('|').toStdString()},
        {CountLabel, d.view().label(Label::GraphicsCount).toStdString()},
        {ViewerLabels, LabelsOf(d, ViewerLabelSet).join('|').toStdString()},
        {Enabled, enabled},
        {Palette, palette},
        {Graphics, graphics},
        {GraphicCount, std::to_string(d.graphics().count())},
        {ListLines, d.view().listLines().join('|').toStdString()},
        {CompiledStream, bytes(d.compiledStream())},
        {SlotImage, bytes(d.slotImage())},
        {Checked, d.view().useTransparentChecked() ? "ticked" : "unticked"},
    };
}

// The earlier document: a compressed firmware with three graphics, compiled.
void LoadAndCompile(Session& s) {
    // The earlier file lies in first/ and the cases that open another one use second/, so
    // WorkFolder and BaseName can both be seen to move. Compiling fills compiledStream and
    // slotImage, so their loss would show.
    s.write("first/fw.bin", SectionBuilder().graphics(3).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("first/fw.bin"));
    ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
}

// The earlier document: a plain firmware, not compiled.
void LoadPlain(Session& s) {
    s.write("first/fw.bin", SectionBuilder().graphics(3).palette(GreyPalette(7)).firmware(false));
    ASSERT_TRUE(s.load("first/fw.bin"));
}

Bytes CorruptCompressedContainer() {
    Bytes file = SectionBuilder().graphics(3).palette(GreyPalette(7)).firmware(true);
    const std::size_t marker = *LocateContainer(file);
    file[marker + 16] = 'O'; // another name, so the header labels change
    // The damage starts 130 bytes past the marker and covers 38 bytes. The header stays readable,
    // so loading gets past it and fails only when inflating. XOR with a non-zero value changes
    // every byte it touches.
    for (std::size_t i = marker + 128 + 2; i < marker + 128 + 40; ++i)
        file[i] ^= 0xA5;
    return file;
}

// setup, act and after are plain function pointers, so the lambdas in the table cannot capture,
// and what they share goes through the Session. changed is exact both ways: a listed part must
// differ and an unlisted one must not.
struct FailureCase {
    const char* name;
    void (*setup)(Session&);
    void (*act)(Session&);
    unsigned changed;
    std::vector<BoxKind> boxes;
    const char* firstBoxText; // nullptr: any text
    void (*after)(Session&);
};

// These follow the stages of a load: opening a file moves the names, its container header adds the
// header texts and the caption, and the section's stream adds the parts in StreamRead. A case
// joins the stages it gets through.
const unsigned ContainerRead = WorkFolder | BaseName | HeaderLabels | Caption;
const unsigned StreamRead = LoadedStream | Enabled | GraphicCount;

const FailureCase Cases[] = {
    {"cancelled load dialog",
     LoadAndCompile,
     [](Session& s) {
         // The empty optional stands for a dialog closed without a choice.
         s.ui.FirmwareChoices = {std::nullopt};
         s.run([&] { commands::LoadFile(s.doc, s.ui); });
     },
     0,
     {},
     nullptr,
     nullptr},
    {"cancelled insert dialog",
     LoadAndCompile,
     [](Session& s) { s.run([&] { commands::InsertInFirmware(s.doc, s.ui); }); },
     0,
     {},
     nullptr,
     nullptr},
    {"cancelled picture dialogs",
     LoadAndCompile,
     [](Session& s) {
         s.run([&] { commands::LoadGraphic(s.doc, s.ui); });
         s.run([&] { commands::GetFromDirectory(s.doc, s.ui); });
     },
     0,
     {},
     nullptr,
     nullptr},
    {"unreadable file",
     LoadAndCompile,
     [](Session& s) { s.load("second/missing.bin"); },
     WorkFolder | BaseName,
     {BoxKind::Error},
     nullptr,
     nullptr},
    {"no section in the file",
     LoadAndCompile,
     [](Session& s) {
         // 300 equal bytes hold no marker. The names move all the same, because they are set
         // before the content is judged.
         s.write("second/junk.bin", Bytes(300, 0x42));
         s.load("second/junk.bin");
     },
     WorkFolder | BaseName,
     {BoxKind::Error},
     "No Tessaline in this file!",
     [](Session& s) {
         // The earlier compile's stream is written under the new names.
         ASSERT_TRUE(s.run([&] { commands::CreateGuiFile(s.doc); }));
         EXPECT_EQ(s.read("second/junk New TEssaline.GUI"), s.doc.compiledStream());
     }},
    {"inflation failure",
     LoadAndCompile,
     [](Session& s) {
         s.write("second/broken.bin", CorruptCompressedContainer());
         s.load("second/broken.bin");
     },
     ContainerRead | WasCompressed,
     {BoxKind::Error},
     nullptr,
     [](Session& s) {
         // The indicator and wasCompressed() disagree here: the failed load has reset the flag,
         // but the indicator still shows the earlier firmware. Compile goes by the flag, which is
         // why it asks.
         EXPECT_TRUE(s.doc.view().compressionIndicatorGreen());
         EXPECT_EQ(s.doc.view().label(Label::HeaderName), "Name : Oessaline");
         // The earlier document is compiled again, and now the question is asked.
         s.ui.ConfirmationAnswers = {true};
         s.run([&] { commands::Compile(s.doc, s.ui); });
         EXPECT_EQ(s.ui.Boxes,
                   (std::vector<Box>{{BoxKind::Confirmation, "Do you want to compress it?"}}));
     }},
    {"no palette",
     LoadAndCompile,
     [](Session& s) {
         // Loading stops at the missing palette, before the new graphic is taken in, so ID 50
         // never reaches the list.
         s.write("second/nopal.bin", SectionBuilder().graphics(1, 50).firmware(false));
         s.load("second/nopal.bin");
     },
     ContainerRead | Indicator | WasCompressed | StreamRead | PaletteLabels,
     {BoxKind::Error},
     "No palette!",
     [](Session& s) {
         EXPECT_EQ(s.doc.view().label(Label::PaletteColours), "Palette : 0 colours");
         EXPECT_EQ(s.doc.graphics().count(), 0);
         EXPECT_EQ(s.doc.graphics().held(), 3u);
         for (Control c :
              {Control::ExtractPalette, Control::ResetPalette, Control::GraphicsMenu,
               Control::TessalineMenu, Control::InsertInFirmware, Control::CreateGuiFile})
             EXPECT_FALSE(s.doc.view().isEnabled(c)) << ControlName(c).toStdString();
     }},
    {"no graphics",
     LoadAndCompile,
     [](Session& s) {
         // Palette and Checked are expected to change, so this palette must differ from the
         // earlier GreyPalette(7) and have no transparent entry.
         s.write("second/nogfx.bin",
                 SectionBuilder().palette(GreyPalette(std::nullopt, 1)).firmware(false));
         s.load("second/nogfx.bin");
     },
     ContainerRead | Indicator | WasCompressed | StreamRead | Palette | ListLines | CountLabel |
         Checked,
     {BoxKind::Error},
     "No graphics!",
     [](Session& s) {
         EXPECT_EQ(s.doc.view().label(Label::GraphicsCount), "Graphics : 0 items");
         EXPECT_EQ(s.doc.view().selectedLine(), -1);
         EXPECT_EQ(s.ui.ListSelection, -1);
         EXPECT_EQ(s.doc.graphics().held(), 3u);
     }},
    {"insertion into a file without a marker",
     LoadAndCompile,
     [](Session& s) {
         // Without a marker the insertion ends quietly: no box and no output file, yet the names
         // have already moved to this file.
         s.write("second/nomarker.bin", Bytes(70000, 0x11));
         s.run([&] { commands::InsertInFirmwareAt(s.doc, s.path("second/nomarker.bin")); });
     },
     WorkFolder | BaseName,
     {},
     nullptr,
     [](Session& s) {
         EXPECT_EQ(QDir(s.path("second")).entryList(QDir::Files), QStringList{"nomarker.bin"});
     }},
    {"insertion refused by the slot",
     LoadAndCompile,
     [](Session& s) {
         // The marker lies less than a slot before the end of the file.
         Bytes firmware(16, 0xFF);
         // 16 bytes of filler and these 6 make a file of 22 bytes, so the marker is found but the
         // slot cannot fit behind it.
         firmware.insert(firmware.end(), {0x0E, 0xF1, 0x01, 0x00, 0, 0});
         s.write("second/short.bin", firmware);
         s.run([&] { commands::InsertInFirmwareAt(s.doc, s.path("second/short.bin")); });
     },
     WorkFolder | BaseName,
     {BoxKind::Error},
     nullptr,
     [](Session& s) {
         EXPECT_EQ(QDir(s.path("second")).entryList(QDir::Files), QStringList{"short.bin"});
     }},
    {"test copy that cannot be written",
     LoadPlain,
     [](Session& s) {
         // A folder under the test copy's name blocks the write whatever rights the test runs
         // with. By then compiledStream is set but slotImage is not, so insertion stays disabled.
         QDir().mkpath(s.path("first/TEssaline_TEST.GUI"));
         s.run([&] { commands::Compile(s.doc, s.ui); });
     },
     CompiledStream,
     {BoxKind::Error},
     nullptr,
     [](Session& s) {
         EXPECT_TRUE(s.doc.slotImage().empty());
         EXPECT_FALSE(s.doc.view().isEnabled(Control::InsertInFirmware));
     }},
    {"bare stream after a compressed load",
     LoadAndCompile,
     [](Session& s) {
         // A bare stream has no container, so header texts, caption, indicator and wasCompressed()
         // stay as the earlier firmware left them. IDs from 40 make the graphics differ; the
         // palette is the same and so is not listed.
         s.write("second/bare.GUI",
                 SectionBuilder().graphics(2, 40).palette(GreyPalette(7)).stream());
         s.load("second/bare.GUI");
     },
     WorkFolder | BaseName | ToolFolder | StreamRead | Graphics | ListLines | CountLabel |
         ViewerLabels,
     {BoxKind::Information},
     "True Tessaline",
     [](Session& s) {
         EXPECT_TRUE(s.doc.wasCompressed());
         s.run([&] { commands::Compile(s.doc, s.ui); });
         EXPECT_TRUE(s.ui.Boxes.empty()) << "asked although compressed before";
         EXPECT_FALSE(IsPlainBody(ReadContainer(s.doc.slotImage()).Body));
     }},
};

class LoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, LeavesExactlyWhatItReached) {
    const FailureCase& c = GetParam();
    Session s;
    c.setup(s);
    s.ui.Boxes.clear();
    const auto before = Snapshot(s.doc);

    c.act(s);

    std::vector<BoxKind> kinds;
    for (const Box& box : s.ui.Boxes)
        kinds.push_back(box.Kind);
    EXPECT_EQ(kinds, c.boxes);
    // The emptiness test is needed because the EXPECT above does not stop the test, and front() on
    // an empty vector is undefined.
    if (c.firstBoxText != nullptr && !s.ui.Boxes.empty()) {
        EXPECT_EQ(s.ui.Boxes.front().Text, c.firstBoxText);
    }
    const auto after = Snapshot(s.doc);
    for (const auto& [part, text] : before) {
        if (c.changed & part)
            EXPECT_NE(after.at(part), text) << "part " << part << " should have changed";
        else
            EXPECT_EQ(after.at(part), text) << "part " << part << " should be as before";
    }
    // Runs last, because it may issue further commands and so change the document that the
    // snapshots describe.
    if (c.after != nullptr) {
        s.ui.Boxes.clear();
        c.after(s);
    }
}

// GoogleTest takes only ASCII letters, digits and underscores in these names and needs them
// unique: "no palette" becomes no_palette, and two names that differ only in punctuation would
// clash.
INSTANTIATE_TEST_SUITE_P(Cases, LoadFailure, ::testing::ValuesIn(Cases), [](const auto& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

} // namespace
} // namespace tessaline::testing
