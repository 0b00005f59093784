#pragma once

#include "document/DocumentObserver.h"
#include "document/DocumentPaths.h"
#include "document/EditHistory.h"
#include "document/EditMemento.h"
#include "document/GraphicListView.h"
#include "document/PictureImport.h"
#include "document/PixelTools.h"
#include "document/Prompts.h"
#include "document/SlotBudget.h"
#include "document/SourceFile.h"
#include "document/StagedImport.h"
#include "document/ViewSink.h"
#include "document/ViewState.h"
#include "document/WrittenState.h"
#include "formats/Bytes.h"
#include "formats/SectionContainer.h"
#include "image/GraphicList.h"
#include "image/Palette.h"
#include "image/StreamCompiling.h"

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tessaline {

// The one open document: where it came from, the loaded stream, the graphics and the palette,
// the staged import, the compile outputs, and the history of its edits. Front ends read it
// through the const accessors and change it only through the verbs below; the commands
// (document/commands/) ask the user and then call them.
//
// Loading overwrites it part by part; it is never reset as a whole. Every change of view
// state is passed on to the face's ViewSink, and of the list to its GraphicListView, as it
// happens; the routines it runs show their own messages through Prompts ("No palette!", the
// palette overflow). Verbs throw Error (or let std::bad_alloc escape); the caller reports
// through RunCommand.
class EditScope;

class Document : private PaletteListener {
public:
    // A document whose view goes nowhere (the command-line tool, the harnesses): only its
    // boxes are shown.
    explicit Document(Prompts& prompts);
    // A document a face shows: its view state goes to view, its list to list.
    Document(Prompts& prompts, ViewSink& view, GraphicListView& list);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() override;

    // --- What it holds --------------------------------------------------------------------
    const DocumentPaths& paths() const { return paths_; }
    const Bytes& loadedStream() const { return *loadedStream_; } // as loaded, inflated
    bool wasCompressed() const { return wasCompressed_; }
    const GraphicList& graphics() const { return graphics_; }
    const Palette& palette() const { return palette_; }
    const StagedImport& staged() const { return staged_; }
    const Bytes& compiledStream() const { return compiledStream_; }
    const Bytes& slotImage() const { return slotImage_; }
    // The stream SlotImage was built from: CompiledStream as of the Compile that built it,
    // which a later Compile whose test copy failed has replaced.
    const Bytes& slotStream() const { return slotStream_; }
    // The file the loaded section came from, as Save writes it back.
    const SourceFile& sourceFile() const { return source_; }
    // The image the last Save or Insert wrote since the load, with the file it was made from.
    const std::optional<WrittenImage>& writtenImage() const { return writtenImage_; }
    const ViewState& view() const { return view_; }
    // The list position of the graphic on screen.
    int currentIndex() const { return currentIndex_; }
    // The selected list line (ViewState::selectedLine) when it names a graphic held, else -1.
    int selectedGraphic() const;
    // The graphics that have a list line: those held, from the first, while the list shows
    // them (a stream reading that refused its records empties the list and keeps them).
    int listedGraphics() const;

    // The raw palette or a graphic differs from what an output last wrote (or from what was
    // loaded): the caption then ends in " *", and a load or Exit asks first. Steps that touch
    // only the staged import or the view are no such difference.
    bool hasUnwrittenEdits() const;
    // The raw palette or a graphic differs from what was loaded.
    bool hasEditsSinceLoad() const;
    // The pixels or the size of the graphic at a list position differ from what was loaded.
    bool graphicChangedSinceLoad(int position) const;
    // The entry whose pixels show black, the see-through colour: the transparent-colour
    // selection while "Use Tranparent Color :" is ticked, else -1.
    int hiddenEntry() const;
    // The Edit menu's actions are made from it; the document alone pushes steps.
    QUndoStack& undoStack() { return history_.stack(); }
    EditHistory& history() { return history_; }

    // Sends every piece of view state to the interface, e.g. right after the window exists.
    void publishViewState() { view_.publish(); }

    // Views that follow the graphics and the colours they show (DocumentObserver). An observer
    // removes itself before it goes.
    void addObserver(DocumentObserver* observer);
    void removeObserver(DocumentObserver* observer);

    // --- Loading -----------------------------------------------------------------------------
    // The file chosen for loading: WorkFolder, BaseName (cut before its first "." and then
    // before "_GUI") and the file that was read.
    void chooseFileToLoad(const QString& path);
    // A bare stream or bare container drops the "Tessaline/" level for the rest of the run.
    void dropToolFolder();
    // The header labels and the caption of a container being loaded.
    void showContainerHeader(const ContainerInfo& container);
    void setWasCompressed(bool compressed);
    void showCompression(bool compressed); // the indicator: green for a compressed body
    // The file a load is about to read its stream from; it becomes the document's file once
    // loadStream runs.
    void takeSourceFile(SourceFile file);
    // LoadedStream, then ParseStream. Clears the edit history: what was loaded is what is
    // written.
    void loadStream(Bytes stream);

    // --- Compile and write-back --------------------------------------------------------------
    void buildCompiledStream();                // CompiledStream from the graphics and the palette
    void finishCompile(bool compress);         // SlotImage, Insert and Create GUI file enabled
    void finishCompile(CompiledSlot compiled); // the same with a slot already built from it
    // The firmware chosen for insertion: WorkFolder, and BaseName cut before its first ".".
    void chooseInsertTarget(const QString& path);
    // An output now holds CompiledStream ("Create GUI file"), or SlotImage (Insert): the
    // state they were built from counts as written.
    void markCompiledStreamWritten();
    void markSlotImageWritten();
    // Insert or Save wrote an image made from the file at originalPath: Export Patch and
    // Export Mod Pack describe it from now on.
    void noteImageWritten(const QString& originalPath, const QString& imagePath);
    // Save and Save As wrote the state of the last Compile into file.Path: it counts as
    // written, and that file is the document's file. Save As first makes its path the
    // document's name: WorkFolder, BaseName (cut as a load cuts it), the file that was read,
    // and the caption.
    void markSaved(SourceFile file);
    void takeSavedAsName(const QString& path);

    // --- Palette and graphics: each call one undo step, unless it changed nothing -----------
    void setColour(int index, DisplayColour colour);
    // Palette > "&Reset": every entry as loaded, except those AddColour filled since the load
    // that a graphic now uses, which keep their colour. Returns the entries kept.
    EntryMask resetPalette();
    // "Load Graphic": the picture becomes the import picture, its new colours are added and
    // it is staged. A picture too large for a graphic is refused before anything changes. A
    // palette picture that matches the palette (MatchesPaletteByIndex) is staged by index
    // instead, and adds no colour. With existingColoursOnly no colour is added: each takes the
    // nearest opaque entry. Says how the picture was taken.
    ImportReport importPicture(const QImage& picture, bool existingColoursOnly = false);
    // "&Get from Directory", for one of its bitmaps: the import picture and its colours only;
    // a palette picture that matches the palette adds none.
    void addColoursOf(const QImage& picture);
    // Palette > "Import Palette F&ile…", build --palette: entry i takes colours[i], for each i
    // below the count of colours (at most 256). An entry whose colour changes is set as the
    // colour dialog sets it (the flag kept); an entry already showing its colour keeps its raw
    // value, since the conversions are lossy and a palette exported and read back unchanged
    // must not drift. PaletteTop and NextFree stay.
    void importPaletteColours(const std::vector<DisplayColour>& colours);
    // Puts the staged graphic at the list position, keeping its ID; nullopt when no graphic is
    // held there. Does not draw. A picture staged by colour is mapped again against the graphic
    // it replaces (see ColourRules), and the entries its "Load Graphic" added that no graphic
    // uses afterwards are given back in the same step (the report counts them).
    std::optional<ImportReport> replaceGraphic(int position);
    // build --graphics and Graphics > "Load &Folder…": the picture straight in place of the
    // graphic at the list position, by the rules of "Load Graphic" and "Replace by inserted
    // Graphic", without staging it: only the colours of the pixels that do not keep their index
    // are added. nullopt when no graphic is held there. Does not draw, and leaves telling of a
    // palette overflow (the report's Overflowed) to its caller, which may put many pictures.
    // A palette picture is also taken by index when its table shows the colours written (a
    // file the program wrote for an outside editor before the palette was edited).
    std::optional<ImportReport>
    putPictureInPlace(int position, const QImage& picture, bool existingColoursOnly,
                      const std::array<DisplayColour, 256>* written = nullptr);
    // A stored entry brought back as it was stored elsewhere (Palette::SetRawEntry), and one
    // added where "Load Graphic" would add a colour, passing over the entries the graphics use;
    // the entry it took, or -1 when the palette is full.
    void setRawEntry(int index, std::uint32_t raw);
    int addRawEntry(std::uint32_t raw);
    // The import as it was before a command that staged pictures of its own, with the enabled
    // state of "Replace by inserted Graphic" that went with it.
    void restoreStagedImport(const StagedImport& staged, bool replaceEnabled);
    // "&Get from Directory" before anything was loaded takes the folder for its outputs and
    // drops the "Tessaline/" and "Ressource/" levels.
    void takeFolderIfNoneChosen(const QString& folder);

    // --- Drawing: the Draw menu's tools on a graphic's pixels, in place ---------------------
    // A tool's change to the pixels (document/PixelTools.h), saying what it changed.
    using PixelTool = std::function<PixelEdit(TGFX&)>;
    // A stroke, from a press to its release, is one undo step named text ("Pencil", "Fill")
    // on the graphic at a list position. Refused (false) while a stroke is open or where no
    // graphic is held. Other verbs called while it is open join its step: the window allows
    // no other edit until the release.
    bool beginStroke(int position, const QString& text);
    // The tool on the stroke's graphic: its pixels change, never its sizes, Data or the
    // length of Pixels, so "Data size" keeps its value until Compile. The use counts follow
    // at once; the observers are told at the release. Nothing without an open stroke.
    PixelEdit strokePixels(const PixelTool& tool);
    // The release: the step is recorded (none when no pixel changed), then the observers are
    // told the graphic changed and that the stroke ended. Nothing without an open stroke.
    void endStroke();
    bool strokeOpen() const { return stroke_ != nullptr; }
    // The list position the open stroke draws on, else -1.
    int strokeGraphic() const { return stroke_ ? strokePosition_ : -1; }
    // A stroke of one change: Replace Entry, the flips. Nothing while a stroke is open.
    PixelEdit editPixels(int position, const QString& text, const PixelTool& tool);

    // --- View --------------------------------------------------------------------------------
    void setCurrentIndex(int position) { currentIndex_ = position; }
    // The program selects a list line; the list shows it, nothing is drawn.
    void selectLine(int line) { view_.selectLine(line); }
    // The user moved the list's selection, which the list shows already. Told as it happens,
    // also while a drawing lets events run.
    void listSelectionChanged(int line) { view_.takeUserSelection(line); }
    // The graphic of the selected line drawn, by the face's list when it has one; otherwise
    // its position and labels only (showSelectedGraphic).
    void drawSelectedGraphic();
    // The status line's "what just happened" ("Wrote PATH ..."): see ViewSink::showStatus.
    void showStatus(const QString& text) { sink_.showStatus(text); }
    // The graphics that share an entry whose edit was just refused, "" for none: a field of its
    // own beside the status line's message, which it leaves alone.
    void showSharedEntry(const QString& text) { sink_.sharedEntryShown(text); }
    // A file whose load found a section, before its messages (the recent files).
    void sectionFileLoaded(const QString& path) { sink_.sectionFileLoaded(path); }
    // A file Save As wrote, which is now the document's (the recent files too).
    void sectionFileSaved(const QString& path) { sink_.sectionFileSaved(path); }
    // The graphic labels, lblIndex from the current index.
    void showGraphicLabels(const TGFX& graphic);
    // Both of the above for the selected line, without pixels: for faces without a viewer.
    void showSelectedGraphic();
    void setUseTransparentChecked(bool checked);
    void setCheckSharedColour(bool checked) { view_.setCheckSharedColour(checked); }
    void setExistingColoursOnly(bool checked) { view_.setExistingColoursOnly(checked); }
    void setTransparentSelection(int tag, DisplayColour colour);

private:
    friend class EditScope;
    friend class EditStep;

    void ParseStream(ByteView stream);
    void setImportPicture(const QImage& picture);
    void showPaletteOverflow();
    // The graphic at position becomes replacement, keeping its ID.
    void putGraphic(int position, const TGFX& replacement);
    // Gives back the entries the staged import's "Load Graphic" added that no graphic uses;
    // returns how many.
    int giveBackUnusedStagedEntries();

    // Undo: the outermost scope keeps the state before, and pushes a step at its end.
    // Registers the parts every edit may change: the palette and the transparent selection.
    void beginEdit(const QString& text);
    // Never throws, as a scope's end runs in a destructor: when memory runs out storing the
    // step, the edit stays made, the history is emptied (its steps would no longer lead back)
    // and the status line says so.
    void endEdit() noexcept;
    // The part is about to change in the open edit: keeps its memento, once per edit.
    void touchGraphic(int position);
    void touchStaged();
    void touchStroke(int position);
    void touch(std::unique_ptr<EditMemento> part);
    // Swaps a step's mementos in (EditStep), then shows the state they give.
    void swapEdit(const std::vector<std::unique_ptr<EditMemento>>& parts);
    void clearHistory();
    void historyMoved();
    // What is loaded counts as written; the compile outputs describe another document.
    void takeLoadedState();
    void noteGraphicChanging(int position);
    WrittenState stateNow() const;

    Document(Prompts& prompts, ViewSink* view, GraphicListView* list);

    // What the observers are told.
    void tickTransparentBox(bool checked);
    void noteHiddenEntry();
    void tellGraphicsLoaded();
    void tellGraphicChanged(int position);
    void tellEntriesChanged(const EntryMask& entries);

    void swatchChanged(int index, DisplayColour colour) override;
    void transparentEntryFound(int index, DisplayColour colour) override;

    Prompts& prompts_;
    ViewSink noView_; // the sink of a document no face shows
    ViewSink& sink_;
    GraphicListView* list_; // null when no face lists the graphics
    DocumentPaths paths_;
    ViewState view_;
    std::shared_ptr<const Bytes> loadedStream_ = std::make_shared<const Bytes>();
    bool wasCompressed_ = false;
    GraphicList graphics_;
    int currentIndex_ = 0;
    Palette palette_;
    StagedImport staged_;
    Bytes compiledStream_;
    Bytes slotImage_;
    Bytes slotStream_;
    SourceFile source_;
    SourceFile loading_; // the file of the load under way, until its stream is read
    std::optional<WrittenImage> writtenImage_;
    bool readingPalette_ = false; // LoadPalette of a stream reading is running

    std::vector<DocumentObserver*> observers_;
    std::array<DisplayColour, 256> toldColours_{}; // the colours the observers know
    int toldHidden_ = -1;                          // the hidden entry they know

    EditHistory history_;
    QMetaObject::Connection historyWatch_;
    int editDepth_ = 0;
    QString editText_;
    std::vector<std::unique_ptr<EditMemento>> editParts_; // of the open edit
    std::set<int> touchedGraphics_;                       // positions, in the open edit
    bool stagedTouched_ = false;                          // in the open edit

    class PaletteMemento;
    class TransparentMemento;
    class StagedMemento;
    class GraphicPartMemento;
    class StrokeMemento;
    WrittenState loadedState_;
    WrittenState writtenState_;               // what an output last wrote, else what was loaded
    std::optional<WrittenState> streamState_; // what CompiledStream was built from
    std::optional<WrittenState> slotState_;   // what SlotImage was built from

    // Only for a document a face shows: the tool and the harnesses never compute it.
    std::unique_ptr<SlotBudget> budget_;
    std::optional<CompileSnapshot> compileSnapshot() const;
    std::unique_ptr<EditScope> stroke_; // the step of the open stroke
    int strokePosition_ = -1;
    bool strokeChanged_ = false; // a pixel of the open stroke changed
};

} // namespace tessaline
