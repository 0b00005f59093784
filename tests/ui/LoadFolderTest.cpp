// Graphics > "Load &Folder…" and "Existing colours only" as the window runs them.

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "document/FileAccess.h"
#include "ui/EditionPage.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace tessaline::uitest {
namespace {

// Graphic 1 is 4 x 2 of index 9, graphic 2 5 x 3 of index 10; entries 200 on are free.
class LoadFolder : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PaletteEntries entries = DistinctGreys();
        // Entries 200 to 255 become copies of entry 199, which is what makes them free; the first
        // test then expects the added colour in the first of them, 200.
        for (std::size_t i = 200; i < 256; ++i)
            entries[i] = entries[199];
        loadSection(SectionBuilder().filled(1, 4, 2, 9).filled(2, 5, 3, 10).palette(entries));
        ASSERT_TRUE(QDir().mkpath(folder.filePath("in")));
        QImage one(4, 2, QImage::Format_RGB32);
        one.fill(qRgb(25, 25, 25)); // entry 9's grey
        one.setPixel(0, 0, qRgb(200, 10, 30));
        one.save(folder.filePath("in/Im_ID_1.bmp"), "BMP");
        // Only the size of this picture matters: 2 x 2 against graphic 2's 5 x 3 gets it skipped,
        // so its pixels are left unset.
        QImage(2, 2, QImage::Format_RGB32).save(folder.filePath("in/Im_ID_2.bmp"), "BMP");
    }
};

TEST_F(LoadFolder, PutsThePicturesInPlaceAndShowsItsReport) {
    QAction* item = action("mnuGFXLoadFolder");
    EXPECT_EQ(item->text(), "Load &Folder…");
    folderAnswers.push_back(folder.filePath("in"));
    // The answers must exist before the action is triggered: the report box runs its own event
    // loop inside the trigger, which returns only once the box is closed.
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    ASSERT_TRUE(triggerIfAvailable(item));

    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, "Im_ID_1.bmp: by colour, 1 colour added\n"
                                      "Im_ID_2.bmp: 2 x 2, not the size of its graphic (5 x 3): "
                                      "skipped");
    // Pixel (0, 0) was painted 200, 10, 30, which no grey matches, so it takes the new entry 200;
    // the other seven match entry 9 exactly and keep it.
    EXPECT_EQ(document().graphics().at(0).Pixels, (Bytes{200, 9, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(viewerPixel(107, 105), MakeDisplayColour(200, 10, 30)) << "drawn again";
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Load Folder");
}

TEST_F(LoadFolder, ExistingColoursOnlyIsOneOptionUnderTwoControls) {
    QAction* item = action("mnuGFXExistingColours");
    QCheckBox* box = control<QCheckBox>("chkExistingColours");
    EXPECT_EQ(box->text(), "Existing colours only");
    EXPECT_FALSE(item->isChecked());
    // The option is switched once from each control, and each time the other control and the
    // document's view have to follow.
    box->click();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(document().view().existingColoursOnly());
    item->trigger();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(document().view().existingColoursOnly());

    // The option was left off above, so this trigger turns it on for the load.
    item->trigger();
    folderAnswers.push_back(folder.filePath("in"));
    ModalAnswers answers({ModalAnswers::Click(QMessageBox::Yes)});
    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXLoadFolder")));
    ASSERT_EQ(answers.seen().size(), 1u);
    // Only the start is compared, as the second picture's line follows in the same report.
    EXPECT_TRUE(answers.seen()[0].text.startsWith(
        "Im_ID_1.bmp: by colour, no colour added, 1 approximated"));
    // The red pixel was given an existing entry instead, so free entries alone do not cause a
    // colour to be added.
    EXPECT_TRUE(document().palette().AddedSinceLoad().none());
}

} // namespace
} // namespace tessaline::uitest
