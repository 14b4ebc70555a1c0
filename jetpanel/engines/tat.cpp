// Total air temperature readout: degrees Celsius to a tenth in a display
// window, with the labels "TAT" and "C". It depends on nothing but the
// host's temperature (no panel power or lights); its gauge callback has
// nothing to do.
//
// Reads variables: TotalAirTemperatureRaw (350), PanelLights (10), PanelPower (753).
// The lists include what `engine_dial.h` and `engine_dial.cpp` do for it.
#include "jetpanel/engines/engine_dial.h"

namespace jetpanel {
namespace {
using namespace gauge;
using namespace engines;

double GAUGE_CALL temperature_text(String700* e) { return format_tat(e->buffer, e->char_count, e->source[0].f64()); }
double GAUGE_CALL tat_label(String700* e) {
    write_text(e, "TAT");
    return 0;
}
double GAUGE_CALL celsius_label(String700* e) {
    write_text(e, "C");
    return 0;
}

constexpr auto kFail = failure_list(Failure{20, 3});
constexpr uint32_t kAmber = rgb(115, 66, 8);
constexpr uint32_t kLit = kTransparent | kErase | kBright;

constexpr StringB700 text(int32_t x, int32_t y, int32_t width, int32_t height, int32_t chars, const char* font,
                          int32_t weight) {
    return string700().at(x, y).box(width, height).chars(chars).font(font, weight).colours(kAmber, rgb(0, 0, 0), kAmber)
        .align(kTextCentred).flags(kLit).failures(kFail);
}

constinit Chain chain{&tat_header,
    image700(5760).at(0, 0).flags(kTransparent),                                                  // bezel
    image700(5763).at(21, 51).flags(kLit).failures(kFail),                                        // display window
    text(25, 63, 83, 32, 5, "Quartz", 900).sources(SimVar::TotalAirTemperatureRaw).callback(temperature_text),
    text(66, 51, 50, 18, 3, "Arial", 900).callback(tat_label),                                    // "TAT"
    text(109, 69, 17, 28, 1, "Arial", 400).callback(celsius_label),                               // "C"
};

constinit NoClickAreas mouse = no_click_areas();

void GAUGE_CALL callback(void*, int32_t, uint32_t) {}
}  // namespace

constinit GaugeHeaderB700 tat_header =
    header700("tat", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse.rects).callback(callback);

}  // namespace jetpanel
