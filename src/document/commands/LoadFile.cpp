#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/commands/Commands.h"
#include "formats/SectionFile.h"

#include <utility>

namespace tessaline::commands {

namespace {

// The bytes of the file chosen for loading into the document: its kind told, the container's
// header shown, the body inflated when compressed, then the stream read.
void LoadSectionFile(Document& document, UserInterface& ui, const QString& path, Bytes file) {
    SectionFile section = ReadSectionFile(file);
    if (section.Kind != SectionFileKind::NoSection)
        ui.sectionFileLoaded(path);
    switch (section.Kind) {
    case SectionFileKind::NoSection:
        ui.showError(QStringLiteral("No Tessaline in this file!"));
        return;
    case SectionFileKind::BareStream:
        ui.showInformation(QStringLiteral("True Tessaline"));
        document.dropToolFolder();
        document.loadStream(std::move(file));
        return;
    case SectionFileKind::BareContainer:
        ui.showInformation(QStringLiteral("Binary Tessaline"));
        document.dropToolFolder();
        break;
    case SectionFileKind::FirmwareImage:
        break;
    }
    // The container holds its own copy of the body: the rest of the file can go.
    file = Bytes();
    document.showContainerHeader(section.Container);
    document.setWasCompressed(false);
    Bytes body = std::move(section.Container.Body);
    if (IsPlainBody(body)) {
        document.showCompression(false);
        document.loadStream(std::move(body));
        return;
    }
    Bytes stream = InflateBody(body);
    document.showCompression(true);
    document.setWasCompressed(true);
    document.loadStream(std::move(stream));
}

// The file's names count as soon as it is chosen, also when reading it then fails.
void LoadChosenFile(Document& document, UserInterface& ui, const QString& path) {
    document.chooseFileToLoad(path);
    LoadSectionFile(document, ui, path, ReadWholeFile(path, MaxSectionFileBytes));
}

} // namespace

void LoadFile(Document& document, UserInterface& ui) {
    if (!ConfirmDiscardingEdits(document, ui))
        return;
    if (const auto path = ui.chooseFirmwareFile())
        LoadChosenFile(document, ui, *path);
}

void LoadFileAt(Document& document, UserInterface& ui, const QString& path) {
    if (ConfirmDiscardingEdits(document, ui))
        LoadChosenFile(document, ui, path);
}

void LoadFileBytes(Document& document, UserInterface& ui, const QString& path, Bytes file) {
    if (!ConfirmDiscardingEdits(document, ui))
        return;
    document.chooseFileToLoad(path);
    LoadSectionFile(document, ui, path, std::move(file));
}

} // namespace tessaline::commands
