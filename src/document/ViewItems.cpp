/*
 * Turns the Label and Control enumerators into control names, starting texts, starting enabled
 * states and parent menus by looking them up in two constant tables. An enumerator's numeric value
 * is its row, so the enums in the header and the rows here must be changed together and kept in
 * the same order. The lookups check no bounds and keep no state, so they can be called in any
 * order.
 */
#include "document/ViewItems.h"

#include <array>

namespace tessaline {

namespace {

// A row left out in the middle still compiles: later labels take their neighbour's texts and the
// last row holds null pointers.
struct LabelInfo {
    const char* name;
    // Decoded as Latin-1, one character a byte, so a UTF-8 character outside ASCII would come out
    // as several.
    const char* startText;
};

// In the order of the Label enumerators.
constexpr std::array<LabelInfo, LabelCount> Labels{{
    {"lblName", "Name : "},
    {"lblVersion", "Version :"},
    {"lblDate", "Date :"},
    {"lblSize", "Size : "},
    {"lblPLTNumColor", "Palette : 0 colours"},
    {"lblGFXNum", "Graphics : 0 items"},
    {"lblDataSize", "Data Size: 0"},
    {"lblUncompressedDataSize", "Uncompressed Data Size: 0"},
    {"lblHeight", "Height : 0"},
    {"lblWidth", "Width : 0"},
    {"lblID", "Graphic ID :  #000000"},
    {"lblOffset", "Offset:  0"},
    {"lblIndex", "0/0"},
    {"lblSameColourInPLT", "Same colours in the palette :  0"},
}};

struct CommandInfo {
    const char* name;
    bool startEnabled;
    // Empty for the top-level menus and also for the buttons and the check box, which sit in no
    // menu.
    std::optional<Control> menu;
};

// In the order of the Control enumerators. Items whose menu is switched as a whole are
// enabled within their menu from the start.
const std::array<CommandInfo, ControlCount> Commands{{
    {"mnuFile", true, std::nullopt},
    {"mnuLoadFirmware", true, Control::FileMenu},
    {"mnuSave", false, Control::FileMenu},
    {"mnuSaveAs", false, Control::FileMenu},
    {"mnuExportPatch", false, Control::FileMenu},
    {"mnuExportModPack", false, Control::FileMenu},
    {"mnuApplyModPack", false, Control::FileMenu},
    {"mnuCompareWith", false, Control::FileMenu},
    {"mnuExit", true, Control::FileMenu},
    {"mnuPalette", true, std::nullopt},
    {"mnuPLTExtract", false, Control::PaletteMenu},
    {"mnuPLTReset", false, Control::PaletteMenu},
    {"GetfromDirectory1", true, Control::PaletteMenu},
    {"mnuChecksharedcolor", true, Control::PaletteMenu},
    {"mnuPLTExportFile", false, Control::PaletteMenu},
    {"mnuPLTImportFile", false, Control::PaletteMenu},
    {"mnuGFX", false, std::nullopt},
    {"mnuGFXExtract", true, Control::GraphicsMenu},
    {"mnuGFXExtractIndexed", true, Control::GraphicsMenu},
    {"mnuScript", false, std::nullopt},
    {"mnuScriptCompile", true, Control::TessalineMenu},
    {"mnuScriptInsert", false, Control::TessalineMenu},
    {"mnuCreateGUIfile", false, Control::TessalineMenu},
    {"ExtractTessaline", true, Control::TessalineMenu},
    {"mnuHelp", true, std::nullopt},
    {"mnuHelpAbout", true, Control::HelpMenu},
    {"cmdLoadGFX", true, std::nullopt},
    {"cmdGFXReplace", false, std::nullopt},
    {"chkUseTranColor", false, std::nullopt},
    {"cmdBefore", true, std::nullopt},
    {"cmdAfter", true, std::nullopt},
}};

} // namespace

// The name can't be derived from the enumerator: RowFill gives "lblOffset".
QString LabelName(Label label) {
    return QString::fromLatin1(Labels[static_cast<std::size_t>(label)].name);
}

QString ControlName(Control command) {
    return QString::fromLatin1(Commands[static_cast<std::size_t>(command)].name);
}

// GraphicsCount has the value 5, so it takes the sixth row, "Graphics : 0 items".
QString LabelStartText(Label label) {
    return QString::fromLatin1(Labels[static_cast<std::size_t>(label)].startText);
}

// Gives the item's own flag without its menu's: ExtractGraphics is true although GraphicsMenu,
// which holds it, starts false.
bool ControlStartEnabled(Control command) {
    return Commands[static_cast<std::size_t>(command)].startEnabled;
}

std::optional<Control> ParentMenu(Control command) {
    return Commands[static_cast<std::size_t>(command)].menu;
}

// The version text goes in unchanged, and an empty one leaves both separators standing.
QString StartCaption(const QString& versionText) {
    return QStringLiteral("Tessaline Editor - ") + versionText +
           QStringLiteral(" -  by Kelmor from Vantrell Team");
}

} // namespace tessaline
