#pragma once

#include "formats/Bytes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

namespace tessaline {

// What the exports into one folder wrote there: each file's name, size and SHA-256, kept in
// the folder as ".tessaline-export.json". A file that exists and differs from its entry was
// changed by someone else since, and an export asks before it replaces it.
//
//   {"Version": 1,
//   "Files": {
//   "Im_ID_512.png": {"Size": 212, "SHA-256": "9f86d0…"},
//   …}}
class ExportRecord {
public:
    static const QString FileName;
    // Larger than any record of the 65536 graphics a section can hold.
    static constexpr qint64 MaxSize = qint64{64} * 1024 * 1024;

    // The folder's record, read without following a link. No record names nothing, and
    // neither does a link or anything else of its name that is not a regular file; a record
    // that cannot be read (not a record, too large) is unknown, and every existing file then
    // counts as changed: what was exported there cannot be told.
    static ExportRecord Read(const QString& folder);

    // Of the names, in their order, the files of the folder that exist and differ from what
    // the record holds for them: by size first, by hash only for files of the recorded size.
    // Names the record does not hold are never changed.
    QStringList changedFiles(const QString& folder, const QStringList& names) const;

    struct Entry {
        qint64 Size = 0;
        QByteArray Sha256; // lower-case hexadecimal
        bool operator==(const Entry&) const = default;
    };
    static Entry EntryOf(ByteView bytes);

    // An export wrote name with this entry; the entries of other names stay.
    void set(const QString& name, const Entry& entry) { files_[name] = entry; }
    Bytes toJson() const;

    bool isUnknown() const { return unknown_; }
    const std::map<QString, Entry>& entries() const { return files_; }

private:
    bool differs(const QString& folder, const QString& name, const Entry* entry) const;

    std::map<QString, Entry> files_;
    bool unknown_ = false;
};

// SHA-256 in lower-case hexadecimal.
QByteArray Sha256Of(ByteView bytes);

} // namespace tessaline
