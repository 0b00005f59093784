#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace tessaline {

// MainMenu1: the window's menus and items with their accelerators and start states.
struct MainMenu {
    explicit MainMenu(QMenuBar* bar);

    QMenu* mnuFile = nullptr;
    QAction* mnuLoadFirmware = nullptr;
    QAction* mnuExit = nullptr;

    QMenu* mnuPalette = nullptr;
    QAction* mnuPLTExtract = nullptr;
    QAction* mnuPLTReset = nullptr;
    QAction* GetfromDirectory1 = nullptr;
    QAction* mnuChecksharedcolor = nullptr;

    QMenu* mnuGFX = nullptr;
    QAction* mnuGFXExtract = nullptr;

    QMenu* mnuScript = nullptr;
    QAction* mnuScriptCompile = nullptr;
    QAction* mnuScriptInsert = nullptr;
    QAction* mnuCreateGUIfile = nullptr;
    QAction* ExtractTessaline = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;
};

} // namespace tessaline
