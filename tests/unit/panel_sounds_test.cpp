// The main panel's seventeen sound files, as the build makes them and as the
// package carries them: each a PCM WAVE file the sound library can play (a
// RIFF header, a format chunk saying PCM, a data chunk of whole sample
// frames), of a length that suits what it is, and not silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "modules/sound_fx/riff_reader.h"

namespace {

struct PanelSound {
    const char* file;  // as the panel's sound slots name it, below "Sound\"
    double min_seconds, max_seconds;
};

// The ten effects, then the seven callouts of the ground proximity warning.
const PanelSound kSounds[] = {
    {"Jetpanel_solenoid.wav", 0.1, 1.0},      {"Jetpanel_toggle_light.wav", 0.02, 0.5},
    {"Jetpanel_ap_disc.wav", 1.0, 4.0},       {"Jetpanel_landing.wav", 0.05, 0.8},
    {"Jetpanel_alt_alert.wav", 0.4, 3.0},     {"Jetpanel_ding_dong.wav", 0.6, 3.0},
    {"Jetpanel_ding.wav", 0.3, 2.0},          {"Jetpanel_horn.wav", 0.5, 3.0},
    {"Jetpanel_double_click.wav", 0.08, 0.6}, {"Jetpanel_rotary_click.wav", 0.01, 0.3},
    {"jetpanel_too_low_gear.wav", 0.5, 4.0},  {"jetpanel_too_low_terrain.wav", 0.5, 4.0},
    {"jetpanel_pull_up.wav", 0.5, 4.0},       {"jetpanel_glideslope.wav", 0.4, 3.0},
    {"jetpanel_windshear.wav", 1.0, 6.0},     {"jetpanel_minimums.wav", 0.3, 3.0},
    {"jetpanel_dont_sink.wav", 0.6, 4.0},
};

std::vector<uint8_t> read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Checks one file; returns what is wrong with it, empty when nothing.
std::string check(const std::string& path, const PanelSound& s) {
    const std::vector<uint8_t> bytes = read(path);
    if (bytes.empty()) return "missing or empty";
    sound_fx::RiffWave wave;
    if (!sound_fx::parse_riff_wave(bytes.data(), bytes.size(), &wave)) return "not a RIFF WAVE file with fmt and data";
    if (sound_fx::riff_u32(bytes.data() + 4) + 8 != bytes.size()) return "RIFF length does not match the file";
    if (wave.format_length < 16) return "format chunk too short";
    const uint16_t tag = u16(wave.format), channels = u16(wave.format + 2), align = u16(wave.format + 12),
                   bits = u16(wave.format + 14);
    const uint32_t rate = sound_fx::riff_u32(wave.format + 4), byte_rate = sound_fx::riff_u32(wave.format + 8);
    if (tag != 1) return "not PCM (format tag " + std::to_string(tag) + ")";
    if (channels < 1 || channels > 2) return "channels " + std::to_string(channels);
    if (bits != 8 && bits != 16) return "bits " + std::to_string(bits);
    if (rate != 11025 && rate != 22050 && rate != 44100) return "rate " + std::to_string(rate);
    if (align != channels * bits / 8 || byte_rate != rate * align) return "block align or byte rate inconsistent";
    if (wave.data_length == 0 || wave.data_length % align != 0) return "data is not whole sample frames";
    const double seconds = static_cast<double>(wave.data_length) / byte_rate;
    if (seconds < s.min_seconds || seconds > s.max_seconds)
        return "lasts " + std::to_string(seconds) + " s, expected " + std::to_string(s.min_seconds) + ".." +
               std::to_string(s.max_seconds);
    // Loudness of the first channel, full scale 1.
    double sum = 0, peak = 0;
    const uint32_t frames = wave.data_length / align;
    for (uint32_t i = 0; i < frames; ++i) {
        const uint8_t* p = wave.data + static_cast<size_t>(i) * align;
        const double v = bits == 8 ? (p[0] - 128) / 128.0 : static_cast<int16_t>(u16(p)) / 32768.0;
        sum += v * v;
        peak = std::max(peak, std::fabs(v));
    }
    const double rms = std::sqrt(sum / frames);
    if (peak < 0.25 || rms < 0.01) return "nearly silent (peak " + std::to_string(peak) + ", rms " + std::to_string(rms) + ")";
    return "";
}

TEST(PanelSounds, EveryFileIsPlayablePcmOfItsLengthAndAudible) {
    for (const PanelSound& s : kSounds) {
        SCOPED_TRACE(s.file);
        EXPECT_EQ(check(std::string(GAUGE_PANEL_SOUND_DIR) + "/" + s.file, s), "");
    }
}

TEST(PanelSounds, ThePackageCarriesTheSameFilesWhenBuilt) {
    const std::string dir = std::string(GAUGE_DIST_DIR) + "/Sound";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no package yet (the Windows build makes dist/Sound)";
    size_t wav = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".wav") ++wav;
    EXPECT_EQ(wav, std::size(kSounds)) << "dist/Sound holds other files than the panel's seventeen";
    for (const PanelSound& s : kSounds) {
        SCOPED_TRACE(s.file);
        EXPECT_EQ(check(dir + "/" + s.file, s), "");
        EXPECT_EQ(read(dir + "/" + s.file), read(std::string(GAUGE_PANEL_SOUND_DIR) + "/" + s.file))
            << "the package's copy differs from what the build makes";
    }
}

TEST(PanelSounds, TheCalloutsAreSpeechNotTone) {
    // A spoken word has pauses and changes: the loudness over 20 ms windows
    // varies widely, unlike a synthesised steady tone.
    for (const char* f : {"jetpanel_pull_up.wav", "jetpanel_windshear.wav", "jetpanel_dont_sink.wav"}) {
        SCOPED_TRACE(f);
        const std::vector<uint8_t> bytes = read(std::string(GAUGE_PANEL_SOUND_DIR) + "/" + f);
        sound_fx::RiffWave wave;
        ASSERT_TRUE(sound_fx::parse_riff_wave(bytes.data(), bytes.size(), &wave));
        const uint32_t rate = sound_fx::riff_u32(wave.format + 4), window = rate / 50;
        const uint32_t frames = wave.data_length / 2;
        double lo = 1e9, hi = 0;
        for (uint32_t w = 0; w + window <= frames; w += window) {
            double sum = 0;
            for (uint32_t i = w; i < w + window; ++i) {
                const double v = static_cast<int16_t>(u16(wave.data + 2 * i)) / 32768.0;
                sum += v * v;
            }
            const double rms = std::sqrt(sum / window);
            lo = std::min(lo, rms);
            hi = std::max(hi, rms);
        }
        EXPECT_GT(hi, 10 * (lo + 1e-4));
    }
}

}  // namespace
