// The two ADF receiver heads through the host emulator: adf1 reading and
// tuning the host's ADF, adf2 tuning the second receiver of the outside
// library, once with each stand-in of that library.
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "support/adf2_library.h"

namespace {
using namespace gauge;
using testing_support::Adf2Library;
using testing_support::JetpanelWithAdf2;
using testing_support::sound_ops;

// The doubled backslashes are single ones in the string. The tests pass this path to sound_ops to
// count loads, plays and unloads of this one sound, and to fssound_stand_in_handle_of to find its
// handle.
constexpr const char* kRotaryClick = "Sound\\Jetpanel_rotary_click.wav";

// Chain positions and knob rectangles (children, left to right).
constexpr uint32_t kLitFace = 1;
// Each set of five drums runs from the tenths to the thousands, so drum i of a set sits at its
// tenths position + i. Unlit drums take 2 to 6 and lit ones 7 to 11; with position 0 and the lit
// face at 1 that makes the chain of 12.
constexpr uint32_t kUnlitTenths = 2, kUnlitThousands = 6;
constexpr uint32_t kLitTenths = 7, kLitThousands = 11;
// The order is that of the child rectangles, because the value goes straight to click_child as an
// index: kFineUp is 3, the child at x = 69 + 3 x 10 = 99. Reordering the names would click other
// knobs.
enum Knob { kHundredsDown, kTensDown, kFineDown, kFineUp, kTensUp, kHundredsUp };

// The five drums, thousands first, as the host last drew them.
std::string drums(host::Gauge* g, uint32_t tenths_position) {
    std::string s;
    // p is unsigned, so for a set starting at position 0 the step below 0 wraps to a huge number
    // that still passes p >= 0; the second condition ends the loop then.
    for (uint32_t p = tenths_position + 4; p >= tenths_position && p <= tenths_position + 4; --p) {
        // The cast cuts a drum standing between two digits down to the lower one. A value above 9
        // gives a character that is no digit, so the comparison with the expected text fails.
        s += static_cast<char>('0' + static_cast<int>(g->value(p, host::kY)));
        // The units drum is one above the tenths, and the point follows it: 0, 3, 4, 5, the point
        // and 5 give "0345.5".
        if (p == tenths_position + 1) s += '.';
    }
    return s;
}

class Adf1 : public JetpanelWithAdf2 {
  protected:
    host::Gauge* adf1 = nullptr;
    void SetUp() override {
        start(Adf2Library::kEvery);
        host.set(SimVar::PanelPower, 1);
        adf1 = host.install("adf1");
        ASSERT_NE(adf1, nullptr);
    }
    // The frequency is split over two BCD words: adf holds hundreds, tens and units, while
    // extended holds the thousands in its third digit and the tenths in its last. 1699.5 is
    // therefore tune(0x699, 0x105).
    void tune(uint32_t adf, uint32_t extended) {
        host.set_u32(SimVar::AdfFrequencyBcd, adf);
        host.set_u32(SimVar::AdfExtendedFrequencyBcd, extended);
    }
};

TEST_F(Adf1, ElementsMouseAreasAndHeaderAsTheHostReadsThem) {
    auto* h = static_cast<GaugeHeader700*>(adf1->header());
    EXPECT_EQ(h->version, kVersion700);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_NE(h->callback, nullptr);
    ASSERT_EQ(adf1->chain_length(), 12u);
    const auto* face = adf1->at(kLitFace).record;
    EXPECT_EQ(face->bitmap_id, 5507u);
    // The hidden bit is masked out so that the check holds whether or not the face is shown at
    // this moment.
    EXPECT_EQ(face->image_flags & ~kHidden, 0x7u);
    ASSERT_NE(face->failures, nullptr);
    EXPECT_EQ(face->failures[0].key, 20u);
    EXPECT_EQ(face->failures[1].key, 21u);
    EXPECT_EQ(face->failures[2].key, 5u);
    EXPECT_EQ(face->failures[3].key, 0u);
    // Listed from the tenths, so x falls from right to left. The two outer drums read the extended
    // word and the three between them the plain one, the same split as in tune.
    const int32_t xs[] = {121, 104, 92, 80, 68};
    const SimVar sources[] = {SimVar::AdfExtendedFrequencyBcd, SimVar::AdfFrequencyBcd, SimVar::AdfFrequencyBcd,
                              SimVar::AdfFrequencyBcd, SimVar::AdfExtendedFrequencyBcd};
    for (uint32_t i = 0; i < 5; ++i) {
        for (uint32_t p : {kUnlitTenths + i, kLitTenths + i}) {
            auto* m = reinterpret_cast<MovingImage700*>(adf1->at(p).record);
            EXPECT_EQ(m->header.bitmap_id, 5466u);
            EXPECT_EQ(m->header.x, xs[i]);
            EXPECT_EQ(m->header.y, 13);
            EXPECT_EQ(m->y_source.id, static_cast<uint32_t>(sources[i]));
            EXPECT_EQ(m->y_min, 0.0);
            EXPECT_EQ(m->y_max, 9.0);
        }
        EXPECT_EQ(adf1->at(kUnlitTenths + i).record->failures, nullptr);
        EXPECT_NE(adf1->at(kLitTenths + i).record->failures, nullptr);
    }
    const auto children = adf1->children();
    ASSERT_EQ(children.size(), 6u);
    const int32_t cursors[] = {2, 5, 2, 1, 5, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(children[i]->x, 69 + 10 * i);
        EXPECT_EQ(children[i]->y, 40);
        EXPECT_EQ(children[i]->width, 10);
        EXPECT_EQ(children[i]->height, 44);
        EXPECT_EQ(children[i]->cursor, cursors[i]);
        EXPECT_EQ(children[i]->mouse_flags, 0x20200000u);
    }
}

TEST_F(Adf1, DrumsShowTheHostFrequency) {
    struct Case {
        uint32_t adf, extended;
        const char* shown;
    };
    const Case cases[] = {
        {0x345, 0x005, "0345.5"}, {0x050, 0x100, "1050.0"}, {0x699, 0x105, "1699.5"}, {0x200, 0x000, "0200.0"},
    };
    for (const Case& c : cases) {
        tune(c.adf, c.extended);
        adf1->refresh();
        // Both sets are compared after each refresh although the lights show only one of them: the
        // hidden drums must follow the frequency too.
        EXPECT_EQ(drums(adf1, kUnlitTenths), c.shown);
        EXPECT_EQ(drums(adf1, kLitTenths), c.shown);
    }
    EXPECT_EQ(rx.loads, 0);  // the host's ADF needs no library
}

TEST_F(Adf1, EachClickSendsTheWholeSteppedFrequencyAndClicks) {
    struct Case {
        const char* what;
        uint32_t adf, extended;
        Knob knob;
        uint32_t sent_adf, sent_extended;
    };
    // The first word sent has one more digit than the one read, a trailing 0: hundreds up from
    // 950.0 gives 1050.0, sent as 0x0500 and 0x100. Only the hundreds carry into the thousands,
    // and they stop at 2 and 16. Tens and fine steps wrap within their own digits, so 1050.0 fine
    // down becomes 1059.5, sent as 0x0590 and 0x105.
    const Case cases[] = {
        {"950.0 hundreds up", 0x950, 0x000, kHundredsUp, 0x0500, 0x100},
        {"1050.0 hundreds down", 0x050, 0x100, kHundredsDown, 0x9500, 0x000},
        {"1650.5 hundreds up stays", 0x650, 0x105, kHundredsUp, 0x6500, 0x105},
        {"250.0 hundreds down stays", 0x250, 0x000, kHundredsDown, 0x2500, 0x000},
        {"345.5 fine up", 0x345, 0x005, kFineUp, 0x3460, 0x000},
        {"346.0 fine down", 0x346, 0x000, kFineDown, 0x3450, 0x005},
        {"349.5 fine up", 0x349, 0x005, kFineUp, 0x3400, 0x000},
        {"395.0 tens up", 0x395, 0x000, kTensUp, 0x3050, 0x000},
        {"305.0 tens down", 0x305, 0x000, kTensDown, 0x3950, 0x000},
        {"1050.0 fine down", 0x050, 0x100, kFineDown, 0x0590, 0x105},
    };
    int clicks = 0;
    for (const Case& c : cases) {
        tune(c.adf, c.extended);
        // Cleared for each case so that the three events belong to this click alone. The sound
        // count is not taken afresh: it is compared once at the end with all clicks, including
        // those that left the frequency at its stop.
        host.clear_logs();
        adf1->click_child(c.knob);
        ++clicks;
        EXPECT_EQ(adf1->last_mouse_result(), 0);
        const auto& k = host.key_events();
        ASSERT_EQ(k.size(), 3u) << c.what;
        EXPECT_EQ(k[0].id, static_cast<uint32_t>(KeyEvent::AdfFrequencySet)) << c.what;
        EXPECT_EQ(k[1].id, static_cast<uint32_t>(KeyEvent::AdfFrequencySetAlt)) << c.what;
        EXPECT_EQ(k[2].id, static_cast<uint32_t>(KeyEvent::AdfExtendedFrequencySet)) << c.what;
        EXPECT_EQ(k[0].value, c.sent_adf) << c.what;
        EXPECT_EQ(k[1].value, c.sent_adf) << c.what;
        EXPECT_EQ(k[2].value, c.sent_extended) << c.what;
    }
    EXPECT_EQ(sound_ops(kOpPlay, kRotaryClick), clicks);
}

TEST_F(Adf1, PanelLightsExactlyOnWithPowerLightTheHead) {
    struct Case {
        double lights, power;
        bool lit;
    };
    // The lights must be exactly 1.0, as 0.5 leaves the head unlit, while for the power anything
    // above zero will do, such as 0.01.
    for (const Case& c : {Case{1.0, 1, true}, Case{0.5, 1, false}, Case{1.0, 0, false}, Case{0, 1, false},
                          Case{1.0, 0.01, true}}) {
        host.set(SimVar::PanelLights, c.lights);
        host.set(SimVar::PanelPower, c.power);
        adf1->refresh();
        EXPECT_EQ(adf1->visible(kLitFace), c.lit) << c.lights << " " << c.power;
        for (uint32_t p = kUnlitTenths; p <= kUnlitThousands; ++p) EXPECT_EQ(adf1->visible(p), !c.lit) << p;
        for (uint32_t p = kLitTenths; p <= kLitThousands; ++p) EXPECT_EQ(adf1->visible(p), c.lit) << p;
        EXPECT_TRUE(adf1->visible(0));
    }
}

TEST_F(Adf1, TheRotaryClickLoadsAtInstallReloadsOnceAndIsReleasedAtRemoval) {
    EXPECT_EQ(sound_ops(kOpLoad, kRotaryClick), 1);
    // Another gauge's release left the slot flagged loaded with its handle gone.
    fssound_stand_in_set_play_result(fssound_stand_in_handle_of(kRotaryClick), 0);
    tune(0x345, 0);
    adf1->click_child(kFineUp);
    // The play on the old handle was refused, so the click loaded the file a second time and
    // played that. The refused play is not counted, and removal unloads once, for the one handle
    // still held.
    EXPECT_EQ(sound_ops(kOpLoad, kRotaryClick), 2);
    EXPECT_EQ(sound_ops(kOpPlay, kRotaryClick), 1);  // on the new handle
    adf1->remove();
    EXPECT_EQ(sound_ops(kOpUnload, kRotaryClick), 1);
}

TEST_F(Adf1, IgnoresServicesItDoesNotHandle) {
    adf1->refresh();
    host.clear_logs();
    for (int32_t s : {0, 1, 3, 6, 15, 99}) adf1->send(s);
    EXPECT_TRUE(host.key_events().empty());
    EXPECT_TRUE(host.service_calls().empty());
}

// ------------------------------------------------------------ adf2

class Adf2 : public testing_support::Adf2Variants {
  protected:
    host::Gauge* adf2 = nullptr;
    // Called from the test body, and twice in the removal test, where adf2 then points to the new
    // gauge. An ASSERT failing in here leaves only this helper, not the test that called it.
    void install() {
        host.set(SimVar::PanelPower, 1);
        adf2 = host.install("adf2");
        ASSERT_NE(adf2, nullptr);
    }
    void click(Knob k, int times = 1) {
        for (int i = 0; i < times; ++i) adf2->click_child(k);
    }
    // What the drums show after the library was told the frequency.
    std::string shown() {
        // The drum values are those of the last drawing, so a refresh has to come before they are
        // read.
        adf2->refresh();
        return drums(adf2, kUnlitTenths);
    }
};

TEST_P(Adf2, InstallActivatesTheReceiverAndHandsItTheFrequency) {
    install();
    EXPECT_EQ(rx.loads, has(kAdf2Activate) ? 1 : 0);
    EXPECT_EQ(rx.calls[kAdf2Activate], has(kAdf2Activate) ? 1 : 0);
    EXPECT_EQ(rx.calls[kAdf2SetFrequency], has(kAdf2SetFrequency) ? 1 : 0);
    // The library takes tenths: the starting frequency 364.0 is handed over as 3640.
    EXPECT_EQ(rx.last_set_frequency, has(kAdf2SetFrequency) ? 3640 : 0);
    // The drums show what the library reports: its echo, or 0 without an answer.
    EXPECT_EQ(shown(), has(kAdf2Frequency) ? "0364.0" : "0000.0");
    EXPECT_EQ(drums(adf2, kLitTenths), has(kAdf2Frequency) ? "0364.0" : "0000.0");
    EXPECT_EQ(sound_ops(kOpLoad, kRotaryClick), 1);
}

TEST_P(Adf2, KnobTunesItsOwnPartsAndHandsEachStepToTheLibrary) {
    install();
    struct Step {
        Knob knob;
        int times;
        uint32_t tenths;
    };
    // The steps build on each other, starting from 364.0, so the order matters. Thirteen hundreds
    // up take 390.0 to 1690.0.
    const Step steps[] = {
        {kFineDown, 8, 3600},   // 364.0 down to 360.0
        {kTensUp, 3, 3900},     // 390.0
        {kTensUp, 1, 3000},     // the tens wrap: 300.0
        {kFineDown, 1, 3095},   // 309.5
        {kFineUp, 1, 3000},     // back to 300.0
        {kTensDown, 1, 3900},   // 390.0
        {kHundredsUp, 13, 16900},  // stops at 1600s: 1690.0
        {kHundredsUp, 1, 16900},
        {kHundredsDown, 20, 2900},  // stops at 200s: 290.0
        {kFineUp, 20, 2900},        // twenty half steps: once round the ten
    };
    int clicks = 0;
    for (const Step& s : steps) {
        click(s.knob, s.times);
        clicks += s.times;
        if (has(kAdf2SetFrequency)) {
            EXPECT_EQ(rx.last_set_frequency, static_cast<int32_t>(s.tenths));
        }
        // Takes the tenths apart digit by digit: 16900 gives 1, 6, 9, 0, the point and 0, which is
        // "1690.0".
        const std::string expected = has(kAdf2Frequency)
            ? std::to_string(s.tenths / 10000) + std::to_string(s.tenths / 1000 % 10) +
                  std::to_string(s.tenths / 100 % 10) + std::to_string(s.tenths / 10 % 10) + "." +
                  std::to_string(s.tenths % 10)
            : "0000.0";
        EXPECT_EQ(shown(), expected);
    }
    // One call comes from the installation and one from each click, also from clicks at a stop
    // that change nothing: 69 clicks make 70 calls.
    EXPECT_EQ(rx.calls[kAdf2SetFrequency], has(kAdf2SetFrequency) ? 1 + clicks : 0);
    EXPECT_EQ(sound_ops(kOpPlay, kRotaryClick), clicks);
    EXPECT_TRUE(host.key_events().empty());  // the host's own ADF is left alone
}

TEST_P(Adf2, RemovalReleasesTheLibraryAndTheSound) {
    install();
    adf2->refresh();
    adf2->remove();
    // Deactivated only when every export was bound; freed in every case.
    EXPECT_EQ(rx.calls[kAdf2Deactivate], GetParam() == Adf2Library::kEvery ? 1 : 0);
    EXPECT_EQ(rx.mapped, 0);
    EXPECT_FALSE(testing_support::adf2_library_loaded());
    EXPECT_EQ(sound_ops(kOpUnload, kRotaryClick), 1);
    // Installed again: bound and activated afresh, the frequency kept.
    const int loads = rx.loads;
    install();
    EXPECT_EQ(rx.loads, loads + (has(kAdf2Activate) ? 1 : 0));
    // The counter runs on through the removal, so 2 means one activation for each installation.
    EXPECT_EQ(rx.calls[kAdf2Activate], has(kAdf2Activate) ? 2 : 0);
    EXPECT_EQ(rx.last_set_frequency, has(kAdf2SetFrequency) ? 3640 : 0);
}

TEST_P(Adf2, PanelLightsSwitchTheLitSet) {
    install();
    host.set(SimVar::PanelLights, 1.0);
    adf2->refresh();
    EXPECT_TRUE(adf2->visible(kLitFace));
    EXPECT_TRUE(adf2->visible(kLitThousands));
    EXPECT_FALSE(adf2->visible(kUnlitThousands));
    host.set(SimVar::PanelLights, 0.5);
    adf2->refresh();
    EXPECT_FALSE(adf2->visible(kLitFace));
    EXPECT_FALSE(adf2->visible(kLitTenths));
    EXPECT_TRUE(adf2->visible(kUnlitTenths));
}

INSTANTIATE_FOR_EACH_ADF2_LIBRARY(Adf2);

}  // namespace
