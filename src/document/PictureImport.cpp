#include "document/PictureImport.h"

#include "document/QtColour.h"
#include "formats/Error.h"
#include "image/ColourConversion.h"
#include "image/RunLengthCodec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

namespace tessaline {

namespace {

constexpr int MaxGraphicSide = std::numeric_limits<std::uint16_t>::max();

// Rows of a staged graphic are padded to a multiple of 4 bytes.
int StrideOf(int width) {
    return ((width - 1) / 4 + 1) * 4;
}

// One pixel layout for every picture Qt reads, so rows can be walked directly. The conversion
// gives each pixel the colour QImage::pixel() reports for the original.
QImage AsArgb32(const QImage& picture) {
    // Both hold one unpremultiplied QRgb per pixel already (alpha is ignored anyway).
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
        return picture;
    QImage converted = picture.convertToFormat(QImage::Format_ARGB32);
    if (converted.isNull() && !picture.isNull())
        throw Error("Not enough memory for the picture (" + std::to_string(picture.width()) +
                    " x " + std::to_string(picture.height()) + ")");
    return converted;
}

const QRgb* RowOf(const QImage& picture, int y) {
    return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
}

// The entry a pixel's colour maps to: its first exact match, else (only after the palette
// overflowed, or for every colour when only existing colours may be used) the nearest opaque
// colour, so that such pixels never turn see-through. Counts the colours that end up shown by
// an entry of another colour.
class EntryFinder {
public:
    EntryFinder(const Palette& palette, bool existingColoursOnly)
        : palette_(palette), existingOnly_(existingColoursOnly) {}

    std::uint8_t operator()(DisplayColour colour) {
        if (!existingOnly_ && palette_.Contains(colour))
            return static_cast<std::uint8_t>(palette_.IndexOf(colour));
        const auto known = nearest_.find(colour);
        if (known != nearest_.end())
            return known->second;
        const auto index = static_cast<std::uint8_t>(palette_.IndexOfNearest(colour));
        nearest_.emplace(colour, index);
        if (palette_.DisplayPalette()[index] != colour)
            ++approximated_;
        return index;
    }

    int approximated() const { return approximated_; }

private:
    const Palette& palette_;
    bool existingOnly_;
    std::unordered_map<DisplayColour, std::uint8_t> nearest_;
    int approximated_ = 0;
};

// The pixels whose index is settled before their colour is looked at (see ColourRules), from
// the palette as it is before any colour of the picture is added: both passes over a picture
// share one, so that they agree.
class SettledPixels {
public:
    SettledPixels(bool pictureHasAlpha, const Palette& palette, const TGFX* replaced)
        : alpha_(pictureHasAlpha), seeThrough_(palette.SeeThroughEntry()), replaced_(replaced) {
        if (!replaced_)
            return;
        stride_ = std::size_t{replaced_->Width} + replaced_->RowFill;
        for (std::size_t i = 0; i < PaletteSize; ++i) {
            now_[i] = palette.DisplayPalette()[i];
            loaded_[i] = RawToDisplay(palette.OriginalPalette()[i]);
            flagZero_[i] = IsTransparentEntry(palette.RawPalette()[i]);
        }
    }

    // Every pixel goes by its colour.
    bool none() const { return !replaced_ && !(alpha_ && seeThrough_ >= 0); }

    // The index the pixel at (x, y) takes whatever its colour; -1 when its colour decides.
    int operator()(int x, int y, QRgb pixel) const {
        const bool seeThrough = alpha_ && qAlpha(pixel) < OpaqueAlpha;
        if (replaced_) {
            const std::size_t at =
                static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x);
            if (at < replaced_->Pixels.size()) {
                const std::uint8_t index = replaced_->Pixels[at];
                const DisplayColour colour = FromQRgb(pixel);
                if (seeThrough ? flagZero_.test(index)
                               : colour == now_[index] || colour == loaded_[index])
                    return index;
            }
        }
        return seeThrough ? seeThrough_ : -1;
    }

private:
    static constexpr int OpaqueAlpha = 128;

