// The bench's renderer on tiny synthetic gauges: records built with the
// frame's builders, bitmaps made here, element values set as the host would
// have left them after a refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "frame/builders.h"
#include "host/emulator.h"
#include "host/image.h"
#include "host/render.h"

namespace {

using namespace gauge;
using host::Image;
using host::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{60, 60, 60};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{200, 0, 0};
constexpr Rgb kBlue{0, 0, 200};

// Colour of drum band d: distinct and never black.
Rgb band(int d) { return Rgb{uint8_t(20 + d * 20), uint8_t(100), uint8_t(250 - d * 20)}; }

// A synthetic gauge: bitmaps by id, elements chained in the order added,
// values per element.
struct Bench {
    std::map<uint32_t, Image> bitmaps;
    std::vector<ElementHeader*> chain;
    std::vector<std::vector<ElementHeader*>> lists;
    std::map<const ElementHeader*, host::Element> values;

    template <class R>
    R* add(R& record) {
        chain.push_back(reinterpret_cast<ElementHeader*>(&record));
        return &record;
    }
    void set(void* record, double v, int axis = host::kMain) {
        auto* e = static_cast<ElementHeader*>(record);
        host::Element& el = values[e];
        el.record = e;
        el.value[axis] = v;
        el.has_value[axis] = true;
        el.updates = 1;
    }
    void text(void* record, const std::string& t) {
        set(record, 0);
        values[static_cast<ElementHeader*>(record)].text = t;
    }
    host::GaugeRenderer renderer() {
        lists.assign(chain.size(), {});
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            lists[i] = {chain[i + 1], nullptr};
            chain[i]->next_list = lists[i].data();
        }
        return host::GaugeRenderer(
            chain[0], kVersion700,
            [this](uint32_t id) -> const Image* {
                auto it = bitmaps.find(id);
                return it == bitmaps.end() ? nullptr : &it->second;
            },
            [this](const ElementHeader* e) -> const host::Element* {
                auto it = values.find(e);
                return it == values.end() ? nullptr : &it->second;
            });
    }
};

// A 101 x 101 grey face (id 1) with its pivot in the middle.
constexpr int kCentre = 50;

double bearing_to(int x, int y) { return std::atan2(x - kCentre, -(y - kCentre)) * 180 / M_PI; }

// Whether the picture is white a given distance from the centre along a bearing.
bool white_along(const Image& img, double bearing, double distance) {
    const double a = bearing * M_PI / 180;
    const int x = int(std::floor(kCentre + std::sin(a) * distance)), y = int(std::floor(kCentre - std::cos(a) * distance));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (img.contains(x + dx, y + dy) && img.at(x + dx, y + dy) == kWhite) return true;
    return false;
}

TEST(Renderer, NeedlePointsAtItsTablePointsAndBetweenThem) {
    static constexpr auto kTable = nonlinearity(DialPoint{50, 10, 0}, DialPoint{90, 50, 100}, DialPoint{50, 90, 300},
                                                DialPoint{10, 50, 400});
    Bench b;
    b.bitmaps[1] = Image(101, 101, kGrey);
    b.bitmaps[2] = Image(40, 3, kWhite);  // points along +x from its pivot (0,1)
    auto face = image700(1);
    auto needle = needle700(2).at(kCentre, kCentre).pivot(0, 1).table(kTable);
    b.add(face);
    b.add(needle);
    host::GaugeRenderer r = b.renderer();
    struct Case {
        double value, bearing;
    } cases[] = {
        {0, 0}, {100, 90}, {300, 180}, {400, 270},  // on the table's points
        {50, 45}, {200, 135}, {350, 225},           // halfway between them, by value
        {-20, 0}, {1000, 270},                      // past the ends: held at the ends
    };
    for (const Case& c : cases) {
        b.set(&needle, c.value);
        r.step();
        EXPECT_NEAR(std::fmod(r.needle_angle(&needle.header) + 360, 360), c.bearing, 1e-9) << "value " << c.value;
        const Image img = r.draw();
        EXPECT_TRUE(white_along(img, c.bearing, 30)) << "value " << c.value;
        EXPECT_FALSE(white_along(img, c.bearing + 180, 30)) << "value " << c.value;
    }
    // The dial's own points, as the host derives them.
    EXPECT_NEAR(host::GaugeRenderer::needle_target(&needle.header, 100), bearing_to(90, 50), 1e-9);
}

