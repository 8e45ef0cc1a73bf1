#pragma once
// A PNG writer that can stop between rows, so a picture can be encoded a slice per frame where there is
// no thread to give it to (the browser build), or all at once on a worker. The output is the same either
// way: RGBA, 8 bits per channel, each row filtered by its left neighbour, one zlib stream (Deflate.h).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Deflate.h"

namespace engine::render {

class PngEncoder {
public:
    // `topDownRows` (width x height pixels) must stay unchanged until the encoder is done.
    PngEncoder(const Rgba8* topDownRows, int width, int height, int compressionLevel = 6,
               Deflate::Coder coder = Deflate::kDefaultCoder);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // Encodes up to `rows` more rows; returns true once the whole file is in bytes().
    bool step(int rows);
    bool done() const { return done_; }
    int rowsLeft() const { return height_ - nextRow_; }
    // The finished file (empty until done).
    const std::string& bytes() const { return file_; }
    std::string takeBytes() { return std::move(file_); }

private:
    void finishFile();

    const Rgba8* pixels_;
    int width_, height_;
    int nextRow_ = 0;
    bool done_ = false;
    std::unique_ptr<Deflate> deflate_;
    std::string filtered_;   // one filtered row
    std::string idat_;       // the compressed stream so far
    std::string file_;
};

}  // namespace engine::render
