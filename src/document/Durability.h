#pragma once

#include <QByteArray>
#include <sys/types.h>

namespace tessaline {

// What the operating system does for a safe write, behind one seam: opening a new file
// without following a link, flushing written data to the disk, renaming a file over another,
// syncing a folder, locking a file, and catching the signals that interrupt a batch. Writers
// (FileReplacement, FileBatch, ExportFolder) call nothing else of the system for these, so a
// test can count, reorder or fail any of them.
//
// Every call returns 0 on success or the errno value of its failure.
class Durability {
public:
    virtual ~Durability() = default;

    // A new regular file at path, open for writing: never an existing file reused, never a
    // link followed, dangling or not (EEXIST for anything already there).
    virtual int createFile(const QByteArray& path, mode_t mode, int& descriptor) = 0;
    // Makes one file's written data durable before it replaces anything.
    virtual int flushFile(int descriptor) = 0;
    // Makes everything written on the file system that holds the open folder durable at once.
    // Only called when flushesFileSystems() is true.
    virtual int flushFileSystem(int folderDescriptor) = 0;
    // Whether one flushFileSystem can stand for the flushFile of every file of a batch; where
    // it cannot, a batch flushes each file as it writes it.
    virtual bool flushesFileSystems() const = 0;
    // Renames from over to, atomically; a link at to is itself replaced.
    virtual int rename(const QByteArray& from, const QByteArray& to) = 0;
    // Makes the renames in a folder durable. A file system that cannot sync a folder counts as
    // done: there the renames are as durable as it makes them.
    virtual int syncFolder(const QByteArray& folder) = 0;
    // The lock file at path, created when missing, open for reading and writing; never a link
    // followed (ELOOP for one).
    virtual int openLockFile(const QByteArray& path, int& descriptor) = 0;
    // An exclusive lock on the open file, held until it is closed; EWOULDBLOCK at once while
    // another holds it.
    virtual int tryLockFile(int descriptor) = 0;
    // While caught, SIGINT, SIGTERM and SIGHUP only record themselves (PendingInterruption in
    // Interruption.h); released, they act as they did before. Calls nest.
    virtual void catchInterruptions() = 0;
    virtual void releaseInterruptions() = 0;
};

// The POSIX calls: one syncfs per file system where the system has it (Linux), fdatasync for
// a single file, rename, fsync of the folder, flock, sigaction.
class PosixDurability : public Durability {
public:
    int createFile(const QByteArray& path, mode_t mode, int& descriptor) override;
    int flushFile(int descriptor) override;
    int flushFileSystem(int folderDescriptor) override;
    bool flushesFileSystems() const override;
    int rename(const QByteArray& from, const QByteArray& to) override;
    int syncFolder(const QByteArray& folder) override;
    int openLockFile(const QByteArray& path, int& descriptor) override;
    int tryLockFile(int descriptor) override;
    void catchInterruptions() override;
    void releaseInterruptions() override;

private:
    int caught_ = 0;
};

// For systems without syncfs: each file flushed on its own with fsync, every other call as
// the POSIX one. Built everywhere, so that it is tested where syncfs exists too.
class PortableDurability : public PosixDurability {
public:
    int flushFile(int descriptor) override;
    int flushFileSystem(int folderDescriptor) override;
    bool flushesFileSystems() const override { return false; }
};

// The program's own: PosixDurability, or PortableDurability where the system has no syncfs
// or the build asked for it (TESSALINE_PORTABLE_DURABILITY).
Durability& SystemDurability();

} // namespace tessaline
