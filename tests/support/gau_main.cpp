// Entry of gau_tests: the module behaviour tests against the real .gau files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const std::string probe = std::string(GAUGE_MODULE_DIR) + "/jetpanel.gau";
    if (std::FILE* f = std::fopen(probe.c_str(), "rb")) {
        std::fclose(f);
    } else {
        std::printf("gau_tests: %s is missing; build the win32 preset first\n", probe.c_str());
        return 77;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
