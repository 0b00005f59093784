#pragma once

#include "document/Durability.h"
#include "formats/Bytes.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace tessaline {

// What a link at a file's name means to a write.
enum class LinkRule {
    // A name the program chose (every export's files, the palette sheet, the section files
    // the Tessaline menu writes, the lock and the record): a link there, dangling or not, is
    // itself replaced by the new file; nothing it points at is opened or created.
    Replace,
    // A name the user chose (-o OUT, a palette file): written where the link leads, as
    // editors do.
    Follow,
};

// One file written beside its target and renamed over it once it is whole and on the disk:
// the earlier file of that name stays byte for byte until the rename, and a write that fails
// leaves neither a changed target nor a temporary. The temporary is created new, without
// following a link (".NAME.tessaline-xxxxxxxx" for a batch's files, ".NAME.tessaline-write-
// xxxxxxxx" for a single write); a replaced regular file's permissions are kept.
//
// The steps, each throwing Error with the system's reason for the path as given:
//   construction   resolves the target and creates the temporary ("Cannot create "NAME"")
//   write          appends bytes ("Cannot write "NAME"", as all the steps after it)
//   flush          makes the written data durable (fdatasync)
//   close          closes the temporary, whose path stays readable until the rename
//   replaceTarget  renames the temporary over the target
//   syncFolder     makes that rename durable
// commit() runs the last four in that order. Destroyed before its rename, the replacement
// removes its temporary.
class FileReplacement {
public:
    enum class Temporary { Single, Batch };

    FileReplacement(const QString& path, LinkRule links,
                    Durability& durability = SystemDurability(),
                    Temporary kind = Temporary::Single);
    ~FileReplacement();
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&&) = delete;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(ByteView bytes);
    void flush();
    void close();
    void replaceTarget();
    void syncFolder();
    void commit();

    // The same steps with the errno value of a failure instead of an Error, for a batch that
    // reports only its first failure.
    int tryWrite(ByteView bytes);
    int tryClose();
    int tryReplaceTarget();

    // Removes the temporary unless the target was replaced.
    void discard() noexcept;

    const QString& path() const { return path_; }
    const QByteArray& temporaryPath() const { return temporary_; }
    const QByteArray& targetPath() const { return target_; }
    // The target's folder as given, ending in "/", or empty for the current folder.
    QByteArray folder() const { return target_.left(target_.lastIndexOf('/') + 1); }
    int descriptor() const { return descriptor_; }
    bool replaced() const { return replaced_; }

    [[noreturn]] void fail(const QString& what, int error) const;

private:
    QString path_;
    QByteArray target_;
    QByteArray temporary_;
    int descriptor_ = -1;
    std::optional<mode_t> replacedMode_;
    bool replaced_ = false;
    Durability* durability_;
};

// True when a file of a batch's temporary pattern could have this name.
bool IsBatchTemporaryName(const QByteArray& name);

} // namespace tessaline
