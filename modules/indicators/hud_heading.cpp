// Head-up display heading readout: three green digits with leading zeros,
// the heading truncated toward zero (359.99 reads 359).
//
// Reads variables: HeadingForHud (86).
#include "frame/gauge_frame.h"
#include "modules/indicators/indicators.h"

namespace {
using namespace gauge;

extern GaugeHeaderB610 header;

enum Position : uint32_t { kWindow, kHeading };

double GAUGE_CALL heading_text(double heading);

constinit Chain<StaticImageB610, StringB610> chain{&header,
    image610(4096).at(0, 0).flags(0),
    string610().at(0, 0).flags(kErase | kBright).sources(SimVar::HeadingForHud)
        .box(56, 20).chars(3).font("Courier New", 400, 1).align(kTextCentred)
        .colours(rgb(0, 255, 0), rgb(0, 0, 0), rgb(92, 92, 92)).callback(heading_text),
};

// The older string callback gets the heading itself, not its element.
double GAUGE_CALL heading_text(double heading) {
    write_text(&chain.at<kHeading>(), "%.3d", static_cast<int>(indicators::hud_heading_degrees(heading)));
    return heading;
}

// A parent of zero size, closed at once: nothing to click.
constinit MouseRectB mouse[] = {mouse_parent(), mouse_parent_end(), mouse_end()};

using Forward = StaticForwarding<chain, mouse, header>;

constinit GaugeHeaderB610 header =
    header610("hud_heading", chain.element_list(), 100).routines(Forward::set());

}  // namespace

extern "C" {
GAUGE_EXPORTED constinit auto Linkage = gauge::module_linkage(gauge::module_nothing, gauge::module_nothing, 0, &header);
}
