/*
 * Turns a build command line into one output file. RunBuild declares the options, parses them and
 * fills a BuildRequest, and RunBuildRequest hands that request to a BuildRun inside
 * BatchInterface::run. The run loads FILE, applies the palette, then the sheet, then the folder's
 * pictures to one Document, compiles it and writes the result last. The steps share the
 * interface's error flag: once it is set, the run ends before the write. A clash between the
 * options and the kind of FILE travels separately, as a usage problem reported after the run.
 */
#include "cli/BatchInterface.h"
#include "cli/BuildRequest.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "document/BuildOutput.h"
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PathNames.h"
#include "document/RunCommand.h"
#include "document/SpriteSheetFiles.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"
#include "formats/SectionFile.h"
#include "image/StreamCompiling.h"

#include <utility>
#include <vector>

namespace tessaline::cli {

namespace {

// One run of build. Every step returns false once an error message was shown; nothing is
// written unless every step went through.
class BuildRun {
public:
    // Keeps references to the request and the interface, so both must outlive it. One object
    // serves one run, since compiling gives the input bytes away.
    BuildRun(const BuildRequest& request, BatchInterface& ui)
        : request_(request), ui_(ui), document_(ui) {
        // askWarning answers with this setting, so it has to be in place before a step takes a
        // picture.
        ui_.allowSizeChange(request.allowSizeChange);
    }

    // Empty when the command line fits the input; otherwise the reason it does not.
    QString usageProblem() const { return usageProblem_; }

    // The chain stops at the first step that returns false, and its order matters: every later
    // step works on the document load() filled, and the pictures are matched against the palette
    // importPalette leaves.
    void run() {
        if (!load() || !importPalette() || !replaceFromSheet() || !replaceGraphics())
            return;
        // compileOutput has no failure result of its own: an error shown while compiling only
        // raises the interface's flag, so the output is dropped here before it can reach OUT.
        const BuiltImage output = compileOutput();
        if (ui_.errorShown())
            return;
        // Read back and checked against the compiled stream before it replaces anything.
        WriteBuiltImage(request_.out, output, document_.compiledStream(), LinkRule::Follow);
    }

private:
    // Returns false in two cases: an error was shown, or the options do not fit the file. In the
    // second no error is shown and only usageProblem_ tells of it.
    bool load() {
        input_ = ReadWholeFile(request_.file, MaxSectionFileBytes);
        kind_ = ReadSectionFile(input_);
        // Applies only without --into: with it, even a bare stream is compiled into a slot for the
        // firmware, and there the choice of compression does count.
        if (kind_.Kind == SectionFileKind::BareStream && request_.into.isEmpty() &&
            (request_.compress || request_.plain)) {
            usageProblem_ = QStringLiteral("--compress and --plain do not apply: OUT receives a "
                                           "bare body stream.");
            return false;
        }
        // The bytes already read: the output is made from them too.
        commands::LoadFileBytes(document_, ui_, request_.file, input_);
        return !ui_.errorShown();
    }

    // Palette > "Import Palette F&ile…", before the pictures: a picture taken by colour then
    // finds the colours the file gave, and one taken by index is matched against them.
    bool importPalette() {
        if (request_.paletteFile.isEmpty())
            return true;
        commands::ImportPaletteFileFrom(document_, request_.paletteFile);
        return !ui_.errorShown();
    }

    // Graphics > "Load S&heet…", before the folder's pictures, with the folder's rules for
    // pictures of another size; a graphic that both name stops the build.
    bool replaceFromSheet() {
        if (request_.sheet.isEmpty())
            return true;
        const SheetRead sheet = ReadSheet(request_.sheet, document_.graphics().loaded());
        // Without a folder there is no second source to clash with. The check stands before
        // PutSheetInPlace, so a clash is looked for before the sheet's graphics are placed.
        if (!request_.graphicsFolder.isEmpty())
            commands::RefuseGraphicsNamedTwice(document_, sheet, request_.graphicsFolder);
        printLines(commands::PutSheetInPlace(document_, ui_, sheet, pictureLoad()));
        return !ui_.errorShown();
    }

    // Sheet and folder both use this, so a picture is held to the same colour and size rules
    // whichever way it comes.
    commands::FolderLoad pictureLoad() const {
        return {request_.existingColours,
                request_.allowSizeChange ? commands::OtherSize::Take : commands::OtherSize::Refuse};
    }

    // The report lines go to stderr with --verbose; those of pictures whose colours did not all
    // fit, or whose graphic changed size, always do.
    void printLines(const std::vector<commands::PictureLine>& lines) const {
        for (const commands::PictureLine& line : lines)
            if (request_.verbose || line.Approximated || line.SizeChanged)
                PrintMessage(line.Text);
    }

