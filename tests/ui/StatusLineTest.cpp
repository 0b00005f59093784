// The status bar: where it sits, what each writing command says it wrote, and why a click
// that the shared-colour rule ignores did nothing.

#include "ui/StatusLine.h"

#include "ModalAnswer.h"
#include "WindowFixture.h"
#include "formats/SectionContainer.h"
#include "ui/EditionPage.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

namespace tessaline::uitest {
namespace {

using StatusLineTest = WindowTest;

QString Message(MainWindow& window) {
    return window.statusLine().message();
}

TEST_F(StatusLineTest, SitsBelowThePagesAndAddsOnlyItsHeight) {
    QStatusBar* bar = window().statusBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(window().centralWidget()->size(), QSize(721, 469));
    EXPECT_EQ(bar->geometry().top(), window().centralWidget()->geometry().bottom() + 1);
    EXPECT_EQ(window().height(), window().menuBar()->height() + 469 + bar->height());
    EXPECT_EQ(window().width(), 721);
    EXPECT_EQ(window().minimumSize(), window().maximumSize());
    // A long path neither widens the window nor shows as markup.
    const QString longPath = "<b>" + QString(400, QChar('x')) + "</b>";
    window().userInterface().showStatus(longPath);
    QApplication::processEvents();
    EXPECT_EQ(window().width(), 721);
    EXPECT_EQ(control<QLabel>("lblStatus")->textFormat(), Qt::PlainText);
    EXPECT_EQ(control<QLabel>("lblStatus")->toolTip(), longPath);
    EXPECT_LE(control<QLabel>("lblStatus")
                  ->fontMetrics()
                  .horizontalAdvance(control<QLabel>("lblStatus")->text()),
              control<QLabel>("lblStatus")->contentsRect().width());
    window().userInterface().showStatus("short");
    EXPECT_EQ(control<QLabel>("lblStatus")->text(), "short");
}

class WritingCommands : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A compressed firmware ("fw.bin") so that Compile asks nothing; one graphic without
        // pixels, which Extract passes over.
        const SectionBuilder section = SectionBuilder()
                                           .filled(0xA1, 5, 3, 7)
                                           .filled(0xA2, 0, 0, 0)
                                           .filled(0x10057, 24, 16, 9)
                                           .palette(DistinctGreys());
        stream_ = section.stream();
        firmware_ = section.firmware(true);
        loadThroughMenu(writeFile("fw.bin", firmware_));
    }
    QString inFolder(const QString& name) { return QDir(folder.path()).filePath(name); }

    Bytes stream_;
    Bytes firmware_;
};

TEST_F(WritingCommands, EachSaysWhatItWroteAndWhere) {
    ModalAnswers none({});
    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile")));
    // The container's length is the 16 bytes before its size word's count, then that count.
    const Bytes& slot = document().slotImage();
    const std::size_t container = 16 + (std::size_t{slot[4]} << 24 | std::size_t{slot[5]} << 16 |
                                        std::size_t{slot[6]} << 8 | slot[7]);
    EXPECT_EQ(Message(window()), QString("Compiled: %1 bytes compressed, %2 bytes of the "
                                         "65536-byte slot free. Wrote %3")
                                     .arg(container)
                                     .arg(65536 - container)
                                     .arg(inFolder("TEssaline_TEST.GUI")));

    const std::size_t offset = *LocateContainer(firmware_);
    firmwareAnswers.push_back(inFolder("fw.bin"));
    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptInsert")));
    EXPECT_EQ(Message(window()),
              QString("Wrote %1 (only bytes inside the 65536-byte slot at offset %2 changed; "
                      "verified)")
                  .arg(inFolder("fw_NEW_GUI.bin"))
                  .arg(offset));

    ASSERT_TRUE(triggerIfAvailable(action("mnuCreateGUIfile")));
    EXPECT_EQ(Message(window()), QString("Wrote %1 (%2 bytes)")
                                     .arg(inFolder("fw New TEssaline.GUI"))
                                     .arg(document().compiledStream().size()));

    ASSERT_TRUE(triggerIfAvailable(action("mnuPLTExtract")));
    EXPECT_EQ(Message(window()), "Wrote " + inFolder("Tessaline/Ressource/Pallete/palette.bmp"));

    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXExtract")));
    const QString pictures = inFolder("Tessaline/Ressource/Picture") + "/";
    EXPECT_EQ(Message(window()), "2 bitmaps written to " + pictures);
    EXPECT_EQ(QDir(pictures).entryList(QDir::Files).size(), 2);

    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXExtractIndexed")));
    EXPECT_EQ(Message(window()), "2 palette PNGs written to " + pictures);

    window().userInterface().Dialogs.paletteFileToWrite = [this] {
        return std::optional<QString>(inFolder("colours.gpl"));
    };
    ASSERT_TRUE(triggerIfAvailable(action("mnuPLTExportFile")));
    EXPECT_EQ(Message(window()), "Wrote " + inFolder("colours.gpl") + " (256 colours)");

    ASSERT_TRUE(triggerIfAvailable(action("ExtractTessaline")));
    EXPECT_EQ(Message(window()),
              QString("Wrote %1 (%2 bytes)").arg(inFolder("Tessaline/fw.GUI")).arg(stream_.size()));
    EXPECT_TRUE(none.seen().empty());
}

