// Show and hide find the element at a chain position from a table made once
// per root. Whatever the table does, the result must be exactly that of the
// walk: n first-entries from the root, nothing when the chain ends first,
// only the given bits of that one element changed. Proven here for every
// position of every chain of every built module, past the end, for empty and
// missing next lists, for chains too long or too many to table, and for a
// root that is re-linked after its table was made.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "frame/gauge_frame.h"
#include "support/module_test.h"

namespace {
using namespace gauge;

// The walk, word for word.
ElementHeader* walked_to(ElementHeader* root, uint32_t n) {
    ElementHeader* current = root;
    for (uint32_t steps = 0; steps < n; ++steps) {
        if (current->next_list == nullptr || current->next_list[0] == nullptr) return nullptr;
        current = current->next_list[0];
    }
    return current;
}

// Every element drawn with a chain: positions and their siblings.
void collect(ElementHeader* e, std::vector<ElementHeader*>& out) {
    while (e != nullptr) {
        out.push_back(e);
        if (e->next_list == nullptr || e->next_list[0] == nullptr) return;
        for (int i = 1; e->next_list[i] != nullptr; ++i) out.push_back(e->next_list[i]);
        e = e->next_list[0];
    }
}

size_t chain_length(ElementHeader* root) {
    size_t n = 1;
    while (walked_to(root, static_cast<uint32_t>(n)) != nullptr) ++n;
    return n;
}

// One call of the helper against the walk: the walked-to element gains (hide)
// or loses (show) exactly the bits, every other element keeps its flags.
// Flags are restored afterwards.
void expect_same_as_walk(ElementHeader* root, uint32_t n, bool hide, uint32_t bits, const char* what) {
    std::vector<ElementHeader*> all;
    collect(root, all);
    std::map<ElementHeader*, uint32_t> before;
    for (ElementHeader* e : all) before[e] = e->image_flags;
    ElementHeader* target = walked_to(root, n);
    if (hide)
        hide_element(root, n, bits);
    else
        show_element(root, n, bits);
    for (ElementHeader* e : all) {
        uint32_t expected = before[e];
        if (e == target) expected = hide ? expected | bits : expected & ~bits;
        EXPECT_EQ(e->image_flags, expected)
            << what << ": " << (hide ? "hide" : "show") << " at position " << n << " bits " << std::hex << bits;
        e->image_flags = before[e];
    }
}

// Every position of the chain, one and two past the end, and far past it,
// each hidden and shown with the hidden bit and with every bit.
void expect_every_position(ElementHeader* root, const char* what) {
    const auto length = static_cast<uint32_t>(chain_length(root));
    std::vector<uint32_t> positions;
    for (uint32_t n = 0; n < length + 2; ++n) positions.push_back(n);
    positions.push_back(1000);
    positions.push_back(0xFFFFFFFFu);
    for (uint32_t n : positions)
        for (uint32_t bits : {static_cast<uint32_t>(kHidden), 0xFFFFFFFFu}) {
            expect_same_as_walk(root, n, true, bits, what);
            expect_same_as_walk(root, n, false, bits, what);
        }
}

class ChainPositions : public ::testing::Test {
  protected:
    void SetUp() override { forget_chain_positions(); }
    void TearDown() override { forget_chain_positions(); }
};

TEST_F(ChainPositions, EveryGaugeOfEveryModuleMatchesTheWalk) {
    for (const std::string& module : testing_support::all_modules()) {
        host::Emulator host;
        ASSERT_TRUE(host.load(testing_support::module_path(module))) << module;
        std::vector<ElementHeader*> roots;
        for (const std::string& name : host.gauge_names()) {
            auto* header = static_cast<GaugeHeader610*>(host.find_header(name));
            ASSERT_NE(header->element_list, nullptr) << name;
            roots.push_back(header->element_list[0]);
            expect_every_position(roots.back(), name.c_str());
        }
        // Calls that alternate between the gauges of one module, in a shuffled
        // order, as a refresh of many gauges makes them.
        std::mt19937 rng(12345);
        for (int i = 0; i < 2000 && !roots.empty(); ++i) {
            ElementHeader* root = roots[rng() % roots.size()];
            auto n = static_cast<uint32_t>(rng() % (chain_length(root) + 2));
            expect_same_as_walk(root, n, rng() % 2 == 0, kHidden, module.c_str());
        }
        host.unload();
        forget_chain_positions();  // the module's chains go away with it
    }
}

// Hand-built chains, kept in static storage like a module's.
struct HandChain {
    static constexpr int kMax = 10000;
    StaticImage700 elements[kMax]{};
    ElementHeader* lists[kMax][2]{};
    ElementHeader* empty[1] = {nullptr};

