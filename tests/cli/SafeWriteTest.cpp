// The tool's writes against what happens to them outside the program: signals during an
// export or a single write, a killed export, two exports at once, files edited since an export,
// links in the output folder, a disk that fills up.
#include "Files.h"
#include "SmallSection.h"
#include "ToolRun.h"
#include "formats/BodyStream.h"
#include "image/RunLengthCodec.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tessaline::clitest {
namespace {

using testsupport::SectionBuilder;

// A bare stream of many 4 x 1 graphics: an export of it lasts long enough to be interrupted
// while its temporaries are being written.
Bytes ManyGraphics(int count, std::uint8_t index) {
    const Bytes code = EncodeForCompile(Bytes(4, index));
    std::vector<Bytes> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        records.push_back(
            BuildGraphicRecord(static_cast<std::uint32_t>(0x1000 + k), 4, 1, 4, code));
    return BuildStream(records, BuildPaletteBlock(testsupport::GreyPalette(7)), {});
}

QStringList Temporaries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".*.tessaline-*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// Starts an export and waits until its first temporary appears.
bool StartExportAndWaitForTemporaries(QProcess& tool, const QString& input, const QString& out) {
    tool.start(QStringLiteral(TESSALINE_EXE), {QStringLiteral("export"), input, out});
    if (!tool.waitForStarted())
        return false;
    for (int i = 0; i < 20000 && tool.state() == QProcess::Running; ++i) {
        if (!Temporaries(out).isEmpty())
            return true;
        QThread::usleep(500);
    }
    return false;
}

constexpr int Graphics = 3000;

// A folder on a tmpfs of its own where this process may mount one: thousands of files are
// written and replaced there at no cost to the disk the build shares; elsewhere a plain
// temporary folder.
class ScratchFolder {
public:
    ScratchFolder() {
        mounted_ = mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                         "size=256m") == 0;
    }
    ~ScratchFolder() {
        if (mounted_)
            umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Each signal stops the export before its files replace anything: no temporary, the earlier
// file intact, 128 + the signal as the exit status.
TEST(SafeWrite, ASignalDuringAnExportWritesNothing) {
    ScratchFolder dir;
    const QString input = dir.filePath(QStringLiteral("many.GUI"));
    WriteBytes(input, ManyGraphics(Graphics, 2));
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QString out = dir.filePath(QStringLiteral("out%1").arg(c.status));
        ASSERT_TRUE(QDir().mkpath(out));
        WriteBytes(out + QStringLiteral("/palette.bmp"), Bytes{'o', 'l', 'd'});
        QProcess tool;
        ASSERT_TRUE(StartExportAndWaitForTemporaries(tool, input, out));
        ASSERT_EQ(kill(static_cast<pid_t>(tool.processId()), c.signal), 0);
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), c.status);
        EXPECT_TRUE(
            QString::fromUtf8(tool.readAllStandardError())
                .endsWith(
                    QStringLiteral("Interrupted: 0 of %1 files written\n").arg(Graphics + 2)));
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{".tessaline.lock", "palette.bmp"}));
        EXPECT_EQ(ReadBytes(out + QStringLiteral("/palette.bmp")), (Bytes{'o', 'l', 'd'}));
    }
}

// A single write (here `build -o` of a 64 MiB firmware) caught by a signal while its
// temporary exists: no temporary is left and 128 + the signal is the exit status. Stopped
// before its rename, the earlier file is intact; a signal that lands after the rename, in the
// instant before the tool looks at it, finds the file written whole and says so.
TEST(SafeWrite, ASignalDuringASingleWriteLeavesNoTemporary) {
    ScratchFolder dir;
    const QString input = dir.filePath(QStringLiteral("fw.bin"));
    const Bytes firmware = SectionBuilder()
                               .graphics(2)
                               .palette(testsupport::GreyPalette(7))
                               .firmware(true, 256, std::size_t{64} << 20);
    WriteBytes(input, firmware);
    const Bytes earlier{'o', 'l', 'd'};
    const struct {
        int signal;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QString folder = dir.filePath(QStringLiteral("out%1").arg(c.status));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString out = folder + QStringLiteral("/new.bin");
        WriteBytes(out, earlier);
        QProcess tool;
        tool.start(QStringLiteral(TESSALINE_EXE),
                   {QStringLiteral("build"), input, QStringLiteral("-o"), out});
        ASSERT_TRUE(tool.waitForStarted());
        bool seen = false;
        for (int i = 0; i < 200000 && !seen && tool.state() == QProcess::Running; ++i) {
            seen = !Temporaries(folder).isEmpty();
            if (!seen)
                QThread::usleep(100);
        }
        ASSERT_TRUE(seen) << "the write ended before its temporary was seen";
        ASSERT_EQ(kill(static_cast<pid_t>(tool.processId()), c.signal), 0);
        ASSERT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), c.status);
        EXPECT_TRUE(Temporaries(folder).isEmpty());
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        if (err.endsWith(QStringLiteral("Interrupted: 0 of 1 files written\n"))) {
            EXPECT_EQ(ReadBytes(out), earlier);
        } else {
            EXPECT_TRUE(err.endsWith(QStringLiteral("Interrupted: 1 of 1 files written\n")))
                << err.toStdString();
            EXPECT_EQ(ReadBytes(out).size(), firmware.size());
        }
    }
}

