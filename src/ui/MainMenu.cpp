/*
 * Fills the window's menu bar: menus, items, separators, shortcuts and start states. Every item
 * gets an object name, and the window later looks items up by that name to connect them, so a
 * renamed item must be renamed there as well. Nothing is connected to a command here. The
 * constructor builds what needs no document; addEditMenu comes afterwards, once there is an undo
 * history, and places its menu before Palette.
 */
#include "ui/MainMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QUndoStack>

namespace tessaline {

namespace {

// A QMenu and the action that shows it in the bar are two objects. Both carry the name, so a
// search for either type finds its own.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The menu creates the action and owns it; the returned pointer is only for further settings such
// as a shortcut or a check mark. Items start enabled unless the caller passes false.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

// Separators are actions too, so they can carry a name like the items.
void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
}

// "Tessaline" and "Help" keep their captions, which carry no mnemonic; Alt and the first
// letter opens them as a mnemonic would the others.
void OpenWithAlt(QMenuBar* bar, QMenu* menu, Qt::Key key) {
    // The bar owns the shortcut, which therefore lives as long as the menu it opens. Its name is
    // built from the menu's: mnuHelp gives mnuHelpShortcut.
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), bar);
    shortcut->setObjectName(menu->objectName() + QStringLiteral("Shortcut"));
    QObject::connect(shortcut, &QShortcut::activated, bar,
                     [bar, menu] { bar->setActiveAction(menu->menuAction()); });
}

// After the items that were there: the see-through background's choices and the resizable
// window.
void AddRoomItems(QMenu* mnuView) {
    AddSeparator(mnuView, "N8");
    QMenu* mnuSeeThroughBackground = mnuView->addMenu(QStringLiteral("See-through &Background"));
    mnuSeeThroughBackground->setObjectName("mnuSeeThroughBackground");
    mnuSeeThroughBackground->menuAction()->setObjectName("mnuSeeThroughBackground");
    auto* choices = new QActionGroup(mnuSeeThroughBackground);
    // Checking one choice unchecks the others. None is checked here; the start choice is left to
    // the code that knows the background.
    choices->setExclusive(true);
    // The mnemonics must differ within the menu: P, C and O, which is why the last caption marks
    // its second letter.
    for (const auto& [name, caption] : {std::pair{"mnuBackgroundPanel", "&Panel Colour"},
                                        std::pair{"mnuBackgroundCheckerboard", "&Checkerboard"},
                                        std::pair{"mnuBackgroundColour", "C&olour…"}}) {
        QAction* choice = AddItem(mnuSeeThroughBackground, name, caption);
        choice->setCheckable(true);
        choices->addAction(choice);
    }
    QAction* mnuResizableWindow = AddItem(mnuView, "mnuResizableWindow", "&Resizable Window");
    mnuResizableWindow->setCheckable(true);
}

} // namespace

