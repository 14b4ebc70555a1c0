// Test fixture: a host emulator, a helper to load a built module by name, and
// a check after every test that the host saw no contract breach.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/emulator.h"

namespace testing_support {

// Where the build put a module: <dir>/<name>.so natively, .gau under Wine.
inline std::string module_path(const std::string& name) { return std::string(GAUGE_MODULE_DIR) + "/" + name + GAUGE_MODULE_SUFFIX; }

// Every deliverable of the build, by name; their gauges come from each
// module's Linkage, so a gauge or module added later is covered as it lands.
inline std::vector<std::string> all_modules() {
    std::vector<std::string> out;
    std::string names = GAUGE_MODULE_NAMES;
    for (size_t start = 0; start < names.size();) {
        size_t comma = names.find(',', start);
        if (comma == std::string::npos) comma = names.size();
        if (comma > start) out.push_back(names.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

class ModuleTest : public ::testing::Test {
  protected:
    host::Emulator host;

    // Load a module by its deliverable name ("jetpanel", "switch_panel", ...).
    bool load(const std::string& module) { return host.load(module_path(module)); }
    host::Gauge* install(const std::string& module, const std::string& gauge) {
        if (!load(module)) return nullptr;
        return host.install(gauge);
    }

    void TearDown() override {
        for (const std::string& v : host.violations()) ADD_FAILURE() << "host contract breach: " << v;
    }
};

}  // namespace testing_support
