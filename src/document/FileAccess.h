#pragma once

#include "document/FileReplacement.h"
#include "formats/Bytes.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace tessaline {

class FileBatch;

// Whole-file access. Every failure throws Error naming the file with the system's reason; a
// failed write never leaves a half-written file behind (the earlier file, if any, stays byte
// for byte) nor a temporary. A write is one FileReplacement: the bytes go to a temporary
// beside the target, are flushed to the disk, and only then replace the target.

// The file's bytes, at most limit of them (document/FileLimits.h): a larger file throws
// Cannot read "NAME": larger than 1 MiB. A file that states a larger size is refused before
// anything is read; one that states none (a pipe, a device, /proc) after limit + 1 bytes.
Bytes ReadWholeFile(const QString& path, std::size_t limit);
// links says whether a link at path is replaced (a name the program chose) or written
// through (a name the user chose). The file is read back before it replaces anything, and an
// interrupting signal stops it before the rename (WriteVerifiedFile, without a check of its
// own).
void WriteFileAtomically(const QString& path, ByteView bytes, LinkRule links);

// Saves as a 24-bit Windows bitmap under a name the program chose, replacing an existing
// file (or a link of that name).
void SaveBitmap(const QString& path, const QImage& image);
// The bytes SaveBitmap writes.
Bytes EncodeBitmap(const QImage& image);
// The same bitmap as one file of a batch: it replaces the file when the batch commits.
void SaveBitmap(FileBatch& batch, const QString& path, const QImage& image);

// Creates one folder level the program names when it is missing. Failure is not reported:
// the save that follows fails instead. A link in its place is never followed: it throws
// Error, Cannot write into "DIR": it is a symbolic link.
void CreateFolderIfMissing(const QString& path);

// Creates a folder and the parents it lacks, as the user named it (links followed). Returns 0
// or the errno value of the level that could not be made.
int CreateFolderPath(const QString& path);

bool FileExists(const QString& path);
// Whether anything has this name, a link (dangling or not) included.
bool NameTaken(const QString& path);

// Which file a path leads to: device and inode, so that links and other spellings of one
// file compare equal. nullopt when nothing exists there.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const QString& path);

// Where the first Save of the file at path keeps it as it was: OriginalCopyPath beside the
// file a link at path leads to.
QString OriginalCopyOf(const QString& path);

// True when both paths lead to one existing file.
bool IsSameFile(const QString& a, const QString& b);

// An output written over one of the files it is made from would destroy the one copy of that
// file, and with it the means to make the output again: throws Error ""NAME" is one of the
// files read: write to another file" when outPath leads to one of the inputs.
void RefuseToOverwriteInputs(const QString& outPath, std::initializer_list<QString> inputs);

} // namespace tessaline
