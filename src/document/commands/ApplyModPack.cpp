/*
 * Applies a mod pack in two phases: read the file and plan it against the document, then change
 * the document, redraw and report. Conflicts found by the plan are settled between the phases, by
 * an error box when nothing applies or by a question when something does. Errors thrown while
 * reading or planning pass to the caller.
 */
#include "document/ModPackApplying.h"
#include "document/ModPackFiles.h"
#include "document/PathNames.h"
#include "document/PictureImport.h"
#include "document/commands/Commands.h"

namespace tessaline::commands {

void ApplyModPack(Document& document, Prompts& ui) {
    const auto path = ui.chooseModPackFile();
    if (!path)
        return;
    ApplyModPackFrom(document, ui, *path);
}

// The whole pack is read and matched before anything changes: a damaged pack, or a Cancel,
// leaves the section as it was.
void ApplyModPackFrom(Document& document, Prompts& ui, const QString& path) {
    const ModPack pack = ReadModPackFile(path);
    const ModPackPlan plan = PlanModPack(document, pack);
    const QString name = FileNameOf(path);
    // Without conflicts the whole block is skipped, so a pack that has nothing to apply still ends
    // in the report.
    const int conflicts = plan.count(true);
    if (conflicts > 0) {
        // Conflicting and other changes together: 2 and 5 make the question say "2 of the 7
        // changes".
        const int items = conflicts + plan.count(false);
        const QString listed = ModPackReportLines(pack, plan, false).join(QLatin1Char('\n'));
        if (plan.applying() == 0) {
            ui.showError(
                QStringLiteral("No change of \"%1\" applies to the loaded section:\n\n").arg(name) +
                listed + QLatin1Char('\n') + ModPackResultLine(plan, false));
            return;
        }
        const QString question =
            conflicts == 1
                ? QStringLiteral("1 of the %1 changes of \"%2\" conflicts with the loaded "
                                 "section:\n\n")
                      .arg(items)
                      .arg(name)
                : QStringLiteral("%1 of the %2 changes of \"%3\" conflict with the loaded "
                                 "section:\n\n")
                      .arg(conflicts)
                      .arg(items)
                      .arg(name);
        if (!ui.askToApplyOthers(question + listed))
            return;
    }
    // A true result means the palette overflowed; this is shown but does not stop the flow, so the
    // redraw and the report still follow.
    if (ApplyModPack(document, pack, plan))
        ui.showError(PaletteOverflowMessage());
    document.drawSelectedGraphic();
    ui.showReport(QStringLiteral("Applied \"%1\":\n\n").arg(name) +
                  ModPackReportLines(pack, plan, true).join(QLatin1Char('\n')) + QLatin1Char('\n') +
                  ModPackResultLine(plan, true));
}

} // namespace tessaline::commands
