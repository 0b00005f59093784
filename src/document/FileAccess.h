#pragma once

#include "formats/Bytes.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace tessaline {

class FileBatch;

// Whole-file access. Every failure throws Error naming the file; a failed write never
// leaves a half-written file behind (the earlier file, if any, stays as it was).

// The file's bytes, at most limit of them (document/FileLimits.h): a larger file throws
// Cannot read "NAME": larger than 1 MiB. A file that states a larger size is refused before
// anything is read; one that states none (a pipe, a device, /proc) after limit + 1 bytes.
Bytes ReadWholeFile(const QString& path, std::size_t limit);
void WriteFileAtomically(const QString& path, ByteView bytes);

// Any picture Qt's reader decodes (BMP, PNG, JPEG, GIF); throws Error with the reader's
// reason when it cannot.
QImage LoadPicture(const QString& path);
// A picture held in memory (an entry of an archive), read as format ("PNG") alone, and only
// when it is width x height: anything else throws Error with the reason, naming nothing.
QImage ReadPictureBytes(ByteView bytes, const char* format, int width, int height);

// Saves as a 24-bit Windows bitmap, replacing an existing file.
void SaveBitmap(const QString& path, const QImage& image);
// The bytes SaveBitmap writes.
Bytes EncodeBitmap(const QImage& image);
// The same bitmap as one file of a batch: it replaces the file when the batch commits.
void SaveBitmap(FileBatch& batch, const QString& path, const QImage& image);

// Creates one folder level when it is missing. Failure is not reported: the save that
// follows fails instead.
void CreateFolderIfMissing(const QString& path);

bool FileExists(const QString& path);

// Which file a path leads to: device and inode, so that links and other spellings of one
// file compare equal. nullopt when nothing exists there.
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const QString& path);

// True when both paths lead to one existing file.
bool IsSameFile(const QString& a, const QString& b);

// An output written over one of the files it is made from would destroy the one copy of that
// file, and with it the means to make the output again: throws Error ""NAME" is one of the
// files read: write to another file" when outPath leads to one of the inputs.
void RefuseToOverwriteInputs(const QString& outPath, std::initializer_list<QString> inputs);

} // namespace tessaline