TEST_F(WritingCommands, OneBitmapAndAReplacementSayTheirSizes) {
    loadSection(SectionBuilder().filled(0xB1, 4, 4, 7).palette(DistinctGreys()), true, "one.bin");
    ASSERT_TRUE(triggerIfAvailable(action("mnuGFXExtract")));
    EXPECT_EQ(Message(window()),
              "1 bitmap written to " + inFolder("Tessaline/Ressource/Picture") + "/");

    QImage picture(6, 3, QImage::Format_RGB32);
    picture.fill(qRgb(23, 23, 23)); // entry 7's grey: the full palette needs no new colour
    pictureAnswers.push_back(writePicture("new.bmp", picture));
    QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton);
    ModalAnswers sizes({ModalAnswers::Click(QMessageBox::Yes)}); // not the same size
    QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
    ASSERT_EQ(sizes.seen().size(), 1u);
    EXPECT_EQ(Message(window()), "Replaced graphic 001 (ID 000000B1): now 6 x 3");
}

// Graphic 1 (on screen): 3 3 4 4; graphic 2: 4 0. Entry 3 is used by graphic 1 alone.
class OwnColourHint : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        loadSection(SectionBuilder()
                        .pixels(0x90, 4, 1, Bytes{3, 3, 4, 4})
                        .pixels(0x91, 2, 1, Bytes{4, 0, 0, 0})
                        .palette(DistinctGreys()));
    }
    const QString hint = "Entry 3 is used only by this graphic; untick Palette > Check shared "
                         "color to edit it";
};

