/*
 * Turns the graphics and palette held in memory back into one stream, then wraps it for a firmware
 * slot. Compile has to come first: it fills CompiledStream, from which FinishCompile derives
 * SlotImage before enabling the two output commands. Insert then places SlotImage in a firmware
 * file, while the GUI file receives CompiledStream itself.
 */
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "image/RunLengthCodec.h"

#include <algorithm>

namespace tessaline {

void Document::mnuScriptCompileClick() {
    CompiledStream = BuildCompiledStream();
    // Written before the question, so the test copy exists whatever the answer and holds the
    // stream as built, not the slot image.
    WriteFileAtomically(TestCopyPath(), CompiledStream);
    // The answer is not remembered: while nothing compressed was loaded, every Compile asks.
    const bool compress =
        WasCompressed || ui_.askConfirmation(QStringLiteral("Do you want to compress it?"));
    FinishCompile(compress);
}

Bytes Document::BuildCompiledStream() const {
    std::vector<Bytes> records;
    // Clamped at both ends: a negative GraphicCount becomes 0 instead of a huge size_t, and a
    // count of 5 with 3 graphics held gives 3.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(GraphicCount, 0)), Graphics.size());
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const TGFX& graphic = Graphics[i];
        records.push_back(BuildGraphicRecord(graphic.ID, graphic.PixelCount, graphic.Height,
                                             graphic.Width, EncodeForCompile(graphic.Pixels)));
    }
    // This last block is taken from LoadedStream, not rebuilt, so the loaded stream must be kept
    // until Compile.
    return BuildStream(records, BuildPaletteBlock(palette_.RawPalette()),
                       CopyYtsBlock(LoadedStream));
}

Bytes Document::BuildSlotImage(bool compress) const {
    return BuildSlot(CompiledStream, compress);
}

void Document::FinishCompile(bool compress) {
    SlotImage = BuildSlotImage(compress);
    setEnabled(Control::InsertInFirmware, true);
    setEnabled(Control::CreateGuiFile, true);
    // Said now rather than only when Insert refuses it, so the user can still shrink it.
    if (SlotImage.size() > SlotSize)
        ui_.showWarning(QStringLiteral("The compiled Tessaline (%1 bytes) does not fit its 65536 "
                                       "bytes slot! Insert will refuse it: use fewer or smaller "
                                       "graphics, or compress it.")
                            .arg(SlotImage.size()));
}

QString Document::TestCopyPath() const {
    return WorkFolder + QStringLiteral("TEssaline_TEST.GUI");
}

void Document::mnuScriptInsertClick() {
    const auto path = ui_.chooseFirmwareFile();
    if (!path)
        return;
    InsertInFirmware(*path);
}

// Moves WorkFolder and BaseName to the chosen firmware, so a GUI file created afterwards lands
// beside it too. Nothing is written when InsertSlot returns no result.
void Document::InsertInFirmware(const QString& firmwarePath) {
    WorkFolder = FolderOf(firmwarePath);
    BaseName = InsertBaseName(firmwarePath);
    const Bytes firmware = ReadWholeFile(firmwarePath);
    const auto written = InsertSlot(firmware, SlotImage);
    if (!written)
        return;
    WriteFileAtomically(InsertedFirmwarePath(), *written);
}

QString Document::InsertedFirmwarePath() const {
    return WorkFolder + BaseName + QStringLiteral("_NEW_GUI.bin");
}

void Document::mnuCreateGUIfileClick() {
    WriteFileAtomically(GuiFilePath(), CompiledStream);
}

QString Document::GuiFilePath() const {
    return WorkFolder + BaseName + QStringLiteral(" New TEssaline.GUI");
}

} // namespace tessaline