// A killed export leaves its temporaries and its lock file; the next export takes the lock
// the dead one held, removes them, says how many, and writes everything.
TEST(SafeWrite, TheExportAfterAKilledOneRemovesItsTemporaries) {
    ScratchFolder dir;
    const QString input = dir.filePath(QStringLiteral("many.GUI"));
    WriteBytes(input, ManyGraphics(Graphics, 2));
    const QString out = dir.filePath(QStringLiteral("out"));
    QProcess tool;
    // Killed as soon as its first temporary shows: a fast machine finishes the whole batch
    // within a few milliseconds more, and then nothing would be left to remove.
    ASSERT_TRUE(StartExportAndWaitForTemporaries(tool, input, out));
    tool.kill();
    ASSERT_TRUE(tool.waitForFinished());
    const qsizetype left = Temporaries(out).size();
    ASSERT_GT(left, 0);

    const ToolResult next = RunTool({"export", input, out});
    EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
    const QString files = left == 1 ? QStringLiteral("file") : QStringLiteral("files");
    EXPECT_TRUE(next.err.contains(
        QStringLiteral("Removed %1 temporary %2 an interrupted export left in \"%3\"\n")
            .arg(left)
            .arg(files, out)))
        << next.err.toStdString();
    EXPECT_TRUE(Temporaries(out).isEmpty());
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("Im_ID_*.bmp")}, QDir::Files).size(), Graphics);
}

// Exports into one folder at once: while the folder's lock is held (here by the test, as an
// export would), two tools wait, writing nothing; then they run one after the other, so the
// folder ends with every picture of one of them, never a mixture.
TEST(SafeWrite, ExportsIntoOneFolderWaitForEachOther) {
    ScratchFolder dir;
    const QString first = dir.filePath(QStringLiteral("first.GUI"));
    const QString second = dir.filePath(QStringLiteral("second.GUI"));
    WriteBytes(first, ManyGraphics(1000, 2));
    WriteBytes(second, ManyGraphics(1000, 3));
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const int held = open(QFile::encodeName(out + QStringLiteral("/.tessaline.lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    QProcess a, b;
    a.start(QStringLiteral(TESSALINE_EXE), {QStringLiteral("export"), first, out});
    b.start(QStringLiteral(TESSALINE_EXE), {QStringLiteral("export"), second, out});
    EXPECT_FALSE(a.waitForFinished(1500));
    ASSERT_TRUE(b.waitForStarted());
    EXPECT_FALSE(b.waitForFinished(100));
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral(".tessaline.lock")});
    close(held);
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();

    const Bytes reference = ReadBytes(out + QStringLiteral("/Im_ID_4096.bmp"));
    int differing = 0;
    for (int k = 0; k < 1000; ++k)
        differing += ReadBytes(out + QStringLiteral("/Im_ID_%1.bmp").arg(0x1000 + k)) != reference;
    EXPECT_EQ(differing, 0);
}

// An edited export stops the next one before it writes anything, unless --force.
TEST(SafeWrite, EditedExportsAreKeptUnlessForced) {
    QTemporaryDir dir;
    const SmallSection small = MakeSmallSection();
    const QString input = dir.filePath(QStringLiteral("small.GUI"));
    WriteBytes(input, SectionBuilder().graphics(small.Graphics).palette(small.Palette).stream());
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_EQ(RunTool({"export", input, out, "--indexed"}).exitCode, 0);
    const QString edited = out + QStringLiteral("/Im_ID_16.png");
    WriteBytes(edited, Bytes{'e', 'd', 'i', 't'});
    ASSERT_TRUE(QFile::remove(out + QStringLiteral("/palette.bmp")));

    const ToolResult refused = RunTool({"export", input, out, "--indexed"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err,
              QStringLiteral("True Tessaline\nCannot write \"%1\": 1 picture was changed since it "
                             "was exported (Im_ID_16.png); use --force to replace it\n")
                  .arg(out));
    EXPECT_EQ(ReadBytes(edited), (Bytes{'e', 'd', 'i', 't'}));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/palette.bmp")));

    EXPECT_EQ(RunTool({"export", input, out, "--indexed", "--force"}).exitCode, 0);
    EXPECT_NE(ReadBytes(edited), (Bytes{'e', 'd', 'i', 't'}));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/palette.bmp")));
}

// Links in the output folder, to a file outside and to a missing one: both names become the
// export's own files, and nothing outside is written or created.
TEST(SafeWrite, AnExportNeverWritesThroughLinks) {
    QTemporaryDir dir;
    const SmallSection small = MakeSmallSection();
    const QString input = dir.filePath(QStringLiteral("small.GUI"));
    WriteBytes(input, SectionBuilder().graphics(small.Graphics).palette(small.Palette).stream());
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString victim = dir.filePath(QStringLiteral("outside/victim.txt"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("outside"))));
    WriteBytes(victim, Bytes{'v'});
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside/victim.txt"), out + "/Im_ID_16.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside/created.txt"), out + "/Im_ID_65623.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside/lock"), out + "/.tessaline.lock"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside/record"), out + "/.tessaline-export.json"));

    const ToolResult result = RunTool({"export", input, out});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(ReadBytes(victim), Bytes{'v'});
    EXPECT_EQ(QDir(dir.filePath("outside")).entryList(QDir::Files), QStringList{"victim.txt"});
    for (const char* name :
         {"/Im_ID_16.bmp", "/Im_ID_65623.bmp", "/.tessaline.lock", "/.tessaline-export.json"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QFileInfo(out + name).isSymLink());
        EXPECT_TRUE(QFileInfo(out + name).isFile());
    }
}

