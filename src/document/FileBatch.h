#pragma once

#include "document/Durability.h"
#include "document/FileReplacement.h"
#include "formats/Bytes.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <sys/types.h>
#include <vector>

namespace tessaline {

// Many files written as safely as FileReplacement writes one, for the price of one flush:
// a file appears whole or not at all, and an earlier file of its name stays as it was until
// the new one replaces it. Each added file goes to its own temporary beside its target at
// once (".NAME.tessaline-xxxxxxxx", closed straight away); commit() flushes each file system
// the batch wrote to once (or, where the system cannot, each file was flushed as it was
// written), renames the temporaries over their targets in the order they were added and then
// syncs each folder once. Every name is one the program chose (LinkRule::Replace): a link
// there is replaced, never followed. A replaced file keeps its permissions.
//
// Failures throw Error for the first file that could not be written, with FileAccess's texts
// (Cannot create "NAME": REASON, Cannot write "NAME": REASON). Every file added before it is
// committed; it and everything after it are not written, and no temporary is left behind.
// A batch destroyed without commit() removes its temporaries and replaces nothing.
//
// An interruption (Interruption.h) found when a file is added, or after the flush, stops the
// batch before its first rename: every temporary is removed and Interrupted is thrown. Once
// the renames have begun, they finish.
class FileBatch {
public:
    explicit FileBatch(Durability& durability = SystemDurability()) : durability_(durability) {}
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    void add(const QString& path, ByteView bytes);
    // writeBody writes the file into the device (a QImage saves itself into it) and says
    // whether it could; the device holds the file in memory until it goes to its temporary.
    void add(const QString& path, const std::function<bool(QIODevice&)>& writeBody);

    // Everything added so far; afterwards the batch is empty and can be used again.
    void commit();

    std::size_t pendingCount() const { return pending_.size(); }
    // How many files the last commit replaced, also when it failed part-way.
    std::size_t committedCount() const { return committed_; }

private:
    struct Folder {
        QByteArray path;
        std::size_t firstFile;
    };
    // Held open from the first file on it, so that a flush reports every write error since.
    struct FileSystem {
        dev_t device;
        int descriptor;
        std::size_t firstFile;
    };

    FileReplacement createTemporary(const QString& path);
    void finish(FileReplacement& file, ByteView bytes);
    std::size_t folderOf(const FileReplacement& file);
    [[noreturn]] void failAt(const QString& path, const QString& what, const QString& reason);
    void stopIfInterrupted();
    void discard() noexcept;

    Durability& durability_;
    std::vector<FileReplacement> pending_;
    std::vector<Folder> folders_;
    std::map<QByteArray, std::size_t> folderIndex_;
    std::vector<FileSystem> fileSystems_;
    QByteArray memory_; // what writeBody wrote, kept for its capacity
    std::size_t committed_ = 0;
};

} // namespace tessaline
