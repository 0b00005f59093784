/*
 * Makes byte strings for tests: text, seeded noise and zlib streams. Both zlib functions drive a
 * Deflater, which takes input in any number of feeds, collects the output as it goes and hands it
 * over once the last feed has ended the stream.
 */
#include "support/TestBytes.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <zlib.h>

namespace tessaline::testsupport {

namespace {

class Deflater {
public:
    Deflater(int level, ByteView dictionary) {
        if (deflateInit(&zs_, level) != Z_OK)
            throw std::runtime_error("deflateInit");
        // A dictionary has to be set after the init and before the first deflate call.
        if (!dictionary.empty() &&
            deflateSetDictionary(&zs_, dictionary.data(), static_cast<uInt>(dictionary.size())) !=
                Z_OK)
            throw std::runtime_error("deflateSetDictionary");
    }
    ~Deflater() { deflateEnd(&zs_); }
    // A copy would share zlib's internal state, and both destructors would end it.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void feed(ByteView bytes, bool last) {
        zs_.next_in = const_cast<Bytef*>(bytes.data());
        zs_.avail_in = static_cast<uInt>(bytes.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        do {
            std::uint8_t chunk[16384];
            zs_.next_out = chunk;
            zs_.avail_out = sizeof chunk;
            rc = deflate(&zs_, flush);
            // A full chunk may mean that more output is waiting, so the loop goes on; the last
            // feed also runs until zlib reports the stream's end.
            out_.insert(out_.end(), chunk, chunk + (sizeof chunk - zs_.avail_out));
        } while (zs_.avail_out == 0 || (last && rc != Z_STREAM_END));
    }

    Bytes take() { return std::move(out_); }

private:
    z_stream zs_{};
    Bytes out_;
};

} // namespace

Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes out(count);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(byte(engine));
    return out;
}

Bytes Zlib(ByteView bytes, int level, ByteView dictionary) {
    Deflater deflater(level, dictionary);
    deflater.feed(bytes, true);
    return deflater.take();
}

Bytes ZlibOfZerosThen(std::size_t zeros, ByteView tail, int level) {
    Deflater deflater(level, {});
    const Bytes chunk(std::size_t{1} << 20, 0x00);
    // One block of 1 MiB is fed again and again: 2.5 MiB of zeros take two whole blocks and a
    // half.
    for (std::size_t left = zeros; left > 0;) {
        const std::size_t n = std::min(left, chunk.size());
        deflater.feed(ByteView(chunk).first(n), false);
        left -= n;
    }
    // Needed even for an empty tail, as this feed ends the stream.
    deflater.feed(tail, true);
    return deflater.take();
}

} // namespace tessaline::testsupport
