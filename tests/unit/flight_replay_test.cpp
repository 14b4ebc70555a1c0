// The variable catalogue in physical units, scenario values in units, flight
// replay (CSV, resampling, derived variables, defaults by phase) and the
// read-back check that the panel shows the flight.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "host/catalogue.h"
#include "host/emulator.h"
#include "host/flight.h"
#include "host/readback.h"
#include "host/scenario.h"

namespace {

using host::catalogue_by_name;

TEST(Catalogue, OneEntryForEveryVariableWithAUniqueName) {
    // A set reports through insert().second whether the name was new, so a repeated name fails
    // with that name in the message.
    std::set<std::string> names;
    for (const host::CatalogueEntry* e = host::catalogue_begin(); e != host::catalogue_end(); ++e)
        EXPECT_TRUE(names.insert(e->name).second) << "twice: " << e->name;
    size_t ids = 0;
    for (const auto& [name, id] : host::sim_var_names()) {
        ++ids;
        EXPECT_NE(host::catalogue_by_id(id), nullptr) << name << " has no catalogue entry";
    }
    // Names are unique and every listed id was found above. An equal count then rules out a
    // catalogue entry left over with no listed variable, provided the listed ids differ from one
    // another.
    EXPECT_EQ(ids, static_cast<size_t>(host::catalogue_end() - host::catalogue_begin()));
}

// Physical values as the gauges' own scalings want them, and back.
TEST(Catalogue, ConvertsAsTheGaugesScale) {
    // Each row is checked in both directions: physical to raw, then that raw value back to
    // physical. Rows with u32 set hold integers whose hex digits can be read as decimal ones:
    // 110.30 drops its leading 1 and becomes 0x1030, and 375 becomes 0x375. The other rows are
    // plain numbers, such as 480 C of EGT, which is 480 * 1.8076 + 488.94 = 1356.588.
    struct Case {
        const char* name;
        double physical;
        double raw;
        bool u32;
    } cases[] = {
        {"Tat", 15, 15.0 / 256, false},           // x 256 = degrees C
        {"Mach", 0.694, 0.694 * 20480, false},
        {"Vmo", 340, 43520, false},               // knots x 128
        {"VerticalSpeed", 2500, 2500 / 0.768, false},
        {"Egt1", 480, 480 * 1.8076 + 488.94, false},
        {"OilTemperature2", 0, 489, false},       // the dial's 0 C mark
        {"OilPressure1", 100, 14500, false},
        {"Pitch", 10, -10, false},                // nose up negative
        {"GroundSpeed", 193.6, 100, false},       // m/s x 1.936 = kt
        {"GroundSpeedAdi", 59, 100, false},       // x 0.59 = kt
        {"Flaps", 5, 6140, false},
        {"Flaps", 30, 14328, false},
        {"Flaps", 0, 0, false},
        {"Gear", 1, 16383, false},
        {"Nav1", 110.30, 0x1030, true},
        {"Com1", 119.10, 0x1910, true},
        {"Nav2", 116.80, 0x1680, true},
        {"Adf", 375, 0x375, true},
        {"Transponder", 4721, 0x4721, true},
        {"Autobrake", 3, 3, true},
        {"GroundElevation", 10, 2560, false},     // 1/256 metre
    };
    for (const Case& c : cases) {
        const host::CatalogueEntry* e = catalogue_by_name(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        const host::RawValue raw = host::to_raw(*e, c.physical);
        EXPECT_NEAR(raw.value, c.raw, 1e-6) << c.name << " " << c.physical;
        EXPECT_EQ(raw.u32, c.u32) << c.name;
        // from_raw takes the value both as a double and as a 32-bit integer. Entries that are not
        // u32 get 0 here, so their way back has to come from the double alone.
        const uint32_t low = raw.u32 ? static_cast<uint32_t>(raw.value) : 0;
        EXPECT_NEAR(host::from_raw(*e, raw.value, low), c.physical, 1e-6) << c.name;
    }
    // Flaps between detents fall between their marks.
    EXPECT_NEAR(host::flap_raw_detent(host::flap_detent_raw(20)), 20, 1e-9);
}

// The emulator takes physical values through the same table.
TEST(Catalogue, EmulatorSetsPhysicalValues) {
    host::Emulator emu;
    EXPECT_TRUE(emu.set_physical("Tat", 15));
    EXPECT_DOUBLE_EQ(emu.get(gauge::SimVar::TotalAirTemperatureRaw), 15.0 / 256);
    // A unit argument converts before storing: 1000 m / 0.3048 is 3280.84 ft, the unit this
    // variable holds.
    EXPECT_TRUE(emu.set_physical("IndicatedAltitude", 1000, "m"));
    EXPECT_NEAR(emu.get(gauge::SimVar::IndicatedAltitudeFeet), 3280.84, 0.01);
    EXPECT_TRUE(emu.set_physical("Nav1", 110.30));
    // Only the low 32 bits are compared, where the integer form of 110.30 stands as 0x1030.
    EXPECT_EQ(emu.raw(24) & 0xFFFFFFFFu, 0x1030u);
    // And reads them back, in the entry's unit or another of its quantity.
    double v = 0;
    // The raw word is fetched by numeric id and the entry by name, so the two must belong to the
    // same variable: 24 goes with Nav1, 74 with IndicatedAltitude, 76 with AltimeterInHg and 350
    // with Tat.
    EXPECT_TRUE(host::raw_to_physical(*catalogue_by_name("Nav1"), emu.raw(24), "", &v));
    EXPECT_NEAR(v, 110.30, 1e-9);
    EXPECT_TRUE(host::raw_to_physical(*catalogue_by_name("IndicatedAltitude"), emu.raw(74), "m", &v));
    EXPECT_NEAR(v, 1000, 1e-9);
    EXPECT_TRUE(emu.set_physical("AltimeterInHg", 1013.25, "hPa"));
    EXPECT_TRUE(host::raw_to_physical(*catalogue_by_name("AltimeterInHg"), emu.raw(76), "", &v));
    EXPECT_NEAR(v, 29.921, 0.001);
    // Three kinds of refusal follow, each reported by a false return: a unit of another quantity
    // (kt for a temperature), a variable with no physical unit (Nav1Ident), and a name the
    // catalogue does not have (Warp).
    EXPECT_FALSE(host::raw_to_physical(*catalogue_by_name("Tat"), emu.raw(350), "kt", &v));
    EXPECT_FALSE(host::raw_to_physical(*catalogue_by_name("Nav1Ident"), 0, "", &v));
    EXPECT_FALSE(emu.set_physical("Tat", 15, "kt"));
    EXPECT_FALSE(emu.set_physical("Nav1Ident", 1));
    EXPECT_FALSE(emu.set_physical("Warp", 9));
}

TEST(Catalogue, ConvertsBetweenUnitsOfOneQuantityOnly) {
    double v = 0;
    EXPECT_TRUE(host::convert_unit(1000, "ft", "m", &v));
    EXPECT_NEAR(v, 304.8, 0.01);
    // Temperatures need an offset as well as a factor: (59 - 32) * 5 / 9 = 15.
    EXPECT_TRUE(host::convert_unit(59, "F", "C", &v));
    EXPECT_NEAR(v, 15, 1e-9);
    EXPECT_TRUE(host::convert_unit(3600, "kg/h", "lb/h", &v));
    EXPECT_NEAR(v, 7936.6, 0.1);
    EXPECT_TRUE(host::convert_unit(60, "%", "fraction", &v));
    EXPECT_NEAR(v, 0.6, 1e-12);
    // Both units are known here but measure different things; in the next check the unit itself is
    // unknown. Either way the conversion is refused.
    EXPECT_FALSE(host::convert_unit(1, "ft", "kt", &v));
    EXPECT_FALSE(host::convert_unit(1, "furlong", "m", &v));
}

TEST(ScenarioUnits, PhysicalNamesTakeUnitsAndRawNamesStayRaw) {
    const char* text = R"(module jetpanel
gauge altimeter 0 0
refreshes 10
at 0 set Tat 15 C
at 0 set Altitude 25000 ft
at 1..5 ramp IndicatedAirspeed 0 150 kt
at 0 set Nav1 110.30 MHz
at 0 set Flaps 5
at 0 set TrailingEdgeFlaps 4093
at 0 set IndicatedAltitudeFeet 3 m
at 0 set Tat 0.25 raw
)";
    host::Scenario sc;
    std::string error;
    ASSERT_TRUE(host::parse_scenario_text(text, "units.scn", &sc, &error)) << error;
    // The module, gauge and refreshes lines make no events; the eight set and ramp lines do, in
    // the order of the text, which the indexes below rely on. The assertion stops the test before
    // a shorter list could be indexed past its end.
    ASSERT_EQ(sc.events.size(), 8u);
    // Entries are compared by address: the parser has to point into the same catalogue that the
    // lookup by name returns. A null entry marks a value that goes in raw.
    EXPECT_EQ(sc.events[0].entry, catalogue_by_name("Tat"));
    EXPECT_EQ(sc.events[0].value, 15);
    EXPECT_NEAR(sc.events[1].value, 7620, 0.01);  // the entry's own unit: metres
    EXPECT_EQ(sc.events[2].kind, host::Event::kRamp);
    EXPECT_EQ(sc.events[2].to, 150);
    EXPECT_EQ(sc.events[4].entry, catalogue_by_name("Flaps"));
    EXPECT_EQ(sc.events[5].entry, nullptr);  // a raw value
    EXPECT_EQ(sc.events[5].value, 4093);
    EXPECT_EQ(sc.events[6].entry, catalogue_by_name("IndicatedAltitude"));  // raw name with a unit
    // 3 m / 0.3048 = 9.84252 ft. The unit turns a raw name into its catalogue entry, and the value
    // is kept in that entry's unit.
    EXPECT_NEAR(sc.events[6].value, 9.84252, 1e-4);
    // The word raw does the opposite: Tat has a catalogue entry, but 0.25 is taken as it stands,
    // without conversion from degrees.
    EXPECT_EQ(sc.events[7].entry, nullptr);

    struct Bad {
        const char* line;
        const char* why;
    } bad[] = {
        {"at 0 set Tat 15 kt", "Tat is given in C, not kt"},
        {"at 0 set Nav1Ident 1", "no physical unit for Nav1Ident"},
        {"at 0 set Tat warm", "not a number: warm"},
        {"at 1..3 ramp Tat 1 x C", "not a number: x"},
    };
    // The module and gauge lines put before each bad line are valid, so the bad line is the only
    // reason to fail. The message is searched rather than compared whole, which leaves room for
    // other text around the reason.
    for (const Bad& b : bad) {
        const std::string t = std::string("module jetpanel\ngauge altimeter 0 0\n") + b.line + "\n";
        EXPECT_FALSE(host::parse_scenario_text(t, "units.scn", &sc, &error)) << b.line;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

TEST(Atmosphere, StandardDaySpeeds) {
    EXPECT_NEAR(host::isa_temperature_c(0), 15, 1e-9);
    // The temperature stops falling at the tropopause, near 36,089 ft. Carrying the sea-level
    // lapse rate on to 40,000 ft would give about -64 C instead.
    EXPECT_NEAR(host::isa_temperature_c(40000), -56.5, 1e-9);
    // 661.4786 kt is the speed of sound at sea level on a standard day, hence Mach 1.
    EXPECT_NEAR(host::isa_mach(661.4786, 0), 1, 1e-6);
    // At sea level calibrated and true airspeed are equal, so going to Mach and back must return
    // the same 150 kt.
    EXPECT_NEAR(host::isa_cas_from_mach(host::isa_mach(150, 0), 0), 150, 1e-6);
    // 290 kt calibrated at FL250 is Mach .694, 418 kt true.
    EXPECT_NEAR(host::isa_cas_from_mach(0.694, 25000), 290, 0.5);
    // At 25,000 ft the standard temperature is about -34.5 C and sound travels at about 602 kt;
    // 418 / 602 is 0.694.
    EXPECT_NEAR(host::isa_mach(418, 25000), 0.694, 0.002);
}

TEST(FlightCsv, ReadsHeadersWithoutThePrefixAndRejectsBadRows) {
    host::CsvTable t;
    std::string error;
    ASSERT_TRUE(host::parse_csv("Time,/fdm/jsbsim/velocities/vc-kts\n0,1\n0.1,2\n", &t, &error)) << error;
    // Columns count from 0 with the time first, so the first data column is 1.
    EXPECT_EQ(t.column("velocities/vc-kts"), 1);
    EXPECT_EQ(t.rows.size(), 2u);
    struct Bad {
        const char* text;
        const char* why;
    } bad[] = {
        {"Time,a\n0,1,2\n1,2\n", "line 2: 3 cells for 2 columns"},
        {"Time,a\n0,x\n1,2\n", "line 2: not a number: \"x\""},
        {"Time,a\n0,1\n0,2\n", "line 3: time does not increase"},
        {"Time,a\n0,1\n", "at least two rows"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(host::parse_csv(b.text, &t, &error)) << b.text;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
}

// A recorded flight of a few rows: resampled to the refreshes, indicated
// airspeed and Mach from true airspeed, phases, defaults by phase.
TEST(FlightReplay, RecordedFlightResampledWithDerivedValuesAndDefaults) {
    // Times are unevenly spaced, and there are no columns for Mach, indicated airspeed, gear or
    // flaps. The values checked for those below must therefore be worked out from the columns that
    // are here.
    const char* csv =
        "time_s,pressure_altitude_ft,ground_speed_kt,vertical_speed_fpm,true_airspeed_kt,mass_kg,fuel_flow_total_kgh\n"
        "0,0,0,0,0,60000,600\n"
        "10,0,150,0,150,60000,8000\n"
        "20,1000,160,3000,160,60000,8000\n"
        "100,25000,418,0,418,60000,4000\n"
        "200,25000,418,0,418,60000,4000\n"
        "300,0,140,-700,140,60000,1500\n"
        "310,0,20,0,20,60000,600\n";
    // A line names its phases (all, one, or several joined by commas), then a variable, a value
    // and, if wanted, a unit. The Tat line is there to be overruled: 59 F is 15 C, while the
    // flight gives a value below zero in cruise.
    const char* defaults =
        "all PitotHeat 1\n"
        "cruise Autobrake 1\n"
        "parked,ground,takeoff Autobrake 0\n"
        "all Com1 119.10 MHz\n"
        "all Tat 59 F\n";
    host::FlightReplay f;
    std::string error;
    ASSERT_TRUE(f.load(csv, defaults, "mini", 18, 1, &error)) << error;
    // 310 seconds at 18 refreshes a second make 5580 refreshes.
    EXPECT_EQ(f.refreshes(), 310 * 18);
    EXPECT_FALSE(f.has_ils());

    // Refreshes count from 1, so refresh 1 is time 0 and second s is refresh 1 + s * 18.
    const host::Truth start = f.truth(1);
    EXPECT_EQ(start.phase, host::Phase::kGround);
    EXPECT_EQ(start.get("OnGround"), 1);
    EXPECT_EQ(start.get("Autobrake"), 0);
    EXPECT_EQ(start.get("Gear"), 1);

    // Halfway between two rows: interpolated.
    const host::Truth roll = f.truth(1 + 5 * 18);
    // Refresh 91 is 5 s, midway between the rows at 0 s and 10 s, so ground speed is midway
    // between 0 and 150 kt.
    EXPECT_NEAR(roll.time, 5, 1e-9);
    EXPECT_NEAR(roll.get("GroundSpeed"), 75, 1e-9);

    const host::Truth cruise = f.truth(1 + 150 * 18);
    EXPECT_EQ(cruise.phase, host::Phase::kCruise);
    EXPECT_EQ(cruise.get("OnGround"), 0);
    EXPECT_NEAR(cruise.get("IndicatedAirspeed"), 290, 1);
    EXPECT_NEAR(cruise.get("Mach"), 0.694, 0.002);
    EXPECT_NEAR(cruise.get("IndicatedAltitude"), 25000, 1e-9);
    // Altitude is in metres and IndicatedAltitude in feet: 25,000 ft is 7620 m.
    EXPECT_NEAR(cruise.get("Altitude"), 7620, 0.1);
    EXPECT_EQ(cruise.get("Gear"), 0);
    EXPECT_EQ(cruise.get("Flaps"), 0);
    EXPECT_EQ(cruise.get("Autobrake"), 1);
    EXPECT_EQ(cruise.get("PitotHeat"), 1);
    EXPECT_NEAR(cruise.get("Com1"), 119.10, 1e-9);
    EXPECT_GT(cruise.get("N1_1"), 70);  // cruise fuel flow at altitude
    EXPECT_LT(cruise.get("Tat"), 0);    // from the flight, over the default
    // The recorded flow is the total in kg/h; each engine gets half, in lb/h: 4000 * 2.2046226 / 2
    // = 4409.2.
    EXPECT_NEAR(cruise.get("FuelFlow1"), 4000 * 2.2046226 / 2, 1e-6);

    // At 296 s the flight is 4 s short of the row at 300 s, so the altitude is 25,000 * 4 / 100 =
    // 1000 ft, descending: low enough for gear down and flaps 30.
    const host::Truth approach = f.truth(1 + 296 * 18);
    EXPECT_EQ(approach.phase, host::Phase::kApproach);
    EXPECT_EQ(approach.get("Gear"), 1);
    EXPECT_EQ(approach.get("Flaps"), 30);

    EXPECT_FALSE(f.load(csv, "cruise NoSuchThing 1\n", "mini", 18, 1, &error));
    EXPECT_NE(error.find("defaults line 1"), std::string::npos) << error;
    EXPECT_FALSE(f.load(csv, "midair Tat 1\n", "mini", 18, 1, &error));
    EXPECT_NE(error.find("unknown phase midair"), std::string::npos) << error;
}

// The simulated flights' columns: attitude in the host's signs, engines,
// flaps by detent, the approach's radios and the markers.
TEST(FlightReplay, SimulatedApproachColumns) {
    std::string error;
    host::FlightReplay f;
    ASSERT_TRUE(f.load_files(std::string(GAUGE_FLIGHT_DIR) + "/approach_landing.csv",
                             std::string(GAUGE_FLIGHT_DIR) + "/defaults.txt", 18, 1, &error))
        << error;
    EXPECT_TRUE(f.has_ils());
    const host::Truth t = f.truth(1);
    EXPECT_EQ(t.phase, host::Phase::kApproach);
    EXPECT_NEAR(t.get("IndicatedAirspeed"), 178.5, 0.1);
    EXPECT_NEAR(t.get("Flaps"), 5, 1e-9);
    EXPECT_NEAR(t.get("Heading"), 221.79, 0.01);
    // The recorded flow is per second and the readout per hour: 1.51465 * 3600 = 5452.74.
    EXPECT_NEAR(t.get("FuelFlow1"), 1.51465 * 3600, 1);
    EXPECT_NEAR(t.get("Dme1"), 10.27, 0.01);
    EXPECT_EQ(t.get("AutopilotApproachHold"), 1);
    EXPECT_EQ(t.get("Autobrake"), 3);
    const host::Truth last = f.truth(f.refreshes());
    EXPECT_EQ(last.get("OnGround"), 1);
    EXPECT_NEAR(last.get("Flaps"), 30, 1e-9);
    // Some refresh passes each marker.
    std::set<int> markers;
    // Every third refresh is sampled, a sixth of a second of flight, so a marker has to last at
    // least three refreshes to be sure of being seen. Comparing whole sets also fails on any value
    // other than 0 to 3.
    for (int r = 1; r <= f.refreshes(); r += 3) markers.insert(static_cast<int>(f.truth(r).get("Marker")));
    EXPECT_EQ(markers, (std::set<int>{0, 1, 2, 3}));
}

// A short replay on the instruments the read-back reads: every readout
// agrees with the flight; a truth the panel was not given disagrees.
TEST(ReadBack, ReplayAgreesAndAFalseTruthIsCaught) {
    const std::string layout =
        "module jetpanel\n"
        "gauge altimeter 0 0\ngauge airspeed 300 0\ngauge vsi_efis 600 0\ngauge n1_1 0 300\ngauge n1_2 200 300\n"
        "gauge n2_1 400 300\ngauge egt_1 600 300\ngauge ff_1 800 300\ngauge gear_lights 0 500\ngauge flaps 200 500\n"
        "gauge adi_efis_dual 400 500\ngauge tat 700 500\ngauge avionics_switch 900 500\ngauge hsi_efis 1000 0\n";
    const std::string text = layout + "flight " + GAUGE_FLIGHT_DIR + "/takeoff_climb.csv speed 20\nrefreshes 300\n";
    host::Scenario sc;
    std::string error;
    ASSERT_TRUE(host::parse_scenario_text(text, "replay.scn", &sc, &error)) << error;
    host::ScenarioOptions opt;
    opt.module_dir = GAUGE_MODULE_DIR;
    opt.write_frames = false;
    long checked = 0, disagreements = 0;
    std::string trace;
    // On failure only the last 4000 characters of the trace are printed; the length test keeps the
    // subtraction from wrapping round on a shorter trace.
    EXPECT_EQ(host::run_scenario(sc, opt, &trace, &checked, &disagreements), 0) << trace.substr(trace.size() > 4000 ? trace.size() - 4000 : 0);
    // Without this floor the test could pass with nothing read, as no readouts also means no
    // disagreements. It asks for more than 4500, an average above 15 for each of the 300
    // refreshes.
    EXPECT_GT(checked, 300 * 15);
    EXPECT_EQ(disagreements, 0);
    EXPECT_NE(trace.find("readouts checked: "), std::string::npos);

    // The airspeed the panel is given for a second differs from the flight's:
    // the needle and the counter say so, and the run fails.
    ASSERT_TRUE(host::parse_scenario_text(text + "at 100..118 ramp IndicatedAirspeed 80 80 kt\n", "replay.scn", &sc, &error))
        << error;
    // The ramp from 80 to 80 holds a constant speed, and the altered run must return 1 where the
    // matching one returned 0.
    EXPECT_EQ(host::run_scenario(sc, opt, &trace, &checked, &disagreements), 1);
    // Refreshes 100 to 118, both included, are 19, so this asks for at least one disagreement per
    // altered refresh on average.
    EXPECT_GE(disagreements, 19);
    // The needle turns towards 80 kt at its turn limit; the counter reads 080 a refresh later.
    EXPECT_NE(trace.find("disagreement at refresh 100: airspeed needle, kt shows "), std::string::npos) << trace;
    EXPECT_NE(trace.find("disagreement at refresh 101: airspeed counter, kt shows 80,"), std::string::npos) << trace;
}

}  // namespace
