// Checking a gauge's element chain against its table: one row per element,
// compared field by field (a field left empty is not compared).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frame/gauge_frame.h"
#include "host/emulator.h"

namespace testing_support {

// The failure list an element carries: {} = none, else the {key, action} pairs.
using Failures = std::vector<std::pair<uint32_t, uint32_t>>;
inline Failures failures_of(const gauge::ElementHeader* e) {
    Failures out;
    if (!e->failures) return out;
    for (const gauge::FailureRecord* f = e->failures; f->key != 0; ++f) out.push_back({f->key, f->action});
    return out;
}

struct ElementRow {
    std::optional<uint32_t> kind = {};
    std::optional<uint32_t> bitmap = {};
    std::optional<int32_t> x = {}, y = {};
    std::optional<int32_t> width = {}, height = {};  // of the element's (first) bitmap
    std::optional<uint32_t> flags = {};     // without the hidden bit
    std::optional<uint32_t> all_flags = {}; // with it: what starts hidden
    std::optional<Failures> failures = {};  // {} also passes an element without a list
    bool no_failure_list = false;          // the element carries no list at all
};

inline void expect_element(const host::Emulator& host, const gauge::ElementHeader* e, const ElementRow& want) {
    if (want.kind) {
        EXPECT_EQ(e->kind, *want.kind);
    }
    if (want.bitmap) {
        EXPECT_EQ(e->bitmap_id, *want.bitmap);
    }
    if (want.x) {
        EXPECT_EQ(e->x, *want.x);
    }
    if (want.y) {
        EXPECT_EQ(e->y, *want.y);
    }
    if (want.flags) {
        EXPECT_EQ(e->image_flags & ~gauge::kHidden, *want.flags);
    }
    if (want.all_flags) {
        EXPECT_EQ(e->image_flags, *want.all_flags);
    }
    if (want.failures) {
        EXPECT_EQ(failures_of(e), *want.failures);
    }
    if (want.no_failure_list) {
        EXPECT_EQ(e->failures, nullptr);
    }
    if (want.width || want.height) {
        int32_t w = 0, h = 0;
        host.bitmap_size(e->bitmap_id, &w, &h);
        if (want.width) {
            EXPECT_EQ(w, *want.width);
        }
        if (want.height) {
            EXPECT_EQ(h, *want.height);
        }
    }
}

inline void expect_element(const host::Emulator& host, host::Gauge& g, uint32_t position, const ElementRow& want) {
    SCOPED_TRACE(position);
    expect_element(host, g.at(position).record, want);
}

// The whole chain: as many elements as rows, each as its row says.
inline void expect_chain(const host::Emulator& host, host::Gauge& g, const std::vector<ElementRow>& rows) {
    ASSERT_EQ(g.chain_length(), rows.size());
    for (uint32_t p = 0; p < rows.size(); ++p) expect_element(host, g, p, rows[p]);
}

}  // namespace testing_support
