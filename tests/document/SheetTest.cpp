// Graphics > "Extract &Sheet" and "Load S&heet…": every graphic on one palette picture with the
// JSON that says where each lies, and back, as one undo step.

#include "document/Session.h"
#include "document/SpriteSheetFiles.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"

#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <string>

namespace tessaline::testing {
namespace {

// Relative to the session's folder. The closing slash lets a file name be appended directly.
const QString Pictures = QStringLiteral("Tessaline/Ressource/Picture/");

Bytes JsonBytes(const QJsonObject& object) {
    const QByteArray json = QJsonDocument(object).toJson();
    return Bytes(json.begin(), json.end());
}

// Greys with entry 7 transparent and entry 21 showing what entry 20 shows. Two graphics of
// ID 5 and one of ID 6.
struct Loaded : Session {
    Loaded() {
        PaletteEntries palette = GreyPalette(7);
        // Two indices with one colour: a load that matched colours instead of indices could not
        // tell 20 from 21, so the twin shows which of the two happened.
        palette[21] = palette[20];
        // Pixel rows are padded to 4 bytes, so the 3 x 2 graphic takes 8 bytes with a 0 closing
        // each row. The other two are 2 x 1 of index 8 and 4 x 1 of index 9.
        write("fw.bin", SectionBuilder()
                            .pixels(5, 3, 2, Bytes{1, 2, 3, 0, 20, 20, 20, 0})
                            .filled(5, 2, 1, 8)
                            .filled(6, 4, 1, 9)
                            .palette(palette)
                            .firmware(true));
        // Fatal test assertions cannot be used in a constructor, so a failed load is thrown and
        // ends the test before it works on an empty document.
        if (!load("fw.bin"))
            throw std::runtime_error("the section did not load");
        // Drops what the load itself showed, so that the tests compare only boxes of their own
        // commands.
        ui.Boxes.clear();
    }

    // True also when the user answers No to replacing a sheet: declining is not a failure, and the
    // last test relies on that.
    bool extract() {
        return run([&] { commands::ExtractSheet(doc, ui); });
    }
    std::vector<Box> loadSheet(const QString& json = Pictures + SheetDataName) {
        // Assigning instead of appending drops any choice left over from before, so the dialog
        // returns exactly this file.
        ui.SheetChoices = {path(json)};
        ui.Boxes.clear();
        // The result of run is not needed, since a failure is among the returned boxes as an
        // error.
        run([&] { commands::LoadSheet(doc, ui); });
        return ui.TakeBoxes();
    }
    // A missing or unparsable file gives an empty object, so the fault appears in the caller's
    // checks of the content.
    QJsonObject data() const {
        const Bytes json = read(Pictures + SheetDataName);
        return QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(json.data()),
                                                  static_cast<qsizetype>(json.size())))
            .object();
    }
    // Replaces only the JSON; the picture beside it stays as extracted, which lets a test change
    // one without the other.
    void writeData(const QJsonObject& object) {
        write(Pictures + SheetDataName, JsonBytes(object));
    }
};

