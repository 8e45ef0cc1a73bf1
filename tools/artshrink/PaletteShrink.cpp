/*
 * Turns a full-colour picture into a palette PNG, or reports why it should stay as it is.
 * shrinkToPalette lets libimagequant choose and dither the colours, moves pixels that changed
 * alpha class back to an entry of their own class, expands the result, measures it against the
 * original and only then encodes it. The repair can add palette entries and change pixels, so
 * measuring or encoding any earlier would describe a different picture. The encoder reorders the
 * palette for the file but leaves the Indexed it was given untouched.
 */
#include "tools/artshrink/PaletteShrink.h"

#include <libimagequant.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace artshrink {

namespace {

// Alpha 1 and 254 are both class 1, so a change of a single level at either end already crosses
// into another class.
int alphaClass(uint8_t a) { return a == 0 ? 0 : a == 255 ? 2 : 1; }

// A colour as drawn: each channel scaled by alpha, so a clear pixel's colour does not count.
int drawn(uint8_t channel, uint8_t alpha) { return (channel * alpha + 127) / 255; }

// Squared, which ranks entries as the true distance would. Zero does not mean equal bytes: at
// alpha 1, channel values 0 to 127 all draw as 0.
int distance(Rgba p, Rgba q) {
    const int dr = drawn(p.r, p.a) - drawn(q.r, q.a), dg = drawn(p.g, p.a) - drawn(q.g, q.a);
    const int db = drawn(p.b, p.a) - drawn(q.b, q.a), da = p.a - q.a;
    return dr * dr + dg * dg + db * db + da * da;
}

// An entry of the pixel's own alpha class for it: its own colour while the palette has room, then the
// nearest such entry. Returns -1 when the palette is full and has none of that class.
int nearestOfClass(std::vector<Rgba>& palette, Rgba pixel) {
    const int wanted = alphaClass(pixel.a);
    int best = -1, bestDistance = 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        if (alphaClass(palette[i].a) != wanted) continue;
        const int d = distance(palette[i], pixel);
        if (best < 0 || d < bestDistance) best = int(i), bestDistance = d;
    }
    // A near entry is accepted only once 256 are in use, the most a one-byte index can reach;
    // before that only an exact match avoids adding an entry.
    if (best >= 0 && (bestDistance == 0 || palette.size() >= 256)) return best;
    if (palette.size() >= 256) return -1;
    // Each clear pixel is at distance 0 from this entry, so at most one clear entry is ever added.
    palette.push_back(wanted == 0 ? Rgba{0, 0, 0, 0} : pixel);
    return int(palette.size() - 1);
}

struct Error {
    double meanPixel = 0;
    int worstBlock = 0;
};

// Both pictures must have the same size. The mean takes the largest channel difference of each
// pixel, while the blocks add signed differences, so dither that errs up and down cancels out and
// a steady shift remains.
Error measure(const Picture& before, const Picture& after) {
    constexpr int kBlock = 4;
    const int w = before.width, h = before.height;
    long long sum = 0, counted = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i) {
        const Rgba p = before.pixels[i], q = after.pixels[i];
        if (p.a == 0 && q.a == 0) continue;
        const int e = std::max({std::abs(drawn(p.r, p.a) - drawn(q.r, q.a)), std::abs(drawn(p.g, p.a) - drawn(q.g, q.a)),
                                std::abs(drawn(p.b, p.a) - drawn(q.b, q.a)), std::abs(p.a - q.a)});
        sum += e;
        ++counted;
    }
    Error out;
    // A picture that is clear throughout counts no pixels and has a mean of 0.
    out.meanPixel = counted ? double(sum) / double(counted) : 0;
    for (int by = 0; by < h; by += kBlock)
        for (int bx = 0; bx < w; bx += kBlock) {
            int diff[4] = {0, 0, 0, 0}, n = 0;
            // Blocks at the right and bottom edges are cut short, and n counts what they really
            // hold: in a picture 6 wide, the second block of a full row averages 2 x 4 pixels.
            for (int y = by; y < std::min(h, by + kBlock); ++y)
                for (int x = bx; x < std::min(w, bx + kBlock); ++x, ++n) {
                    const Rgba p = before.pixels[size_t(y) * size_t(w) + size_t(x)];
                    const Rgba q = after.pixels[size_t(y) * size_t(w) + size_t(x)];
                    diff[0] += drawn(p.r, p.a) - drawn(q.r, q.a);
                    diff[1] += drawn(p.g, p.a) - drawn(q.g, q.a);
                    diff[2] += drawn(p.b, p.a) - drawn(q.b, q.a);
                    diff[3] += p.a - q.a;
                }
            // Eight pixels 3 too bright and eight 3 too dark sum to 0; sixteen pixels 3 too bright
            // sum to 48 and give 3.
            for (int d : diff) out.worstBlock = std::max(out.worstBlock, int(std::lround(std::abs(double(d)) / n)));
        }
    return out;
}

