// Arbitrary bytes as a picture file for "Load Graphic": read by Qt's picture reader, its
// colours added to the palette and the picture staged as a graphic, once into an empty
// palette (nothing loaded yet) and once into a full one (every new colour overflows).
#include "HarnessSupport.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/BodyStream.h"

#include <QImageReader>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::int64_t CheapPicturePixels = std::int64_t{1} << 20;

// A palette of 256 different greys, loaded: no entry is free.
void FillPalette(tessaline::Document& document) {
    using namespace tessaline;
    PaletteEntries greys{};
    for (std::uint32_t i = 0; i < greys.size(); ++i)
        greys[i] = 0xFF808000u | i;
    document.loadStream(BuildStream({}, BuildPaletteBlock(greys), {}));
}

void ImportInto(tessaline::Document& document, tessaline::UserInterface& ui, const QString& path) {
    using namespace tessaline;
    RunCommand(ui, [&] { commands::LoadGraphicFrom(document, path); });
    const tessaline::TGFX& staged = document.staged().Graphic;
    if (document.staged().Picture.isNull())
        return;
    // The staged graphic always keeps its layout: stride a multiple of 4, one index per byte.
    const std::uint32_t stride = (staged.Width + 3u) / 4u * 4u;
    if (staged.PixelCount != std::uint64_t{staged.Height} * stride ||
        staged.Pixels.size() != staged.PixelCount || staged.DataLength % 4 != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    fuzz::EnsureApplication();
    const QString path = fuzz::WriteScratchFile(data, size, ".bmp");
    // A few header bytes can ask for a picture of tens of megapixels within Qt's limit; that
    // is bounded and tested, but seconds per input would starve the fuzzer.
    const QSize claimed = QImageReader(path).size();
    if (std::int64_t{claimed.width()} * claimed.height() > CheapPicturePixels)
        return 0;

    fuzz::ScriptedInterface emptyUi;
    Document empty(emptyUi);
    emptyUi.attach(&empty);
    ImportInto(empty, emptyUi, path);

    fuzz::ScriptedInterface fullUi;
    Document full(fullUi);
    fullUi.attach(&full);
    FillPalette(full);
    ImportInto(full, fullUi, path);
    return 0;
}