TEST(Renderer, TwoPointTableMakesAFullClockwiseTurn) {
    // 0 and 359 a pixel apart at the top: the needle goes round the whole dial.
    static constexpr auto kTable = nonlinearity(DialPoint{51, 0, 0}, DialPoint{50, 0, 359});
    auto needle = needle700(2).at(kCentre, kCentre).pivot(0, 1).table(kTable);
    const double top = host::GaugeRenderer::needle_target(&needle.header, 0);
    EXPECT_NEAR(host::GaugeRenderer::needle_target(&needle.header, 180) - top, 180, 1.5);
    EXPECT_NEAR(host::GaugeRenderer::needle_target(&needle.header, 90) - top, 90, 1);

    // From the lower right (120 degrees) round to the right (90): 330 degrees
    // clockwise, not 30 back.
    static constexpr auto kLong = nonlinearity(DialPoint{50 + 57, 50 + 33, 0}, DialPoint{50 + 66, 50, 14500});
    auto dial = needle700(2).at(kCentre, kCentre).pivot(0, 1).table(kLong);
    const double start = host::GaugeRenderer::needle_target(&dial.header, 0);
    EXPECT_NEAR(start, 120, 0.1);
    EXPECT_NEAR(host::GaugeRenderer::needle_target(&dial.header, 7250) - start, 165, 0.1);
    EXPECT_NEAR(host::GaugeRenderer::needle_target(&dial.header, 14500) - start, 330, 0.1);
}

TEST(Renderer, NeedleWithoutTableTurnsItsBitmapAsDrawnByTheValue) {
    // One bitmap drawn pointing up (pivot at its foot), one drawn pointing
    // right (pivot at its left end): each turns clockwise by its value from
    // the way it is drawn.
    struct Case {
        int w, h, pivot_x, pivot_y;
        double drawn;  // the way the bitmap points as drawn, clockwise from the top
    } bitmaps[] = {{3, 40, 1, 39, 0}, {40, 3, 0, 1, 90}};
    for (const Case& c : bitmaps) {
        Bench b;
        b.bitmaps[1] = Image(101, 101, kGrey);
        b.bitmaps[2] = Image(c.w, c.h, kWhite);
        auto face = image700(1);
        auto needle = needle700(2).at(kCentre, kCentre).pivot(c.pivot_x, c.pivot_y);
        b.add(face);
        b.add(needle);
        host::GaugeRenderer r = b.renderer();
        for (double value : {0.0, 90.0, -90.0, 200.0}) {
            b.set(&needle, value);
            r.step();
            const Image img = r.draw();
            EXPECT_TRUE(white_along(img, c.drawn + value, 30)) << c.drawn << " value " << value;
            EXPECT_FALSE(white_along(img, c.drawn + value + 180, 30)) << c.drawn << " value " << value;
            EXPECT_FALSE(white_along(img, c.drawn + value + 90, 30)) << c.drawn << " value " << value;
        }
    }
}

TEST(Renderer, NeedleTurnsNoFasterThanItsLimit) {
    Bench b;
    b.bitmaps[1] = Image(101, 101, kGrey);
    b.bitmaps[2] = Image(3, 40, kWhite);  // drawn pointing up from its pivot (1,39)
    auto face = image700(1);
    auto needle = needle700(2).at(kCentre, kCentre).pivot(1, 39).max_turn(10);
    b.add(face);
    b.add(needle);
    host::GaugeRenderer r = b.renderer();
    b.set(&needle, 90);
    r.step();  // the first refresh places the needle
    EXPECT_TRUE(white_along(r.draw(), 90, 30));
    b.set(&needle, 135);
    std::vector<double> seen;
    for (int i = 0; i < 6; ++i) {
        r.step();
        seen.push_back(r.needle_angle(&needle.header));
    }
    EXPECT_EQ(seen, (std::vector<double>{100, 110, 120, 130, 135, 135}));
    EXPECT_TRUE(white_along(r.draw(), 135, 30));
}

// A drum: a 10 x 100 strip of ten 10-pixel bands behind a 10 x 10 window.
struct DrumBench : Bench {
    MovingImageB700 drum;
    explicit DrumBench(double top, double bottom) : drum(moving700(2).at(20, 20).y_axis(SimVar{}, top, bottom)) {
        bitmaps[1] = Image(50, 50, kGrey);
        Image strip(10, 100);
        for (int d = 0; d < 10; ++d) strip.fill_rect(0, d * 10, 10, 10, band(d));
        bitmaps[2] = strip;
        bitmaps[3] = Image(10, 10, Rgb{1, 1, 1});
    }
};

