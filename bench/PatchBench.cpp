// tessaline apply on a whole firmware, over the generated 64 MiB image that the floors of
// FileBench.cpp read:
//   ApplyPatch/64MiB  the patch of a mod of the full-slot section (a recolour and drawn
//                     pixels, compiled and compressed again) applied to the firmware: the
//                     patch and the firmware read, the firmware's CRC-32 and the patch's
//                     checked, the actions applied, the result's CRC-32 checked, the result
//                     written with QSaveFile; beside CopyFileFloor/64MiB.
// The patch's size and the bytes the mod changed are reported as counters.
// It registers itself, so it runs with the rest of tessaline-bench.

#include "BenchInputs.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PatchFiles.h"
#include "formats/SectionContainer.h"
#include "image/StreamCompiling.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>

namespace tessaline::bench {

namespace {

struct PatchInput {
    QString Firmware;
    QString Patch;
    std::size_t PatchSize = 0;
    std::size_t ChangedBytes = 0;
};

// The full-slot section with one palette entry recoloured and a few dozen pixels of a graphic
// in the middle drawn over, written into a copy of the firmware; nullopt when the mod does not
// fit the slot.
std::optional<Bytes> ModifiedFirmware() {
    const FirmwareFile& file = LargeFirmwareFile();
    generators::SyntheticSection section = SectionCase(0).Section;
    section.RawPalette[5] ^= 0x00102030u;
    TGFX& graphic = section.Graphics[section.Graphics.size() / 2];
    for (std::size_t k = 0; k < std::min<std::size_t>(graphic.Pixels.size(), 600); k += 20)
        graphic.Pixels[k] = static_cast<std::uint8_t>(graphic.Pixels[k] + 1);
    const Bytes slot =
        BuildSlot(CompileStream(section.Graphics, section.RawPalette, section.YtsBlock), true);
    Bytes firmware = ReadWholeFile(QString::fromStdString(file.Path), MaxSectionFileBytes);
    if (slot.size() > SlotSize || !InsertSlotInPlace(firmware, slot))
        return std::nullopt;
    return firmware;
}

const std::optional<PatchInput>& FirmwarePatch() {
    static const std::optional<PatchInput> input = []() -> std::optional<PatchInput> {
        const FirmwareFile& file = LargeFirmwareFile();
        const auto modified = ModifiedFirmware();
        if (!modified)
            return std::nullopt;
        PatchInput made;
        made.Firmware = QString::fromStdString(file.Path);
        made.Patch = QString::fromStdString(BenchFolder() + "/firmware-64MiB.bps");
        const QString modifiedPath = QString::fromStdString(BenchFolder() + "/modified-64MiB.bin");
        WriteFileAtomically(modifiedPath, *modified, LinkRule::Replace);
        made.PatchSize = WritePatchFile(made.Firmware, modifiedPath, made.Patch);
        const Bytes original = ReadWholeFile(made.Firmware, MaxSectionFileBytes);
        for (std::size_t k = 0; k < original.size(); ++k)
            made.ChangedBytes += original[k] != (*modified)[k];
        QFile::remove(modifiedPath);
        return made;
    }();
    return input;
}

void ApplyPatch(benchmark::State& state) {
    const auto& input = FirmwarePatch();
    if (!input) {
        state.SkipWithError("the modified section does not fit its slot");
        return;
    }
    const QString out = QString::fromStdString(BenchFolder() + "/applied-64MiB.bin");
    for (auto _ : state)
        ApplyPatchFile(input->Firmware, input->Patch, out);
    if (QFile(out).size() != static_cast<qint64>(LargeFirmwareFile().Size))
        state.SkipWithError("no patched firmware was written");
    QFile::remove(out);
    state.counters["patch_bytes"] = static_cast<double>(input->PatchSize);
    state.counters["changed_bytes"] = static_cast<double>(input->ChangedBytes);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(LargeFirmwareFile().Size));
}

// Registered before main runs, beside the core's pairs.
const bool Registered =
    (benchmark::RegisterBenchmark("ApplyPatch/64MiB", ApplyPatch)->Unit(benchmark::kMillisecond),
     true);

} // namespace

} // namespace tessaline::bench
