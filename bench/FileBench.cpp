// Floors for the operations on whole firmware files, over a generated 64 MiB image that the
// page cache holds after its first read:
//   ReadScanFloor/64MiB  read the file into fresh memory and find the container marker with
//                        memchr for its first byte and a compare for the rest;
//   CopyFileFloor/64MiB  read the file and write it out again as a new file with one
//                        fdatasync.
// Fresh memory on every iteration, because an opened firmware keeps its bytes: the page
// faults of a new buffer are part of the unavoidable work.

#include "BenchInputs.h"
#include "Benchmarks.h"
#include "formats/SectionContainer.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline::bench {

namespace {

// The file's bytes in a buffer that is not zero-filled first; empty on failure.
std::unique_ptr<std::uint8_t[]> ReadFile(const std::string& path, std::size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0)
        return nullptr;
    size = static_cast<std::size_t>(info.st_size);
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[size]);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, data.get() + done, size - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    return done == size ? std::move(data) : nullptr;
}

std::size_t FindMarker(const std::uint8_t* data, std::size_t size) {
    const std::size_t lastStart = size - ContainerMarker.size();
    for (std::size_t pos = 0; pos <= lastStart; ++pos) {
        const void* hit = std::memchr(data + pos, ContainerMarker[0], lastStart - pos + 1);
        if (hit == nullptr)
            break;
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data);
        if (std::memcmp(data + pos, ContainerMarker.data(), ContainerMarker.size()) == 0)
            return pos;
    }
    return size;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, data + done, size - done);
        if (written <= 0)
            break;
        done += static_cast<std::size_t>(written);
    }
    const bool synced = done == size && fdatasync(fd) == 0;
    return close(fd) == 0 && synced;
}

void ReadScanFloor(benchmark::State& state) {
    const FirmwareFile& file = LargeFirmwareFile();
    for (auto _ : state) {
        std::size_t size = 0;
        const auto data = ReadFile(file.Path, size);
        if (!data || FindMarker(data.get(), size) != file.ContainerOffset) {
            state.SkipWithError("the firmware did not read back with its container");
            break;
        }
        benchmark::DoNotOptimize(data.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.Size));
}

void CopyFileFloor(benchmark::State& state) {
    const FirmwareFile& file = LargeFirmwareFile();
    const std::string copy = BenchFolder() + "/firmware-copy.bin";
    for (auto _ : state) {
        std::size_t size = 0;
        const auto data = ReadFile(file.Path, size);
        if (!data || !WriteFile(copy, data.get(), size)) {
            state.SkipWithError(std::strerror(errno));
            break;
        }
    }
    unlink(copy.c_str());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.Size));
}

} // namespace

void RegisterFileBenchmarks() {
    benchmark::RegisterBenchmark("ReadScanFloor/64MiB", ReadScanFloor)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CopyFileFloor/64MiB", CopyFileFloor)
        ->Unit(benchmark::kMillisecond);
}

} // namespace tessaline::bench
