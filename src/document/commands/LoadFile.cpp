#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/Sha256.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"
#include "formats/SectionFile.h"

#include <utility>

namespace tessaline::commands {

namespace {

// What Save needs of the file: what it held, and where the program keeps it as it was once
// it writes over it (kept there already by an earlier Save, or still the file itself).
SourceFile SourceFileOf(const QString& path, QByteArray sha256, const SectionFile& layout) {
    const QString copy = OriginalCopyOf(path);
    return SourceFile{path, std::move(sha256), layout, NameTaken(copy) ? copy : path};
}

// The bytes of the file chosen for loading into the document, as the core reads them: the
// kind told, the container's header shown, then the stream read, or the inflation failure
// shown once the header is.
void LoadSectionFile(Document& document, Prompts& ui, const QString& path, Bytes file) {
    QByteArray sha256 = Sha256(file);
    SectionLoad load = LoadSection(std::move(file));
    document.takeSourceFile(SourceFileOf(path, std::move(sha256), load.File));
    if (load.File.Kind != SectionFileKind::NoSection)
        document.sectionFileLoaded(path);
    switch (load.File.Kind) {
    case SectionFileKind::NoSection:
        ui.showError(QStringLiteral("No Tessaline in this file!"));
        return;
    case SectionFileKind::BareStream:
        ui.showInformation(QStringLiteral("True Tessaline"));
        document.dropToolFolder();
        document.loadStream(std::move(load.Stream));
        return;
    case SectionFileKind::BareContainer:
        ui.showInformation(QStringLiteral("Binary Tessaline"));
        document.dropToolFolder();
        break;
    case SectionFileKind::FirmwareImage:
        break;
    }
    document.showContainerHeader(load.File.Container);
    document.setWasCompressed(false);
    if (load.InflateFailure)
        throw Error(*load.InflateFailure);
    document.showCompression(load.WasCompressed);
    document.setWasCompressed(load.WasCompressed);
    document.loadStream(std::move(load.Stream));
}

// The file's names count as soon as it is chosen, also when reading it then fails.
void LoadChosenFile(Document& document, Prompts& ui, const QString& path) {
    document.chooseFileToLoad(path);
    LoadSectionFile(document, ui, path, ReadWholeFile(path, MaxSectionFileBytes));
}

} // namespace

void LoadFile(Document& document, Prompts& ui) {
    if (!ConfirmDiscardingEdits(document, ui))
        return;
    if (const auto path = ui.chooseFirmwareFile())
        LoadChosenFile(document, ui, *path);
}

void LoadFileAt(Document& document, Prompts& ui, const QString& path) {
    if (ConfirmDiscardingEdits(document, ui))
        LoadChosenFile(document, ui, path);
}

void LoadFileBytes(Document& document, Prompts& ui, const QString& path, Bytes file) {
    if (!ConfirmDiscardingEdits(document, ui))
        return;
    document.chooseFileToLoad(path);
    LoadSectionFile(document, ui, path, std::move(file));
}

} // namespace tessaline::commands
