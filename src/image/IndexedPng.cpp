#include "image/IndexedPng.h"

#include "formats/Error.h"
#include "image/ColourConversion.h"
#include "image/LibraryMessages.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>
#include <vector>

namespace tessaline {

namespace {

// libpng is C: no exception may pass through it. Its callbacks therefore catch everything,
// leave the reason here, and go back to the one setjmp in WriteWithLibpng by png_longjmp.
struct PngSink {
    Bytes* out = nullptr;
    char message[200] = {}; // a fixed buffer: keeping the reason must not itself throw
};

void KeepMessage(png_structp png, const char* message) {
    PngSink* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->message, sizeof sink->message, "%s", message);
}

void OnError(png_structp png, png_const_charp message) {
    KeepMessage(png, message);
    png_longjmp(png, 1);
}

// The writer's settings are fixed, so a warning could only be about them; it goes where the
// program sends library messages, never straight to stderr.
void OnWarning(png_structp, png_const_charp message) {
    char line[240];
    std::snprintf(line, sizeof line, "libpng warning: %s", message);
    ReportLibraryMessage(line);
}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    PngSink* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    bool kept = true;
    try {
        sink->out->insert(sink->out->end(), data, data + length);
    } catch (...) {
        kept = false;
    }
    // Outside the handler: a longjmp out of it would leave the exception object behind.
    if (!kept)
        png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

struct PngJob {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const IndexRowSource* rows = nullptr;
    const png_color* palette = nullptr; // 256 colours
    const png_byte* alpha = nullptr;
    int alphaCount = 0;      // 0: no tRNS
    png_byte* row = nullptr; // width bytes
};

void FillRow(const Bytes& pixels, std::size_t start, std::size_t width, png_byte* row) {
    const std::size_t available =
        start < pixels.size() ? std::min(width, pixels.size() - start) : 0;
    if (available != 0)
        std::memcpy(row, pixels.data() + start, available);
    std::memset(row + available, 0, width - available);
}

// Every object of this frame is trivially destructible and nothing it changes after setjmp is
// read after a longjmp, so libpng's error path skips no destructor and reads no stale value.
// The row source is called here, never from inside libpng, so an exception it throws leaves
// through C++ frames alone. Rows go to libpng one at a time.
bool WriteWithLibpng(png_structp png, png_infop info, PngSink* sink, const PngJob& job) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, sink, OnWrite, OnFlush);
    png_set_IHDR(png, info, job.width, job.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, job.palette, 256);
    if (job.alphaCount > 0)
        png_set_tRNS(png, info, job.alpha, job.alphaCount, nullptr);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < job.height; ++y) {
        (*job.rows)(y, job.row);
        png_write_row(png, job.row);
    }
    png_write_end(png, nullptr);
    return true;
}

// libpng's write structures, freed on every way out.
class PngWriteStructs {
public:
    explicit PngWriteStructs(PngSink* sink)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnError, OnWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
    ~PngWriteStructs() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStructs(const PngWriteStructs&) = delete;
    PngWriteStructs& operator=(const PngWriteStructs&) = delete;

    bool made() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

} // namespace

Bytes EncodeIndexedPng(std::uint32_t width, std::uint32_t height, const IndexRowSource& rows,
                       const std::array<DisplayColour, 256>& colours,
                       const PaletteEntries& entries) {
    if (width == 0 || height == 0)
        throw Error("it has no pixels");

    std::array<png_color, 256> palette{};
    std::array<png_byte, 256> alpha{};
    int alphaCount = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        palette[i] = {RedOf(colours[i]), GreenOf(colours[i]), BlueOf(colours[i])};
        const bool transparent = IsTransparentEntry(entries[i]);
        alpha[i] = transparent ? 0 : 255;
        if (transparent)
            alphaCount = static_cast<int>(i) + 1;
    }

    Bytes out;
    std::vector<png_byte> row(width);
    PngSink sink;
    sink.out = &out;
    const PngWriteStructs structs(&sink);
    if (!structs.made())
        throw Error("libpng could not start");
    const PngJob job{width, height, &rows, palette.data(), alpha.data(), alphaCount, row.data()};
    if (!WriteWithLibpng(structs.png(), structs.info(), &sink, job))
        throw Error(sink.message);
    return out;
}

Bytes WriteIndexedPng(const TGFX& graphic, const std::array<DisplayColour, 256>& colours,
                      const PaletteEntries& entries) {
    const std::size_t stride = static_cast<std::size_t>(graphic.Width) + graphic.RowFill;
    const IndexRowSource rows = [&graphic, stride](std::uint32_t y, std::uint8_t* row) {
        FillRow(graphic.Pixels, y * stride, graphic.Width, row);
    };
    try {
        return EncodeIndexedPng(graphic.Width, graphic.Height, rows, colours, entries);
    } catch (const Error& error) {
        throw Error("Cannot write graphic ID " + std::to_string(graphic.ID) + " (" +
                    std::to_string(graphic.Width) + " x " + std::to_string(graphic.Height) +
                    ") as a PNG: " + error.what());
    }
}

} // namespace tessaline
