// The document tells its observers what changed, and no more: a colour edit, Reset, the
// transparent selection and their undoing name the entries; a replacement and its undoing the
// graphic's position; a load that the graphics changed, once the list is emptied (messages
// may let events run before it is filled) and again once it holds the new graphics.

#include "document/DocumentObserver.h"

#include "document/Session.h"
#include "document/commands/Commands.h"

#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace tessaline::testing {
namespace {

struct Told : DocumentObserver {
    const Document* document = nullptr;
    int loads = 0;
    std::vector<int> listedWhenLoaded; // the graphics listed at each graphicsLoaded
    std::set<int> positions;
    std::set<int> entries;
    void graphicsLoaded() override {
        ++loads;
        if (document != nullptr)
            listedWhenLoaded.push_back(document->listedGraphics());
    }
    void graphicChanged(int position) override { positions.insert(position); }
    void entriesChanged(const EntryMask& changed) override {
        for (int entry = 0; entry < PaletteSize; ++entry)
            if (changed.test(static_cast<std::size_t>(entry)))
                entries.insert(entry);
    }
};

// Graphic 0 is 4 x 2 of index 1, graphic 1 3 x 1 of index 2, graphic 2 2 x 2 of index 3;
// entry 7 is the transparent one, ticked.
void LoadScene(Session& s) {
    s.write("fw.bin", SectionBuilder()
                          .filled(1, 4, 2, 1)
                          .filled(2, 3, 1, 2)
                          .filled(3, 2, 2, 3)
                          .palette(GreyPalette(7))
                          .firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    ASSERT_TRUE(s.doc.view().useTransparentChecked());
}

DisplayColour Shown(const Session& s, int entry) {
    return s.doc.palette().DisplayPalette()[static_cast<std::size_t>(entry)];
}

TEST(DocumentObserver, EachChangeNamesWhatItTouchedAndNothingElse) {
    using Step = std::function<void(Session&)>;
    const Step undo = [](Session& s) { s.doc.undoStack().undo(); };
    const Step redo = [](Session& s) { s.doc.undoStack().redo(); };
    const Step recolour = [](Session& s) { s.doc.setColour(3, 0x0000FF); };
    const Step replace = [](Session& s) {
        const DisplayColour grey = Shown(s, 3);
        ASSERT_TRUE(s.doc.putPictureInPlace(1, PictureOf({{grey, grey, grey}}), false));
    };
    const struct {
        const char* what;
        std::vector<Step> before; // not recorded
        Step step;
        std::set<int> positions;
        std::set<int> entries;
    } cases[] = {
        {"a colour edit", {}, recolour, {}, {3}},
        {"its undo", {recolour}, undo, {}, {3}},
        {"its redo", {recolour, undo}, redo, {}, {3}},
        {"Reset after two edits",
         {recolour, [](Session& s) { s.doc.setColour(200, 0x00FF00); }},
         [](Session& s) { commands::ResetPalette(s.doc); },
         {},
         {3, 200}},
        {"a replacement", {}, replace, {1}, {}},
        {"its undo", {replace}, undo, {1}, {}},
        {"the transparent box unticked",
         {},
         [](Session& s) { s.doc.setUseTransparentChecked(false); },
         {},
         {7}},
        {"another transparent entry",
         {},
         [](Session& s) { s.doc.setTransparentSelection(2, Shown(s, 2)); },
         {},
         {2, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        LoadScene(s);
        for (const Step& step : c.before)
            step(s);
        Told told;
        s.doc.addObserver(&told);
        c.step(s);
        s.doc.removeObserver(&told);
        EXPECT_EQ(told.loads, 0);
        EXPECT_EQ(told.positions, c.positions);
        EXPECT_EQ(told.entries, c.entries);
    }
}

TEST(DocumentObserver, ALoadSaysTheGraphicsChangedWhenEmptiedAndWhenFilled) {
    Session s;
    LoadScene(s);
    Told told;
    told.document = &s.doc;
    s.doc.addObserver(&told);
    LoadScene(s);
    s.doc.removeObserver(&told);
    EXPECT_EQ(told.listedWhenLoaded, (std::vector<int>{0, 3}));
    EXPECT_TRUE(told.positions.empty());
}

} // namespace
} // namespace tessaline::testing
