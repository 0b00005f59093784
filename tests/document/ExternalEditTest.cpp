// Graphics > "Edit in E&xternal Editor": a graphic linked to an outside editor (a scripted one
// here) and every save of it taken back as one undo step.

#include "document/Bitmaps.h"
#include "document/ExternalEditor.h"
#include "document/ExternalEdits.h"
#include "document/PictureImport.h"
#include "document/Session.h"
#include "formats/Error.h"
#include "support/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

const QString Editor = QStringLiteral(TESSALINE_SCRIPTED_EDITOR);

// Lets the watcher and the settle timer run until done says so, for at most ten seconds.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

// Lets them run for well past the settle time, for what must not happen.
void Settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < qint64{4} * ExternalEdits::SettleMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Two graphics of ID 512 (0x200), 8 x 8 of index 3 and 4 x 4 of index 5, and one of ID 7.
struct Linked : Session {
    bool busy = false;
    ExternalEdits edits{doc, ui, [this] { return busy; }};

    Linked() {
        write("fw.bin", SectionBuilder()
                            .filled(512, 8, 8, 3)
                            .filled(512, 4, 4, 5)
                            .filled(7, 4, 2, 6)
                            .palette(GreyPalette(7))
                            .firmware(true));
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
        ui.Statuses.clear();
        edits.setEditorCommand(editorCommand("none"));
    }
    static QString editorCommand(const QString& mode) {
        return QStringLiteral("\"%1\" %2 %f").arg(Editor, mode);
    }
    // The scripted editor run on a linked file, as the user saving in it.
    static void save(const QString& file, const QStringList& mode) {
        ASSERT_EQ(QProcess::execute(Editor, mode + QStringList{file}), 0);
    }
    int statusesWith(const QString& part) const {
        return static_cast<int>(std::count_if(ui.Statuses.begin(), ui.Statuses.end(),
                                              [&](const QString& s) { return s.contains(part); }));
    }
    bool updated(int times = 1) {
        return WaitFor([&] { return statusesWith(QStringLiteral(") updated from ")) >= times; });
    }
    int steps() { return doc.undoStack().count(); }
};

