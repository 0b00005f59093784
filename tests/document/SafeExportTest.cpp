// The window's exports against what can go wrong around them: another export in the folder,
// an interruption before the files replace anything, temporaries a killed export left, files
// edited since the last export, links in the folder; and Compile's test copy over the loaded
// file.
#include "document/ExportFolder.h"
#include "document/ExportRecord.h"
#include "document/FileError.h"
#include "document/Interruption.h"
#include "document/Session.h"
#include "document/commands/Commands.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessaline::testing {
namespace {

using testsupport::Listing;

const Bytes Edited{'e', 'd', 'i', 't'};
const QString Pictures = QStringLiteral("Ressource/Picture/");

// A bare stream of three graphics, IDs 1 to 3, loaded: its picture folder is
// Ressource/Picture/ beside it.
void LoadThreeGraphics(Session& s) {
    s.write("sec.GUI", SectionBuilder()
                           .filled(1, 4, 1, 2)
                           .filled(2, 3, 2, 3)
                           .filled(3, 5, 1, 4)
                           .palette(GreyPalette(7))
                           .stream());
    ASSERT_TRUE(s.load("sec.GUI"));
    s.ui.Boxes.clear();
}

// Exit chosen during the export's event pass stops it as a signal stops the tool's: nothing
// replaced, no temporary left, the folder's record as it was.
TEST(SafeExport, AnInterruptionBeforeTheRenamesWritesNothing) {
    Session s;
    LoadThreeGraphics(s);
    s.write(Pictures + "Im_ID_1.bmp", Edited);
    int passes = 0;
    s.ui.OnPendingEvents = [&] {
        if (++passes == 2)
            RequestInterruption(ExitRequested);
    };
    try {
        commands::ExtractGraphics(s.doc, s.ui);
        ADD_FAILURE() << "not interrupted";
    } catch (const Interrupted& interrupted) {
        EXPECT_STREQ(interrupted.what(), "Interrupted: 0 of 3 files written");
        EXPECT_EQ(interrupted.reason(), ExitRequested);
    }
    EXPECT_EQ(PendingInterruption(), 0);
    EXPECT_EQ(s.read(Pictures + "Im_ID_1.bmp"), Edited);
    EXPECT_EQ(Listing(s.path(Pictures)), (QStringList{".tessaline.lock", "Im_ID_1.bmp"}));
}

// The window never waits for the folder: held by another export, or by its own export
// re-entered from the event pass, the export stops at once and writes nothing.
TEST(SafeExport, AFolderAnotherExportHoldsStopsTheExportAtOnce) {
    Session s;
    LoadThreeGraphics(s);
    const QString folder = s.path(Pictures);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString busy =
        QStringLiteral("error: Cannot write into \"%1\": another export is writing there")
            .arg(FolderForMessages(folder));

    const int other = open(QFile::encodeName(folder + ExportFolder::LockName).constData(),
                           O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    EXPECT_FALSE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(QStringLiteral("error: ") + s.ui.Boxes[0].Text, busy);
    EXPECT_EQ(Listing(folder), QStringList{".tessaline.lock"});
    close(other);

    s.ui.Boxes.clear();
    bool reentered = false;
    s.ui.OnPendingEvents = [&] {
        if (!std::exchange(reentered, true))
            s.run([&] { commands::ExtractGraphics(s.doc, s.ui); });
    };
    EXPECT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(QStringLiteral("error: ") + s.ui.Boxes[0].Text, busy);
    EXPECT_TRUE(s.exists(Pictures + "Im_ID_3.bmp"));
}

// Holding the folder, an export removes what a killed export left there, and only that.
TEST(SafeExport, StaleTemporariesAreRemovedAndCounted) {
    Session s;
    LoadThreeGraphics(s);
    const QStringList stale{".Im_ID_1.bmp.tessaline-a1b2c3d4", ".Im_ID_9.bmp.tessaline-zzzz0000"};
    const QStringList kept{".notes.tessaline-a1b2c3d", ".x.tessaline-write-a1b2c3d4",
                           "Im_ID_1.bmp.tessaline-a1b2c3d4"};
    for (const QString& name : stale + kept)
        s.write(Pictures + name, Edited);
    ASSERT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    for (const QString& name : stale)
        EXPECT_FALSE(s.exists(Pictures + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(s.exists(Pictures + name)) << name.toStdString();
    ASSERT_FALSE(s.ui.Statuses.empty());
    EXPECT_TRUE(s.ui.Statuses.back().endsWith(
        QStringLiteral("; removed 2 temporary files an interrupted export left")))
        << s.ui.Statuses.back().toStdString();
}

// Extract Indexed, an edit outside, Extract Indexed again: the edited pictures are named in
// a question whose unscripted answer, like its default, is No; No writes nothing, not even
// the files nobody edited; Yes replaces them.
TEST(SafeExport, EditedExportsAreNeverReplacedUnasked) {
    Session s;
    LoadThreeGraphics(s);
    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    const Bytes second = s.read(Pictures + "Im_ID_2.png");
    Bytes sameSize = s.read(Pictures + "Im_ID_1.png");
    sameSize.back() ^= 0xFF;
    s.write(Pictures + "Im_ID_1.png", sameSize);
    s.write(Pictures + "Im_ID_3.png", Edited);
    ASSERT_TRUE(QFile::remove(s.path(Pictures + "Im_ID_2.png")));
    s.ui.Statuses.clear();

    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    const QString question =
        QStringLiteral("2 pictures in \"%1\" were changed since they were exported "
                       "(Im_ID_1.png, Im_ID_3.png). Replace them?")
            .arg(FolderForMessages(s.path(Pictures)));
    EXPECT_EQ(s.ui.TakeBoxes(), (std::vector<Box>{{BoxKind::Confirmation, question}}));
    EXPECT_EQ(s.read(Pictures + "Im_ID_1.png"), sameSize);
    EXPECT_EQ(s.read(Pictures + "Im_ID_3.png"), Edited);
    EXPECT_FALSE(s.exists(Pictures + "Im_ID_2.png"));
    EXPECT_TRUE(s.ui.Statuses.empty());

    s.ui.ConfirmationAnswers = {true};
    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    EXPECT_EQ(s.ui.TakeBoxes().size(), 1u);
    EXPECT_NE(s.read(Pictures + "Im_ID_1.png"), sameSize);
    EXPECT_EQ(s.read(Pictures + "Im_ID_2.png"), second);
    // What was written is recorded: the next export asks nothing.
    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    EXPECT_TRUE(s.ui.TakeBoxes().empty());
}

// Extract's bitmaps and Extract Indexed's PNGs share the folder and its record: each export
// keeps the other's entries, so an edited bitmap is still known by the next Extract.
TEST(SafeExport, BothExportsKeepEachOthersRecords) {
    Session s;
    LoadThreeGraphics(s);
    ASSERT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    EXPECT_EQ(ExportRecord::Read(s.path(Pictures)).entries().size(), 6u);
    s.write(Pictures + "Im_ID_2.bmp", Edited);
    ASSERT_TRUE(s.run([&] { commands::ExtractIndexedGraphics(s.doc, s.ui); }));
    EXPECT_TRUE(s.ui.TakeBoxes().empty());
    ASSERT_TRUE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_TRUE(s.ui.Boxes[0].Text.startsWith(QStringLiteral("1 picture in \"")));
    EXPECT_TRUE(s.ui.Boxes[0].Text.endsWith(
        QStringLiteral("\" was changed since it was exported (Im_ID_2.bmp). Replace it?")));
    EXPECT_EQ(s.read(Pictures + "Im_ID_2.bmp"), Edited);
}

// The folder levels the program names are never followed when they are links; a link of a
// sheet's name, dangling or not, counts as a sheet.
TEST(SafeExport, LinksInTheOutputFolders) {
    Session s;
    LoadThreeGraphics(s);
    ASSERT_TRUE(QDir().mkpath(s.path("elsewhere")));
    ASSERT_TRUE(QFile::link(s.path("elsewhere"), s.path("Ressource")));
    EXPECT_FALSE(s.run([&] { commands::ExtractGraphics(s.doc, s.ui); }));
    EXPECT_EQ(s.ui.TakeBoxes(),
              (std::vector<Box>{
                  {BoxKind::Error, QStringLiteral("Cannot write into \"%1\": it is a symbolic link")
                                       .arg(s.path("Ressource"))}}));
    EXPECT_TRUE(Listing(s.path("elsewhere")).isEmpty());

    ASSERT_TRUE(QFile::remove(s.path("Ressource")));
    ASSERT_TRUE(QDir().mkpath(s.path("Ressource/Pallete")));
    ASSERT_TRUE(QFile::link(s.path("elsewhere/gone.bmp"), s.path("Ressource/Pallete/palette.bmp")));
    ASSERT_TRUE(s.run([&] { commands::ExtractPalette(s.doc); }));
    EXPECT_TRUE(QFileInfo(s.path("Ressource/Pallete/palette.bmp")).isSymLink());
    EXPECT_EQ(QImage(s.path("Ressource/Pallete/palette1.bmp")).size(), QSize(255, 255));
    EXPECT_TRUE(Listing(s.path("elsewhere")).isEmpty());
}

// Compile's test copy over the loaded test copy: asked when the bytes differ (No keeps the
// file and still compiles), written unasked when they are the same.
TEST(SafeExport, CompileAsksBeforeReplacingTheLoadedTestCopy) {
    const struct {
        const char* name;
        bool edited;
        std::deque<bool> answers;
        bool replaced;
    } cases[] = {
        {"same bytes", false, {}, true},
        {"edited, No", true, {false}, false},
        {"edited, Yes", true, {true}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const Bytes loaded = SectionBuilder().filled(1, 4, 1, 2).palette(GreyPalette(7)).stream();
        s.write("TEssaline_TEST.GUI", loaded);
        ASSERT_TRUE(s.load("TEssaline_TEST.GUI"));
        if (c.edited)
            s.doc.setColour(3, 0x123456);
        s.ui.Boxes.clear();
        // The answers to the replace question, then to the compression question.
        s.ui.ConfirmationAnswers = c.answers;
        s.ui.ConfirmationAnswers.push_back(false);
        ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
        const std::vector<Box> boxes = s.ui.TakeBoxes();
        ASSERT_EQ(boxes.size(), c.edited ? 2u : 1u);
        if (c.edited) {
            EXPECT_EQ(boxes[0].Text, QStringLiteral("\"TEssaline_TEST.GUI\" is the file that was "
                                                    "loaded. Replace it with the compiled "
                                                    "Tessaline?"));
        }
        EXPECT_EQ(boxes.back().Text, QStringLiteral("Do you want to compress it?"));
        EXPECT_EQ(s.read("TEssaline_TEST.GUI") == loaded, !c.replaced || !c.edited);
        EXPECT_EQ(s.read("TEssaline_TEST.GUI") == s.doc.compiledStream(), c.replaced);
        EXPECT_TRUE(s.doc.view().isAvailable(Control::InsertInFirmware));
    }
}

// A section's name, and so its stream's, may hold any character: the record keeps it.
TEST(SafeExport, TheRecordKeepsAnyName) {
    Session s;
    const QString name = QStringLiteral("a\"b\\c\n\u00e9\u2603.GUI");
    ExportRecord record;
    record.set(name, ExportRecord::EntryOf(Edited));
    record.set(QStringLiteral("Im_ID_1.bmp"), ExportRecord::EntryOf(Bytes{1}));
    s.write(QStringLiteral("out/") + ExportRecord::FileName, record.toJson());
    const ExportRecord back = ExportRecord::Read(s.path(QStringLiteral("out/")));
    EXPECT_FALSE(back.isUnknown());
    EXPECT_EQ(back.entries(), record.entries());
}

TEST(SafeExport, ChangedFilesAreCountedAndTheFirstThreeNamed) {
    const struct {
        QStringList changed;
        const char* text;
    } cases[] = {
        {{"Im_ID_1.png"}, "1 picture was changed since it was exported (Im_ID_1.png)"},
        {{"a.bmp", "b.png", "c.bmp", "d.png"},
         "4 pictures were changed since they were exported (a.bmp, b.png, c.bmp, …)"},
        {{"a.bmp", "fw.GUI"}, "2 files were changed since they were exported (a.bmp, fw.GUI)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangedFilesText(c.changed), QString::fromUtf8(c.text));
}

} // namespace
} // namespace tessaline::testing
