/*
 * Keeps graphics and picture files in step while an outside editor works on the files. open writes
 * a graphic out and records its hash, pixels and palette in a link; a watcher signal then marks
 * the link and restarts one shared timer, and when that runs out each marked link goes through
 * takeSave into the document. The recorded hash tells the program's own writes from the editor's
 * saves. Questions to the user let events run, so stopAll may destroy the links meanwhile:
 * generation_ is compared after each question before a link is touched again.
 */
#include "document/ExternalEdits.h"

#include "document/Bitmaps.h"
#include "document/Document.h"
#include "document/EditScope.h"
#include "document/ExternalEditor.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/FlagScope.h"
#include "document/PathNames.h"
#include "document/PictureFiles.h"
#include "document/PixelTools.h"
#include "document/RunCommand.h"
#include "document/Sha256.h"
#include "document/SpriteSheetFiles.h"
#include "document/VerifiedWrite.h"
#include "document/commands/StatusTexts.h"
#include "formats/Error.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace tessaline {

namespace {

const QString EditLevel = QStringLiteral("Edit/");

// The pixels of after that do not show before's index at their place, those outside before
// included.
int ChangedPixels(const TGFX& before, const TGFX& after) {
    // Walks the area of after alone, so pixels lost by shrinking do not count: 8 x 8 cut to 4 x 4
    // with equal indices gives 0.
    int changed = 0;
    for (int y = 0; y < after.Height; ++y)
        for (int x = 0; x < after.Width; ++x)
            if (PixelIndexAt(after, x, y) != PixelIndexAt(before, x, y))
                ++changed;
    return changed;
}

// A level made for the links must be a folder of its own: a link there could send the
// program's files anywhere.
bool IsPlainFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() && info.isWritable();
}

} // namespace

