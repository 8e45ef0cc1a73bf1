/*
 * Turns RGBA rows into a complete PNG held in memory. The constructor sets up the compressor and a
 * one-row buffer, then each step() filters some rows in order and feeds them to the same Deflate,
 * whose output gathers in idat_. When the last row is in, finishFile() wraps that stream in the
 * file's chunks.
 */
#include "engine/render/PngEncoder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Crc32.h"
#include "engine/render/Deflate.h"

namespace engine::render {

namespace {

// Most significant byte first, as PNG stores its numbers: 300 gives the bytes 0, 0, 1, 44.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char type[4], const std::string& data) {
    put32(out, uint32_t(data.size()));
    // Taken after the length, since the checksum covers the type and the data but not the length.
    const size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    put32(out, crc32(std::string_view(out).substr(typeAt)));
}

}  // namespace

PngEncoder::PngEncoder(const Rgba8* topDownRows, int width, int height, int compressionLevel, Deflate::Coder coder)
    : pixels_(topDownRows), width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("PngEncoder: empty picture");
    deflate_ = std::make_unique<Deflate>(compressionLevel, coder);
    filtered_.resize(1 + size_t(width) * 4);
}

PngEncoder::~PngEncoder() = default;

bool PngEncoder::step(int rows) {
    if (done_) return true;
    // A count below 1 still encodes one row, so repeated calls reach the end.
    const int end = std::min(height_, nextRow_ + std::max(rows, 1));
    const size_t rowBytes = size_t(width_) * 4;
    for (; nextRow_ < end; ++nextRow_) {
        // Filter 1 ("sub"): each byte minus the same channel of the pixel to its left.
        const auto* row = reinterpret_cast<const uint8_t*>(pixels_ + size_t(nextRow_) * size_t(width_));
        auto* f = reinterpret_cast<uint8_t*>(filtered_.data());
        f[0] = 1;
        // Differences wrap at 256: 5 after 250 is stored as 11.
        for (size_t i = 0; i < rowBytes; ++i) f[1 + i] = uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0));
        deflate_->add(f, filtered_.size(), nextRow_ + 1 == height_, idat_);
    }
    if (nextRow_ == height_) finishFile();
    return done_;
}

void PngEncoder::finishFile() {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    file_.assign(kSignature, 8);
    std::string header;
    put32(header, uint32_t(width_));
    put32(header, uint32_t(height_));
    header += char(8);   // bits per channel
    header += char(6);   // RGBA
    header += std::string(3, '\0');   // deflate, adaptive filtering, no interlace
    chunk(file_, "IHDR", header);
    chunk(file_, "IDAT", idat_);
    chunk(file_, "IEND", {});
    // file_ now holds a copy of the stream.
    idat_.clear();
    idat_.shrink_to_fit();
    done_ = true;
}

}  // namespace engine::render
