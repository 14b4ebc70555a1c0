// The host emulator catches what a real host would suffer from silently.
#include "support/module_test.h"

#include "frame/gauge_frame.h"
#include "host/allocations.h"

namespace {
using gauge::SimVar;

// Drives a small probe module through the host emulator and checks that each misdeed is recorded
// in violations(), then tries the platform's module and resource functions directly. TickCounter
// values and clicked children choose what the probe does. Breaches pile up for the life of an
// emulator, so every emulator test creates its own and checks the list by size or index.
TEST(HostEmulator, TextWrittenPastTheElementsBufferIsABreach) {
    host::Emulator host;
    ASSERT_TRUE(host.load(testing_support::module_path("probe_module")));
    host::Gauge* g = host.install("probe");
    ASSERT_NE(g, nullptr);
    host.set(SimVar::TickCounter, 4);  // exactly the character count: fine
    g->refresh();
    EXPECT_EQ(g->text(1), "xxxx");
    EXPECT_TRUE(host.violations().empty());
    host.set(SimVar::TickCounter, 6);  // two characters and the terminator past it
    g->refresh();
    // Must stop the test when the list is empty, since the next line reads its first entry.
    ASSERT_FALSE(host.violations().empty());
    EXPECT_NE(host.violations()[0].find("wrote past its 4-character buffer"), std::string::npos);
}

TEST(HostEmulator, HeapAllocationsInCallbacksAreBreachesAndThePlatformsAreNot) {
    // Without working allocation counting, the checks for zero allocations below would pass and
    // prove nothing.
    ASSERT_TRUE(host::allocations_counted());
    host::Emulator host;
    ASSERT_TRUE(host.load(testing_support::module_path("probe_module")));
    host::Gauge* g = host.install("probe");
    ASSERT_NE(g, nullptr);
    g->refresh(3);  // the host's own bookkeeping allocates freely
    g->click_child(1);  // local memory is the platform's
    EXPECT_TRUE(host.violations().empty());
    EXPECT_EQ(host.callback_allocations(), 0u);

    g->click_child(0);
    ASSERT_EQ(host.violations().size(), 1u);
    EXPECT_NE(host.violations()[0].find("gauge \"probe\": 1 heap allocation(s) in a mouse function"), std::string::npos)
        << host.violations()[0];
    host.set(SimVar::TickCounter, 3);
    g->refresh();
    // The breach from the click is still in the list, so the new one is at index 1.
    ASSERT_EQ(host.violations().size(), 2u);
    EXPECT_NE(host.violations()[1].find("in the gauge callback (service 10)"), std::string::npos) << host.violations()[1];
    // The total runs across both kinds of callback: one allocation in the mouse function and one
    // in the gauge callback.
    EXPECT_EQ(host.callback_allocations(), 2u);
}

TEST(HostEmulator, UnknownGaugeNameAndBadPositionAreReported) {
    host::Emulator host;
    ASSERT_TRUE(host.load(testing_support::module_path("probe_module")));
    EXPECT_EQ(host.install("Probe"), nullptr);  // names match exactly
    host::Gauge* g = host.install("probe");
    ASSERT_NE(g, nullptr);
    g->at(7);
    // One breach comes from the misspelled name, whose install also returned null, and one from
    // asking for position 7.
    EXPECT_EQ(host.violations().size(), 2u);
}

TEST(HostEmulator, RootImageSizeComesFromTheBitmapResource) {
    host::Emulator host;
    ASSERT_TRUE(host.load(testing_support::module_path("probe_module")));
    host::Gauge* g = host.install("probe");
    ASSERT_NE(g, nullptr);
    const int32_t* size = gauge::root_image_size(g->root());
    EXPECT_EQ(size[0], 30);
    EXPECT_EQ(size[1], 12);
}

}  // namespace

#include "platform/platform_control.h"

namespace {

TEST(PlatformStandIn, ModuleLoadedByNameServesItsOwnResources) {
    // The directory must be set before loading by bare name. It is cleared again at the end, so
    // that later tests do not inherit it.
    platform_set_library_dir(GAUGE_MODULE_DIR);
    HMODULE m = LoadLibraryA("probe_module.so");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetModuleHandleA("PROBE_MODULE.SO"), m);  // names compare without case
    HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(1), RT_BITMAP);
    ASSERT_NE(r, nullptr);
    EXPECT_GE(SizeofResource(m, r), 40u);  // at least the bitmap's info header
    EXPECT_NE(GetProcAddress(m, "Linkage"), nullptr);
    // One load is undone by one free: looking the module up by name above took no reference, so
    // the handle is gone afterwards.
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetModuleHandleA("probe_module.so"), nullptr);
    platform_set_library_dir(nullptr);
    EXPECT_EQ(LoadLibraryA("probe_module.so"), nullptr);  // no directory: nothing loads
}

}  // namespace
