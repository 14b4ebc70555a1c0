// Electronic horizontal situation indicator: heading-up compass rose with
// the selected-heading marker, course pointer and deviation bar (white for
// VOR and GPS, magenta on a localizer), TO/FROM arrows, glideslope scale and
// pointer, two bearing pointers (ADF 1 or the GPS waypoint; the second ADF of
// the outside library), a wind arrow and seven readouts: heading, wind,
// identifier, distance, NAV source, speed and NAV1 frequency. The GPS course
// switch of the autopilot panel (variable 848) makes the GPS the NAV source.
// No mouse areas.
//
// Reads variables: Heading (81), GpsDrivesNav1 (848), GpsDesiredCourseRadians (838), Nav1Course (45),
//   AutopilotSelectedHeading (107), AdfRelativeBearing (39), GpsWaypointBearingRadians (836), WindDirection (344),
//   Nav1LocalizerDeviation (40), GpsCrossTrackDeviation (837), WindSpeed (343), Dme1Signal (49), Nav1IsLocalizer
//   (858), GlideslopeSignal (44), Nav1ActiveFrequencyBcd (24), TickCounter (1), Nav1StationIdent (47),
//   GpsWaypointIdent (839), Dme1DistanceNm (31), GpsWaypointDistanceMetres (835), MachRaw (64),
//   TotalAirTemperatureRaw (350), GroundSpeedMetresPerSecond (832), Nav1GlideslopeDeviation (41), AdfSignal (20),
//   Nav1ToFrom (43), DisplayPower (755).
// The lists include what `adf2_binding.h` and `adf2_binding.cpp` do for it.
#include "jetpanel/flight/hsi_logic.h"
#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/adf2_binding.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace hsi;
using V = SimVar;

// The refresh looks up what it tests; the callbacks read those records as it
// left them and look up themselves what it does not (the OBS, the selected
// heading, the wind, the NAV1 deviation), so no pointer lags a refresh.
double heading() { return peek_var(V::Heading); }
double course_deg() {
    return course(peek_var(V::GpsDrivesNav1), peek_var(V::GpsDesiredCourseRadians), read_var(V::Nav1Course));
}

// Needles, sprites: angles relative to the heading.
double GAUGE_CALL heading_marker(Needle700*) { return wrap(read_var(V::AutopilotSelectedHeading), heading()) + 180; }
double GAUGE_CALL bearing_1(Needle700*) {
    return bearing_pointer_1(peek_var(V::GpsDrivesNav1), peek_var(V::AdfRelativeBearing),
                             peek_var(V::GpsWaypointBearingRadians), heading());
}
double GAUGE_CALL bearing_2(Needle700*) { return Adf2Signal() != 0 ? Adf2BearingMagRelative() : 0.0; }
double GAUGE_CALL course_pointer(Needle700*) { return wrap(course_deg(), heading()); }
double GAUGE_CALL to_arrow(Needle700*) { return wrap(read_var(V::Nav1Course), heading()) + 180; }
double GAUGE_CALL from_arrow(Needle700*) { return wrap(read_var(V::Nav1Course), heading()); }
double GAUGE_CALL wind_arrow(Needle700*) { return wrap(read_var(V::WindDirection), heading()); }
double GAUGE_CALL white_bar_x(Sprite700*) {
    return white_bar_deviation(peek_var(V::GpsDrivesNav1), read_var(V::Nav1LocalizerDeviation),
                               peek_var(V::GpsCrossTrackDeviation));
}
double GAUGE_CALL bar_rotation(Sprite700*) { return wrap(course_deg(), heading()); }

// Readouts. Those that test only inputs holding the sentinel -9999 keep
// their text.
bool sentinel(double v) { return v == kSentinel; }

