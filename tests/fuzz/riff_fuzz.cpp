// libFuzzer target: the RIFF reader of the sound-effect modules on any
// bytes. The input is copied into a block of exactly its size, so
// AddressSanitizer catches any read past the resource's end; every pointer
// handed back must lie inside the block.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "modules/sound_fx/riff_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    auto* image = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(image, bytes, size);
    sound_fx::RiffWave wave;
    if (sound_fx::parse_riff_wave(image, size, &wave)) {
        const uint8_t* end = image + size;
        if (wave.format < image || wave.format + wave.format_length > end ||
            wave.format_length < sound_fx::kMinFormatLength || wave.data < image ||
            wave.data + wave.data_length > end)
            std::abort();
        volatile uint8_t sum = 0;  // touch every byte handed out
        for (uint32_t i = 0; i < wave.format_length; ++i) sum = sum + wave.format[i];
        for (uint32_t i = 0; i < wave.data_length; ++i) sum = sum + wave.data[i];
    } else if (wave.format || wave.data || wave.format_length || wave.data_length) {
        std::abort();  // a failed parse hands out nothing
    }
    std::free(image);
    return 0;
}