TEST(ExternalEditor, SplitsTheCommandAndPutsThePathForPercentF) {
    const QString file = QStringLiteral("/a b/Im_ID_1.png");
    const struct {
        const char* command;
        QStringList arguments;
    } cases[] = {
        {"gimp", {"gimp", file}},
        {"gimp -n %f --verbose", {"gimp", "-n", file, "--verbose"}},
        {"\"my editor\" --open", {"my editor", "--open", file}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExternalEditorArguments(QString::fromLatin1(c.command), file), c.arguments)
            << c.command;
}

TEST(ExternalEdits, ASaveComesBackAsOneUndoStepHoweverTheEditorWritesIt) {
    // In place, through a temporary and a rename, and slowly in pieces: each is one save.
    for (const char* mode : {"pixels", "rename", "chunks"}) {
        Linked s;
        s.edits.setEditorCommand(Linked::editorCommand(QStringLiteral("%1 54").arg(mode)));
        const TGFX before = s.doc.graphics().at(0);
        const QString file = s.edits.open(0);
        EXPECT_EQ(file, s.path("Tessaline/Ressource/Edit/Im_ID_512.png"));
        ASSERT_TRUE(s.updated()) << mode;
        Settle();
        EXPECT_EQ(s.ui.Statuses.back(),
                  "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 54 pixels changed")
            << mode;
        EXPECT_EQ(s.statusesWith(") updated from "), 1) << mode;
        EXPECT_EQ(s.statusesWith(" not updated "), 0) << mode;
        EXPECT_TRUE(s.ui.Boxes.empty()) << mode;
        ASSERT_EQ(s.steps(), 1) << mode;
        EXPECT_EQ(s.doc.undoStack().text(0), "External Edit of Graphic 001");
        EXPECT_EQ(s.doc.graphics().at(0).Pixels[0], 4);
        s.doc.undoStack().undo();
        EXPECT_EQ(s.doc.graphics().at(0).Pixels, before.Pixels) << mode;
    }
}

TEST(ExternalEdits, TheProgramsOwnWritesAreNoSave) {
    Linked s;
    const QString file = s.edits.open(0);
    Settle();
    s.edits.open(0); // written out again
    Settle();
    EXPECT_EQ(s.statusesWith(") updated from "), 0);
    EXPECT_EQ(s.steps(), 0);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(s.read("Tessaline/Ressource/Edit/Im_ID_512.png"),
              MakeGraphicPng(s.doc.graphics().at(0), s.doc.palette()));
}

// The program's files never go through a link: a linked edit folder gives way to a temporary
// folder, a link where a graphic's file goes is replaced, and neither link's target changes.
TEST(ExternalEdits, LinksInTheEditFolderAreNeverFollowed) {
    {
        Linked s;
        ASSERT_TRUE(QDir().mkpath(s.path("outside")));
        ASSERT_TRUE(QDir().mkpath(s.path("Tessaline/Ressource")));
        ASSERT_TRUE(QFile::link(s.path("outside"), s.path("Tessaline/Ressource/Edit")));
        const QString file = s.edits.open(0);
        EXPECT_FALSE(file.startsWith(s.dir.path())) << file.toStdString();
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(QDir(s.path("outside")).isEmpty());
    }
    {
        Linked s;
        const QString victim = s.write("outside/victim.png", Bytes{'v'});
        ASSERT_TRUE(QDir().mkpath(s.path("Tessaline/Ressource/Edit")));
        ASSERT_TRUE(QFile::link(victim, s.path("Tessaline/Ressource/Edit/Im_ID_512.png")));
        const QString file = s.edits.open(0);
        EXPECT_EQ(file, s.path("Tessaline/Ressource/Edit/Im_ID_512.png"));
        EXPECT_FALSE(QFileInfo(file).isSymLink());
        EXPECT_EQ(s.read("Tessaline/Ressource/Edit/Im_ID_512.png"),
                  MakeGraphicPng(s.doc.graphics().at(0), s.doc.palette()));
        EXPECT_EQ(s.read("outside/victim.png"), Bytes{'v'});
    }
}

// A file system that takes only part of the picture: the open fails with the system's reason,
// no link is made, no temporary is left and the editor is not started on a partial file.
TEST(ExternalEdits, AWriteThatFailsMakesNoLink) {
    Linked s;
    std::string error = "no error";
    {
        const testsupport::FileSizeLimit limit(64);
        try {
            s.edits.open(0);
        } catch (const Error& e) {
            error = e.what();
        }
    }
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(s.edits.linkCount(), 0);
    EXPECT_TRUE(QDir(s.path("Tessaline/Ressource/Edit"))
                    .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST(ExternalEdits, OpeningAgainKeepsASaveNotTakenYet) {
    Linked s;
    const QString file = s.edits.open(0);
    Linked::save(file, {"pixels", "2"});
    s.edits.open(0); // before the save has settled
    ASSERT_TRUE(s.updated());
    EXPECT_EQ(s.ui.Statuses.back(),
              "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 2 pixels changed");
}

TEST(ExternalEdits, APictureOfAnotherSizeAsksTheSizeQuestion) {
    for (const bool yes : {false, true}) {
        Linked s;
        const QString file = s.edits.open(0);
        s.ui.WarningAnswers = {yes};
        Linked::save(file, {"wider"});
        ASSERT_TRUE(WaitFor([&] { return !s.ui.Boxes.empty(); }));
        Settle();
        EXPECT_EQ(
            s.ui.TakeBoxes(),
            (std::vector<Box>{{BoxKind::Warning,
                               "The graphics has not the same size! Do you want to continue?"}}));
        EXPECT_EQ(s.doc.graphics().at(0).Width, yes ? 9 : 8);
        EXPECT_EQ(s.steps(), yes ? 1 : 0);
    }
}

// A size question whose box lets events run, as a message box does; the editor saves again
// while it is open.
struct QuestionWithEvents : ScriptedInterface {
    QString file;
    int asked = 0;
    bool askWarning(const QString& text) override {
        ++asked;
        Boxes.push_back({BoxKind::Warning, text});
        EXPECT_EQ(QProcess::execute(Editor, {"pixels", "3", file}), 0);
        Settle();
        return true;
    }
};

// The save made while the question about an earlier one is open is taken once it is answered.
TEST(ExternalEdits, ASaveMadeWhileAQuestionIsOpenIsTakenAfterIt) {
    Session s;
    s.write("fw.bin", SectionBuilder().filled(512, 8, 8, 3).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    QuestionWithEvents question;
    ExternalEdits edits{s.doc, question, [] { return false; }};
    edits.setEditorCommand(Linked::editorCommand("none"));
    question.file = edits.open(0);
    Linked::save(question.file, {"wider"}); // asks the size question
    ASSERT_TRUE(WaitFor([&] { return s.doc.undoStack().count() >= 2; }));
    EXPECT_EQ(question.asked, 1);
    EXPECT_EQ(s.ui.Statuses.back(),
              "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 3 pixels changed");
}

TEST(ExternalEdits, AnUnreadableSaveIsSaidOnTheStatusLineAndTheNextGoodOneTaken) {
    Linked s;
    const QString file = s.edits.open(0);
    Linked::save(file, {"garbage"});
    ASSERT_TRUE(WaitFor([&] { return s.statusesWith(" not updated from ") == 1; }));
    EXPECT_TRUE(s.ui.Statuses.back().startsWith(
        "Graphic 001 (ID 00000200) not updated from Im_ID_512.png: Cannot read picture"))
        << s.ui.Statuses.back().toStdString();
    EXPECT_TRUE(s.ui.Boxes.empty());
    EXPECT_EQ(s.steps(), 0);

    // The editor saves the picture again, whole.
    const QString side =
        s.write("side.png", MakeGraphicPng(s.doc.graphics().at(0), s.doc.palette()));
    Linked::save(side, {"pixels", "3"});
    s.write("Tessaline/Ressource/Edit/Im_ID_512.png", s.read("side.png"));
    ASSERT_TRUE(s.updated());
    EXPECT_EQ(s.ui.Statuses.back(),
              "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 3 pixels changed");
    EXPECT_EQ(s.steps(), 1);
}

TEST(ExternalEdits, AGraphicChangedOnBothSidesAsksWhichToKeep) {
    for (const bool yes : {false, true}) {
        Linked s;
        const QString file = s.edits.open(0);
        Linked::save(file, {"pixels", "2"});
        ASSERT_TRUE(s.updated());
        s.doc.undoStack().undo(); // the window changes it too
        const TGFX windows = s.doc.graphics().at(0);
        s.ui.ConfirmationAnswers = {yes};
        Linked::save(file, {"pixels", "5"});
        ASSERT_TRUE(WaitFor([&] { return !s.ui.Boxes.empty(); }));
        Settle();
        EXPECT_EQ(s.ui.TakeBoxes(),
                  (std::vector<Box>{{BoxKind::Confirmation,
                                     "Graphic 001 was changed here since it was opened in the "
                                     "editor. Take the editor's version?"}}));
        if (yes) {
            EXPECT_EQ(s.statusesWith(") updated from "), 2);
            EXPECT_EQ(s.doc.graphics().at(0).Pixels[4], 4);
            EXPECT_EQ(s.doc.undoStack().index(), 1); // the undone step was replaced
        } else {
            // The window's version is written out again, and that write is no save.
            EXPECT_EQ(s.doc.graphics().at(0).Pixels, windows.Pixels);
            EXPECT_EQ(s.read("Tessaline/Ressource/Edit/Im_ID_512.png"),
                      MakeGraphicPng(windows, s.doc.palette()));
            EXPECT_EQ(s.statusesWith(") updated from "), 1);
        }
    }
}

TEST(ExternalEdits, SeveralLinksAreKeptApartAndALoadEndsThem) {
    Linked s;
    const QString first = s.edits.open(0);
    const QString second = s.edits.open(1);
    EXPECT_EQ(second, s.path("Tessaline/Ressource/Edit/Im_ID_512_2.png"));
    EXPECT_EQ(s.edits.linkCount(), 2);
    Linked::save(second, {"rename", "1"});
    ASSERT_TRUE(s.updated());
    EXPECT_EQ(s.ui.Statuses.back(),
              "Graphic 002 (ID 00000200) updated from Im_ID_512_2.png: 1 pixel changed");
    EXPECT_EQ(s.doc.graphics().at(1).Pixels[0], 6);
    EXPECT_EQ(s.doc.graphics().at(0).Pixels[0], 3);

    // After the discard question, a load reads the file again: no link is left.
    s.ui.DiscardAnswers = {true};
    ASSERT_TRUE(s.load("fw.bin"));
    EXPECT_EQ(s.edits.linkCount(), 0);
    Linked::save(first, {"pixels", "1"});
    Settle();
    EXPECT_EQ(s.statusesWith(") updated from "), 1);
    EXPECT_EQ(s.doc.graphics().at(0).Pixels[0], 3);
}

// PngSuite's pictures, 32 x 32 as the graphic is, saved over its file by an editor: each comes
// back by colour as one step. The palette is full, so the greys find their own entries and the
// colour pictures take the nearest ones, with the overflow box that every import shows.
TEST(ExternalEdits, PngSuitePicturesSavedByTheEditorComeBackByTheImportRules) {
    const struct {
        const char* file;
        bool overflows;
    } cases[] = {
        {"basn0g02.png", false}, {"basn0g16.png", false},  {"basn2c16.png", true},
        {"basn3p02.png", true},  {"basn4a16.png", false},  {"ftbbn0g04.png", false},
        {"ftbrn2c08.png", true}, {"ibasn0g04.png", false}, {"iftbbn3p08.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Session s;
        ExternalEdits edits{s.doc, s.ui, [] { return false; }};
        s.write("fw.bin",
                SectionBuilder().filled(512, 32, 32, 3).palette(GreyPalette(7)).firmware(true));
        ASSERT_TRUE(s.load("fw.bin"));
        edits.setEditorCommand(Linked::editorCommand("none"));
        const QString file = edits.open(0);
        const Bytes before = s.doc.graphics().at(0).Pixels;
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSALINE_TEST_DATA "/pngsuite/") + c.file, file));
        ASSERT_TRUE(WaitFor([&] { return s.doc.undoStack().count() > 0; }));
        Settle();
        EXPECT_EQ(s.doc.undoStack().count(), 1);
        EXPECT_NE(s.doc.graphics().at(0).Pixels, before);
        EXPECT_TRUE(s.ui.Statuses.back().startsWith("Graphic 001 (ID 00000200) updated from "))
            << s.ui.Statuses.back().toStdString();
        const std::vector<Box> overflow{{BoxKind::Error, PaletteOverflowMessage()}};
        EXPECT_EQ(s.ui.Boxes, c.overflows ? overflow : std::vector<Box>{});
    }
}

// The palette edited after the file was written: the editor's save still carries the colours
// it was written with, and its pixels are taken by index, showing the palette as it is now.
TEST(ExternalEdits, AColourEditAfterTheLinkKeepsTheEditorsIndices) {
    Linked s;
    s.doc.setColour(3, MakeDisplayColour(200, 40, 40));
    const QString file = s.edits.open(0);
    s.doc.setColour(3, MakeDisplayColour(40, 200, 40));
    Linked::save(file, {"pixels", "1"});
    ASSERT_TRUE(s.updated());
    EXPECT_EQ(s.doc.graphics().at(0).Pixels[0], 4);
    EXPECT_EQ(s.doc.graphics().at(0).Pixels[1], 3);
    EXPECT_EQ(s.doc.palette().DisplayPalette()[3], MakeDisplayColour(40, 200, 40));
}

// A save the editor made that a load ends before it is taken stays in its file, and the
// status line names it.
TEST(ExternalEdits, ASaveNotTakenWhenTheLinksEndIsNamed) {
    Linked s;
    s.busy = true; // a dialog is open: the save waits
    const QString file = s.edits.open(0);
    Linked::save(file, {"pixels", "2"});
    Settle();
    s.edits.stopAll();
    EXPECT_EQ(s.ui.Statuses.back(),
              "External edits stopped: 1 file no longer watched; not taken back: Im_ID_512.png");
    EXPECT_EQ(s.steps(), 0);
    EXPECT_TRUE(QFile::exists(file));
}

TEST(ExternalEdits, StopEndsEveryLink) {
    Linked s;
    const QString file = s.edits.open(2);
    s.edits.stopAll();
    EXPECT_EQ(s.ui.Statuses.back(), "External edits stopped: 1 file no longer watched");
    Linked::save(file, {"pixels", "1"});
    Settle();
    EXPECT_EQ(s.statusesWith(") updated from "), 0);
    EXPECT_EQ(s.steps(), 0);
}

TEST(ExternalEdits, ASaveWhileTheWindowIsBusyIsTakenOnceItIsFree) {
    Linked s;
    const QString file = s.edits.open(0);
    s.busy = true;
    Linked::save(file, {"pixels", "1"});
    Settle();
    EXPECT_EQ(s.steps(), 0);
    s.busy = false;
    ASSERT_TRUE(s.updated());
    EXPECT_EQ(s.steps(), 1);
}

TEST(ExternalEdits, AnEditorThatCannotStartIsNamed) {
    Linked s;
    s.edits.setEditorCommand(QStringLiteral("no-such-editor-here %f"));
    try {
        s.edits.open(0);
        FAIL() << "the editor started";
    } catch (const Error& error) {
        EXPECT_TRUE(QString::fromStdString(error.what())
                        .startsWith("Cannot start the external editor \"no-such-editor-here %f\""))
            << error.what();
    }
}

} // namespace
} // namespace tessaline::testing
