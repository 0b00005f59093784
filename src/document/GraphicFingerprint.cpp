/*
 * Reduces what a graphic shows to a SHA-256 value and turns that value into text and back. Pixels
 * are translated through the palette before they are hashed, so their indices leave no trace. The
 * order and width of the bytes fed to the hash are part of the result: change them and
 * fingerprints kept as text no longer match.
 */
#include "document/GraphicFingerprint.h"

#include <QCryptographicHash>
#include <cstring>
#include <vector>

namespace tessaline {

namespace {

// Low byte first on any machine: 320 (0x0140) goes in as 40 01.
void AddLE16(QCryptographicHash& hash, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    hash.addData(QByteArrayView(bytes, 2));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Fingerprint> FingerprintOf(const TGFX& graphic, const Palette& palette) {
    const std::size_t width = graphic.Width;
    const std::size_t stride = width + graphic.RowFill;
    // The last row may lack its fill: width 10, fill 2 and height 3 need 2 * 12 + 10 = 34 bytes,
    // not 36. Testing the height first keeps the subtraction from wrapping at zero.
    if (graphic.Height > 0 && width > 0 &&
        (graphic.Height - std::size_t{1}) * stride + width > graphic.Pixels.size())
        return std::nullopt;

    // Each entry's four bytes once, so that a row is hashed in one call.
    std::array<std::array<char, 4>, PaletteSize> shown{};
    // The colours come from the display palette, but the flag is the top byte of the raw entry.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const DisplayColour colour = palette.DisplayPalette()[i];
        shown[i] = {static_cast<char>(RedOf(colour)), static_cast<char>(GreenOf(colour)),
                    static_cast<char>(BlueOf(colour)),
                    static_cast<char>(palette.RawPalette()[i] >> 24)};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    AddLE16(hash, graphic.Width);
    AddLE16(hash, graphic.Height);
    // With a width of zero the rows add nothing and the two sizes alone make the fingerprint.
    std::vector<char> row(4 * width);
    for (std::size_t y = 0; y < graphic.Height; ++y) {
        const std::uint8_t* pixels = graphic.Pixels.data() + y * stride;
        for (std::size_t x = 0; x < width; ++x)
            std::memcpy(row.data() + 4 * x, shown[pixels[x]].data(), 4);
        hash.addData(QByteArrayView(row.data(), static_cast<qsizetype>(row.size())));
    }
    const QByteArray digest = hash.result();
    Fingerprint fingerprint{};
    std::memcpy(fingerprint.data(), digest.constData(), fingerprint.size());
    return fingerprint;
}

std::string FingerprintText(const Fingerprint& fingerprint) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * fingerprint.size());
    for (const std::uint8_t byte : fingerprint) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

std::optional<Fingerprint> FingerprintFromText(const std::string& text) {
    Fingerprint fingerprint{};
    // With the length settled here, the pairs read below cannot run past the text.
    if (text.size() != 2 * fingerprint.size())
        return std::nullopt;
    for (std::size_t k = 0; k < fingerprint.size(); ++k) {
        const int high = HexDigit(text[2 * k]);
        const int low = HexDigit(text[2 * k + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "3f" gives 3 << 4 | 15 = 63.
        fingerprint[k] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return fingerprint;
}

} // namespace tessaline