    bool alpha_;
    int seeThrough_;
    const TGFX* replaced_;
    std::size_t stride_ = 0;
    std::array<DisplayColour, PaletteSize> now_{};
    std::array<DisplayColour, PaletteSize> loaded_{};
    EntryMask flagZero_;
};

// Colours a picture's scan has found in the palette since the palette last changed, so that a
// colour met again costs one compare instead of a lookup. Direct-mapped: a colour that meets
// another in its slot is only looked up once more.
class SeenColours {
public:
    SeenColours() { clear(); }

    bool contains(DisplayColour colour) const { return slots_[slotOf(colour)] == colour; }
    void insert(DisplayColour colour) { slots_[slotOf(colour)] = colour; }
    void clear() { slots_.fill(Empty); }

private:
    static constexpr std::size_t SlotBits = 6;
    static constexpr std::uint32_t Empty = 0xFFFFFFFF; // above every 24-bit display colour

    static std::size_t slotOf(DisplayColour colour) {
        return static_cast<std::uint32_t>(colour * 2654435761u) >> (32 - SlotBits);
    }

    std::array<DisplayColour, std::size_t{1} << SlotBits> slots_;
};

// Alpha is ignored: two pixels that differ only there show one colour.
bool SameColour(QRgb a, QRgb b) {
    return ((a ^ b) & 0x00FFFFFF) == 0;
}

// Width x Height with every pixel and fill byte index 0; refuses a picture too large first.
TGFX EmptyStagedGraphic(const QImage& picture) {
    RefuseTooLargeForAGraphic(picture);
    TGFX staged;
    staged.Width = static_cast<std::uint16_t>(picture.width());
    staged.Height = static_cast<std::uint16_t>(picture.height());
    const auto stride = static_cast<std::size_t>(StrideOf(staged.Width));
    staged.PixelCount = static_cast<std::uint32_t>(staged.Height * stride);
    staged.Pixels.assign(staged.PixelCount, 0);
    return staged;
}

void EncodeStaged(TGFX& staged) {
    ImportCode code = EncodeImport(staged.Pixels);
    staged.Data = std::move(code.Code);
    staged.DataLength = code.Length;
}

// AddPictureColours over a picture in one layout, its settled pixels worked out beforehand.
bool AddColours(const QImage& picture, const SettledPixels& settled, Palette& palette,
                const EntryMask& inUse) {
    const bool allByColour = settled.none();
    const int width = picture.width();
    const int height = picture.height();
    SeenColours seen;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = RowOf(picture, y);
        bool leftByColour = false;
        for (int x = 0; x < width; ++x) {
            const bool byColour = allByColour || settled(x, y, row[x]) < 0;
            // A pixel like its left neighbour was settled with it: present or just added.
            const bool likeLeft = leftByColour && SameColour(row[x], row[x - 1]);
            leftByColour = byColour;
            if (!byColour || likeLeft)
                continue;
            const DisplayColour colour = FromQRgb(row[x]);
            if (seen.contains(colour))
                continue;
            if (!palette.Contains(colour)) {
                if (!palette.AddColour(colour, inUse))
                    return false;
                // The colour took an entry that may have shown another one.
                seen.clear();
            }
            seen.insert(colour);
        }
    }
    return true;
}

// StageImport over a picture in one layout, its settled pixels worked out beforehand.
TGFX Stage(const QImage& picture, const SettledPixels& settled, const Palette& palette,
           bool existingColoursOnly, int* approximated) {
    const bool allByColour = settled.none();
    TGFX staged = EmptyStagedGraphic(picture);
    const auto stride = static_cast<std::size_t>(StrideOf(staged.Width));
    const int width = picture.width();
    EntryFinder entryOf(palette, existingColoursOnly);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = RowOf(picture, y);
        std::uint8_t* out = staged.Pixels.data() + static_cast<std::size_t>(y) * stride;
        bool leftByColour = false;
        for (int x = 0; x < width; ++x) {
            const int index = allByColour ? -1 : settled(x, y, row[x]);
            if (index >= 0) {
                out[x] = static_cast<std::uint8_t>(index);
                leftByColour = false;
                continue;
            }
            out[x] = leftByColour && row[x] == row[x - 1] ? out[x - 1] : entryOf(FromQRgb(row[x]));
            leftByColour = true;
        }
    }
    EncodeStaged(staged);
    if (approximated)
        *approximated = entryOf.approximated();
    return staged;
}

} // namespace

