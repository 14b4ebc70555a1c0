// soundgen: synthesises the sounds the two sound-effect modules carry.
//
//   soundgen OUTDIR
//
// Writes four canonical PCM WAVE files (RIFF, a 16-byte "fmt " chunk, one
// "data" chunk) into OUTDIR, each in the exact format and sample length the
// modules are delivered with:
//   sign.wav      cabin call chime, two tones high-low     8-bit mono   22050 Hz  17251 bytes
//   master.wav    master bar clunk                         8-bit mono   22050 Hz   3527 bytes
//   damprop.wav   rough damaged-propeller loop             16-bit stereo 44100 Hz 69656 bytes
//   gpucrash.wav  ground power unit run over               16-bit mono  22050 Hz 274108 bytes
// Deterministic: the same bytes on every run and machine.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTDIR\n");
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
