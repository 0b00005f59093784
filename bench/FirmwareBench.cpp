// The document's commands on a whole firmware file, over the generated 64 MiB image that the
// floors of FileBench.cpp read:
//   OpenFirmware/64MiB    "&Load File" through the document, without a window: the file
//                         read, its marker found, the container kept, the body inflated and
//                         the stream read; beside ReadScanFloor/64MiB.
//   InsertFirmware/64MiB  "&Insert in Firmware" of the compiled full-slot section: the
//                         firmware read, the slot written into it, the copy written beside
//                         it; beside CopyFileFloor/64MiB.
// They register themselves, so they run with the rest of tessaline-bench.

#include "BenchInputs.h"
#include "QuietPrompts.h"
#include "document/Document.h"
#include "document/commands/Commands.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace tessaline::bench {

namespace {

QString FirmwarePath() {
    return QString::fromStdString(LargeFirmwareFile().Path);
}

void OpenFirmware(benchmark::State& state) {
    const QString path = FirmwarePath();
    const int expected = static_cast<int>(SectionCase(0).Section.Graphics.size());
    for (auto _ : state) {
        QuietPrompts ui;
        Document document(ui);
        commands::LoadFileAt(document, ui, path);
        if (document.graphics().count() != expected) {
            state.SkipWithError("the firmware did not load");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(LargeFirmwareFile().Size));
}

void InsertFirmware(benchmark::State& state) {
    const QString path = FirmwarePath();
    QuietPrompts ui;
    Document document(ui);
    commands::LoadFileAt(document, ui, path);
    document.buildCompiledStream();
    document.finishCompile(true);
    for (auto _ : state)
        commands::InsertInFirmwareAt(document, path);
    const QString written = document.paths().insertedFirmwarePath();
    if (QFile(written).size() != static_cast<qint64>(LargeFirmwareFile().Size))
        state.SkipWithError("no copy of the firmware was written");
    QFile::remove(written);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(LargeFirmwareFile().Size));
}

void RegisterFirmwareBenchmarks() {
    benchmark::RegisterBenchmark("OpenFirmware/64MiB", OpenFirmware)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("InsertFirmware/64MiB", InsertFirmware)
        ->Unit(benchmark::kMillisecond);
}

// Registered before main runs, beside the core's pairs.
const bool Registered = (RegisterFirmwareBenchmarks(), true);

} // namespace

} // namespace tessaline::bench
