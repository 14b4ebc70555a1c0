#include "readback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "catalogue.h"
#include "emulator.h"
#include "flight.h"
#include "render.h"

namespace host {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerMetre = 3.28084;

double bearing(double px, double py, double x, double y) { return std::atan2(x - px, -(y - py)) * 180 / kPi; }

const gauge::Needle700* as_needle(const gauge::ElementHeader* e) { return reinterpret_cast<const gauge::Needle700*>(e); }

// The first visible element of these chain positions; null when none is.
const Element* shown(Gauge* g, std::initializer_list<int> positions) {
    if (!g) return nullptr;
    for (int p : positions)
        if (p < static_cast<int>(g->chain_length()) && !g->at(static_cast<uint32_t>(p)).hidden())
            return &g->at(static_cast<uint32_t>(p));
    return nullptr;
}

// Drums, highest first, as digits: every drum but the lowest stands on its
// whole digit (it rolls only while the one below passes from 9 to 0); the
// lowest turns smoothly. `lowest_place` is the lowest drum's decimal place.
double read_drums(std::initializer_list<const Element*> high_to_low, int lowest_place) {
    const int n = static_cast<int>(high_to_low.size());
    double v = 0;
    int i = 0;
    for (const Element* e : high_to_low) {
        const double d = e->has_value[kY] ? e->value[kY] : e->value[kX];
        const double place = std::pow(10.0, lowest_place + (n - 1 - i));
        v += (i == n - 1 ? d : std::floor(d + 1e-9)) * place;
        ++i;
    }
    return v;
}

// A readout's number as a pilot reads it: its digits, the point and a sign,
// whatever blanks stand between them ("- 5.2" is -5.2).
double read_number(const std::string& text) {
    std::string t;
    for (char c : text)
        if (c != ' ') t += c;
    return std::atof(t.c_str());
}

}  // namespace

double needle_reading(const gauge::ElementHeader* e, double angle) {
    const auto* n = as_needle(e);
    const int count = n->nonlinearity_count;
    if (!n->nonlinearity || count <= 0) return angle;  // the angle is the value
    const gauge::NonlinearityEntry* t = n->nonlinearity;
    const double px = e->x, py = e->y;
    double a = bearing(px, py, t[0].x, t[0].y);
    if (angle <= a) return t[0].value;
    for (int i = 0; i + 1 < count; ++i) {
        double sweep = std::fmod(bearing(px, py, t[i + 1].x, t[i + 1].y) - bearing(px, py, t[i].x, t[i].y), 360.0);
        if (sweep < 0) sweep += 360;
        if (angle <= a + sweep) return sweep > 0 ? t[i].value + (t[i + 1].value - t[i].value) * (angle - a) / sweep : t[i].value;
        a += sweep;
    }
    return t[count - 1].value;
}

double ReadBack::modelled(const gauge::ElementHeader* needle, double truth) {
    const double target = GaugeRenderer::needle_target(needle, truth);
    const int limit = as_needle(needle)->max_degrees_per_refresh;
    auto it = model_angle_.find(needle);
    if (it == model_angle_.end() || limit <= 0) {
        model_angle_[needle] = target;
        return needle_reading(needle, target);
    }
    it->second += std::clamp(target - it->second, -double(limit), double(limit));
    return needle_reading(needle, it->second);
}

void ReadBack::compare(int refresh, const std::string& instrument, double shown_value, double truth, double tolerance) {
    if (std::isnan(truth)) return;
    ++checked_;
    ++per_instrument_[instrument];
    if (std::fabs(shown_value - truth) <= tolerance + 1e-9) return;
    ++disagreement_count_;
    if (disagreements_.size() < 500) disagreements_.push_back({refresh, instrument, shown_value, truth, tolerance});
}

