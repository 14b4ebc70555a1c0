// The second ADF shared by its three users on one panel (the adf2 head, the
// radio magnetic indicator and the HSI), once with each stand-in of the
// library: one activation, the library released and bound again as the users
// come and go, and nothing left loaded once the last of them is removed or
// the module is unloaded.
#include "frame/gauge_frame.h"
#include "support/adf2_library.h"

namespace {
using namespace gauge;
using testing_support::Adf2Library;

class SecondAdfPanel : public testing_support::Adf2Variants {
  protected:
    host::Gauge* adf2 = nullptr;
    host::Gauge* rmi = nullptr;
    host::Gauge* hsi = nullptr;
    void install_all() {
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::DisplayPower, 1);
        adf2 = host.install("adf2");
        rmi = host.install("rmi");
        hsi = host.install("hsi_efis");
        ASSERT_TRUE(adf2 && rmi && hsi);
    }
    bool every() const { return GetParam() == Adf2Library::kEvery; }
};

TEST_P(SecondAdfPanel, UsersShareOneReceiverAndTheLastOneReleasesIt) {
    install_all();
    // The first user binds and activates; the others find it active, unless
    // the library cannot say (no Adf2IsActive), when each activates it.
    const int activations = every() ? 1 : (has(kAdf2Activate) ? 3 : 0);
    EXPECT_EQ(rx.calls[kAdf2Activate], activations);
    EXPECT_EQ(rx.loads, has(kAdf2Activate) ? 1 : 0);
    rx.signal = 1;
    rx.bearing_mag_relative = 45;
    rmi->click_child(1);  // needle 2 on the second ADF
    host.refresh_all();
    const bool heard = has(kAdf2Signal);
    EXPECT_EQ(hsi->visible(12), heard);
    EXPECT_EQ(hsi->value(12), heard ? 45.0 : 0.0);
    EXPECT_EQ(rmi->value(3), heard ? -45.0 : 0.0);

    // The HSI goes first: an active receiver is deactivated and released.
    hsi->remove();
    EXPECT_EQ(rx.calls[kAdf2Deactivate], every() ? 1 : 0);
    EXPECT_EQ(rx.mapped, every() ? 0 : (has(kAdf2Activate) ? 1 : 0));
    // The remaining users bind it again on their next call, without activating it.
    host.refresh_all();
    EXPECT_EQ(rx.mapped, has(kAdf2Activate) ? 1 : 0);
    EXPECT_EQ(rx.calls[kAdf2Activate], activations);
    host.refresh_all();
    EXPECT_EQ(rmi->value(3), heard ? -45.0 : 0.0);

    rmi->remove();
    EXPECT_EQ(rx.mapped, has(kAdf2Activate) ? 1 : 0);  // adf2 still uses it
    adf2->remove();
    EXPECT_EQ(rx.mapped, 0);
    EXPECT_FALSE(testing_support::adf2_library_loaded());
    // The receiver bound again was never activated: it is freed, not deactivated.
    EXPECT_EQ(rx.calls[kAdf2Deactivate], every() ? 1 : 0);
    // Every copy loaded was unloaded again.
    EXPECT_EQ(rx.loads, rx.unloads);
}

TEST_P(SecondAdfPanel, UnloadingTheModuleLeavesNothingLoaded) {
    install_all();
    host.refresh_all(3);
    host.unload();
    EXPECT_EQ(rx.mapped, 0);
    EXPECT_FALSE(testing_support::adf2_library_loaded());
    // Loaded afresh, the module binds and activates again.
    ASSERT_TRUE(load("jetpanel"));
    host.set(SimVar::PanelPower, 1);
    host::Gauge* again = host.install("rmi");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rx.mapped, has(kAdf2Activate) ? 1 : 0);
}

TEST_P(SecondAdfPanel, Adf1NeverTouchesTheLibrary) {
    host.install("adf1");
    host.refresh_all(2);
    EXPECT_EQ(rx.loads, 0);
}

INSTANTIATE_FOR_EACH_ADF2_LIBRARY(SecondAdfPanel);

}  // namespace
