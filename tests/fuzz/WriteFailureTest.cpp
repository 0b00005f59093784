// Writes that really fail, without privileges: the earlier file of that name stays as it
// was and nothing half-written is left beside it. Each goes through a document command:
// "&Extract Tessaline" writes one file, Graphics "Extract" a batch of them.
#include "RecordingInterface.h"
#include "document/Document.h"
#include "document/RunCommand.h"
#include "document/commands/Commands.h"
#include "support/FileSizeLimit.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <sys/mount.h>
#include <sys/resource.h>

namespace tessaline::hostile {
namespace {

const QByteArray Earlier = QByteArrayLiteral("earlier contents");
constexpr std::size_t StreamSize = std::size_t{256} * 1024;

using testsupport::FileSizeLimit;

struct FailingWrite {
    const char* Name;
    // Folder below the temporary folder that receives the output; "plain.txt" is made a
    // regular file instead.
    const char* OutputFolder;
    bool UnderFileSizeLimit;
    bool OnFullTmpfs;
    // The error box, with the system's reason.
    const char* Error;
    // Whether an earlier file of the output's name exists to be kept.
    bool HasEarlierFile;
};

void PrintTo(const FailingWrite& w, std::ostream* out) {
    *out << w.Name;
}

template <typename Failure> class FailureTest : public ::testing::TestWithParam<Failure> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    void TearDown() override {
        if (mounted_)
            umount2(mountPoint_.toLocal8Bit().constData(), MNT_DETACH);
    }

    // A 64 KiB tmpfs, when this process may mount one.
    bool mountSmallTmpfs(const QString& path) {
        if (mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        mounted_ = true;
        mountPoint_ = path;
        return true;
    }

    QTemporaryDir folder_;
    bool mounted_ = false;
    QString mountPoint_;
};

class WriteFailureTest : public FailureTest<FailingWrite> {};

TEST_P(WriteFailureTest, KeepsTheEarlierFileAndLeavesNoPartialOne) {
    const FailingWrite& w = GetParam();
    QString output = folder_.path() + QLatin1Char('/') + QString::fromLatin1(w.OutputFolder);
    if (QString::fromLatin1(w.OutputFolder) == QStringLiteral("plain.txt")) {
        QFile plain(output);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("a file, not a folder");
    } else {
        ASSERT_TRUE(QDir().mkpath(output));
    }
    if (w.OnFullTmpfs && !mountSmallTmpfs(output))
        GTEST_SKIP() << "mounting a 64 KiB tmpfs is not permitted here";
    const QString target = output + QStringLiteral("/out.GUI");
    if (w.HasEarlierFile) {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(Earlier);
    }
    const QStringList before = QDir(output).entryList(QDir::Files | QDir::Hidden);

    RecordingInterface ui;
    Document document(ui);
    // A stream loaded as if from out.bin there, bare: its extract goes to out.GUI beside it.
    document.chooseFileToLoad(output + QStringLiteral("/out.bin"));
    document.dropToolFolder();
    document.loadStream(Bytes(StreamSize, 0x5A));
    ui.clear();
    {
        std::optional<FileSizeLimit> limit;
        if (w.UnderFileSizeLimit)
            limit.emplace();
        EXPECT_FALSE(RunCommand(ui, [&] { commands::ExtractTessaline(document, ui); }));
    }

    EXPECT_EQ(ui.summary(), w.Error);
    if (w.HasEarlierFile) {
        QFile earlier(target);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), Earlier);
    }
    EXPECT_EQ(QDir(output).entryList(QDir::Files | QDir::Hidden), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failing, WriteFailureTest,
    ::testing::Values(FailingWrite{"parent_is_a_regular_file", "plain.txt", false, false,
                                   "error: Cannot create \"out.GUI\": Not a directory", false},
                      FailingWrite{"file_size_limit", "out", true, false,
                                   "error: Cannot write \"out.GUI\": File too large", true},
                      FailingWrite{"full_tmpfs", "tmpfs", false, true,
                                   "error: Cannot write \"out.GUI\": No space left on device",
                                   true}),
    [](const auto& test) { return std::string(test.param.Name); });

// Graphics "Extract" of three graphics whose middle one cannot be written: the bitmap before it
// is saved, it and the one after it keep their earlier files, and no temporary is left.
enum class MiddleFailure { FolderInItsPlace, FileSizeLimit, FullTmpfs };

struct FailingMiddle {
    const char* Name;
    MiddleFailure How;
    const char* Error;
};

void PrintTo(const FailingMiddle& m, std::ostream* out) {
    *out << m.Name;
}

// 4 x 1 pixels, then 200 x 100 (a 60 KiB bitmap: beyond the limit and the small tmpfs), then
// 4 x 1 again.
Bytes ThreeGraphicStream() {
    return testsupport::SectionBuilder()
        .palette(testsupport::TintedGreys())
        .filled(1, 4, 1, 5)
        .filled(2, 200, 100, 5)
        .filled(3, 4, 1, 5)
        .stream();
}

class BatchFailureTest : public FailureTest<FailingMiddle> {};

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

TEST_P(BatchFailureTest, GraphicsExtractKeepsWhatCameBeforeAndWritesNothingAfter) {
    const FailingMiddle& m = GetParam();
    const QString pictures = folder_.path() + QStringLiteral("/Ressource/Picture");
    ASSERT_TRUE(QDir().mkpath(pictures));
    if (m.How == MiddleFailure::FullTmpfs && !mountSmallTmpfs(pictures))
        GTEST_SKIP() << "mounting a 64 KiB tmpfs is not permitted here";
    const auto bitmap = [&](int id) { return pictures + QStringLiteral("/Im_ID_%1.bmp").arg(id); };
    for (int id : {1, 2, 3}) {
        if (id == 2 && m.How == MiddleFailure::FolderInItsPlace) {
            ASSERT_TRUE(QDir().mkdir(bitmap(id)));
            continue;
        }
        QFile earlier(bitmap(id));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(Earlier);
    }
    const QStringList before = Entries(pictures);

    RecordingInterface ui;
    Document document(ui);
    document.chooseFileToLoad(folder_.path() + QStringLiteral("/out.bin"));
    document.dropToolFolder();
    document.loadStream(ThreeGraphicStream());
    ASSERT_EQ(document.graphics().count(), 3);
    ui.clear();
    {
        std::optional<FileSizeLimit> limit;
        if (m.How == MiddleFailure::FileSizeLimit)
            limit.emplace();
        EXPECT_FALSE(RunCommand(ui, [&] { commands::ExtractGraphics(document, ui); }));
    }

    EXPECT_EQ(ui.summary(), m.Error);
    EXPECT_EQ(QImage(bitmap(1)).size(), QSize(4, 1));
    for (int id : {2, 3}) {
        if (id == 2 && m.How == MiddleFailure::FolderInItsPlace)
            continue;
        QFile kept(bitmap(id));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), Earlier) << id;
    }
    // The bitmap written is recorded, beside the folder's lock.
    QStringList expected = before;
    expected << QStringLiteral(".tessaline-export.json") << QStringLiteral(".tessaline.lock");
    expected.sort();
    QStringList entries = Entries(pictures);
    entries.sort();
    EXPECT_EQ(entries, expected);
}

