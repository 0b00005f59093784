// The document's picture commands beside Qt's own picture input and output:
//   PaletteFromPictures/<case>  "&Get from Directory" over 100 bitmaps of 320 x 240 while
//                               the palette fills up, beside
//   PictureLoadFloor/<case>     Qt reading the same files and nothing else;
//   ExportGraphics/<case>       Graphics "Extract" of a whole section, beside
//   PictureSaveFloor/<case>     Qt writing ready-made pictures of the same sizes as BMP,
//                               then one syncfs: the durability of a batch of files.
//                               The cases are the sections' and Tiny60000: 60000 graphics
//                               of 4 x 1 pixels with distinct IDs.
//   ReExportGraphics/Tiny60000  the same export over the files of an earlier one, which it
//                               first compares with the folder's record, beside
//   PictureResaveFloor/Tiny60000  Qt saving the pictures over earlier files, then one syncfs.
// They register themselves, so they run with the rest of tessaline-bench.

#include "BenchInputs.h"
#include "QuietPrompts.h"
#include "document/Document.h"
#include "document/PathNames.h"
#include "document/commands/Commands.h"
#include "formats/BodyStream.h"
#include "image/RunLengthCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace tessaline::bench {

namespace {

constexpr int PictureCount = 100;
constexpr int PictureWidth = 320;
constexpr int PictureHeight = 240;

// --- Folders of bitmaps for the palette --------------------------------------------------

// How the pictures of a folder bring their colours:
//   Filling      each picture 8 colours, 2 of them new: the palette grows to about 200
//   Overflowing  each picture 16 new colours: full after 16 pictures, then every picture
//                stops at its first new colour with the overflow message
struct FolderCase {
    const char* name;
    int coloursPerPicture;
    int newColoursPerPicture;
};
constexpr FolderCase FolderCases[] = {{"Filling", 8, 2}, {"Overflowing", 16, 16}};

QRgb ColourNumber(int n) {
    // Spread over the cube so that no two numbers meet and none is a palette's black.
    return qRgb(37 + (n * 53) % 211, 11 + (n * 97) % 233, 5 + (n * 29) % 241);
}

// Blocks of 8 x 8 pixels in the picture's colours: flat areas like a device's screens.
QImage MakePicture(int first, int colours) {
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < PictureHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < PictureWidth; ++x)
            line[x] = ColourNumber(first + (x / 8 + 3 * (y / 8)) % colours);
    }
    return picture;
}

struct PictureFolder {
    QTemporaryDir dir;
    QStringList paths;
    std::int64_t bytes = 0;
};

const PictureFolder& Folder(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<PictureFolder>> built;
    auto& folder = built[index];
    if (!folder) {
        folder = std::make_unique<PictureFolder>();
        const FolderCase& c = FolderCases[index];
        for (int k = 0; k < PictureCount; ++k) {
            const QString path = folder->dir.filePath(QStringLiteral("picture%1.bmp").arg(k));
            MakePicture(k * c.newColoursPerPicture, c.coloursPerPicture).save(path, "BMP");
            folder->paths << path;
            folder->bytes += QFileInfo(path).size();
        }
    }
    return *folder;
}

void PaletteFromPictures(benchmark::State& state, std::size_t index) {
    const PictureFolder& folder = Folder(index);
    for (auto _ : state) {
        QuietPrompts ui; // the overflow message goes nowhere
        Document document(ui);
        commands::GetFromDirectoryOf(document, folder.paths.first());
        benchmark::DoNotOptimize(document.palette().PaletteTop());
    }
    state.SetBytesProcessed(state.iterations() * folder.bytes);
}

void PictureLoadFloor(benchmark::State& state, std::size_t index) {
    const PictureFolder& folder = Folder(index);
    for (auto _ : state)
        for (const QString& path : folder.paths) {
            QImageReader reader(path);
            const QImage picture = reader.read();
            benchmark::DoNotOptimize(picture.constBits());
        }
    state.SetBytesProcessed(state.iterations() * folder.bytes);
}

// --- A loaded section to export -----------------------------------------------------------

// Temporary folders for written files go where BenchFolder() is, on the build's own disk.
QString BenchFolderTemplate(const char* name) {
    return QString::fromStdString(BenchFolder()) + QLatin1Char('/') + QLatin1String(name) +
           QStringLiteral("-XXXXXX");
}

// The export cases: the sections of SectionCaseNames(), then a stream of many tiny graphics
// with distinct IDs, where the cost per file outweighs the pixels.
constexpr int TinyGraphicCount = 60000;
constexpr std::uint32_t TinyFirstId = 0x20000;

std::vector<std::string> ExportCaseNames() {
    std::vector<std::string> names = SectionCaseNames();
    names.push_back("Tiny" + std::to_string(TinyGraphicCount));
    return names;
}

struct ExportInput {
    std::vector<TGFX> graphics; // ID, Width and Height are what the benchmarks use
    Bytes stream;
};

ExportInput TinyInput() {
    const SectionInput& palette = SectionCase(0);
    ExportInput input;
    std::vector<Bytes> records;
    const Bytes pixels{2, 3, 4, 5};
    const Bytes code = EncodeForCompile(pixels);
    for (int k = 0; k < TinyGraphicCount; ++k) {
        TGFX g;
        g.ID = TinyFirstId + static_cast<std::uint32_t>(k);
        g.Width = 4;
        g.Height = 1;
        records.push_back(BuildGraphicRecord(g.ID, 4, g.Height, g.Width, code));
        input.graphics.push_back(g);
    }
    input.stream = BuildStream(records, BuildPaletteBlock(palette.Section.RawPalette), {});
    return input;
}

