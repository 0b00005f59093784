#pragma once

#include "document/ModPack.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tessaline {

class Document;

// What becomes of each item of a pack in the loaded section, decided before anything changes.
enum class PackOutcome {
    Applies,      // it will be brought in
    AlreadyThere, // the section already shows what the pack has
    Gone,         // no graphic of that ID at that place among its ID's graphics
    Resized,      // the graphic there has another size than the pack's original had
    Changed,      // the graphic there shows something else than the original (fingerprint)
    EntryChanged, // the entry holds another value than the original stored
    PaletteFull,  // an added colour finds no free entry
};

inline bool IsConflict(PackOutcome outcome) {
    return outcome != PackOutcome::Applies && outcome != PackOutcome::AlreadyThere;
}

struct EntryPlan {
    std::size_t Item = 0; // in ModPack::Entries
    PackOutcome Outcome = PackOutcome::Applies;
    int Entry = 0;           // where it goes, or shows already; the pack's index otherwise
    std::uint32_t Found = 0; // EntryChanged: what the entry holds
};

struct GraphicPlan {
    std::size_t Item = 0; // in ModPack::Graphics
    PackOutcome Outcome = PackOutcome::Applies;
    int Position = -1; // in the graphic list; -1 when it is gone
    std::uint16_t FoundWidth = 0;
    std::uint16_t FoundHeight = 0;
};

struct ModPackPlan {
    std::vector<EntryPlan> Entries;    // the pack's entries in place first, then the added
    std::vector<GraphicPlan> Graphics; // in the pack's order
    int count(bool conflicts) const;
    int applying() const;
};

// Matches every item of the pack against the document as it stands: each graphic by ID and
// place among its ID's graphics, its size and its fingerprint; each entry by the value the
// original stored there. An added colour goes to the entry "Load Graphic" would give it, or is
// already there when an entry shows it.
ModPackPlan PlanModPack(const Document& document, const ModPack& pack);

// Brings in every item the plan says applies, as one undo step: the palette entries first,
// so that a graphic drawn with a changed entry comes back by index, then every graphic's PNG
// put in place by the rules of "Load Graphic" and "Replace by inserted Graphic"
// (Document::putPictureInPlace): only the colours of the pixels that changed are added, and the
// staged import is not touched. Does not draw. True when the palette overflowed on the way,
// which the caller tells once.
[[nodiscard]] bool ApplyModPack(Document& document, const ModPack& pack, const ModPackPlan& plan);

// One line per item ("applied   graphic ID 00000200 (001): 39 x 37"), in the plan's order; an
// item that applies reads "applies" until the plan was carried out.
QStringList ModPackReportLines(const ModPack& pack, const ModPackPlan& plan, bool applied);
// "result: all 4 applied", "result: 3 applied, 2 conflicts skipped", or for a pack not
// applied "result: 2 conflicts, nothing applied".
QString ModPackResultLine(const ModPackPlan& plan, bool applied);

} // namespace tessaline
