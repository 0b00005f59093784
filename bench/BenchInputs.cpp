/*
 * Makes the inputs the benchmarks share: generated sections, a firmware image holding a slot, and
 * the folder for written files. SectionCase, BenchFolder and LargeFirmwareFile each build their
 * result on first call and keep it in a function-local static, so later calls return a reference
 * to the same object. The firmware takes its slot from section case 0, so asking for the firmware
 * file also builds that section and the folder.
 */
#include "BenchInputs.h"

#include "formats/ByteReader.h"
#include "formats/SectionContainer.h"
#include "generators/Rng.h"
#include "image/StreamCompiling.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <map>
#include <memory>
#include <sys/vfs.h>
#include <unistd.h>

namespace tessaline::bench {

namespace {

using generators::SectionOptions;
using generators::SyntheticSection;

// The cases follow the order of SectionCaseNames; index 2 and anything above it gets the 6-graphic
// section.
SyntheticSection MakeCase(std::size_t index) {
    switch (index) {
    case 0:
        return generators::MakeFullSlotSection({.Seed = 2007});
    case 1:
        return generators::MakeSection({.Seed = 709, .GraphicCount = 40});
    default:
        return generators::MakeSection({.Seed = 97, .GraphicCount = 6});
    }
}

SectionInput MakeInput(std::size_t index) {
    SectionInput input;
    input.Section = MakeCase(index);
    input.Stream =
        CompileStream(input.Section.Graphics, input.Section.RawPalette, input.Section.YtsBlock);
    // Packing the stream into a slot and reading that back yields the compressed body by itself.
    input.Body = ReadContainer(BuildSlot(input.Stream, true)).Body;
    for (const TGFX& g : input.Section.Graphics)
        input.PixelBytes += g.PixelCount;
    return input;
}

constexpr std::size_t FirmwareTail = 4096;

// Removes the folder and what the benchmarks left in it when the program ends.
struct OwnedFolder {
    std::string Path;
    ~OwnedFolder() {
        std::error_code ignored;
        // With an error_code, filesystem failures are not thrown, which would end the program from
        // a destructor.
        std::filesystem::remove_all(Path, ignored);
    }
};

std::string MakeBenchFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string pattern =
        (error ? std::filesystem::current_path() : executable.parent_path()) / "bench-files.XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern then holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(pattern.c_str());
        std::exit(1);
    }
    struct statfs info {};
    if (statfs(pattern.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC)
        std::fprintf(stderr,
                     "note: %s is on a tmpfs, so file writes and flushes cost no disk time\n",
                     pattern.c_str());
    return pattern;
}

void WriteWholeFile(const std::string& path, ByteView bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    // write may take only part of the bytes, so each pass goes on from done; empty input leaves an
    // empty file.
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            break;
        done += static_cast<std::size_t>(written);
    }
    if (fd < 0 || done < bytes.size() || close(fd) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

} // namespace

const std::string& BenchFolder() {
    static const OwnedFolder folder{MakeBenchFolder()};
    return folder.Path;
}

FirmwareImage MakeFirmwareImage(std::size_t size) {
    const Bytes slot = BuildSlot(SectionCase(0).Stream, true);
    FirmwareImage firmware;
    // size must cover the tail and the slot, or this unsigned subtraction wraps. At 64 MiB the
    // slot ends at 67108864 - 4096 = 67104768.
    firmware.ContainerOffset = size - FirmwareTail - slot.size();
    firmware.Image.resize(size);
    generators::Rng rng(size);
    // The last word is cut to what is left: for size 20 the third pass starts at 16 and copies 4
    // bytes.
    for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
        const std::uint64_t word = rng.next();
        std::memcpy(firmware.Image.data() + at, &word, std::min(sizeof word, size - at));
    }
    // Random filler holds the marker about once in 4 GiB; one that turns up is broken, so that
    // the slot image brings the first.
    for (std::size_t at = 0;;) {
        at = ByteReader(firmware.Image).find(ContainerMarker, at);
        if (at == ByteReader::npos)
            break;
        firmware.Image[at] ^= 0x01;
    }
    // The slot goes in after the sweep above, which would otherwise break its marker too.
    std::copy(slot.begin(), slot.end(),
              firmware.Image.begin() + static_cast<std::ptrdiff_t>(firmware.ContainerOffset));
    return firmware;
}

const FirmwareFile& LargeFirmwareFile() {
    static const FirmwareFile file = [] {
        const FirmwareImage firmware = MakeFirmwareImage(LargeFirmwareSize);
        FirmwareFile written{BenchFolder() + "/firmware-64MiB.bin", firmware.Image.size(),
                             firmware.ContainerOffset};
        WriteWholeFile(written.Path, firmware.Image);
        return written;
    }();
    return file;
}

const std::vector<std::string>& SectionCaseNames() {
    static const std::vector<std::string> names{"FullSlot", "Medium", "Small"};
    return names;
}

const SectionInput& SectionCase(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<SectionInput>> built;
    auto& slot = built[index];
    // A null entry marks a case that is not built yet.
    if (!slot)
        slot = std::make_unique<SectionInput>(MakeInput(index));
    return *slot;
}

} // namespace tessaline::bench
