// Bounded text for string elements. The host gives each string element a
// buffer of its character count plus the terminator; nothing here ever writes
// past that, whatever the format makes of the value.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "records.h"

namespace gauge {

// printf-style formatting into buf, which holds chars characters plus the
// terminator; longer results are cut at chars characters. Returns the length written.
int format_bounded(char* buf, int32_t chars, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int vformat_bounded(char* buf, int32_t chars, const char* fmt, va_list args);

// Format into a string element's own buffer, bounded by its character count.
template <class StringRecord>
inline int write_text(StringRecord* element, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
template <class StringRecord>
inline int write_text(StringRecord* element, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vformat_bounded(element->buffer, element->char_count, fmt, args);
    va_end(args);
    return n;
}

}  // namespace gauge
