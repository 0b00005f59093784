// File > "&Compare With…": the report of the loaded file against a chosen one in a dialog,
// then the gallery's "Changed from NAME", which follows the edits made after it.

#include "ui/CompareWith.h"

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "document/ComparisonText.h"
#include "document/FileComparison.h"
#include "support/PictureOf.h"
#include "ui/ComparisonDialog.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace tessaline::uitest {
namespace {

// Runs the compare command on a loaded file and checks both places where its result lands: the
// report in the dialog and the gallery's "Changed from" filter. The fixture writes two files that
// differ in known graphics and answers the file choice from a member, so a test sets that answer,
// triggers the menu item and reads the windows. A file must be loaded first, as the item is not
// available without one. Later edits and undos alter what the filter shows without another
// comparison.
class CompareWithMenu : public WindowTest {
protected:
    // The loaded file: 0x200, 0x201 of 11, 0x1200 and 0x20AB. The other: 0x201 of 12 instead,
    // without 0x1200, with a new 0x3000.
    void SetUp() override {
        WindowTest::SetUp();
        // The gallery positions follow this order: 0x200 is 0, 0x201 is 1, 0x1200 is 2 and 0x20AB
        // is 3.
        loaded = writeFile("a.bin", SectionBuilder()
                                        .filled(0x200, 4, 3, 10)
                                        .filled(0x201, 12, 5, 11)
                                        .filled(0x1200, 3, 2, 13)
                                        .filled(0x20AB, 8, 8, 14)
                                        .palette(GreyPalette())
                                        .firmware(true));
        other = writeFile("b.bin", SectionBuilder()
                                       .filled(0x200, 4, 3, 10)
                                       .filled(0x201, 12, 5, 12)
                                       .filled(0x20AB, 8, 8, 14)
                                       .filled(0x3000, 2, 2, 5)
                                       .palette(GreyPalette())
                                       .firmware(true));
        // The member is read at each call, so a test can change the answer between two triggers.
        // An empty answer stands for Cancel.
        window().compareWith().FileAnswer = [this] { return answer; };
    }

    GalleryWindow& gallery() { return window().gallery(); }
    // The gallery's control of that name; a name it lacks fails the test.
    template <typename T> T* galleryControl(const char* name) { return Find<T>(gallery(), name); }
    // Gives the document positions of the rows that the filters leave, not the row numbers: with
    // only 0x1200 showing, row 0 yields 2.
    std::vector<int> positionsShown() {
        std::vector<int> positions;
        for (int row = 0; row < gallery().model().rowCount(); ++row)
            positions.push_back(gallery().model().positionAt(row));
        return positions;
    }
    // Replaces a graphic with a solid picture of its own size. The colour is taken from the
    // palette entry, so it is one the palette already holds.
    void recolour(int position, int width, int height, int entry) {
        const DisplayColour colour =
            document().palette().DisplayPalette()[static_cast<std::size_t>(entry)];
        const QImage picture = PictureOf(ColourRows(
            height, std::vector<DisplayColour>(static_cast<std::size_t>(width), colour)));
        ASSERT_TRUE(document().putPictureInPlace(position, picture, false));
    }

    QString loaded;
    QString other;
    std::optional<QString> answer;
};

TEST_F(CompareWithMenu, TheItemSitsInTheFileMenuAndNeedsALoadedFile) {
    EXPECT_EQ(action("mnuCompareWith")->text(), "&Compare With…");
    EXPECT_TRUE(menu("mnuFile")->actions().contains(action("mnuCompareWith")));
    // Nothing is loaded yet, so the item must refuse to trigger.
    EXPECT_FALSE(triggerIfAvailable(action("mnuCompareWith")));
    loadThroughMenu(loaded);
    EXPECT_TRUE(action("mnuCompareWith")->isEnabled());

    // Cancelled: nothing shows, and the gallery offers nothing new.
    answer.reset();
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));
    EXPECT_FALSE(window().compareWith().dialog()->isVisible());
    EXPECT_FALSE(gallery().model().hasReference());
}

