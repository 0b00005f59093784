#include "document/ViewItems.h"

#include <array>

namespace tessaline {

namespace {

struct LabelInfo {
    const char* name;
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
    std::optional<Command> menu;
};

// In the order of the Command enumerators. Items whose menu is switched as a whole are
// enabled within their menu from the start.
const std::array<CommandInfo, CommandCount> Commands{{
    {"mnuFile", true, std::nullopt},
    {"mnuLoadFirmware", true, Command::mnuFile},
    {"mnuExit", true, Command::mnuFile},
    {"mnuPalette", true, std::nullopt},
    {"mnuPLTExtract", false, Command::mnuPalette},
    {"mnuPLTReset", false, Command::mnuPalette},
    {"GetfromDirectory1", true, Command::mnuPalette},
    {"mnuChecksharedcolor", true, Command::mnuPalette},
    {"mnuGFX", false, std::nullopt},
    {"mnuGFXExtract", true, Command::mnuGFX},
    {"mnuScript", false, std::nullopt},
    {"mnuScriptCompile", true, Command::mnuScript},
    {"mnuScriptInsert", false, Command::mnuScript},
    {"mnuCreateGUIfile", false, Command::mnuScript},
    {"ExtractTessaline", true, Command::mnuScript},
    {"mnuHelp", true, std::nullopt},
    {"mnuHelpAbout", true, Command::mnuHelp},
    {"cmdLoadGFX", true, std::nullopt},
    {"cmdGFXReplace", false, std::nullopt},
    {"chkUseTranColor", false, std::nullopt},
    {"cmdBefore", true, std::nullopt},
    {"cmdAfter", true, std::nullopt},
}};

} // namespace

QString LabelName(Label label) {
    return QString::fromLatin1(Labels[static_cast<std::size_t>(label)].name);
}

QString CommandName(Command command) {
    return QString::fromLatin1(Commands[static_cast<std::size_t>(command)].name);
}

QString LabelStartText(Label label) {
    return QString::fromLatin1(Labels[static_cast<std::size_t>(label)].startText);
}

bool CommandStartEnabled(Command command) {
    return Commands[static_cast<std::size_t>(command)].startEnabled;
}

std::optional<Command> ParentMenu(Command command) {
    return Commands[static_cast<std::size_t>(command)].menu;
}

QString StartCaption(const QString& versionText) {
    return QStringLiteral("Tessaline Editor - ") + versionText +
           QStringLiteral(" -  by Kelmor from Vantrell Team");
}

} // namespace tessaline
