#pragma once

// The commands: the flows behind the window's menu items and buttons, each in a file of its
// own. A command asks the user through the interface, then changes the document through its
// verbs; the window's handler of the same name calls it, and the tool and the tests drive it
// without widgets. A command throws Error when something fails; the caller reports it
// through RunCommand.

#include "document/Document.h"
#include "document/Durability.h"
#include "document/Prompts.h"
#include "document/SpriteSheetFiles.h"
#include "image/DisplayColour.h"

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace tessaline::commands {

// Asked before a load begins and before the window closes while edits are unwritten: false
// unless the user agrees to lose them.
bool ConfirmDiscardingEdits(Document& document, Prompts& ui);

// File > "&Load File" (mnuLoadFirmwareClick). LoadFileAt loads a file named some other way:
// dropped on the window, given on the command line, picked from the recent files.
void LoadFile(Document& document, Prompts& ui);
void LoadFileAt(Document& document, Prompts& ui, const QString& path);
// LoadFileAt for a file its caller has read already (to tell what it holds), so that a large
// firmware is read once.
void LoadFileBytes(Document& document, Prompts& ui, const QString& path, Bytes file);

// File > "&Save" (mnuSaveClick): compiles as Compile does, without its test copy and without
// asking (compressed exactly when the load was), and writes the section back into the file it
// was loaded from, in that file's own kind, as "tessaline build FILE -o FILE" writes it:
// RefuseBuildOutput's refusals, then the image (ChooseBuildOutput) written and verified
// (WriteBuiltImage). The file is read again first; when it is not what was loaded (or last
// saved), the user is asked whether to save over it, with No as the default. The first Save of
// a file as it was loaded keeps it beside it (OriginalCopyOf), never written over later.
// Afterwards the compile outputs, Insert and Create GUI file stand as after Compile, the state
// counts as written, and Export Patch and Export Mod Pack describe the saved image.
void Save(Document& document, Prompts& ui, Durability& durability = SystemDurability());
// File > "Save &As…" (mnuSaveAsClick): the same into a file the user names, which is then the
// document's file (caption, WorkFolder, BaseName, recent files). The file that keeps the
// original is refused as a target.
void SaveAs(Document& document, Prompts& ui);
void SaveAsTo(Document& document, Prompts& ui, const QString& path,
              Durability& durability = SystemDurability());
// File > "Export Pa&tch…" (mnuExportPatchClick) and "Export Mod Pac&k…"
// (mnuExportModPackClick): the BPS patch, or the mod pack, that turns the file the last Save
// or Insert made its image from into that image. Nothing before such a write.
void ExportPatch(Document& document, Prompts& ui);
void ExportPatchTo(Document& document, const QString& path);
void ExportModPack(Document& document, Prompts& ui);
void ExportModPackTo(Document& document, const QString& path);

// File > "Apply Mod &Pack…" (mnuApplyModPackClick): the pack's changes that still fit the
// loaded section, as one undo step, then the report. When some conflict, the user chooses
// between applying the others and cancelling; Cancel changes nothing.
void ApplyModPack(Document& document, Prompts& ui);
void ApplyModPackFrom(Document& document, Prompts& ui, const QString& path);

// Tessaline > "&Compile" (mnuScriptCompileClick).
void Compile(Document& document, Prompts& ui);
// Tessaline > "&Insert in Firmware" (mnuScriptInsertClick).
void InsertInFirmware(Document& document, Prompts& ui);
void InsertInFirmwareAt(Document& document, const QString& firmwarePath);
// Tessaline > "&Create GUI file" (mnuCreateGUIfileClick).
void CreateGuiFile(Document& document);

// "Load Graphic" on the Edition page (cmdLoadGFXClick), under "Existing colours only" as the
// view has it; the status line says how the picture was taken.
void LoadGraphic(Document& document, Prompts& ui);
ImportReport LoadGraphicFrom(Document& document, const QString& picturePath);
// "Replace by inserted Graphic" (cmdGFXReplaceClick): on the graphic selected in the list.
void ReplaceGraphic(Document& document, Prompts& ui);
// The same on the graphic at a list position; asks when the sizes differ. Returns whether it
// was replaced; does not draw.
bool ReplaceGraphicAt(Document& document, Prompts& ui, int position);
// Graphics > "Load &Folder…" (mnuGFXLoadFolderClick): after the folder dialog, LoadFolderFrom
// under "Existing colours only" as the view has it, skipping pictures of another size, then a
// box with the report, one line per picture.
void LoadFolder(Document& document, Prompts& ui);

// What a picture of another size than its graphic does to a folder's load.
// Take goes on without asking, as the command line allowed it, and says so in a line of its own.
enum class OtherSize { Skip, Refuse, Ask, Take };
struct FolderLoad {
    bool ExistingColoursOnly = false;
    OtherSize OtherSizes = OtherSize::Skip;
};
// One line of a folder's report: what became of one picture.
struct PictureLine {
    QString Text;
    bool Approximated = false; // some of its colours are shown by other entries
    bool SizeChanged = false;  // its graphic took the picture's other size
};
// The window's report box of a folder or a sheet put in place: a line per picture, or
// whenEmpty when nothing was found to put in place.
void ShowPictureLines(Prompts& ui, const std::vector<PictureLine>& lines, const QString& whenEmpty);
// build --graphics and "Load &Folder…": every picture Im_ID_<id>.bmp or Im_ID_<id>.png of the
// folder in place of the counted graphics of that ID (Document::putPictureInPlace), in list
// order, as one undo step. Every picture is read first, so an unreadable one (Error) changes
// nothing; both files for the ID of a graphic are an Error too, since which one was edited
// cannot be told. A picture of another size is skipped (a report line), refused (Error, after
// the pictures before it went in), taken when the size question of "Replace by inserted
// Graphic" is answered Yes, or taken with a line that says so.
// A palette overflow is shown once. Returns the report: the pictures put in place, in list
// order, then those for which no graphic has the ID.
std::vector<PictureLine> LoadFolderFrom(Document& document, Prompts& ui, const QString& folder,
                                        const FolderLoad& load);

// The file name of the picture that stands for each graphic ID in a folder, as LoadFolderFrom
// would take it (the bitmap where an ID has both).
std::map<std::uint32_t, QString> GraphicPictureNames(const QString& folder);

// Graphics > "Load S&heet…" (mnuGFXLoadSheetClick): after the sheet dialog, LoadSheetFrom under
// "Existing colours only" as the view has it, skipping frames of another size, then a box with
// the report, one line per frame.
void LoadSheet(Document& document, Prompts& ui);
// build --sheet and "Load S&heet…": the sheet's frames (ReadSheet, document/SpriteSheetFiles.h)
// cut from its picture and put in place of the graphics they name, by the rules of a folder's
// load and in list order, as one undo step. The sheet and its picture are read, and every
// frame checked, before anything changes; so are the sizes when other sizes are refused.
// Graphics the sheet does not name stay as they are. Returns the report, one line per frame.
std::vector<PictureLine> LoadSheetFrom(Document& document, Prompts& ui, const QString& sheetPath,
                                       const FolderLoad& load);
std::vector<PictureLine> PutSheetInPlace(Document& document, Prompts& ui, const SheetRead& sheet,
                                         const FolderLoad& load);
// build --sheet with --graphics: a graphic that a frame of the sheet names and a picture of the
// folder stands for is an Error, since which of the two should win cannot be told.
void RefuseGraphicsNamedTwice(const Document& document, const SheetRead& sheet,
                              const QString& folder);
// Graphics > "Extract &Sheet" (mnuGFXExtractSheetClick): sheet.png and sheet.json
// (document/SpriteSheetFiles.h) into the folder of Graphics "Extract", as one batch with that
// folder's lock and record; files changed since an export wrote them are replaced only when the
// user says so. A sheet too large is refused before anything is written.
void ExtractSheet(Document& document, Prompts& ui);

// Palette > "&Get from Directory" (GetfromDirectory1Click).
void GetFromDirectory(Document& document, Prompts& ui);
void GetFromDirectoryOf(Document& document, const QString& chosenFilePath);

// Palette > "&Reset" (mnuPLTResetClick). The status line names the added entries that were
// kept because graphics use them.
void ResetPalette(Document& document);
// Palette > "&Extract " (mnuPLTExtractClick); returns the path written.
QString ExtractPalette(Document& document);
// Palette > "Export Palette &File…" (mnuPLTExportFileClick): the 256 display colours as a
// palette file of the format its name says. The file that was loaded is never replaced.
void ExportPaletteFile(Document& document, Prompts& ui);
void ExportPaletteFileTo(Document& document, const QString& path);
// Palette > "Import Palette F&ile…" (mnuPLTImportFileClick): the file's colours onto the
// first entries, one undo step, then the graphic drawn again.
void ImportPaletteFile(Document& document, Prompts& ui);
void ImportPaletteFileFrom(Document& document, const QString& path);
// Graphics > "Extract" (mnuGFXExtractClick).
void ExtractGraphics(Document& document, Prompts& ui);
// Graphics > "Extract &Indexed" (mnuGFXExtractIndexedClick): every graphic as a palette PNG
// Im_ID_<id>.png, where "Extract" puts its bitmaps.
void ExtractIndexedGraphics(Document& document, Prompts& ui);
// Tessaline > "&Extract Tessaline" (ExtractTessalineClick).
void ExtractTessaline(Document& document, Prompts& ui);

// A left click on a swatch offers entry index for editing (shpHideMouseDown): under "Check
// shared color" only an entry another graphic also uses is offered, after the question; the
// status line says why an entry the rule passes over was left alone. Returns true when the
// entry was taken, whatever the colour dialog then said; false when it was passed over.
bool OfferColourEdit(Document& document, Prompts& ui, int index);
// A left click on the viewer (ImageGFXMouseDown) offers the entries that show the clicked
// colour, lowest first, until one is taken. When the rule passed over them and no question
// was asked, the status line says why for the first of them.
bool OfferColourEditAmong(Document& document, Prompts& ui, const std::vector<int>& entries);
// Opens the colour dialog preset to the entry; on confirm sets it and draws again.
bool EditColour(Document& document, Prompts& ui, int index);

// Draw > "&Replace Entry…": asks for two entries, then every visible pixel of the first in the
// graphic on screen takes the second, as one undo step. Nothing when no graphic is on screen,
// the dialog is cancelled or nothing changes; a stroke in progress refuses it.
void ReplaceEntry(Document& document, Prompts& ui, int drawingEntry);
// Draw > "Flip &Horizontal" and "Flip &Vertical": the graphic on screen mirrored, its fill bytes
// in place, as one undo step.
void FlipHorizontal(Document& document);
void FlipVertical(Document& document);

} // namespace tessaline::commands
