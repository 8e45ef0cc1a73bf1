#include "engine/render/ScaleUp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {

namespace {

std::vector<int>::size_type n(int v) {
    return std::vector<int>::size_type(std::max(v, 0));
}

// Where each output pixel's centre falls among the source pixels' centres.
void taps(int src, int dst, auto& out) {
    out.resize(n(dst));
    for (int i = 0; i < dst; ++i) {
        const double at = std::clamp((i + 0.5) * src / dst - 0.5, 0.0, double(src - 1));
        int first = std::min(int(at), src - 2);
        out[size_t(i)] = {first, uint32_t(std::lround((at - first) * 256))};
    }
}

// Two pixels mixed, `w` of 256 of the second; bytes 0 and 2 ride together, then byte 1.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t k = 256 - w;
    const uint32_t rb = (((p & 0xff00ffu) * k + (q & 0xff00ffu) * w + 0x800080u) >> 8) & 0xff00ffu;
    const uint32_t g = (((p & 0xff00u) * k + (q & 0xff00u) * w + 0x8000u) >> 8) & 0xff00u;
    return rb | g;
}

}  // namespace

void ScaleUp::prepare(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    taps(srcWidth, dstWidth, columns_);
    taps(srcHeight, dstHeight, rows_);
    // Per output column, 16-bit lanes: four of the first pixel's weight, four of the second's.
    weights_.resize(columns_.size() * 8);
    for (size_t x = 0; x < columns_.size(); ++x)
        for (int k = 0; k < 8; ++k) weights_[x * 8 + size_t(k)] = uint16_t(k < 4 ? 256 - columns_[x].weight : columns_[x].weight);
    for (Rows& r : scratch_) {
        r.upper.resize(n(dstWidth));
        r.lower.resize(n(dstWidth));
        r.upperRow = r.lowerRow = -1;
    }
}

void ScaleUp::across(const uint32_t* srcRow, std::vector<uint32_t>& out) const {
    const Tap* t = columns_.data();
    uint32_t* o = out.data();
    const size_t w = columns_.size();
    size_t x = 0;
#if defined(__SSE2__)
    // Two output pixels at a time: each one's two source pixels lie side by side, loaded as one, their
    // bytes widened to 16 bits and weighed by the lanes of weights_.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i* weights = reinterpret_cast<const __m128i*>(weights_.data());
    for (; x + 2 <= w; x += 2) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(srcRow + t[x].first));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(srcRow + t[x + 1].first));
        __m128i ma = _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_loadu_si128(weights + x));
        __m128i mb = _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), _mm_loadu_si128(weights + x + 1));
        ma = _mm_add_epi16(ma, _mm_srli_si128(ma, 8));
        mb = _mm_add_epi16(mb, _mm_srli_si128(mb, 8));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(ma, mb), half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + x), _mm_packus_epi16(sum, zero));
    }
#endif
    for (; x < w; ++x) o[x] = mix(srcRow[t[x].first], srcRow[t[x].first + 1], t[x].weight);
}

// The rows a and b mixed, `w` of 256 of b, into out, opaque.
static void down(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, size_t n) {
    size_t x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i wa = _mm_set1_epi16(short(256 - w)), wb = _mm_set1_epi16(short(w));
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), wa),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), wb));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), wa),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), wb));
        const __m128i sum = _mm_packus_epi16(_mm_srli_epi16(_mm_add_epi16(lo, half), 8),
                                             _mm_srli_epi16(_mm_add_epi16(hi, half), 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(sum, opaque));
    }
#endif
    for (; x < n; ++x) out[x] = mix(a[x], b[x], w) | 0xff000000u;
}

void ScaleUp::run(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int rowBegin, int rowEnd, int part) {
    Rows& r = scratch_[part];
    r.upperRow = r.lowerRow = -1;  // the source may be a new frame
    const size_t width = columns_.size();
    for (int y = rowBegin; y < rowEnd; ++y) {
        const Tap tap = rows_[size_t(y)];
        // Rows run downwards, so the lower row of one output row is often the upper row of the next.
        if (r.upperRow != tap.first) {
            if (r.lowerRow == tap.first) {
                std::swap(r.upper, r.lower);
                std::swap(r.upperRow, r.lowerRow);
            } else {
                across(src + size_t(tap.first) * size_t(srcPitch), r.upper);
                r.upperRow = tap.first;
            }
        }
        if (r.lowerRow != tap.first + 1) {
            across(src + size_t(tap.first + 1) * size_t(srcPitch), r.lower);
            r.lowerRow = tap.first + 1;
        }
        down(r.upper.data(), r.lower.data(), tap.weight, dst + size_t(y) * size_t(dstPitch), width);
    }
}

}  // namespace engine::render
