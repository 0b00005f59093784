#include "document/ExportRecord.h"

#include "document/Sha256.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline {

namespace {

const QString FilesKey = QStringLiteral("Files");
const QString SizeKey = QStringLiteral("Size");
const QString HashKey = QStringLiteral("SHA-256");
const QString VersionKey = QStringLiteral("Version");
constexpr int Version = 1;

// A regular file's bytes, opened without following a link and read to at most limit bytes;
// nullopt for anything else. Non-blocking, so that a FIFO of that name cannot hold an export.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit) {
    const int fd =
        open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> contents;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= limit) {
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(info.st_size));
        std::array<char, std::size_t{64} * 1024> block;
        for (;;) {
            const ssize_t got = read(fd, block.data(), block.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0 || bytes.size() + got > limit) {
                if (got == 0)
                    contents = std::move(bytes);
                break;
            }
            bytes.append(block.data(), got);
        }
    }
    close(fd);
    return contents;
}

// A JSON string: quotes, backslashes and control characters escaped, the rest as UTF-8.
QByteArray JsonString(const QString& value) {
    QByteArray quoted = "\"";
    for (const char c : value.toUtf8()) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            quoted += "\\u00";
            quoted += QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

} // namespace

const QString ExportRecord::FileName = QStringLiteral(".tessaline-export.json");

QByteArray Sha256Of(ByteView bytes) {
    return Sha256(bytes).toHex();
}

ExportRecord ExportRecord::Read(const QString& folder) {
    ExportRecord record;
    const QString path = folder + FileName;
    struct stat info {};
    // Only a regular file is a record; anything else of that name (a link above all) was put
    // there by someone else and is replaced by the export's own.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return record;
    const std::optional<QByteArray> text = ReadRegularFile(path, MaxSize);
    QJsonParseError error{};
    const QJsonDocument json = text ? QJsonDocument::fromJson(*text, &error) : QJsonDocument();
    const QJsonObject files = json.object().value(FilesKey).toObject();
    if (!text || error.error != QJsonParseError::NoError ||
        json.object().value(VersionKey).toInt() != Version) {
        record.unknown_ = true;
        return record;
    }
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QByteArray hash = entry.value(HashKey).toString().toLatin1();
        const qint64 size = entry.value(SizeKey).toInteger(-1);
        if (size < 0 || hash.size() != 64) {
            record.unknown_ = true;
            return record;
        }
        record.files_[it.key()] = Entry{size, hash};
    }
    return record;
}

bool ExportRecord::differs(const QString& folder, const QString& name, const Entry* entry) const {
    const QString path = folder + name;
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false; // nothing there to lose
    if (entry == nullptr)
        return unknown_;
    // The exports write regular files only: anything else in the place of one was put there.
    if (!S_ISREG(info.st_mode) || info.st_size != entry->Size)
        return true;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, entry->Size);
    if (!bytes)
        return true;
    return Sha256Of(ByteView(reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                             static_cast<std::size_t>(bytes->size()))) != entry->Sha256;
}

QStringList ExportRecord::changedFiles(const QString& folder, const QStringList& names) const {
    QStringList changed;
    if (files_.empty() && !unknown_)
        return changed;
    for (const QString& name : names) {
        const auto it = files_.find(name);
        if (differs(folder, name, it == files_.end() ? nullptr : &it->second))
            changed << name;
    }
    return changed;
}

ExportRecord::Entry ExportRecord::EntryOf(ByteView bytes) {
    return Entry{static_cast<qint64>(bytes.size()), Sha256Of(bytes)};
}

Bytes ExportRecord::toJson() const {
    // Written directly, one entry a line: an export of 60000 graphics would spend half a
    // second building the same text through QJsonObject. Read() parses it with Qt's parser.
    QByteArray text = "{\"" + VersionKey.toLatin1() + "\": " + QByteArray::number(Version) +
                      ",\n\"" + FilesKey.toLatin1() + "\": {";
    text.reserve(static_cast<qsizetype>(files_.size()) * 120 + 64);
    const char* separator = "\n";
    for (const auto& [name, entry] : files_) {
        text += separator;
        text += JsonString(name);
        text += ": {\"" + SizeKey.toLatin1() + "\": " + QByteArray::number(entry.Size) + ", \"" +
                HashKey.toLatin1() + "\": \"" + entry.Sha256 + "\"}";
        separator = ",\n";
    }
    text += "\n}}\n";
    return Bytes(text.begin(), text.end());
}

} // namespace tessaline
