// Fixture of the caution annunciator of the main panel, where the caution
// flags of the other panels meet. It installs the panels that write a flag
// (whichever of them the module has, each before the annunciator so that one
// refresh of the panel carries a writer's flag to the lights) and drives the
// annunciator's own simulator inputs. Shared by the annunciator's own tests
// and the scenarios that run it with its writers.
#pragma once

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>

#include "frame/gauge_frame.h"
#include "sound/stand_in/fssound_stand_in.h"
#include "support/module_test.h"

namespace testing_support::caution {

using gauge::SimVar;

// Chain positions.
enum Light : uint32_t {
    kMasterCaution = 1,
    kFlightControls,
    kAntiIce,
    kHydraulics,
    kDoors,
    kElectrical,
    kFuel,
};

// Which of the seven lights are lit, master caution first.
struct Lit {
    bool master, flight_controls, anti_ice, hydraulics, doors, electrical, fuel;
    bool operator==(const Lit& o) const {
        return master == o.master && flight_controls == o.flight_controls && anti_ice == o.anti_ice &&
               hydraulics == o.hydraulics && doors == o.doors && electrical == o.electrical && fuel == o.fuel;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Lit& l) {
    return os << "{master " << l.master << ", flt ctl " << l.flight_controls << ", anti-ice " << l.anti_ice
              << ", hyd " << l.hydraulics << ", doors " << l.doors << ", elec " << l.electrical << ", fuel " << l.fuel
              << "}";
}
inline constexpr Lit kDark{false, false, false, false, false, false, false};
inline constexpr Lit kMasterOnly{true, false, false, false, false, false, false};

// A click inside the cabin panel's guarded exit lights switch.
inline constexpr int32_t kExitSwitchX = 280, kExitSwitchY = 60;

class CautionPanel : public ModuleTest {
  protected:
    host::Gauge* caution = nullptr;
    std::map<std::string, host::Gauge*> writers;

    void SetUp() override {
        fssound_stand_in_reset();
        ASSERT_TRUE(load("jetpanel"));
        all_clear();
    }

    // Yaw damper and pitot heat on, panel powered, both supplies up.
    void all_clear() {
        host.set(SimVar::FlightControlsAnnunciatorInput, 1);
        host.set(SimVar::YawDamper, 1);
        host.set(SimVar::PitotHeat, 1);
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::PanelLights, 0);
        host.set(SimVar::ElectricalSupply1, 28);
        host.set(SimVar::ElectricalSupply2, 28);
    }

    // Installs those of the named writers the module has, then the annunciator.
    void install_panel(std::initializer_list<const char*> writer_names) {
        for (const char* name : writer_names)
            if (host.find_header(name) != nullptr) writers[name] = host.install(name);
        caution = host.install("caution");
        ASSERT_NE(caution, nullptr);
    }
    host::Gauge* writer(const std::string& name) {
        auto it = writers.find(name);
        return it == writers.end() ? nullptr : it->second;
    }

    Lit refresh() {
        host.refresh_all();
        return lit();
    }
    Lit lit() {
        return {caution->visible(kMasterCaution), caution->visible(kFlightControls), caution->visible(kAntiIce),
                caution->visible(kHydraulics),    caution->visible(kDoors),          caution->visible(kElectrical),
                caution->visible(kFuel)};
    }
};

}  // namespace testing_support::caution