TEST(Renderer, DrumShowsTheStripThroughItsWindowOverTheValueRange) {
    DrumBench b(0, 9);
    auto face = image700(1);
    b.add(face);
    b.add(b.drum);
    host::GaugeRenderer r = b.renderer();
    for (int d : {0, 4, 9}) {
        b.set(&b.drum, d, host::kY);
        const Image img = r.draw();
        for (int y = 20; y < 30; ++y) EXPECT_EQ(img.at(25, y), band(d)) << "value " << d << " row " << y;
        EXPECT_EQ(img.at(25, 19), kGrey);  // nothing outside the window
        EXPECT_EQ(img.at(25, 30), kGrey);
    }
    // Half way between two positions the drum shows half of each.
    b.set(&b.drum, 4.5, host::kY);
    const Image img = r.draw();
    EXPECT_EQ(img.at(25, 20), band(4));
    EXPECT_EQ(img.at(25, 24), band(4));
    EXPECT_EQ(img.at(25, 25), band(5));
    EXPECT_EQ(img.at(25, 29), band(5));
}

TEST(Renderer, DrumWithItsRangeWrittenDownwardsRunsTheOtherWay) {
    DrumBench b(9, 0);  // minimum 9 at the top of the travel
    auto face = image700(1);
    b.add(face);
    b.add(b.drum);
    host::GaugeRenderer r = b.renderer();
    b.set(&b.drum, 9, host::kY);
    EXPECT_EQ(r.draw().at(25, 25), band(0));
    b.set(&b.drum, 0, host::kY);
    EXPECT_EQ(r.draw().at(25, 25), band(9));
}

TEST(Renderer, IconShowsTheImageItsValueIndexes) {
    Bench b;
    b.bitmaps[1] = Image(30, 30, kGrey);
    const Rgb colours[3] = {kRed, kBlue, kWhite};
    for (int i = 0; i < 3; ++i) b.bitmaps[10 + i] = Image(10, 10, colours[i]);
    auto face = image700(1);
    auto icon = icon700(10, 3).at(5, 5);
    b.add(face);
    b.add(icon);
    host::GaugeRenderer r = b.renderer();
    for (int i = 0; i < 3; ++i) {
        b.set(&icon, i);
        EXPECT_EQ(r.draw().at(8, 8), colours[i]) << "index " << i;
    }
    for (double none : {-1.0, 3.0}) {
        b.set(&icon, none);
        EXPECT_EQ(r.draw().at(8, 8), kGrey) << "index " << none;
    }
}

TEST(Renderer, HiddenElementIsSkippedAndTheChainGoesOn) {
    Bench b;
    b.bitmaps[1] = Image(30, 30, kGrey);
    b.bitmaps[2] = Image(10, 10, kRed);
    b.bitmaps[3] = Image(10, 10, kBlue);
    auto face = image700(1);
    auto hidden = image700(2).at(0, 0).flags(kHidden);
    auto after = image700(3).at(20, 20);
    b.add(face);
    b.add(hidden);
    b.add(after);
    host::GaugeRenderer r = b.renderer();
    const Image img = r.draw();
    EXPECT_EQ(img.at(5, 5), kGrey);
    EXPECT_EQ(img.at(25, 25), kBlue);
    hidden.header.image_flags &= ~kHidden;
    EXPECT_EQ(r.draw().at(5, 5), kRed);
}

TEST(Renderer, TransparentElementLetsTheBackgroundShowThroughItsBlack) {
    Bench b;
    b.bitmaps[1] = Image(20, 10, kGrey);
    Image half(20, 10, kBlack);
    half.fill_rect(10, 0, 10, 10, kRed);
    b.bitmaps[2] = half;
    auto face = image700(1);
    auto overlay = image700(2).flags(kTransparent);
    b.add(face);
    b.add(overlay);
    host::GaugeRenderer r = b.renderer();
    Image img = r.draw();
    EXPECT_EQ(img.at(5, 5), kGrey);
    EXPECT_EQ(img.at(15, 5), kRed);
    overlay.header.image_flags = 0;  // opaque: its black covers the face
    img = r.draw();
    EXPECT_EQ(img.at(5, 5), kBlack);
    EXPECT_EQ(img.at(15, 5), kRed);
}

TEST(Renderer, AmbientLightDimsAllButBrightElements) {
    Bench b;
    b.bitmaps[1] = Image(20, 10, Rgb{200, 100, 50});
    b.bitmaps[2] = Image(10, 10, kWhite);
    auto face = image700(1);
    auto lit = image700(2).flags(kBright);
    b.add(face);
    b.add(lit);
    host::GaugeRenderer r = b.renderer();
    const Image img = r.draw(0.5);
    EXPECT_EQ(img.at(15, 5), (Rgb{100, 50, 25}));
    EXPECT_EQ(img.at(5, 5), kWhite);
}

