// The read-back check: at a refresh of a replayed flight, each instrument is
// read as a pilot reads it (drums and digit windows as the digits they show,
// needles as the value their own scale gives at the angle the needle points
// at, lights as lit or dark, texts as their digits) and compared with the
// flight's truth within the instrument's resolution.
//
// Where an instrument legitimately differs from the truth by its documented
// behaviour (a needle's turn limit per refresh, the end of a scale, a counter
// drawn from the values another gauge computed the refresh before), the check
// models that behaviour rather than widening the tolerance.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "../frame/records.h"

namespace host {

class Gauge;
class GaugeRenderer;
struct Truth;

// The gauges of the panel being checked, by name.
struct PanelView {
    virtual ~PanelView() = default;
    virtual Gauge* gauge(const std::string& name) = 0;
    virtual const GaugeRenderer* renderer(const std::string& name) = 0;
};

struct Disagreement {
    int refresh;
    std::string instrument;
    double shown, truth, tolerance;
};

// The value a needle with a nonlinearity table shows at an angle (degrees
// clockwise from the top): the table read backwards, clockwise from its
// first point.
double needle_reading(const gauge::ElementHeader* needle, double angle);

class ReadBack {
  public:
    // Reads every instrument of the panel it knows at this refresh; `previous`
    // is the truth of the refresh before.
    void check(int refresh, PanelView& panel, const Truth& now, const Truth& previous);

    long checked() const { return checked_; }
    // Readouts checked per instrument.
    const std::map<std::string, long>& per_instrument() const { return per_instrument_; }
    const std::vector<Disagreement>& disagreements() const { return disagreements_; }
    long disagreement_count() const { return disagreement_count_; }

  private:
    void compare(int refresh, const std::string& instrument, double shown, double truth, double tolerance);
    // A needle's expected reading for a true value: the value kept inside
    // its scale and followed at the needle's own turn limit.
    double modelled(const gauge::ElementHeader* needle, double truth);

    long checked_ = 0;
    std::map<std::string, long> per_instrument_;
    long disagreement_count_ = 0;
    std::vector<Disagreement> disagreements_;  // the first few hundred
    std::map<const gauge::ElementHeader*, double> model_angle_;
    double adi_speed_before_ = std::numeric_limits<double>::quiet_NaN();  // the director's speed readout in the refresh before
};

}  // namespace host
