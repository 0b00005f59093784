#pragma once

// The lines the status bar shows after a command, and while the pointer is over the viewer:
// one place for their wording, so that every output says what it wrote in the same words.
// Paths are shown in full; the status line shortens a line too long for it in the middle.

#include "document/BuildOutput.h"
#include "document/PictureImport.h"
#include "image/DisplayColour.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline::commands {

// "Wrote PATH", then " (DETAIL)" when there is one.
QString WroteStatus(const QString& path, const QString& detail = QString());
// "Wrote PATH (N bytes)".
QString WroteBytesStatus(const QString& path, std::size_t bytes);
// "Wrote PATH (1 graphic and 2 palette entries, 1834 bytes)": File > "Export Mod Pac&k…".
QString ModPackWrittenStatus(const QString& path, std::size_t graphics, std::size_t entries,
                             std::size_t bytes);
// "N bitmaps written to FOLDER" ("1 bitmap ..."), from one bitmap's name and several's.
QString FilesWrittenStatus(int count, const QString& one, const QString& many,
                           const QString& folder);
QString BitmapsWrittenStatus(int count, const QString& folder);
// "N palette PNGs written to FOLDER": Graphics > "Extract &Indexed".
QString PalettePngsWrittenStatus(int count, const QString& folder);
// "36 graphics written to FOLDER as sheet.png (1024 x 300) and sheet.json": Graphics >
// "Extract &Sheet".
QString SheetWrittenStatus(int graphics, std::uint64_t width, std::uint64_t height,
                           const QString& folder);
// "removed N temporary files an interrupted export left": what an export found and removed in
// its folder before writing; "" for none.
QString StaleTemporariesText(int removed);
// A status with that text after it, "; "-joined.
QString WithStaleTemporaries(const QString& status, int removed);
// "&Extract Tessaline": "Wrote PATH (N bytes)"; after edits it says that the file holds the
// Tessaline as loaded, without them.
QString ExtractedStatus(const QString& path, std::size_t bytes, bool edited);
// A built image written and verified as it reads back: "Wrote PATH (only bytes inside the
// 65536-byte slot at offset 6144 changed; verified)" for an image made in place, "Wrote PATH
// (the 65536-byte slot alone; verified)" for a short bare container, "Wrote PATH (24780-byte
// stream; verified)" for a bare stream. Save and Save As say "Saved PATH (...)".
QString WroteImageStatus(const QString& path, const BuiltImage& image);
QString SavedImageStatus(const QString& path, const BuiltImage& image);
// What Compile built: the container's size, how it stands to the slot (an overrun in capitals,
// before the path, so that a shortened line keeps it), and the test copy ("Test copy not
// written" when testCopyPath is empty).
QString CompiledStatus(std::size_t containerSize, std::size_t slotSize, bool compressed,
                       const QString& testCopyPath);
// The replaced graphic's list number, ID and new size.
QString ReplacedStatus(int position, std::uint32_t id, int width, int height);
// Reset kept added entries that graphics use: "Palette reset; entries 200–201 kept: graphics 001
// and 004 use them". Entries and list positions ascending.
QString PaletteResetStatus(const std::vector<int>& keptEntries, const std::vector<int>& users);
// A colour edit whose stored value loads as another colour: "Entry 53 is stored as Y 210 Cb 60
// Cr 140: it will load as #F9FA0F".
QString StoredColourStatus(int entry, std::uint32_t raw, DisplayColour loaded);
// "The graphics has not the same size! Do you want to continue?"
QString SizeQuestion();
// How a picture was taken, after its file name: "Im_ID_512.png: by index", "Im_ID_513.bmp: by
// colour, 3 colours added, 2 approximated" (the approximated ones only when there are).
QString ImportStatus(const QString& fileName, const ImportReport& report);
// A picture of a folder that went nowhere: "Im_ID_999.png: no graphic with ID 999", and one of
// another size than its graphic, which is skipped.
QString NoGraphicLine(const QString& fileName, std::uint32_t id);
// "graphic 001 (ID 00000200) changes size: 39 x 37 -> 40 x 37".
QString SizeChangeLine(int position, std::uint32_t id, int width, int height, int newWidth,
                       int newHeight);
QString OtherSizeLine(const QString& fileName, int pictureWidth, int pictureHeight,
                      int graphicWidth, int graphicHeight);
// After "Replaced graphic ...": entries the picture's "Load Graphic" added that the
// replacement left unused went back, and colours the full palette could not take.
QString ReplacedDetail(const ImportReport& report);
// Why a click under "Check shared color" left an entry alone.
QString OwnColourHint(int entry);
// The graphic pixel under the pointer: "x 12  y 3  entry 17  #B53B41  Y 96 Cb 110 Cr 190 flag
// FF", the display colour and then the raw entry.
QString PixelStatus(int x, int y, int entry, DisplayColour colour, std::uint32_t raw);
// A swatch under the pointer: "entry 17  #B53B41  Y 96 Cb 110 Cr 190 flag FF  used by 12
// graphics, 3456 pixels", or "... used by no graphic"; pixels counts fill bytes too.
QString EntryUseStatus(int entry, DisplayColour colour, std::uint32_t raw, std::size_t graphics,
                       std::uint64_t pixels);
// After a refused colour edit: "Entry 17 is also used by graphics 003, 017, 021 and 9 more"
// (the list positions of the other graphics, ascending; three named at most).
QString SharedEntryStatus(int entry, const std::vector<int>& others);

// Graphics > "Edit in E&xternal Editor": the undo step of a save taken back, "External Edit of
// Graphic 001"; what it did, "Graphic 001 (ID 00000200) updated from Im_ID_512.png: 54 pixels
// changed"; a save that could not be read, "Graphic 001 (ID 00000200) not updated from
// Im_ID_512.png: REASON"; the question when both sides changed it; the link made and the links
// ended.
QString ExternalEditStep(int position);
QString ExternalEditStatus(int position, std::uint32_t id, const QString& fileName, int changed);
QString ExternalEditRefusedStatus(int position, std::uint32_t id, const QString& fileName,
                                  const QString& reason);
QString ChangedOnBothSidesQuestion(int position);
QString ExternalEditOpenedStatus(int position, std::uint32_t id, const QString& path);
// "External edits stopped: 2 files no longer watched", then "; not taken back: Im_ID_512.png"
// for the files holding a save that was not taken.
QString ExternalEditsStoppedStatus(int links, const QStringList& notTaken = {});

// The Draw menu's drawing entry: "drawing with entry 17 #B53B41".
QString DrawingEntryStatus(int entry, DisplayColour colour);

} // namespace tessaline::commands