TEST(Renderer, StringFillsItsBoxAndDrawsAtMostItsCharacters) {
    Bench b;
    b.bitmaps[1] = Image(60, 20, kGrey);
    auto face = image700(1);
    auto str = string700().at(5, 2).box(40, 16).colours(rgb(255, 255, 0), rgb(0, 0, 80), 0).align(kTextLeft).chars(3);
    b.add(face);
    b.add(str);
    host::GaugeRenderer r = b.renderer();
    auto count = [](const Image& img, Rgb c, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = x0; x < x1; ++x) n += img.at(x, y) == c;
        return n;
    };
    b.text(&str, "");
    Image img = r.draw();
    EXPECT_EQ(count(img, Rgb{0, 0, 80}, 0, 60), 40 * 16);  // the background fills the box exactly
    EXPECT_EQ(count(img, Rgb{255, 255, 0}, 0, 60), 0);
    b.text(&str, "888");
    img = r.draw();
    const int three = count(img, Rgb{255, 255, 0}, 0, 60);
    EXPECT_GT(three, 0);
    EXPECT_EQ(count(img, Rgb{255, 255, 0}, 0, 5), 0);  // nothing outside the box
    b.text(&str, "8888");  // one more than the element holds: the fourth is not drawn
    EXPECT_EQ(count(r.draw(), Rgb{255, 255, 0}, 0, 60), three);
}

TEST(Renderer, SpriteMovesAndTurnsThePictureUnderItsWindow) {
    Bench b;
    b.bitmaps[1] = Image(40, 40, kGrey);
    Image pic(40, 40, kRed);  // shrunk by 2 to 20 x 20: left half red, right half blue
    pic.fill_rect(20, 0, 20, 40, kBlue);
    pic.fill_rect(0, 0, 40, 4, kWhite);  // a white band along the top
    b.bitmaps[2] = pic;
    b.bitmaps[3] = Image(20, 20, Rgb{1, 1, 1});
    Sprite700 sprite{};
    sprite.header.kind = kSprite;
    sprite.header.bitmap_id = 2;
    sprite.header.x = 10;
    sprite.header.y = 10;
    sprite.header.offset_x = 20;  // centre of rotation, gauge pixels
    sprite.header.offset_y = 20;
    sprite.texture_scale_x = sprite.texture_scale_y = 2;
    auto face = image700(1);
    b.add(face);
    b.add(sprite);
    host::GaugeRenderer r = b.renderer();
    b.set(&sprite, 0, host::kX);
    b.set(&sprite, 0, host::kY);
    b.set(&sprite, 0, host::kRotation);
    Image img = r.draw();
    EXPECT_EQ(img.at(12, 20), kRed);
    EXPECT_EQ(img.at(27, 20), kBlue);
    EXPECT_EQ(img.at(20, 10), kWhite);
    EXPECT_EQ(img.at(5, 5), kGrey);  // outside the window
    b.set(&sprite, 180, host::kRotation);  // the picture appears turned upside down
    img = r.draw();
    EXPECT_EQ(img.at(12, 20), kBlue);
    EXPECT_EQ(img.at(27, 20), kRed);
    EXPECT_EQ(img.at(20, 29), kWhite);
    b.set(&sprite, 0, host::kRotation);
    b.set(&sprite, 5, host::kX);  // the view moves right: the picture moves left
    img = r.draw();
    EXPECT_EQ(img.at(17, 20), kBlue);
}

TEST(Image, PngRoundTripAndBitmapResources) {
    Image img(7, 5, kGrey);
    img.put(0, 0, kRed);
    img.put(6, 4, kBlue);
    img.fill_rect(2, 1, 3, 2, kWhite);
    const std::string path = ::testing::TempDir() + "/render_test_roundtrip.png";
    ASSERT_TRUE(host::write_png(path, img));
    Image back;
    std::string error;
    ASSERT_TRUE(host::read_png(path, &back, &error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, img.pixels);
    std::remove(path.c_str());

    // A 24-bit bottom-up bitmap as a module stores it: 2 x 2, rows padded to 4 bytes.
    std::vector<unsigned char> dib(40 + 16, 0);
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 2;
    dib[12] = 1;
    dib[14] = 24;
    const unsigned char rows[16] = {255, 0, 0, 0, 0, 255, 0, 0,     // bottom row: blue, red
                                    255, 255, 255, 1, 2, 3, 0, 0};  // top row: white, (3,2,1)
    std::copy(rows, rows + 16, dib.begin() + 40);
    const Image d = host::decode_dib(dib.data(), dib.size());
    ASSERT_EQ(d.width, 2);
    EXPECT_EQ(d.at(0, 0), kWhite);
    EXPECT_EQ(d.at(1, 0), (Rgb{3, 2, 1}));
    EXPECT_EQ(d.at(0, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(d.at(1, 1), (Rgb{255, 0, 0}));
    EXPECT_TRUE(host::decode_dib(dib.data(), 50).empty());  // truncated
}

}  // namespace
