// The sample panel definition of the package against the modules as built:
// every gauge line names a module that exists and, for the gauges the module
// carries, a gauge it lists; every gauge of the main panel is placed exactly
// once and every small module has a window.
#include "support/module_test.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using testing_support::ModuleTest;

struct GaugeLine {
    std::string module, gauge, window;
};

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<GaugeLine> gauge_lines() {
    std::ifstream in(std::string(GAUGE_PACKAGE_DIR) + "/panel.cfg");
    std::vector<GaugeLine> out;
    std::string line, window;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            window = line;
            continue;
        }
        if (line.rfind("gauge", 0) != 0) continue;
        const size_t eq = line.find('='), bang = line.find('!'), comma = line.find(',');
        if (eq == std::string::npos || bang == std::string::npos || comma == std::string::npos) continue;
        out.push_back({trim(line.substr(eq + 1, bang - eq - 1)), trim(line.substr(bang + 1, comma - bang - 1)), window});
    }
    return out;
}

class SamplePanel : public ModuleTest {};

TEST_F(SamplePanel, NamesOnlyModulesAndGaugesThatExist) {
    const auto lines = gauge_lines();
    ASSERT_FALSE(lines.empty()) << "no gauge lines in the sample panel definition";
    std::map<std::string, std::set<std::string>> by_module;
    for (const GaugeLine& l : lines) by_module[l.module].insert(l.gauge);
    for (const auto& [module, gauges] : by_module) {
        SCOPED_TRACE(module);
        ASSERT_TRUE(load(module));
        std::set<std::string> listed;
        for (const std::string& g : host.gauge_names()) listed.insert(g);
        host.unload();
        if (module != "jetpanel") {
            // A small module has one gauge, and the sample names it.
            EXPECT_EQ(gauges, listed);
            continue;
        }
        // Every gauge the main panel module carries is placed.
        for (const std::string& g : listed) EXPECT_TRUE(gauges.count(g)) << "jetpanel!" << g << " is not placed";
    }
}

TEST_F(SamplePanel, PlacesEveryMainPanelGaugeOnceAndEachSmallModuleInItsOwnWindow) {
    std::map<std::string, int> jetpanel;
    std::map<std::string, std::set<std::string>> windows_of_module;
    for (const GaugeLine& l : gauge_lines()) {
        if (l.module == "jetpanel") ++jetpanel[l.gauge];
        windows_of_module[l.module].insert(l.window);
    }
    EXPECT_EQ(jetpanel.size(), 64u) << "the main panel has 64 gauges";
    for (const auto& [g, n] : jetpanel) EXPECT_EQ(n, 1) << g;
    for (const char* popup : {"fuel_boost", "hydraulic", "anti_ice"}) EXPECT_EQ(jetpanel.count(popup), 1u) << popup;
    std::set<std::string> used;
    for (const auto& [module, windows] : windows_of_module) {
        if (module == "jetpanel") continue;
        EXPECT_EQ(windows.size(), 1u) << module;
        for (const std::string& w : windows) EXPECT_TRUE(used.insert(w).second) << module << " shares " << w;
    }
    EXPECT_EQ(windows_of_module.size(), 23u) << "jetpanel and the 22 small module builds";
}

}  // namespace
