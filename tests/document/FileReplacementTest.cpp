// Single writes and batches against the faults that lost data: a disk that fills up part-way
// through a file, links at the names the program chose, a read-only file system.
#include "document/FileReplacement.h"

#include "document/FileAccess.h"
#include "document/FileBatch.h"
#include "formats/Error.h"
#include "support/FileSizeLimit.h"
#include "support/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>

namespace tessaline::testing {
namespace {

using testsupport::Listing;
using testsupport::ReadFile;
using testsupport::WriteFile;

using testsupport::FileSizeLimit;

const Bytes Earlier{'o', 'l', 'd'};

// A picture whose bitmap is 40 KiB or so, beyond the remainders below.
QImage LargePicture() {
    QImage picture(120, 110, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    return picture;
}

// One write of each kind, of whatever bytes it makes; returns how many bytes it writes.
struct WriteKind {
    const char* Name;
    std::function<void(const QString& path, const Bytes& bytes)> Write;
    std::function<std::size_t(const Bytes& bytes)> Size;
};

const WriteKind Kinds[] = {
    {"program-named",
     [](const QString& p, const Bytes& b) { WriteFileAtomically(p, b, LinkRule::Replace); },
     [](const Bytes& b) { return b.size(); }},
    {"user-named",
     [](const QString& p, const Bytes& b) { WriteFileAtomically(p, b, LinkRule::Follow); },
     [](const Bytes& b) { return b.size(); }},
    {"palette sheet", [](const QString& p, const Bytes&) { SaveBitmap(p, LargePicture()); },
     [](const Bytes&) { return EncodeBitmap(LargePicture()).size(); }},
    {"batch",
     [](const QString& p, const Bytes& b) {
         FileBatch batch;
         batch.add(p, b);
         batch.commit();
     },
     [](const Bytes& b) { return b.size(); }},
};

// The file is cut short by the limit, and the part that does not fit is small enough to wait
// in a buffer (1 byte, a page, just under and just over 16 KiB): the write must still fail,
// with the system's reason, and leave the earlier file byte for byte.
TEST(FileReplacement, AWriteCutShortFailsAndKeepsTheEarlierFile) {
    const Bytes payload(std::size_t{48} * 1024, 0x5A);
    for (const WriteKind& kind : Kinds)
        for (const std::size_t remainder :
             {std::size_t{1}, std::size_t{4096}, std::size_t{16383}, std::size_t{16385}}) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + std::to_string(remainder) + " bytes over");
            QTemporaryDir dir;
            const QString out = dir.filePath(QStringLiteral("out.bin"));
            WriteFile(out, Earlier);
            std::string error = "no error";
            {
                FileSizeLimit limit(kind.Size(payload) - remainder);
                try {
                    kind.Write(out, payload);
                } catch (const Error& e) {
                    error = e.what();
                }
            }
            EXPECT_EQ(error, "Cannot write \"out.bin\": File too large");
            EXPECT_EQ(ReadFile(out), Earlier);
            EXPECT_EQ(Listing(dir.path()), QStringList{"out.bin"});
        }
}

// victim.txt lies outside the output folder; missing.txt does not exist.
struct LinkScene {
    QTemporaryDir dir;
    QString out = dir.filePath(QStringLiteral("out"));
    QString victim = dir.filePath(QStringLiteral("outside/victim.txt"));
    QString missing = dir.filePath(QStringLiteral("outside/missing.txt"));

    LinkScene() {
        QDir().mkpath(out);
        QDir().mkpath(dir.filePath(QStringLiteral("outside")));
        WriteFile(victim, Earlier);
        QFile::link(QStringLiteral("../outside/victim.txt"), out + QStringLiteral("/to-victim"));
        QFile::link(QStringLiteral("../outside/missing.txt"), out + QStringLiteral("/dangling"));
    }
};

// A name the program chose is replaced, link and all: nothing outside is opened or created.
// A name the user chose is written where its link leads, as editors do.
TEST(FileReplacement, LinksAreReplacedUnderProgramNamesAndFollowedUnderUserNames) {
    const Bytes fresh{1, 2, 3, 4};
    for (const WriteKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        LinkScene scene;
        const bool follows = std::string(kind.Name) == "user-named";
        for (const char* name : {"to-victim", "dangling"}) {
            SCOPED_TRACE(name);
            const QString path = scene.out + QLatin1Char('/') + QLatin1String(name);
            ASSERT_NO_THROW(kind.Write(path, fresh));
            const QFileInfo info(path);
            EXPECT_EQ(info.isSymLink(), follows);
            const Bytes written = ReadFile(path);
            EXPECT_EQ(written.size(), kind.Size(fresh));
        }
        EXPECT_EQ(ReadFile(scene.victim) == Earlier, !follows);
        EXPECT_EQ(QFile::exists(scene.missing), follows);
        EXPECT_EQ(Listing(scene.out), (QStringList{"dangling", "to-victim"}));
    }
}

// A read-only file system is named as such, for a new name and over an existing file, where
// the existing file's check would otherwise say it is not writable.
TEST(FileReplacement, AReadOnlyFileSystemIsNamed) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    WriteFile(dir.filePath(QStringLiteral("old.bin")), Earlier);
    ASSERT_EQ(mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"),
              0);
    for (const WriteKind& kind : Kinds)
        for (const char* name : {"old.bin", "new.bin"}) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + name);
            try {
                kind.Write(dir.filePath(QLatin1String(name)), Bytes{1});
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(std::string(e.what()),
                          std::string("Cannot create \"") + name + "\": Read-only file system");
            }
        }
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("old.bin"))), Earlier);
    umount2(mountPoint.constData(), MNT_DETACH);
}

} // namespace
} // namespace tessaline::testing
