// The radio magnetic indicator through the host emulator: its selectors and
// needles, the DME drums, the lit and unlit sets with their two power tests,
// and the second needle on the second ADF with each stand-in of the library.
#include <string>

#include "frame/gauge_frame.h"
#include "support/adf2_library.h"

namespace {
using namespace gauge;
using testing_support::Adf2Library;
using testing_support::JetpanelWithAdf2;
using testing_support::sound_ops;

constexpr const char* kDoubleClick = "Sound\\Jetpanel_double_click.wav";

// Positions in the gauge's element chain. Each DME window takes four in a row, tenths first and
// hundreds last, so kDme1Tenths is 8 and covers 8 to 11, and the next window must start at 12. The
// lit windows follow the same pattern from 22 and 26. Inserting an element shifts everything after
// it.
enum Position : uint32_t {
    kCard = 1,
    kNeedle1,
    kNeedle2,
    kLeftKnobVor,
    kRightKnobVor,
    kLeftSelector,
    kRightSelector,
    kDme1Tenths,
    kDme2Tenths = 12,
    kLitFace = 16,
    kLitCard,
    kLitNeedle1,
    kLitNeedle2,
    kLitLeftSelector,
    kLitRightSelector,
    kLitDme1Tenths,
    kLitDme2Tenths = 26,
    kDme1Cover = 30,
    kDme2Cover,
    kPowerOffFlag,
};
constexpr int kLeftKnob = 0, kRightKnob = 1;

class Rmi : public JetpanelWithAdf2 {
  protected:
    host::Gauge* rmi = nullptr;
    void SetUp() override { start(Adf2Library::kNone); }
    // Both power variables and both DME signals are on before the gauge is created, so a test only
    // has to switch off the condition it is about.
    void install() {
        host.set(SimVar::PanelPower, 1);
        host.set(SimVar::DisplayPower, 1);
        host.set(SimVar::Dme1Signal, 1);
        host.set(SimVar::Dme2Signal, 1);
        rmi = host.install("rmi");
        ASSERT_NE(rmi, nullptr);
    }
    // A DME window's four drums, hundreds first.
    std::string window(uint32_t tenths_position) {
        // Drums are stored tenths first, so counting down from 3 prints them as they are read:
        // 45.6 gives "0 4 5 6 ", with a trailing space. The cast drops any fraction of a drum's
        // value.
        std::string s;
        for (int i = 3; i >= 0; --i) s += std::to_string(static_cast<int>(rmi->value(tenths_position + i, host::kY))) + " ";
        return s;
    }
    // The tenths drum decides the answer and the other three must agree with it, so a half-blanked
    // window fails here whatever the caller expects.
    bool window_shown(uint32_t tenths_position) {
        bool shown = rmi->visible(tenths_position);
        for (uint32_t i = 1; i < 4; ++i) EXPECT_EQ(rmi->visible(tenths_position + i), shown);
        return shown;
    }
};

TEST_F(Rmi, StartsOnVorWithBothNeedlesOnTheVorBearings) {
    install();
    host.set(SimVar::RmiNeedle1VorBearing, 30);
    host.set(SimVar::RmiNeedle2VorBearing, 200);
    host.set(SimVar::AdfRelativeBearing, 120);
    host.set(SimVar::Heading, 75);
    rmi->refresh();
    EXPECT_TRUE(rmi->visible(kLeftKnobVor));
    EXPECT_TRUE(rmi->visible(kRightKnobVor));
    EXPECT_EQ(rmi->value(kLeftSelector), 1.0);
    EXPECT_EQ(rmi->value(kRightSelector), 1.0);
    // A needle's value is its bearing less 90: 30 gives -60 and 200 gives 110. The ADF bearing of
    // 120 would give 30, so a needle on the wrong source shows up.
    EXPECT_EQ(rmi->value(kNeedle1), -60.0);
    EXPECT_EQ(rmi->value(kNeedle2), 110.0);
    EXPECT_EQ(rmi->value(kLitNeedle1), -60.0);
    EXPECT_EQ(rmi->value(kCard, host::kRotation), 75.0);  // the card turns with the heading
    auto* card = reinterpret_cast<Sprite700*>(rmi->at(kCard).record);
    EXPECT_EQ(card->texture_scale_x, 2.0f);
    EXPECT_EQ(card->header.offset_x, 65);
    EXPECT_EQ(card->header.offset_y, 83);
    // kHidden is masked out because visibility toggles that bit, and only the fixed flags are
    // compared.
    EXPECT_EQ(card->header.image_flags & ~kHidden, 0x80u);
    EXPECT_EQ(rmi->at(kLitNeedle2).record->image_flags & ~kHidden, 0x87u);
    // Positions 0 to 32, ending with kPowerOffFlag.
    EXPECT_EQ(rmi->chain_length(), 33u);
}

TEST_F(Rmi, LeftKnobSwitchesNeedle1ToTheAdfAndBack) {
    install();
    host.set(SimVar::RmiNeedle1VorBearing, 30);
    host.set(SimVar::AdfRelativeBearing, 120);
    // This press goes in by panel coordinates, while the second one below addresses the same knob
    // by its child index.
    ASSERT_TRUE(rmi->click(16, 140));
    rmi->refresh();
    EXPECT_FALSE(rmi->visible(kLeftKnobVor));
    EXPECT_EQ(rmi->value(kLeftSelector), 0.0);
    EXPECT_EQ(rmi->value(kLitLeftSelector), 0.0);
    // 120 less 90, now from the ADF bearing, while the right selector stays at 1 because each knob
    // moves its own needle only.
    EXPECT_EQ(rmi->value(kNeedle1), 30.0);
    EXPECT_EQ(rmi->value(kRightSelector), 1.0);
    EXPECT_EQ(sound_ops(kOpPlay, kDoubleClick), 1);
    rmi->click_child(kLeftKnob);
    rmi->refresh();
    EXPECT_TRUE(rmi->visible(kLeftKnobVor));
    EXPECT_EQ(rmi->value(kNeedle1), -60.0);
    EXPECT_EQ(sound_ops(kOpPlay, kDoubleClick), 2);
    EXPECT_EQ(rmi->last_mouse_result(), 0);
    EXPECT_EQ(rmi->children()[kLeftKnob]->mouse_flags, 0x20000000u);
}

TEST_F(Rmi, DmeDrumsReadTheDistanceAsTheHostHoldsIt) {
    install();
    struct Case {
        double nm;
        const char* drums;
    };
    // The digits are cut, not rounded: 0.58 reads 5 in the tenths. The hundreds drum does not wrap
    // at ten, so 1234.5 puts 12 on it.
    const Case cases[] = {
        {45.6, "0 4 5 6 "}, {0, "0 0 0 0 "}, {123.4, "1 2 3 4 "}, {0.58, "0 0 0 5 "}, {29.9, "0 2 9 9 "},
        {1234.5, "12 3 4 5 "},
    };
    for (const Case& c : cases) {
        host.set(SimVar::Dme1DistanceNm, c.nm);
        host.set(SimVar::Dme2DistanceNm, c.nm);
        rmi->refresh();
        EXPECT_EQ(window(kDme1Tenths), c.drums) << c.nm;
        // Both distances are equal, so checking the unlit first window and the lit second one
        // covers both sets and both receivers.
        EXPECT_EQ(window(kLitDme2Tenths), c.drums) << c.nm;
        EXPECT_TRUE(window_shown(kDme1Tenths)) << c.nm;
    }
}

TEST_F(Rmi, DmeWindowsBlankWithoutSignalDistanceOrDisplayPower) {
    install();
    host.set(SimVar::Dme1DistanceNm, 12);
    host.set(SimVar::Dme2DistanceNm, 12);
    host.set(SimVar::Dme1Signal, 0);
    rmi->refresh();
    EXPECT_FALSE(window_shown(kDme1Tenths));
    EXPECT_FALSE(window_shown(kLitDme1Tenths));
    EXPECT_TRUE(window_shown(kDme2Tenths));
    // A lost signal blanks the drums but leaves the cover off; the covers appear further down,
    // when display power goes.
    EXPECT_FALSE(rmi->visible(kDme1Cover));
    host.set(SimVar::Dme1Signal, 1);
    // Just below zero blanks the window, whereas a distance of exactly 0 is shown as four zeros in
    // the drum test.
    host.set(SimVar::Dme2DistanceNm, -0.1);
    rmi->refresh();
    EXPECT_TRUE(window_shown(kDme1Tenths));
    EXPECT_FALSE(window_shown(kDme2Tenths));
    host.set(SimVar::Dme2DistanceNm, 5);
    host.set(SimVar::DisplayPower, 0);
    rmi->refresh();
    EXPECT_FALSE(window_shown(kDme1Tenths));
    EXPECT_FALSE(window_shown(kDme2Tenths));
    EXPECT_TRUE(rmi->visible(kDme1Cover));
    EXPECT_TRUE(rmi->visible(kDme2Cover));
}

TEST_F(Rmi, LitSetsAskForPowerNotZeroThePowerFlagForAbove) {
    install();
    struct Case {
        double lights, power;
        bool lit, flag;
    };
    // Power of -1 separates the two tests: it is not zero, so the lit set shows, yet it is not
    // above zero, so the flag shows too. Lights at 0.5 with power on leave the unlit set in view.
    for (const Case& c : {Case{1.0, 1, true, false}, Case{1.0, 0, false, true}, Case{0.5, 1, false, false},
                          Case{1.0, -1, true, true}, Case{0, 0, false, true}}) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        rmi->refresh();
        const std::string at = std::to_string(c.lights) + " / " + std::to_string(c.power);
        for (uint32_t p = kLitFace; p <= kLitRightSelector; ++p) EXPECT_EQ(rmi->visible(p), c.lit) << at << " " << p;
        // The unlit parts must show exactly when the lit ones do not, so the two sets never
        // overlap or vanish together.
        for (uint32_t p : {kCard, kNeedle1, kNeedle2, kLeftSelector, kRightSelector})
            EXPECT_EQ(rmi->visible(p), !c.lit) << at << " " << p;
        EXPECT_EQ(window_shown(kLitDme1Tenths), c.lit) << at;
        EXPECT_EQ(window_shown(kDme1Tenths), !c.lit) << at;
        EXPECT_EQ(rmi->visible(kPowerOffFlag), c.flag) << at;
    }
}