    // count elements in a straight chain; the last one ends with an empty
    // list (first entry null) or with no list at all.
    ElementHeader* build(int count, bool named, bool empty_list_at_end) {
        static const int owner = 0;
        for (int i = 0; i < count; ++i) {
            elements[i] = StaticImage700{};
            elements[i].header.bitmap_id = static_cast<uint32_t>(i);
            elements[i].header.gauge_header = named ? &owner : nullptr;
            if (i + 1 < count) {
                lists[i][0] = &elements[i + 1].header;
                lists[i][1] = nullptr;
                elements[i].header.next_list = lists[i];
            } else {
                elements[i].header.next_list = empty_list_at_end ? empty : nullptr;
            }
        }
        return &elements[0].header;
    }
};
HandChain g_hand;

TEST_F(ChainPositions, EmptyAndMissingNextListsEndTheChain) {
    for (bool named : {true, false})
        for (bool empty_list : {true, false})
            for (int count : {1, 2, 5}) {
                forget_chain_positions();
                expect_every_position(g_hand.build(count, named, empty_list), "hand-built chain");
            }
}

TEST_F(ChainPositions, ChainsTooLongOrTooManyForTheTablesAreWalked) {
    // Longer than the table's whole pool.
    ElementHeader* root = g_hand.build(HandChain::kMax, true, true);
    for (uint32_t n : {0u, 1u, 4000u, 9998u, 9999u, 10000u, 10001u}) {
        expect_same_as_walk(root, n, true, kHidden, "long chain");
        expect_same_as_walk(root, n, false, kHidden, "long chain");
    }
    // More roots than the table has room for: 300 chains of two.
    forget_chain_positions();
    static StaticImage700 pairs[300][2];
    static ElementHeader* pair_lists[300][2];
    static const int owner = 0;
    for (auto& p : pairs) {
        size_t i = static_cast<size_t>(&p - pairs);
        p[0] = StaticImage700{};
        p[1] = StaticImage700{};
        p[0].header.gauge_header = p[1].header.gauge_header = &owner;
        pair_lists[i][0] = &p[1].header;
        pair_lists[i][1] = nullptr;
        p[0].header.next_list = pair_lists[i];
    }
    for (int round = 0; round < 2; ++round)
        for (auto& p : pairs)
            for (uint32_t n : {0u, 1u, 2u}) expect_same_as_walk(&p[0].header, n, true, kHidden, "many chains");
}

TEST_F(ChainPositions, ARootLinkedToAnotherChainIsFollowedAfresh) {
    ElementHeader* root = g_hand.build(6, true, false);
    hide_element(root, 5);
    EXPECT_TRUE(g_hand.elements[5].header.image_flags & kHidden);
    g_hand.elements[5].header.image_flags = 0;
    // The root now leads straight to element 3: position 2 is element 4.
    ElementHeader* shortcut[2] = {&g_hand.elements[3].header, nullptr};
    root->next_list = shortcut;
    expect_every_position(root, "re-linked chain");
    hide_element(root, 2);
    EXPECT_TRUE(g_hand.elements[4].header.image_flags & kHidden);
    g_hand.elements[4].header.image_flags = 0;
    root->next_list = g_hand.lists[0];
}

}  // namespace
