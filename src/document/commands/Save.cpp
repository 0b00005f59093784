#include "document/BuildOutput.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/PathNames.h"
#include "document/Sha256.h"
#include "document/commands/Commands.h"
#include "document/commands/StatusTexts.h"
#include "formats/Error.h"
#include "formats/SectionContainer.h"
#include "image/StreamCompiling.h"

#include <utility>

namespace tessaline::commands {

namespace {

// Only an image that takes its slot in place keeps the file's own bytes around it; a stream and
// a short bare container are made of the compiled section alone.
bool KeepsTheFileAroundTheSlot(const SectionFile& layout) {
    return layout.Kind == SectionFileKind::FirmwareImage ||
           (layout.Kind == SectionFileKind::BareContainer && layout.BytesFromMarker >= SlotSize);
}

// What the saved file holds now, for the next Save: its kind and where its container lies.
SectionFile LayoutOf(ByteView image) {
    SectionFile layout = ReadSectionFile(image);
    layout.Container.Body.clear();
    return layout;
}

// The document's file read again. Changed since it was loaded (or last saved), it is used only
// when the user says so: nullopt when they do not.
std::optional<Bytes> ReadSourceAgain(const SourceFile& source, Prompts& ui,
                                     const QString& question) {
    Bytes file = ReadWholeFile(source.Path, MaxSectionFileBytes);
    if (Sha256(file) != source.Sha256 && !ui.askToReplace(question))
        return std::nullopt;
    return file;
}

// Save, and Save As into target: the compile Save makes (no test copy, no question), the image
// of the document's file's kind, the original kept the first time the file is written over,
// and the verified write.
void WriteBack(Document& document, Prompts& ui, const QString& target, bool savingAs,
               Durability& durability) {
    const SourceFile& source = document.sourceFile();
    if (source.Path.isEmpty())
        return;
    const bool overSource = !savingAs || IsSameFile(target, source.Path);
    // The one copy of the file as it was would be lost, and with it every patch of the mod.
    if (!overSource && source.OriginalPath != source.Path &&
        IsSameFile(target, source.OriginalPath))
        throw Error(QStringLiteral("\"%1\" keeps \"%2\" as it was before it was saved: save to "
                                   "another file")
                        .arg(FileNameOf(target), FileNameOf(source.Path))
                        .toStdString());

    Bytes file;
    SectionFile layout = source.Layout;
    if (overSource || KeepsTheFileAroundTheSlot(layout)) {
        const QString name = FileNameOf(source.Path);
        const QString question =
            overSource
                ? QStringLiteral("\"%1\" changed on disk since it was loaded. Save over it?")
                      .arg(name)
                : QStringLiteral("\"%1\" changed on disk since it was loaded. Save \"%2\" from "
                                 "it as it is now?")
                      .arg(name, FileNameOf(target));
        std::optional<Bytes> again = ReadSourceAgain(source, ui, question);
        if (!again)
            return;
        file = std::move(*again);
        layout = LayoutOf(file);
    }

    // Compile as it stands after a load: compressed exactly when the load was.
    document.buildCompiledStream();
    CompiledSlot compiled = CompileSlot(document.compiledStream(), document.wasCompressed());
    RefuseBuildOutput(layout, document.compiledStream(), compiled.Slot);

    QString original = source.OriginalPath;
    if (overSource && source.OriginalPath == source.Path) {
        // The first Save of the file as it was loaded keeps it, once and for good.
        original = OriginalCopyOf(target);
        if (!NameTaken(original))
            WriteFileAtomically(original, file, LinkRule::Replace);
    }
    const BuiltImage image =
        ChooseBuildOutput(std::move(file), layout, document.compiledStream(), compiled.Slot);
    WriteBuiltImage(target, image, document.compiledStream(), LinkRule::Follow, durability);

    SourceFile saved{target, Sha256(image.Image), LayoutOf(image.Image), original};
    document.finishCompile(std::move(compiled));
    if (savingAs && !overSource) {
        document.takeSavedAsName(target);
        document.sectionFileSaved(target);
    }
    document.markSaved(std::move(saved));
    document.noteImageWritten(original, target);
    document.showStatus(SavedImageStatus(target, image));
}

} // namespace

void Save(Document& document, Prompts& ui, Durability& durability) {
    // A copy: the document's file is set anew once it is saved.
    const QString path = document.sourceFile().Path;
    WriteBack(document, ui, path, false, durability);
}

void SaveAs(Document& document, Prompts& ui) {
    const SectionFileKind kind = document.sourceFile().Layout.Kind;
    if (const auto path = ui.chooseFileToSaveAs(kind == SectionFileKind::FirmwareImage))
        SaveAsTo(document, ui, *path);
}

void SaveAsTo(Document& document, Prompts& ui, const QString& path, Durability& durability) {
    WriteBack(document, ui, path, true, durability);
}

} // namespace tessaline::commands