// The tool's export, planned as palette sheet, graphics, stream: the sheet and the first
// graphic are written, the stream after the failing graphic is not.
TEST(BatchFailure, ToolExportKeepsWhatCameBeforeAndWritesNothingAfter) {
#ifndef TESSALINE_TOOL
    GTEST_SKIP() << "the tessaline tool is not part of this build";
#else
    QTemporaryDir folder;
    const QString section = folder.filePath(QStringLiteral("three.GUI"));
    QFile file(section);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const Bytes stream = ThreeGraphicStream();
    file.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
    file.close();
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out + QStringLiteral("/Im_ID_2.bmp")));

    QProcess tool;
    tool.start(QStringLiteral(TESSALINE_TOOL), {QStringLiteral("export"), section, out});
    ASSERT_TRUE(tool.waitForFinished(110000));
    const std::string err = tool.readAllStandardError().toStdString();
    EXPECT_EQ(tool.exitCode(), 1) << err;
    EXPECT_NE(err.find("Cannot create \"Im_ID_2.bmp\": Filename refers to a directory"),
              std::string::npos)
        << err;
    EXPECT_EQ(Entries(out), (QStringList{".tessaline-export.json", ".tessaline.lock", "Im_ID_1.bmp",
                                         "Im_ID_2.bmp", "palette.bmp"}));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Failing, BatchFailureTest,
    ::testing::Values(
        FailingMiddle{"folder_in_its_place", MiddleFailure::FolderInItsPlace,
                      "error: Cannot create \"Im_ID_2.bmp\": Filename refers to a directory"},
        FailingMiddle{"file_size_limit", MiddleFailure::FileSizeLimit,
                      "error: Cannot write \"Im_ID_2.bmp\": File too large"},
        FailingMiddle{"full_tmpfs", MiddleFailure::FullTmpfs,
                      "error: Cannot write \"Im_ID_2.bmp\": No space left on device"}),
    [](const auto& test) { return std::string(test.param.Name); });

} // namespace
} // namespace tessaline::hostile