    // Graphics > "Load &Folder…", except that a picture of another size stops the build unless
    // size changes are allowed. The report lines go to stderr with --verbose; those of pictures
    // whose colours did not all fit always do.
    bool replaceGraphics() {
        if (request_.graphicsFolder.isEmpty())
            return true;
        printLines(
            commands::LoadFolderFrom(document_, ui_, request_.graphicsFolder, pictureLoad()));
        return !ui_.errorShown();
    }

    // Compile without its test copy; where it would ask about compression the answer is No
    // unless --compress, and --plain overrides a compressed load.
    BuiltImage compileOutput() {
        // Must come first: the slot and a bare stream's output are both taken from
        // compiledStream(), and run() uses it again to check the written file.
        document_.buildCompiledStream();
        // With neither option the output follows FILE. For a compressed FILE this gives !false &&
        // (false || true), so true; adding --plain makes the first part false and the slot is left
        // plain.
        const bool compress = !request_.plain && (request_.compress || document_.wasCompressed());
        const Bytes slot = CompileSlot(document_.compiledStream(), compress).Slot;
        if (!request_.into.isEmpty())
            return WriteSlotIntoFirmware(ReadWholeFile(request_.into, MaxSectionFileBytes),
                                         FileNameOf(request_.into), slot);
        // The move hands over FILE's buffer for the slot to be written into, which spares a copy.
        // input_ must not be read after this.
        return ChooseBuildOutput(std::move(input_), kind_, document_.compiledStream(), slot);
    }

