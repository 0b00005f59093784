#pragma once

#include "document/DocumentObserver.h"
#include "image/Graphic.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace tessaline {

class Document;
class Prompts;

// Live links between graphics and an outside editor: each linked graphic is written as a
// palette PNG into the edit folder, opened in the editor, and every save the editor makes
// there comes back into that graphic as one undo step.
//
// A link is by list position. The file and its folder are both watched, so that an editor
// that saves through a new file and a rename is followed too. A save is taken once the file
// has stayed unchanged for SettleMilliseconds, so that a file still being written is not
// read; a file whose SHA-256 is that of what the program wrote, or of the save last taken,
// is no save. A save that arrives while the face is busy (a box, a dialog or a stroke open,
// as busy says) waits, and is taken on the first settle once it is free.
//
// Saves that do not fit are told: one of another size asks the size question of "Replace by
// inserted Graphic", and one that cannot be read is said on the status line, the link kept.
// When the graphic changed in the window since it was written out, the user chooses between
// the editor's version and the window's (No, the default, keeps the window's and writes it
// out again). A load that reads other graphics ends every link.
class ExternalEdits : public QObject, private DocumentObserver {
public:
    static constexpr int SettleMilliseconds = 200;

    using BusyCheck = std::function<bool()>;
    // busy, when given, tells whether a save must wait.
    ExternalEdits(Document& document, Prompts& ui, BusyCheck busy = {});
    ~ExternalEdits() override;
    ExternalEdits(const ExternalEdits&) = delete;
    ExternalEdits& operator=(const ExternalEdits&) = delete;

    // The command that opens a file (ExternalEditor.h); empty for the desktop's application.
    void setEditorCommand(const QString& command) { command_ = command; }
    const QString& editorCommand() const { return command_; }

    // Graphics > "Edit in E&xternal Editor": the graphic at the list position written into the
    // edit folder, opened in the editor and watched. A graphic linked already is written out
    // again as the window shows it, unless its file holds a save not taken yet, and opened
    // once more. Returns the file's path; throws Error
    // for a write that fails or an editor that cannot start (the link is kept then, so that
    // the file can be opened by hand).
    QString open(int position);
    // Graphics > "Stop External Edits", a load, Exit: no file is watched any more. The files
    // stay where they are.
    void stopAll();

    int linkCount() const { return static_cast<int>(links_.size()); }
    // The file of the link at a list position; empty when it has none.
    QString linkedFile(int position) const;
    // The folder links are written to: WorkFolder + ToolFolder + ResourceFolder + "Edit/",
    // or a temporary folder when that cannot be made or is not a plain folder.
    QString editFolder();

    // Takes every save that has settled, unless the face is busy (then they wait). The settle
    // timer calls it; a face may call it when it becomes free.
    void takeSettledSaves();

private:
    struct Link {
        int Position = 0;
        QString Path;
        QByteArray Seen; // SHA-256 of what was written or last taken
        TGFX Shown;      // the graphic as the file was last made to hold it
        std::array<DisplayColour, 256> Colours{}; // the palette the file was last written with
        bool Changed = false;
    };

    Link* linkAt(int position);
    void writeOut(Link& link);
    void watch(const Link& link);
    void noteChange(const QString& path);
    void takeSave(Link& link);
    bool graphicIsAsShown(const Link& link) const;
    static bool fileHoldsWhatWasSeen(const Link& link);

    void graphicsLoaded() override { stopAll(); }
    void graphicChanged(int /*position*/) override {}
    void entriesChanged(const EntryMask& /*entries*/) override {}

    Document& document_;
    Prompts& ui_;
    BusyCheck busy_;
    QString command_;
    std::vector<std::unique_ptr<Link>> links_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::unique_ptr<QTemporaryDir> fallbackFolder_;
    bool taking_ = false;
    int generation_ = 0; // counts stopAll, which a box may let run meanwhile
};

} // namespace tessaline
