// Graphics > "Edit in E&xternal Editor" and "Stop External Edits", Edit > "External &Editor…":
// the window's side of the links to an outside editor (a scripted one here).

#include "WindowFixture.h"
#include "document/ExternalEdits.h"
#include "ui/ExternalEditItems.h"
#include "ui/ProgramSettings.h"
#include "ui/StatusLine.h"

#include <QProcess>
#include <QTest>

namespace tessaline::uitest {
namespace {

// Runs a scripted program as the outside editor and follows a save from the linked file back into
// the document. Ctrl+E starts the link, the program changes a number of pixels in the file, and
// the change arrives later through the event loop as an undo step. The tests therefore wait on the
// status line or the Undo item, not on the program. Exit and the stop item must both end the
// links.
const QString Editor = QStringLiteral(TESSALINE_SCRIPTED_EDITOR);

class ExternalEditMenu : public WindowTest {
protected:
    QAction* edit() { return action("mnuGFXEditExternal"); }
    QAction* stop() { return action("mnuGFXStopExternal"); }
    ExternalEditItems& items() { return window().externalEdits(); }
};

TEST_F(ExternalEditMenu, ItemsWaitForAGraphicAndForALink) {
    EXPECT_EQ(edit()->text(), "Edit in E&xternal Editor");
    EXPECT_EQ(edit()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(stop()->text(), "Stop External Edits");
    EXPECT_EQ(action("mnuExternalEditor")->text(), "External &Editor…");
    EXPECT_FALSE(edit()->isEnabled());
    EXPECT_FALSE(stop()->isEnabled());
    loadSection(SectionBuilder().filled(0x200, 4, 2, 4).palette(DistinctGreys()));
    EXPECT_TRUE(edit()->isEnabled());
    // A loaded graphic is enough to start an edit, but stopping needs a link and none has been
    // started.
    EXPECT_FALSE(stop()->isEnabled());
}

TEST_F(ExternalEditMenu, TheCommandIsKeptAndASaveShowsAndUndoes) {
    loadSection(SectionBuilder().filled(0x200, 4, 2, 4).palette(DistinctGreys()));
    // The quotes keep an editor path with spaces in one piece, and %f marks where the linked file
    // goes.
    const QString command = QStringLiteral("\"%1\" pixels 8 %f").arg(Editor);
    // Answers in place of the user, so the menu item runs without a dialog waiting for input.
    items().askCommand = [&](const QString&) { return std::optional<QString>(command); };
    action("mnuExternalEditor")->trigger();
    EXPECT_EQ(ProgramSettings().value("ExternalEditor").toString(), command);
    EXPECT_EQ(items().links().editorCommand(), command);

    const DisplayColour before = viewerPixel(108, 105);
    QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(stop()->isEnabled());
    // The message counts graphics from 1 and names the file by the decimal ID: position 0 is 001
    // and 0x200 is 512. The 8 pixels are the whole 4 x 2 graphic.
    const QString taken = "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 8 pixels changed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().statusLine().message() == taken; }, 10000))
        << window().statusLine().message().toStdString();
    EXPECT_NE(viewerPixel(108, 105), before);
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo External Edit of Graphic 001");
    QTest::keyClick(&window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(viewerPixel(108, 105), before);

    stop()->trigger();
    EXPECT_EQ(items().links().linkCount(), 0);
    EXPECT_FALSE(stop()->isEnabled());
    // The command was stored in the settings, which outlast this window; left there, it could
    // reach a later test.
    ProgramSettings().remove("ExternalEditor");
}

// A save that settles while a stroke of the drawing tools is open waits for its release.
TEST_F(ExternalEditMenu, ASaveDuringAStrokeIsTakenAfterTheRelease) {
    loadSection(SectionBuilder().filled(0x200, 4, 2, 4).palette(DistinctGreys()));
    // Ctrl+E is needed only for its link here; the save under test is made below, once the stroke
    // is open.
    items().links().setEditorCommand(QStringLiteral("\"%1\" none %f").arg(Editor));
    QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(items().links().linkCount(), 1);
    ASSERT_TRUE(document().beginStroke(0, QStringLiteral("Pencil")));
    // Blocks until the editor has finished, so the file is changed before the wait begins. Exit
    // code 0 confirms that it ran.
    ASSERT_EQ(QProcess::execute(Editor, {QStringLiteral("pixels"), QStringLiteral("8"),
                                         items().links().linkedFile(0)}),
              0);
    QTest::qWait(800); // well past the settle time
    // A bare text means that no step was recorded, so the save has not been taken yet.
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo");
    document().endStroke(); // nothing drawn: no step of its own
    const QString taken = "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 8 pixels changed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window().statusLine().message() == taken; }, 10000))
        << window().statusLine().message().toStdString();
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo External Edit of Graphic 001");
}

TEST_F(ExternalEditMenu, ExitEndsTheLinksOnceTheUnwrittenChangesMayGo) {
    loadSection(SectionBuilder().filled(0x200, 4, 2, 4).palette(DistinctGreys()));
    items().links().setEditorCommand(QStringLiteral("\"%1\" pixels 1 %f").arg(Editor));
    QTest::keyClick(&window(), Qt::Key_E, Qt::ControlModifier);
    // The one changed pixel must have arrived first, because without an unwritten edit the close
    // would have nothing to ask.
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("mnuUndo")->isEnabled(); }, 10000));
    bool discard = false;
    // Captures discard by reference, so changing the variable below changes the next answer.
    window().userInterface().Dialogs.discardEdits = [&](const QString&) { return discard; };
    EXPECT_FALSE(window().close());
    // A refused close must leave the link working, since the user goes on editing.
    EXPECT_EQ(items().links().linkCount(), 1);
    discard = true;
    EXPECT_TRUE(window().close());
    EXPECT_EQ(items().links().linkCount(), 0);
}

} // namespace
} // namespace tessaline::uitest