    const BuildRequest& request_;
    BatchInterface& ui_;
    Document document_;
    Bytes input_;
    SectionFile kind_;
    QString usageProblem_;
};

} // namespace

// Ends early with the status of whichever stage refuses: parse() also answers --help, and
// ReadBuildRequest checks how the options go together. A mismatch with the content of FILE can
// only show later, once RunBuildRequest has read it.
int RunBuild(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("build"),
        QStringLiteral("FILE [--palette PALFILE] [--sheet SHEET.json] [--graphics DIR] "
                       "[--into FIRMWARE] "
                       "[--compress | --plain] [--allow-size-change] [--existing-colours] "
                       "[--verbose] -o OUT"),
        QStringLiteral(
            "Loads FILE, puts every picture Im_ID_<id>.bmp or .png of DIR in place of its\n"
            "graphic, compiles the section and writes OUT (which may be FILE itself). Without\n"
            "--into, OUT is FILE with the new section in place (or the slot alone, or the\n"
            "compiled stream for a bare stream). OUT is read back before it replaces anything:\n"
            "a load of it must find the compiled section, where the slot was written. Nothing\n"
            "is written after an error.\n"
            "\n"
            "A palette picture whose colour table matches the palette entry by entry (as the\n"
            "PNGs of \"export --indexed\" do) is taken by index: its pixels become the graphic's\n"
            "indices as they are, and no colour is added. Any other picture is taken by\n"
            "colour: a pixel that still shows what the graphic shows there keeps its index,\n"
            "a see-through pixel takes the see-through entry, and the other pixels take the\n"
            "entry of their colour, added when missing. A graphic with both Im_ID_<id>.bmp and\n"
            "Im_ID_<id>.png is an error. How each picture was taken is printed with --verbose,\n"
            "and always when some of its colours did not fit and took the nearest entry.\n"
            "\n"
            "--sheet first cuts the sprite sheet of \"export --sheet\" back into the graphics its\n"
            "frames name (Im_ID_<id>, Im_ID_<id>_2 for the second graphic of an ID), by the\n"
            "same rules; graphics it does not name stay as they are. A frame outside the picture\n"
            "or a name without a graphic is an error, and so is a graphic named by both the\n"
            "sheet and a picture of DIR.\n"
            "\n"
            "--palette first gives entries 0 to n - 1 the n colours of a .gpl, .pal, .act, .hex\n"
            "or .png file (as \"tessaline palette\" writes them; a .hex file holds one RRGGBB\n"
            "line per colour, a .png at most 256 pixels read left to right and top to bottom);\n"
            "an entry whose colour is unchanged keeps its stored value exactly, and every\n"
            "entry keeps its transparency flag."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    AddBuildOptions(commandLine, true);
    if (const auto status = commandLine.parse(arguments))
        return *status;
    BuildRequest request;
    if (const auto status = ReadBuildRequest(commandLine, request))
        return *status;
    return RunBuildRequest(request, commandLine);
}

// The names must match those ReadBuildRequest asks for, since both spell them out as text.
// --verbose is not added here because CommandLine's constructor already does so for every command.
void AddBuildOptions(CommandLine& commandLine, bool withGraphics) {
    commandLine.addOption({QStringLiteral("palette"),
                           QStringLiteral("Palette file to apply before the pictures."),
                           QStringLiteral("PALFILE")});
    commandLine.addOption({QStringLiteral("sheet"),
                           QStringLiteral("Sprite sheet to cut back into the graphics."),
                           QStringLiteral("SHEET.json")});
    if (withGraphics)
        commandLine.addOption({QStringLiteral("graphics"),
                               QStringLiteral("Folder of replacement pictures."),
                               QStringLiteral("DIR")});
    commandLine.addOption({QStringLiteral("into"),
                           QStringLiteral("Write the section over the first container of a "
                                          "copy of FIRMWARE."),
                           QStringLiteral("FIRMWARE")});
    commandLine.addOption(
        {QStringLiteral("compress"), QStringLiteral("Compress even when FILE was plain.")});
    commandLine.addOption(
        {QStringLiteral("plain"), QStringLiteral("Do not compress, even when FILE was.")});
    commandLine.addOption({QStringLiteral("allow-size-change"),
                           QStringLiteral("Accept pictures of another size than their graphic.")});
    commandLine.addOption({QStringLiteral("existing-colours"),
                           QStringLiteral("Add no colour: every colour of a picture taken by "
                                          "colour takes the nearest opaque entry.")});
    // Qt treats the two names as one option, so asking for "o" also finds a value given with
    // --output.
    commandLine.addOption({QStringList{QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("The file to write."), QStringLiteral("OUT")});
}

// Call it after parse() returned no status: positional(0) relies on the count check made there.
// When this returns a status, request has been filled all the same and must not be built.
std::optional<int> ReadBuildRequest(const CommandLine& commandLine, BuildRequest& request) {
    const QString graphics = QStringLiteral("graphics");
    const QString into = QStringLiteral("into");
    const QString compress = QStringLiteral("compress");
    const QString plain = QStringLiteral("plain");
    const QString palette = QStringLiteral("palette");
    const QString sheet = QStringLiteral("sheet");
    request.file = commandLine.positional(0);
    request.paletteFile = commandLine.value(palette);
    if (request.graphicsFolder.isEmpty())
        request.graphicsFolder = commandLine.value(graphics);
    request.sheet = commandLine.value(sheet);
    request.into = commandLine.value(into);
    request.out = commandLine.value(QStringLiteral("o"));
    request.compress = commandLine.isSet(compress);
    request.plain = commandLine.isSet(plain);
    request.allowSizeChange = commandLine.isSet(QStringLiteral("allow-size-change"));
    request.existingColours = commandLine.isSet(QStringLiteral("existing-colours"));
    request.verbose = commandLine.isSet(QStringLiteral("verbose"));
    if (request.out.isEmpty())
        return commandLine.usageError(QStringLiteral("Missing -o OUT."));
    // Let through, the pair would make compileOutput drop --compress without a word, because
    // --plain wins there.
    if (request.compress && request.plain)
        return commandLine.usageError(QStringLiteral("--compress and --plain exclude each other."));
    // value() is empty both for an option left out and for one given an empty argument, and isSet
    // tells them apart. Without these checks, --palette "" would be skipped as if it had not been
    // given.
    if (commandLine.isSet(palette) && request.paletteFile.isEmpty())
        return commandLine.usageError(QStringLiteral("--palette needs a palette file."));
    if (commandLine.isSet(sheet) && request.sheet.isEmpty())
        return commandLine.usageError(QStringLiteral("--sheet needs a sheet file."));
    if (commandLine.isSet(graphics) && request.graphicsFolder.isEmpty())
        return commandLine.usageError(QStringLiteral("--graphics needs a folder."));
    if (commandLine.isSet(into) && request.into.isEmpty())
        return commandLine.usageError(QStringLiteral("--into needs a firmware file."));
    return std::nullopt;
}

// Each call makes its own interface and run, so an error in one build does not carry over into the
// status of the next. The result of ui.run is not needed, because exitStatus() draws on the error
// and interruption kept in ui.
int RunBuildRequest(const BuildRequest& request, const CommandLine& commandLine) {
    BatchInterface ui;
    BuildRun build(request, ui);
    ui.run([&] { build.run(); });
    // Asked before exitStatus(): load() stopped without showing an error, so the interface alone
    // would report success.
    if (!build.usageProblem().isEmpty())
        return commandLine.usageError(build.usageProblem());
    return ui.exitStatus();
}

} // namespace tessaline::cli
