// soundgen: synthesises the sounds the modules carry or play.
//
//   soundgen OUTDIR             the sound-effect modules' four sounds
//   soundgen --panel OUTDIR     the main panel's ten effect files
//   soundgen --voice IN OUT     a spoken callout made tidy: leading and
//                               trailing silence cut, peak set to -1 dBFS
//
// Writes four canonical PCM WAVE files (RIFF, a 16-byte "fmt " chunk, one
// "data" chunk) into OUTDIR, each in the exact format and sample length the
// modules are delivered with:
//   sign.wav      cabin call chime, two tones high-low     8-bit mono   22050 Hz  17251 bytes
//   master.wav    master bar clunk                         8-bit mono   22050 Hz   3527 bytes
//   damprop.wav   rough damaged-propeller loop             16-bit stereo 44100 Hz 69656 bytes
//   gpucrash.wav  ground power unit run over               16-bit mono  22050 Hz 274108 bytes
// The main panel's effects are 16-bit mono 22050 Hz files named as the
// panel's sound slots name them (Jetpanel_solenoid.wav, ...). Deterministic:
// the same bytes on every run and machine.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Format {
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
};

// A small deterministic noise source (LCG), uniform in [-1, 1).
struct Noise {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

double clamp1(double v) { return v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v); }

// frames[i * channels + c] in [-1, 1] -> a WAVE file of exactly data_bytes samples bytes.
bool write_wave(const std::string& path, const Format& f, const std::vector<double>& samples, uint32_t data_bytes) {
    std::vector<uint8_t> data;
    for (double s : samples) {
        if (data.size() >= data_bytes) break;
        if (f.bits == 8) {
            data.push_back(static_cast<uint8_t>(std::lround(128.0 + 127.0 * clamp1(s))));
        } else {
            put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(32767.0 * clamp1(s)))));
        }
    }
    data.resize(data_bytes, f.bits == 8 ? 128 : 0);
    const uint16_t align = static_cast<uint16_t>(f.channels * f.bits / 8);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 4 + 8 + 16 + 8 + data_bytes + (data_bytes & 1));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, f.channels);
    put32(out, f.rate);
    put32(out, f.rate * align);
    put16(out, align);
    put16(out, f.bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_bytes);
    out.insert(out.end(), data.begin(), data.end());
    if (data_bytes & 1) out.push_back(0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}

// Two struck tones, high then low, each a bell-like partial set with a soft attack.
std::vector<double> chime(uint32_t rate, uint32_t n) {
    std::vector<double> s(n, 0.0);
    const double tones[2] = {1046.5, 830.6};  // C6 then G#5
    const double starts[2] = {0.0, 0.28};
    for (int k = 0; k < 2; ++k) {
        for (uint32_t i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / rate - starts[k];
            if (t < 0) continue;
            double env = (1.0 - std::exp(-t / 0.004)) * std::exp(-t / 0.22);
            double f = tones[k];
            s[i] += 0.45 * env *
                    (std::sin(2 * kPi * f * t) + 0.35 * std::sin(2 * kPi * 2.76 * f * t) * std::exp(-t / 0.05) +
                     0.15 * std::sin(2 * kPi * 5.4 * f * t) * std::exp(-t / 0.02));
        }
    }
    return s;
}

// A latch click followed by the bar's dull thump.
std::vector<double> clunk(uint32_t rate, uint32_t n) {
    std::vector<double> s(n, 0.0);
    Noise noise{12345};
    double low = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double click = noise.next() * std::exp(-t / 0.003);
        low += 0.08 * (noise.next() - low);
        double thump = std::sin(2 * kPi * 95.0 * t) * std::exp(-t / 0.035) * (t > 0.006 ? 1.0 : 0.0);
        s[i] = 0.7 * click + 0.9 * thump + 1.2 * low * std::exp(-t / 0.04);
    }
    return s;
}

// A bent propeller: blade-pass harmonics with random phases and a lopsided
// once-per-turn beat, built from whole cycles so the loop has no seam.
std::vector<double> damaged_prop(uint32_t rate, uint32_t frames) {
    std::vector<double> s(frames * 2, 0.0);
    const double loop = static_cast<double>(frames) / rate;
    const int blade_cycles = 36, turn_cycles = 9;
    Noise noise{777};
    double phase[40];
    for (double& p : phase) p = (noise.next() + 1.0) * kPi;
    for (uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        double v = 0;
        for (int h = 1; h <= 40; ++h)
            v += std::sin(2 * kPi * blade_cycles * h * t / loop + phase[h - 1]) / (0.6 * h + 0.4);
        double beat = 0.65 + 0.35 * std::sin(2 * kPi * turn_cycles * t / loop);
        double rattle = std::pow(std::fabs(std::sin(kPi * turn_cycles * t / loop)), 12.0);
        double l = 0.16 * v * beat + 0.25 * rattle * std::sin(2 * kPi * blade_cycles * 7 * t / loop);
        s[i * 2] = l;
        s[i * 2 + 1] = 0.9 * l + 0.1 * 0.16 * v;
    }
    return s;
}

