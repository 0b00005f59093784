// The enabled state of every command through loads and compiles, as the window shows it.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "formats/SectionContainer.h"

#include <QFileInfo>
#include <QTest>
#include <functional>
#include <set>

namespace tessaline::uitest {
namespace {

using EnabledStates = WindowTest;

// The commands whose state changes; every other one stays as it starts.
const Control Changing[] = {
    Control::ExtractPalette,       Control::ResetPalette,     Control::GraphicsMenu,
    Control::TessalineMenu,        Control::InsertInFirmware, Control::CreateGuiFile,
    Control::UseTransparentColour, Control::ApplyModPack,     Control::CompareWith};

// The steps run in order on one window, and each starts from the state the one before left, so
// none can be moved or dropped alone. "No section" expects the nine commands "compiled" enabled,
// while "loaded again" expects InsertInFirmware and CreateGuiFile off again, since a new load has
// no compiled result yet.
TEST_F(EnabledStates, FollowLoadsAndCompiles) {
    const QString compressed =
        writeFile("packed.bin",
                  SectionBuilder().filled(0xB0, 4, 4, 5).palette(DistinctGreys()).firmware(true));
    const QString noPalette =
        writeFile("nopalette.bin", SectionBuilder().filled(0xB1, 4, 4, 5).firmware(false));
    const QString noGraphics =
        writeFile("nographics.bin", SectionBuilder().palette(DistinctGreys()).firmware(false));
    const QString nothing = writeFile("nothing.bin", Bytes(64, 0x33));
    // Returns a closure instead of loading at once: the table is built first and each load runs
    // only when the loop reaches its step. The path is captured by value for that reason.
    const auto load = [this](const QString& path) {
        return [this, path] { loadThroughMenu(path); };
    };
    // The ASSERT returns from this lambda only. A compile that is not available is recorded as a
    // failure, and the loop still goes on to check the states of that step.
    const auto compile = [this] { ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile"))); };

    using C = Control;
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<QString> boxes;
        std::set<Control> enabled; // among Changing
    } steps[] = {
        {"start", [] {}, {}, {}},
        {"no palette", load(noPalette), {"No palette!"}, {}},
        {"palette only", load(noGraphics), {"No graphics!"}, {C::ExtractPalette, C::ResetPalette}},
        {"loaded",
         load(compressed),
         {},
         {C::ExtractPalette, C::ResetPalette, C::GraphicsMenu, C::TessalineMenu,
          C::UseTransparentColour, C::ApplyModPack, C::CompareWith}},
        {"compiled",
         compile,
         {},
         {C::ExtractPalette, C::ResetPalette, C::GraphicsMenu, C::TessalineMenu,
          C::InsertInFirmware, C::CreateGuiFile, C::UseTransparentColour, C::ApplyModPack,
          C::CompareWith}},
        {"no section: nothing changes",
         load(nothing),
         {"No Tessaline in this file!"},
         {C::ExtractPalette, C::ResetPalette, C::GraphicsMenu, C::TessalineMenu,
          C::InsertInFirmware, C::CreateGuiFile, C::UseTransparentColour, C::ApplyModPack,
          C::CompareWith}},
        {"loaded again",
         load(compressed),
         {},
         {C::ExtractPalette, C::ResetPalette, C::GraphicsMenu, C::TessalineMenu,
          C::UseTransparentColour, C::ApplyModPack, C::CompareWith}},
        {"no palette after loaded", load(noPalette), {"No palette!"}, {C::UseTransparentColour}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The answers must stand ready before the step acts, because a modal box holds up the call
        // that opens it. One click on Yes is queued for each expected box, so a step with no boxes
        // queues none.
        ModalAnswers answers(std::vector<ModalAnswers::Answer>(
            step.boxes.size(), ModalAnswers::Click(QMessageBox::Yes)));
        step.act();
        std::vector<QString> seen;
        for (const SeenModal& box : answers.seen()) {
            seen.push_back(box.text);
            EXPECT_EQ(box.buttons, std::vector{QMessageBox::Yes}) << box.text.toStdString();
        }
        // Compares texts, number and order at once: a box too many, one missing or a changed
        // wording fails here.
        EXPECT_EQ(seen, step.boxes);
        // A set counts 0 or 1, so this checks both directions: a listed command must be enabled,
        // and a command of Changing left out of the step's set must be disabled.
        for (const Control command : Changing)
            EXPECT_EQ(window().userInterface().controlOf(command)->property("enabled").toBool(),
                      step.enabled.count(command) == 1)
                << ControlName(command).toStdString();
        // Covers the commands outside Changing too, by comparing what the window shows with what
        // the document's view reports. The property is read by name, so the same line serves
        // whatever kind of object stands for the command.
        for (int i = 0; i < ControlCount; ++i) {
            const auto command = static_cast<Control>(i);
            EXPECT_EQ(window().userInterface().controlOf(command)->property("enabled").toBool(),
                      document().view().isEnabled(command))
                << ControlName(command).toStdString();
        }
    }
    // Compile wrote its test copy beside the loaded file, without asking to compress.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("TEssaline_TEST.GUI")));
}

// The counterpart of the compile above, which asked nothing: here the section is loaded with false
// as second argument, and the compile has to ask before it builds the slot.
TEST_F(EnabledStates, ACompileOfAPlainLoadAsksWhetherToCompress) {
    loadSection(SectionBuilder().filled(0xB2, 4, 4, 5).palette(DistinctGreys()), false);
    ModalAnswers answers({ModalAnswers::CloseWindow()});
    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile")));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, "Do you want to compress it?");
    EXPECT_EQ(answers.seen()[0].buttons, (std::vector{QMessageBox::Yes, QMessageBox::No}));
    // Closing the question answers No: the slot carries the plain stream.
    EXPECT_EQ(document().slotImage(), BuildSlot(document().compiledStream(), false));
    // Closing the question does not cancel the compile, so its result can be inserted.
    EXPECT_TRUE(action("mnuScriptInsert")->isEnabled());
}

} // namespace
} // namespace tessaline::uitest