double GAUGE_CALL heading_readout(String700* e) {
    const double h = heading();
    if (sentinel(h)) return 0;
    heading_text(e->buffer, e->char_count, h);
    return static_cast<double>(whole(h));
}
double GAUGE_CALL wind_readout(String700* e) {
    const double direction = read_var(V::WindDirection);
    const double speed = read_var(V::WindSpeed);
    if (sentinel(direction) && sentinel(speed)) return 0;
    wind_text(e->buffer, e->char_count, direction, speed);
    return 0;
}
// Rebuilt on every refresh; the tick counter it returns makes the host redraw it.
double GAUGE_CALL ident_readout(String700* e) {
    const double tick = e->source[0].f64();
    if (sentinel(tick) && sentinel(e->source[1].f64()) && sentinel(e->source[2].f64())) return tick;
    if (peek_var(V::GpsDrivesNav1) != 1.0)
        ident_text(e->buffer, e->char_count, peek_var(V::Dme1Signal) > 0, e->source[1].text());
    else
        ident_text(e->buffer, e->char_count, peek_var(V::GpsWaypointBearingRadians) != 0, e->source[2].text());
    return tick;
}
double GAUGE_CALL distance_readout(String700* e) {
    const double dme = e->source[0].f64(), gps_metres = e->source[1].f64();
    if (sentinel(dme) && sentinel(gps_metres)) return 0;
    distance_text(e->buffer, e->char_count, peek_var(V::GpsDrivesNav1), peek_var(V::Dme1Signal), dme,
                  peek_var(V::GpsWaypointBearingRadians), gps_metres);
    return 0;
}
double GAUGE_CALL nav_source_readout(String700* e) {
    write_text(e, "%s", nav_source(peek_var(V::GpsDrivesNav1), peek_var(V::Nav1IsLocalizer),
                                   peek_var(V::GlideslopeSignal)));
    return 0;
}
double GAUGE_CALL speed_readout(String700* e) {
    const double mach = e->source[0].f64(), tat = e->source[1].f64(), ground_speed = e->source[2].f64();
    if (sentinel(mach) && sentinel(tat) && sentinel(ground_speed)) return 0;
    speed_text(e->buffer, e->char_count, peek_var(V::GpsDrivesNav1), peek_var(V::Nav1IsLocalizer), ground_speed,
               mach, tat);
    return 0;
}
double GAUGE_CALL frequency_readout(String700* e) {
    const VarRecord& word = shared_var(V::Nav1ActiveFrequencyBcd);
    if (sentinel(word.f64())) return 0;
    nav_frequency_text(e->buffer, e->char_count, peek_var(V::GpsDrivesNav1), word.u32());
    return word.u32();
}

constexpr auto kFail = failure_list(Failure{20, 3});
constexpr uint32_t kFlags6 = kErase | kBright;
constexpr uint32_t kFlags7 = kTransparent | kErase | kBright;
constexpr uint32_t kFlags87 = kFlag80 | kFlags7;
constexpr uint32_t kWhite = 0xF7F7F7;
constexpr uint32_t kGreen = 0x10A800;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kDarkGrey = 0x101010;

// A readout box: "Glass Gauge" 400, its text colour also the highlight colour.
constexpr StringB700 readout(int32_t x, int32_t y, int32_t w, int32_t h, int32_t chars, uint32_t text,
                             uint32_t background, uint32_t align, String700::Callback fn) {
    return string700().at(x, y).flags(kFlags7).failures(kFail).box(w, h).chars(chars)
        .colours(text, background, text).font("Glass Gauge", 400).align(align).callback(fn);
}
// Every pointer turns about the rose's centre.
constexpr NeedleB700 pointer(uint32_t bitmap, int32_t pivot_x, int32_t pivot_y, Needle700::Callback fn) {
    return needle700(bitmap).at(118, 126).flags(kFlags87).failures(kFail).pivot(pivot_x, pivot_y).callback(fn);
}
constexpr SpriteB700 deviation_bar(uint32_t bitmap) {
    return sprite700(bitmap).at(44, 52).flags(kFlags87).failures(kFail).pivot(118, 126).texture_scale(1, 1)
        .rotation_axis(V{}, -1).rotation_callback(bar_rotation);
}

