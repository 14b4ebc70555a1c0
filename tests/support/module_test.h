// Test fixture: a host emulator, a helper to load a built module by name, and
// a check after every test that the host saw no contract breach.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/emulator.h"

namespace testing_support {

// Where the build put a module: <dir>/<name>.so natively, .gau under Wine.
inline std::string module_path(const std::string& name) { return std::string(GAUGE_MODULE_DIR) + "/" + name + GAUGE_MODULE_SUFFIX; }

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