TEST_F(Rmi, IgnoresServicesItDoesNotHandle) {
    install();
    rmi->refresh();
    host.clear_logs();
    // Taken after install and refresh, so the final comparison counts only what the ignored
    // services might play.
    const int plays = sound_ops(kOpPlay, kDoubleClick);
    for (int32_t s : {0, 1, 3, 6, 15, 99}) rmi->send(s);
    EXPECT_TRUE(host.service_calls().empty());
    EXPECT_EQ(sound_ops(kOpPlay, kDoubleClick), plays);
}

// ------------------------------------------------------------ second ADF

class RmiSecondAdf : public testing_support::Adf2Variants {
  protected:
    host::Gauge* rmi = nullptr;
    // Display power and the DME signals are not set here, as these tests read only the second
    // needle, its knob and the library's counters.
    void install() {
        host.set(SimVar::PanelPower, 1);
        rmi = host.install("rmi");
        ASSERT_NE(rmi, nullptr);
    }
};

TEST_P(RmiSecondAdf, Needle2OnTheSecondAdfFollowsTheLibrary) {
    install();
    // Some variants of the library lack the function, and then no call may be counted.
    EXPECT_EQ(rx.calls[kAdf2Activate], has(kAdf2Activate) ? 1 : 0);
    rmi->click_child(kRightKnob);
    rx.signal = 1;
    rx.bearing_mag_relative = 30;
    rmi->refresh();
    EXPECT_FALSE(rmi->visible(kRightKnobVor));
    // The needle needs both the signal and the bearing function. With both, 30 less 90 gives -60;
    // if either is missing it rests at 0, as it does without a station.
    const bool heard = has(kAdf2Signal) && has(kAdf2BearingMagRelative);
    EXPECT_EQ(rmi->value(kNeedle2), heard ? -60.0 : 0.0);
    EXPECT_EQ(rmi->value(kLitNeedle2), heard ? -60.0 : 0.0);
    // No station: the needle lies at 0 and the bearing is not asked for.
    rx.signal = 0;
    const int asked = rx.calls[kAdf2BearingMagRelative];
    rmi->refresh();
    EXPECT_EQ(rmi->value(kNeedle2), 0.0);
    EXPECT_EQ(rx.calls[kAdf2BearingMagRelative], asked);
    // Back on VOR the library is not consulted.
    rmi->click_child(kRightKnob);
    // A VOR bearing of 90 also puts the needle at 0, the same as no station, so the unchanged
    // signal count is what shows that the library was left alone.
    const int signals = rx.calls[kAdf2Signal];
    host.set(SimVar::RmiNeedle2VorBearing, 90);
    rmi->refresh();
    EXPECT_EQ(rmi->value(kNeedle2), 0.0);
    EXPECT_EQ(rx.calls[kAdf2Signal], signals);
}

TEST_P(RmiSecondAdf, RemovalReleasesTheLibraryAndTheSound) {
    install();
    rmi->refresh();
    rmi->remove();
    // Deactivation is expected only from the variant that has every function, but the library must
    // be unmapped and the click sound unloaded whichever variant was loaded.
    EXPECT_EQ(rx.calls[kAdf2Deactivate], GetParam() == Adf2Library::kEvery ? 1 : 0);
    EXPECT_EQ(rx.mapped, 0);
    EXPECT_EQ(sound_ops(kOpUnload, kDoubleClick), 1);
}

INSTANTIATE_FOR_EACH_ADF2_LIBRARY(RmiSecondAdf);

}  // namespace
