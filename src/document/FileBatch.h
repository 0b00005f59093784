#pragma once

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

// Many files written as safely as WriteFileAtomically writes one, for the price of one flush:
// a file appears whole or not at all, and an earlier file of its name stays as it was until
// the new one replaces it. Each added file goes to its own temporary beside its target at
// once (".NAME.xxxxxxxx", closed straight away); commit() flushes each file system the batch
// wrote to once, renames the temporaries over their targets in the order they were added and
// then syncs each folder once. Symbolic links are written through, and a replaced file keeps
// its permissions, as QSaveFile does.
//
// Failures throw Error for the first file that could not be written, with FileAccess's texts
// (Cannot create "NAME": REASON, Cannot write "NAME": REASON). Every file added before it is
// committed; it and everything after it are not written, and no temporary is left behind.
// A batch destroyed without commit() removes its temporaries and replaces nothing.
class FileBatch {
public:
    FileBatch() = default;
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

private:
    struct Pending {
        QString path; // as given, for the messages
        QByteArray temporary;
        QByteArray target;
        std::size_t folder;
    };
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
    class Temporary;

    Temporary createTemporary(const QString& path);
    void finish(Temporary& file, const QString& path, ByteView bytes);
    std::size_t folderOf(const Temporary& file, const QString& path);
    [[noreturn]] void failAt(const QString& path, const QString& what, const QString& reason);
    void discard() noexcept;

    std::vector<Pending> pending_;
    std::vector<Folder> folders_;
    std::map<QByteArray, std::size_t> folderIndex_;
    std::vector<FileSystem> fileSystems_;
    QByteArray memory_; // what writeBody wrote, kept for its capacity
};

} // namespace tessaline
