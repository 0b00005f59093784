#include "document/VerifiedWrite.h"

#include "document/FileError.h"
#include "document/Interruption.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace tessaline {

namespace {

// Large enough that the reads cost what one read of the whole file costs, small enough to stay
// in the caches while it is compared.
constexpr std::size_t PieceSize = std::size_t{1} << 20;

// Closes the descriptor whatever leaves the scope.
class ReadDescriptor {
public:
    explicit ReadDescriptor(const QByteArray& path)
        : fd_(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)) {}
    ~ReadDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t length) {
    return static_cast<std::size_t>(std::mismatch(a, a + length, b).first - a);
}

// How the file at path differs from bytes, read back piece by piece; nothing when it holds
// them exactly.
std::optional<QString> ReadBackDifference(const QByteArray& path, ByteView bytes) {
    const ReadDescriptor file(path);
    if (file.get() < 0)
        return QStringLiteral("it cannot be opened: ") + qt_error_string(errno);
    // One byte more than is left tells a longer file from an exact fit.
    std::vector<std::uint8_t> piece(std::min(PieceSize, bytes.size() + 1));
    std::size_t done = 0;
    for (;;) {
        const ssize_t got = ::read(file.get(), piece.data(), piece.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return QStringLiteral("reading it failed: ") + qt_error_string(errno);
        if (got == 0)
            break;
        const auto count = static_cast<std::size_t>(got);
        const std::size_t comparable = std::min(count, bytes.size() - done);
        if (std::memcmp(piece.data(), bytes.data() + done, comparable) != 0)
            return QStringLiteral("it differs from the bytes written at offset %1")
                .arg(done + FirstDifference(piece.data(), bytes.data() + done, comparable));
        if (comparable < count)
            return QStringLiteral("it holds more than the %1 bytes written").arg(bytes.size());
        done += count;
    }
    if (done < bytes.size())
        return QStringLiteral("it holds %1 of the %2 bytes written").arg(done).arg(bytes.size());
    return std::nullopt;
}

// An interrupting signal caught since the write began stops it before the rename.
void StopIfInterrupted() {
    const int reason = PendingInterruption();
    if (reason == 0)
        return;
    ClearInterruption();
    throw Interrupted(reason, 0, 1);
}

} // namespace

void WriteVerifiedFile(const QString& path, ByteView bytes, LinkRule links,
                       const WrittenCheck& check, Durability& durability) {
    // Caught before the temporary exists, so that no signal can end the program while it does.
    const InterruptionScope interruptions(durability);
    // Destroyed before its rename, the replacement removes its temporary.
    FileReplacement file(path, links, durability);
    file.write(bytes);
    StopIfInterrupted();
    file.flush();
    file.close();
    StopIfInterrupted();
    if (const std::optional<QString> difference = ReadBackDifference(file.temporaryPath(), bytes))
        ThrowFileError(QStringLiteral("Cannot write"), path,
                       QStringLiteral("read back, ") + *difference +
                           QStringLiteral("; nothing was written"));
    if (check)
        check(bytes);
    StopIfInterrupted();
    file.replaceTarget();
    file.syncFolder();
}

} // namespace tessaline
