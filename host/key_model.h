// The host's answer to key events: what the simulator does when a gauge
// sends one, as the catalogue of key events says (a set event writes its
// variable, a toggle flips it, an increase or decrease steps it within its
// limits or around its circle, frequencies and codes as BCD). An event whose
// catalogue entry does not say what it changes is answered with nothing.
//
// The model only computes the change; the caller writes it into every
// emulator that shares the simulator (one per module on a panel).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct VarChange {
    uint32_t var;
    uint64_t raw;  // all 8 bytes of the new value
};

struct KeyAnswer {
    bool known = false;           // the catalogue says what the event changes
    std::vector<VarChange> changes;
    std::string what;             // "AutopilotMasterEngaged 0 -> 1", or why nothing changed
};

// read(var) returns a variable's 8 raw bytes as the host holds them now.
template <class Read>
KeyAnswer answer_key_event(uint32_t id, uint32_t value, Read read);

// The non-template core: the same with the current values looked up through a plain function.
using ReadRaw = uint64_t (*)(void* context, uint32_t var);
KeyAnswer answer_key_event(uint32_t id, uint32_t value, ReadRaw read, void* context);

// An id or code as the catalogue writes it: "0x1A2B".
std::string hex(uint32_t v);

template <class Read>
KeyAnswer answer_key_event(uint32_t id, uint32_t value, Read read) {
    return answer_key_event(
        id, value, [](void* c, uint32_t v) { return (*static_cast<Read*>(c))(v); }, &read);
}

}  // namespace host
