// Cockpit clock: the host's time of day in digits (its hours and minutes set
// by clicks the host turns into its own clock events), an elapsed-time
// counter with a start/stop/reset button, and a sweep hand for the elapsed
// seconds. The counter counts updates of its window while running, 18 to a
// second at real time, faster or slower with the simulation rate.
//
// Reads variables: SimulationRate (336), TickCounter (1), ClockHour (6), ClockMinute (7), PanelLights (10),
//   PanelPower (753).
// Sends key events: ClockHoursAdjust, ClockMinutesAdjust.
#include "jetpanel/jetpanel.h"
#include "jetpanel/radios/clock_dial.h"
#include "jetpanel/radios/clock_logic.h"

namespace jetpanel {

extern gauge::GaugeHeaderB700 timer_header;

namespace {
using namespace gauge;
using namespace timekeeping;

// Module-wide state of the elapsed-time counter.
uint8_t elapsed_mode = kReset;
uint32_t elapsed_count = 0;
uint8_t elapsed_seconds = 0;
uint8_t elapsed_minutes = 0;
uint8_t elapsed_hours = 0;

enum Position : uint32_t { kFace, kLitFace, kTimeOfDay, kElapsedTime, kHand, kLitHand };

constexpr uint32_t kDigitColour = rgb(152, 126, 6);
constexpr uint32_t kWindowColour = rgb(0, 0, 0);
constexpr uint32_t kFlags7 = kTransparent | kErase | kBright;
constexpr auto kFail = failure_list(Failure{20, 3});
constexpr auto kClockSelections = highlight_list(HighlightRecord{24, 0, 1}, HighlightRecord{25, 3, 4});
constexpr auto kSweepTable = nonlinearity(kSweepDial);

double GAUGE_CALL time_of_day(String700* e) {
    format_time_of_day(e->buffer, e->char_count, e->source[1].f64(), e->source[2].f64());
    return 0;
}

// The digits shown are those of the count before this update moves it on.
double GAUGE_CALL elapsed_window(String700* e) {
    uint16_t v = to_u16(e->source[0].f64());
    // The simulation rate as this gauge's refresh looked it up.
    const ElapsedTime t = elapsed_time(elapsed_count, rate_quarters(peek_var(SimVar::SimulationRate)));
    elapsed_seconds = t.seconds;
    elapsed_minutes = t.minutes;
    elapsed_hours = t.hours;
    elapsed_count = next_count(elapsed_count, elapsed_mode);
    if (elapsed_mode == kStopped) v = 0;
    format_elapsed(e->buffer, e->char_count, t);
    return v;
}

double GAUGE_CALL sweep_hand(Needle700*) { return sweep_seconds(elapsed_seconds); }

constexpr StringB700 clock_window(int32_t y) {
    return string700().at(33, y).box(37, 14).chars(5).flags(kFlags7).failures(kFail)
        .font("Quartz", 400).colours(kDigitColour, kWindowColour, kDigitColour).align(kTextCentred);
}
constexpr NeedleB700 hand(uint32_t flags) {
    return needle700(5638).at(kHandPivotX, kHandPivotY).flags(flags).failures(kFail).pivot(5, 5).table(kSweepTable).callback(sweep_hand);
}

constinit Chain chain{&timer_header,
    image700(5632).at(0, 0).flags(kTransparent),                                       // 0 clock face
    image700(5635).at(3, 3).flags(kFlags7).failures(kFail),                            // 1 lit face
    clock_window(26).sources(SimVar::TickCounter, SimVar::ClockHour, SimVar::ClockMinute)
        .highlights(kClockSelections).callback(time_of_day),                           // 2 time of day
    clock_window(61).sources(SimVar::TickCounter).callback(elapsed_window),            // 3 elapsed time
    hand(kTransparent | kErase | kFlag80),                                             // 4 hand, unlit
    hand(kFlags7 | kFlag80),                                                           // 5 hand, lit
};
static_assert(decltype(chain)::size == kLitHand + 1);

int32_t GAUGE_CALL elapsed_button(ClickPoint*, uint32_t) {
    elapsed_mode = next_mode(elapsed_mode);
    return 0;
}

constinit MouseRectB mouse[] = {
    mouse_parent(),
    mouse_child(5, 1, 17, 19).hand().single().call(elapsed_button),
    mouse_child(33, 26, 18, 20).up_arrow().single().key(KeyEvent::ClockHoursAdjust),
    mouse_child(52, 26, 18, 20).up_arrow().single().key(KeyEvent::ClockMinutesAdjust),
    mouse_parent_end(),
    mouse_end(),
};

void GAUGE_CALL callback(void*, int32_t service, uint32_t) {
    if (service != kServiceUpdate) return;
    const PanelLighting panel = read_panel_lighting();
    read_var(SimVar::SimulationRate);
    switch_lit_set(chain.root(), panel.n1(), Elements<kLitFace, kLitHand>{}, Elements<kHand>{});
}
}  // namespace

constinit GaugeHeaderB700 timer_header =
    header700("timer", chain.element_list(), 100).routines(kSharedRoutines).mouse(mouse).callback(callback);

}  // namespace jetpanel
