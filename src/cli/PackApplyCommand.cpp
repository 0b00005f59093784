/*
 * Applies a mod pack to a firmware file and reports the outcome in exit codes modelled on diff.
 * RunPackApply turns the command line into a request and hands it to one PackApplyRun, which
 * reads, plans, applies, compiles, writes and reports in that order. Each stage needs the one
 * before it, and an error or an unskipped conflict ends the run before OUT is written. The
 * conflict count outlives the run, because the exit status is worked out from it afterwards.
 */
#include "cli/BatchInterface.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "document/BuildOutput.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/ModPackApplying.h"
#include "document/ModPackFiles.h"
#include "document/PictureImport.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "formats/SectionFile.h"
#include "image/StreamCompiling.h"

#include <utility>

namespace tessaline::cli {

namespace {

struct PackApplyRequest {
    QString firmware;
    QString pack;
    QString out;
    bool skipConflicts = false;
};

// One run of pack-apply: the pack read and matched before the firmware's section changes,
// then applied, compiled as build compiles, and written as build writes.
class PackApplyRun {
public:
    // The request and the interface are held by reference, so both must outlive the run.
    // RunPackApply declares them before it.
    PackApplyRun(const PackApplyRequest& request, BatchInterface& ui)
        : request_(request), ui_(ui), document_(ui) {}

    // Also false when the run ended before planning, so it means "no conflicts" only after errors
    // have been ruled out.
    bool conflictsSeen() const { return conflicts_ > 0; }

    void run() {
        // Comes first, so that an OUT naming one of the inputs is refused before anything is read.
        RefuseToOverwriteInputs(request_.out, {request_.firmware, request_.pack});
        const ModPack pack = ReadModPackFile(request_.pack);
        Bytes input = ReadWholeFile(request_.firmware, MaxSectionFileBytes);
        const SectionFile kind = ReadSectionFile(input);
        // Passed without std::move, unlike in info: the original bytes are needed again when the
        // output is chosen.
        commands::LoadFileBytes(document_, ui_, request_.firmware, input);
        // An error shown through the interface does not by itself leave this function. Without
        // this test the pack would be planned against a document that did not load properly.
        if (ui_.errorShown())
            return;

        // Planned on the document as loaded, before ApplyModPack changes it, so that the number of
        // conflicts is known while stopping is still possible.
        const ModPackPlan plan = PlanModPack(document_, pack);
        conflicts_ = plan.count(true);
        // With 2 conflicts and no --skip-conflicts this is false, and the run ends with a report
        // only. With the option the run goes on, but conflicts_ stays 2 and still decides the exit
        // status.
        const bool apply = conflicts_ == 0 || request_.skipConflicts;
        if (!apply) {
            printReport(pack, plan, false);
            return;
        }
        // A true result becomes an error, and the test below then ends the run before anything is
        // compiled or written.
        if (ApplyModPack(document_, pack, plan))
            ui_.showError(PaletteOverflowMessage());
        if (ui_.errorShown())
            return;

        // Compile without its test copy, the compression kept as loaded.
        document_.buildCompiledStream();
        const CompiledSlot compiled =
            CompileSlot(document_.compiledStream(), document_.wasCompressed());
        // The last use of the input bytes, so they can be moved. The kind was read from these same
        // bytes, before the load.
        const BuiltImage output =
            ChooseBuildOutput(std::move(input), kind, document_.compiledStream(), compiled.Slot);
        // Read back and checked against the compiled stream before it replaces anything.
        WriteBuiltImage(request_.out, output, document_.compiledStream(), LinkRule::Follow);
        printReport(pack, plan, true);
    }

private:
    // One line an item, then the result; what was applied only once OUT is written.
    static void printReport(const ModPack& pack, const ModPackPlan& plan, bool applied) {
        QStringList lines = ModPackReportLines(pack, plan, applied);
        lines << ModPackResultLine(plan, applied) +
                     (applied ? QString() : QStringLiteral(": nothing written"));
        PrintResultText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    const PackApplyRequest& request_;
    BatchInterface& ui_;
    Document document_;
    int conflicts_ = 0;
};

} // namespace

int RunPackApply(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("pack-apply"),
        QStringLiteral("FIRMWARE MOD.tessmod [--skip-conflicts] -o OUT"),
        QStringLiteral(
            "Applies a mod pack (made by \"tessaline pack\") to FIRMWARE, which may be another\n"
            "version than the one the mod was made on, and writes the result as OUT. A graphic\n"
            "of the pack applies where FIRMWARE's graphic of that ID and place among its ID's\n"
            "graphics still shows what the mod's original showed (its fingerprint); a palette\n"
            "entry where it still holds the original's value. Palette entries come first; a\n"
            "colour the mod added takes the entry FIRMWARE has free. The section may sit at\n"
            "another offset. One line a change is printed, then the result.\n"
            "\n"
            "A conflict is a graphic that is gone, changed upstream or of another size, an\n"
            "entry that changed upstream, or an added colour with no entry free. With any,\n"
            "nothing is written, unless --skip-conflicts applies the rest.\n"
            "\n"
            "Exit status as diff(1), unlike the other commands: 0 when everything applied, 1\n"
            "when something conflicts (also with --skip-conflicts, which writes OUT all the\n"
            "same), 2 on an error or a wrong command line. OUT may be neither FIRMWARE nor\n"
            "the pack."));
    commandLine.addPositional(QStringLiteral("FIRMWARE"),
                              QStringLiteral("The firmware image or section file to mod."));
    commandLine.addPositional(QStringLiteral("MOD.tessmod"), QStringLiteral("The mod pack."));
    const QString skip = QStringLiteral("skip-conflicts");
    commandLine.addOption({skip, QStringLiteral("Apply what does not conflict, and write OUT.")});
    const QString out = QStringLiteral("o");
    commandLine.addOption({QStringList{out, QStringLiteral("output")},
                           QStringLiteral("The file to write."), QStringLiteral("OUT")});
    // The parser's status is translated, because 1 means "something conflicts" here: success
    // becomes ExitDiffSame and any other status ExitDiffTrouble.
    if (const auto status = commandLine.parse(arguments))
        return *status == ExitSuccess ? ExitDiffSame : ExitDiffTrouble;
    PackApplyRequest request;
    request.firmware = commandLine.positional(0);
    request.pack = commandLine.positional(1);
    request.out = commandLine.value(out);
    request.skipConflicts = commandLine.isSet(skip);
    if (request.out.isEmpty()) {
        // The status usageError returns is dropped in favour of the diff one, where pack, patch
        // and palette pass it on.
        commandLine.usageError(QStringLiteral("Missing -o OUT."));
        return ExitDiffTrouble;
    }

    BatchInterface ui;
    PackApplyRun run(request, ui);
    const bool ended = ui.run([&] { run.run(); });
    // Tested before the errors, so that an interrupted run keeps the status the interface gives
    // it.
    if (ui.interruption() > 0)
        return ui.exitStatus();
    // Errors outrank conflicts: a run that skipped 2 conflicts and then failed to write returns
    // ExitDiffTrouble, not ExitDiffDifferent.
    if (!ended || ui.errorShown())
        return ExitDiffTrouble;
    return run.conflictsSeen() ? ExitDiffDifferent : ExitDiffSame;
}

} // namespace tessaline::cli