TEST_F(CompareWithMenu, ShowsTheToolsReportThenTheGalleryFiltersTheGraphicsThatDiffer) {
    loadThroughMenu(loaded);
    answer = other;
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));

    ComparisonDialog& dialog = *window().compareWith().dialog();
    EXPECT_TRUE(dialog.isVisible());
    // The expected text is built from the same two paths with the comparison functions, so the
    // test checks that the dialog shows that report and does not fix its wording.
    const SectionComparison report = CompareSectionFiles(loaded, other);
    // Makes sure the two files really differ before their report is compared.
    ASSERT_TRUE(report.differs());
    EXPECT_EQ(
        Find<QPlainTextEdit>(dialog, "txtComparison")->toPlainText(),
        ComparisonLines(report, QDir::toNativeSeparators(loaded), QDir::toNativeSeparators(other))
            .join('\n'));
    EXPECT_TRUE(Find<QPlainTextEdit>(dialog, "txtComparison")->isReadOnly());

    // isHidden() asks about the check box's own state, so the answer does not depend on the
    // gallery window being on screen.
    EXPECT_FALSE(galleryControl<QCheckBox>("chkGalleryChangedFrom")->isHidden());
    EXPECT_EQ(galleryControl<QCheckBox>("chkGalleryChangedFrom")->text(), "Changed from b.bin");
    galleryControl<QCheckBox>("chkGalleryChangedFrom")->setChecked(true);
    // 0x201 differs; 0x1200 has no counterpart in b.bin.
    EXPECT_EQ(positionsShown(), (std::vector<int>{1, 2}));
    // The total counts the four loaded graphics; 0x3000 exists only in b.bin and has no row.
    EXPECT_EQ(galleryControl<QLabel>("lblGalleryCount")->text(), "2 of 4 graphics");

    // Edits count: made as the other file has it, a graphic leaves; changed, one comes.
    recolour(1, 12, 5, 12);
    // Position 1 is 0x201, loaded with entry 11. Recoloured to 12 it equals the one in b.bin and
    // drops out, leaving 0x1200.
    EXPECT_EQ(positionsShown(), (std::vector<int>{2}));
    // Position 0 is 0x200, filled with 10 in both files, so entry 11 makes it differ.
    recolour(0, 4, 3, 11);
    EXPECT_EQ(positionsShown(), (std::vector<int>{0, 2}));
    // One undo for each recolour, which brings back the loaded state and with it the first result.
    document().undoStack().undo();
    document().undoStack().undo();
    EXPECT_EQ(positionsShown(), (std::vector<int>{1, 2}));
    // With the other filters.
    QTest::keyClicks(galleryControl<QLineEdit>("edtGalleryId"), "12");
    // Both filters must hold: of 0x201 and 0x1200, only the latter has "12" in its number.
    EXPECT_EQ(positionsShown(), (std::vector<int>{2}));
    // Cleared so that the empty list further down comes from the comparison and not from this
    // text.
    galleryControl<QLineEdit>("edtGalleryId")->clear();

    // Comparing the file with itself: nothing differs, the report says so, the filter is empty.
    answer = loaded;
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));
    EXPECT_EQ(galleryControl<QCheckBox>("chkGalleryChangedFrom")->text(), "Changed from a.bin");
    // A new comparison changes the reference and the label but leaves the filter switched on.
    EXPECT_TRUE(galleryControl<QCheckBox>("chkGalleryChangedFrom")->isChecked());
    EXPECT_EQ(positionsShown(), std::vector<int>{});
    EXPECT_FALSE(CompareSectionFiles(loaded, loaded).differs());
}

TEST_F(CompareWithMenu, AFileWithoutASectionIsAnErrorThatChangesNothing) {
    loadThroughMenu(loaded);
    answer = other;
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));
    // Closed here so that the visibility check at the end shows whether the failed comparison
    // opened it again.
    window().compareWith().dialog()->close();
    const QString before =
        Find<QPlainTextEdit>(*window().compareWith().dialog(), "txtComparison")->toPlainText();

    answer = writeFile("nothing.bin", Bytes(64, 0x33));
    ModalAnswers boxes({ModalAnswers::Click(QMessageBox::Yes)});
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));
    ASSERT_EQ(boxes.seen().size(), 1U);
    EXPECT_EQ(boxes.seen()[0].text, "No Tessaline in this file! (nothing.bin)");
    EXPECT_FALSE(window().compareWith().dialog()->isVisible());
    // The last good report and the gallery's reference both outlive the failed choice.
    EXPECT_EQ(
        Find<QPlainTextEdit>(*window().compareWith().dialog(), "txtComparison")->toPlainText(),
        before);
    EXPECT_EQ(galleryControl<QCheckBox>("chkGalleryChangedFrom")->text(), "Changed from b.bin");
}

TEST_F(CompareWithMenu, ComparesTheFileTheGraphicsCameFromNotALaterFailedLoad) {
    loadThroughMenu(loaded);
    {
        ModalAnswers boxes({ModalAnswers::Click(QMessageBox::Yes)});
        // This load fails, so the graphics on hand still come from the first file, and the report
        // below must name that one.
        loadThroughMenu(writeFile("nothing.bin", Bytes(64, 0x33)));
        ASSERT_EQ(boxes.seen().size(), 1U);
    }
    answer = other;
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));
    EXPECT_TRUE(window().compareWith().dialog()->isVisible());
    EXPECT_EQ(
        Find<QPlainTextEdit>(*window().compareWith().dialog(), "txtComparison")->toPlainText(),
        ComparisonLines(CompareSectionFiles(loaded, other), QDir::toNativeSeparators(loaded),
                        QDir::toNativeSeparators(other))
            .join('\n'));
}

TEST_F(CompareWithMenu, ALongFileNameDoesNotWidenTheGallery) {
    loadThroughMenu(loaded);
    // Measured before the comparison, while the label does not yet carry the long name.
    const int widthBefore = gallery().minimumSizeHint().width();
    // 120 letters and the extension make a name of 124 characters.
    const QString name = QString(120, QLatin1Char('n')) + QStringLiteral(".bin");
    const QString copy = QFileInfo(other).dir().filePath(name);
    ASSERT_TRUE(QFile::copy(other, copy));
    answer = copy;
    ASSERT_TRUE(triggerIfAvailable(action("mnuCompareWith")));
    // The limit is the larger of the earlier width and 760, so a gallery that was already wider is
    // not blamed on the name.
    EXPECT_LE(gallery().minimumSizeHint().width(), std::max(widthBefore, 760));
    EXPECT_EQ(galleryControl<QCheckBox>("chkGalleryChangedFrom")->toolTip(),
              "Changed from " + name);
    // The tool tip has the full name, while the label must keep at least its beginning and its
    // end, so the extension stays readable.
    EXPECT_TRUE(
        galleryControl<QCheckBox>("chkGalleryChangedFrom")->text().startsWith("Changed from nnn"));
    EXPECT_TRUE(galleryControl<QCheckBox>("chkGalleryChangedFrom")->text().endsWith("nn.bin"));
}

} // namespace
} // namespace tessaline::uitest
