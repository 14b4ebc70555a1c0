// Dial scales as plain data. A needle's nonlinearity table is a list of dial
// points: the pixel (x, y) inside the gauge the needle tip points at and the
// value shown there. This header holds no record and no pointer, so the same
// table serves the gauge (through `nonlinearity(table)` in builders.h) and
// the build machine's artwork generator, which puts the dial's tick marks and
// numerals exactly where the needle will point.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gauge {

struct DialPoint {
    int32_t x;
    int32_t y;
    double value;
};

// A table declared once in a gauge's logic header, e.g.
//   inline constexpr DialPoint kEgtDial[] = {{20, 150, 0}, {60, 40, 500}, ...};
template <size_t N>
constexpr size_t dial_size(const DialPoint (&)[N]) { return N; }

}  // namespace gauge
