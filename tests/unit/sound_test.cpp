// Sound slots over the recording stand-in library: load, play with one
// reload, stop if playing, release.
#include <gtest/gtest.h>

#include <vector>

#include "sound/sound.h"
#include "sound/stand_in/fssound_stand_in.h"

namespace {

std::vector<FsSoundCall> calls() {
    std::vector<FsSoundCall> out(fssound_stand_in_call_count());
    for (int i = 0; i < static_cast<int>(out.size()); ++i) fssound_stand_in_call(i, &out[i]);
    return out;
}
std::vector<int> ops() {
    std::vector<int> out;
    for (auto& c : calls()) out.push_back(c.op);
    return out;
}

class SoundSlotTest : public ::testing::Test {
  protected:
    void SetUp() override { fssound_stand_in_reset(); }
    sound::SoundSlot slot = sound::slot("Sound\\Jetpanel_ding.wav");
};

TEST_F(SoundSlotTest, LoadStoresTheResultWhateverTheSlotHeld) {
    slot.loaded = 7;
    sound::load_sound(slot);
    EXPECT_EQ(slot.loaded, 1);
    EXPECT_NE(slot.handle, 0u);
    fssound_stand_in_set_load_result("Sound\\Jetpanel_ding.wav", 0);
    sound::load_sound(slot);
    EXPECT_EQ(slot.loaded, 0);
}

// Every gauge that plays a file loads its shared slot at install and
// releases it at removal: the library holds one sound for the slot, never
// one for each gauge that ever loaded it.
TEST_F(SoundSlotTest, SharedSlotHoldsOneSoundOfTheLibraryAndNoneOnceReleased) {
    sound::load_sound(slot);  // the first gauge
    const uint32_t first = slot.handle;
    sound::load_sound(slot);  // a second gauge of the same file
    EXPECT_EQ(fssound_stand_in_live_handles(), 1);
    EXPECT_NE(slot.handle, first);
    EXPECT_EQ(slot.loaded, 1);
    sound::unload_sound(slot);  // both gauges removed
    EXPECT_EQ(slot.handle, 0u);
    sound::unload_sound(slot);
    EXPECT_EQ(fssound_stand_in_live_handles(), 0);
    EXPECT_EQ(slot.handle, 0u);
}

TEST_F(SoundSlotTest, PlayMakesTheSettingsCallFirst) {
    sound::load_sound(slot);
    fssound_stand_in_clear_calls();
    sound::play_sound(slot, sound::setting_a(10000));
    auto c = calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].op, kOpSettingA);
    EXPECT_EQ(c[0].value, 10000);
    EXPECT_EQ(c[1].op, kOpPlay);
    EXPECT_EQ(c[1].value, 0);
}

TEST_F(SoundSlotTest, UnloadedSlotDoesNothing) {
    fssound_stand_in_set_load_result("Sound\\Jetpanel_ding.wav", 0);
    sound::load_sound(slot);
    fssound_stand_in_reset();
    sound::play_sound(slot, sound::setting_b(2000));
    sound::stop_sound(slot);
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundSlotTest, ReleasedHandleReloadsOnceAndPlays) {
    sound::load_sound(slot);
    sound::unload_sound(slot);  // another gauge released the shared slot
    EXPECT_EQ(slot.loaded, 1);   // release leaves the flag alone
    fssound_stand_in_reset();
    sound::play_sound(slot);
    EXPECT_EQ(ops(), (std::vector<int>{kOpPlay, kOpLoad, kOpPlay}));
    auto c = calls();
    EXPECT_EQ(c[2].handle, slot.handle);
}

TEST_F(SoundSlotTest, FailedReloadSilencesTheSlot) {
    sound::load_sound(slot);
    sound::unload_sound(slot);
    fssound_stand_in_set_load_result("Sound\\Jetpanel_ding.wav", 0);
    fssound_stand_in_reset();
    fssound_stand_in_set_load_result("Sound\\Jetpanel_ding.wav", 0);
    sound::play_sound(slot);
    EXPECT_EQ(ops(), (std::vector<int>{kOpPlay, kOpLoad}));
    EXPECT_EQ(slot.loaded, 0);
    sound::play_sound(slot);
    EXPECT_EQ(ops().size(), 2u);  // silent from now on
}

TEST_F(SoundSlotTest, StopOnlyWhilePlaying) {
    sound::load_sound(slot);
    fssound_stand_in_clear_calls();
    sound::stop_sound(slot);
    EXPECT_EQ(ops(), (std::vector<int>{kOpIsPlaying}));
    fssound_stand_in_set_playing(slot.handle, 1);
    sound::stop_sound(slot);
    EXPECT_EQ(ops(), (std::vector<int>{kOpIsPlaying, kOpIsPlaying, kOpStop}));
}

TEST_F(SoundSlotTest, SettingsCallAloneOnlyWhileLoadedAndNeverPlays) {
    sound::load_sound(slot);
    fssound_stand_in_clear_calls();
    sound::adjust_sound(slot, sound::setting_b(2000));
    sound::adjust_sound(slot, sound::setting_c(-1500));
    auto c = calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].op, kOpSettingB);
    EXPECT_EQ(c[0].value, 2000);
    EXPECT_EQ(c[1].op, kOpSettingC);
    EXPECT_EQ(c[1].value, -1500);
    EXPECT_EQ(c[1].handle, slot.handle);
    slot.loaded = 0;
    fssound_stand_in_clear_calls();
    sound::adjust_sound(slot, sound::setting_c(-1500));
    EXPECT_TRUE(calls().empty());
}

}  // namespace
