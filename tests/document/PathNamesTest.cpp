/*
 * Checks the string functions that derive folders, base names, output file names and graphic list
 * lines from a path, a number or an ID. Each is called with literal input and compared with the
 * exact text, so no document or file on disk is needed. The tables favour inputs where a simple
 * cut goes wrong, such as several dots or no folder.
 */
#include "document/PathNames.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

struct NameCase {
    const char* path;
    const char* folder;
    const char* loadBase;
    const char* insertBase;
};

// Both base names end at the first dot, but the load name also ends at "_GUI": "menu_GUI_v2.bin"
// gives "menu" for loading and "menu_GUI_v2" for inserting. A name that starts with "_GUI"
// therefore has an empty load name.
const NameCase NameCases[] = {
    {"/fw/fw_v1.2_GUI.bin", "/fw/", "fw_v1", "fw_v1"},
    {"/fw/menu_GUI_v2.bin", "/fw/", "menu", "menu_GUI_v2"},
    {"/a/b/rom.beta.bin", "/a/b/", "rom", "rom"},
    {"/noext", "/", "noext", "noext"},
    {"bare.bin", "./", "bare", "bare"},
    {"/d/_GUI.bin", "/d/", "", "_GUI"},
};

TEST(PathNames, FolderAndBaseNameCuts) {
    for (const NameCase& c : NameCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(LoadBaseName(c.path), c.loadBase);
        EXPECT_EQ(InsertBaseName(c.path), c.insertBase);
    }
}

// The copy the first Save keeps: ".orig" before the extension after the last ".".
TEST(PathNames, OriginalCopyGoesBeforeTheLastExtension) {
    // A dot in a folder name or at the start of the file name begins no extension, so ".orig" goes
    // at the end there.
    const struct {
        const char* path;
        const char* copy;
    } cases[] = {
        {"/fw/fw.bin", "/fw/fw.orig.bin"},
        {"/a/b/rom.beta.GUI", "/a/b/rom.beta.orig.GUI"},
        {"/d.x/noext", "/d.x/noext.orig"},
        {"/d/.hidden", "/d/.hidden.orig"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OriginalCopyPath(c.path), c.copy) << c.path;
}

TEST(PathNames, ListLinesPadToThreeDigitsAndShowEightHexDigits) {
    // Positions count from 0 and are shown from 1. Three digits are a minimum: position 999 gives
    // "1000", uncut.
    const struct {
        int position;
        std::uint32_t id;
        const char* line;
    } cases[] = {
        {0, 1, "001 - ID :  : 00000001"},         {3, 65623, "004 - ID :  : 00010057"},
        {11, 0xABCDEF, "012 - ID :  : 00ABCDEF"}, {998, 0xFFFFFFFF, "999 - ID :  : FFFFFFFF"},
        {999, 2, "1000 - ID :  : 00000002"},      {12344, 3, "12345 - ID :  : 00000003"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GraphicListLine(c.position, c.id), c.line);
}

TEST(PathNames, OutputFileNames) {
    EXPECT_EQ(PaletteSheetName(0), "palette.bmp");
    EXPECT_EQ(PaletteSheetName(2), "palette2.bmp");
    // The ID is decimal here, while the list line shows the same 65623 as 00010057.
    EXPECT_EQ(GraphicBitmapName(65623), "Im_ID_65623.bmp");
}

} // namespace
} // namespace tessaline
