// The unit conversions the gauges use, one name each. The factors are the
// instruments' own, rounded as the instruments round them (0.30479 metres
// per foot, not the exact 0.3048): a readout that changes here changes on
// every gauge that shows it.
#pragma once

namespace gauge::units {

inline constexpr double kDegreesPerRadian = 57.29578;
inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kMetresPerFoot = 0.30479;
inline constexpr double kNauticalMilesPerMetre = 0.000539;
inline constexpr double kKnotsPerMetrePerSecond = 1.936;
// The raw vertical speed variable (1/256 metre per second) to feet per minute.
inline constexpr double kFeetPerMinutePerRawVerticalSpeed = 0.77;
// The wind speed variable to the HSI's wind readout.
inline constexpr double kWindReadoutPerWindSpeed = 2.2369;

}  // namespace gauge::units
