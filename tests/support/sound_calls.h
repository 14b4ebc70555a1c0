// The sound library stand-in's record of every call since it was last
// cleared, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/stand_in/fssound_stand_in.h"

namespace testing_support {

inline std::vector<FsSoundCall> sound_calls() {
    std::vector<FsSoundCall> out(fssound_stand_in_call_count());
    for (int32_t i = 0; i < static_cast<int32_t>(out.size()); ++i) fssound_stand_in_call(i, &out[i]);
    return out;
}

}  // namespace testing_support
