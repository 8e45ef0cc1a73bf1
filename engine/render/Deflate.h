#pragma once
// One zlib stream (RFC 1950), fed in pieces: the compressor behind the PNG writer. Two coders can stand
// behind it. zlib's own compresses as the bytes come and stores what it cannot shrink; stb_image_write's
// collects the stream and compresses it whole at the end. The browser build has stb's only (its zlib
// port would need a download); elsewhere zlib's is the default and stb's is there for the tests.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::render {

class Deflate {
public:
    enum class Coder { Zlib, Stb };
#if defined(CARWASH_NO_ZLIB)
    static constexpr bool kHasZlib = false;
    static constexpr Coder kDefaultCoder = Coder::Stb;
#else
    static constexpr bool kHasZlib = true;
    static constexpr Coder kDefaultCoder = Coder::Zlib;
#endif

    // `level` 1 (quickest) to 9 (smallest). A coder this build lacks throws std::invalid_argument.
    explicit Deflate(int level, Coder coder = kDefaultCoder);
    ~Deflate();
    Deflate(const Deflate&) = delete;
    Deflate& operator=(const Deflate&) = delete;

    // Compresses `size` more bytes, appending what is ready to `out`; `last` ends the stream.
    void add(const uint8_t* data, size_t size, bool last, std::string& out);

    struct Stream;

private:
    std::unique_ptr<Stream> stream_;
};

}  // namespace engine::render
