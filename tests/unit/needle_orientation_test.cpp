// Needles without a dial table, drawn by the bench at known readings: each
// needle's ink (the picture with the needle less the picture without it)
// must point where the instrument says. Course on the heading points up, a
// station straight ahead points up, a station to the right points right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/sim_ids.h"
#include "host/emulator.h"
#include "host/image.h"
#include "host/render.h"

namespace {

using gauge::SimVar;

struct Ink {
    std::vector<std::pair<double, double>> points;  // from the pivot, y down
};

// The pixels a needle adds to the gauge's picture.
Ink ink_of(host::Gauge& gauge, host::GaugeRenderer& r, uint32_t position) {
    host::Element& el = gauge.at(position);
    const host::Image with = r.draw();
    el.record->image_flags |= gauge::kHidden;
    const host::Image without = r.draw();
    el.record->image_flags &= ~gauge::kHidden;
    Ink ink;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (!(with.at(x, y) == without.at(x, y)))
                ink.points.push_back({x + 0.5 - el.record->x, y + 0.5 - el.record->y});
    return ink;
}

// Along and across a bearing (degrees clockwise from the top).
double along(std::pair<double, double> p, double bearing) {
    const double a = bearing * M_PI / 180;
    return p.first * std::sin(a) - p.second * std::cos(a);
}
double across(std::pair<double, double> p, double bearing) {
    const double a = bearing * M_PI / 180;
    return p.first * std::cos(a) + p.second * std::sin(a);
}

// Where a pointer through its pivot points: of the four quarter bearings,
// the one whose line the ink lies along, towards the end with the wider
// head (the widest ink across the line, past `inner` pixels from the pivot).
double pointer_bearing(const Ink& ink, double inner) {
    double best = -1, best_spread = 1e9;
    for (double b : {0.0, 90.0}) {
        double spread = 0;
        for (auto p : ink.points) spread += std::fabs(across(p, b));
        if (spread < best_spread) best_spread = spread, best = b;
    }
    double head = 0, tail = 0;
    for (auto p : ink.points) {
        const double a = along(p, best), w = std::fabs(across(p, best));
        if (a > inner) head = std::max(head, w);
        if (a < -inner) tail = std::max(tail, w);
    }
    return head > tail ? best : best + 180;
}

// Where a marker off its pivot sits: the quarter bearing nearest the ink's middle.
double marker_bearing(const Ink& ink) {
    double x = 0, y = 0;
    for (auto p : ink.points) x += p.first, y += p.second;
    const double b = std::atan2(x, -y) * 180 / M_PI;
    return std::fmod(std::round(b / 90) * 90 + 360, 360);
}

// Where a small triangle off its pivot points: along the line from the
// pivot through it, towards its narrow end (the apex).
double triangle_bearing(const Ink& ink) {
    const double radial = marker_bearing(ink);
    double mid_along = 0, mid_across = 0;
    for (auto p : ink.points) mid_along += along(p, radial), mid_across += across(p, radial);
    mid_along /= double(ink.points.size()), mid_across /= double(ink.points.size());
    double outer = 0, inner = 0;
    for (auto p : ink.points) {
        const double a = along(p, radial) - mid_along, w = std::fabs(across(p, radial) - mid_across);
        if (a > 1) outer = std::max(outer, w);
        if (a < -1) inner = std::max(inner, w);
    }
    return std::fmod(outer < inner ? radial : radial + 180, 360);
}

class NeedleOrientation : public ::testing::Test {
  protected:
    host::Emulator emu;
    host::Gauge* gauge = nullptr;
    void install(const char* name) {
        ASSERT_TRUE(emu.load(std::string(GAUGE_MODULE_DIR) + "/jetpanel.so"));
        emu.set(SimVar::PanelPower, 1);
        emu.set(SimVar::DisplayPower, 1);
        gauge = emu.install(name);
        ASSERT_NE(gauge, nullptr);
    }
    enum Shape { kPointer, kMarker, kTriangle };
    double bearing_of(uint32_t position, Shape shape, double inner = 20) {
        host::ModuleBitmaps bitmaps(emu.module_handle());
        host::GaugeRenderer r(*gauge, bitmaps);
        gauge->refresh();
        r.step();
        const Ink ink = ink_of(*gauge, r, position);
        EXPECT_GT(ink.points.size(), 10u) << "position " << position << " drew nothing";
        const double b = shape == kMarker     ? marker_bearing(ink)
                         : shape == kTriangle ? triangle_bearing(ink)
                                              : pointer_bearing(ink, inner);
        return std::fmod(b, 360);
    }
};

TEST_F(NeedleOrientation, SituationDisplayPointersPointWhereTheyShow) {
    install("hsi_efis");
    enum : uint32_t { kBug = 10, kBearing1, kBearing2, kCourse, kTo, kFrom, kWind = 20 };
    emu.set(SimVar::Dme1Signal, 1);
    emu.set(SimVar::AdfSignal, 1);
    struct Case {
        double heading, course, bug, adf, wind;
        int to_from;
        double course_at, bug_at, adf_at, wind_at, arrow_at;
    } cases[] = {
        // course on the heading: up; bug on the heading: at the top; station
        // ahead: up; wind from ahead blows towards the tail; TO ahead.
        {270, 270, 270, 0, 270, 1, 0, 0, 0, 180, 0},
        {90, 180, 180, 90, 0, 2, 90, 90, 90, 90, 270},  // course and bug 90 right, station right, wind from the left
        {10, 280, 280, 270, 190, 1, 270, 270, 270, 0, 270},
    };
    for (const Case& c : cases) {
        emu.set(SimVar::Heading, c.heading);
        emu.set(SimVar::Nav1Course, c.course);
        emu.set(SimVar::AutopilotSelectedHeading, c.bug);
        emu.set(SimVar::AdfRelativeBearing, c.adf);
        emu.set(SimVar::WindDirection, c.wind);
        emu.set(SimVar::WindSpeed, 10);
        emu.set_u32(SimVar::Nav1ToFrom, uint32_t(c.to_from));
        const std::string at = "heading " + std::to_string(int(c.heading));
        EXPECT_EQ(bearing_of(kCourse, kPointer), c.course_at) << at;
        EXPECT_EQ(bearing_of(kBug, kMarker), c.bug_at) << at;
        EXPECT_EQ(bearing_of(kBearing1, kPointer), c.adf_at) << at;
        EXPECT_EQ(bearing_of(kWind, kPointer, 3), c.wind_at) << at;
        // The TO arrow sits on the course side and points along the course;
        // the FROM arrow on the tail side, pointing away.
        const uint32_t arrow = c.to_from == 1 ? kTo : kFrom;
        const double side = c.to_from == 1 ? c.course_at : std::fmod(c.course_at + 180, 360);
        EXPECT_EQ(bearing_of(arrow, kMarker), side) << at;
        EXPECT_EQ(bearing_of(arrow, kTriangle), c.arrow_at) << at;
    }
}

TEST_F(NeedleOrientation, RadioMagneticIndicatorNeedlesPointAtTheirStations) {
    install("rmi");
    enum : uint32_t { kNeedle1 = 2, kNeedle2 = 3, kLitNeedle1 = 18, kLitNeedle2 = 19 };
    struct Case {
        double vor1, vor2;
        bool lit;
    } cases[] = {{0, 90, false}, {180, 270, false}, {90, 0, true}};
    for (const Case& c : cases) {
        emu.set(SimVar::PanelLights, c.lit ? 1 : 0);
        emu.set(SimVar::RmiNeedle1VorBearing, c.vor1);
        emu.set(SimVar::RmiNeedle2VorBearing, c.vor2);
        EXPECT_EQ(bearing_of(c.lit ? kLitNeedle1 : kNeedle1, kPointer), c.vor1) << c.vor1;
        EXPECT_EQ(bearing_of(c.lit ? kLitNeedle2 : kNeedle2, kPointer), c.vor2) << c.vor2;
    }
}

}  // namespace
