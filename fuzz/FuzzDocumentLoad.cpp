// The whole load through the document, with no window: arbitrary file bytes go through
// LoadFile and stream reading; then what a user would do next with the result is built in
// memory: the compiled stream and slot, the palette sheet, and the graphics' bitmaps and
// palette PNGs.
#include "HarnessSupport.h"
#include "document/Bitmaps.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/BodyStream.h"
#include "formats/Error.h"
#include "formats/SectionFile.h"
#include "image/Graphic.h"
#include "image/RunLengthCodec.h"
#include "image/StreamCompiling.h"

#include <QImageReader>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Bitmaps this large cost real time to draw, so the harness only draws those that stay small
// and those too large to be made at all (which must fail before allocating anything).
constexpr std::uint64_t CheapBitmapPixels = std::uint64_t{1} << 20;

// Records may claim 256 MiB each, up to the load's 1 GiB budget: bounded, and proven by the
// hostile-input tests, but a tenth of a second per claim would starve the fuzzer. Inputs
// whose records claim more than this in all are left out.
constexpr std::uint64_t CheapLoadPixels = std::uint64_t{2} << 20;

// The stream a load reads from the file; empty when the load ends before stream reading.
tessaline::Bytes StreamOf(tessaline::ByteView file) {
    try {
        return tessaline::SectionStreamOf(file);
    } catch (const tessaline::Error&) {
        return {};
    }
}

// Records whose data together pass the reader's bound claim nothing: the load stops at them.
std::uint64_t ClaimedPixels(tessaline::ByteView file) {
    std::uint64_t claimed = 0;
    try {
        for (const auto& record : tessaline::ReadGraphicRecords(StreamOf(file)))
            claimed += std::min<std::uint64_t>(record.PixelCount, tessaline::MaxPixelBytes);
    } catch (const tessaline::Error&) {
        return 0;
    }
    return claimed;
}

// What Compile wrote reads back as the same graphics: the same head fields and, for every
// graphic that decoded whole, the same pixels. (The palette block and whatever follows it
// may add records where their bytes spell a tag, so there may be more.)
void ExpectCompiledGraphicsReadBack(const tessaline::Document& document) {
    using namespace tessaline;
    const std::vector<GraphicRecord> reread = ReadGraphicRecords(document.compiledStream());
    const auto count = static_cast<std::size_t>(document.graphics().count());
    if (reread.size() < count)
        std::abort();
    for (std::size_t i = 0; i < count; ++i) {
        const TGFX& graphic = document.graphics().at(static_cast<int>(i));
        const GraphicRecord& record = reread[i];
        if (record.ID != graphic.ID || record.PixelCount != graphic.PixelCount ||
            record.Height != graphic.Height || record.Width != graphic.Width)
            std::abort();
        if (graphic.Pixels.size() != graphic.PixelCount)
            continue;
        TGFX back = GraphicFromRecord(record);
        if (DecodeGraphic(back) != graphic.PixelCount || back.Pixels != graphic.Pixels)
            std::abort();
    }
}

bool WorthDrawing(const tessaline::TGFX& graphic) {
    const std::uint64_t area = std::uint64_t{graphic.Width} * graphic.Height;
    const std::uint64_t refusedArea =
        static_cast<std::uint64_t>(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
    return area <= CheapBitmapPixels || area > refusedArea;
}

// A palette PNG holds a byte a pixel, so it is refused only past four times a bitmap's area.
bool WorthWritingAsPng(const tessaline::TGFX& graphic) {
    const std::uint64_t area = std::uint64_t{graphic.Width} * graphic.Height;
    const std::uint64_t refusedArea =
        static_cast<std::uint64_t>(QImageReader::allocationLimit()) * 1024 * 1024;
    return area <= CheapBitmapPixels || area > refusedArea;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    if (ClaimedPixels(ByteView(data, size)) > CheapLoadPixels)
        return 0;
    fuzz::EnsureApplication();
    const QString path = fuzz::WriteScratchFile(data, size, ".bin");

    fuzz::ScriptedInterface ui;
    Document document(ui);
    RunCommand(ui, [&] { commands::LoadFileAt(document, ui, path); });

    // The record scan moves on by at least 4 bytes a record, and the pixels stay within the
    // load's budget.
    const auto count = static_cast<std::size_t>(document.graphics().count());
    if (document.graphics().count() < 0 || count > document.loadedStream().size() / 4 + 1 ||
        count > document.graphics().held())
        std::abort();
    std::size_t pixelBytes = 0;
    for (const TGFX& graphic : document.graphics().all())
        pixelBytes += graphic.Pixels.size();
    if (pixelBytes > MaxLoadedPixelBytes)
        std::abort();
    // At most one box for the kind of file, one error, and one decode error per graphic.
    if (ui.boxes > count + 2)
        std::abort();

    (void)MakePaletteSheet(document.palette().DisplayPalette());
    if (!document.view().isAvailable(Control::Compile))
        return 0;
    RunCommand(ui, [&] {
        document.buildCompiledStream();
        (void)CompileSlot(document.compiledStream(), false).Slot;
        (void)CompileSlot(document.compiledStream(), true).Slot;
    });
    ExpectCompiledGraphicsReadBack(document);
    for (int i = 0; i < document.graphics().count(); ++i)
        if (WorthDrawing(document.graphics().at(i)))
            RunCommand(ui, [&] {
                (void)MakeGraphicBitmap(document.graphics().at(i),
                                        document.palette().DisplayPalette());
            });
    for (int i = 0; i < document.graphics().count(); ++i)
        if (WorthWritingAsPng(document.graphics().at(i)))
            RunCommand(
                ui, [&] { (void)MakeGraphicPng(document.graphics().at(i), document.palette()); });
    return 0;
}