ExternalEdits::ExternalEdits(Document& document, Prompts& ui, BusyCheck busy)
    : document_(document), ui_(ui), busy_(std::move(busy)) {
    document_.addObserver(this);
    // Starting a running timer begins its wait anew: changes at 0, 150 and 300 ms give one
    // timeout, at about 500 ms.
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] { takeSettledSaves(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { noteChange(path); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { noteChange(path); });
}

ExternalEdits::~ExternalEdits() {
    // The document must still be alive here, so it has to outlive this object.
    document_.removeObserver(this);
}

QString ExternalEdits::editFolder() {
    const DocumentPaths& paths = document_.paths();
    // A level that cannot be made, or is a link, sends the files to a temporary folder.
    bool made = false;
    if (!paths.WorkFolder.isEmpty()) {
        try {
            CreateOutputLevels(paths, EditLevel);
            made = true;
        } catch (const Error&) {
        }
    }
    if (made) {
        const QString folder = paths.resourceOutputFolder() + EditLevel;
        // Each level the paths name is tested, not just the last one; an empty part adds no level
        // and is passed over.
        const bool levelsPlain =
            IsPlainFolder(folder) &&
            (paths.ToolFolder.isEmpty() || IsPlainFolder(paths.toolOutputFolder())) &&
            (paths.ResourceFolder.isEmpty() || IsPlainFolder(paths.resourceOutputFolder()));
        if (levelsPlain)
            return folder;
    }
    // Made on first need and shared by later links. QTemporaryDir deletes its folder when
    // destroyed, so files written here last as long as this object, though they outlive stopAll.
    if (!fallbackFolder_ || !fallbackFolder_->isValid())
        fallbackFolder_ =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tessaline-edit-"));
    if (!fallbackFolder_->isValid())
        throw Error(QStringLiteral("Cannot make a folder for the external editor's files: %1")
                        .arg(fallbackFolder_->errorString())
                        .toStdString());
    return fallbackFolder_->path() + QStringLiteral("/");
}

// The pointer stays good while links_ grows, since each Link has its own allocation; stopAll ends
// it.
ExternalEdits::Link* ExternalEdits::linkAt(int position) {
    for (const auto& link : links_)
        if (link->Position == position)
            return link.get();
    return nullptr;
}

QString ExternalEdits::linkedFile(int position) const {
    for (const auto& link : links_)
        if (link->Position == position)
            return link->Path;
    return {};
}

QString ExternalEdits::open(int position) {
    const GraphicList& graphics = document_.graphics();
    if (!graphics.holds(position))
        throw Error("No graphic is on screen to edit");
    Link* link = linkAt(position);
    if (link == nullptr) {
        auto made = std::make_unique<Link>();
        made->Position = position;
        const std::uint32_t id = graphics.at(position).ID;
        // IDs may repeat in the list, so the name also takes a running number: with IDs 7, 9, 7
        // the graphic at position 2 gets occurrence 2.
        int occurrence = 1;
        for (int i = 0; i < position; ++i)
            if (graphics.at(i).ID == id)
                ++occurrence;
        made->Path = editFolder() + SheetFrameName(id, occurrence) + QStringLiteral(".png");
        // Written before the link joins the list, so a failed write throws and leaves no link
        // behind.
        writeOut(*made);
        links_.push_back(std::move(made));
        link = links_.back().get();
    } else if (!FileExists(link->Path) || fileHoldsWhatWasSeen(*link)) {
        // A save not taken yet stays: its settle brings it, asking if both sides changed.
        writeOut(*link);
    }
    // Watched before the editor starts, so its first save is noticed and the link still works if
    // the start throws.
    watch(*link);
    OpenInExternalEditor(command_, link->Path);
    document_.showStatus(
        commands::ExternalEditOpenedStatus(position, graphics.at(position).ID, link->Path));
    return link->Path;
}

void ExternalEdits::stopAll() {
    settle_.stop();
    const QStringList watched = watcher_.files() + watcher_.directories();
    // Qt prints a warning when removePaths is given an empty list.
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    const int count = linkCount();
    // A save the editor made that was not taken yet stays in its file: the status names it.
    QStringList notTaken;
    for (const auto& link : links_)
        if (link->Changed || (FileExists(link->Path) && !fileHoldsWhatWasSeen(*link)))
            notTaken << QFileInfo(link->Path).fileName();
    links_.clear();
    // A takeSave waiting on a question holds a reference to a Link that is now gone; the new
    // number tells it, and the loop that called it, to stop.
    ++generation_;
    if (count > 0)
        document_.showStatus(commands::ExternalEditsStoppedStatus(count, notTaken));
}

void ExternalEdits::writeOut(Link& link) {
    const TGFX& graphic = document_.graphics().at(link.Position);
    const Bytes png = MakeGraphicPng(graphic, document_.palette());
    WriteVerifiedFile(link.Path, png, LinkRule::Replace);
    // The watcher reports this write too; takeSave finds the hash equal to Seen and drops it. Set
    // after the write, so a failed one keeps the earlier record.
    link.Seen = Sha256(png);
    link.Shown = graphic;
    // Kept for reading the editor's save, because the document's palette may have changed by then.
    link.Colours = document_.palette().DisplayPalette();
}

void ExternalEdits::watch(const Link& link) {
    // A file replaced by a rename is a new file: it is watched again once it is there.
    if (!watcher_.files().contains(link.Path) && FileExists(link.Path))
        watcher_.addPath(link.Path);
    // The folder watch reports a file arriving by rename, when the watch on the old file is lost.
    // Links in one folder share it.
    const QString folder = QFileInfo(link.Path).absolutePath();
    if (!watcher_.directories().contains(folder))
        watcher_.addPath(folder);
}

void ExternalEdits::noteChange(const QString& path) {
    bool any = false;
    for (const auto& link : links_) {
        // A folder signal does not say which file changed, so every link in that folder is marked;
        // takeSave sorts out the untouched ones by hash.
        if (link->Path == path || QFileInfo(link->Path).absolutePath() == path) {
            link->Changed = true;
            watch(*link);
            any = true;
        }
    }
    // Every change starts the wait again: a file still being written is not read.
    if (any)
        settle_.start();
}

void ExternalEdits::takeSettledSaves() {
    // A save that settles while another is being taken (its question box lets events run) is
    // taken on a later settle, once that one is done.
    if (taking_) {
        settle_.start();
        return;
    }
    // Looked at before busy_, so that the timer is not restarted over and over when nothing is
    // marked.
    bool waiting = false;
    for (const auto& link : links_)
        waiting = waiting || link->Changed;
    if (!waiting)
        return;
    if (busy_ && busy_()) {
        // The marks stay set, so nothing is lost: the check is repeated every SettleMilliseconds
        // until the face is free.
        settle_.start();
        return;
    }
    const FlagScope taking(taking_);
    const int generation = generation_;
    // Goes by index because open may append to links_ during a question, which would invalidate
    // iterators.
    for (std::size_t i = 0; i < links_.size() && generation == generation_; ++i) {
        Link& link = *links_[i];
        if (!link.Changed)
            continue;
        // Cleared before the save is taken, so a change that arrives during its question marks the
        // link again for a later settle.
        link.Changed = false;
        RunCommand(ui_, [&] { takeSave(link); });
    }
}

bool ExternalEdits::fileHoldsWhatWasSeen(const Link& link) {
    try {
        return Sha256(ReadWholeFile(link.Path, MaxEditedPictureBytes)) == link.Seen;
    } catch (const Error&) {
        // An unreadable or too large file counts as different, so open does not write over it.
        return false;
    }
}

bool ExternalEdits::graphicIsAsShown(const Link& link) const {
    const TGFX& graphic = document_.graphics().at(link.Position);
    // Pixels alone would not tell 4 x 2 from 2 x 4. A change of palette does not count as a change
    // of the graphic.
    return graphic.Width == link.Shown.Width && graphic.Height == link.Shown.Height &&
           graphic.Pixels == link.Shown.Pixels;
}

void ExternalEdits::takeSave(Link& link) {
    const int position = link.Position;
    const QString name = FileNameOf(link.Path);
    // Between the removal and the rename of a save through a new file: its arrival is a
    // change of the folder, which comes next.
    if (!FileExists(link.Path))
        return;
    watch(link);
    if (!document_.graphics().holds(position))
        return;
    const std::uint32_t id = document_.graphics().at(position).ID;
    QImage picture;
    try {
        const QByteArray sha = Sha256(ReadWholeFile(link.Path, MaxEditedPictureBytes));
        if (sha == link.Seen)
            return;
        // Recorded before decoding and before the questions, so a file that is refused or declined
        // is not brought up again until its bytes change. From then on open may write over it.
        link.Seen = sha;
        picture = LoadPicture(link.Path);
    } catch (const Error& error) {
        document_.showStatus(commands::ExternalEditRefusedStatus(
            position, id, name, QString::fromStdString(error.what())));
        return;
    }
    const int generation = generation_;
    if (!graphicIsAsShown(link)) {
        const bool take = ui_.askToReplace(commands::ChangedOnBothSidesQuestion(position));
        if (generation != generation_)
            return;
        if (!take) {
            // Renews Seen and Shown as well, so the file and the window agree again.
            writeOut(link);
            return;
        }
    }
    // A copy, because the graphic is replaced in place below and the changed pixels are counted
    // against it.
    const TGFX before = document_.graphics().at(position);
    if (picture.width() != before.Width || picture.height() != before.Height) {
        const bool take = ui_.askWarning(commands::SizeQuestion());
        if (generation != generation_ || !take)
            return;
    }
    std::optional<ImportReport> report;
    {
        const EditScope step(document_, commands::ExternalEditStep(position));
        report = document_.putPictureInPlace(position, picture,
                                             document_.view().existingColoursOnly(), &link.Colours);
    }
    // Without a report Shown keeps its old value.
    if (!report)
        return;
    const TGFX& after = document_.graphics().at(position);
    // The next save is compared with the graphic as it was put in, so taking this one does not
    // raise the question about both sides. Colours stays, being the palette of the last write.
    link.Shown = after;
    if (report->Overflowed)
        ui_.showError(PaletteOverflowMessage());
    document_.showStatus(
        commands::ExternalEditStatus(position, after.ID, name, ChangedPixels(before, after)));
    if (document_.selectedGraphic() == position)
        document_.drawSelectedGraphic();
}

} // namespace tessaline
