#pragma once

#include "image/Palette.h"

namespace tessaline {

// What a view of the graphics learns from the document as it happens, so that it redraws
// what changed and nothing else, without scanning: the document tells every observer added to
// it. Observers only read the document while they are told; they never change it.
class DocumentObserver {
public:
    // A stream reading changed the graphics held, their count or the list lines (a load,
    // also one that found no graphic): everything may differ.
    virtual void graphicsLoaded() = 0;
    // The graphic at a list position changed: a replacement, or its undoing or redoing.
    virtual void graphicChanged(int position) = 0;
    // These entries show another colour: a colour edit, an imported palette, Reset, an undo,
    // or the transparent-colour selection (its entry, or its tick) moved.
    virtual void entriesChanged(const EntryMask& entries) = 0;
    // A drawing stroke was released: its step is recorded, and a view that waited for the
    // stroke's end (an outside file to take in) may act. After graphicChanged of its graphic.
    virtual void strokeEnded() {}

protected:
    ~DocumentObserver() = default;
};

} // namespace tessaline