// The writes of the tool on a file system that fills up or is read-only: the system's reason,
// exit 1, the earlier file byte for byte, nothing beside it. On the full ones the output is
// cut short part-way (tmpfs space comes in 4 KiB pages, one of them the earlier file's).
TEST(SafeWrite, AFullOrReadOnlyFileSystemKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QByteArray disk = QFile::encodeName(dir.filePath(QStringLiteral("disk")));
    ASSERT_TRUE(QDir().mkpath(QString::fromLocal8Bit(disk)));
    const Bytes earlier{'o', 'l', 'd'};
    const struct {
        const char* name;
        const char* size;
        bool readOnly;
        QStringList arguments;   // DISK stands for the mounted folder
        const char* earlierFile; // nullptr for none
        const char* error;
    } cases[] = {
        {"build -o",
         "size=64k",
         false,
         {"build", TESSALINE_SAMPLE, "-o", "DISK/out.bin"},
         "out.bin",
         "Cannot write \"out.bin\": No space left on device"},
        {"palette",
         "size=8k",
         false,
         {"palette", TESSALINE_SAMPLE, "DISK/out.gpl"},
         "out.gpl",
         "Cannot write \"out.gpl\": No space left on device"},
        {"export",
         "size=64k",
         false,
         {"export", TESSALINE_SAMPLE, "DISK"},
         "palette.bmp",
         "Cannot write \"palette.bmp\": No space left on device"},
        {"read-only build -o",
         "size=64k",
         true,
         {"build", TESSALINE_SAMPLE, "-o", "DISK/out.bin"},
         "out.bin",
         "Cannot create \"out.bin\": Read-only file system"},
        {"read-only export",
         "size=64k",
         true,
         {"export", TESSALINE_SAMPLE, "DISK/new"},
         nullptr,
         "Cannot create the folder \"DISK/new\": Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (mount("tmpfs", disk.constData(), "tmpfs", 0, c.size) != 0)
            GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        const QString folder = QString::fromLocal8Bit(disk);
        if (c.earlierFile)
            WriteBytes(folder + QLatin1Char('/') + QLatin1String(c.earlierFile), earlier);
        if (c.readOnly) {
            ASSERT_EQ(mount("tmpfs", disk.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, c.size), 0);
        }
        QStringList arguments = c.arguments;
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("DISK"), folder);
        const ToolResult result = RunTool(arguments);
        EXPECT_EQ(result.exitCode, 1);
        const QString error = QString::fromLatin1(c.error).replace(QStringLiteral("DISK"), folder);
        EXPECT_TRUE(result.err.contains(error)) << result.err.toStdString();
        if (c.earlierFile) {
            EXPECT_EQ(ReadBytes(folder + QLatin1Char('/') + QLatin1String(c.earlierFile)), earlier);
        }
        EXPECT_TRUE(QDir(folder)
                        .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden)
                        .filter(QStringLiteral("tessaline-"))
                        .isEmpty());
        umount2(disk.constData(), MNT_DETACH);
    }
}

} // namespace
} // namespace tessaline::clitest
