#pragma once

#include "document/Document.h"
#include "document/Prompts.h"
#include "document/commands/Commands.h"

#include <QImage>
#include <QString>
#include <utility>
#include <vector>

namespace tessaline::commands {

// Pictures put in place of graphics one by one (Document::putPictureInPlace), as a folder or a
// sheet brings them in, each told in a report line; the caller holds the undo step around them.
class PicturePlacement {
public:
    PicturePlacement(Document& document, Prompts& ui, const FolderLoad& load)
        : document_(document), ui_(ui), load_(load) {}

    // The picture named name in place of the graphic at the list position. One of another size
    // is skipped with a line, refused (Error), asked about, or taken with a line, as the load
    // says. A palette overflow is shown once for all the pictures.
    void put(int position, const QString& name, const QImage& picture);

    // The report lines so far, in the order the pictures were put.
    std::vector<PictureLine> takeLines() { return std::move(lines_); }

private:
    Document& document_;
    Prompts& ui_;
    FolderLoad load_;
    std::vector<PictureLine> lines_;
    bool overflowShown_ = false;
};

// The error of a picture of another size than its graphic where sizes may not change.
[[noreturn]] void RefuseOtherSize(const TGFX& graphic, const QImage& picture);
[[noreturn]] void RefuseOtherSize(const TGFX& graphic, int width, int height);

} // namespace tessaline::commands
