// A large firmware is held once while it loads: the file's buffer, then only its container.
// The sanitizers change what a process holds, so under them this test is skipped.
#include "ToolRun.h"
#include "formats/BodyStream.h"
#include "formats/SectionContainer.h"
#include "image/RunLengthCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tessaline::clitest {
namespace {

constexpr std::size_t FirmwareSize = std::size_t{64} * 1024 * 1024;
constexpr std::size_t Headroom = std::size_t{32} * 1024 * 1024;
constexpr std::size_t Tail = 4096;

#ifdef TESSALINE_SANITIZED
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// Erased flash (FF) with the slot of a one-graphic section near its end, written piece by piece
// so that this process never holds the image.
void WriteLargeFirmware(const QString& path, std::size_t& containerOffset) {
    PaletteEntries palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = 0xFF808000u | static_cast<std::uint32_t>(i);
    const Bytes pixels(16, 0x05);
    const Bytes slot =
        BuildSlot(BuildStream({BuildGraphicRecord(0x10, 16, 4, 4, EncodeForCompile(pixels))},
                              BuildPaletteBlock(palette), {}),
                  true);
    containerOffset = FirmwareSize - Tail - slot.size();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray erased(qsizetype{1024} * 1024, '\xFF');
    for (std::size_t written = 0; written < containerOffset;) {
        const auto piece = std::min<std::size_t>(erased.size(), containerOffset - written);
        ASSERT_EQ(file.write(erased.constData(), static_cast<qint64>(piece)),
                  static_cast<qint64>(piece));
        written += piece;
    }
    file.write(reinterpret_cast<const char*>(slot.data()), static_cast<qint64>(slot.size()));
    file.write(erased.constData(), static_cast<qint64>(Tail));
    ASSERT_EQ(file.size(), static_cast<qint64>(FirmwareSize));
}

TEST(InfoMemory, ALargeFirmwarePeaksBelowItsSizeAndThirtyTwoMegabytes) {
    if (Sanitized)
        GTEST_SKIP() << "the sanitizers change the memory a process holds";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    std::size_t containerOffset = 0;
    WriteLargeFirmware(path, containerOffset);
    if (::testing::Test::HasFatalFailure())
        return;

    const ToolResult result = RunTool({"info", path});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    ASSERT_EQ(Lines(result.out).value(0),
              QStringLiteral("Kind: firmware image at offset %1").arg(containerOffset));
    // The largest child this process has waited for: the tool is the only large one.
    rusage usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    const auto peak = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    EXPECT_LT(peak, FirmwareSize + Headroom) << "peak resident " << peak / 1024 << " KiB";
}

} // namespace
} // namespace tessaline::clitest
