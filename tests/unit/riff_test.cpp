// The RIFF reader of the sound-effect modules: the header, the chunk walk
// with its filler bytes, the first format and data chunks, and the real
// resource size as a hard end whatever the lengths inside claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/sound_fx/riff_reader.h"

namespace {
using sound_fx::parse_riff_wave;
using sound_fx::RiffWave;

using Bytes = std::vector<uint8_t>;

void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
Bytes chunk(const std::string& id, uint32_t length, uint8_t fill = 0x11, bool pad = true) {
    Bytes b(id.begin(), id.end());
    put32(b, length);
    b.insert(b.end(), length, fill);
    if (pad && (length & 1)) b.push_back(0);
    return b;
}
// "RIFF", a length (by default the true one), "WAVE", then the chunks.
Bytes riff(const std::vector<Bytes>& chunks, int64_t claimed = -1, const std::string& form = "WAVE") {
    Bytes body(form.begin(), form.end());
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    put32(b, claimed < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimed));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(RiffReader, FindsTheFirstFormatAndDataChunksPastOtherChunks) {
    Bytes image = riff({chunk("LIST", 6), chunk("fmt ", 16, 0x22), chunk("fmt ", 18, 0x33), chunk("data", 10, 0x44),
                        chunk("data", 4, 0x55)});
    RiffWave w;
    ASSERT_TRUE(parse_riff_wave(image.data(), image.size(), &w));
    EXPECT_EQ(w.format, image.data() + 12 + 14 + 8);
    EXPECT_EQ(w.format_length, 16u);
    EXPECT_EQ(w.format[0], 0x22);
    EXPECT_EQ(w.data_length, 10u);
    EXPECT_EQ(w.data[0], 0x44);
    // Data first, format after: the order does not matter.
    Bytes swapped = riff({chunk("data", 8, 0x44), chunk("fmt ", 14, 0x22)});
    ASSERT_TRUE(parse_riff_wave(swapped.data(), swapped.size(), &w));
    EXPECT_EQ(w.format_length, 14u);
    EXPECT_EQ(w.data_length, 8u);
}

TEST(RiffReader, StepsOverTheFillerByteAfterAnOddLengthChunk) {
    Bytes image = riff({chunk("junk", 3), chunk("fmt ", 16, 0x22), chunk("data", 5, 0x44)});
    RiffWave w;
    ASSERT_TRUE(parse_riff_wave(image.data(), image.size(), &w));
    EXPECT_EQ(w.format, image.data() + 12 + 8 + 4 + 8);
    EXPECT_EQ(w.data_length, 5u);
    // Without the filler byte the next identifier is read one byte early and nothing is found.
    Bytes unpadded = riff({chunk("junk", 3, 0x11, false), chunk("fmt ", 16), chunk("data", 5)});
    EXPECT_FALSE(parse_riff_wave(unpadded.data(), unpadded.size(), &w));
}

TEST(RiffReader, RejectsBadHeadersShortFormatsAndMissingChunks) {
    RiffWave w;
    struct Case {
        const char* what;
        Bytes image;
    } cases[] = {
        {"not RIFF", [] { Bytes b = riff({chunk("fmt ", 16), chunk("data", 4)}); b[0] = 'r'; return b; }()},
        {"not WAVE", riff({chunk("fmt ", 16), chunk("data", 4)}, -1, "AVI ")},
        {"format of 13 bytes", riff({chunk("fmt ", 13), chunk("data", 4)})},
        {"no data chunk", riff({chunk("fmt ", 16), chunk("LIST", 20)})},
        {"no format chunk", riff({chunk("data", 20)})},
        {"no chunks", riff({})},
        {"shorter than a header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}},
        {"empty", Bytes{}},
    };
    for (auto& c : cases) {
        w.format = w.data = reinterpret_cast<const uint8_t*>(&w);
        EXPECT_FALSE(parse_riff_wave(c.image.data(), c.image.size(), &w)) << c.what;
        EXPECT_EQ(w.format, nullptr) << c.what;
        EXPECT_EQ(w.data, nullptr) << c.what;
        EXPECT_EQ(w.data_length, 0u) << c.what;
    }
    EXPECT_FALSE(parse_riff_wave(nullptr, 100, &w));
}

TEST(RiffReader, AnIdentifierWrongInAnyOneByteIsNotTaken) {
    RiffWave w;
    const Bytes good = riff({chunk("fmt ", 16), chunk("data", 4)});
    ASSERT_TRUE(parse_riff_wave(good.data(), good.size(), &w));
    // "RIFF" at 0, "WAVE" at 8, "fmt " at 12, "data" at 12 + 24: each byte in turn changed.
    for (size_t at : {0, 8, 12, 12 + 24})
        for (size_t k = 0; k < 4; ++k) {
            Bytes image = good;
            image[at + k] ^= 0x20;
            EXPECT_FALSE(parse_riff_wave(image.data(), image.size(), &w)) << at << "+" << k;
        }
    EXPECT_FALSE(parse_riff_wave(good.data(), good.size(), nullptr));
}

TEST(RiffReader, AcceptsTheSmallestFormatAndTakesTheFirstOfRepeatedChunks) {
    struct Case {
        const char* what;
        Bytes image;
        uint32_t format_length, data_length;
        uint8_t data_fill;
    } cases[] = {
        {"format of exactly 14 bytes", riff({chunk("fmt ", 14), chunk("data", 4, 0x44)}), 14, 4, 0x44},
        {"two data chunks before the format", riff({chunk("data", 6, 0x44), chunk("data", 2, 0x55), chunk("fmt ", 16)}),
         16, 6, 0x44},
        {"a short second format after a good one", riff({chunk("fmt ", 16), chunk("fmt ", 2), chunk("data", 4, 0x44)}),
         16, 4, 0x44},
        {"odd-length data last, without its filler byte", riff({chunk("fmt ", 16), chunk("data", 5, 0x44, false)}), 16,
         5, 0x44},
    };
    for (auto& c : cases) {
        RiffWave w;
        ASSERT_TRUE(parse_riff_wave(c.image.data(), c.image.size(), &w)) << c.what;
        EXPECT_EQ(w.format_length, c.format_length) << c.what;
        EXPECT_EQ(w.data_length, c.data_length) << c.what;
        EXPECT_EQ(w.data[0], c.data_fill) << c.what;
        EXPECT_LE(w.data + w.data_length, c.image.data() + c.image.size()) << c.what;
    }
}

TEST(RiffReader, TheHeaderLengthEndsTheWalkBeforeTheResourceDoes) {
    RiffWave w;
    // A header length that stops before the data chunk: not found, though the bytes are there.
    Bytes cut = riff({chunk("fmt ", 16), chunk("data", 4)}, 4 + 24);
    EXPECT_FALSE(parse_riff_wave(cut.data(), cut.size(), &w));
    // A data chunk that would run past the header's end fails.
    Bytes overlong = riff({chunk("fmt ", 16), chunk("data", 4)}, 4 + 24 + 8 + 3);
    EXPECT_FALSE(parse_riff_wave(overlong.data(), overlong.size(), &w));
}

TEST(RiffReader, NeverReadsPastTheRealSizeWhateverTheLengthsClaim) {
    RiffWave w;
    Bytes good = riff({chunk("fmt ", 16), chunk("data", 40)});
    // Truncated resources: every cut short of the whole fails (the header claims more than is there).
    for (size_t cut = 0; cut < good.size(); ++cut) {
        Bytes part(good.begin(), good.begin() + static_cast<long>(cut));
        EXPECT_FALSE(parse_riff_wave(part.data(), part.size(), &w)) << cut;
    }
    // A header claiming 4 GB over a small, complete resource still parses within the real size.
    Bytes oversized = riff({chunk("fmt ", 16), chunk("data", 40)}, 0xFFFFFFFF);
    ASSERT_TRUE(parse_riff_wave(oversized.data(), oversized.size(), &w));
    EXPECT_LE(w.data + w.data_length, oversized.data() + oversized.size());
    // Chunk lengths near 2^32 must not wrap around into the image.
    for (uint32_t huge : {0xFFFFFFFFu, 0xFFFFFFF8u, 0x80000000u, 0xFFFFFFF0u}) {
        Bytes image = riff({chunk("fmt ", 16), chunk("data", 8)});
        image[12 + 24 + 4] = static_cast<uint8_t>(huge);
        image[12 + 24 + 5] = static_cast<uint8_t>(huge >> 8);
        image[12 + 24 + 6] = static_cast<uint8_t>(huge >> 16);
        image[12 + 24 + 7] = static_cast<uint8_t>(huge >> 24);
        EXPECT_FALSE(parse_riff_wave(image.data(), image.size(), &w)) << std::hex << huge;
        Bytes skipped = riff({chunk("LIST", 8), chunk("fmt ", 16), chunk("data", 8)});
        skipped[16] = static_cast<uint8_t>(huge);
        skipped[17] = static_cast<uint8_t>(huge >> 8);
        skipped[18] = static_cast<uint8_t>(huge >> 16);
        skipped[19] = static_cast<uint8_t>(huge >> 24);
        EXPECT_FALSE(parse_riff_wave(skipped.data(), skipped.size(), &w)) << std::hex << huge;
    }
    // The reader is told a size smaller than the buffer: it stays inside that size.
    Bytes image = riff({chunk("fmt ", 16), chunk("data", 40)});
    EXPECT_FALSE(parse_riff_wave(image.data(), image.size() - 1, &w));
}

}  // namespace
