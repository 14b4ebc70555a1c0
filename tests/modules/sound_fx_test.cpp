// The two sound-effect modules as the host drives them, with whatever
// DirectSound the platform has (the stand-in natively, the real one under
// Wine): they install, play on click, refresh and are killed without a
// contract breach, and carry their sounds in the delivered formats.
#include <cstring>

#include "frame/gauge_frame.h"
#include "modules/sound_fx/riff_reader.h"
#include "platform/win32_api.h"
#include "support/module_test.h"
#if !defined(_WIN32)
#include "platform/dsound_control.h"
#endif

namespace {
using namespace gauge;
using testing_support::ModuleTest;

struct Format {
    uint16_t tag, channels;
    uint32_t rate, bytes_per_second;
    uint16_t align, bits;
};
Format format_of(const sound_fx::RiffWave& w) {
    Format f{};
    std::memcpy(&f, w.format, sizeof f);
    return f;
}

class SoundFxModules : public ModuleTest {
  protected:
    // The module's sound resource, parsed within the size the module gives for it.
    bool wave(const char* name, LPCSTR type, sound_fx::RiffWave* w) {
        HMODULE m = static_cast<HMODULE>(host.module_handle());
        HRSRC r = FindResourceA(m, name, type);
        if (r == nullptr) return false;
        HGLOBAL g = LoadResource(m, r);
        const void* image = g ? LockResource(g) : nullptr;
        return image != nullptr && sound_fx::parse_riff_wave(image, SizeofResource(m, r), w);
    }
};

TEST_F(SoundFxModules, AttendantCallCarriesItsChimeAndRunsALifecycle) {
    host::Gauge* g = install("attendant_chime", "Attendant Call");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(host.gauge_names(), std::vector<std::string>{"Attendant Call"});
    auto* h = static_cast<GaugeHeader610*>(g->header());
    EXPECT_EQ(h->version, 0x262u);
    EXPECT_EQ(h->size_mm, 89u);
    EXPECT_EQ(g->chain_length(), 2u);
    EXPECT_EQ(g->at(1).record->image_flags, kTransparent | kErase | kBright);
    EXPECT_EQ(g->at(0).record->failures[0].key, 1u);
    EXPECT_EQ(g->at(1).record->failures[0].action, 2u);
    ASSERT_EQ(g->children().size(), 1u);
    EXPECT_EQ(g->mouse_list()[0].help_id, 42003u);
    EXPECT_EQ(g->children()[0]->cursor, kCursorHand);

    sound_fx::RiffWave w;
    ASSERT_TRUE(wave("SIGN", "WAVE", &w));
    Format f = format_of(w);
    EXPECT_EQ(f.tag, 1);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.rate, 22050u);
    EXPECT_EQ(f.bits, 8);
    EXPECT_EQ(w.data_length, 17251u);

    host.set(SimVar::TickCounter, 500);
    g->refresh();
    EXPECT_EQ(g->value(1), -1.0);
    ASSERT_TRUE(g->click(15, 55));
    EXPECT_EQ(g->last_mouse_result(), 0);
    g->refresh(3);
    EXPECT_EQ(g->value(1), 0.0);
    g->click(15, 55);  // again while the chime may still sound
    host.set(SimVar::TickCounter, 580);
    g->refresh();
    EXPECT_EQ(g->value(1), -1.0);
    host.clear_logs();
    g->remove();
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kMouseListUnregister, kElementListKill}));
    // Installed again after a kill, the sound starts up afresh.
    host::Gauge* again = host.install("Attendant Call");
    ASSERT_NE(again, nullptr);
    again->click(15, 55);
    again->refresh();
    again->remove();
}

