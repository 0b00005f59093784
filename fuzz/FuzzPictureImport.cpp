// Arbitrary bytes as a picture file for "Load Graphic": read by the reader its extension names,
// its colours added to the palette and the picture staged as a graphic, once into an empty
// palette (nothing loaded yet) and once into a full one (every new colour overflows). The
// program picks the reader by the name alone; the harness names the file after the format its
// first bytes announce, so that every reader gets inputs (the PNG reader also has its own).
#include "HarnessSupport.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/BodyStream.h"
#include "formats/ByteReader.h"

#include <QImageReader>
#include <QSize>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace {

// A true-colour picture of random colours asks the nearest entry once per colour it holds,
// 256 distances each; under the fuzzer's instrumentation half a megapixel of them took 10 s
// an import. 2^17 pixels keep an input under a few seconds.
constexpr std::int64_t CheapPicturePixels = std::int64_t{1} << 17;

// A palette of 256 different greys, loaded: no entry is free.
void FillPalette(tessaline::Document& document) {
    using namespace tessaline;
    PaletteEntries greys{};
    for (std::uint32_t i = 0; i < greys.size(); ++i)
        greys[i] = 0xFF808000u | i;
    document.loadStream(BuildStream({}, BuildPaletteBlock(greys), {}));
}

void ImportInto(tessaline::Document& document, tessaline::Prompts& ui, const QString& path) {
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

// The extension and Qt's format name for the signature the bytes start with; BMP otherwise.
struct Named {
    const char* suffix;
    const char* format;
};

Named NameFor(const std::uint8_t* data, std::size_t size) {
    const auto startsWith = [&](std::initializer_list<std::uint8_t> signature) {
        return size >= signature.size() && std::equal(signature.begin(), signature.end(), data);
    };
    if (startsWith({0x89, 'P', 'N', 'G'}))
        return {".png", "png"};
    if (startsWith({'G', 'I', 'F', '8'}))
        return {".gif", "gif"};
    if (startsWith({0xFF, 0xD8, 0xFF}))
        return {".jpg", "jpeg"};
    return {".bmp", "bmp"};
}

// What the header states. Qt's PNG reader reads every chunk up to the pixels to tell the size,
// so a PNG's is taken from its IHDR directly.
std::int64_t ClaimedPixels(const std::uint8_t* data, std::size_t size, const QString& path,
                           const Named& named) {
    if (std::string_view(named.format) == "png") {
        const tessaline::ByteReader reader(tessaline::ByteView(data, size));
        const std::uint64_t pixels =
            std::uint64_t{reader.be32(16).value_or(0)} * reader.be32(20).value_or(0);
        return static_cast<std::int64_t>(std::min<std::uint64_t>(pixels, INT64_MAX));
    }
    QImageReader probe(path, named.format);
    probe.setAutoDetectImageFormat(false);
    const QSize claimed = probe.size();
    // A top-down bitmap states a negative height, and Qt's size carries its sign.
    return std::abs(std::int64_t{claimed.width()}) * std::abs(std::int64_t{claimed.height()});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    fuzz::EnsureApplication();
    const Named named = NameFor(data, size);
    const QString path = fuzz::WriteScratchFile(data, size, named.suffix);
    // A few header bytes can ask for a picture of tens of megapixels within the limit; that
    // is bounded and tested, but seconds per input would starve the fuzzer.
    if (ClaimedPixels(data, size, path, named) > CheapPicturePixels)
        return 0;

    fuzz::ScriptedInterface emptyUi;
    Document empty(emptyUi);
    ImportInto(empty, emptyUi, path);

    fuzz::ScriptedInterface fullUi;
    Document full(fullUi);
    FillPalette(full);
    ImportInto(full, fullUi, path);
    return 0;
}
