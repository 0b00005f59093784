// Both encoders on arbitrary pixel bytes: whatever they emit must decode back to exactly
// those bytes, or a compiled or imported graphic would come back changed.
#include "image/Graphic.h"
#include "image/RunLengthCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void expectDecodesTo(const tessaline::Bytes& code, std::size_t codeLength,
                     tessaline::ByteView pixels) {
    tessaline::TGFX graphic;
    graphic.Data = code;
    graphic.DataLength = static_cast<std::uint32_t>(codeLength);
    graphic.PixelCount = static_cast<std::uint32_t>(pixels.size());
    const std::uint64_t produced = tessaline::DecodeGraphic(graphic);
    if (produced != pixels.size() || graphic.Pixels.size() != pixels.size() ||
        !std::equal(pixels.begin(), pixels.end(), graphic.Pixels.begin()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessaline;
    const ByteView pixels(data, size);

    const ImportCode imported = EncodeImport(pixels);
    if (imported.Length % 4 != 0 || imported.Length == 0 || imported.Code.size() != imported.Length)
        std::abort();
    expectDecodesTo(imported.Code, imported.Length, pixels);

    const Bytes compiled = EncodeForCompile(pixels);
    expectDecodesTo(compiled, compiled.size(), pixels);
    return 0;
}
