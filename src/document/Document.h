#pragma once

#include "document/UserInterface.h"
#include "document/ViewItems.h"
#include "formats/Bytes.h"
#include "image/DisplayColour.h"
#include "image/EntryUseCounts.h"
#include "image/Graphic.h"
#include "image/Palette.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

namespace tessaline {

// The entry whose pixels the viewer can hide, and its sample.
struct TransparentSelection {
    DisplayColour Colour = 0x00FFFFFF;
    int Tag = 0;
};

// The one open document: where it came from, the loaded stream, graphics, palette, the
// staged import and the compile outputs, together with the view state its commands set.
// Loading overwrites it field by field; it is never reset as a whole. Commands throw Error
// (or let std::bad_alloc escape); the caller reports through RunCommand.
class Document : private PaletteListener {
public:
    explicit Document(UserInterface& ui);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() override;

    // --- Where the document came from and where outputs go ---------------------------
    QString WorkFolder;
    QString BaseName;
    QString ToolFolder = QStringLiteral("Tessaline/"); // once emptied, empty for the run
    QString ResourceFolder = QStringLiteral("Ressource/");
    QString PaletteFolder = QStringLiteral("Pallete/");
    QString PictureFolder = QStringLiteral("Picture/");
    QString VersionText = QStringLiteral("0.6");
    // The file last chosen for loading, also when its load then failed: outputs that would
    // land on it ask first.
    QString ReadFilePath;

    // --- Loaded content -------------------------------------------------------------
    Bytes LoadedStream;
    bool WasCompressed = false;
    TTGFX Graphics;
    int GraphicCount = 0; // walk the graphics by this, Graphics may hold more
    int CurrentIndex = 0;

    // --- Compile outputs ------------------------------------------------------------
    Bytes CompiledStream;
    Bytes SlotImage;

    // --- Staged import --------------------------------------------------------------
    TGFX ImportedGraphic;
    QImage ImportPicture;

    // --- Viewer state the commands share with the window ----------------------------
    // Set while the document ticks or unticks "Use Tranparent Color :"; the box's
    // handler then must not redraw.
    bool SuppressTransparentClick = false;
    TransparentSelection Transparent;

    tessaline::Palette& palette() { return palette_; }
    const tessaline::Palette& palette() const { return palette_; }
    UserInterface& ui() { return ui_; }

    // --- View state -----------------------------------------------------------------
    const QString& LabelText(Label label) const;
    const QString& Caption() const { return caption_; }
    bool CompressionIndicatorGreen() const { return indicatorGreen_; }
    // The command's own state; a menu item also needs its menu (see IsAvailable).
    bool IsEnabled(Control command) const;
    bool IsAvailable(Control command) const;
    bool UseTransparentChecked() const { return useTransparent_; }
    bool CheckSharedColour() const { return checkSharedColour_; }
    const QStringList& ListLines() const { return listLines_; }
    // Sends every piece of view state to the interface, e.g. right after the window exists.
    void PublishViewState();

    // Changes the window makes on the user's behalf.
    void SetUseTransparentChecked(bool checked);                 // user clicked the box
    void SetCheckSharedColour(bool checked);                     // "Check shared color" toggled
    void SetTransparentSelection(int tag, DisplayColour colour); // right click on a swatch
    void SetColour(int index, DisplayColour colour);             // colour dialog confirmed
    // The document's part of drawing: the list position on screen, and the graphic labels
    // (lblIndex from CurrentIndex as it is when called).
    void SetCurrentIndex(int position) { CurrentIndex = position; }
    void ShowGraphicLabels(const TGFX& graphic);
    // Both of the above for the line selected in the list, without any pixels: for
    // interfaces that have no viewer. Does nothing when no valid line is selected.
    void ShowSelectedGraphic();
    // The selected list line when it names a graphic of Graphics, else -1.
    int SelectedGraphic() const;
    // True when a graphic other than the one at position current holds byte index anywhere
    // in its Pixels, fill bytes included.
    bool ColourUsedElsewhere(int current, int index) const;
    // Which entries the Pixels of the first GraphicCount graphics hold, fill bytes included.
    EntryMask EntriesInUse() const { return entryUse_.inUse(); }
    // Opens the colour dialog preset to entry index; on confirm sets it and redraws.
    bool EditColourEntry(int index);

    // --- Loading --------------------------------------------------------------------
    void mnuLoadFirmwareClick();
    void LoadFile(const QString& path); // the drop handler and the tool call this too
    void ParseStream(ByteView stream);

    // --- Compile and write-back -----------------------------------------------------
    void mnuScriptCompileClick();
    Bytes BuildCompiledStream() const;
    // Slot image around CompiledStream, compressed or not.
    Bytes BuildSlotImage(bool compress) const;
    // The remaining steps of Compile once CompiledStream is built and written.
    void FinishCompile(bool compress);
    QString TestCopyPath() const;
    void mnuScriptInsertClick();
    void InsertInFirmware(const QString& firmwarePath);
    QString InsertedFirmwarePath() const; // from the current WorkFolder and BaseName
    void mnuCreateGUIfileClick();
    QString GuiFilePath() const;

    // --- Picture import and replacement ---------------------------------------------
    void cmdLoadGFXClick();
    // Refuses, with nothing changed, a picture too large for a graphic.
    void LoadGraphicFrom(const QString& picturePath);
    void SetImportPicture(const QImage& picture);
    void AddPictureColours();
    void StageImport();
    void cmdGFXReplaceClick();
    // Puts the staged graphic at list position; asks when the sizes differ. Returns
    // whether the graphic was replaced. Does not draw.
    bool ReplaceGraphic(int position);
    void GetfromDirectory1Click();
    // Grows the palette from every ".bmp" of the folder the chosen file lies in.
    void GetFromDirectory(const QString& chosenFilePath);

    // --- Palette ----------------------------------------------------------------------
    void mnuPLTResetClick();
    void ResetPalette();

    // --- Bitmap export and extraction -----------------------------------------------
    void mnuPLTExtractClick();
    QString ExtractPalette(); // returns the path written
    QImage MakePaletteSheet() const;
    void mnuGFXExtractClick();
    QImage MakeGraphicBitmap(int index) const;
    void ExtractTessalineClick();
    QString PaletteOutputFolder() const; // WorkFolder + ToolFolder + ResourceFolder + ...
    QString PictureOutputFolder() const;
    QString ExtractedStreamPath() const; // WorkFolder + ToolFolder + BaseName + ".GUI"

private:
    void swatchChanged(int index, DisplayColour colour) override;
    void transparentEntryFound(int index, DisplayColour colour) override;

    void setLabel(Label label, const QString& text);
    void setCaption(const QString& caption);
    void setIndicator(bool compressed);
    void setEnabled(Control command, bool enabled);
    void tickTransparentBox(bool checked); // under SuppressTransparentClick
    void clearList();
    void addListLine(const QString& line);
    void createOutputLevels(const QString& lastLevel);

    UserInterface& ui_;
    tessaline::Palette palette_;
    std::array<QString, LabelCount> labels_;
    std::array<bool, ControlCount> enabled_{};
    QString caption_;
    bool indicatorGreen_ = false;
    bool useTransparent_ = false;
    bool checkSharedColour_ = true;
    QStringList listLines_;
    bool readingPalette_ = false; // LoadPalette of a stream reading is running
    EntryUseCounts entryUse_;     // of the first GraphicCount graphics
};

} // namespace tessaline
