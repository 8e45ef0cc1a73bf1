#pragma once
// The browser build has no zlib library (its port needs a download): this is the small part of zlib's
// interface the picture encoder uses, on stb_image_write's deflate coder. A stream's input is collected
// and compressed whole at Z_FINISH.
using Bytef = unsigned char;
using uInt = unsigned int;
using uLong = unsigned long;

constexpr int Z_OK = 0;
constexpr int Z_STREAM_END = 1;
constexpr int Z_STREAM_ERROR = -2;
constexpr int Z_NO_FLUSH = 0;
constexpr int Z_FINISH = 4;

struct z_stream {
    Bytef* next_in = nullptr;
    uInt avail_in = 0;
    Bytef* next_out = nullptr;
    uInt avail_out = 0;
    void* state = nullptr;
};

int deflateInit(z_stream* z, int level);
int deflate(z_stream* z, int flush);
int deflateEnd(z_stream* z);
uLong crc32(uLong crc, const Bytef* data, uInt size);