// Impact, metal clangs that ring out, then scraping that dies away.
std::vector<double> crash(uint32_t rate, uint32_t n) {
    std::vector<double> s(n, 0.0);
    Noise noise{4242};
    const double hits[4] = {0.0, 0.35, 0.9, 1.6};
    const double partials[5] = {187.0, 431.0, 742.0, 1263.0, 1911.0};
    double rumble = 0.0;
    for (uint32_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double v = 0;
        for (int h = 0; h < 4; ++h) {
            double u = t - hits[h];
            if (u < 0) continue;
            double strength = 1.0 / (1 + h);
            v += strength * noise.next() * std::exp(-u / 0.05);
            for (int p = 0; p < 5; ++p)
                v += 0.18 * strength * std::sin(2 * kPi * partials[p] * (1 + 0.03 * h) * u) * std::exp(-u / (0.4 - 0.06 * p));
        }
        rumble += 0.02 * (noise.next() - rumble);
        double scrape = (0.5 + 0.5 * std::sin(2 * kPi * 3.1 * t)) * noise.next() * 0.25;
        v += (6.0 * rumble + scrape) * std::exp(-t / 1.8);
        s[i] = 0.7 * v;
    }
    return s;
}

// ---- the main panel's effects (16-bit mono, 22050 Hz)

constexpr uint32_t kRate = 22050;

uint32_t frames(double seconds) { return static_cast<uint32_t>(seconds * kRate); }

// A sharp mechanical click: a burst of noise through a resonance.
void add_click(std::vector<double>& s, double at, double level, double ring_hz, double decay, uint32_t seed) {
    Noise noise{seed};
    for (uint32_t i = frames(at); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - at;
        if (t > decay * 12) break;
        s[i] += level * (0.8 * noise.next() * std::exp(-t / (decay * 0.4)) +
                         0.6 * std::sin(2 * kPi * ring_hz * t) * std::exp(-t / decay));
    }
}

// A struck bell tone with a few inharmonic partials.
void add_bell(std::vector<double>& s, double at, double f, double level, double decay) {
    for (uint32_t i = frames(at); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - at;
        const double env = (1.0 - std::exp(-t / 0.004)) * std::exp(-t / decay);
        s[i] += level * env *
                (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2.76 * f * t) * std::exp(-t / 0.06) +
                 0.12 * std::sin(2 * kPi * 5.4 * f * t) * std::exp(-t / 0.02));
    }
}

std::vector<double> solenoid() {
    std::vector<double> s(frames(0.30), 0.0);
    add_click(s, 0.0, 0.5, 2300, 0.004, 11);
    Noise noise{12};
    double low = 0;
    for (uint32_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.05 * (noise.next() - low);
        s[i] += 0.8 * std::sin(2 * kPi * 120 * t) * std::exp(-t / 0.05) + 2.5 * low * std::exp(-t / 0.06) +
                0.25 * std::sin(2 * kPi * 1650 * t) * std::exp(-t / 0.03);
    }
    return s;
}

std::vector<double> toggle_light() {
    std::vector<double> s(frames(0.08), 0.0);
    add_click(s, 0.0, 0.9, 3100, 0.0025, 21);
    add_click(s, 0.012, 0.35, 1800, 0.003, 22);
    return s;
}

// The disconnect wailer: a tone swept up and down, three times.
std::vector<double> ap_disconnect() {
    std::vector<double> s(frames(1.8), 0.0);
    double phase = 0;
    for (uint32_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cycle = std::fmod(t, 0.6) / 0.6;
        const double f = 700 + 900 * (cycle < 0.5 ? cycle * 2 : 2 - cycle * 2);
        phase += 2 * kPi * f / kRate;
        const double env = std::min(1.0, t / 0.01) * std::min(1.0, (1.8 - t) / 0.03);
        s[i] = 0.55 * env * (std::sin(phase) + 0.25 * std::sin(3 * phase));
    }
    return s;
}

std::vector<double> landing() {
    std::vector<double> s(frames(0.18), 0.0);
    add_click(s, 0.0, 0.8, 1400, 0.006, 31);
    add_click(s, 0.045, 0.6, 1100, 0.008, 32);
    return s;
}

// Altitude alert: a short chord, three tones struck together.
std::vector<double> alt_alert() {
    std::vector<double> s(frames(1.2), 0.0);
    add_bell(s, 0.0, 523.25, 0.28, 0.35);
    add_bell(s, 0.0, 659.25, 0.24, 0.35);
    add_bell(s, 0.0, 783.99, 0.22, 0.35);
    return s;
}

std::vector<double> ding_dong() {
    std::vector<double> s(frames(1.5), 0.0);
    add_bell(s, 0.0, 1046.5, 0.5, 0.30);
    add_bell(s, 0.42, 830.6, 0.5, 0.36);
    return s;
}

std::vector<double> ding() {
    std::vector<double> s(frames(1.1), 0.0);
    add_bell(s, 0.0, 1046.5, 0.6, 0.30);
    return s;
}

