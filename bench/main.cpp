/*
 * Registers the core benchmarks, runs those the command line selects and sets each operation's
 * time against its floor's. ApplyPatch, ViewerRedraw and PencilStroke are paired here too, but
 * static initialisers registered them before main began.
 */
#include "Benchmarks.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    using namespace tessaline::bench;
    RegisterDecodeBenchmarks();
    RegisterChecksumBenchmarks();
    RegisterCompileBenchmarks();
    RegisterLoadBenchmarks();
    RegisterFileBenchmarks();

    // Takes the flags it knows out of argv, so whatever is left counts as unrecognised below. It
    // also has to run before the display reporter is made, which depends on the format flag.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The library keeps the display reporter for the format asked for until the process ends.
    RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter(),
                           {{"Decode", "CopyFloor", 4.0},
                            {"Checksum", "ZlibCrc32Floor", 1.2},
                            {"Compile", "DeflateFloor", 1.5},
                            {"Load", "InflateFloor", 1.3},
                            {"PaletteFromPictures", "PictureLoadFloor", 1.3},
                            {"ExportGraphics", "PictureSaveFloor", 1.3},
                            {"ExportGraphics", "PictureSaveFloor", 1.5, "Tiny60000"},
                            {"ReExportGraphics", "PictureResaveFloor", 1.5},
                            {"OpenFirmware", "ReadScanFloor", 1.5},
                            {"InsertFirmware", "CopyFileFloor", 1.5},
                            {"ApplyPatch", "CopyFileFloor", 1.5},
                            {"ViewerRedraw", "QPainterDrawImageFloor", 1.5},
                            {"GalleryFirstScreen", "ThumbnailDrawFloor", 1.5},
                            {"PencilStroke", "PencilStrokeFloor", 1.5},
                            {"FloodFill", "MemsetFloor", 3.0}});
    // With a goal of 1.3, a floor of 10 ms allows Load 13 ms. A missed goal does not change the
    // exit code, which is 0 from here on.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