TEST_F(OwnColourHint, SaysWhyAClickTheRuleIgnoresDidNothing) {
    const QPoint own(107, 105), shared(109, 105); // the graphic's first pixel and its third
    const struct {
        const char* what;
        QWidget* target;
        QPoint at;
        std::vector<ModalAnswers::Answer> boxes;
        bool hinted;
    } cases[] = {
        {"swatch of the own entry", (&swatch(3)), {}, {}, true},
        {"viewer on the own entry", surface(), own, {}, true},
        {"swatch of a shared entry, No",
         (&swatch(4)),
         {},
         {ModalAnswers::Click(QMessageBox::No)},
         false},
        {"viewer on a shared entry, No",
         surface(),
         shared,
         {ModalAnswers::Click(QMessageBox::No)},
         false},
        {"swatch of an entry not on screen", (&swatch(0)), {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window().userInterface().showStatus("before");
        ModalAnswers answers(c.boxes);
        press(c.target, Qt::LeftButton, c.at);
        EXPECT_EQ(answers.seen().size(), c.boxes.size());
        EXPECT_EQ(Message(window()), c.hinted ? hint : QString("before"));
        EXPECT_TRUE(colourPresets.empty());
    }
    // With the rule off the entry is edited, and nothing is hinted.
    action("mnuChecksharedcolor")->trigger();
    window().userInterface().showStatus("before");
    colourAnswers.push_back(std::nullopt);
    press((&swatch(3)), Qt::LeftButton);
    EXPECT_EQ(colourPresets.size(), 1u);
    EXPECT_EQ(Message(window()), "before");
}

// (1, 0, 0) converts to Y 0 Cb 127 Cr 128, which would load as bright blue: the entry is stored
// as the black nearest to it, and the status line says so.
TEST_F(OwnColourHint, AColourThatWillLoadOtherwiseIsSaid) {
    action("mnuChecksharedcolor")->trigger();
    colourAnswers.push_back(MakeDisplayColour(1, 0, 0));
    press((&swatch(4)), Qt::LeftButton);
    EXPECT_EQ(document().palette().RawPalette()[4], Raw(0, 128, 128, 0xFF));
    EXPECT_EQ(swatch(4).fillColour(), QColor(1, 0, 0));
    EXPECT_EQ(Message(window()), "Entry 4 is stored as Y 0 Cb 128 Cr 128: it will load as #000000");
}

// The pointer field takes no room while empty; hovering fills it and leaves the message.
TEST_F(WritingCommands, ThePointerFieldTakesNoRoomWhileEmpty) {
    StatusLine& line = window().statusLine();
    QLabel* message = control<QLabel>("lblStatus");
    QLabel* pointer = control<QLabel>("lblPointer");
    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile")));
    const QString compiled = line.message();
    ASSERT_TRUE(compiled.startsWith("Compiled: "));
    QApplication::processEvents();
    EXPECT_FALSE(pointer->isVisible());
    const int whole = message->width();
    EXPECT_GE(whole, window().statusBar()->width() - control<QLabel>("lblZoom")->width() - 24);

    // The first graphic (5 x 3, entry 7) has its first pixel at (107, 104).
    QTest::mouseMove(surface(), {107, 104});
    QApplication::processEvents();
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_TRUE(line.pointer().startsWith("x 0  y 0  entry 7  ")) << line.pointer().toStdString();
    EXPECT_EQ(line.message(), compiled);
    EXPECT_EQ(message->toolTip(), compiled);
    EXPECT_LT(message->width(), whole);

    QTest::mouseMove(surface(), {5, 5}); // beside the graphic
    QApplication::processEvents();
    EXPECT_FALSE(pointer->isVisible());
    EXPECT_EQ(message->width(), whole);
    EXPECT_EQ(line.message(), compiled);
}

// An overrun is the message's first sentence: a long path gives way, the overrun never does.
TEST_F(StatusLineTest, ACompileOverTheSlotSaysSoAheadOfThePath) {
    Bytes noise(std::size_t{256} * 300);
    std::uint32_t x = 12345;
    for (auto& byte : noise) {
        x = x * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(x >> 23);
    }
    const QString deep = QString(100, 'd') + "/" + QString(100, 'e');
    ASSERT_TRUE(QDir(folder.path()).mkpath(deep));
    ModalAnswers boxes({ModalAnswers::Click(QMessageBox::Yes),   // True Tessaline
                        ModalAnswers::Click(QMessageBox::No),    // not compressed
                        ModalAnswers::Click(QMessageBox::Yes)}); // over its slot
    loadThroughMenu(
        writeFile(deep + "/big.GUI",
                  SectionBuilder().pixels(1, 256, 300, noise).palette(GreyPalette()).stream()));
    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile")));
    ASSERT_EQ(boxes.seen().size(), 3u);
    const std::size_t container = document().slotImage().size();
    ASSERT_GT(container, 65536u);
    const QString overrun = QString("Compiled: %1 bytes uncompressed, %2 bytes OVER the "
                                    "65536-byte slot. ")
                                .arg(container)
                                .arg(container - 65536);
    const QString path = QDir(folder.path()).filePath(deep + "/TEssaline_TEST.GUI");
    EXPECT_EQ(Message(window()), overrun + "Wrote " + path);
    EXPECT_EQ(boxes.seen()[2].text,
              QString("The compiled Tessaline (%1 bytes) is %2 bytes over its 65536 bytes slot! "
                      "Insert will refuse it: use fewer or smaller graphics, or compress it.")
                  .arg(container)
                  .arg(container - 65536));
    QApplication::processEvents();
    const QLabel& shown = *control<QLabel>("lblStatus");
    EXPECT_TRUE(shown.text().startsWith(overrun)) << shown.text().toStdString();
    EXPECT_TRUE(shown.text().endsWith("TEssaline_TEST.GUI")) << shown.text().toStdString();
    EXPECT_LE(shown.fontMetrics().horizontalAdvance(shown.text()), shown.contentsRect().width());
}

// A message is taken away by the next load, by the next edit, and by undoing or redoing the
// step it reported; a message that reported no step stays through other steps' undoing.
TEST_F(WritingCommands, AMessageGoesWhenItNoLongerHolds) {
    action("mnuChecksharedcolor")->trigger(); // off: a click edits at once
    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(qRgb(23, 23, 23)); // a grey the full palette holds: no colour to add
    const QString picturePath = writePicture("same.bmp", picture);
    const auto replace = [&] {
        pictureAnswers.push_back(picturePath);
        QTest::mouseClick(button("cmdLoadGFX"), Qt::LeftButton);
        QTest::mouseClick(button("cmdGFXReplace"), Qt::LeftButton);
        ASSERT_EQ(Message(window()), "Replaced graphic 001 (ID 000000A1): now 5 x 3");
    };
    const auto editColour = [&] {
        // White loads back as itself, so the edit reports nothing of its own.
        colourAnswers.push_back(MakeDisplayColour(255, 255, 255));
        press((&swatch(7)), Qt::LeftButton);
    };
    QAction* undo = action("mnuUndo");
    QAction* redo = action("mnuRedo");

    replace();
    undo->trigger();
    EXPECT_EQ(Message(window()), "") << "the reported step undone";
    window().userInterface().showStatus("shown");
    redo->trigger();
    EXPECT_EQ(Message(window()), "shown") << "a message that reported no step";

    replace();
    editColour();
    EXPECT_EQ(Message(window()), "") << "the next edit";

    ASSERT_TRUE(triggerIfAvailable(action("mnuScriptCompile")));
    const QString compiled = Message(window());
    undo->trigger();
    redo->trigger();
    EXPECT_EQ(Message(window()), compiled) << "other steps taken back and done again";

    // A hint stays until an edit succeeds.
    action("mnuChecksharedcolor")->trigger(); // on again
    loadSection(SectionBuilder()
                    .pixels(0x90, 4, 1, Bytes{3, 3, 4, 4})
                    .pixels(0x91, 2, 1, Bytes{4, 0, 0, 0})
                    .palette(DistinctGreys()),
                true, "hint.bin");
    press((&swatch(3)), Qt::LeftButton);
    EXPECT_TRUE(Message(window()).startsWith("Entry 3 is used only by this graphic"));
    action("mnuChecksharedcolor")->trigger(); // off
    colourAnswers.push_back(MakeDisplayColour(9, 9, 9));
    press((&swatch(3)), Qt::LeftButton);
    EXPECT_EQ(Message(window()), "") << "the edit the hint was about";

    window().userInterface().showStatus("before the load");
    loadThroughMenu(inFolder("fw.bin"));
    EXPECT_EQ(Message(window()), "") << "the next load";
}

// "&Extract Tessaline" writes the stream as loaded; after edits it says they are not in it.
TEST_F(WritingCommands, ExtractTessalineAfterEditsSaysTheFileLacksThem) {
    const QString path = inFolder("Tessaline/fw.GUI");
    colourAnswers.push_back(MakeDisplayColour(1, 2, 3));
    action("mnuChecksharedcolor")->trigger();
    press((&swatch(7)), Qt::LeftButton);
    ASSERT_TRUE(triggerIfAvailable(action("ExtractTessaline")));
    EXPECT_EQ(Message(window()), QString("Wrote %1 (%2 bytes: the Tessaline as loaded, without "
                                         "the edits)")
                                     .arg(path)
                                     .arg(stream_.size()));
    action("mnuUndo")->trigger();
    ASSERT_TRUE(triggerIfAvailable(action("ExtractTessaline")));
    EXPECT_EQ(Message(window()), QString("Wrote %1 (%2 bytes)").arg(path).arg(stream_.size()));
}

// A viewer click offers every entry that shows the clicked colour, lowest first; when the rule
// passes over all of them, the hint names the first, whichever of them the pixel holds.
TEST_F(OwnColourHint, NamesTheFirstEntryItPassesOver) {
    PaletteEntries entries = DistinctGreys();
    entries[8] = entries[5]; // entries 5 and 8 show one grey; graphic 1 alone uses them
    loadSection(SectionBuilder()
                    .pixels(0x92, 4, 1, Bytes{5, 8, 8, 8})
                    .pixels(0x93, 1, 1, Bytes{4, 0, 0, 0})
                    .palette(entries),
                false, "twins.bin");
    const struct {
        const char* what;
        QPoint at;
    } clicks[] = {{"on entry 5", {107, 105}}, {"on entry 8", {110, 105}}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        window().userInterface().showStatus("before");
        ModalAnswers none({});
        press(surface(), Qt::LeftButton, c.at);
        EXPECT_TRUE(none.seen().empty());
        EXPECT_TRUE(colourPresets.empty());
        EXPECT_EQ(Message(window()), "Entry 5 is used only by this graphic; untick Palette > "
                                     "Check shared color to edit it");
    }
}

} // namespace
} // namespace tessaline::uitest