constinit Chain chain{&hsi_efis_header,
    image700(5120).at(0, 0).flags(kTransparent),                                                     //  0
    sprite700(5123).at(44, 53).flags(kFlags87).failures(kFail).pivot(118, 127).texture_scale(2, 2)
        .rotation_axis(V::Heading, 1),                                                               //  1 rose
    image700(5126).at(13, 15).flags(kFlags7).failures(kFail),                                        //  2 mask
    readout(104, 21, 33, 13, 3, kWhite, kBlack, kTextCentred, heading_readout),                      //  3 heading
    readout(15, 191, 60, 12, 6, kWhite, kBlack, kTextLeft, wind_readout),                            //  4 wind
    readout(164, 191, 52, 12, 5, kWhite, kBlack, kTextLeft, ident_readout)
        .sources(V::TickCounter, V::Nav1StationIdent, V::GpsWaypointIdent),                          //  5 identifier
    readout(16, 21, 63, 12, 7, kWhite, kDarkGrey, kTextLeft, distance_readout).flags(kFlags6)
        .sources(V::Dme1DistanceNm, V::GpsWaypointDistanceMetres),                                   //  6 distance
    readout(13, 205, 52, 12, 5, kGreen, kBlack, kTextLeft, nav_source_readout),                      //  7 NAV source
    readout(11, 35, 69, 12, 7, kWhite, kBlack, kTextLeft, speed_readout)
        .sources(V::MachRaw, V::TotalAirTemperatureRaw, V::GroundSpeedMetresPerSecond),              //  8 speed
    readout(161, 205, 62, 12, 7, kGreen, kBlack, kTextRight, frequency_readout),                     //  9 NAV1 frequency
    pointer(5130, 7, -74, heading_marker),                                                           // 10 heading marker
    pointer(5129, 6, 73, bearing_1),                                                                 // 11 bearing 1
    pointer(5122, 8, 73, bearing_2),                                                                 // 12 bearing 2
    pointer(5132, 37, 66, course_pointer),                                                           // 13 course pointer
    pointer(5135, 8, -15, to_arrow),                                                                 // 14 TO arrow
    pointer(5135, 8, -15, from_arrow),                                                               // 15 FROM arrow
    deviation_bar(5138).x_axis(V{}, -0.25).x_callback(white_bar_x),                                  // 16 white bar
    deviation_bar(5141).x_axis(V::Nav1LocalizerDeviation, -0.25),                                    // 17 magenta bar
    image700(5147).at(211, 88).flags(kFlags6).failures(kFail),                                       // 18 glideslope scale
    slider700(5144).at(203, 119).flags(kFlags7).failures(kFail).y_axis(V::Nav1GlideslopeDeviation, 0.35),  // 19
    needle700(5150).at(33, 172).flags(kFlags87).failures(kFail).pivot(2, 15).callback(wind_arrow),   // 20 wind arrow
};
static_assert(decltype(chain)::size == kWindArrow + 1);

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_parent_end(),
    mouse_end(),
};

void refresh() {
    ElementHeader* root = chain.root();
    Inputs in{};
    in.adf_signal = read_var(V::AdfSignal);
    read_var(V::Nav1ActiveFrequencyBcd);
    read_var(V::AdfRelativeBearing);
    in.to_from = read_var_u32(V::Nav1ToFrom);
    in.gs_signal = read_var(V::GlideslopeSignal);
    in.dme_signal = read_var(V::Dme1Signal);
    read_var(V::Heading);
    in.display_power = read_var(V::DisplayPower);
    in.gps_bearing = read_var(V::GpsWaypointBearingRadians);
    read_var(V::GpsCrossTrackDeviation);
    read_var(V::GpsDesiredCourseRadians);
    in.gps_drives = read_var(V::GpsDrivesNav1);
    in.localizer = read_var(V::Nav1IsLocalizer);

    const Visibility v = visibility(in);
    for (uint32_t p = kHeadingText; p <= kFrequencyText; ++p) set_visible(root, p, v.readouts);
    set_visible(root, kWindArrow, v.readouts);
    set_visible(root, kToArrow, v.to_arrow);
    set_visible(root, kFromArrow, v.from_arrow);
    set_visible(root, kBearing1, v.bearing_1);
    set_visible(root, kMagentaBar, v.magenta_bar);
    set_visible(root, kWhiteBar, v.white_bar);
    set_visible(root, kGlideslopeScale, v.glideslope);
    set_visible(root, kGlideslopePointer, v.glideslope);
    // The second ADF's pointer, last: whether the library hears a station.
    set_visible(root, kBearing2, Adf2Signal() != 0);
}

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    switch (service) {
        case kServiceInstall:
            adf2_user_install();
            break;
        case kServiceUpdate:
            refresh();
            break;
        case kServiceRemove:
            adf2_user_remove();
            break;
        default:
            break;
    }
}
}  // namespace

constinit GaugeHeaderB700 hsi_efis_header =
    header700("hsi_efis", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
