#pragma once

#include <QString>
#include <optional>

namespace tessaline {

// The labels whose texts the document sets. The window finds each one's control by the name
// LabelName gives.
enum class Label {
    HeaderName,
    HeaderVersion,
    HeaderDate,
    HeaderSize,
    PaletteColours,
    GraphicsCount,
    DataSize,
    UncompressedSize,
    Height,
    Width,
    GraphicId,
    RowFill,
    Position,
    SameColours,
};
inline constexpr int LabelCount = static_cast<int>(Label::SameColours) + 1;

// Every menu, menu item, button and check box whose enabled state the document keeps; the
// window finds each one's control by the name ControlName gives.
enum class Control {
    FileMenu,
    LoadFile,
    Save,
    SaveAs,
    ExportPatch,
    ExportModPack,
    ApplyModPack,
    CompareWith,
    Exit,
    PaletteMenu,
    ExtractPalette,
    ResetPalette,
    GetFromDirectory,
    CheckSharedColour,
    ExportPaletteFile,
    ImportPaletteFile,
    GraphicsMenu,
    ExtractGraphics,
    ExtractIndexedGraphics,
    TessalineMenu,
    Compile,
    InsertInFirmware,
    CreateGuiFile,
    ExtractTessaline,
    HelpMenu,
    About,
    LoadGraphic,
    ReplaceGraphic,
    UseTransparentColour,
    PreviousGraphic,
    NextGraphic,
};
inline constexpr int ControlCount = static_cast<int>(Control::NextGraphic) + 1;

// The control name, e.g. "lblGFXNum" or "mnuScriptInsert" (for printing and diagnostics).
QString LabelName(Label label);
QString ControlName(Control control);

// The designed texts and states the window starts with.
QString LabelStartText(Label label);
bool ControlStartEnabled(Control control);

// The menu an item sits in, for the items of menus that are switched as a whole.
std::optional<Control> ParentMenu(Control control);

QString StartCaption(const QString& versionText);

} // namespace tessaline
