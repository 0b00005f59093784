// export --sheet and build --sheet: the sheet comes back byte for byte, edited indices stay as
// they were painted, and a sheet that names the wrong graphics writes nothing.

#include "Files.h"
#include "ToolRun.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace tessaline::clitest {
namespace {

using namespace testsupport;

// 3 x 2 pixels. Index 20 stands there twice, so a test can turn one of them into its twin 21 and
// see that the other stays 20.
const Rows Five{{1, 2, 3}, {0, 20, 20}};
const Rows Six{{9, 9, 9, 9}};

// Greys with entry 7 transparent and entry 21 showing what entry 20 shows; ID 5 twice.
struct Scene {
    // Shared by the input and by every expected stream, so the two can differ only in their
    // graphics.
    PaletteEntries palette = TwinGreys();
    // Has to stay above the paths: members are initialised in the order they are declared, and
    // each path below is built from this folder or from sheetFolder. Its destructor removes the
    // folder with all a test wrote there.
    QTemporaryDir dir;
    QString input = dir.filePath("section.GUI");
    QString sheetFolder = dir.filePath("sheet");
    QString json = sheetFolder + "/sheet.json";
    QString png = sheetFolder + "/sheet.png";
    QString pictures = dir.filePath("pictures");
    QString out = dir.filePath("out.GUI");

