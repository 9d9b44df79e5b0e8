/*
 * Packs a whole string into gzip form with a single deflate call, into a buffer sized beforehand
 * for the worst case.
 */
#include "Server/Leaderboard/Gzip.h"

#include <zlib.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kGzipWindow = 15 + 16;  // the largest window, with a gzip header and trailer
constexpr int kMemoryLevel = 8;

struct DeflateEnd {
    void operator()(z_stream* stream) const { deflateEnd(stream); }
};

}  // namespace

std::string Gzip(std::string_view bytes) {
    // zlib counts input in uInt, so the cast below would cut a longer size short.
    if (bytes.size() > std::numeric_limits<uInt>::max()) throw std::runtime_error("too large to gzip at once");
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start gzip");
    }
    // Created only once the stream is set up; from here each way out, throws included, frees
    // zlib's state.
    const std::unique_ptr<z_stream, DeflateEnd> ending(&stream);
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    // The cast only fits zlib's non-const pointer type; deflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    // deflateBound's room holds the whole stream, so one call finishes it.
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("gzip failed");
    packed.resize(stream.total_out);
    return packed;
}