QJsonObject Rect(int x, int y, int w, int h) {
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

TEST(SheetExport, WritesThePictureAndTheFramesOfEveryGraphic) {
    Loaded s;
    ASSERT_TRUE(s.extract());
    const QString folder = s.path(Pictures);
    EXPECT_EQ(s.ui.Statuses.back(),
              "3 graphics written to " + folder + " as sheet.png (1024 x 2) and sheet.json");

    const QJsonObject data = s.data();
    const QJsonArray frames = data["frames"].toArray();
    ASSERT_EQ(frames.size(), 3);
    // Frames lie side by side with one see-through column between them: the first ends at x 3, so
    // the second starts at 4; that one ends at 6, so the third starts at 7. The second graphic of
    // a repeated ID gets the suffix _2.
    const struct {
        const char* name;
        QJsonObject frame;
    } expected[] = {{"Im_ID_5", Rect(0, 0, 3, 2)},
                    {"Im_ID_5_2", Rect(4, 0, 2, 1)},
                    {"Im_ID_6", Rect(7, 0, 4, 1)}};
    for (int k = 0; k < 3; ++k) {
        const QJsonObject frame = frames[k].toObject();
        EXPECT_EQ(frame["filename"].toString(), expected[k].name);
        EXPECT_EQ(frame["frame"].toObject(), expected[k].frame);
        EXPECT_EQ(frame["rotated"], QJsonValue(false));
        EXPECT_EQ(frame["trimmed"], QJsonValue(false));
        // Nothing is trimmed, so the source rectangle is the frame moved to 0, 0 and the source
        // size is the frame's own.
        QJsonObject whole = expected[k].frame;
        whole["x"] = 0;
        whole["y"] = 0;
        EXPECT_EQ(frame["spriteSourceSize"].toObject(), whole);
        EXPECT_EQ(frame["sourceSize"].toObject(),
                  (QJsonObject{{"w", whole["w"]}, {"h", whole["h"]}}));
    }
    // The ids list has one entry for each frame in frame order, so ID 5 stands there twice. The
    // height of 2 is that of the tallest graphic.
    EXPECT_EQ(data["meta"].toObject(), (QJsonObject{{"app", "Tessaline Editor"},
                                                    {"version", "0.6"},
                                                    {"image", "sheet.png"},
                                                    {"format", "I8"},
                                                    {"size", QJsonObject{{"w", 1024}, {"h", 2}}},
                                                    {"scale", "1"},
                                                    {"ids", QJsonArray{5, 5, 6}}}));

    // All 256 entries, the transparent one with alpha 0, and the see-through entry between and
    // beside the graphics.
    const QImage sheet(folder + SheetPictureName);
    // The format matters as much as the colours: only an indexed picture keeps 20 and 21 apart
    // once it is saved and read again.
    ASSERT_EQ(sheet.format(), QImage::Format_Indexed8);
    ASSERT_EQ(sheet.colorCount(), 256);
    EXPECT_EQ(qAlpha(sheet.color(7)), 0);
    EXPECT_EQ(qAlpha(sheet.color(8)), 255);
    // Column 3 is 7 although the first graphic has a fill byte of 0 there: fill bytes are left out
    // of the sheet. The second and third graphics are one row high, so row 1 is see-through below
    // them.
    const int rows[2][12] = {{1, 2, 3, 7, 8, 8, 7, 9, 9, 9, 9, 7},
                             {20, 20, 20, 7, 7, 7, 7, 7, 7, 7, 7, 7}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(sheet.pixelIndex(x, y), rows[y][x]) << x << ", " << y;
    // The unused space reaches to the last corner with the transparent index, not with 0.
    EXPECT_EQ(sheet.pixelIndex(1023, 1), 7);
}

// Indices set in another editor come back as they are, also the twin of a colour, and every
// frame goes to its own graphic of a repeated ID.
TEST(SheetLoad, EditedIndicesComeBackAsOneUndoStep) {
    Loaded s;
    ASSERT_TRUE(s.extract());
    // A copy of the graphics, taken before the load changes them, to compare with after the undo.
    const TTGFX before(s.doc.graphics().loaded().begin(), s.doc.graphics().loaded().end());
    QImage sheet(s.path(Pictures + SheetPictureName));
    // Row 1, column 1 of the first graphic, whose frame starts at 0, 0. With a stride of 4 that is
    // byte 5 of its pixels, where 21 is expected below.
    sheet.setPixel(1, 1, 21); // the twin of 20
    // The second frame starts at x 4, so this is its column 1 and the graphic becomes 8, 7 with
    // two fill bytes.
    sheet.setPixel(5, 0, 7);  // the second graphic of ID 5
    ASSERT_TRUE(sheet.save(s.path(Pictures + SheetPictureName), "PNG"));
    const int draws = s.ui.Draws;

    EXPECT_EQ(s.loadSheet(),
              (std::vector<Box>{{BoxKind::Information, "Im_ID_5: by index\nIm_ID_5_2: by index\n"
                                                       "Im_ID_6: by index"}}));
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, (Bytes{1, 2, 3, 0, 20, 21, 20, 0}));
    EXPECT_EQ(s.doc.graphics().at(1).Pixels, (Bytes{8, 7, 0, 0}));
    EXPECT_EQ(s.doc.graphics().at(2).Pixels, before[2].Pixels);
    // Asks only for some redraw after the load; how many there are is left open.
    EXPECT_GT(s.ui.Draws, draws);

    // One step covers the whole sheet although two graphics changed, and the extraction before it
    // added none. A single undo therefore has to restore all three.
    ASSERT_EQ(s.doc.undoStack().count(), 1);
    EXPECT_EQ(s.doc.undoStack().undoText(), "Load Sheet");
    s.doc.undoStack().undo();
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(s.doc.graphics().at(k) == before[static_cast<std::size_t>(k)]) << k;
}

// The sheet's pixels unchanged: every graphic keeps its pixels; only named graphics are touched.
TEST(SheetLoad, GraphicsTheSheetLeavesOutStayAsTheyAre) {
    Loaded s;
    ASSERT_TRUE(s.extract());
    const TGFX second = s.doc.graphics().at(1);
    QJsonObject data = s.data();
    QJsonArray frames = data["frames"].toArray();
    // Leaves out Im_ID_5_2 from the middle, so the frame of ID 6 moves up to position 1. It must
    // still reach its own graphic, which shows that frames are matched by name and not by
    // position.
    frames.removeAt(1);
    data["frames"] = frames;
    s.writeData(data);
    EXPECT_EQ(s.loadSheet(),
              (std::vector<Box>{{BoxKind::Information, "Im_ID_5: by index\nIm_ID_6: by index"}}));
    EXPECT_EQ(s.doc.graphics().at(0).Pixels, (Bytes{1, 2, 3, 0, 20, 20, 20, 0}));
    EXPECT_TRUE(s.doc.graphics().at(1) == second);
}

// Texture packers name each frame after the file it was packed from.
TEST(SheetLoad, AFrameNamedAfterItsPictureFileNamesTheGraphic) {
    Loaded s;
    ASSERT_TRUE(s.extract());
    QJsonObject data = s.data();
    QJsonArray frames = data["frames"].toArray();
    // The suffix may be in capitals and need not be that of the sheet's own picture. It is not
    // free, though: the malformed cases below expect .gif to be refused.
    const char* names[] = {"Im_ID_5.png", "Im_ID_5_2.PNG", "Im_ID_6.bmp"};
    for (int k = 0; k < 3; ++k) {
        QJsonObject frame = frames[k].toObject();
        frame["filename"] = names[k];
        frames[k] = frame;
    }
    data["frames"] = frames;
    s.writeData(data);
    QImage sheet(s.path(Pictures + SheetPictureName));
    // The third frame starts at x 7, so this sets column 1 of ID 6 and its pixels become 9, 3, 9,
    // 9.
    sheet.setPixel(8, 0, 3); // Im_ID_6
    ASSERT_TRUE(sheet.save(s.path(Pictures + SheetPictureName), "PNG"));
    EXPECT_EQ(s.loadSheet(),
              (std::vector<Box>{{BoxKind::Information, "Im_ID_5: by index\nIm_ID_5_2: by index\n"
                                                       "Im_ID_6: by index"}}));
    EXPECT_EQ(s.doc.graphics().at(2).Pixels, (Bytes{9, 3, 9, 9}));
}

// A frame of another size than its graphic: skipped in the window, refused before anything
// changes, or taken and said so.
TEST(SheetLoad, AFrameOfAnotherSizeFollowsTheLoadsRule) {
    const struct {
        commands::OtherSize rule;
        std::vector<QString> lines;
        const char* error;
    } cases[] = {
        {commands::OtherSize::Skip,
         {"Im_ID_5: 4 x 2, not the size of its graphic (3 x 2): skipped", "Im_ID_6: by index"},
         nullptr},
        {commands::OtherSize::Refuse,
         {},
         "The graphics has not the same size! ID 5: graphic 3 x 2, picture 4 x 2"},
        {commands::OtherSize::Take,
         {"graphic 001 (ID 00000005) changes size: 3 x 2 -> 4 x 2", "Im_ID_5: by index",
          "Im_ID_6: by index"},
         nullptr},
    };
    for (const auto& c : cases) {
        // A fresh session for each rule, because a case rewrites the sheet and may resize a
        // graphic.
        Loaded s;
        ASSERT_TRUE(s.extract());
        QJsonObject data = s.data();
        QJsonArray frames = data["frames"].toArray();
        QJsonObject first = frames[0].toObject();
        // One column wider than the graphic, taking in the see-through column at x 3. It still
        // lies inside the sheet, so the size is the only thing to object to.
        first["frame"] = Rect(0, 0, 4, 2);
        frames[0] = first;
        // Without the second frame, the ID 6 frame is the only other one; its line shows that
        // skipping or resizing the first does not stop the rest.
        frames.removeAt(1);
        data["frames"] = frames;
        s.writeData(data);
        std::vector<commands::PictureLine> lines;
        // The lines are assigned only if the load returns. Under Refuse it throws inside run,
        // which turns that into the error box and a false result.
        const bool done = s.run([&] {
            lines = commands::LoadSheetFrom(s.doc, s.ui, s.path(Pictures + SheetDataName),
                                            {false, c.rule});
        });
        if (c.error) {
            EXPECT_FALSE(done);
            EXPECT_EQ(s.ui.TakeBoxes(), (std::vector<Box>{{BoxKind::Error, c.error}}));
            EXPECT_EQ(s.doc.undoStack().count(), 0) << "nothing changed";
            continue;
        }
        std::vector<QString> texts;
        texts.reserve(lines.size());
        for (const auto& line : lines)
            texts.push_back(line.Text);
        EXPECT_EQ(texts, c.lines);
        // Skip keeps the width of 3; only Take adopts the frame's 4.
        EXPECT_EQ(s.doc.graphics().at(0).Width, c.rule == commands::OtherSize::Take ? 4 : 3);
    }
}

TEST(SheetLoad, AMalformedSheetIsAnErrorNamingThePlaceAndChangesNothing) {
    const QJsonObject meta{{"image", "sheet.png"}};
    const auto frame = [](const char* name, const QJsonObject& rect) {
        return QJsonObject{{"filename", name}, {"frame", rect}};
    };
    // Supplies a valid meta part, so that a case built with it can fail only over its frames.
    const auto sheet = [&](const QJsonArray& frames) {
        return QJsonObject{{"frames", frames}, {"meta", meta}};
    };
    QJsonObject rotated = frame("Im_ID_5", Rect(0, 0, 3, 2));
    rotated["rotated"] = true;
    QJsonObject trimmed = frame("Im_ID_5", Rect(0, 0, 3, 2));
    trimmed["trimmed"] = true;
    // Several cases put a good frame before the faulty one, to check the index in the message and
    // that the good frame was not applied either. Im_ID_5.png and Im_ID_5 count as one name, so
    // the second is a repeat. In the last case the frame ends at x 1022 + 3 = 1025 and y 1 + 2 =
    // 3, beyond the 1024 x 2 picture.
    const struct {
        QJsonObject json;
        const char* fault;
    } cases[] = {
        {QJsonObject{{"meta", meta}}, "frames: missing"},
        {QJsonObject{{"frames", QJsonObject{}}, {"meta", meta}},
         "frames: not an array: write the sheet's data in the array form"},
        {QJsonObject{{"frames", QJsonArray{}}}, "meta.image: missing: the sheet's picture"},
        {QJsonObject{{"frames", QJsonArray{}}, {"meta", QJsonObject{{"image", "../sheet.png"}}}},
         "meta.image: \"../sheet.png\" is not a path inside the sheet's folder"},
        {QJsonObject{{"frames", QJsonArray{}}, {"meta", QJsonObject{{"image", "/etc/x.png"}}}},
         "meta.image: \"/etc/x.png\" is not a path inside the sheet's folder"},
        {sheet({QJsonObject{{"frame", Rect(0, 0, 3, 2)}}}), "frames[0].filename: missing"},
        {sheet({frame("Im_ID_77", Rect(0, 0, 3, 2))}),
         "frames[0] (Im_ID_77): no graphic has this name"},
        {sheet({frame("Im_ID_5", Rect(0, 0, 3, 2)), frame("Im_ID_5_3", Rect(0, 0, 3, 2))}),
         "frames[1] (Im_ID_5_3): no graphic has this name"},
        {sheet({frame("Im_ID_5", Rect(0, 0, 3, 2)), frame("Im_ID_5", Rect(0, 0, 3, 2))}),
         "frames[1] (Im_ID_5): the name of frames[0] again"},
        {sheet({frame("Im_ID_5.png", Rect(0, 0, 3, 2)), frame("Im_ID_5", Rect(0, 0, 3, 2))}),
         "frames[1] (Im_ID_5): the name of frames[0] again"},
        {sheet({frame("Im_ID_5.gif", Rect(0, 0, 3, 2))}),
         "frames[0] (Im_ID_5.gif): no graphic has this name"},
        {sheet({frame("Im_ID_6", Rect(0, 0, -4, 1))}),
         "frames[0] (Im_ID_6).frame.w: not a whole number from 0 to 65535"},
        {sheet({frame("Im_ID_6", Rect(0, 0, 4, 1)), frame("Im_ID_5", {{"x", 1.5}})}),
         "frames[1] (Im_ID_5).frame.x: not a whole number from 0 to 65535"},
        {sheet({frame("Im_ID_6", Rect(0, 0, 0, 1))}), "frames[0] (Im_ID_6): an empty frame"},
        {sheet({rotated}), "frames[0] (Im_ID_5): a rotated frame: export the sheet without "
                           "rotation"},
        {sheet({trimmed}), "frames[0] (Im_ID_5): a trimmed frame: export the sheet without "
                           "trimming"},
        {sheet({frame("Im_ID_6", Rect(0, 0, 4, 1)), frame("Im_ID_5", Rect(1022, 1, 3, 2))}),
         "frames[1] (Im_ID_5): x 1022, y 1, 3 x 2 lies outside the 1024 x 2 picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        Loaded s;
        ASSERT_TRUE(s.extract());
        const TTGFX before(s.doc.graphics().loaded().begin(), s.doc.graphics().loaded().end());
        // Written over a sheet that was just extracted, so the picture named in meta exists and
        // the fault lies in the JSON alone.
        s.writeData(c.json);
        EXPECT_EQ(s.loadSheet(),
                  (std::vector<Box>{
                      {BoxKind::Error, QStringLiteral("Cannot read sheet \"sheet.json\": ") +
                                           QString::fromLatin1(c.fault)}}));
        EXPECT_EQ(s.doc.undoStack().count(), 0);
        // Compares whole graphics, since an empty undo stack alone would not reveal a change made
        // without a step.
        EXPECT_TRUE(TTGFX(s.doc.graphics().loaded().begin(), s.doc.graphics().loaded().end()) ==
                    before);
    }

    // Files that are no sheet at all, and a picture that is not there.
    Loaded s;
    ASSERT_TRUE(s.extract());
    // Three bytes that end inside a string: the place reported is byte 4, one past the last. The
    // list after it is valid JSON, but an array where an object is needed.
    s.write("not.json", Bytes{'{', '"', 'a'});
    s.write("list.json", Bytes{'[', ']'});
    // The picture is opened even with no frames to load, and the error names the picture instead
    // of the sheet.
    s.write("gone.json",
            JsonBytes({{"frames", QJsonArray{}}, {"meta", QJsonObject{{"image", "g.png"}}}}));
    EXPECT_EQ(s.loadSheet("not.json"),
              (std::vector<Box>{{BoxKind::Error, "Cannot read sheet \"not.json\": byte 4: not "
                                                 "JSON: unterminated string"}}));
    EXPECT_EQ(s.loadSheet("list.json"),
              (std::vector<Box>{{BoxKind::Error, "Cannot read sheet \"list.json\": not the JSON "
                                                 "of a sprite sheet"}}));
    EXPECT_EQ(s.loadSheet("gone.json"),
              (std::vector<Box>{{BoxKind::Error, "Cannot read picture \"g.png\": No such file or "
                                                 "directory"}}));
}

// Sets nothing but the size, so the cases below can claim huge graphics without supplying their
// pixels.
TGFX Sized(std::uint16_t width, std::uint16_t height) {
    TGFX graphic;
    graphic.Width = width;
    graphic.Height = height;
    return graphic;
}

// A sheet must fit a picture: 65535 rows at most, and the memory a palette picture may take
// when it is read back (a byte a pixel, rows padded to 4).
TEST(SheetExport, ASheetTooLargeToReadBackIsRefused) {
    // The limit is counted in megabytes and holds for the whole process, so the old value is kept
    // and put back at the end. Checks in between use EXPECT, because an ASSERT would return early
    // and leave 128 in force for later tests.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(128);
    const Palette palette;
    // Graphics 1024 wide cannot share a row, so they stack with one row between: 32767 + 1 + 32767
    // = 65535 rows still fit, one more does not. A graphic wider than 1024 widens the sheet; 65535
    // pixels are padded to 65536 bytes, so 2048 rows fill the limit exactly and 2049 exceed it.
    // Graphics without width or height take no room, which leaves a sheet of height 0.
    const struct {
        TTGFX graphics;
        const char* refusal; // nullptr: made
    } cases[] = {
        {{Sized(1024, 65535)}, nullptr},
        {{Sized(1024, 32767), Sized(1024, 32767)}, nullptr},
        {{Sized(1024, 32767), Sized(1024, 32768)}, "Cannot make the sheet (1024 x 65536)"},
        {{Sized(65535, 2048)}, nullptr}, // 65536 x 2048 bytes: 128 MiB
        {{Sized(65535, 2049)}, "Cannot make the sheet (65535 x 2049)"},
        {{Sized(0, 3), Sized(5, 0)}, "Cannot make the sheet (1024 x 0)"},
    };
    for (const auto& c : cases) {
        try {
            const SpriteSheet sheet = PlanSpriteSheet(c.graphics, palette);
            // The message is built only when the check fails, and then refusal is not null.
            EXPECT_EQ(c.refusal, nullptr) << "made, expected: " << c.refusal;
        } catch (const Error& error) {
            // An error in a case that should succeed is compared with "made", which fails and
            // prints the error's text without reading a null pointer.
            EXPECT_EQ(std::string(error.what()), c.refusal ? c.refusal : "made");
        }
    }
    QImageReader::setAllocationLimit(limit);
}

// The window asks before it replaces a sheet someone edited since; No writes nothing.
TEST(SheetExport, AnEditedSheetIsReplacedOnlyWhenTheUserSaysSo) {
    Loaded s;
    ASSERT_TRUE(s.extract());
    const Bytes edited{'e', 'd', 'i', 't'};
    // Any bytes other than the extracted ones count as an edit; they need not form a picture.
    s.write(Pictures + SheetPictureName, edited);
    s.ui.ConfirmationAnswers = {false};
    ASSERT_TRUE(s.extract());
    // Exactly one box after two extractions: the first, with nothing to replace, asked no
    // question.
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::Confirmation);
    EXPECT_TRUE(s.ui.Boxes[0].Text.startsWith("1 picture in "));
    // After No the edited bytes are still there, unchanged.
    EXPECT_EQ(s.read(Pictures + SheetPictureName), edited);
    // The same question again, now answered Yes; the edited bytes must be gone afterwards.
    s.ui.ConfirmationAnswers = {true};
    ASSERT_TRUE(s.extract());
    EXPECT_NE(s.read(Pictures + SheetPictureName), edited);
}

} // namespace
} // namespace tessaline::testing