TEST_F(SoundFxModules, TurbopropMasterCarriesItsSoundsAndRunsALifecycle) {
    host::Gauge* g = install("turboprop_master", "Turboprop Master Switch");
    ASSERT_NE(g, nullptr);
    auto* h = static_cast<GaugeHeader610*>(g->header());
    EXPECT_EQ(h->version, 0x262u);
    EXPECT_EQ(h->size_mm, 100u);
    EXPECT_EQ(g->chain_length(), 4u);
    EXPECT_TRUE(g->hidden(1));
    EXPECT_TRUE(g->hidden(2));
    EXPECT_TRUE(g->visible(3));
    ASSERT_EQ(g->children().size(), 2u);

    struct Expect {
        const char* name;
        uint16_t channels, bits;
        uint32_t rate, bytes;
    } sounds[] = {{"MASTER", 1, 8, 22050, 3527}, {"DAMPROP", 2, 16, 44100, 69656}, {"GPUCRASH", 1, 16, 22050, 274108}};
    for (auto& s : sounds) {
        SCOPED_TRACE(s.name);
        sound_fx::RiffWave w;
        ASSERT_TRUE(wave(s.name, MAKEINTRESOURCEA(10), &w));
        Format f = format_of(w);
        EXPECT_EQ(f.tag, 1);
        EXPECT_EQ(f.channels, s.channels);
        EXPECT_EQ(f.bits, s.bits);
        EXPECT_EQ(f.rate, s.rate);
        EXPECT_EQ(f.align, s.channels * s.bits / 8);
        EXPECT_EQ(w.data_length, s.bytes);
    }

    int32_t batt = 3;
    host.publish("batt1_on", &batt);
    host.reload();
    g = host.install("Turboprop Master Switch");
    ASSERT_NE(g, nullptr);
    host.set(SimVar::TickCounter, 10);
    host.set(SimVar::Engine2SoundCautionInput, 500);
    g->refresh();
    EXPECT_EQ(batt, 0);
    ASSERT_TRUE(g->click(60, 45));  // down from the centre: ground power
    host.set(SimVar::IndicatedAirspeedKnots, 30);
    g->refresh();
    EXPECT_EQ(batt, 1);
    EXPECT_TRUE(g->visible(1));
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x101C8, 0x100B9}));
    host.set(SimVar::IndicatedAirspeedKnots, 0);
    host.set(SimVar::Engine2SoundCautionInput, 0);  // the propeller sound stops
    host.clear_logs();
    for (int t = 11; t <= 30; ++t) {
        host.set(SimVar::TickCounter, t);
        g->refresh();
    }
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x100D8}));
    ASSERT_TRUE(g->click(60, 20));  // up
    ASSERT_TRUE(g->click(60, 20));  // centre
    g->refresh();
    EXPECT_EQ(batt, 0);
    EXPECT_TRUE(g->visible(3));
    g->remove();
}

#if !defined(_WIN32)
// Over the DirectSound stand-in (the native modules, and the real .gau files
// through the emulator's loader): a lost buffer restored while Lock is
// refused holds whatever the device left in it. The next click must refill
// it before it plays, though the buffer is no longer reported lost.
TEST_F(SoundFxModules, ABufferRestoredButNotRefilledIsRefilledBeforeItPlays) {
    struct Case {
        const char* module;
        const char* gauge;
        const char* sound;
        LPCSTR type;
        int x, y;  // a click that plays the sound
    } cases[] = {
        {"attendant_chime", "Attendant Call", "SIGN", "WAVE", 15, 55},
        {"turboprop_master", "Turboprop Master Switch", "MASTER", MAKEINTRESOURCEA(10), 60, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        dsound_reset();
        host::Gauge* g = install(c.module, c.gauge);
        ASSERT_NE(g, nullptr);
        sound_fx::RiffWave w;
        ASSERT_TRUE(wave(c.sound, c.type, &w));
        int32_t buffer = 0;
        DsObjectInfo info{};
        for (int32_t id = 1; id <= dsound_object_count(); ++id)
            if (dsound_object(id, &info) && info.kind == kDsSecondary && info.bytes == w.data_length) buffer = id;
        ASSERT_NE(buffer, 0);

        dsound_lose_buffers();
        dsound_fail_lock(DSERR_GENERIC);
        ASSERT_TRUE(g->click(c.x, c.y));  // restored, not refilled: silent
        ASSERT_TRUE(dsound_object(buffer, &info));
        EXPECT_FALSE(info.lost);
        EXPECT_EQ(info.playing, 0);
        EXPECT_NE(std::memcmp(info.contents, w.data, w.data_length), 0) << "the stand-in kept the samples";

        dsound_fail_lock(0);
        dsound_clear_calls();
        ASSERT_TRUE(g->click(c.x, c.y));
        ASSERT_TRUE(dsound_object(buffer, &info));
        EXPECT_EQ(info.playing, 1);
        EXPECT_EQ(info.unfilled_plays, 0) << "played what the device left in the buffer";
        EXPECT_EQ(std::memcmp(info.contents, w.data, w.data_length), 0);
        int plays = 0;
        for (int32_t i = 0; i < dsound_call_count(); ++i) {
            DsCall call{};
            dsound_call(i, &call);
            plays += call.op == kDsPlay && call.object == buffer && call.result == DS_OK;
        }
        EXPECT_EQ(plays, 1);
        g->remove();
        host.unload();
    }
    dsound_reset();
}
#endif

}  // namespace
