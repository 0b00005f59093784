/*
 * Keeps the document's own record of what the window shows, such as label texts, enabled commands
 * and list lines, and passes changes on to the user interface. The helpers that drive the
 * interface store first and notify second, so PublishViewState can replay the record later. The
 * palette reports back through the listener set in the constructor. Graphic selection and colour
 * edits are handled here as well.
 */
#include "document/Document.h"

#include <algorithm>

namespace tessaline {

namespace {

// Restores SuppressTransparentClick even when the interface throws.
class SuppressGuard {
public:
    // Remembers the earlier value, so an inner guard leaves the flag true for the outer one that
    // is still running.
    explicit SuppressGuard(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~SuppressGuard() { flag_ = before_; }
    SuppressGuard(const SuppressGuard&) = delete;
    SuppressGuard& operator=(const SuppressGuard&) = delete;

private:
    bool& flag_;
    bool before_;
};

QString HexId(std::uint32_t id) {
    // Eight digits hold any 32-bit ID: 255 becomes 000000FF.
    return QString::number(id, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

} // namespace

Document::Document(UserInterface& ui) : ui_(ui), caption_(StartCaption(VersionText)) {
    for (int i = 0; i < LabelCount; ++i)
        labels_[static_cast<std::size_t>(i)] = LabelStartText(static_cast<Label>(i));
    for (int i = 0; i < ControlCount; ++i)
        enabled_[static_cast<std::size_t>(i)] = ControlStartEnabled(static_cast<Control>(i));
    palette_.setListener(this);
}

Document::~Document() {
    // The palette is a member and outlives this body, so it must lose its pointer to the document
    // before destruction goes on.
    palette_.setListener(nullptr);
}

const QString& Document::LabelText(Label label) const {
    return labels_[static_cast<std::size_t>(label)];
}

bool Document::IsEnabled(Control command) const {
    return enabled_[static_cast<std::size_t>(command)];
}

bool Document::IsAvailable(Control command) const {
    const auto menu = ParentMenu(command);
    // An enabled command under a disabled menu is unavailable; only the direct parent is looked
    // at.
    return IsEnabled(command) && (!menu || IsEnabled(*menu));
}

void Document::PublishViewState() {
    for (int i = 0; i < LabelCount; ++i)
        ui_.labelChanged(static_cast<Label>(i), labels_[static_cast<std::size_t>(i)]);
    ui_.captionChanged(caption_);
    ui_.compressionIndicatorChanged(indicatorGreen_);
    for (int i = 0; i < ControlCount; ++i)
        ui_.enabledChanged(static_cast<Control>(i), enabled_[static_cast<std::size_t>(i)]);
    tickTransparentBox(useTransparent_);
    ui_.transparentSampleChanged(Transparent.Colour, Transparent.Tag);
    // Cleared first, so a second call does not double the lines.
    ui_.graphicListCleared();
    for (const QString& line : listLines_)
        ui_.graphicListLineAdded(line);
}

void Document::SetUseTransparentChecked(bool checked) {
    // Stores the tick without calling the interface, unlike tickTransparentBox, which does both.
    useTransparent_ = checked;
}

void Document::SetCheckSharedColour(bool checked) {
    checkSharedColour_ = checked;
}

void Document::SetTransparentSelection(int tag, DisplayColour colour) {
    // The struct takes the colour first, the reverse of the parameters.
    Transparent = {colour, tag};
    ui_.transparentSampleChanged(colour, tag);
}

void Document::SetColour(int index, DisplayColour colour) {
    palette_.SetColour(index, colour);
}

void Document::ShowGraphicLabels(const TGFX& graphic) {
    setLabel(Label::DataSize, QStringLiteral("Data size : %1").arg(graphic.DataLength));
    setLabel(Label::UncompressedSize,
             QStringLiteral("Uncompressed Size: %1").arg(graphic.PixelCount));
    setLabel(Label::Height, QStringLiteral("Height: %1").arg(graphic.Height));
    setLabel(Label::Width, QStringLiteral("Width: %1").arg(graphic.Width));
    setLabel(Label::RowFill, QStringLiteral("Offset: %1").arg(graphic.RowFill));
    setLabel(Label::GraphicId, QStringLiteral("ID: #") + HexId(graphic.ID));
    // Reads CurrentIndex, not the graphic passed in, so the caller sets the index first. It counts
    // from 1: index 0 of 12 shows 1/12.
    setLabel(Label::Position, QStringLiteral("%1/%2").arg(CurrentIndex + 1).arg(GraphicCount));
}

void Document::ShowSelectedGraphic() {
    const int position = SelectedGraphic();
    if (position < 0)
        return;
    SetCurrentIndex(position);
    ShowGraphicLabels(Graphics[static_cast<std::size_t>(position)]);
}

int Document::SelectedGraphic() const {
    const int line = ui_.selectedGraphicListLine();
    return line >= 0 && static_cast<std::size_t>(line) < Graphics.size() ? line : -1;
}

bool Document::ColourUsedElsewhere(int current, int index) const {
    // Pixels are compared as single bytes, so index must be 0 to 255; 256 would be searched as 0.
    const auto byte = static_cast<std::uint8_t>(index);
    for (int position = 0; position < GraphicCount; ++position) {
        if (position == current || static_cast<std::size_t>(position) >= Graphics.size())
            continue;
        const Bytes& pixels = Graphics[static_cast<std::size_t>(position)].Pixels;
        if (std::find(pixels.begin(), pixels.end(), byte) != pixels.end())
            return true;
    }
    return false;
}

// Returns false with nothing changed when the choice is cancelled, and true once the colour is set
// and the graphic redrawn, even if the same colour was picked. The index must be an entry of the
// display palette.
bool Document::EditColourEntry(int index) {
    const auto colour =
        ui_.chooseColour(palette_.DisplayPalette()[static_cast<std::size_t>(index)]);
    if (!colour)
        return false;
    SetColour(index, *colour);
    ui_.drawSelectedGraphic();
    return true;
}

void Document::swatchChanged(int index, DisplayColour colour) {
    ui_.swatchChanged(index, colour, QString::fromStdString(HintText(colour)));
}

// An entry flagged transparent takes the selection; the last one found wins.
void Document::transparentEntryFound(int index, DisplayColour colour) {
    SetTransparentSelection(index, colour);
    tickTransparentBox(true);
    // Only while a stream's palette is being read; at other times the data size label is left
    // alone.
    if (readingPalette_)
        setLabel(Label::DataSize, QStringLiteral("Transparence"));
}

void Document::setLabel(Label label, const QString& text) {
    // Stored before the call, so an interface that reads LabelText from its handler gets the new
    // text.
    labels_[static_cast<std::size_t>(label)] = text;
    ui_.labelChanged(label, text);
}

void Document::setCaption(const QString& caption) {
    caption_ = caption;
    ui_.captionChanged(caption);
}

void Document::setIndicator(bool compressed) {
    indicatorGreen_ = compressed;
    ui_.compressionIndicatorChanged(compressed);
}

void Document::setEnabled(Control command, bool enabled) {
    enabled_[static_cast<std::size_t>(command)] = enabled;
    ui_.enabledChanged(command, enabled);
}

void Document::tickTransparentBox(bool checked) {
    // Held across the interface call, so a click handler that checks the flag can tell this tick
    // from a user's.
    const SuppressGuard guard(SuppressTransparentClick);
    useTransparent_ = checked;
    ui_.transparentCheckBoxTicked(checked);
}

void Document::clearList() {
    listLines_.clear();
    ui_.graphicListCleared();
}

void Document::addListLine(const QString& line) {
    listLines_.append(line);
    ui_.graphicListLineAdded(line);
}

} // namespace tessaline
