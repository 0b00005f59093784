/*
 * Exercises single-file reads and writes against a real file system, including ones made to fail.
 * Failures must surface as an `Error` whose text names the file, and a failed write must leave
 * earlier content in place. The read tests cover sources whose stated size is missing, since
 * `ReadWholeFile` has to apply its limit both to the size a file reports and to the bytes that
 * actually arrive. A `Session` gives each test its own folder for the paths it builds.
 */
#include "document/FileAccess.h"

#include "document/FileLimits.h"
#include "document/PictureFiles.h"
#include "document/Session.h"
#include "formats/Error.h"

#include <QDir>
#include <QImage>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tessaline::testing {
namespace {

const Bytes Earlier{'o', 'l', 'd'};

// Tests run as root, so permissions cannot make a write fail; these paths can.
TEST(FileAccess, FailedWritesThrowAndLeaveWhatWasThere) {
    // Two cases fail because a folder already has the target's name, one because a regular file
    // stands where a parent folder is needed, and one because a null image has nothing to encode.
    const struct {
        const char* name;
        const char* target;
        std::function<void(const QString&)> write;
    } cases[] = {
        {"target is a folder", "folder/out.bin",
         [](const QString& p) {
             WriteFileAtomically(p, Bytes{1, 2}, LinkRule::Replace);
         }},
        {"parent is a file", "file/out.bin",
         [](const QString& p) {
             WriteFileAtomically(p, Bytes{1, 2}, LinkRule::Replace);
         }},
        {"bitmap over a folder", "folder/out.bmp",
         [](const QString& p) { SaveBitmap(p, PictureOf({{0xFF}})); }},
        {"unwritable bitmap over a file", "keep/out.bmp",
         [](const QString& p) { SaveBitmap(p, QImage()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session per case, so nothing a previous write left behind can affect the next
        // listing.
        Session s;
        // `mkpath` makes out.bin itself a folder, which is what blocks a write to that name.
        QDir().mkpath(s.path("folder/out.bin"));
        QDir().mkpath(s.path("folder/out.bmp"));
        s.write("file", Earlier);
        s.write("keep/out.bmp", Earlier);

        try {
            c.write(s.path(c.target));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // "out.b" is the common start of out.bin and out.bmp, so one check fits every case.
            EXPECT_NE(std::string(e.what()).find("out.b"), std::string::npos) << e.what();
        }
        EXPECT_EQ(s.read("file"), Earlier);
        EXPECT_EQ(s.read("keep/out.bmp"), Earlier);
        EXPECT_TRUE(QFileInfo(s.path("folder/out.bin")).isDir());
        EXPECT_EQ(QDir(s.path("keep")).entryList(QDir::Files), QStringList{"out.bmp"});
    }
}

TEST(FileAccess, ReplacesAnExistingFileWholly) {
    Session s;
    s.write("out.bin", Bytes(100, 7));
    // The new content is shorter than the old 100 bytes, so writing over the start without
    // dropping the rest would show as a 97-byte tail.
    WriteFileAtomically(s.path("out.bin"), Bytes{1, 2, 3}, LinkRule::Replace);
    EXPECT_EQ(s.read("out.bin"), (Bytes{1, 2, 3}));
}

TEST(FileAccess, UnreadableFilesThrowNamingTheFile) {
    Session s;
    QDir().mkpath(s.path("adir"));
    s.write("notapicture.bmp", Bytes{1, 2, 3});
    const struct {
        const char* name;
        std::function<void()> read;
        const char* mention;
    } cases[] = {
        {"missing", [&] { ReadWholeFile(s.path("missing.bin"), MaxSectionFileBytes); },
         "missing.bin"},
        {"folder", [&] { ReadWholeFile(s.path("adir"), MaxSectionFileBytes); }, "adir"},
        {"picture", [&] { LoadPicture(s.path("notapicture.bmp")); }, "notapicture.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // This records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
    }
}

// A pipe reports no size and its bytes arrive while it is read, in pieces larger than any
// first guess: everything written must come back, in order.
TEST(FileAccess, ReadsOnPastTheReportedSizeToTheEnd) {
    Session s;
    const QString path = s.path("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Bytes sent(100000);
    // The `i / 251` term breaks the 256-byte period of `i * 7`: byte 0 is 0, but byte 256 is 1792
    // + 1, which is 1 in eight bits. Pieces that are lost or swapped therefore show up in the
    // comparison.
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    // The writer needs its own thread, because opening a pipe for writing blocks until a reader
    // opens it, and the reader here is `ReadWholeFile` on the test's thread.
    std::thread writer([&] {
        const int fd = open(QFile::encodeName(path).constData(), O_WRONLY);
        for (std::size_t done = 0; fd >= 0 && done < sent.size();) {
            // Asks for at most 30000 bytes at a time, so 100000 bytes take at least four writes.
            // `write` may accept fewer than asked, so `done` advances by what it returned.
            const ssize_t n =
                write(fd, sent.data() + done, std::min<std::size_t>(30000, sent.size() - done));
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        // Closing the only write end is what gives the reader its end of file; until then a read
        // on the empty pipe would wait.
        close(fd);
    });
    const Bytes received = ReadWholeFile(path, MaxSectionFileBytes);
    // The thread uses `path` and `sent` by reference, so it has to finish before they go out of
    // scope.
    writer.join();
    EXPECT_EQ(received, sent);
}

// A sparse file states its size without holding its bytes: one past the limit must be
// refused from its size alone. /dev/zero states none and never ends: reading must stop one
// byte past the limit.
TEST(FileAccess, ReadRefusesAFileLargerThanItsLimit) {
    Session s;
    const auto sparse = [&](const char* name, std::uint64_t size) {
        const QString path = s.path(name);
        QFile file(path);
        // Growing the file with `resize` sets its size without writing data. This is an EXPECT
        // because the ASSERT macros need a function returning void, and this lambda returns the
        // path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(static_cast<qint64>(size)));
        return path;
    };
    const std::size_t MiB = std::size_t{1} << 20;
    const struct {
        const char* name;
        QString path;
        std::size_t limit;
        std::optional<std::size_t> size; // nullopt: refused with the message
        const char* message;
    } cases[] = {
        {"sparse, one byte over",
         sparse("over.act", MiB + 1),
         MaxPaletteFileBytes,
         {},
         "Cannot read \"over.act\": larger than 1 MiB"},
        {"sparse, 3 GiB",
         sparse("huge.act", std::uint64_t{3} << 30),
         MaxPaletteFileBytes,
         {},
         "Cannot read \"huge.act\": larger than 1 MiB"},
        {"sparse, at the limit", sparse("fits.act", MiB), MaxPaletteFileBytes, MiB, ""},
        {"firmware one byte over",
         sparse("over.bin", (std::uint64_t{1} << 30) + 1),
         MaxSectionFileBytes,
         {},
         "Cannot read \"over.bin\": larger than 1 GiB"},
        {"endless device",
         "/dev/zero",
         MaxPaletteFileBytes,
         {},
         "Cannot read \"zero\": larger than 1 MiB"},
        {"endless device, a limit in bytes",
         "/dev/zero",
         1000,
         {},
         "Cannot read \"zero\": larger than 1000 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Bytes bytes = ReadWholeFile(c.path, c.limit);
            // An empty optional never equals a number, so a read that should have been refused
            // fails here.
            EXPECT_EQ(c.size, bytes.size());
        } catch (const Error& e) {
            EXPECT_FALSE(c.size.has_value());
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(FileAccess, BitmapsAreSavedWith24BitsPerPixel) {
    Session s;
    // The source has 8 bits per pixel and a colour table, so writing 24 bits requires a conversion
    // through the table.
    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
    indexed.fill(1);
    SaveBitmap(s.path("x.bmp"), indexed);
    const Bytes file = s.read("x.bmp");
    // The bit count occupies bytes 28 and 29, so the file must have at least 30 bytes before it is
    // indexed.
    ASSERT_GE(file.size(), 30u);
    EXPECT_EQ(file[28], 24);
    // The three channels differ, so swapping red and blue would be noticed.
    EXPECT_EQ(QImage(s.path("x.bmp")).pixel(2, 0), qRgb(200, 100, 50));
}

} // namespace
} // namespace tessaline::testing
