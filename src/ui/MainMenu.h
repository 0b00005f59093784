#pragma once

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;

namespace tessaline {

// MainMenu1: the window's menus and items with their accelerators and start states.
struct MainMenu {
    explicit MainMenu(QMenuBar* bar);

    // "&Edit", between File and Palette: Undo and Redo of the document's history, their texts
    // naming the step, each disabled when there is nothing to take back or do again.
    void addEditMenu(QMenuBar* bar, QUndoStack& history);

    QMenu* mnuFile = nullptr;
    QAction* mnuLoadFirmware = nullptr;
    QMenu* mnuOpenRecent = nullptr; // its items come from RecentFiles
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuExportPatch = nullptr;
    QAction* mnuExportModPack = nullptr;
    QAction* mnuApplyModPack = nullptr;
    QAction* mnuCompareWith = nullptr;
    QAction* mnuExit = nullptr;

    QMenu* mnuEdit = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuRedo = nullptr;

    QMenu* mnuPalette = nullptr;
    QAction* mnuPLTExtract = nullptr;
    QAction* mnuPLTReset = nullptr;
    QAction* GetfromDirectory1 = nullptr;
    QAction* mnuChecksharedcolor = nullptr;
    QAction* mnuPLTExportFile = nullptr;
    QAction* mnuPLTImportFile = nullptr;

    QMenu* mnuGFX = nullptr;
    QAction* mnuGFXExtract = nullptr;
    QAction* mnuGFXExtractIndexed = nullptr;
    QAction* mnuGFXLoadFolder = nullptr;
    QAction* mnuGFXExtractSheet = nullptr;
    QAction* mnuGFXLoadSheet = nullptr;
    QAction* mnuGFXExistingColours = nullptr; // checkable, with the Edition page's box

    // "&View", between Graphics and Tessaline: the viewer's zoom. ViewerControls keeps the
    // items' enabled and checked states.
    QMenu* mnuView = nullptr;
    QAction* mnuZoomIn = nullptr;
    QAction* mnuZoomOut = nullptr;
    QAction* mnuActualSize = nullptr;
    QAction* mnuZoomToFit = nullptr;
    QAction* mnuPixelGrid = nullptr;
    QAction* mnuGallery = nullptr; // the gallery window, Ctrl+G

    QMenu* mnuScript = nullptr;
    QAction* mnuScriptCompile = nullptr;
    QAction* mnuScriptInsert = nullptr;
    QAction* mnuCreateGUIfile = nullptr;
    QAction* ExtractTessaline = nullptr;

    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;
};

} // namespace tessaline
