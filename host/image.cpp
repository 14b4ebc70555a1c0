/*
 * Turns pictures into bytes and back, and draws one picture into another. The decoders check the
 * header and sizes first, then fill a new top-down RGB image pixel by pixel; the PNG encoder goes
 * the other way, from rows through a row filter and deflate into chunks. The pixel accessors do no
 * bounds check, so the drawing methods clip before they use them. With GAUGE_PNG_STORED defined,
 * local functions take zlib's names, so the chunk writer and the PNG reader compile unchanged
 * against either.
 */
#include "image.h"

#if !defined(GAUGE_PNG_STORED)
#include <zlib.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace host {

// Negative sizes become 0 before the buffer is sized, so pixels holds exactly width * height * 3
// bytes. The cast makes the product a size_t rather than an int.
Image::Image(int w, int h, Rgb fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
    }
}

// Clips to a half-open range: x = -3 with w = 5 paints columns 0 and 1. A rectangle wholly outside
// leaves an end at or before its start, and the loops do not run.
void Image::fill_rect(int x, int y, int w, int h, Rgb c) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) put(xx, yy, c);
}

// Black pixels are copied like any others; the transparent colour plays no part here.
void Image::paste(const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx)
            if (contains(x + sx, y + sy)) put(x + sx, y + sy, src.at(sx, sy));
}

