/*
 * Reads a chosen file down to its stream and rebuilds the document from it. LoadFile accepts
 * either a container or a bare stream recognised by its tag, and leaves the plain bytes in
 * LoadedStream. ParseStream then takes the palette first and the graphics second, stopping at
 * whichever is missing.
 */
#include "document/Document.h"
#include "document/FileAccess.h"
#include "document/PathNames.h"
#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "image/RunLengthCodec.h"

#include <utility>

namespace tessaline {

namespace {

// Header texts are the container's raw bytes; Latin-1 shows every byte as one character.
QString HeaderText(const std::string& raw) {
    // The length is passed explicitly, so a zero byte inside the text does not end it.
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

// Clears a flag when the scope ends, also when the palette's listener throws.
class FlagScope {
public:
    // The flag ends up false whatever it held before, so two of these must not be nested on one
    // flag.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

void Document::mnuLoadFirmwareClick() {
    const auto path = ui_.chooseFirmwareFile();
    if (!path)
        return;
    LoadFile(*path);
}

void Document::LoadFile(const QString& path) {
    // Set before anything is read, so these name the chosen file even when no Tessaline is found
    // in it and the earlier stream stays loaded.
    WorkFolder = FolderOf(path);
    BaseName = LoadBaseName(path);
    ReadFilePath = path;

    Bytes file = ReadWholeFile(path);
    Bytes stream;
    const auto marker = LocateContainer(file);
    if (!marker) {
        if (!FindTag(file, tags::TMS)) {
            ui_.showError(QStringLiteral("No Tessaline in this file!"));
            return;
        }
        ui_.showInformation(QStringLiteral("True Tessaline"));
        ToolFolder.clear();
        stream = std::move(file);
    } else {
        if (*marker == 0) {
            ui_.showInformation(QStringLiteral("Binary Tessaline"));
            ToolFolder.clear();
        }
        ContainerInfo container = ReadContainer(ByteView(file).subspan(*marker));
        // Gives the file's buffer back before inflating, so the two need not be in memory
        // together.
        file = Bytes();
        setLabel(Label::HeaderSize, QStringLiteral("Size : %1 bytes").arg(container.Size));
        setLabel(Label::HeaderName, QStringLiteral("Name : ") + HeaderText(container.Name));
        setLabel(Label::HeaderVersion,
                 QStringLiteral("Version : ") + HeaderText(container.Version));
        setLabel(Label::HeaderDate, QStringLiteral("Date : ") + HeaderText(container.Date));
        setCaption(StartCaption(VersionText) + QStringLiteral(" - ") + BaseName);

        WasCompressed = false;
        if (IsPlainBody(container.Body)) {
            setIndicator(false);
            stream = std::move(container.Body);
        } else {
            stream = InflateBody(container.Body);
            setIndicator(true);
            WasCompressed = true;
        }
    }
    LoadedStream = std::move(stream);
    // The view points into LoadedStream, which must not be reassigned until ParseStream returns.
    ParseStream(LoadedStream);
}

void Document::ParseStream(ByteView stream) {
    // Off first, so that an early return leaves them off. Four come back below; Insert and Create
    // GUI file wait for FinishCompile, since the built stream still belongs to the previous load.
    for (Control command :
         {Control::GraphicsMenu, Control::ExtractPalette, Control::ResetPalette,
          Control::TessalineMenu, Control::InsertInFirmware, Control::CreateGuiFile})
        setEnabled(command, false);
    GraphicCount = 0;
    entryUse_.clear();

    const auto entries = ReadPaletteEntries(stream);
    if (!entries) {
        ui_.showError(QStringLiteral("No palette!"));
        setLabel(Label::PaletteColours, QStringLiteral("Palette : 0 colours"));
        return;
    }
    // Has to precede LoadPalette, during which transparentEntryFound may tick the box again.
    tickTransparentBox(false);
    {
        const FlagScope reading(readingPalette_);
        palette_.LoadPalette(*entries);
    }
    setEnabled(Control::ExtractPalette, true);
    setEnabled(Control::ResetPalette, true);
    setLabel(Label::PaletteColours,
             QStringLiteral("palette : %1 colours").arg(palette_.PaletteTop()));
    setLabel(Label::SameColours,
             QStringLiteral("Same colours in the palette: %1").arg(palette_.SameColourCount()));

    clearList();
    std::vector<GraphicRecord> records = ReadGraphicRecords(stream);
    if (records.empty()) {
        ui_.showError(QStringLiteral("No graphics!"));
        setLabel(Label::GraphicsCount, QStringLiteral("Graphics : 0 items"));
        return;
    }
    std::size_t pixelRoom = MaxLoadedPixelBytes;
    for (GraphicRecord& record : records) {
        // Graphics of an earlier, longer load are cut off as the new ones arrive.
        ++GraphicCount;
        // Keeps the list as long as GraphicCount on each pass: after a load of 10, the first
        // record shrinks it to 1 and the second grows it to 2.
        Graphics.resize(static_cast<std::size_t>(GraphicCount));
        TGFX graphic = GraphicFromRecord(std::move(record));
        const std::uint64_t produced = DecodeGraphic(graphic, pixelRoom);
        // One budget covers the whole stream: from room for 1000 bytes, graphics of 600 and 300
        // leave 100. DecodeGraphic must stay within the room it is given, or this unsigned
        // subtraction wraps.
        pixelRoom -= graphic.Pixels.size();
        // A graphic held short of its pixel count by a ceiling did not decode whole either.
        const bool whole =
            produced == graphic.PixelCount && graphic.Pixels.size() == graphic.PixelCount;
        const std::uint32_t id = graphic.ID;
        // Must come before the move below, which takes the pixels away.
        entryUse_.add(graphic.Pixels);
        Graphics.back() = std::move(graphic);
        // A graphic that fell short is still kept and listed, so list lines and positions stay in
        // step.
        if (!whole)
            ui_.showPlainMessage(QStringLiteral("Erreur de décompression"));
        addListLine(GraphicListLine(GraphicCount - 1, id));
    }

    ui_.selectGraphicListLine(0);
    ui_.drawSelectedGraphic();
    if (ui_.isGraphicsPageShowing())
        ui_.focusGraphicList();
    setLabel(Label::GraphicsCount, QStringLiteral("Graphics : %1 items").arg(GraphicCount));
    setEnabled(Control::UseTransparentColour, true);
    setEnabled(Control::GraphicsMenu, true);
    setEnabled(Control::TessalineMenu, true);
}

} // namespace tessaline