void putWord(std::vector<uint8_t>& out, uint32_t v) {
    // Most significant byte first, as PNG stores its numbers: 300 goes out as 0, 0, 1, 44.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length counts the data alone, but the checksum covers the type and the data, hence the start
// mark taken after the length.
void putChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data) {
    putWord(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putWord(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// Makes a C free function into a deleter type, so that the early returns of shrinkToPalette
// release what was created so far.
template <class T, void (*Free)(T*)>
struct Freed {
    void operator()(T* p) const { Free(p); }
};

}  // namespace

// Each index must be below the palette size; nothing here checks it.
Picture expand(const Indexed& image) {
    Picture out{image.width, image.height, {}};
    out.pixels.reserve(image.indices.size());
    for (uint8_t i : image.indices) out.pixels.push_back(image.palette[i]);
    return out;
}

std::vector<uint8_t> encodeIndexedPng(const Indexed& image) {
    // Clear and partly clear entries first, each group in its own order: tRNS then lists only those.
    std::vector<int> order(image.palette.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return (image.palette[a].a == 255) < (image.palette[b].a == 255); });
    std::vector<uint8_t> newIndex(image.palette.size());
    // order maps new to old and newIndex old to new: alphas 255, 0, 255, 128 give order 1, 3, 0, 2
    // and newIndex 2, 0, 3, 1.
    for (size_t i = 0; i < order.size(); ++i) newIndex[size_t(order[i])] = uint8_t(i);

    const size_t n = image.palette.size();
    const int depth = n <= 2 ? 1 : n <= 4 ? 2 : n <= 16 ? 4 : 8;
    // Rows start on a whole byte: 5 pixels of 4 bits are 20 bits and take 3 bytes.
    const size_t rowBytes = (size_t(image.width) * size_t(depth) + 7) / 8;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter: palette rows compress best as they are
        const size_t start = raw.size();
        raw.resize(start + rowBytes, 0);
        for (int x = 0; x < image.width; ++x) {
            const uint8_t v = newIndex[image.indices[size_t(y) * size_t(image.width) + size_t(x)]];
            const size_t bit = size_t(x) * size_t(depth);
            // The leftmost pixel takes the highest bits. At depth 2, pixel 5 starts at bit 10, so
            // it lands in byte 1 shifted left by 4. The OR relies on the row having been filled
            // with zeros.
            raw[start + bit / 8] |= uint8_t(v << (8 - depth - int(bit % 8)));
        }
    }

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putWord(header, uint32_t(image.width));
    putWord(header, uint32_t(image.height));
    header.insert(header.end(), {uint8_t(depth), 3, 0, 0, 0});
    putChunk(png, "IHDR", header);
    std::vector<uint8_t> plte, trns;
    for (int i : order) {
        const Rgba c = image.palette[size_t(i)];
        plte.insert(plte.end(), {c.r, c.g, c.b});
        // tRNS has no indices: its values belong to the first palette entries in turn, and the
        // rest count as opaque. This is right only because order puts the opaque entries last.
        if (c.a != 255) trns.push_back(c.a);
    }
    putChunk(png, "PLTE", plte);
    if (!trns.empty()) putChunk(png, "tRNS", trns);

    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings, so it is asked after deflateInit2. It leaves room for one
    // Z_FINISH call to end the stream, and total_out then trims the buffer.
    std::vector<uint8_t> packed(deflateBound(&z, uLong(raw.size())));
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return png;
}

// palette stays false on each return but the last, so callers must test it before using png. The
// colour count and errors are filled in even when the tolerance refuses the picture.
Shrunk shrinkToPalette(const Picture& picture, const Tolerance& tolerance, int minQuality) {
    Shrunk out;
    if (picture.width <= 0 || picture.height <= 0) {
        out.why = "empty picture";
        return out;
    }
    std::unique_ptr<liq_attr, Freed<liq_attr, liq_attr_destroy>> attr(liq_attr_create());
    liq_set_max_colors(attr.get(), 256);
    liq_set_quality(attr.get(), minQuality, 100);
    std::unique_ptr<liq_image, Freed<liq_image, liq_image_destroy>> image(
        liq_image_create_rgba(attr.get(), picture.pixels.data(), picture.width, picture.height, 0));
    liq_result* raw = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
        out.why = "256 colours fall below quality " + std::to_string(minQuality);
        return out;
    }
    std::unique_ptr<liq_result, Freed<liq_result, liq_result_destroy>> result(raw);
    liq_set_dithering_level(result.get(), 1.0f);

    Indexed indexed{picture.width, picture.height, {}, std::vector<uint8_t>(picture.pixels.size())};
    liq_write_remapped_image(result.get(), image.get(), indexed.indices.data(), indexed.indices.size());
    // Read after the remapping, which may still refine the palette's colours.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color c = palette->entries[i];
        indexed.palette.push_back(c.a == 0 ? Rgba{0, 0, 0, 0} : Rgba{c.r, c.g, c.b, c.a});
    }

    // The dither may push a pixel across an alpha class: it goes to the nearest entry of its own.
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const Rgba p = picture.pixels[i];
        if (alphaClass(indexed.palette[indexed.indices[i]].a) == alphaClass(p.a)) continue;
        // This may append an entry, which leaves the indices already written valid.
        const int entry = nearestOfClass(indexed.palette, p);
        if (entry < 0) {
            out.why = "no palette room to keep every pixel's alpha class";
            return out;
        }
        indexed.indices[i] = uint8_t(entry);
    }

    const Error error = measure(picture, expand(indexed));
    out.colours = int(indexed.palette.size());
    out.meanPixel = error.meanPixel;
    out.worstBlock = error.worstBlock;
    // The limits themselves pass: with the defaults, a mean of exactly 1.0 and a worst block of 8
    // are accepted.
    if (error.meanPixel > tolerance.meanPixel || error.worstBlock > tolerance.worstBlock) {
        out.why = "the palette shows (mean error " + std::to_string(error.meanPixel).substr(0, 4) + ", worst block " +
                  std::to_string(error.worstBlock) + ")";
        return out;
    }
    out.png = encodeIndexedPng(indexed);
    out.palette = true;
    return out;
}

}  // namespace artshrink