// Walks the destination and averages the source pixels that fall under each of its pixels.
// Shrinking 10 columns to 4, column 1 covers source columns 2 to 4 (10 / 4 = 2 up to 20 / 4 = 5,
// excluded).
void Image::paste_scaled(const Image& src, int x, int y, int w, int h) {
    if (src.empty() || w <= 0 || h <= 0) return;
    if (w == src.width && h == src.height) return paste(src, x, y);
    for (int dy = 0; dy < h; ++dy) {
        // Source span of this destination row/column: averaged when shrinking.
        const int sy0 = dy * src.height / h;
        // When growing, both ends often round to the same row; the +1 keeps one source row in the
        // span, which gives the nearest pixel. Without it n would stay 0 and the pixel would be
        // left unpainted.
        const int sy1 = std::max(sy0 + 1, (dy + 1) * src.height / h);
        for (int dx = 0; dx < w; ++dx) {
            // Clipping comes after the scale is fixed by the full w and h, so a picture hanging
            // over the edge is cut, not squeezed.
            if (!contains(x + dx, y + dy)) continue;
            const int sx0 = dx * src.width / w;
            const int sx1 = std::max(sx0 + 1, (dx + 1) * src.width / w);
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int sy = sy0; sy < sy1 && sy < src.height; ++sy)
                for (int sx = sx0; sx < sx1 && sx < src.width; ++sx) {
                    Rgb c = src.at(sx, sy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            if (n) put(x + dx, y + dy, Rgb{uint8_t(r / n), uint8_t(g / n), uint8_t(b / n)});
        }
    }
}

// ------------------------------------------------------------------ DIB

namespace {
// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 does
// not fit a signed int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

Image decode_dib(const unsigned char* data, size_t size) {
    // The fixed fields read below end at byte 36, so 40 bytes cover them all.
    if (!data || size < 40) return Image{};
    const uint32_t header = le32(data);
    if (header < 40 || header > size) return Image{};
    const int32_t w = static_cast<int32_t>(le32(data + 4));
    const int32_t raw_h = static_cast<int32_t>(le32(data + 8));
    const uint16_t bits = le16(data + 14);
    const uint32_t compression = le32(data + 16);
    uint32_t colours = le32(data + 32);
    // The height's sign carries the row order, so negative values are valid. The limits also keep
    // the negation and the size products below in range.
    if (w <= 0 || w > 8192 || raw_h == 0 || raw_h < -8192 || raw_h > 8192) return Image{};
    // BI_RGB, or BI_BITFIELDS for the usual 32-bit layout.
    if (compression != 0 && !(compression == 3 && bits == 32)) return Image{};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Image{};
    const bool bottom_up = raw_h > 0;
    const int h = bottom_up ? raw_h : -raw_h;
    // A count of 0 means a full table: 16 entries at 4 bits per pixel.
    if (bits <= 8 && colours == 0) colours = 1u << bits;
    // With the 40-byte header, three 32-bit colour masks (12 bytes) follow it and must be skipped
    // to reach the pixels; longer headers hold the masks themselves.
    size_t offset = header + (compression == 3 && header == 40 ? 12 : 0);
    const unsigned char* palette = data + offset;
    if (bits <= 8) {
        // The limit of 256 is tested first, so the 32-bit product colours * 4 cannot wrap.
        if (colours > 256 || offset + colours * 4 > size) return Image{};
        offset += colours * 4;
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, stored as 16.
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    if (offset + stride * h > size) return Image{};
    Image img(w, h);
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = data + offset + stride * row;
        // In a bottom-up bitmap the first stored row is the lowest, so row 0 lands at h - 1.
        const int y = bottom_up ? h - 1 - row : row;
        for (int x = 0; x < w; ++x) {
            Rgb c;
            if (bits == 24) {
                c = Rgb{src[x * 3 + 2], src[x * 3 + 1], src[x * 3]};
            } else if (bits == 32) {
                c = Rgb{src[x * 4 + 2], src[x * 4 + 1], src[x * 4]};
            } else {
                // The leftmost pixel sits in the highest bits. At 1 bit per pixel, x = 9 is byte 1
                // shifted right by 6.
                uint32_t index;
                if (bits == 8)
                    index = src[x];
                else if (bits == 4)
                    index = (src[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF;
                else
                    index = (src[x / 8] >> (7 - x % 8)) & 1;
                // Table entries are blue, green, red and a spare byte. An index beyond the table
                // leaves the pixel black instead of reading past it.
                if (index < colours) c = Rgb{palette[index * 4 + 2], palette[index * 4 + 1], palette[index * 4]};
            }
            img.put(x, y, c);
        }
    }
    return img;
}

// ------------------------------------------------------------------ PNG

namespace {

#if defined(GAUGE_PNG_STORED)
// Without zlib (the WebAssembly build): the image data goes into stored
// deflate blocks of at most 65535 bytes, each with its length and its
// complement, inside the zlib wrapper (header, Adler-32 of the raw data).
using uInt = unsigned;
using uLong = unsigned long;
using uLongf = unsigned long;
constexpr int Z_OK = 0;

// Complementing on entry and exit lets a previous result be passed in to continue a sum; a new one
// starts from 0.
uint32_t crc32(uint32_t crc, const uint8_t* data, uInt size) {
    static uint32_t table[256];
    // Entry 1 is nonzero once the table is filled, so it doubles as the sign that the table
    // exists.
    if (table[1] == 0)
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    crc = ~crc;
    for (uInt i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reducing after each byte keeps both sums below 65521, so they cannot overflow and each fits its
// 16-bit half of the result.
uint32_t adler32(const uint8_t* data, size_t size) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// The loop tests at its end, so empty input still gets the one final block the format needs. 70000
// bytes become a block of 65535 with flag 0 and one of 4465 with flag 1.
std::vector<uint8_t> stored_deflate(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out{0x78, 0x01};
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        out.push_back(at + n == raw.size() ? 1 : 0);
        // Block lengths go low byte first, while the Adler-32 at the end goes high byte first.
        out.insert(out.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    const uint32_t sum = adler32(raw.data(), raw.size());
    out.insert(out.end(), {uint8_t(sum >> 24), uint8_t(sum >> 16), uint8_t(sum >> 8), uint8_t(sum)});
    return out;
}

// Reads back only what stored_deflate writes.
int uncompress(uint8_t* dest, uLongf* dest_size, const uint8_t* src, uLong size) {
    // Reading starts after the two-byte zlib header.
    size_t at = 2, out = 0;
    for (bool last = false; !last;) {
        // A block needs its flag byte and four length bytes. Nonzero type bits mean real
        // compression, which this reader refuses, so in this build PNG files with compressed
        // blocks are reported as corrupt.
        if (at + 5 > size || (src[at] & 6) != 0) return -3;
        last = src[at] & 1;
        const size_t n = src[at + 1] | (src[at + 2] << 8);
        at += 5;
        if (at + n > size || out + n > *dest_size) return -3;
        std::memcpy(dest + out, src + at, n);
        at += n;
        out += n;
    }
    *dest_size = out;
    return Z_OK;
}
#endif

void put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// The length counts the body alone, but the CRC covers type and body, hence start is taken after
// the length is written.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the distances are 8, 2 and 6, and b wins. The order of ties is part of
// the PNG format.
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<uint8_t> encode_png(const Image& image) {
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(image.width));
    put32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filtering, no interlace
    chunk(out, "IHDR", ihdr);
    // Every row with the "up" filter: panels are mostly flat colour, which it
    // turns into long runs of zeros.
    const size_t stride = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.pixels.data() + stride * y;
        // The first row has nothing above it and is stored plain (filter 0). Differences wrap
        // modulo 256: 5 under 10 is stored as 251, and adding 10 back gives 5 again.
        raw.push_back(y == 0 ? 0 : 2);
        for (size_t i = 0; i < stride; ++i) raw.push_back(static_cast<uint8_t>(row[i] - (y ? row[i - stride] : 0)));
    }
#if defined(GAUGE_PNG_STORED)
    std::vector<uint8_t> packed = stored_deflate(raw);
#else
    // The buffer starts at the worst-case size; compress2 replaces packed_size with the real one,
    // and the buffer is cut to it.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(packed_size);
#endif
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

bool write_png(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes = encode_png(image);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write; its
    // own result matters because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

// Use the image only when this returns true: it is replaced once the data has unpacked, before the
// row filters are checked. The error text is set only on failure, and may be null.
bool read_png(const std::string& path, Image* image, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (f.size() < 8 || std::memcmp(f.data(), kSignature, 8) != 0) return fail("not a PNG file");
    uint32_t w = 0, h = 0;
    int channels = 0;
    std::vector<uint8_t> idat;
    size_t at = 8;
    auto be32 = [&](size_t p) { return (uint32_t(f[p]) << 24) | (f[p + 1] << 16) | (f[p + 2] << 8) | f[p + 3]; };
    // Each chunk has 12 bytes besides its body: length, type and CRC. This test also keeps the
    // subtraction in the length check from going below zero.
    while (at + 12 <= f.size()) {
        const uint32_t len = be32(at);
        if (len > f.size() - at - 12) return fail("truncated chunk");
        const char* type = reinterpret_cast<const char*>(&f[at + 4]);
        const uint8_t* body = &f[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && len >= 13) {
            w = be32(at + 8);
            h = be32(at + 12);
            if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0)
                return fail("only 8-bit RGB or RGBA without interlace is read");
            channels = body[9] == 2 ? 3 : 4;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks, so the pieces are
            // joined before unpacking.
            idat.insert(idat.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + len;
    }
    // channels is still 0 if no IHDR was met.
    if (!channels || w == 0 || h == 0 || w > 16384 || h > 16384) return fail("no usable header");
    const size_t stride = static_cast<size_t>(w) * channels;
    uLongf raw_size = static_cast<uLongf>((stride + 1) * h);
    std::vector<uint8_t> raw(raw_size);
    if (uncompress(raw.data(), &raw_size, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        raw_size != raw.size())
        return fail("corrupt image data");
    // The row above the first one counts as zeros, so every filter works on row 0 without a
    // special case.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    *image = Image(static_cast<int>(w), static_cast<int>(h));
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* src = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            // a is the same channel one pixel to the left, b the one above, c the one above left;
            // left of the first pixel they count as 0.
            const int a = i >= size_t(channels) ? cur[i - channels] : 0, b = prev[i],
                      c = i >= size_t(channels) ? prev[i - channels] : 0;
            int v = src[i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += paeth(a, b, c); break;
                default: return fail("unknown row filter");
            }
            cur[i] = static_cast<uint8_t>(v);
        }
        for (uint32_t x = 0; x < w; ++x)
            image->put(static_cast<int>(x), static_cast<int>(y),
                       Rgb{cur[x * channels], cur[x * channels + 1], cur[x * channels + 2]});
        // The finished row becomes the row above; the old buffer is reused, as each byte is
        // written before it is read as a left neighbour.
        prev.swap(cur);
    }
    return true;
}

// Three bytes give four characters, and missing bytes at the end become '='. The single byte 0x4D
// splits into 19 and 16, giving "TQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += k[(n >> 18) & 63];
        out += k[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? k[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? k[n & 63] : '=';
    }
    return out;
}

}  // namespace host
