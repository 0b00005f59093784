#include "document/Durability.h"

#include "document/Interruption.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tessaline {

namespace {

constexpr std::array<int, 3> InterruptingSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, InterruptingSignals.size()> Previous{};

// Only records the signal: the batch that caught it stops at its next step on its own.
extern "C" void RecordInterruption(int signal) {
    RequestInterruption(signal);
}

int Result(int returned) {
    return returned == 0 ? 0 : errno;
}

} // namespace

int PosixDurability::createFile(const QByteArray& path, mode_t mode, int& descriptor) {
    descriptor =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    return descriptor >= 0 ? 0 : errno;
}

int PosixDurability::flushFile(int descriptor) {
    // A file system that cannot flush (EINVAL) keeps the data as safely as it can.
    return fdatasync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
}

int PosixDurability::flushFileSystem(int folderDescriptor) {
#ifdef TESSALINE_HAVE_SYNCFS
    return Result(syncfs(folderDescriptor));
#else
    (void)folderDescriptor;
    return ENOSYS;
#endif
}

bool PosixDurability::flushesFileSystems() const {
#ifdef TESSALINE_HAVE_SYNCFS
    return true;
#else
    return false;
#endif
}

int PosixDurability::rename(const QByteArray& from, const QByteArray& to) {
    return Result(std::rename(from.constData(), to.constData()));
}

int PosixDurability::syncFolder(const QByteArray& folder) {
    const int fd =
        ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

int PosixDurability::openLockFile(const QByteArray& path, int& descriptor) {
    // Non-blocking, so that a FIFO in its place cannot hold the export: it is refused after.
    descriptor =
        ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    return descriptor >= 0 ? 0 : errno;
}

int PosixDurability::tryLockFile(int descriptor) {
    for (;;) {
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

void PosixDurability::catchInterruptions() {
    if (caught_++ > 0)
        return;
    struct sigaction record {};
    record.sa_handler = RecordInterruption;
    sigemptyset(&record.sa_mask);
    // Interrupted calls start again: the batch looks at the flag between its steps.
    record.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < InterruptingSignals.size(); ++i)
        sigaction(InterruptingSignals[i], &record, &Previous[i]);
}

void PosixDurability::releaseInterruptions() {
    if (caught_ == 0 || --caught_ > 0)
        return;
    for (std::size_t i = 0; i < InterruptingSignals.size(); ++i)
        sigaction(InterruptingSignals[i], &Previous[i], nullptr);
}

int PortableDurability::flushFile(int descriptor) {
    return fsync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
}

int PortableDurability::flushFileSystem(int) {
    return ENOSYS;
}

Durability& SystemDurability() {
#if defined(TESSALINE_PORTABLE_DURABILITY) || !defined(TESSALINE_HAVE_SYNCFS)
    static PortableDurability durability;
#else
    static PosixDurability durability;
#endif
    return durability;
}

} // namespace tessaline