// Menus and items appear in the order of these calls, so moving a call moves the entry on screen.
MainMenu::MainMenu(QMenuBar* bar) {
    bar->setObjectName("MainMenu1");

    QMenu* mnuFile = AddMenu(bar, "mnuFile", "&File");
    AddItem(mnuFile, "mnuLoadFirmware", "&Load File");
    QMenu* mnuOpenRecent = mnuFile->addMenu(QStringLiteral("Open &Recent"));
    mnuOpenRecent->setObjectName("mnuOpenRecent");
    mnuOpenRecent->menuAction()->setObjectName("mnuOpenRecent");
    // Save and the items that follow it down to Compare With start disabled and have to be enabled
    // from elsewhere.
    QAction* mnuSave = AddItem(mnuFile, "mnuSave", "&Save", false);
    mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* mnuSaveAs = AddItem(mnuFile, "mnuSaveAs", "Save &As…", false);
    mnuSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    AddSeparator(mnuFile, "N5");
    AddItem(mnuFile, "mnuExportPatch", "Export Pa&tch…", false);
    AddItem(mnuFile, "mnuExportModPack", "Export Mod Pac&k…", false);
    AddItem(mnuFile, "mnuApplyModPack", "Apply Mod &Pack…", false);
    AddItem(mnuFile, "mnuCompareWith", "&Compare With…", false);
    AddSeparator(mnuFile, "N1");
    AddItem(mnuFile, "mnuExit", "&Exit");

    // Kept in the member, unlike the local menus around it, because addEditMenu needs it to find
    // its place in the bar.
    mnuPalette = AddMenu(bar, "mnuPalette", "&Palette");
    AddItem(mnuPalette, "mnuPLTExtract", "&Extract ", false);
    AddItem(mnuPalette, "mnuPLTReset", "&Reset", false);
    AddItem(mnuPalette, "GetfromDirectory1", "&Get from Directory");
    AddSeparator(mnuPalette, "N2");
    QAction* mnuChecksharedcolor = AddItem(mnuPalette, "mnuChecksharedcolor", "Check shared color");
    mnuChecksharedcolor->setCheckable(true);
    // Checked before anything is connected to the item, so this start state runs no handler.
    mnuChecksharedcolor->setChecked(true);
    AddSeparator(mnuPalette, "N4");
    AddItem(mnuPalette, "mnuPLTExportFile", "Export Palette &File…", false);
    AddItem(mnuPalette, "mnuPLTImportFile", "Import Palette F&ile…", false);

    QMenu* mnuGFX = AddMenu(bar, "mnuGFX", "&Graphics");
    // Disabling the menu's action closes the whole menu. The items keep their own states: Extract
    // is usable as soon as the menu is enabled, while Edit in External Editor has to be enabled
    // separately.
    mnuGFX->menuAction()->setEnabled(false);
    AddItem(mnuGFX, "mnuGFXExtract", "Extract");
    AddItem(mnuGFX, "mnuGFXExtractIndexed", "Extract &Indexed");
    AddSeparator(mnuGFX, "N5");
    AddItem(mnuGFX, "mnuGFXLoadFolder", "Load &Folder…");
    QAction* mnuGFXExistingColours =
        AddItem(mnuGFX, "mnuGFXExistingColours", "Existing colours only");
    mnuGFXExistingColours->setCheckable(true);
    // After the items that were there, which keep their places.
    AddSeparator(mnuGFX, "N6");
    AddItem(mnuGFX, "mnuGFXExtractSheet", "Extract &Sheet");
    AddItem(mnuGFX, "mnuGFXLoadSheet", "Load S&heet…");
    AddSeparator(mnuGFX, "N7");
    QAction* mnuGFXEditExternal =
        AddItem(mnuGFX, "mnuGFXEditExternal", "Edit in E&xternal Editor", false);
    mnuGFXEditExternal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    AddItem(mnuGFX, "mnuGFXStopExternal", "Stop External Edits", false);

    QMenu* mnuView = AddMenu(bar, "mnuView", "&View");
    QAction* mnuZoomIn = AddItem(mnuView, "mnuZoomIn", "Zoom &In");
    // On many keyboards plus is Shift and the equals key, so Ctrl with the equals key zooms in
    // without Shift.
    mnuZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* mnuZoomOut = AddItem(mnuView, "mnuZoomOut", "Zoom &Out");
    mnuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QAction* mnuActualSize = AddItem(mnuView, "mnuActualSize", "&Actual Size");
    mnuActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction* mnuZoomToFit = AddItem(mnuView, "mnuZoomToFit", "Zoom to &Fit");
    mnuZoomToFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    AddSeparator(mnuView, "N4");
    QAction* mnuPixelGrid = AddItem(mnuView, "mnuPixelGrid", "Pixel &Grid");
    mnuPixelGrid->setCheckable(true);
    AddItem(mnuView, "mnuMarkUnused", "Mark &Unused Entries")->setCheckable(true);
    AddSeparator(mnuView, "N6");
    QAction* mnuGallery = AddItem(mnuView, "mnuGallery", "Ga&llery");
    mnuGallery->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    AddRoomItems(mnuView);

    // The tools draw on the graphic on screen; DrawingTools enables them while there is one.
    QMenu* mnuDraw = AddMenu(bar, "mnuDraw", "&Draw");
    // The tools have plain letter keys without Ctrl. A disabled action does not answer its
    // shortcut, so B does nothing until the Pencil is enabled. No action group ties the tools
    // together here, so checking one does not uncheck another by itself.
    const auto addTool = [mnuDraw](const char* name, const QString& caption, Qt::Key key) {
        QAction* tool = AddItem(mnuDraw, name, caption, false);
        tool->setCheckable(true);
        tool->setShortcut(QKeySequence(key));
    };
    addTool("mnuPickColour", QStringLiteral("P&ick Colour"), Qt::Key_V);
    addTool("mnuPencil", QStringLiteral("&Pencil"), Qt::Key_B);
    addTool("mnuEraser", QStringLiteral("&Eraser"), Qt::Key_E);
    addTool("mnuFill", QStringLiteral("&Fill"), Qt::Key_G);
    addTool("mnuEyedropper", QStringLiteral("Eye&dropper"), Qt::Key_I);
    AddSeparator(mnuDraw, "NDraw1");
    AddItem(mnuDraw, "mnuReplaceEntry", QStringLiteral("&Replace Entry…"), false);
    AddItem(mnuDraw, "mnuFlipHorizontal", QStringLiteral("Flip &Horizontal"), false);
    AddItem(mnuDraw, "mnuFlipVertical", QStringLiteral("Flip &Vertical"), false);

    QMenu* mnuScript = AddMenu(bar, "mnuScript", "Tessaline");
    // Disabled as a whole through its action, like Graphics.
    mnuScript->menuAction()->setEnabled(false);
    AddItem(mnuScript, "mnuScriptCompile", "&Compile");
    AddItem(mnuScript, "mnuScriptInsert", "&Insert in Firmware", false);
    AddItem(mnuScript, "mnuCreateGUIfile", "&Create GUI file", false);
    AddSeparator(mnuScript, "N3");
    AddItem(mnuScript, "ExtractTessaline", "&Extract Tessaline");

    QMenu* mnuHelp = AddMenu(bar, "mnuHelp", "Help");
    AddItem(mnuHelp, "mnuHelpAbout", "&About");

    OpenWithAlt(bar, mnuScript, Qt::Key_T);
    OpenWithAlt(bar, mnuHelp, Qt::Key_H);
}

