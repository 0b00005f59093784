#pragma once

#include <QString>
#include <optional>

namespace tessaline {

// The labels whose texts the commands set. Enumerators carry the window's control names.
enum class Label {
    lblName,
    lblVersion,
    lblDate,
    lblSize,
    lblPLTNumColor,
    lblGFXNum,
    lblDataSize,
    lblUncompressedDataSize,
    lblHeight,
    lblWidth,
    lblID,
    lblOffset,
    lblIndex,
    lblSameColourInPLT,
};
inline constexpr int LabelCount = static_cast<int>(Label::lblSameColourInPLT) + 1;

// Every menu, menu item, button and check box whose enabled state the document keeps.
enum class Command {
    mnuFile,
    mnuLoadFirmware,
    mnuExit,
    mnuPalette,
    mnuPLTExtract,
    mnuPLTReset,
    GetfromDirectory1,
    mnuChecksharedcolor,
    mnuGFX,
    mnuGFXExtract,
    mnuScript,
    mnuScriptCompile,
    mnuScriptInsert,
    mnuCreateGUIfile,
    ExtractTessaline,
    mnuHelp,
    mnuHelpAbout,
    cmdLoadGFX,
    cmdGFXReplace,
    chkUseTranColor,
    cmdBefore,
    cmdAfter,
};
inline constexpr int CommandCount = static_cast<int>(Command::cmdAfter) + 1;

// The control name, e.g. "lblGFXNum" or "mnuScriptInsert" (for printing and diagnostics).
QString LabelName(Label label);
QString CommandName(Command command);

// The designed texts and states the window starts with.
QString LabelStartText(Label label);
bool CommandStartEnabled(Command command);

// The menu an item sits in, for the items of menus that are switched as a whole.
std::optional<Command> ParentMenu(Command command);

QString StartCaption(const QString& versionText);

} // namespace tessaline
