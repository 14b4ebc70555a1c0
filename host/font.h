// The bench's substitute for the string elements' fonts: one small bitmap
// font, 5 x 7 pixels in a 6 x 8 cell, printable ASCII. Every face a module
// names draws with it, scaled to the box, so frames are the same on every
// machine.
#pragma once

#include <cstdint>

namespace host {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kCellWidth = 6;
constexpr int kCellHeight = 8;

// Column bits of a character (bit 0 the top row); a hollow box for
// characters the font does not have.
const uint8_t* glyph(char c);

}  // namespace host