// A separate step, because the undo history belongs to the document, which the window creates
// after its menus. It must run after the constructor, which sets mnuPalette.
void MainMenu::addEditMenu(QMenuBar* bar, QUndoStack& history) {
    auto* mnuEdit = new QMenu(QStringLiteral("&Edit"), bar);
    mnuEdit->setObjectName("mnuEdit");
    mnuEdit->menuAction()->setObjectName("mnuEdit");
    // insertMenu does not take ownership of the menu; the bar given as parent above does that.
    bar->insertMenu(mnuPalette->menuAction(), mnuEdit);
    // The undo stack keeps this action's enabled state and text up to date; the given text is the
    // prefix before the step's name.
    QAction* mnuUndo = history.createUndoAction(mnuEdit, QStringLiteral("&Undo"));
    mnuUndo->setObjectName("mnuUndo");
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* mnuRedo = history.createRedoAction(mnuEdit, QStringLiteral("&Redo"));
    mnuRedo->setObjectName("mnuRedo");
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Being the parent of the two actions does not show them in the menu; they have to be added as
    // well.
    mnuEdit->addAction(mnuUndo);
    mnuEdit->addAction(mnuRedo);
    AddSeparator(mnuEdit, "N9");
    AddItem(mnuEdit, "mnuExternalEditor", "External &Editor…");
}

} // namespace tessaline
