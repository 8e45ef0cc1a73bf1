/*
 * Offers a small zlib-style streaming interface over a compressor that needs all its input at
 * once. Calls to deflate gather input until Z_FINISH, which packs it in one go, and the result is
 * then handed out in pieces as large as the caller's buffer. The stream's state pointer owns the
 * gathered data from deflateInit until deflateEnd.
 */
#include "zlib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

struct Deflating {
    std::string input;
    std::string output;
    size_t sent = 0;
    bool finished = false;
};
}  // namespace

int deflateInit(z_stream* z, int) {
    z->state = new Deflating();
    return Z_OK;
}

// Once finished, further calls ignore new input and only drain the output. With 100 packed bytes
// and room for 64, the first call returns Z_OK and the next, given as much room, copies 36 and
// returns Z_STREAM_END.
int deflate(z_stream* z, int flush) {
    auto* s = static_cast<Deflating*>(z->state);
    if (!s) return Z_STREAM_ERROR;
    if (!s->finished) {
        s->input.append(reinterpret_cast<const char*>(z->next_in), z->avail_in);
        z->next_in += z->avail_in;
        z->avail_in = 0;
        if (flush != Z_FINISH) return Z_OK;
        int size = 0;
        unsigned char* packed =
            stbi_zlib_compress(reinterpret_cast<unsigned char*>(s->input.data()), int(s->input.size()), &size, 8);
        if (!packed) return Z_STREAM_ERROR;
        s->output.assign(reinterpret_cast<const char*>(packed), size_t(size));
        std::free(packed);
        s->input = std::string();
        s->finished = true;
    }
    const size_t n = std::min<size_t>(z->avail_out, s->output.size() - s->sent);
    std::memcpy(z->next_out, s->output.data() + s->sent, n);
    s->sent += n;
    z->next_out += n;
    z->avail_out -= uInt(n);
    return s->sent == s->output.size() ? Z_STREAM_END : Z_OK;
}

int deflateEnd(z_stream* z) {
    delete static_cast<Deflating*>(z->state);
    z->state = nullptr;
    return Z_OK;
}

// The inversions on entry and exit cancel between calls, so passing the last result back in
// continues the checksum over the next block. Start from 0; an empty block returns `crc`
// unchanged.
uLong crc32(uLong crc, const Bytef* data, uInt size) {
    static const auto table = [] {
        struct { unsigned v[256]; } t{};
        for (unsigned n = 0; n < 256; ++n) {
            unsigned c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t.v[n] = c;
        }
        return t;
    }();
    unsigned c = unsigned(crc) ^ 0xFFFFFFFFu;
    for (uInt i = 0; i < size; ++i) c = table.v[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
