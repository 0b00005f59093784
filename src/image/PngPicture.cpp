#include "image/PngPicture.h"

#include "formats/ByteReader.h"
#include "formats/Error.h"
#include "image/LibraryMessages.h"
#include "image/TableIndices.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <png.h>
#include <string>

namespace tessaline {

namespace {

// libpng is C: no exception may pass through it. Its callbacks keep what they have to say in
// fixed buffers (keeping it must not itself throw) and leave by png_longjmp to the setjmp of
// the phase that called into libpng.
struct PngSource {
    PngInput* input = nullptr;
    // The first bytes, read before libpng starts so that the header's size can be checked;
    // libpng then reads them from here.
    std::uint8_t start[24] = {};
    std::size_t startSize = 0;
    std::size_t startRead = 0;
    char error[200] = {};
    char warning[200] = {}; // the first warning only
};

PngSource* SourceOf(png_structp png) {
    return static_cast<PngSource*>(png_get_error_ptr(png));
}

void OnError(png_structp png, png_const_charp message) {
    std::snprintf(SourceOf(png)->error, sizeof SourceOf(png)->error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings never reach stderr by themselves: they go where the program sends library
// messages. A picture that loads despite them is what the user asked for; one that fails
// keeps the first of them beside its error, as it often says where it began.
void OnWarning(png_structp png, png_const_charp message) {
    PngSource* source = SourceOf(png);
    if (source->warning[0] == '\0')
        std::snprintf(source->warning, sizeof source->warning, "%s", message);
    char line[240];
    std::snprintf(line, sizeof line, "libpng warning: %s", message);
    ReportLibraryMessage(line);
}

// Reads until length bytes are there or the file ends; -1 when reading failed.
std::ptrdiff_t ReadFully(PngInput& input, std::uint8_t* into, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const std::ptrdiff_t got = input.read(into + done, length - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::ptrdiff_t>(done);
}

void OnRead(png_structp png, png_bytep into, png_size_t length) {
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    const std::size_t early = std::min(length, source->startSize - source->startRead);
    std::memcpy(into, source->start + source->startRead, early);
    source->startRead += early;
    const std::ptrdiff_t got = ReadFully(*source->input, into + early, length - early);
    if (got < 0)
        png_error(png, source->input->failure());
    if (static_cast<std::size_t>(got) != length - early)
        png_error(png, "the file ends before its PNG data does");
}

// A file in memory, read through the bounds-checked reader.
class MemoryInput : public PngInput {
public:
    explicit MemoryInput(ByteView file) : file_(file) {}

    std::ptrdiff_t read(std::uint8_t* into, std::size_t length) override {
        const ByteView piece = ByteReader(file_).slice(position_, length);
        if (!piece.empty())
            std::memcpy(into, piece.data(), piece.size());
        position_ += piece.size();
        return static_cast<std::ptrdiff_t>(piece.size());
    }
    const char* failure() const override { return "cannot read"; }

private:
    ByteView file_;
    std::size_t position_ = 0;
};

// What the header phase learns, in trivially destructible form.
struct PngHeader {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool palette = false;
    bool alpha = false;
    bool blackSeeThrough = false;
    int tableSize = 0;
    PngColour table[256];
    std::size_t rowBytes = 0;
};

void ReadTable(png_structp png, png_infop info, PngHeader& header) {
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) == 0 || count <= 0)
        png_error(png, "the palette picture has no palette");
    header.tableSize = std::min(count, 256);
    for (int i = 0; i < header.tableSize; ++i)
        header.table[i] = {colours[i].red, colours[i].green, colours[i].blue, 255};
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0 && alpha != nullptr)
        for (int i = 0; i < std::min(alphaCount, header.tableSize); ++i)
            header.table[i].Alpha = alpha[i];
}

// Palette pictures keep their indices, one byte each; everything else becomes 8-bit RGBA.
void SetTransforms(png_structp png, png_infop info, PngHeader& header) {
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    header.palette = colourType == PNG_COLOR_TYPE_PALETTE;
    if (header.palette) {
        ReadTable(png, info, header);
        png_set_packing(png);
    } else {
        const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
        header.alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
        header.blackSeeThrough =
            colourType == PNG_COLOR_TYPE_GRAY && transparentColour && bitDepth > 1 && bitDepth <= 8;
        if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        if (transparentColour)
            png_set_tRNS_to_alpha(png);
        if (bitDepth == 16)
            png_set_scale_16(png);
        if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
            png_set_gray_to_rgb(png);
        if (!header.alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Each phase that calls into libpng has its own setjmp, and holds only trivially destructible
// objects that it does not change after setjmp, so libpng's error path skips no destructor and
// reads no stale value.
bool ReadHeader(png_structp png, png_infop info, PngHeader& header) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    SetTransforms(png, info, header);
    header.rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// libpng's read structures, freed on every way out.
class PngReadStructs {
public:
    explicit PngReadStructs(PngSource* source)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, source, OnError, OnWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {}
    ~PngReadStructs() { png_destroy_read_struct(&png_, &info_, nullptr); }
    PngReadStructs(const PngReadStructs&) = delete;
    PngReadStructs& operator=(const PngReadStructs&) = delete;

    bool made() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// A grey picture of 2 to 8 bits has always been read with its tRNS grey as transparent black,
// and the import, which does not look at alpha, adds that black to the palette: the colour
// stays what it was.
void BlackenSeeThrough(Bytes& rgba) {
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4)
        if (rgba[at + 3] == 0)
            rgba[at] = rgba[at + 1] = rgba[at + 2] = 0;
}

[[noreturn]] void Fail(const PngSource& source) {
    std::string reason = source.error[0] != '\0' ? source.error : "libpng failed";
    if (source.warning[0] != '\0' && std::strcmp(source.warning, source.error) != 0)
        reason += std::string(" (first warning: ") + source.warning + ")";
    throw Error(reason);
}

void Limit(png_structp png, const PngLimits& limits) {
    png_set_user_limits(png, limits.MaxWidth, limits.MaxHeight);
    const auto chunkBytes =
        std::min<std::size_t>(limits.MaxChunkBytes, std::numeric_limits<png_alloc_size_t>::max());
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(chunkBytes));
    // Negative count: every ancillary chunk libpng knows, and every unknown one, except tRNS.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

// The side limits are checked on the header as it stands in the file, before libpng sees it,
// so that the caller learns the size it refuses: libpng itself only says its IHDR is invalid.
void RefuseTooLarge(const PngSource& source, const PngLimits& limits) {
    static constexpr std::uint8_t Ihdr[] = {'I', 'H', 'D', 'R'};
    const ByteReader reader(ByteView(source.start, source.startSize));
    const auto width = reader.be32(16);
    const auto height = reader.be32(20);
    if (!reader.matches(12, Ihdr) || !width || !height || *width > PNG_UINT_31_MAX ||
        *height > PNG_UINT_31_MAX)
        return; // libpng gives the reason
    if (*width > limits.MaxWidth || *height > limits.MaxHeight)
        throw PngTooLarge(*width, *height);
}

} // namespace

PngPicture ReadPngPicture(ByteView file, const PngLimits& limits) {
    MemoryInput input(file);
    return ReadPngPicture(input, limits);
}

PngPicture ReadPngPicture(PngInput& file, const PngLimits& limits) {
    PngSource source;
    source.input = &file;
    const std::ptrdiff_t started = ReadFully(file, source.start, sizeof source.start);
    if (started < 0)
        throw Error(file.failure());
    source.startSize = static_cast<std::size_t>(started);
    RefuseTooLarge(source, limits);
    const PngReadStructs structs(&source);
    if (!structs.made())
        throw Error("libpng could not start");
    png_set_read_fn(structs.png(), &source, OnRead);
    Limit(structs.png(), limits);

    PngHeader header;
    if (!ReadHeader(structs.png(), structs.info(), header))
        Fail(source);

    const std::size_t pixelBytes = header.palette ? 1 : 4;
    if (header.rowBytes != std::size_t{header.width} * pixelBytes)
        throw Error("libpng decodes rows of an unexpected length");
    const std::uint64_t totalBytes = std::uint64_t{header.rowBytes} * header.height;
    if (totalBytes > limits.MaxPixelBytes)
        throw Error("the picture's " + std::to_string(header.width) + " x " +
                    std::to_string(header.height) + " pixels need more than the " +
                    std::to_string(limits.MaxPixelBytes >> 20) + " MiB it may take");

    PngPicture picture;
    picture.Width = header.width;
    picture.Height = header.height;
    picture.HasAlpha = header.alpha;
    picture.Table.assign(header.table, header.table + header.tableSize);
    std::vector<png_bytep> rows;
    try {
        picture.Pixels.resize(static_cast<std::size_t>(totalBytes));
        rows.resize(header.height);
    } catch (const std::bad_alloc&) {
        throw Error("not enough memory for its " + std::to_string(header.width) + " x " +
                    std::to_string(header.height) + " pixels");
    }
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = picture.Pixels.data() + y * header.rowBytes;
    if (!ReadRows(structs.png(), structs.info(), rows.data()))
        Fail(source);

    if (header.blackSeeThrough)
        BlackenSeeThrough(picture.Pixels);
    if (picture.isPalette())
        RefuseIndexBeyondTable(picture.Pixels.data(), picture.Width, picture.Width, picture.Height,
                               picture.Table.size());
    return picture;
}

} // namespace tessaline
