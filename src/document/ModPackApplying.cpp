/*
 * Decides what a mod pack would change in a document, carries that decision out and words it as
 * text. PlanModPack only reads the document and records one outcome per pack item; ApplyModPack
 * then acts on the items marked Applies, and the report functions turn the same plan into lines.
 * Plan items refer to the pack by index, so all three steps need the same, unaltered pack. The
 * document must also stay unchanged between planning and applying, since the plan holds graphic
 * positions and outcomes found earlier.
 */
#include "document/ModPackApplying.h"

#include "document/ComparisonText.h"
#include "document/Document.h"
#include "document/EditScope.h"
#include "document/PathNames.h"
#include "image/ColourConversion.h"

#include <map>
#include <utility>

namespace tessaline {

namespace {

using GraphicKey = std::pair<std::uint32_t, std::size_t>; // ID, occurrence

// Numbers graphics that share an ID from 0 in list order, which gives the occurrence half of the
// key. IDs 5, 7, 5 become (5,0) at 0, (7,0) at 1 and (5,1) at 2.
std::map<GraphicKey, int> PositionsByKey(GraphicSpan graphics) {
    std::map<GraphicKey, int> positions;
    std::map<std::uint32_t, std::size_t> seen;
    for (std::size_t k = 0; k < graphics.size(); ++k)
        positions.emplace(GraphicKey{graphics[k].ID, seen[graphics[k].ID]++}, static_cast<int>(k));
    return positions;
}

// The order of the tests matters. The modified fingerprint comes first, so a graphic that already
// has the pack's new size counts as AlreadyThere and not as Resized. Size comes before the
// original fingerprint, so that a different size gets the more exact reason.
PackOutcome GraphicOutcome(const TGFX& found, const PackGraphic& graphic, const Palette& palette) {
    const auto print = FingerprintOf(found, palette);
    if (print == graphic.Modified)
        return PackOutcome::AlreadyThere;
    if (found.Width != graphic.Width || found.Height != graphic.Height)
        return PackOutcome::Resized;
    if (print != graphic.Original)
        return PackOutcome::Changed;
    return PackOutcome::Applies;
}

// Padded to eight digits so that raw values line up: 31 gives 0000001F.
QString Raw(std::uint32_t raw) {
    return QString::number(raw, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QString Size(std::uint16_t width, std::uint16_t height) {
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

// "applies" in a plan not yet carried out, "applied" once it was.
QString OutcomeWord(PackOutcome outcome, bool applied) {
    // Every word is padded to ten characters, which keeps the text after it in one column. The
    // default covers all the outcomes IsConflict accepts.
    switch (outcome) {
    case PackOutcome::Applies:
        return applied ? QStringLiteral("applied   ") : QStringLiteral("applies   ");
    case PackOutcome::AlreadyThere:
        return QStringLiteral("already   ");
    default:
        return QStringLiteral("conflict  ");
    }
}

QString EntryLine(const PackEntry& entry, const EntryPlan& plan, bool applied) {
    QString line = OutcomeWord(plan.Outcome, applied);
    if (entry.Added) {
        line += QStringLiteral("added colour %1 (entry %2 in the pack): ")
                    .arg(ColourText(RawToDisplay(entry.New)))
                    .arg(entry.Index);
        switch (plan.Outcome) {
        case PackOutcome::Applies:
            return line + QStringLiteral("entry %1, raw %2").arg(plan.Entry).arg(Raw(entry.New));
        case PackOutcome::AlreadyThere:
            return line + QStringLiteral("shown by entry %1").arg(plan.Entry);
        // PaletteFull is the one conflict PlanModPack gives an added colour.
        default:
            return line + QStringLiteral("no free entry is left");
        }
    }
    line += QStringLiteral("entry %1: ").arg(entry.Index);
    switch (plan.Outcome) {
    case PackOutcome::Applies:
        return line + QStringLiteral("raw %1 -> %2").arg(Raw(entry.Original), Raw(entry.New));
    case PackOutcome::AlreadyThere:
        return line + QStringLiteral("raw %1").arg(Raw(entry.New));
    // EntryChanged is the case here, and the only one for which the plan fills Found.
    default:
        return line + QStringLiteral("changed upstream (raw %1 in the original, %2 here)")
                          .arg(Raw(entry.Original), Raw(plan.Found));
    }
}

QString GraphicLine(const PackGraphic& graphic, const GraphicPlan& plan, bool applied) {
    QString subject = QStringLiteral("graphic ID %1").arg(HexId(graphic.ID));
    // Occurrence counts from 0 but is shown from 1, and the first graphic of an ID gets no number:
    // occurrence 1 reads "#2".
    if (graphic.Occurrence > 0)
        subject += QStringLiteral(" #%1").arg(graphic.Occurrence + 1);
    // Position 0 is shown as (001). A graphic that is gone has position -1 and gets no number.
    if (plan.Position >= 0)
        subject += QStringLiteral(" (%1)").arg(plan.Position + 1, 3, 10, QLatin1Char('0'));
    const QString line = OutcomeWord(plan.Outcome, applied) + subject + QStringLiteral(": ");
    const QString before = Size(graphic.Width, graphic.Height);
    const QString after = Size(graphic.NewWidth, graphic.NewHeight);
    switch (plan.Outcome) {
    case PackOutcome::Applies:
        // An unchanged size is given once, "39 x 37"; a new one as "39 x 37 -> 40 x 37".
        return line + (before == after ? after : before + QStringLiteral(" -> ") + after);
    case PackOutcome::AlreadyThere:
        return line + QStringLiteral("as the pack has it");
    case PackOutcome::Gone:
        return line + QStringLiteral("gone");
    case PackOutcome::Resized:
        return line + QStringLiteral("its size changed (%1 in the original, %2 here)")
                          .arg(before, Size(plan.FoundWidth, plan.FoundHeight));
    default:
        return line + QStringLiteral("changed upstream (another fingerprint)");
    }
}

QString Count(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

// With true it counts the conflicts, with false everything else, so items already there are
// included beside those that apply. The two results add up to the whole plan.
int ModPackPlan::count(bool conflicts) const {
    int found = 0;
    for (const EntryPlan& entry : Entries)
        found += IsConflict(entry.Outcome) == conflicts;
    for (const GraphicPlan& graphic : Graphics)
        found += IsConflict(graphic.Outcome) == conflicts;
    return found;
}

int ModPackPlan::applying() const {
    int found = 0;
    for (const EntryPlan& entry : Entries)
        found += entry.Outcome == PackOutcome::Applies;
    for (const GraphicPlan& graphic : Graphics)
        found += graphic.Outcome == PackOutcome::Applies;
    return found;
}

ModPackPlan PlanModPack(const Document& document, const ModPack& pack) {
    ModPackPlan plan;
    // The graphics are matched against the palette they are shown with now, before any entry
    // of the pack changes it.
    const Palette& shown = document.palette();
    const auto positions = PositionsByKey(document.graphics().loaded());
    for (std::size_t k = 0; k < pack.Graphics.size(); ++k) {
        const PackGraphic& graphic = pack.Graphics[k];
        // Starts as Gone with no position, which stands unless the lookup below finds the ID at
        // that occurrence.
        GraphicPlan item{k, PackOutcome::Gone, -1, 0, 0};
        const auto found = positions.find({graphic.ID, graphic.Occurrence});
        if (found != positions.end()) {
            const TGFX& there = document.graphics().at(found->second);
            item.Position = found->second;
            item.FoundWidth = there.Width;
            item.FoundHeight = there.Height;
            item.Outcome = GraphicOutcome(there, graphic, shown);
        }
        plan.Graphics.push_back(item);
    }

    // The entries are tried on a copy, in the order they will be applied: an added colour
    // then lands where it will land, after the entries changed in place.
    Palette palette = shown;
    // The trial changes below are made to the copy alone and must not be announced to a listener.
    palette.setListener(nullptr);
    // Two passes over the pack: entries changed in place, then added colours. Item keeps the index
    // in pack.Entries, because the plan's order can differ from the pack's.
    for (const bool added : {false, true}) {
        for (std::size_t k = 0; k < pack.Entries.size(); ++k) {
            const PackEntry& entry = pack.Entries[k];
            if (entry.Added != added)
                continue;
            EntryPlan item{k, PackOutcome::Applies, entry.Index, 0};
            const std::uint32_t there = palette.RawPalette()[static_cast<std::size_t>(entry.Index)];
            // With original 10 and new 20, an entry holding 20 is already there, one holding 10 is
            // written to the copy, and one holding 30 is a conflict that keeps 30 in Found.
            if (!added) {
                if (there == entry.New)
                    item.Outcome = PackOutcome::AlreadyThere;
                else if (there != entry.Original)
                    item = {k, PackOutcome::EntryChanged, entry.Index, there};
                else
                    palette.SetRawEntry(entry.Index, entry.New);
            } else if (const DisplayColour colour = RawToDisplay(entry.New);
                       palette.Contains(colour)) {
                // Compared by displayed colour, not by raw value, and against the copy, so a
                // colour brought in by an earlier item of this pack counts too.
                item = {k, PackOutcome::AlreadyThere, palette.IndexOf(colour), 0};
            } else {
                // Entries the document's graphics use are passed along with the colour. A negative
                // result means no entry was free, and the item becomes PaletteFull.
                const int at = palette.AddRawEntry(entry.New, document.graphics().entriesInUse());
                item = {k, at < 0 ? PackOutcome::PaletteFull : PackOutcome::Applies, at, 0};
            }
            plan.Entries.push_back(item);
        }
    }
    return plan;
}

// The edit scope spans both loops, so entries and graphics belong to one edit. An added colour is
// passed without the planned entry number; it lands where the plan says only while the entries are
// applied in the plan's order.
bool ApplyModPack(Document& document, const ModPack& pack, const ModPackPlan& plan) {
    const EditScope edit(document, QStringLiteral("Apply Mod Pack"));
    for (const EntryPlan& item : plan.Entries) {
        if (item.Outcome != PackOutcome::Applies)
            continue;
        const PackEntry& entry = pack.Entries[item.Item];
        if (entry.Added)
            document.addRawEntry(entry.New);
        else
            document.setRawEntry(entry.Index, entry.New);
    }
    bool overflowed = false;
    for (const GraphicPlan& item : plan.Graphics) {
        if (item.Outcome != PackOutcome::Applies)
            continue;
        // Takes the decoded Picture, which DecodeModPack fills, so a pack read from its manifest
        // alone is not enough.
        const auto report =
            document.putPictureInPlace(item.Position, pack.Graphics[item.Item].Picture, false);
        // One overflow is remembered while the remaining graphics are still put in place.
        overflowed = overflowed || (report && report->Overflowed);
    }
    return overflowed;
}

QStringList ModPackReportLines(const ModPack& pack, const ModPackPlan& plan, bool applied) {
    QStringList lines;
    for (const EntryPlan& item : plan.Entries)
        lines << EntryLine(pack.Entries[item.Item], item, applied);
    for (const GraphicPlan& item : plan.Graphics)
        lines << GraphicLine(pack.Graphics[item.Item], item, applied);
    return lines;
}

// The wording depends on the counts, and "applied" includes what was already there: three items
// that apply, one already there and two conflicts give "result: 4 applied, 2 conflicts skipped (1
// already there)".
QString ModPackResultLine(const ModPackPlan& plan, bool applied) {
    const int conflicts = plan.count(true);
    const int taken = plan.count(false);
    if (!applied)
        return QStringLiteral("result: %1, nothing applied")
            .arg(Count(conflicts, "conflict", "conflicts"));
    // Reached by an empty plan only, since each item counts as either taken or a conflict.
    if (taken == 0 && conflicts == 0)
        return QStringLiteral("result: nothing to apply");
    const int already = taken - plan.applying();
    // Nothing was changed in this case, so the line must not say "applied".
    if (conflicts == 0 && already == taken)
        return QStringLiteral("result: all %1 already there").arg(taken);
    QString line = conflicts == 0 ? QStringLiteral("result: all %1 applied").arg(taken)
                                  : QStringLiteral("result: %1 applied, %2 skipped")
                                        .arg(taken)
                                        .arg(Count(conflicts, "conflict", "conflicts"));
    if (already > 0)
        line += QStringLiteral(" (%1 already there)").arg(already);
    return line;
}

} // namespace tessaline
