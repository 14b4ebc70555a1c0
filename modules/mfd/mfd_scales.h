// Needle scales of the two engine-data displays as plain data, one per
// engine column: the needles build their nonlinearity tables from them and
// the artwork generator draws each dial arc from the same points. A needle's
// pivot is its element position, listed beside each table.
#pragma once

#include "frame/dial.h"

namespace mfd {

struct DialPivot {
    int32_t x;
    int32_t y;
};

// First display: N2 (percent), EGT (degrees C), N1 (percent).
inline constexpr gauge::DialPoint kN2Scale1[] = {{54, 24, 0}, {32, 54, 100}};
inline constexpr gauge::DialPoint kN2Scale2[] = {{115, 24, 0}, {94, 52, 100}};
inline constexpr gauge::DialPoint kN2Scale3[] = {{175, 24, 0}, {153, 54, 100}};
inline constexpr gauge::DialPoint kEgtScale1[] = {{54, 66, 0}, {32, 96, 1000}};
inline constexpr gauge::DialPoint kEgtScale2[] = {{115, 66, 0}, {93, 96, 1000}};
inline constexpr gauge::DialPoint kEgtScale3[] = {{175, 65, 0}, {153, 95, 1000}};
inline constexpr gauge::DialPoint kN1Scale1[] = {{55, 107, 0}, {33, 137, 100}};
inline constexpr gauge::DialPoint kN1Scale2[] = {{116, 107, 0}, {93, 137, 100}};
inline constexpr gauge::DialPoint kN1Scale3[] = {{176, 108, 0}, {154, 137, 100}};
inline constexpr DialPivot kN2Pivot[] = {{44, 39}, {105, 39}, {165, 39}};
inline constexpr DialPivot kEgtPivot[] = {{44, 81}, {105, 81}, {165, 81}};
inline constexpr DialPivot kN1Pivot[] = {{45, 123}, {106, 123}, {166, 122}};

// Second display: oil pressure, oil temperature, oil quantity.
inline constexpr gauge::DialPoint kPressScale1[] = {{68, 31, 0}, {49, 58, 350}};
inline constexpr gauge::DialPoint kPressScale2[] = {{114, 31, 0}, {95, 56, 350}};
inline constexpr gauge::DialPoint kPressScale3[] = {{159, 31, 0}, {142, 55, 350}};
inline constexpr gauge::DialPoint kTempScale1[] = {{69, 70, 0}, {49, 96, 250}};
inline constexpr gauge::DialPoint kTempScale2[] = {{114, 69, 0}, {92, 93, 250}};
inline constexpr gauge::DialPoint kTempScale3[] = {{159, 67, 0}, {140, 96, 150}, {141, 94, 250}};
inline constexpr gauge::DialPoint kQtyScale1[] = {{70, 108, 0}, {50, 134, 50}};
inline constexpr gauge::DialPoint kQtyScale2[] = {{116, 108, 0}, {98, 133, 50}};
inline constexpr gauge::DialPoint kQtyScale3[] = {{161, 108, 0}, {141, 135, 50}};
inline constexpr DialPivot kPressPivot[] = {{59, 44}, {105, 44}, {150, 44}};
inline constexpr DialPivot kTempPivot[] = {{59, 82}, {105, 82}, {150, 82}};
inline constexpr DialPivot kQtyPivot[] = {{60, 122}, {106, 121}, {151, 121}};

}  // namespace mfd