void ReadBack::check(int refresh, PanelView& panel, const Truth& now, const Truth& previous) {
    const bool powered = now.get("PanelPower") > 0;
    if (!powered) return;

    // A needle read at the angle the renderer draws it, against the truth
    // followed at the needle's turn limit and kept on its scale.
    auto needle = [&](const char* gauge_name, std::initializer_list<int> positions, const std::string& instrument,
                      double truth, double tolerance) {
        Gauge* g = panel.gauge(gauge_name);
        const GaugeRenderer* r = panel.renderer(gauge_name);
        const Element* e = shown(g, positions);
        if (!e || !r || std::isnan(truth)) return;
        const double reading = needle_reading(e->record, r->needle_angle(e->record));
        compare(refresh, instrument, reading, modelled(e->record, truth), tolerance);
    };

    // Altimeter: the counter's drums and the hundreds pointer, within 20 ft.
    if (Gauge* g = panel.gauge("altimeter")) {
        const double alt = now.get("IndicatedAltitude");
        const bool lit = !g->at(18).hidden();
        const int base = lit ? 18 : 10;
        double counter = read_drums({&g->at(base + 3), &g->at(base + 2), &g->at(base + 1), &g->at(base)}, 1);
        if (!g->at(14).hidden() || !g->at(30).hidden()) counter = -counter;
        compare(refresh, "altimeter counter, ft", counter, alt, 20);
        // The pointer is given the altitude modulo 1000 ft with the altitude's
        // sign, on a 0..1000 ft dial: below zero the value lies before the
        // dial's first point and the pointer stays at 0.
        if (const Element* p = shown(g, {17, 32})) {
            const double feet = needle_reading(p->record, panel.renderer("altimeter")->needle_angle(p->record));
            const double want = modelled(p->record, std::fmod(alt, 1000.0));
            const double d = std::remainder(feet - want, 1000.0);
            compare(refresh, "altimeter hundreds pointer, ft", want + d, want, 20);
        }
    }

    // Airspeed indicator: the needle within 1 kt on its 60..450 kt dial; the
    // counter shows the drums the attitude director computed in the refresh
    // before (the director refreshes after it), so it reads the speed then;
    // the director holds the drums at 045 below 45 kt and at 999 above.
    needle("airspeed", {11, 22}, "airspeed needle, kt", now.get("IndicatedAirspeed"), 1);
    if (Gauge* g = panel.gauge("airspeed")) {
        const bool lit = !g->at(13).hidden();
        const int u = lit ? 13 : 1;
        const double counter = read_drums({&g->at(u + 2), &g->at(u + 1), &g->at(u)}, 0);
        if (refresh > 1)
            compare(refresh, "airspeed counter, kt", counter, std::clamp(previous.get("IndicatedAirspeed"), 45.0, 999.0), 1);
        // Cross-check: the counter shows what the attitude director's own
        // readout showed in the refresh before, digit for digit.
        if (!std::isnan(adi_speed_before_)) compare(refresh, "airspeed counter against the director's readout", counter, adi_speed_before_, 0);
    }
    adi_speed_before_ = std::numeric_limits<double>::quiet_NaN();
    if (Gauge* g = panel.gauge("adi_efis_dual"))
        if (!g->at(4).hidden()) adi_speed_before_ = read_drums({&g->at(6), &g->at(5), &g->at(4)}, 0);

    // Vertical speed indicator: within 100 ft/min inside its +-6000 scale.
    needle("vsi_efis", {3}, "vertical speed pointer, ft/min", now.get("VerticalSpeed"), 100);

    // Engines: N1 needles and counters within 0.1 %, N2 within 0.1 %, EGT within
    // 1 C, fuel flow within 10 lb/h.
    const char* n1_gauges[] = {"n1_1", "n1_2"};
    for (int e = 0; e < 2; ++e) {
        const std::string eng = " " + std::to_string(e + 1);
        const double n1 = now.get(e ? "N1_2" : "N1_1");
        needle(n1_gauges[e], {9, 11}, "N1 needle" + eng + ", %", n1, 0.1);
        if (Gauge* g = panel.gauge(n1_gauges[e]))
            compare(refresh, "N1 counter" + eng + ", %", read_drums({&g->at(7), &g->at(6), &g->at(5), &g->at(4)}, -1), n1, 0.1);
        needle(e ? "n2_2" : "n2_1", {7, 8}, "N2 needle" + eng + ", %", now.get(e ? "N2_2" : "N2_1"), 0.1);
        needle(e ? "egt_2" : "egt_1", {7, 8}, "EGT needle" + eng + ", C", now.get(e ? "Egt2" : "Egt1"), 1);
        needle(e ? "ff_2" : "ff_1", {6, 7}, "fuel flow needle" + eng + ", lb/h", now.get(e ? "FuelFlow2" : "FuelFlow1"), 10);
    }

    // Gear lights: green only with that gear down and locked.
    if (Gauge* g = panel.gauge("gear_lights")) {
        struct {
            const char* name;
            int green;
        } gears[] = {{"RightGear", 1}, {"LeftGear", 3}, {"NoseGear", 5}};
        for (auto& gl : gears) {
            const double pos = now.get(gl.name);
            if (std::isnan(pos)) continue;
            const bool locked = to_raw(*catalogue_by_name(gl.name), pos).value >= 16383;
            compare(refresh, std::string("gear light green, ") + gl.name, g->at(gl.green).hidden() ? 0 : 1, locked ? 1 : 0, 0);
        }
    }

    // Flap position indicator: the needle at the flap detent.
    if (Gauge* g = panel.gauge("flaps")) {
        const Element* e = shown(g, {2, 3});
        const GaugeRenderer* r = panel.renderer("flaps");
        const double flaps = now.get("Flaps");
        if (e && r && !std::isnan(flaps)) {
            const double raw = needle_reading(e->record, r->needle_angle(e->record));
            compare(refresh, "flap indicator, detent", flap_raw_detent(raw), flaps, 0.2);
        }
    }

    // Attitude director: the radio altitude in 10-ft steps up to 2,500 ft.
    if (Gauge* g = panel.gauge("adi_efis_dual")) {
        const double ra_ft = now.get("RadioAltitude") * kFeetPerMetre;
        const std::string& t = g->at(18).text;
        if (!g->at(18).hidden() && ra_ft >= 0 && ra_ft <= 2500 && t.find_first_of("0123456789") != std::string::npos)
            compare(refresh, "radio altitude readout, ft", read_number(t), 10 * std::trunc(ra_ft / 10), 0);
    }

    // Situation display: the heading readout (whole degrees, truncated) and the
    // compass rose under the lubber line, within 1 degree either way round.
    if (Gauge* g = panel.gauge("hsi_efis")) {
        const double h = now.get("Heading");
        auto round_trip = [](double shown_deg, double truth) {
            return truth + std::remainder(shown_deg - truth, 360.0);
        };
        const std::string& t = g->at(3).text;
        if (!std::isnan(h) && !g->at(3).hidden() && t.find_first_of("0123456789") != std::string::npos)
            compare(refresh, "heading readout, deg", round_trip(read_number(t), h), h, 1);
        const Element& rose = g->at(1);
        if (!std::isnan(h) && !rose.hidden() && rose.has_value[kRotation])
            compare(refresh, "compass rose, deg", round_trip(rose.value[kRotation], h), h, 1);
    }

    // Total air temperature, to the tenth it shows (the tenths cut off).
    if (Gauge* g = panel.gauge("tat")) {
        const std::string& t = g->at(2).text;
        const double tat = now.get("Tat");
        if (!std::isnan(tat) && t.find_first_of("0123456789") != std::string::npos)
            compare(refresh, "total air temperature, C", read_number(t), tat, 0.1);
    }
}

}  // namespace host
