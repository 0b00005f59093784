/*
 * Holds the open document's state and turns user actions into changes of palette, graphics and
 * staged import that can be undone. A load runs from loadStream through ParseStream, which fills
 * palette, graphics and list in stages and may stop early. An edit opens an EditScope, touches the
 * parts it is about to change so that their earlier state is kept, changes them, and becomes one
 * history step when the outermost scope ends. WrittenState objects, kept beside the undo history,
 * tell whether the content differs from what was loaded, compiled or written. View changes go out
 * through view_ and sink_, changed pixels and colours to the observers.
 */
#include "document/Document.h"

#include "document/DocumentMementos.h"
#include "document/EditScope.h"
#include "document/EditStep.h"
#include "document/FlagScope.h"
#include "document/PathNames.h"
#include "image/StreamCompiling.h"
#include "image/StreamReading.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace tessaline {

namespace {

// Header texts are the container's raw bytes; Latin-1 shows every byte as one character.
QString HeaderText(const std::string& raw) {
    // The length is passed explicitly, so a zero byte inside the header text does not cut it
    // short.
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

void Show(Prompts& ui, const Message& message) {
    const QString text = QString::fromStdString(message.text);
    switch (message.kind) {
    case Message::Kind::Information:
        ui.showInformation(text);
        break;
    case Message::Kind::Error:
        ui.showError(text);
        break;
    case Message::Kind::Warning:
        ui.showWarning(text);
        break;
    case Message::Kind::Plain:
        ui.showPlainMessage(text);
        break;
    }
}

} // namespace

Document::Document(Prompts& prompts) : Document(prompts, nullptr, nullptr) {}

Document::Document(Prompts& prompts, ViewSink& view, GraphicListView& list)
    : Document(prompts, &view, &list) {}

// The initialisers rely on the declaration order in the header: noView_ comes before sink_, which
// may refer to it, and sink_, list_ and paths_ come before view_, which is built from them.
Document::Document(Prompts& prompts, ViewSink* view, GraphicListView* list)
    : prompts_(prompts), sink_(view != nullptr ? *view : noView_), list_(list),
      view_(sink_, list_, paths_.VersionText) {
    // What the observers are taken to know is set before the palette can call back, so later
    // announcements are compared with the real starting colours and not with default ones.
    toldColours_ = palette_.DisplayPalette();
    toldHidden_ = hiddenEntry();
    palette_.setListener(this);
    takeLoadedState();
    historyWatch_ = QObject::connect(&history_.stack(), &QUndoStack::indexChanged,
                                     &history_.stack(), [this] { historyMoved(); });
    // Without a view there is no budget, so each use of budget_ elsewhere tests the pointer first.
    if (view != nullptr)
        budget_ = std::make_unique<SlotBudget>(
            [this] { return compileSnapshot(); },
            [this](std::optional<std::size_t> length) { sink_.slotBudgetChanged(length); });
}

Document::~Document() {
    // A stroke still open records its step while the history is whole.
    stroke_.reset();
    // This comes after the stroke, whose recorded step may still reach the budget through
    // historyMoved, and before the members that compileSnapshot reads are destroyed.
    budget_.reset();
    // The stack clears itself as it goes, after the states the mark is read from.
    QObject::disconnect(historyWatch_);
    palette_.setListener(nullptr);
}

int Document::selectedGraphic() const {
    const int line = view_.selectedLine();
    return graphics_.holds(line) ? line : -1;
}

// The undo position plays no part here: the current palette and graphics are compared with the
// written state, so undoing back to that state counts as having nothing unwritten.
bool Document::hasUnwrittenEdits() const {
    return !writtenState_.matches(palette_.RawPalette(), graphics_);
}

bool Document::hasEditsSinceLoad() const {
    return !loadedState_.matches(palette_.RawPalette(), graphics_);
}

bool Document::graphicChangedSinceLoad(int position) const {
    return loadedState_.graphicDiffers(position, graphics_);
}

int Document::listedGraphics() const {
    // While ParseStream is still adding lines the two numbers differ: with 10 graphics held and 3
    // lines added so far, the result is 3.
    return static_cast<int>(
        std::min(graphics_.held(), static_cast<std::size_t>(view_.listLines().size())));
}

int Document::hiddenEntry() const {
    return view_.useTransparentChecked() ? view_.transparent().Tag : -1;
}

void Document::addObserver(DocumentObserver* observer) {
    observers_.push_back(observer);
}

void Document::removeObserver(DocumentObserver* observer) {
    std::erase(observers_, observer);
}

// --- Loading ---------------------------------------------------------------------------------

void Document::chooseFileToLoad(const QString& path) {
    paths_.WorkFolder = FolderOf(path);
    paths_.BaseName = LoadBaseName(path);
    paths_.ReadFilePath = path;
}

void Document::dropToolFolder() {
    paths_.ToolFolder.clear();
}

// The caption takes its name from paths_.BaseName, so chooseFileToLoad has to run before this for
// the new file's name to appear.
void Document::showContainerHeader(const ContainerInfo& container) {
    view_.setLabel(Label::HeaderSize, QStringLiteral("Size : %1 bytes").arg(container.Size));
    view_.setLabel(Label::HeaderName, QStringLiteral("Name : ") + HeaderText(container.Name));
    view_.setLabel(Label::HeaderVersion,
                   QStringLiteral("Version : ") + HeaderText(container.Version));
    view_.setLabel(Label::HeaderDate, QStringLiteral("Date : ") + HeaderText(container.Date));
    view_.setCaption(StartCaption(paths_.VersionText) + QStringLiteral(" - ") + paths_.BaseName);
}

void Document::setWasCompressed(bool compressed) {
    // The flag is part of the compile snapshot, so the budget has to be told when it flips; an
    // unchanged value costs no new computation.
    const bool changed = compressed != wasCompressed_;
    wasCompressed_ = compressed;
    // A load whose inflation fails leaves the earlier document, now counted as plain.
    if (changed && budget_)
        budget_->changed();
}

void Document::showCompression(bool compressed) {
    view_.setIndicator(compressed);
}

void Document::takeSourceFile(SourceFile file) {
    // Kept apart from source_ until loadStream runs, so a load that fails before then leaves the
    // current document tied to its own file.
    loading_ = std::move(file);
}

void Document::loadStream(Bytes stream) {
    // Set before ParseStream, which enables Save by source_.Path. The exchange also empties
    // loading_, so a later load that names no file gets an empty path and not this one.
    source_ = std::exchange(loading_, SourceFile{});
    // A new shared buffer replaces the pointer and leaves the old bytes alone, so a compile
    // snapshot taken earlier keeps the stream it was made with.
    loadedStream_ = std::make_shared<const Bytes>(std::move(stream));
    ParseStream(*loadedStream_);
    // The palette and the graphics as the reading left them, however far it got.
    takeLoadedState();
    // Called directly because the state was retaken without any move of the undo index, and the
    // caption mark and the budget depend on it.
    historyMoved();
}

// Reads in stages: palette first, then the records, then the graphics. Controls are switched off
// at the start and come back as their stage succeeds, so an early return leaves the later ones
// disabled.
void Document::ParseStream(ByteView stream) {
    // A stroke the window let run into a load ends first, as the release would end it.
    endStroke();
    for (Control control :
         {Control::GraphicsMenu, Control::ExtractPalette, Control::ResetPalette,
          Control::TessalineMenu, Control::InsertInFirmware, Control::CreateGuiFile,
          Control::ExportPaletteFile, Control::ImportPaletteFile, Control::ApplyModPack,
          Control::Save, Control::SaveAs, Control::ExportPatch, Control::ExportModPack,
          Control::CompareWith})
        view_.setEnabled(control, false);
    // What an earlier Save or Insert wrote was another document's.
    writtenImage_.reset();
    graphics_.clearCount();
    clearHistory();

    // The three early returns below show the first message without testing for one, so a reading
    // without a palette, with refused records or without graphics must carry at least one message.
    StreamReading reading = ReadBodyStream(stream);
    auto messages = reading.Messages.begin();
    if (!reading.Palette) {
        tellGraphicsLoaded();
        Show(prompts_, messages->message);
        view_.setLabel(Label::PaletteColours, QStringLiteral("Palette : 0 colours"));
        return;
    }
    // Unticked before the palette is read, because transparentEntryFound ticks the box again
    // during LoadPalette when the new palette has a flagged entry. Done afterwards, it would undo
    // that.
    tickTransparentBox(false);
    {
        // The braces limit the flag to LoadPalette, so transparentEntryFound writes its label
        // during a load but not when a later edit or undo announces a flagged entry.
        const FlagScope readingPalette(readingPalette_);
        palette_.LoadPalette(*reading.Palette);
    }
    view_.setEnabled(Control::ExtractPalette, true);
    view_.setEnabled(Control::ResetPalette, true);
    // The palette files go with the sheet: there is a palette to write or to change.
    view_.setEnabled(Control::ExportPaletteFile, true);
    view_.setEnabled(Control::ImportPaletteFile, true);
    view_.setLabel(Label::PaletteColours,
                   QStringLiteral("palette : %1 colours").arg(palette_.PaletteTop()));
    view_.setLabel(
        Label::SameColours,
        QStringLiteral("Same colours in the palette: %1").arg(palette_.SameColourCount()));

    view_.clearList();
    // Views show no line until the list is filled again: the messages below let events run.
    tellGraphicsLoaded();
    if (reading.RecordsRefused) {
        Show(prompts_, messages->message);
        return;
    }
    if (reading.Graphics.empty()) {
        Show(prompts_, messages->message);
        view_.setLabel(Label::GraphicsCount, QStringLiteral("Graphics : 0 items"));
        return;
    }
    graphics_.assign(std::move(reading.Graphics));
    const int count = graphics_.count();
    // The message iterator moves along with the positions, so messages must be sorted by graphic.
    // With messages for graphics 0, 2 and 2, position 0 shows one, position 1 none and position 2
    // both, in each case before that graphic's line is added. A message out of order would stop
    // the iterator, and those after it would not be shown.
    for (int position = 0; position < count; ++position) {
        for (; messages != reading.Messages.end() &&
               messages->graphic == static_cast<std::size_t>(position);
             ++messages)
            Show(prompts_, messages->message);
        view_.addListLine(GraphicListLine(position, graphics_.at(position).ID));
    }
    // The second notice: the first went out with the list empty, this one lets the observers pick
    // up the filled list.
    tellGraphicsLoaded();

    view_.selectLine(0);
    drawSelectedGraphic();
    if (list_ != nullptr && list_->isGraphicsPageShowing())
        list_->focusGraphicList();
    view_.setLabel(Label::GraphicsCount, QStringLiteral("Graphics : %1 items").arg(count));
    view_.setEnabled(Control::UseTransparentColour, true);
    view_.setEnabled(Control::GraphicsMenu, true);
    view_.setEnabled(Control::TessalineMenu, true);
    // A mod pack needs graphics to recognise its own by.
    view_.setEnabled(Control::ApplyModPack, true);
    // Save compiles, so it goes with Compile; it writes back to the file read.
    view_.setEnabled(Control::Save, !source_.Path.isEmpty());
    view_.setEnabled(Control::SaveAs, !source_.Path.isEmpty());
    // A comparison's graphics are offered to the gallery beside the loaded ones.
    view_.setEnabled(Control::CompareWith, true);
}

// --- Compile and write-back ------------------------------------------------------------------

void Document::buildCompiledStream() {
    compiledStream_ = CompileStream(graphics_.loaded(), palette_.RawPalette(), *loadedStream_);
    // Remembers the content the stream was built from, so that writing the stream later marks that
    // content as written, whatever has been edited in between.
    streamState_ = stateNow();
}

void Document::finishCompile(bool compress) {
    // Works on compiledStream_ as it stands, so buildCompiledStream has to run first.
    finishCompile(CompileSlot(compiledStream_, compress));
}

// The slot passed in must come from the present compiledStream_ and the present content, since
// both are recorded here as its origin. An edit between building the stream and this call would be
// counted as part of the slot. Messages come last, when the slot and its controls are already in
// place.
void Document::finishCompile(CompiledSlot compiled) {
    slotImage_ = std::move(compiled.Slot);
    slotStream_ = compiledStream_;
    slotState_ = stateNow();
    view_.setEnabled(Control::InsertInFirmware, true);
    view_.setEnabled(Control::CreateGuiFile, true);
    for (const Message& message : compiled.Messages)
        Show(prompts_, message);
}

void Document::chooseInsertTarget(const QString& path) {
    paths_.WorkFolder = FolderOf(path);
    paths_.BaseName = InsertBaseName(path);
}

// Takes the state recorded at compile time, not the current one: compile, change a colour, then
// write the file, and the colour change still counts as unwritten. Without a compile since the
// load there is no recorded state and the written state stays. historyMoved is called by hand
// because writing does not move the undo index.
void Document::markCompiledStreamWritten() {
    if (streamState_)
        writtenState_ = *streamState_;
    historyMoved();
}

void Document::markSlotImageWritten() {
    if (slotState_)
        writtenState_ = *slotState_;
    historyMoved();
}

void Document::noteImageWritten(const QString& originalPath, const QString& imagePath) {
    // Replaced by the next write and dropped by ParseStream, which also disables the two exports
    // until an image is written again.
    writtenImage_ = WrittenImage{originalPath, imagePath};
    view_.setEnabled(Control::ExportPatch, true);
    view_.setEnabled(Control::ExportModPack, true);
}

void Document::markSaved(SourceFile file) {
    source_ = std::move(file);
    markSlotImageWritten();
}

void Document::takeSavedAsName(const QString& path) {
    paths_.WorkFolder = FolderOf(path);
    paths_.BaseName = LoadBaseName(path);
    paths_.ReadFilePath = path;
    view_.setCaption(StartCaption(paths_.VersionText) + QStringLiteral(" - ") + paths_.BaseName);
}

// --- Palette and graphics --------------------------------------------------------------------

void Document::setColour(int index, DisplayColour colour) {
    const EditScope edit(*this, QStringLiteral("Colour of Entry %1").arg(index));
    palette_.SetColour(index, colour);
}

// Count labels and the graphic on screen stay; the next redraw shows the reset colours. A
// replaced graphic that points at an added colour keeps showing it.
EntryMask Document::resetPalette() {
    const EditScope edit(*this, QStringLiteral("Reset Palette"));
    return palette_.ResetPalette(graphics_.entriesInUse());
}

ImportReport Document::importPicture(const QImage& picture, bool existingColoursOnly) {
    // Runs before the scope opens, so a refused picture touches neither the staged import nor the
    // history.
    RefuseTooLargeForAGraphic(picture);
    const EditScope edit(*this, QStringLiteral("Load Graphic"));
    // Has to come before setImportPicture and the assignments to staged_, since the memento keeps
    // the staged import as it is at this moment.
    touchStaged();
    setImportPicture(picture);
    staged_.Staged = picture;
    staged_.ExistingColoursOnly = existingColoursOnly;
    // A picture taken by index adds no colours, so the set must be empty, or replaceGraphic would
    // give back entries that belong to an earlier import.
    staged_.AddedEntries.reset();
    ImportReport report;
    if (MatchesPaletteByIndex(picture, palette_)) {
        staged_.Graphic = StageByIndex(picture);
        staged_.ByIndex = true;
        report.ByIndex = true;
    } else {
        // The entries this import added are found as a difference: with 10 and 11 added before it
        // and 10, 11 and 12 afterwards, AddedEntries holds 12 alone. Earlier additions are thus
        // not given back on this import's account.
        const EntryMask addedBefore = palette_.AddedSinceLoad();
        ColourImport import = ImportByColour(picture, palette_, graphics_.entriesInUse(),
                                             {nullptr, existingColoursOnly});
        // An overflow is reported but does not stop the import; the graphic that came out is
        // staged all the same.
        if (import.Report.Overflowed)
            showPaletteOverflow();
        staged_.Graphic = std::move(import.Graphic);
        staged_.ByIndex = false;
        staged_.AddedEntries = palette_.AddedSinceLoad() & ~addedBefore;
        report = import.Report;
    }
    view_.setEnabled(Control::ReplaceGraphic, !view_.listLines().isEmpty());
    return report;
}

void Document::addColoursOf(const QImage& picture) {
    const EditScope edit(*this, QStringLiteral("Get from Directory"));
    touchStaged();
    // Replaces the import picture but not staged_.Graphic or staged_.Staged, so a later
    // replaceGraphic still uses the last picture that was staged.
    setImportPicture(picture);
    if (MatchesPaletteByIndex(picture, palette_))
        return;
    if (!AddPictureColours(picture, palette_, graphics_.entriesInUse()))
        showPaletteOverflow();
}

void Document::importPaletteColours(const std::vector<DisplayColour>& colours) {
    const EditScope edit(*this, QStringLiteral("Import Palette File"));
    // Caps the loop at the palette's size: 16 colours touch entries 0 to 15, and a list of 300
    // stops after entry 255.
    const std::size_t count = std::min(colours.size(), std::size_t{PaletteSize});
    for (std::size_t i = 0; i < count; ++i) {
        if (colours[i] != palette_.DisplayPalette()[i])
            palette_.SetColour(static_cast<int>(i), colours[i]);
    }
}

std::optional<ImportReport> Document::replaceGraphic(int position) {
    if (!graphics_.holds(position))
        return std::nullopt;
    const EditScope edit(*this, QStringLiteral("Replace Graphic %1").arg(position + 1));
    // The touch must come before putGraphic: it keeps the graphic for undo and lets the recorded
    // states note its content while that is still the old one.
    touchGraphic(position);
    touchStaged();
    const TGFX& target = graphics_.at(position);
    const bool sameSize =
        target.Width == staged_.Graphic.Width && target.Height == staged_.Graphic.Height;
    // Entries given back or reset since the staging no longer show the picture's colours.
    const bool stagedColoursHeld = (staged_.AddedEntries & ~palette_.AddedSinceLoad()).none();
    ImportReport report{staged_.ByIndex};
    // The staged graphic is used unchanged when it was taken by index, or when the sizes differ
    // and its added colours are still in place. With equal sizes a picture taken by colour is
    // mapped again, because the target's own pixels then guide the choice of indices.
    if (staged_.ByIndex || (!sameSize && stagedColoursHeld)) {
        putGraphic(position, staged_.Graphic);
    } else {
        // The staging already added the picture's colours; only those given back since come
        // again, and an overflow was reported when the picture was loaded.
        ColourImport import =
            ImportByColour(staged_.Staged, palette_, graphics_.entriesInUse(),
                           {sameSize ? &target : nullptr, staged_.ExistingColoursOnly});
        report = import.Report;
        putGraphic(position, import.Graphic);
    }
    // Must follow putGraphic, so that entriesInUse counts the new pixels and the entries they use
    // are kept. It is still inside the scope, so one undo reverts both.
    report.GivenBack = giveBackUnusedStagedEntries();
    return report;
}

std::optional<ImportReport>
Document::putPictureInPlace(int position, const QImage& picture, bool existingColoursOnly,
                            const std::array<DisplayColour, 256>* written) {
    if (!graphics_.holds(position))
        return std::nullopt;
    RefuseTooLargeForAGraphic(picture);
    const EditScope edit(*this, QStringLiteral("Replace Graphic %1").arg(position + 1));
    touchGraphic(position);
    if (MatchesPaletteByIndex(picture, palette_, written)) {
        putGraphic(position, StageByIndex(picture));
        return ImportReport{true};
    }
    const TGFX& target = graphics_.at(position);
    const bool sameSize = target.Width == picture.width() && target.Height == picture.height();
    // The target is handed over only when its size equals the picture's, since the two are then
    // comparable pixel by pixel. It refers to the held graphic, so it is read before putGraphic
    // replaces that.
    ColourImport import = ImportByColour(picture, palette_, graphics_.entriesInUse(),
                                         {sameSize ? &target : nullptr, existingColoursOnly});
    putGraphic(position, import.Graphic);
    return import.Report;
}

// Starts from a copy of the old graphic and overwrites the picture fields, so the ID and whatever
// else is not listed here carry over; RowFill is worked out afresh from the new width. Callers
// touch the graphic first, inside an open edit, or undo and the recorded states would miss the
// change.
void Document::putGraphic(int position, const TGFX& replacement) {
    TGFX replaced = graphics_.at(position);
    replaced.Height = replacement.Height;
    replaced.Width = replacement.Width;
    replaced.DataLength = replacement.DataLength;
    replaced.PixelCount = replacement.PixelCount;
    replaced.Data = replacement.Data;
    replaced.Pixels = replacement.Pixels;
    replaced.RowFill = ComputeRowFill(replaced.Width);
    graphics_.replace(position, std::move(replaced));
    tellGraphicChanged(position);
}

int Document::giveBackUnusedStagedEntries() {
    // An entry must pass all three tests. If staging added 12, 13 and 14, 13 has been given back
    // already and a graphic uses 12, then only 14 is left, and the result is 1.
    const EntryMask unused =
        staged_.AddedEntries & palette_.AddedSinceLoad() & ~graphics_.entriesInUse();
    palette_.GiveBack(unused);
    return static_cast<int>(unused.count());
}

void Document::setRawEntry(int index, std::uint32_t raw) {
    const EditScope edit(*this, QStringLiteral("Entry %1").arg(index));
    palette_.SetRawEntry(index, raw);
}

int Document::addRawEntry(std::uint32_t raw) {
    const EditScope edit(*this, QStringLiteral("Add Entry"));
    return palette_.AddRawEntry(raw, graphics_.entriesInUse());
}

void Document::restoreStagedImport(const StagedImport& staged, bool replaceEnabled) {
    const EditScope edit(*this, QStringLiteral("Load Graphic"));
    touchStaged();
    staged_.Graphic = staged.Graphic;
    setImportPicture(staged.Picture);
    view_.setEnabled(Control::ReplaceGraphic, replaceEnabled);
}

void Document::takeFolderIfNoneChosen(const QString& folder) {
    // Does nothing once a folder is known. The two cleared levels stay cleared when a later load
    // sets WorkFolder, as chooseFileToLoad does not restore them.
    if (!paths_.WorkFolder.isEmpty())
        return;
    paths_.WorkFolder = folder;
    paths_.ToolFolder.clear();
    paths_.ResourceFolder.clear();
}

void Document::setImportPicture(const QImage& picture) {
    staged_.Picture = picture;
    sink_.importPictureChanged(picture);
}

void Document::showPaletteOverflow() {
    prompts_.showError(PaletteOverflowMessage());
}

// --- Drawing ---------------------------------------------------------------------------------

bool Document::beginStroke(int position, const QString& text) {
    if (stroke_ || !graphics_.holds(position))
        return false;
    // The scope has to exist before touchStroke, which does nothing outside an open edit; the
    // stroke would then have no memento to undo with.
    stroke_ = std::make_unique<EditScope>(*this, text);
    strokePosition_ = position;
    strokeChanged_ = false;
    touchStroke(position);
    return true;
}

PixelEdit Document::strokePixels(const PixelTool& tool) {
    PixelEdit edit;
    if (!stroke_ || !graphics_.holds(strokePosition_))
        return edit;
    // The tool's result leaves through the captured edit, while the returned Shift lets the
    // graphic list adjust its use counts without counting the whole graphic again.
    graphics_.editPixels(strokePosition_, [&](TGFX& graphic) {
        edit = tool(graphic);
        return edit.Shift;
    });
    // Gathered over the whole stroke, so a last call that changes nothing does not hide an earlier
    // one that did.
    strokeChanged_ = strokeChanged_ || edit.changedAny();
    return edit;
}

void Document::endStroke() {
    if (!stroke_)
        return;
    // Closing the scope first records the step before any observer runs. The position is then
    // copied and cleared, so an observer that asks finds no open stroke.
    stroke_.reset();
    const int position = strokePosition_;
    strokePosition_ = -1;
    if (strokeChanged_ && graphics_.holds(position)) {
        graphics_.recountEntries(position);
        tellGraphicChanged(position);
    }
    // Sent even when no pixel changed, so an observer that follows strokes learns of the end in
    // either case.
    for (DocumentObserver* observer : observers_)
        observer->strokeEnded();
}

PixelEdit Document::editPixels(int position, const QString& text, const PixelTool& tool) {
    if (!beginStroke(position, text))
        return {};
    const PixelEdit edit = strokePixels(tool);
    endStroke();
    return edit;
}

void Document::touchStroke(int position) {
    // The insert comes last in the condition, so a position is marked only within an edit and for
    // a held graphic. touchGraphic shares the set, which gives a graphic one memento per edit
    // whichever of the two comes first.
    if (editDepth_ == 0 || !graphics_.holds(position) || !touchedGraphics_.insert(position).second)
        return;
    touch(std::make_unique<StrokeMemento>(*this, position));
    noteGraphicChanging(position);
}

// --- View ------------------------------------------------------------------------------------

void Document::showGraphicLabels(const TGFX& graphic) {
    view_.setLabel(Label::DataSize, QStringLiteral("Data size : %1").arg(graphic.DataLength));
    view_.setLabel(Label::UncompressedSize,
                   QStringLiteral("Uncompressed Size: %1").arg(graphic.PixelCount));
    view_.setLabel(Label::Height, QStringLiteral("Height: %1").arg(graphic.Height));
    view_.setLabel(Label::Width, QStringLiteral("Width: %1").arg(graphic.Width));
    view_.setLabel(Label::RowFill, QStringLiteral("Offset: %1").arg(graphic.RowFill));
    view_.setLabel(Label::GraphicId, QStringLiteral("ID: #") + HexId(graphic.ID));
    // The index counts from 0 and the label from 1: index 0 of 12 graphics reads "1/12".
    // currentIndex_ must be set before this, as showSelectedGraphic does.
    view_.setLabel(Label::Position,
                   QStringLiteral("%1/%2").arg(currentIndex_ + 1).arg(graphics_.count()));
}

void Document::drawSelectedGraphic() {
    if (list_ != nullptr)
        list_->drawSelectedGraphic();
    else
        showSelectedGraphic();
}

void Document::showSelectedGraphic() {
    const int position = selectedGraphic();
    if (position < 0)
        return;
    setCurrentIndex(position);
    showGraphicLabels(graphics_.at(position));
}

void Document::setUseTransparentChecked(bool checked) {
    view_.setUseTransparentChecked(checked);
    noteHiddenEntry();
}

void Document::setTransparentSelection(int tag, DisplayColour colour) {
    view_.setTransparent({colour, tag});
    noteHiddenEntry();
}

void Document::swatchChanged(int index, DisplayColour colour) {
    sink_.swatchChanged(index, colour, QString::fromStdString(HintText(colour)));
    // The palette announces every entry when it is put back; only changes go on.
    auto& told = toldColours_[static_cast<std::size_t>(index)];
    // The swatch above is sent for each announcement, but observers hear only of a colour that
    // differs from the last one told, which spares them needless redraws when a whole palette is
    // put back.
    if (told == colour)
        return;
    told = colour;
    EntryMask entry;
    entry.set(static_cast<std::size_t>(index));
    tellEntriesChanged(entry);
}

// An entry flagged transparent takes the selection; the last one found wins.
void Document::transparentEntryFound(int index, DisplayColour colour) {
    // The selection is set before the tick. From an unticked box the observers then hear once, of
    // the right entry; the other way round they would first be told of the entry selected earlier.
    setTransparentSelection(index, colour);
    tickTransparentBox(true);
    if (readingPalette_)
        view_.setLabel(Label::DataSize, QStringLiteral("Transparence"));
}

// --- Undo ------------------------------------------------------------------------------------

void Document::beginEdit(const QString& text) {
    // Scopes may nest, and only the outermost starts a step. An inner one raises the depth from 1
    // to 2 and returns, so its text is dropped and its changes join the outer step.
    if (editDepth_++ > 0)
        return;
    editText_ = text;
    editParts_.clear();
    touchedGraphics_.clear();
    stagedTouched_ = false;
    // These two are kept up front for any edit, so verbs need to touch only graphics and the
    // staged import themselves.
    touch(std::make_unique<PaletteMemento>(*this));
    touch(std::make_unique<TransparentMemento>(*this));
}

void Document::endEdit() noexcept {
    if (--editDepth_ > 0)
        return;
    try {
        std::vector<std::unique_ptr<EditMemento>> changed;
        // settle decides whether a part really changed; those that did not are dropped, and if
        // none is left no step is recorded. An edit that sets a value to what it was thus leaves
        // the undo list alone.
        for (std::unique_ptr<EditMemento>& part : editParts_)
            if (part->settle(*this))
                changed.push_back(std::move(part));
        editParts_.clear();
        if (changed.empty())
            return;
        history_.record(std::make_unique<EditStep>(
            *this, editText_, std::make_shared<EditChange>(std::move(changed))));
    } catch (const std::exception&) {
        history_.clear();
        editParts_.clear();
        try {
            showStatus(QStringLiteral("Not enough memory to keep the edit's undo step: the "
                                      "edit is made, and nothing before it can be undone."));
        } catch (...) {
            // Memory is short even for the message; the edit and the emptied history stand.
        }
    }
}

void Document::touch(std::unique_ptr<EditMemento> part) {
    editParts_.push_back(std::move(part));
}

void Document::touchGraphic(int position) {
    if (editDepth_ == 0 || !graphics_.holds(position) || !touchedGraphics_.insert(position).second)
        return;
    touch(std::make_unique<GraphicPartMemento>(*this, position));
    noteGraphicChanging(position);
}

void Document::touchStaged() {
    if (editDepth_ == 0 || stagedTouched_)
        return;
    stagedTouched_ = true;
    touch(std::make_unique<StagedMemento>(*this));
}

void Document::swapEdit(const std::vector<std::unique_ptr<EditMemento>>& parts) {
    // Finds the lowest position among the swapped graphics: a step that holds graphics 7 and 3
    // brings 3 on screen. With no graphic in the step the selection stays and is drawn again, as
    // its colours may have changed.
    std::optional<int> shown;
    for (const std::unique_ptr<EditMemento>& part : parts) {
        part->swap(*this);
        const std::optional<int> position = part->graphicPosition();
        if (position && (!shown || *position < *shown))
            shown = position;
    }
    // The graphic on screen shows the restored state; a replaced graphic comes back on screen.
    if (shown && graphics_.holds(*shown))
        view_.selectLine(*shown);
    drawSelectedGraphic();
}

void Document::clearHistory() {
    history_.clear();
    // Retaken after the history is emptied, so the content at this point becomes the new baseline
    // for edits.
    takeLoadedState();
    historyMoved();
}

void Document::historyMoved() {
    view_.setUnwrittenEdits(hasUnwrittenEdits());
    // Every load, edit, undo and redo moves the history or starts it again.
    if (budget_)
        budget_->changed();
}

std::optional<CompileSnapshot> Document::compileSnapshot() const {
    // With no graphics there is nothing to compile, and the budget gets no snapshot.
    if (graphics_.count() == 0)
        return std::nullopt;
    return CompileSnapshot{graphics_.shared(), palette_.RawPalette(), loadedStream_,
                           wasCompressed_};
}

void Document::takeLoadedState() {
    loadedState_ = stateNow();
    writtenState_ = loadedState_;
    // Forgets what the compile outputs were built from, so marking one as written has no effect
    // until the next compile.
    streamState_.reset();
    slotState_.reset();
}

// Must run before the graphic changes, since it hands the present content to all the states that
// exist. stateNow takes the palette alone, so this call is how a state learns of a graphic's
// earlier content.
void Document::noteGraphicChanging(int position) {
    if (!graphics_.holds(position))
        return;
    const TGFX& now = graphics_.at(position);
    for (WrittenState* state : {&loadedState_, &writtenState_})
        state->graphicChanging(position, now);
    for (std::optional<WrittenState>* state : {&streamState_, &slotState_})
        if (*state)
            (*state)->graphicChanging(position, now);
}

WrittenState Document::stateNow() const {
    WrittenState state;
    state.take(palette_.RawPalette());
    return state;
}

// --- Observers -------------------------------------------------------------------------------

void Document::tickTransparentBox(bool checked) {
    view_.tickTransparentBox(checked);
    noteHiddenEntry();
}

// The pixels of the entry hidden before and of the one hidden now show another colour.
void Document::noteHiddenEntry() {
    const int hidden = hiddenEntry();
    if (hidden == toldHidden_)
        return;
    // Covers both the old and the new entry, leaving out -1: from none to 5 gives {5}, from 5 to 9
    // gives {5, 9}, and from 9 to none gives {9}.
    EntryMask entries;
    for (const int entry : {toldHidden_, hidden})
        if (entry >= 0 && entry < PaletteSize)
            entries.set(static_cast<std::size_t>(entry));
    toldHidden_ = hidden;
    tellEntriesChanged(entries);
}

void Document::tellGraphicsLoaded() {
    // The loop walks observers_ itself, here and in the other notices, so an observer must not add
    // or remove observers while it is being told.
    for (DocumentObserver* observer : observers_)
        observer->graphicsLoaded();
}

void Document::tellGraphicChanged(int position) {
    for (DocumentObserver* observer : observers_)
        observer->graphicChanged(position);
}

void Document::tellEntriesChanged(const EntryMask& entries) {
    for (DocumentObserver* observer : observers_)
        observer->entriesChanged(entries);
}

} // namespace tessaline