QString PaletteOverflowMessage() {
    return QStringLiteral("Too much colors for the palette!");
}

void RefuseTooLargeForAGraphic(const QImage& picture) {
    RefuseTooLargeForAGraphic(picture.width(), picture.height());
}

void RefuseTooLargeForAGraphic(std::int64_t width, std::int64_t height) {
    if (width > MaxGraphicSide || height > MaxGraphicSide)
        throw Error("The picture is too large for a graphic (" + std::to_string(width) + " x " +
                    std::to_string(height) + ", at most 65535 x 65535)");
}

bool AddPictureColours(const QImage& picture, Palette& palette, const EntryMask& inUse,
                       const TGFX* replaced) {
    return AddColours(AsArgb32(picture),
                      SettledPixels(picture.hasAlphaChannel(), palette, replaced), palette, inUse);
}

TGFX StageImport(const QImage& picture, const Palette& palette, const ColourRules& rules,
                 int* approximated) {
    return Stage(AsArgb32(picture),
                 SettledPixels(picture.hasAlphaChannel(), palette, rules.Replaced), palette,
                 rules.ExistingColoursOnly, approximated);
}

ColourImport ImportByColour(const QImage& original, Palette& palette, const EntryMask& inUse,
                            const ColourRules& rules) {
    const QImage picture = AsArgb32(original);
    const SettledPixels settled(original.hasAlphaChannel(), palette, rules.Replaced);
    ColourImport import;
    if (!rules.ExistingColoursOnly) {
        const auto addedBefore = palette.AddedSinceLoad().count();
        import.Report.Overflowed = !AddColours(picture, settled, palette, inUse);
        import.Report.Added = static_cast<int>(palette.AddedSinceLoad().count() - addedBefore);
    }
    import.Graphic =
        Stage(picture, settled, palette, rules.ExistingColoursOnly, &import.Report.Approximated);
    return import;
}

bool MatchesPaletteByIndex(const QImage& picture, const Palette& palette) {
    return MatchesPaletteByIndex(picture, palette, nullptr);
}

bool MatchesPaletteByIndex(const QImage& picture, const Palette& palette,
                           const std::array<DisplayColour, 256>* written) {
    if (picture.format() != QImage::Format_Indexed8 || !palette.isLoaded())
        return false;
    const QList<QRgb> table = picture.colorTable();
    if (table.size() > PaletteSize)
        return false;
    const bool tableHasAlpha = picture.hasAlphaChannel();
    const auto& shown = palette.DisplayPalette();
    const auto& raw = palette.RawPalette();
    const auto& loaded = palette.OriginalPalette();
    for (qsizetype i = 0; i < table.size(); ++i) {
        const auto entry = static_cast<std::size_t>(i);
        const DisplayColour colour = FromQRgb(table[i]);
        const bool sameColour = colour == shown[entry] || colour == RawToDisplay(loaded[entry]) ||
                                (written != nullptr && colour == (*written)[entry]);
        const bool matches = !tableHasAlpha ? sameColour
                             : IsTransparentEntry(raw[entry])
                                 ? qAlpha(table[i]) == 0
                                 : qAlpha(table[i]) == 255 && sameColour;
        if (!matches)
            return false;
    }
    const auto tableSize = static_cast<std::size_t>(table.size());
    const auto width = static_cast<std::size_t>(picture.width());
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* row = picture.constScanLine(y);
        if (std::any_of(row, row + width, [&](uchar index) { return index >= tableSize; }))
            return false;
    }
    return true;
}

TGFX StageByIndex(const QImage& picture) {
    TGFX staged = EmptyStagedGraphic(picture);
    const auto stride = static_cast<std::size_t>(StrideOf(staged.Width));
    const auto width = static_cast<std::size_t>(picture.width());
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(staged.Pixels.data() + static_cast<std::size_t>(y) * stride,
                    picture.constScanLine(y), width);
    EncodeStaged(staged);
    return staged;
}

} // namespace tessaline
