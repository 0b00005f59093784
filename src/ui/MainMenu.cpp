#include "ui/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QUndoStack>

namespace tessaline {

namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool enabled = true) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setEnabled(enabled);
    return item;
}

void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
}

// "Tessaline" and "Help" keep their captions, which carry no mnemonic; Alt and the first
// letter opens them as a mnemonic would the others.
void OpenWithAlt(QMenuBar* bar, QMenu* menu, Qt::Key key) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | key), bar);
    shortcut->setObjectName(menu->objectName() + QStringLiteral("Shortcut"));
    QObject::connect(shortcut, &QShortcut::activated, bar,
                     [bar, menu] { bar->setActiveAction(menu->menuAction()); });
}

} // namespace

MainMenu::MainMenu(QMenuBar* bar) {
    bar->setObjectName("MainMenu1");

    mnuFile = AddMenu(bar, "mnuFile", "&File");
    mnuLoadFirmware = AddItem(mnuFile, "mnuLoadFirmware", "&Load File");
    mnuOpenRecent = mnuFile->addMenu(QStringLiteral("Open &Recent"));
    mnuOpenRecent->setObjectName("mnuOpenRecent");
    mnuOpenRecent->menuAction()->setObjectName("mnuOpenRecent");
    mnuSave = AddItem(mnuFile, "mnuSave", "&Save", false);
    mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAs = AddItem(mnuFile, "mnuSaveAs", "Save &As…", false);
    mnuSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    AddSeparator(mnuFile, "N5");
    mnuExportPatch = AddItem(mnuFile, "mnuExportPatch", "Export Pa&tch…", false);
    mnuExportModPack = AddItem(mnuFile, "mnuExportModPack", "Export Mod Pac&k…", false);
    mnuApplyModPack = AddItem(mnuFile, "mnuApplyModPack", "Apply Mod &Pack…", false);
    mnuCompareWith = AddItem(mnuFile, "mnuCompareWith", "&Compare With…", false);
    AddSeparator(mnuFile, "N1");
    mnuExit = AddItem(mnuFile, "mnuExit", "&Exit");

    mnuPalette = AddMenu(bar, "mnuPalette", "&Palette");
    mnuPLTExtract = AddItem(mnuPalette, "mnuPLTExtract", "&Extract ", false);
    mnuPLTReset = AddItem(mnuPalette, "mnuPLTReset", "&Reset", false);
    GetfromDirectory1 = AddItem(mnuPalette, "GetfromDirectory1", "&Get from Directory");
    AddSeparator(mnuPalette, "N2");
    mnuChecksharedcolor = AddItem(mnuPalette, "mnuChecksharedcolor", "Check shared color");
    mnuChecksharedcolor->setCheckable(true);
    mnuChecksharedcolor->setChecked(true);
    AddSeparator(mnuPalette, "N4");
    mnuPLTExportFile = AddItem(mnuPalette, "mnuPLTExportFile", "Export Palette &File…", false);
    mnuPLTImportFile = AddItem(mnuPalette, "mnuPLTImportFile", "Import Palette F&ile…", false);

    mnuGFX = AddMenu(bar, "mnuGFX", "&Graphics");
    mnuGFX->menuAction()->setEnabled(false);
    mnuGFXExtract = AddItem(mnuGFX, "mnuGFXExtract", "Extract");
    mnuGFXExtractIndexed = AddItem(mnuGFX, "mnuGFXExtractIndexed", "Extract &Indexed");
    AddSeparator(mnuGFX, "N5");
    mnuGFXLoadFolder = AddItem(mnuGFX, "mnuGFXLoadFolder", "Load &Folder…");
    mnuGFXExistingColours = AddItem(mnuGFX, "mnuGFXExistingColours", "Existing colours only");
    mnuGFXExistingColours->setCheckable(true);
    // After the items that were there, which keep their places.
    AddSeparator(mnuGFX, "N6");
    mnuGFXExtractSheet = AddItem(mnuGFX, "mnuGFXExtractSheet", "Extract &Sheet");
    mnuGFXLoadSheet = AddItem(mnuGFX, "mnuGFXLoadSheet", "Load S&heet…");

    mnuView = AddMenu(bar, "mnuView", "&View");
    mnuZoomIn = AddItem(mnuView, "mnuZoomIn", "Zoom &In");
    mnuZoomIn->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    mnuZoomOut = AddItem(mnuView, "mnuZoomOut", "Zoom &Out");
    mnuZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    mnuActualSize = AddItem(mnuView, "mnuActualSize", "&Actual Size");
    mnuActualSize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    mnuZoomToFit = AddItem(mnuView, "mnuZoomToFit", "Zoom to &Fit");
    mnuZoomToFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    AddSeparator(mnuView, "N4");
    mnuPixelGrid = AddItem(mnuView, "mnuPixelGrid", "Pixel &Grid");
    mnuPixelGrid->setCheckable(true);
    AddSeparator(mnuView, "N6");
    mnuGallery = AddItem(mnuView, "mnuGallery", "Ga&llery");
    mnuGallery->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    mnuScript = AddMenu(bar, "mnuScript", "Tessaline");
    mnuScript->menuAction()->setEnabled(false);
    mnuScriptCompile = AddItem(mnuScript, "mnuScriptCompile", "&Compile");
    mnuScriptInsert = AddItem(mnuScript, "mnuScriptInsert", "&Insert in Firmware", false);
    mnuCreateGUIfile = AddItem(mnuScript, "mnuCreateGUIfile", "&Create GUI file", false);
    AddSeparator(mnuScript, "N3");
    ExtractTessaline = AddItem(mnuScript, "ExtractTessaline", "&Extract Tessaline");

    mnuHelp = AddMenu(bar, "mnuHelp", "Help");
    mnuHelpAbout = AddItem(mnuHelp, "mnuHelpAbout", "&About");

    OpenWithAlt(bar, mnuScript, Qt::Key_T);
    OpenWithAlt(bar, mnuHelp, Qt::Key_H);
}

void MainMenu::addEditMenu(QMenuBar* bar, QUndoStack& history) {
    mnuEdit = new QMenu(QStringLiteral("&Edit"), bar);
    mnuEdit->setObjectName("mnuEdit");
    mnuEdit->menuAction()->setObjectName("mnuEdit");
    bar->insertMenu(mnuPalette->menuAction(), mnuEdit);
    mnuUndo = history.createUndoAction(mnuEdit, QStringLiteral("&Undo"));
    mnuUndo->setObjectName("mnuUndo");
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = history.createRedoAction(mnuEdit, QStringLiteral("&Redo"));
    mnuRedo->setObjectName("mnuRedo");
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnuEdit->addAction(mnuUndo);
    mnuEdit->addAction(mnuRedo);
}

} // namespace tessaline
