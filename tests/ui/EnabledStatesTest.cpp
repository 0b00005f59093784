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
const Command Changing[] = {Command::mnuPLTExtract,   Command::mnuPLTReset,
                            Command::mnuGFX,          Command::mnuScript,
                            Command::mnuScriptInsert, Command::mnuCreateGUIfile,
                            Command::chkUseTranColor};

TEST_F(EnabledStates, FollowLoadsAndCompiles) {
    const Bytes full = MakeStream(DistinctGreys(), {Plain(0xB0, 4, 4, 5)});
    const QString compressed = writeFile("packed.bin", MakeFirmware(full, true));
    const QString noPalette = writeFile(
        "nopalette.bin", MakeFirmware(MakeStreamWithoutPalette({Plain(0xB1, 4, 4, 5)}), false));
    const QString noGraphics =
        writeFile("nographics.bin", MakeFirmware(MakeStream(DistinctGreys(), {}), false));
    const QString nothing = writeFile("nothing.bin", Bytes(64, 0x33));
    const auto load = [this](const QString& path) {
        return [this, path] { loadThroughMenu(path); };
    };
    const auto compile = [this] {
        ASSERT_TRUE(triggerIfAvailable(window().MainMenu1.mnuScriptCompile));
    };

    using C = Command;
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<QString> boxes;
        std::set<Command> enabled; // among Changing
    } steps[] = {
        {"start", [] {}, {}, {}},
        {"no palette", load(noPalette), {"No palette!"}, {}},
        {"palette only", load(noGraphics), {"No graphics!"}, {C::mnuPLTExtract, C::mnuPLTReset}},
        {"loaded",
         load(compressed),
         {},
         {C::mnuPLTExtract, C::mnuPLTReset, C::mnuGFX, C::mnuScript, C::chkUseTranColor}},
        {"compiled",
         compile,
         {},
         {C::mnuPLTExtract, C::mnuPLTReset, C::mnuGFX, C::mnuScript, C::mnuScriptInsert,
          C::mnuCreateGUIfile, C::chkUseTranColor}},
        {"no section: nothing changes",
         load(nothing),
         {"No Tessaline in this file!"},
         {C::mnuPLTExtract, C::mnuPLTReset, C::mnuGFX, C::mnuScript, C::mnuScriptInsert,
          C::mnuCreateGUIfile, C::chkUseTranColor}},
        {"loaded again",
         load(compressed),
         {},
         {C::mnuPLTExtract, C::mnuPLTReset, C::mnuGFX, C::mnuScript, C::chkUseTranColor}},
        {"no palette after loaded", load(noPalette), {"No palette!"}, {C::chkUseTranColor}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ModalAnswers answers(std::vector<ModalAnswers::Answer>(
            step.boxes.size(), ModalAnswers::Click(QMessageBox::Yes)));
        step.act();
        std::vector<QString> seen;
        for (const SeenModal& box : answers.seen()) {
            seen.push_back(box.text);
            EXPECT_EQ(box.buttons, std::vector{QMessageBox::Yes}) << box.text.toStdString();
        }
        EXPECT_EQ(seen, step.boxes);
        for (const Command command : Changing)
            EXPECT_EQ(window().commandControl(command)->property("enabled").toBool(),
                      step.enabled.count(command) == 1)
                << CommandName(command).toStdString();
        for (int i = 0; i < CommandCount; ++i) {
            const auto command = static_cast<Command>(i);
            EXPECT_EQ(window().commandControl(command)->property("enabled").toBool(),
                      document().IsEnabled(command))
                << CommandName(command).toStdString();
        }
    }
    // Compile wrote its test copy beside the loaded file, without asking to compress.
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("TEssaline_TEST.GUI")));
}

TEST_F(EnabledStates, ACompileOfAPlainLoadAsksWhetherToCompress) {
    loadSection(MakeStream(DistinctGreys(), {Plain(0xB2, 4, 4, 5)}), false);
    ModalAnswers answers({ModalAnswers::CloseWindow()});
    ASSERT_TRUE(triggerIfAvailable(window().MainMenu1.mnuScriptCompile));
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, "Do you want to compress it?");
    EXPECT_EQ(answers.seen()[0].buttons, (std::vector{QMessageBox::Yes, QMessageBox::No}));
    // Closing the question answers No: the slot carries the plain stream.
    EXPECT_EQ(document().SlotImage, BuildSlot(document().CompiledStream, false));
    EXPECT_TRUE(window().MainMenu1.mnuScriptInsert->isEnabled());
}

} // namespace
} // namespace tessaline::uitest