// Ground call horn: a buzzy two-note horn.
std::vector<double> horn() {
    std::vector<double> s(frames(1.2), 0.0);
    for (uint32_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int h = 1; h <= 9; h += 2) v += std::sin(2 * kPi * 330 * h * t) / h + 0.5 * std::sin(2 * kPi * 415 * h * t) / h;
        const double env = std::min(1.0, t / 0.02) * std::min(1.0, (1.2 - t) / 0.05);
        s[i] = 0.45 * env * v;
    }
    return s;
}

std::vector<double> double_click() {
    std::vector<double> s(frames(0.16), 0.0);
    add_click(s, 0.0, 0.8, 2600, 0.0025, 41);
    add_click(s, 0.075, 0.8, 2500, 0.0025, 42);
    return s;
}

std::vector<double> rotary_click() {
    std::vector<double> s(frames(0.05), 0.0);
    add_click(s, 0.0, 0.8, 3600, 0.0018, 51);
    return s;
}

// Peak-normalises to -1 dBFS.
std::vector<double> normalised(std::vector<double> s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (double& v : s) v *= 0.891 / peak;
    return s;
}

bool write_panel_sounds(const std::string& dir) {
    const Format mono16{1, kRate, 16};
    struct Effect {
        const char* file;
        std::vector<double> (*make)();
    };
    const Effect effects[] = {
        {"Jetpanel_solenoid.wav", solenoid},     {"Jetpanel_toggle_light.wav", toggle_light},
        {"Jetpanel_ap_disc.wav", ap_disconnect}, {"Jetpanel_landing.wav", landing},
        {"Jetpanel_alt_alert.wav", alt_alert},   {"Jetpanel_ding_dong.wav", ding_dong},
        {"Jetpanel_ding.wav", ding},             {"Jetpanel_horn.wav", horn},
        {"Jetpanel_double_click.wav", double_click}, {"Jetpanel_rotary_click.wav", rotary_click},
    };
    for (const Effect& e : effects) {
        const std::vector<double> s = normalised(e.make());
        if (!write_wave(dir + "/" + e.file, mono16, s, static_cast<uint32_t>(s.size() * 2))) return false;
    }
    return true;
}

// A spoken callout (16-bit mono PCM, as the speech synthesiser writes it):
// silence cut at both ends, peak at -1 dBFS, rewritten as a canonical file.
bool tidy_voice(const std::string& in_path, const std::string& out_path) {
    FILE* in = std::fopen(in_path.c_str(), "rb");
    if (!in) return false;
    std::vector<uint8_t> b;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) b.insert(b.end(), buf, buf + n);
    std::fclose(in);
    auto u16 = [&](size_t o) { return static_cast<uint32_t>(b[o] | (b[o + 1] << 8)); };
    auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    Format f{0, 0, 0};
    size_t data = 0, data_len = 0;
    for (size_t o = 12; o + 8 <= b.size();) {
        const std::string id(b.begin() + o, b.begin() + o + 4);
        size_t len = u32(o + 4);
        if (id == "fmt " && len >= 16) {
            if (u16(o + 8) != 1) return false;
            f = Format{static_cast<uint16_t>(u16(o + 10)), u32(o + 12), static_cast<uint16_t>(u16(o + 22))};
        } else if (id == "data") {
            data = o + 8;
            data_len = std::min(len, b.size() - data);  // a streamed file may say more than it holds
            break;
        }
        o += 8 + len + (len & 1);
    }
    if (f.channels != 1 || f.bits != 16 || data == 0) return false;
    std::vector<double> s(data_len / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(u16(data + 2 * i)) / 32768.0;
    size_t first = 0, last = s.size();
    while (first < last && std::fabs(s[first]) < 0.004) ++first;
    while (last > first && std::fabs(s[last - 1]) < 0.004) --last;
    const size_t pad = f.rate / 50;  // keep 20 ms either side
    first = first > pad ? first - pad : 0;
    last = std::min(s.size(), last + pad);
    std::vector<double> cut(s.begin() + static_cast<long>(first), s.begin() + static_cast<long>(last));
    cut = normalised(cut);
    return write_wave(out_path, f, cut, static_cast<uint32_t>(cut.size() * 2));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--panel") {
        if (!write_panel_sounds(argv[2])) {
            std::fprintf(stderr, "soundgen: cannot write into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--voice") {
        if (!tidy_voice(argv[2], argv[3])) {
            std::fprintf(stderr, "soundgen: %s is not a 16-bit mono PCM wave file, or %s cannot be written\n", argv[2],
                         argv[3]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR | soundgen --panel OUTDIR | soundgen --voice IN OUT\n");
        return 2;
    }
    const std::string dir = argv[1];
    const Format mono8{1, 22050, 8}, stereo16{2, 44100, 16}, mono16{1, 22050, 16};
    bool ok = write_wave(dir + "/sign.wav", mono8, chime(22050, 17251), 17251) &&
              write_wave(dir + "/master.wav", mono8, clunk(22050, 3527), 3527) &&
              write_wave(dir + "/damprop.wav", stereo16, damaged_prop(44100, 69656 / 4), 69656) &&
              write_wave(dir + "/gpucrash.wav", mono16, crash(22050, 274108 / 2), 274108);
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
