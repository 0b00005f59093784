/*
 * Decides which graphics of a document a filter lets through. The constructor splits the ID text
 * once into a base and its digits, and accepts then checks the parts that are set, the ID first,
 * and stops at the first that fails. The reference is kept as a bare pointer, so it has to outlive
 * the filter.
 */
#include "document/GalleryFilter.h"

#include "document/Document.h"
#include "image/ComparedGraphics.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace tessaline {

namespace {

// No digits at all pass, so an empty text and a lone "#" are both valid and filter nothing.
bool AllOf(std::string_view digits, int base) {
    for (const char c : digits) {
        const bool decimal = c >= '0' && c <= '9';
        const bool hex = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!decimal && !(base == 16 && hex))
            return false;
    }
    return true;
}

} // namespace

bool IsIdFilterText(const QString& text) {
    const std::string trimmed = text.trimmed().toStdString();
    if (!trimmed.empty() && trimmed.front() == '#')
        return AllOf(std::string_view(trimmed).substr(1), 10);
    return AllOf(trimmed, 16);
}

GraphicFilter::GraphicFilter(const GalleryFilter& filter, const ComparedGraphics* reference)
    : filter_(filter), reference_(reference) {
    // Upper case matches what "%08X" writes in idMatches, where the search is case-sensitive.
    std::string text = filter.IdText.trimmed().toUpper().toStdString();
    idTextValid_ = IsIdFilterText(filter.IdText);
    decimal_ = !text.empty() && text.front() == '#';
    digits_ = decimal_ ? text.substr(1) : text;
}

bool GraphicFilter::passesAll() const {
    return idTextValid_ && digits_.empty() && !filter_.ChangedSinceLoad && !filter_.UsesEntry &&
           !filter_.AtLeast && !filter_.ChangedFromReference;
}

bool GraphicFilter::idMatches(std::uint32_t id) const {
    if (!idTextValid_)
        return false;
    if (digits_.empty())
        return true;
    // Room for the ten decimal digits of the largest ID, or for eight hexadecimal digits and the
    // zero snprintf adds.
    std::array<char, 16> written{};
    std::size_t length = 0;
    if (decimal_) {
        const auto end = std::to_chars(written.data(), written.data() + written.size(), id).ptr;
        length = static_cast<std::size_t>(end - written.data());
    } else {
        length = static_cast<std::size_t>(
            std::snprintf(written.data(), written.size(), "%08X", static_cast<unsigned>(id)));
    }
    // ID 6699 is written "00001A2B" or "6699", so "1a2" and "#66" both find it.
    return std::string_view(written.data(), length).find(digits_) != std::string_view::npos;
}

bool GraphicFilter::accepts(const Document& document, int position) const {
    const GraphicList& graphics = document.graphics();
    if (!graphics.holds(position))
        return false;
    const TGFX& graphic = graphics.at(position);
    if (!idMatches(graphic.ID))
        return false;
    if (filter_.ChangedSinceLoad && !document.graphicChangedSinceLoad(position))
        return false;
    // An entry outside the palette passes nothing, and the range is checked before the entry is
    // used as an index.
    if (filter_.UsesEntry &&
        (*filter_.UsesEntry < 0 || *filter_.UsesEntry >= PaletteSize ||
         !graphics.entriesOf(position).test(static_cast<std::size_t>(*filter_.UsesEntry))))
        return false;
    // Each side is compared on its own: 40 × 5 fails "at least 10 × 10" despite its larger area.
    if (filter_.AtLeast &&
        (graphic.Width < filter_.AtLeast->width() || graphic.Height < filter_.AtLeast->height()))
        return false;
    if (filter_.ChangedFromReference &&
        (reference_ == nullptr ||
         !reference_->differs(position, graphic, !document.graphicChangedSinceLoad(position))))
        return false;
    return true;
}

} // namespace tessaline
