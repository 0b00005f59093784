// The slot budget: the length Compile would give, computed after a pause in the edits from a
// snapshot that later edits leave alone.

#include "document/SlotBudget.h"

#include "document/Session.h"
#include "document/commands/Commands.h"
#include "formats/SectionContainer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace tessaline::testing {
namespace {

// Runs the event loop until the document has told another budget, or a generous bound passes.
std::optional<std::size_t> NextBudget(Session& s) {
    const std::size_t told = s.ui.Budgets.size();
    QDeadlineTimer bound(20000);
    while (s.ui.Budgets.size() == told && !bound.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_GT(s.ui.Budgets.size(), told) << "no budget was told";
    return s.ui.Budgets.size() > told ? s.ui.Budgets.back() : std::nullopt;
}

// What Compile reports, compressed as it compresses without asking.
std::size_t CompiledLength(Session& s) {
    s.ui.ConfirmationAnswers = {false};
    EXPECT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
    return ContainerLength(s.doc.slotImage());
}

TEST(SlotBudget, EqualsWhatCompileGivesAfterLoadsAndEdits) {
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        Session s;
        s.write("fw.bin", SectionBuilder()
                              .filled(7, 40, 30, 2)
                              .filled(8, 12, 1, 4)
                              .palette(GreyPalette(7))
                              .yts()
                              .firmware(compressed));
        ASSERT_TRUE(s.load("fw.bin"));
        const std::optional<std::size_t> loaded = NextBudget(s);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, CompiledLength(s));

        // A picture of noise codes longer than a filled graphic.
        std::vector<DisplayColour> noise;
        noise.reserve(40);
        for (int i = 0; i < 40; ++i)
            noise.push_back(s.doc.palette().DisplayPalette()[static_cast<std::size_t>(i * 7 % 9)]);
        ASSERT_TRUE(s.run([&] {
            commands::LoadGraphicFrom(s.doc, s.writePicture("n.png", PictureOf({noise}), "PNG"));
            ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 1));
        }));
        const std::optional<std::size_t> edited = NextBudget(s);
        ASSERT_TRUE(edited);
        EXPECT_NE(*edited, *loaded);
        EXPECT_EQ(*edited, CompiledLength(s));

        s.doc.undoStack().undo();
        EXPECT_EQ(NextBudget(s), loaded);
    }
}

TEST(SlotBudget, EditsInQuickSuccessionAreComputedOnce) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(3).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    NextBudget(s);
    const std::size_t told = s.ui.Budgets.size();
    s.doc.setColour(3, 0x0000FF);
    s.doc.setColour(4, 0x00FF00);
    s.doc.setColour(5, 0xFF0000);
    NextBudget(s);
    // Another pause passes without anything told: the earlier edits' compiles were dropped.
    QDeadlineTimer quiet(qint64{3} * SlotBudget::PauseMs);
    while (!quiet.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(s.ui.Budgets.size(), told + 1);
    EXPECT_EQ(s.ui.Budgets.back(), CompiledLength(s));
}

// A load whose inflation fails leaves the earlier document counted as plain: the budget
// follows, as Compile would now give the plain length.
TEST(SlotBudget, FollowsTheCompressionAFailedLoadLeaves) {
    Session s;
    s.write("fw.bin", SectionBuilder().filled(7, 40, 30, 2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const std::optional<std::size_t> compressed = NextBudget(s);
    ASSERT_TRUE(compressed);
    s.write("broken.bin", ContainerWith(Bytes(64, 0x42)));
    s.load("broken.bin");
    ASSERT_FALSE(s.doc.wasCompressed());
    const std::optional<std::size_t> after = NextBudget(s);
    ASSERT_TRUE(after);
    EXPECT_NE(*after, *compressed);
    EXPECT_EQ(*after, CompiledLength(s));
}

// The worker reads graphics the list goes on replacing: a snapshot keeps them as they were.
TEST(SlotBudget, ASnapshotKeepsItsGraphicsThroughAReplacement) {
    Session s;
    s.write("fw.bin", SectionBuilder().filled(7, 4, 1, 2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    const std::vector<GraphicSpan::Shared> snapshot = s.doc.graphics().shared();
    ASSERT_EQ(snapshot.size(), 1u);
    const DisplayColour three = s.doc.palette().DisplayPalette()[3];
    ASSERT_TRUE(s.run([&] {
        commands::LoadGraphicFrom(s.doc, s.writePicture("p.png", PictureOf({{three}}), "PNG"));
        ASSERT_TRUE(commands::ReplaceGraphicAt(s.doc, s.ui, 0));
    }));
    EXPECT_EQ(s.doc.graphics().at(0).Width, 1);
    EXPECT_EQ(snapshot[0]->Width, 4);
    EXPECT_EQ(snapshot[0]->Pixels, (Bytes{2, 2, 2, 2}));
}

} // namespace
} // namespace tessaline::testing
