// RGB pictures for the bench's drawing: the frame buffer the renderer draws
// into, the module bitmaps it draws from (decoded from their device-
// independent bitmap resources), and PNG files in and out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
    // Pure black is the host's transparent colour.
    bool black() const { return r == 0 && g == 0 && b == 0; }
};

// A top-down 8-bit RGB picture.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3, rows top to bottom

    Image() = default;
    Image(int w, int h, Rgb fill = Rgb{});
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }
    void put(int x, int y, Rgb c) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    void fill_rect(int x, int y, int w, int h, Rgb c);
    // Copies src with its top-left corner at (x, y), clipped.
    void paste(const Image& src, int x, int y);
    // src scaled to w x h (area average when shrinking, nearest when growing) at (x, y).
    void paste_scaled(const Image& src, int x, int y, int w, int h);
};

// Decodes a bitmap resource as stored in a module (a BITMAPINFOHEADER, an
// optional colour table, the pixel rows): 1, 4, 8, 24 and 32 bits per pixel,
// uncompressed, bottom-up or top-down. An empty image when it cannot.
Image decode_dib(const unsigned char* data, size_t size);

// PNG: 8-bit RGB, no interlace.
std::vector<uint8_t> encode_png(const Image& image);
bool write_png(const std::string& path, const Image& image);
// Reads 8-bit RGB or RGBA PNG files (as this bench writes them, and as most
// tools do); alpha is dropped. False, with the reason, when it cannot.
bool read_png(const std::string& path, Image* image, std::string* error);

// Base64 of bytes (for pictures embedded in a page).
std::string base64(const std::vector<uint8_t>& bytes);

}  // namespace host
