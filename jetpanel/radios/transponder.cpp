// Transponder control head: the host's four-digit code in a window and two
// knobs whose halves have the host send its code-change events itself.
//
// Reads variables: TransponderCodeBcd (38), PanelLights (10), PanelPower (753).
// Sends key events: TransponderLeftKnobLeftHalf, TransponderLeftKnobRightHalf, TransponderRightKnobLeftHalf,
//   TransponderRightKnobRightHalf.
#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/radio_logic.h"

namespace jetpanel {

// Shows the code the host holds and sends changes back as key events, keeping no copy of it here.
// A click on a knob half goes out as an event, and the new digits appear only when the code
// variable next delivers them to the window's callback. The update callback does nothing but
// switch the lit face. The header is declared ahead because the chain takes its address, while the
// header's own definition needs the chain and the mouse table.
extern gauge::GaugeHeaderB700 transp_header;

namespace {
using namespace gauge;

// Indices into the chain below, so both must keep the same order; the static_assert catches a
// differing count but not two swapped elements.
enum Position : uint32_t { kHead, kLitFace, kCodeWindow, kWindowLabel };

constexpr uint32_t kDigitColour = rgb(152, 126, 6);
constexpr uint32_t kWindowColour = rgb(16, 16, 16);
constexpr uint32_t kFlags6 = kErase | kBright;
constexpr uint32_t kFlags7 = kTransparent | kErase | kBright;
constexpr auto kFail = failure_list(Failure{17, 3}, Failure{21, 3}, Failure{20, 3});
// One host selection per digit.
constexpr auto kDigitSelections = highlight_list(HighlightRecord{10, 0, 0}, HighlightRecord{11, 1, 1},
                                                 HighlightRecord{12, 2, 2}, HighlightRecord{13, 3, 3});

// Writes the text into the element's own buffer, passing its capacity, and returns the raw BCD
// word as a number: code 1200 is held as 0x1200, so 4608 comes back, not 1200.
double GAUGE_CALL code_window(String700* e) {
    const uint32_t bcd = e->source[0].u32();
    radio::format_squawk(e->buffer, e->char_count, bcd);
    return bcd;
}

constinit Chain chain{&transp_header,
    image700(5424).at(0, 0).flags(kTransparent),                                                   // 0 head
    image700(5427).at(22, 3).flags(kFlags7).failures(kFail),                                      // 1 lit face
    string700().at(71, 19).box(57, 18).chars(4).flags(kFlags6).failures(kFail)
        .sources(SimVar::TransponderCodeBcd).highlights(kDigitSelections)
        .font("Quartz", 900).colours(kDigitColour, kWindowColour, kDigitColour).align(kTextCentred)
        .callback(code_window),                                                                   // 2 code
    image700(5430).at(71, 11).flags(kFlags6).failures(kFail),                                     // 3 label
};
static_assert(decltype(chain)::size == kWindowLabel + 1);

// Each knob is two 12-pixel halves side by side, the right one starting where the left ends (70 +
// 12 = 82, 133 + 12 = 145), so moving one means moving its pair.
constinit MouseRectB mouse[] = {
    mouse_parent().help(42762),
    mouse_child(70, 45, 12, 32).hand().repeat().key(KeyEvent::TransponderLeftKnobLeftHalf),
    mouse_child(82, 45, 12, 32).up_arrow().repeat().key(KeyEvent::TransponderLeftKnobRightHalf),
    mouse_child(133, 45, 12, 32).hand().repeat().key(KeyEvent::TransponderRightKnobLeftHalf),
    mouse_child(145, 45, 12, 32).up_arrow().repeat().key(KeyEvent::TransponderRightKnobRightHalf),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    // Install and remove need no work, since this gauge plays no sounds and owns no state.
    if (service != kServiceUpdate) return;
    const PanelLighting panel = read_panel_lighting();
    set_visible(chain.root(), kLitFace, panel.n1());
}
}  // namespace

constinit GaugeHeaderB700 transp_header =
    header700("transp", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