ExportInput InputOf(std::size_t index) {
    if (index >= SectionCaseNames().size())
        return TinyInput();
    const SectionInput& section = SectionCase(index);
    return {section.Section.Graphics, section.Stream};
}

// Both folders stay for the whole run, so that the export and its floor alike write into an
// empty folder the first time and over their own earlier files from then on: replacing a file
// frees its blocks, which on a disk mounted with discard waits for the disk.
struct ExportScene {
    QTemporaryDir dir{BenchFolderTemplate("export")};
    QTemporaryDir floorDir{BenchFolderTemplate("pictures")};
    mutable QuietPrompts ui;
    std::unique_ptr<Document> document;
    std::vector<QImage> pictures; // for the floor: one per graphic, the same sizes
    QStringList names;            // the graphics' bitmap names
    std::int64_t pixelBytes = 0;  // of the saved bitmaps, 3 bytes a pixel
};

const ExportScene& Scene(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<ExportScene>> built;
    auto& scene = built[index];
    if (!scene) {
        scene = std::make_unique<ExportScene>();
        const ExportInput input = InputOf(index);
        // A bare stream, which holds any number of graphics.
        const QString path = scene->dir.filePath(QStringLiteral("section.GUI"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(reinterpret_cast<const char*>(input.stream.data()),
                       static_cast<qint64>(input.stream.size()));
        file.close();
        scene->document = std::make_unique<Document>(scene->ui);
        commands::LoadFileAt(*scene->document, scene->ui, path);
        for (const TGFX& g : input.graphics) {
            QImage picture(g.Width, g.Height, QImage::Format_RGB32);
            picture.fill(ColourNumber(static_cast<int>(g.ID)));
            scene->pictures.push_back(picture);
            scene->names << GraphicBitmapName(g.ID);
            scene->pixelBytes += std::int64_t{3} * g.Width * g.Height;
        }
    }
    return *scene;
}

void ExportGraphics(benchmark::State& state, std::size_t index) {
    const ExportScene& scene = Scene(index);
    if (scene.document->graphics().count() != static_cast<int>(scene.pictures.size())) {
        state.SkipWithError("the section did not load");
        return;
    }
    for (auto _ : state)
        commands::ExtractGraphics(*scene.document, scene.ui);
    state.SetBytesProcessed(state.iterations() * scene.pixelBytes);
}

void PictureSaveFloor(benchmark::State& state, std::size_t index) {
    const ExportScene& scene = Scene(index);
    const QDir out(scene.floorDir.path());
    const int folder = open(QFile::encodeName(out.path()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        state.SkipWithError("no folder to write to");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < scene.pictures.size(); ++i)
            scene.pictures[i].save(out.filePath(scene.names[static_cast<qsizetype>(i)]), "BMP");
        syncfs(folder);
    }
    close(folder);
    state.SetBytesProcessed(state.iterations() * scene.pixelBytes);
}

// Every timed run replaces the files of the run before: the folders are filled once first.
void ReExportGraphics(benchmark::State& state, std::size_t index) {
    const ExportScene& scene = Scene(index);
    if (scene.document->graphics().count() != static_cast<int>(scene.pictures.size())) {
        state.SkipWithError("the section did not load");
        return;
    }
    commands::ExtractGraphics(*scene.document, scene.ui);
    for (auto _ : state)
        commands::ExtractGraphics(*scene.document, scene.ui);
    state.SetBytesProcessed(state.iterations() * scene.pixelBytes);
}

void PictureResaveFloor(benchmark::State& state, std::size_t index) {
    const ExportScene& scene = Scene(index);
    const QDir out(scene.floorDir.path());
    const int folder = open(QFile::encodeName(out.path()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        state.SkipWithError("no folder to write to");
        return;
    }
    const auto saveAll = [&] {
        for (std::size_t i = 0; i < scene.pictures.size(); ++i)
            scene.pictures[i].save(out.filePath(scene.names[static_cast<qsizetype>(i)]), "BMP");
        syncfs(folder);
    };
    saveAll();
    for (auto _ : state)
        saveAll();
    close(folder);
    state.SetBytesProcessed(state.iterations() * scene.pixelBytes);
}

void RegisterDocumentBenchmarks() {
    for (std::size_t i = 0; i < std::size(FolderCases); ++i) {
        const std::string name = FolderCases[i].name;
        benchmark::RegisterBenchmark(("PaletteFromPictures/" + name).c_str(), PaletteFromPictures,
                                     i)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PictureLoadFloor/" + name).c_str(), PictureLoadFloor, i)
            ->Unit(benchmark::kMillisecond);
    }
    const auto names = ExportCaseNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        benchmark::RegisterBenchmark(("ExportGraphics/" + names[i]).c_str(), ExportGraphics, i)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("PictureSaveFloor/" + names[i]).c_str(), PictureSaveFloor, i)
            ->Unit(benchmark::kMillisecond);
    }
    // The re-export of the case where the cost per file decides.
    const std::size_t tiny = names.size() - 1;
    benchmark::RegisterBenchmark(("ReExportGraphics/" + names[tiny]).c_str(), ReExportGraphics,
                                 tiny)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PictureResaveFloor/" + names[tiny]).c_str(), PictureResaveFloor,
                                 tiny)
        ->Unit(benchmark::kMillisecond);
}

// Registered before main runs, beside the core's pairs.
const bool Registered = (RegisterDocumentBenchmarks(), true);

} // namespace

} // namespace tessaline::bench
