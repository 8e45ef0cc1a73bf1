/*
 * Turns bytes fed in pieces into one zlib stream, through a coder picked once in the Deflate
 * constructor and reached through the Stream interface. ZlibStream pushes each piece through zlib
 * and appends what comes out; StbStream gathers the pieces and compresses them when `last`
 * arrives. A coder that fails throws std::runtime_error.
 */
#include "engine/render/Deflate.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#if !defined(CARWASH_NO_ZLIB)
#include <zlib.h>
#endif

// Only the coder is used of stb_image_write, kept to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {

struct Deflate::Stream {
    virtual ~Stream() = default;
    virtual void add(const uint8_t* data, size_t size, bool last, std::string& out) = 0;
};

namespace {

#if !defined(CARWASH_NO_ZLIB)
class ZlibStream : public Deflate::Stream {
public:
    explicit ZlibStream(int level) {
        if (deflateInit(&z_, level) != Z_OK) throw std::runtime_error("Deflate: zlib failed to start");
    }
    ~ZlibStream() override { deflateEnd(&z_); }

    void add(const uint8_t* data, size_t size, bool last, std::string& out) override {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = uInt(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        uint8_t chunk[16384];
        int status;
        // A full chunk means zlib may hold more output, so the loop goes on; on the last piece it
        // also runs until Z_STREAM_END. A result of 40000 bytes leaves as 16384, 16384 and 7232.
        do {
            z_.next_out = chunk;
            z_.avail_out = sizeof chunk;
            status = deflate(&z_, flush);
            // Z_BUF_ERROR is let through: zlib reports it when a call finds nothing left to do, as
            // after a chunk that was filled exactly.
            if (status == Z_STREAM_ERROR) throw std::runtime_error("Deflate: zlib failed");
            out.append(reinterpret_cast<const char*>(chunk), sizeof chunk - z_.avail_out);
        } while (z_.avail_out == 0 || (last && status != Z_STREAM_END));
    }

private:
    z_stream z_{};
};
#endif

// stb's coder takes the whole stream at once: the pieces wait until the last one.
class StbStream : public Deflate::Stream {
public:
    // Levels outside the range are pulled in: 0 becomes 1 and 12 becomes 9.
    explicit StbStream(int level) : quality_(std::clamp(level, 1, 9)) {}

    void add(const uint8_t* data, size_t size, bool last, std::string& out) override {
        input_.append(reinterpret_cast<const char*>(data), size);
        if (!last) return;
        int packedSize = 0;
        unsigned char* packed = stbi_zlib_compress(reinterpret_cast<unsigned char*>(input_.data()), int(input_.size()),
                                                   &packedSize, quality_);
        if (!packed) throw std::runtime_error("Deflate: stb's coder failed");
        out.append(reinterpret_cast<const char*>(packed), size_t(packedSize));
        std::free(packed);
        input_ = std::string();
    }

private:
    int quality_;
    std::string input_;
};

}  // namespace

Deflate::Deflate(int level, Coder coder) {
    if (coder == Coder::Stb) {
        stream_ = std::make_unique<StbStream>(level);
        return;
    }
#if !defined(CARWASH_NO_ZLIB)
    stream_ = std::make_unique<ZlibStream>(level);
#else
    throw std::invalid_argument("Deflate: this build has no zlib");
#endif
}

// Defined here because the unique_ptr can only delete a Stream where that type is complete.
Deflate::~Deflate() = default;

void Deflate::add(const uint8_t* data, size_t size, bool last, std::string& out) { stream_->add(data, size, last, out); }

}  // namespace engine::render