    // Static, as it runs while the scene's members are still being initialised. Entries 20 and 21
    // hold the same colour, so only the index itself can tell them apart: a build that went by
    // colour could not know which was painted.
    static PaletteEntries TwinGreys() {
        PaletteEntries entries = GreyPalette(7);
        entries[21] = entries[20];
        return entries;
    }
    // Writes the section and exports its sheet, so each test starts from a fresh sheet.json and
    // sheet.png. It throws on failure because gtest's ASSERT macros return from the function and
    // cannot be used in a constructor. The three frames share the top row with a gap of one pixel:
    // widths 3, 2 and 4 put them at x 0, 4 and 7.
    Scene() {
        WriteBytes(input, built({GraphicFromRows(5, Five), FilledGraphic(5, 2, 1, 8),
                                 GraphicFromRows(6, Six)}));
        const ToolResult exported = RunTool({"export", input, sheetFolder, "--sheet"});
        if (exported.exitCode != 0)
            throw std::runtime_error(exported.err.toStdString());
    }
    // Makes the input and the expected outputs by the same path, which lets the tests compare
    // whole files.
    Bytes built(const TTGFX& graphics) const {
        return SectionBuilder().graphics(graphics).palette(palette).stream();
    }
    // The options go after the fixed arguments; the output path is the same for each call on one
    // scene.
    ToolResult build(const QStringList& options) const {
        return RunTool(QStringList{"build", input, "--sheet", json, "-o", out} + options);
    }
    QJsonObject data() const {
        QFile file(json);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no sheet.json");
        // Text that is not valid JSON would give an empty object here rather than an error.
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    void writeData(const QJsonObject& object) const {
        const QByteArray text = QJsonDocument(object).toJson();
        WriteBytes(json, Bytes(text.begin(), text.end()));
    }
};

TEST(SheetBuild, AnUnchangedSheetGivesBackTheSameBytes) {
    const Scene scene;
    const ToolResult result = scene.build({});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(ReadBytes(scene.out) == ReadBytes(scene.input));

    // The sample firmware: compressed, 36 graphics on several shelves.
    const QString sheet = scene.dir.filePath("sample");
    const QString out = scene.dir.filePath("sample.bin");
    ASSERT_EQ(RunTool({"export", TESSALINE_SAMPLE, sheet, "--sheet"}).exitCode, 0);
    const ToolResult sample =
        RunTool({"build", TESSALINE_SAMPLE, "--sheet", sheet + "/sheet.json", "-o", out});
    ASSERT_EQ(sample.exitCode, 0) << sample.err.toStdString();
    EXPECT_TRUE(ReadBytes(out) == ReadBytes(TESSALINE_SAMPLE));
}

// Indices painted by index, the twin of a colour and the see-through entry among them, land in
// the graphic each frame names, the second graphic of ID 5 included.
TEST(SheetBuild, IndicesPaintedInTheSheetStayAsPainted) {
    const Scene scene;
    QImage sheet(scene.png);
    // setPixel takes a palette index only in this format; in an RGB one the numbers below would be
    // read as colours.
    ASSERT_EQ(sheet.format(), QImage::Format_Indexed8);
    sheet.setPixel(1, 1, 21); // Im_ID_5 at (0, 0): the twin of 20
    sheet.setPixel(0, 0, 7);  //   and the see-through entry
    // The second pixel of that frame, so its row 8 8 becomes 8 4.
    sheet.setPixel(5, 0, 4);  // Im_ID_5_2 at (4, 0)
    ASSERT_TRUE(sheet.save(scene.png, "PNG"));

    const ToolResult result = scene.build({"--verbose"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // One line for each frame, in sheet order, showing that no picture was matched by colour.
    EXPECT_TRUE(result.err.contains("Im_ID_5: by index\nIm_ID_5_2: by index\nIm_ID_6: by index"))
        << result.err.toStdString();
    // The 1 at (0, 0) became 7 and the first 20 of the lower row became 21; the other 20 is
    // untouched.
    const Rows five{{7, 2, 3}, {0, 21, 20}};
    EXPECT_TRUE(ReadBytes(scene.out) ==
                scene.built({GraphicFromRows(5, five), GraphicFromRows(5, {{8, 4}}),
                             GraphicFromRows(6, Six)}));
}

// Every refusal comes before the output is written.
TEST(SheetBuild, ASheetNamingTheWrongGraphicsWritesNothing) {
    // Changes one value of frame k in sheet.json. Qt's JSON values are copies, so each level is
    // taken out, changed and put back into the one above; leave out a step and the edit is lost.
    // The file name sits on the frame itself, while x, y, w and h sit in its nested "frame"
    // object.
    const auto withFrame = [](const Scene& s, int k, const char* key, const QJsonValue& value) {
        QJsonObject data = s.data();
        QJsonArray frames = data["frames"].toArray();
        QJsonObject frame = frames[k].toObject();
        if (QString(key) == "filename")
            frame[key] = value;
        else {
            QJsonObject rect = frame["frame"].toObject();
            rect[key] = value;
            frame["frame"] = rect;
        }
        frames[k] = frame;
        data["frames"] = frames;
        s.writeData(data);
    };
    const struct {
        const char* what;
        std::function<void(const Scene&)> edit;
        bool withFolder;
        // All the tool prints after its first line, as the whole of stderr is compared. In the
        // first case y 2 plus height 1 makes 3, past the picture's 2 rows.
        QString error;
    } cases[] = {
        {"a frame outside the picture", [&](const Scene& s) { withFrame(s, 2, "y", 2); }, false,
         "Cannot read sheet \"sheet.json\": frames[2] (Im_ID_6): x 7, y 2, 4 x 1 lies outside "
         "the 1024 x 2 picture"},
        {"a name with no graphic",
         [&](const Scene& s) { withFrame(s, 1, "filename", "Im_ID_5_3"); }, false,
         "Cannot read sheet \"sheet.json\": frames[1] (Im_ID_5_3): no graphic has this name"},
        {"a frame of another size", [&](const Scene& s) { withFrame(s, 2, "w", 3); }, false,
         "The graphics has not the same size! ID 6: graphic 4 x 1, picture 3 x 1"},
        {"a graphic the sheet and the folder both name",
         [](const Scene& s) {
             // The same 4 x 1 as graphic 6, so its size gives no reason to refuse it and only the
             // double naming is left.
             QImage picture(4, 1, QImage::Format_RGB32);
             picture.fill(Qt::black);
             ASSERT_TRUE(picture.save(s.pictures + "/Im_ID_6.bmp", "BMP"));
         },
         true,
         "Both \"sheet.json\" (Im_ID_6) and \"Im_ID_6.bmp\" stand for graphic ID 6: leave it "
         "out of one of them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, as the edits change sheet.json in place and would otherwise
        // add up.
        const Scene scene;
        // Made before the edit, since the last case saves a picture into it and QImage::save
        // creates no folders.
        ASSERT_TRUE(QDir().mkpath(scene.pictures));
        c.edit(scene);
        const ToolResult result =
            scene.build(c.withFolder ? QStringList{"--graphics", scene.pictures} : QStringList{});
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(result.err, "True Tessaline\n" + c.error + "\n");
        EXPECT_FALSE(QFile::exists(scene.out));
    }
}

// With --allow-size-change the frame's size is taken; the folder's pictures come after the
// sheet's frames.
TEST(SheetBuild, SizeChangesAndTheFolderFollowTheSheet) {
    const Scene scene;
    QJsonObject data = scene.data();
    QJsonArray frames = data["frames"].toArray();
    frames.removeAt(2); // Im_ID_6 comes from the folder
    QJsonObject first = frames[0].toObject();
    // Drops the right column of the first graphic: rows 1 2 3 and 0 20 20 become 1 2 and 0 20.
    first["frame"] = QJsonObject{{"x", 0}, {"y", 0}, {"w", 2}, {"h", 2}};
    frames[0] = first;
    data["frames"] = frames;
    scene.writeData(data);
    ASSERT_TRUE(QDir().mkpath(scene.pictures));
    // The copy at x 7 keeps the indexed format and its colour table, so the next line again sets
    // an index: 9 9 9 9 becomes 9 9 3 9.
    QImage six(QImage(scene.png).copy(7, 0, 4, 1));
    six.setPixel(2, 0, 3);
    ASSERT_TRUE(six.save(scene.pictures + "/Im_ID_6.png", "PNG"));

    const ToolResult result = scene.build({"--allow-size-change", "--graphics", scene.pictures});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("changes size: 3 x 2 -> 2 x 2")) << result.err.toStdString();
    EXPECT_TRUE(ReadBytes(scene.out) ==
                scene.built({GraphicFromRows(5, {{1, 2}, {0, 20}}), FilledGraphic(5, 2, 1, 8),
                             GraphicFromRows(6, {{9, 9, 3, 9}})}));
}

// The sheet goes through the export's record: one edited since is kept unless --force.
TEST(SheetExport, AnEditedSheetIsReplacedOnlyWithForce) {
    const Scene scene;
    const Bytes edited{'e', 'd', 'i', 't'};
    WriteBytes(scene.png, edited);
    const ToolResult kept = RunTool({"export", scene.input, scene.sheetFolder, "--sheet"});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_TRUE(kept.err.contains("1 picture was changed since it was exported (sheet.png)"))
        << kept.err.toStdString();
    EXPECT_TRUE(ReadBytes(scene.png) == edited);
    ASSERT_EQ(RunTool({"export", scene.input, scene.sheetFolder, "--sheet", "--force"}).exitCode,
              0);
    // The four bytes written above are no picture and would load as an empty image, so this size
    // shows the sheet was written anew.
    EXPECT_EQ(QImage(scene.png).size(), QSize(1024, 2));
}

} // namespace
} // namespace tessaline::clitest
