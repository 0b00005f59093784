#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace tessaline {

class ComparedGraphics;
class Document;

// The gallery's filter line: a graphic shows when it passes every part that is set.
struct GalleryFilter {
    // Hexadecimal digits, or "#" and decimal digits: a part of the ID so written (the
    // hexadecimal in its eight digits, as the list shows it). Empty passes everything.
    QString IdText;
    bool ChangedSinceLoad = false;     // "Changed": pixels or size differ from the load
    std::optional<int> UsesEntry;      // "Uses entry": some pixel byte, fill included, holds it
    std::optional<QSize> AtLeast;      // "Size at least W × H"
    bool ChangedFromReference = false; // "Changed from NAME": differs from the compared file's
    bool operator==(const GalleryFilter&) const = default;
};

// Whether text can be an ID filter: hexadecimal digits, or "#" and decimal digits, with spaces
// around. An empty text can.
bool IsIdFilterText(const QString& text);

// A filter made ready to ask of many graphics: the ID text parsed once.
class GraphicFilter {
public:
    // reference is what "Changed from NAME" compares with; without one that part passes
    // nothing.
    GraphicFilter(const GalleryFilter& filter, const ComparedGraphics* reference);

    // The graphic at a list position of the document passes.
    bool accepts(const Document& document, int position) const;
    // Every graphic passes, so that a view need not ask.
    bool passesAll() const;

private:
    bool idMatches(std::uint32_t id) const;

    GalleryFilter filter_;
    const ComparedGraphics* reference_;
    bool decimal_ = false;
    bool idTextValid_ = true;
    std::string digits_; // the ID text's digits, hexadecimal ones upper-case
};

} // namespace tessaline
