// The host calling into module code (inside the emulator only).
#pragma once

#include <cstdint>
#include <string>

namespace host {

class Emulator;

// While one lives, module code runs: the platform stand-in's context says so,
// the call observer is told, and the module's heap allocations made until it
// ends are reported as a breach of the no-allocation rule. Nested calls (a 610
// update routine whose service calls the value callbacks) are reported once,
// by the outermost.
class ModuleCall {
  public:
    // `gauge` is the gauge's name (empty for the module-wide routines),
    // `what` the routine or callback, `position` its element's chain position.
    ModuleCall(Emulator& host, const std::string& gauge, const char* what, int position = -1);
    ~ModuleCall();
    ModuleCall(const ModuleCall&) = delete;
    ModuleCall& operator=(const ModuleCall&) = delete;

  private:
    static int depth_;
    Emulator& host_;
    const std::string* gauge_;
    const char* what_;
    int position_;
    uint64_t before_;
    int saved_ = 0;
};

}  // namespace host
