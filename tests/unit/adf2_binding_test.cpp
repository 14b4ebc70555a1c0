// The second-ADF binding's state machine on its own, against the native
// stand-ins of the library: when the library is loaded, what each operation
// answers without it or without one of its exports, and what the unbinding
// resets. (The gauges' use of it is tested through the host emulator.)
#include <gtest/gtest.h>

#include <cstring>

#include "support/adf2_library.h"

// The binding is one translation unit of the main panel; test it in place.
#include "jetpanel/radios/adf2_binding.cpp"

namespace {
using namespace jetpanel;
using testing_support::Adf2Library;

class Adf2BindingTest : public ::testing::Test {
  protected:
    Adf2StandIn& rx = *adf2_stand_in();
    void SetUp() override { adf2_stand_in_reset(); }
    void TearDown() override {
        Adf2Deactivate();
        adf2_binding.users = 0;
        testing_support::forget_adf2_library();
        EXPECT_EQ(rx.mapped, 0);
    }
};

TEST_F(Adf2BindingTest, FirstCallBindsButASetFrequencyIsNotPassedOn) {
    testing_support::use_adf2_library(Adf2Library::kEvery);
    EXPECT_EQ(adf2_binding.attempted, 0);
    Adf2SetFrequency(3640);
    EXPECT_EQ(rx.mapped, 1);
    EXPECT_EQ(adf2_binding.bound, 1);
    EXPECT_EQ(rx.calls[kAdf2SetFrequency], 0);
    Adf2SetFrequency(3650);  // now straight to the library
    EXPECT_EQ(rx.last_set_frequency, 3650);
    EXPECT_EQ(Adf2Frequency(), 3650);
    rx.signal = 1;
    rx.bearing_mag_relative = 123.5;
    EXPECT_EQ(Adf2Signal(), 1);
    EXPECT_EQ(Adf2BearingMagRelative(), 123.5);
    EXPECT_STREQ(Adf2Id(), "ADFTWO");
    EXPECT_EQ(Adf2Distance(), 12.5);
    // Bound: the failure fallback is gone; the library answers.
    int32_t detail = 7;
    EXPECT_EQ(Adf2Failure(&detail), 0);
    EXPECT_EQ(detail, 0);
    EXPECT_EQ(rx.loads, 1);
}

TEST_F(Adf2BindingTest, FallbacksOfAFirstCallThenTheLibrary) {
    testing_support::use_adf2_library(Adf2Library::kEvery);
    rx.active = 1;
    rx.frequency = 4000;
    EXPECT_EQ(Adf2IsActive(), 0);  // the fallback answers the call that binds
    EXPECT_EQ(Adf2IsActive(), 1);
    EXPECT_EQ(Adf2Frequency(), 4000);
    // The activate fallback of a fresh binding calls the bound library.
    Adf2Deactivate();
    EXPECT_EQ(rx.calls[kAdf2Deactivate], 1);
    EXPECT_EQ(rx.active, 0);
    EXPECT_EQ(rx.mapped, 0);
    Adf2Activate();
    EXPECT_EQ(rx.calls[kAdf2Activate], 1);
    EXPECT_EQ(rx.active, 1);
}

TEST_F(Adf2BindingTest, WithoutTheLibraryEveryOperationAnswersItsFallback) {
    testing_support::use_adf2_library(Adf2Library::kNone);
    Adf2Activate();
    EXPECT_EQ(adf2_binding.attempted, 1);
    EXPECT_EQ(adf2_binding.library, nullptr);
    EXPECT_EQ(Adf2IsActive(), 0);
    EXPECT_EQ(Adf2Frequency(), 0);
    EXPECT_EQ(Adf2Signal(), 0);
    EXPECT_EQ(Adf2BearingMagRelative(), 0.0);
    EXPECT_EQ(Adf2BearingMag(), 0.0);
    EXPECT_EQ(Adf2BearingTrue(), 0.0);
    EXPECT_EQ(Adf2Distance(), -1.0);
    ASSERT_NE(Adf2Id(), nullptr);
    EXPECT_STREQ(Adf2Id(), "");
    int32_t detail = 0;
    EXPECT_EQ(Adf2Failure(&detail), 1);
    EXPECT_EQ(detail, 4);
    EXPECT_EQ(Adf2Failure(nullptr), 1);
    // Not retried until an unbinding, even once the library is there.
    testing_support::use_adf2_library(Adf2Library::kEvery);
    Adf2Frequency();
    EXPECT_EQ(rx.loads, 0);
    Adf2Deactivate();
    EXPECT_EQ(Adf2Failure(&detail), 0);  // this call binds the library
    EXPECT_EQ(rx.loads, 1);
    EXPECT_EQ(Adf2Failure(&detail), 0);
}

TEST_F(Adf2BindingTest, AMissingExportKeepsItsFallbackAndTheUnbindingSparesTheLibrary) {
    testing_support::use_adf2_library(Adf2Library::kSome);
    rx.active = 1;
    EXPECT_EQ(Adf2IsActive(), 0);
    EXPECT_EQ(adf2_binding.bound, 0);
    EXPECT_NE(adf2_binding.library, nullptr);
    EXPECT_EQ(Adf2IsActive(), 0);  // no export: the fallback, for good
    Adf2SetFrequency(2000);
    EXPECT_EQ(rx.last_set_frequency, 2000);
    EXPECT_EQ(Adf2Frequency(), 0);
    EXPECT_EQ(Adf2Distance(), -1.0);
    // Not bound: the library is asked nothing about failures.
    int32_t detail = 9;
    EXPECT_EQ(Adf2Failure(&detail), 0);
    EXPECT_EQ(detail, 0);
    Adf2Activate();  // resolved: straight to the library
    EXPECT_EQ(rx.calls[kAdf2Activate], 1);
    Adf2Deactivate();
    EXPECT_EQ(rx.calls[kAdf2Deactivate], 0);
    EXPECT_EQ(rx.mapped, 0);
    EXPECT_EQ(adf2_binding.attempted, 0);
}

TEST_F(Adf2BindingTest, TheLastUserReleasesALibraryTheReceiverNoLongerReports) {
    testing_support::use_adf2_library(Adf2Library::kEvery);
    adf2_user_install();
    adf2_user_install();
    EXPECT_EQ(rx.calls[kAdf2Activate], 1);  // the second user found it active
    adf2_user_remove();                     // active: unbound and freed
    EXPECT_EQ(rx.calls[kAdf2Deactivate], 1);
    EXPECT_EQ(rx.mapped, 0);
    Adf2Signal();  // the remaining user binds it again, without activating it
    EXPECT_EQ(rx.mapped, 1);
    EXPECT_EQ(rx.calls[kAdf2Activate], 1);
    adf2_user_remove();  // inactive now, but the last user: released all the same
    EXPECT_EQ(rx.mapped, 0);
    EXPECT_EQ(adf2_binding.users, 0);
    // Freed only: the inactive receiver is not deactivated a second time.
    EXPECT_EQ(rx.calls[kAdf2Deactivate], 1);
    EXPECT_EQ(adf2_binding.attempted, 0);
}

}  // namespace
