// Byte-exact records shared between a gauge module and the simulator host.
//
// The host reads these records straight out of the module's memory, so every
// offset, width and record size below is part of the contract and is pinned
// with a static_assert. Three generations exist, told apart by the gauge
// header's version word: 610 (older single-gauge modules), 700 (the main
// panel) and 800 (auto-land and the two multi-function displays).
//
// Both build targets are 32-bit: pointers are 4 bytes and doubles sit on
// 4-byte boundaries (offsets 12, 92, 100 ...), hence pack(4).
#pragma once

#include <cstddef>
#include <cstdint>

// Defines the memory layout of the records a gauge module and its host both read and write, from
// single variables up to the module's export tables. A module linkage lists gauge headers; a
// header points to its lifecycle routines, its elements and its mouse rectangles; an element
// embeds the variable records that feed it. The host writes values into those records, and an
// element's callback, where it has one, turns them into the number to show. Elements share a
// 60-byte header and are followed by fields whose offsets depend on the generation, so the record
// types used must match the version word of the gauge header that owns them.
static_assert(sizeof(void*) == 4, "gauge records hold 32-bit pointers: build with -m32 or for i686");
static_assert(sizeof(double) == 8 && sizeof(float) == 4, "records hold IEEE 754 doubles and floats");

// Standard call between host and module (callee pops), C convention for the
// sound library and the second-ADF library.
#define GAUGE_CALL __attribute__((stdcall))
// Here the caller pops the arguments. A function pointer type declared with the wrong one of the
// two macros leaves the stack pointer off by the size of the arguments after a call.
#define CDECL_CALL __attribute__((cdecl))

// The module's two exports; define them inside extern "C" { } with GAUGE_EXPORTED.
#if defined(_WIN32)
#define GAUGE_EXPORTED __declspec(dllexport)
#else
// Default visibility keeps the symbol in the dynamic symbol table even when the module is built
// with -fvisibility=hidden.
#define GAUGE_EXPORTED __attribute__((visibility("default")))
#endif
// For a single declaration. extern "C" without braces also implies extern, so a variable written
// after it without an initialiser is declared but not defined; inside a braced block the same line
// defines it.
#define GAUGE_EXPORT extern "C" GAUGE_EXPORTED

namespace gauge {

// The values are the decimal generation numbers: 0x262 is 2*256 + 6*16 + 2 = 610. The word at
// offset 0 of a gauge header holds one of them, and header and element sizes differ between
// generations.
enum HeaderVersion : uint32_t {
    kVersion610 = 0x262,
    kVersion700 = 0x2BC,
    kVersion800 = 0x320,
};

// Stored in the first word of an element. It says which record follows the common 60 bytes, so it
// must agree with the struct actually used, or the fields after the header are read at the wrong
// offsets.
enum ElementKind : uint32_t {
    kStaticImage = 0,
    kNeedle = 1,
    kString = 2,
    kSlider = 3,
    kIcon = 4,
    kMovingImage = 5,
    kSprite = 6,
};

// Image flags (element offset 48). Only the hidden bit is ever changed by gauge code.
enum ImageFlag : uint32_t {
    kTransparent = 0x1,
    kErase = 0x2,
    kBright = 0x4,
    kFlag10 = 0x10,
    kFlag80 = 0x80,
    kFlag4000 = 0x4000,
    // The flags are separate bits in one word. Set this one with |= kHidden and clear it with &=
    // ~kHidden; a plain assignment would drop the drawing flags stored beside it.
    kHidden = 0x40000000,
};

// Gauge callback service ids.
enum Service : int32_t {
    // These arrive as the service argument of GaugeCallback. The numbers have gaps, so dispatch
    // with a switch rather than an array index.
    kServiceInstall = 2,
    kServicePreUpdate = 6,
    kServiceUpdate = 10,
    kServiceRemove = 12,
    kServiceDisconnect = 15,
};

// Mouse rectangle record types, cursors and click flags.
enum MouseRectType : uint32_t {
    // Being zero, this is also the type of a zero-initialised MouseRect.
    kMouseEnd = 0,
    kMouseParent = 1,
    kMouseChild = 2,
    kMouseParentEnd = 3,
    kMouseTooltip = 4,
};
enum Cursor : int32_t {
    kCursorNone = -1,
    kCursorUpArrow = 1,
    kCursorDownArrow = 2,
    kCursorHand = 5,
};
enum MouseFlag : uint32_t {
    kClickSingle = 0x20000000,
    // Contains the kClickSingle bit plus 0x00200000, so testing flags & kClickSingle is true for a
    // repeating rectangle as well. Compare the whole value, or test the extra bit, to tell them
    // apart.
    kClickRepeat = 0x20200000,
};

// DrawText flags of string elements.
enum TextAlign : uint32_t {
    kTextTopLeft = 0x0,
    // 0x24 is DT_SINGLELINE (0x20) plus DT_VCENTER (0x4), and the low two bits choose left 0,
    // centre 1 or right 2. DrawText applies vertical centring only to single-line text, so the two
    // bits belong together.
    kTextLeft = 0x24,
    kTextCentred = 0x25,
    kTextRight = 0x26,
};

// All bits set, which differs from a zero-initialised bitmap_id: an element without a bitmap has
// to store this value explicitly.
constexpr uint32_t kNoBitmap = 0xFFFFFFFFu;

// Red goes in the lowest byte, as in a Windows COLORREF: rgb(255, 128, 0) gives 0x80FF. Components
// are not masked, so they must stay within 0..255; rgb(256, 0, 0) gives 0x100, the same as rgb(0,
// 1, 0).
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

#pragma pack(push, 4)

// ---------------------------------------------------------------- variables

// A variable record: the id the gauge asks for, and the value the host writes
// at offset 12 on every lookup_var.
struct VarRecord {
    uint32_t id;
    void* host_data;  // host-owned; for records bound by name, the address of the named variable
    uint32_t value_type;
    // Raw bytes because the same eight hold a double, a 32-bit integer or a string address,
    // depending on the variable. The record does not check which accessor is used; the caller has
    // to know the variable's form.
    uint8_t value[8];
    // None of the accessors below read or write this copy; set_f64 changes value alone.
    uint8_t previous[8];

    // Copies the bytes instead of casting the pointer, since reading a byte array through a double
    // pointer would break the aliasing rules. The result is meaningful only for variables
    // delivered as 64-bit floats.
    double f64() const {
        double v;
        __builtin_memcpy(&v, value, sizeof v);
        return v;
    }
    // Integer-coded values (BCD frequencies, codes, flags) live in the low 32 bits.
    uint32_t u32() const {
        // Takes the first four bytes, which are the low half on little-endian x86. Used on a float
        // variable it returns mantissa bits: 1.0 is stored as 0x3FF0000000000000, so the result is
        // 0 and not 1.
        uint32_t v;
        __builtin_memcpy(&v, value, sizeof v);
        return v;
    }
    // Text-valued variables carry the address of a host-owned string in the low 32 bits.
    const char* text() const { return reinterpret_cast<const char*>(static_cast<uintptr_t>(u32())); }
    // Overwrites all eight bytes, including any integer or address held there. The stored number
    // lasts until the next lookup_var on this record, which writes the same place.
    void set_f64(double v) { __builtin_memcpy(value, &v, sizeof v); }
};
// 4 + 4 + 4 + 8 + 8 = 28. Arrays of records have no gaps, so the three sources of a string element
// take 84 bytes, from offset 60 to 144.
static_assert(sizeof(VarRecord) == 28);
static_assert(offsetof(VarRecord, id) == 0);
static_assert(offsetof(VarRecord, host_data) == 4);
static_assert(offsetof(VarRecord, value_type) == 8);
static_assert(offsetof(VarRecord, value) == 12);
static_assert(offsetof(VarRecord, previous) == 20);

// ------------------------------------------------------------- small tables

struct NonlinearityEntry {
    // The point from which the host works out the angle that belongs to value. The table has no
    // end marker of its own; the needle record carries its length in nonlinearity_count, which
    // must be updated when entries are added or removed.
    int32_t x;
    int32_t y;
    double value;
    int32_t degrees;  // always 0: the host derives the angle from the point
    uint32_t zero;
};
static_assert(sizeof(NonlinearityEntry) == 24);
static_assert(offsetof(NonlinearityEntry, y) == 4);
static_assert(offsetof(NonlinearityEntry, value) == 8);
static_assert(offsetof(NonlinearityEntry, degrees) == 16);
static_assert(offsetof(NonlinearityEntry, zero) == 20);

struct FailureRecord {
    // The end marker takes a record of its own: a list of two failures needs three records, 36
    // bytes. Without it a reader runs on into whatever memory follows.
    uint32_t key;  // 0 ends the list
    uint32_t action;
    uint32_t zero;
};
static_assert(sizeof(FailureRecord) == 12);
static_assert(offsetof(FailureRecord, action) == 4);

struct HighlightRecord {
    // The end is told by this field alone, so a real selection cannot be numbered 0, while a
    // first_char of 0 does not end the list.
    int32_t selection;  // 0 ends the list
    int32_t first_char;
    int32_t last_char;
};
static_assert(sizeof(HighlightRecord) == 12);
static_assert(offsetof(HighlightRecord, first_char) == 4);
static_assert(offsetof(HighlightRecord, last_char) == 8);

struct ClickPoint {
    int32_t x;
    int32_t y;
};

using MouseFunction = int32_t(GAUGE_CALL*)(ClickPoint* point, uint32_t mouse_flags);

struct MouseRect {
    // All record types in a list share this one 44-byte shape, so the list can be stepped through
    // without looking at the type; fields a type does not need still take up their space.
    uint32_t type;
    int32_t x, y, width, height;
    int32_t cursor;
    uint32_t help_id;
    uint32_t mouse_flags;
    // Takes the number of a KeyEvent. That is a scoped enum, so it needs a static_cast to be
    // stored here.
    uint32_t key_event;
    // Both members are 4-byte pointers at offset 36, and type decides which one is meant. A text
    // address under a type that expects a function would be called as code. Plain brace
    // initialisation fills the first member, so a tooltip record has to name tooltip_text.
    union {
        MouseFunction function;
        const char* tooltip_text;  // type 4
    };
    uint32_t zero;
};
static_assert(sizeof(MouseRect) == 44);
static_assert(offsetof(MouseRect, x) == 4);
static_assert(offsetof(MouseRect, y) == 8);
static_assert(offsetof(MouseRect, width) == 12);
static_assert(offsetof(MouseRect, height) == 16);
static_assert(offsetof(MouseRect, cursor) == 20);
static_assert(offsetof(MouseRect, help_id) == 24);
static_assert(offsetof(MouseRect, mouse_flags) == 28);
static_assert(offsetof(MouseRect, key_event) == 32);
static_assert(offsetof(MouseRect, function) == 36);
static_assert(offsetof(MouseRect, zero) == 40);

// ---------------------------------------------------------------- elements

struct ElementHeader {
    // This header is the first member of every element record, so the address of an element is
    // also the address of its header. That lets lists of ElementHeader pointers mix kinds, with
    // this word telling them apart.
    uint32_t kind;
    uint32_t bitmap_id;
    int32_t x, y;
    int32_t previous_x, previous_y;  // host-owned
    int32_t offset_x, offset_y;      // needle pivot / sprite centre of rotation
    // Untyped because the header struct differs by generation. It must point to the header that
    // owns this element, since the element itself does not say which generation it was built for.
    const void* gauge_header;        // the owning gauge header
    ElementHeader* previous;         // host-owned
    // Points to an array of pointers, not straight to the next element: even a single successor
    // needs a two-entry array holding its address and then null.
    ElementHeader** next_list;       // null-terminated; the first entry continues the chain
    const FailureRecord* failures;
    // A combination of ImageFlag bits. Since the hidden bit changes at run time, the element must
    // live in writable memory.
    uint32_t image_flags;
    uint32_t special_flags;
    uint32_t reserved;
};
// Fifteen 4-byte fields. The fields of every element record start at offset 60, so a change here
// would shift all of them.
static_assert(sizeof(ElementHeader) == 60);
static_assert(offsetof(ElementHeader, kind) == 0);
static_assert(offsetof(ElementHeader, bitmap_id) == 4);
static_assert(offsetof(ElementHeader, x) == 8);
static_assert(offsetof(ElementHeader, y) == 12);
static_assert(offsetof(ElementHeader, previous_x) == 16);
static_assert(offsetof(ElementHeader, previous_y) == 20);
static_assert(offsetof(ElementHeader, offset_x) == 24);
static_assert(offsetof(ElementHeader, offset_y) == 28);
static_assert(offsetof(ElementHeader, gauge_header) == 32);
static_assert(offsetof(ElementHeader, previous) == 36);
static_assert(offsetof(ElementHeader, next_list) == 40);
static_assert(offsetof(ElementHeader, failures) == 44);
static_assert(offsetof(ElementHeader, image_flags) == 48);
static_assert(offsetof(ElementHeader, special_flags) == 52);
static_assert(offsetof(ElementHeader, reserved) == 56);

// Value callbacks of the older kind (610): needles, icons and moving-image
// axes get the element's source record; strings get the source value itself.
using RecordCallback610 = double(GAUGE_CALL*)(VarRecord* source);
using StringCallback610 = double(GAUGE_CALL*)(double source_value);

// --- static image
struct StaticImage610 {
    ElementHeader header;
    // Space for the host to write in: the module must reserve it even though its own code has no
    // named fields here. 60 + 20 = 80.
    uint8_t host_owned[20];  // the root's image pointer lands at 60
};
struct StaticImage700 {
    ElementHeader header;
    // Sixteen bytes more than the 610 form. A 610 record placed under a newer header would be too
    // short, and host writes to the missing bytes would land in the data behind it.
    uint8_t host_owned[36];
};
using StaticImage800 = StaticImage700;
static_assert(sizeof(StaticImage610) == 80);
static_assert(sizeof(StaticImage700) == 96);
static_assert(offsetof(StaticImage610, host_owned) == 60);
static_assert(offsetof(StaticImage700, host_owned) == 60);

// --- needle
struct Needle610 {
    ElementHeader header;
    VarRecord source;
    // Sits directly behind the source and is handed that record's address, element + 60, not the
    // element's. Such a callback cannot reach the needle's flags or table through its argument.
    RecordCallback610 callback;
    uint32_t reserved_92[3];
    uint32_t word_104;
    uint32_t word_108;
    // Must stay valid as long as the element does, since the record keeps the address and not a
    // copy. The number of entries is in the next field.
    const NonlinearityEntry* nonlinearity;
    int32_t nonlinearity_count;
    int32_t max_degrees_per_refresh;
    uint8_t host_owned[100];
};
struct Needle700 {
    using Callback = double(GAUGE_CALL*)(Needle700* element);
    ElementHeader header;
    VarRecord source;
    // Fills the place of the 610 callback, so the fields from offset 92 to 223 stay where they
    // were. The live callback is the one at offset 224.
    uint32_t callback_slot;  // zero from 700 on
    uint32_t reserved_92[3];
    uint32_t word_104;
    uint32_t word_108;
    const NonlinearityEntry* nonlinearity;
    int32_t nonlinearity_count;
    int32_t max_degrees_per_refresh;
    uint8_t host_owned[100];
    // 124 + 100 = 224, exactly where the 610 record ends, so the newer needle is the old layout
    // with 12 bytes added. The callback now gets the whole element and reads its input through
    // element->source.
    Callback callback;
    uint8_t reserved_228[8];
};
using Needle800 = Needle700;
static_assert(sizeof(Needle610) == 224);
static_assert(sizeof(Needle700) == 236);
static_assert(offsetof(Needle610, source) == 60);
static_assert(offsetof(Needle610, callback) == 88);
static_assert(offsetof(Needle610, reserved_92) == 92);
static_assert(offsetof(Needle610, word_104) == 104);
static_assert(offsetof(Needle610, word_108) == 108);
static_assert(offsetof(Needle610, nonlinearity) == 112);
static_assert(offsetof(Needle610, nonlinearity_count) == 116);
static_assert(offsetof(Needle610, max_degrees_per_refresh) == 120);
static_assert(offsetof(Needle610, host_owned) == 124);
static_assert(offsetof(Needle700, source) == 60);
static_assert(offsetof(Needle700, callback_slot) == 88);
static_assert(offsetof(Needle700, nonlinearity) == 112);
static_assert(offsetof(Needle700, nonlinearity_count) == 116);
static_assert(offsetof(Needle700, max_degrees_per_refresh) == 120);
static_assert(offsetof(Needle700, host_owned) == 124);
static_assert(offsetof(Needle700, callback) == 224);
// 60 + 12 = 72: where the host writes the first source value in any element whose source directly
// follows the header.
static_assert(offsetof(Needle700, source) + offsetof(VarRecord, value) == 72);

// --- string
#define GAUGE_STRING_COMMON_FIELDS                                  \
    char* buffer; /* supplied by the host */                        \
    uint32_t host_188;                                              \
    int32_t box_width;                                              \
    int32_t box_height;                                             \
    uint8_t host_200[8];                                            \
    uint32_t text_colour;                                           \
    uint32_t background_colour;                                     \
    uint32_t highlight_colour;                                      \
    uint8_t host_220[28];                                           \
    char font[32];                                                  \
    int32_t font_weight;                                            \
    int32_t charset;                                                \
    uint32_t draw_flags;                                            \
    int32_t char_count;                                             \
    uint32_t host_296;                                              \
    const HighlightRecord* highlights;                              \
    uint8_t host_304[8];

// The shared fields come from a macro and not from a base struct: with data members in both base
// and derived struct the record would no longer be standard-layout, and offsetof on it would not
// be guaranteed.
struct String610 {
    ElementHeader header;
    VarRecord source[3];
    // Four bytes shorter than in the newer strings, because the callback follows here: 144 + 36 +
    // 4 = 184, the same start of the common fields as 144 + 40 = 184 there.
    uint8_t host_owned[36];
    // Receives one double, so a text that depends on several sources cannot get them through the
    // argument; the newer callbacks receive the element and can read all three records.
    StringCallback610 callback;
    GAUGE_STRING_COMMON_FIELDS
};
struct String700 {
    using Callback = double(GAUGE_CALL*)(String700* element);
    ElementHeader header;
    VarRecord source[3];
    uint8_t host_owned[40];
    GAUGE_STRING_COMMON_FIELDS
    Callback callback;
};
// String700 plus eight trailing bytes. The offsets up to the callback are equal, but the callback
// types name different structs, so one function cannot serve both without a cast or a template.
struct String800 {
    using Callback = double(GAUGE_CALL*)(String800* element);
    ElementHeader header;
    VarRecord source[3];
    uint8_t host_owned[40];
    GAUGE_STRING_COMMON_FIELDS
    Callback callback;
    uint8_t reserved_316[8];
};
#undef GAUGE_STRING_COMMON_FIELDS

// Applies one set of checks to all three generations, so the common fields cannot drift apart. The
// callback is checked separately below because its place differs: 180 in 610, 312 afterwards.
#define GAUGE_STRING_OFFSETS(T)                                      \
    static_assert(offsetof(T, source) == 60);                       \
    static_assert(offsetof(T, source) + sizeof(VarRecord) == 88);   \
    static_assert(offsetof(T, source) + 2 * sizeof(VarRecord) == 116); \
    static_assert(offsetof(T, host_owned) == 144);                  \
    static_assert(offsetof(T, buffer) == 184);                      \
    static_assert(offsetof(T, box_width) == 192);                   \
    static_assert(offsetof(T, box_height) == 196);                  \
    static_assert(offsetof(T, text_colour) == 208);                 \
    static_assert(offsetof(T, background_colour) == 212);           \
    static_assert(offsetof(T, highlight_colour) == 216);            \
    static_assert(offsetof(T, font) == 248);                        \
    static_assert(offsetof(T, font_weight) == 280);                 \
    static_assert(offsetof(T, charset) == 284);                     \
    static_assert(offsetof(T, draw_flags) == 288);                  \
    static_assert(offsetof(T, char_count) == 292);                  \
    static_assert(offsetof(T, highlights) == 300);
GAUGE_STRING_OFFSETS(String610)
GAUGE_STRING_OFFSETS(String700)
GAUGE_STRING_OFFSETS(String800)
#undef GAUGE_STRING_OFFSETS
static_assert(offsetof(String610, callback) == 180);
static_assert(offsetof(String700, callback) == 312);
static_assert(offsetof(String800, callback) == 312);
static_assert(sizeof(String610) == 312);
static_assert(sizeof(String700) == 316);
static_assert(sizeof(String800) == 324);

// --- slider (main panel only; values straight from its records)
struct Slider700 {
    ElementHeader header;
    VarRecord x_source;
    // Lies where other elements keep a callback or its zeroed slot, directly behind the source.
    // The slider declares no callback type at all.
    uint32_t x_slot;
    // At offset 92, which is not a multiple of 8. Without pack(4), a target that aligns doubles to
    // 8 would insert four bytes and move this field to 96, together with everything behind it.
    double x_scale;
    uint32_t x_zero;
    // The y group repeats the x group 44 bytes further on: 28 for the record, 4 for the slot, 8
    // for the scale and 4 for the zero word, so 60 + 44 = 104.
    VarRecord y_source;
    uint32_t y_slot;
    double y_scale;
    uint32_t y_zero;
    uint8_t host_owned[44];
};
static_assert(sizeof(Slider700) == 192);
static_assert(offsetof(Slider700, x_source) == 60);
static_assert(offsetof(Slider700, x_slot) == 88);
static_assert(offsetof(Slider700, x_scale) == 92);
static_assert(offsetof(Slider700, x_zero) == 100);
static_assert(offsetof(Slider700, y_source) == 104);
static_assert(offsetof(Slider700, y_slot) == 132);
static_assert(offsetof(Slider700, y_scale) == 136);
static_assert(offsetof(Slider700, y_zero) == 144);
static_assert(offsetof(Slider700, host_owned) == 148);

// --- icon
#define GAUGE_ICON_COMMON_FIELDS \
    uint32_t word_92;            \
    uint32_t word_96;            \
    double value_100;            \
    uint32_t word_108;           \
    int32_t image_count;         \
    uint8_t host_owned[16];

struct Icon610 {
    ElementHeader header;
    VarRecord source;
    RecordCallback610 callback;
    GAUGE_ICON_COMMON_FIELDS
    uint32_t reserved_132;
};
// Two older modules carry the 132-byte form: the same fields, four bytes shorter.
struct Icon610Short {
    // Both lengths use the same kind and version, so neither word tells them apart. The common
    // part ends at 116 + 16 = 132, which is where this form stops and Icon610 adds one more word.
    ElementHeader header;
    VarRecord source;
    RecordCallback610 callback;
    GAUGE_ICON_COMMON_FIELDS
};
struct Icon700 {
    using Callback = double(GAUGE_CALL*)(Icon700* element);
    // As large as Icon610, 136 bytes, but not interchangeable with it: the last word is the
    // callback here and reserved there, and the word at 88 has changed from callback to slot.
    ElementHeader header;
    VarRecord source;
    uint32_t callback_slot;
    GAUGE_ICON_COMMON_FIELDS
    Callback callback;
};
struct Icon800 {
    using Callback = double(GAUGE_CALL*)(Icon800* element);
    ElementHeader header;
    VarRecord source;
    uint32_t callback_slot;
    GAUGE_ICON_COMMON_FIELDS
    Callback callback;
    uint32_t reserved_136;
};
#undef GAUGE_ICON_COMMON_FIELDS

// Leaves out the word at offset 88, which has a different name and meaning in the newer icons; the
// callback and slot positions are pinned one by one below.
#define GAUGE_ICON_OFFSETS(T)                    \
    static_assert(offsetof(T, source) == 60);   \
    static_assert(offsetof(T, word_92) == 92);  \
    static_assert(offsetof(T, value_100) == 100); \
    static_assert(offsetof(T, image_count) == 112); \
    static_assert(offsetof(T, host_owned) == 116);
GAUGE_ICON_OFFSETS(Icon610)
GAUGE_ICON_OFFSETS(Icon610Short)
GAUGE_ICON_OFFSETS(Icon700)
GAUGE_ICON_OFFSETS(Icon800)
#undef GAUGE_ICON_OFFSETS
static_assert(offsetof(Icon610, callback) == 88);
static_assert(offsetof(Icon610Short, callback) == 88);
static_assert(offsetof(Icon700, callback_slot) == 88);
static_assert(offsetof(Icon700, callback) == 132);
static_assert(offsetof(Icon800, callback) == 132);
static_assert(sizeof(Icon610) == 136);
static_assert(sizeof(Icon610Short) == 132);
static_assert(sizeof(Icon700) == 136);
static_assert(sizeof(Icon800) == 140);

// --- moving image
struct MovingImage610 {
    ElementHeader header;
    VarRecord x_source;
    RecordCallback610 x_callback;
    double x_min;
    double x_max;
    // Only the x group ends with this extra word, so the groups differ in length: x takes 52 bytes
    // (60 to 112) and y takes 48 (112 to 160). One struct for both axes would not fit.
    uint32_t x_zero;
    VarRecord y_source;
    RecordCallback610 y_callback;
    double y_min;
    double y_max;
    uint8_t host_owned[84];
    uint32_t reserved_244;
};
struct MovingImage700 {
    using Callback = double(GAUGE_CALL*)(MovingImage700* element);
    ElementHeader header;
    VarRecord x_source;
    uint32_t x_slot;
    double x_min;
    double x_max;
    uint32_t x_zero;
    VarRecord y_source;
    uint32_t y_slot;
    double y_min;
    double y_max;
    uint8_t host_owned[84];
    // Takes the place of the reserved word at 244 in the 610 form. Both callbacks get the same
    // element pointer, so each function has to know its own axis and read x_source or y_source;
    // the 610 callbacks are handed the axis record directly.
    Callback x_callback;
    Callback y_callback;
    uint8_t reserved_252[16];
};
static_assert(sizeof(MovingImage610) == 248);
static_assert(sizeof(MovingImage700) == 268);
static_assert(offsetof(MovingImage610, x_source) == 60);
static_assert(offsetof(MovingImage610, x_callback) == 88);
static_assert(offsetof(MovingImage610, x_min) == 92);
static_assert(offsetof(MovingImage610, x_max) == 100);
static_assert(offsetof(MovingImage610, x_zero) == 108);
static_assert(offsetof(MovingImage610, y_source) == 112);
static_assert(offsetof(MovingImage610, y_callback) == 140);
static_assert(offsetof(MovingImage610, y_min) == 144);
static_assert(offsetof(MovingImage610, y_max) == 152);
static_assert(offsetof(MovingImage610, host_owned) == 160);
static_assert(offsetof(MovingImage700, x_slot) == 88);
static_assert(offsetof(MovingImage700, x_min) == 92);
static_assert(offsetof(MovingImage700, x_max) == 100);
static_assert(offsetof(MovingImage700, y_source) == 112);
static_assert(offsetof(MovingImage700, y_slot) == 140);
static_assert(offsetof(MovingImage700, y_min) == 144);
static_assert(offsetof(MovingImage700, y_max) == 152);
static_assert(offsetof(MovingImage700, host_owned) == 160);
static_assert(offsetof(MovingImage700, x_callback) == 244);
static_assert(offsetof(MovingImage700, y_callback) == 248);
static_assert(offsetof(MovingImage700, y_source) + offsetof(VarRecord, value) == 124);

// --- sprite (main panel only)
struct Sprite700 {
    using Callback = double(GAUGE_CALL*)(Sprite700* element);
    ElementHeader header;
    // Three groups of 40 bytes each, 28 + 4 + 8, starting at 60, 100 and 140. Unlike the slider's
    // 44-byte groups they have no trailing zero word, so slider offsets do not carry over.
    VarRecord x_source;
    uint32_t x_slot;
    double x_scale;
    VarRecord y_source;
    uint32_t y_slot;
    double y_scale;
    VarRecord rotation_source;
    uint32_t rotation_slot;
    double rotation_scale;
    // Two 4-byte floats, unlike the double scales above. Widening them would push the host's area
    // from 188 and the callbacks from 316.
    float texture_scale_x;
    float texture_scale_y;
    uint8_t host_owned[128];
    // All three callbacks have the same type and argument, so the compiler will not notice if two
    // are swapped; keep the order x, y, rotation.
    Callback x_callback;
    Callback y_callback;
    Callback rotation_callback;
    uint8_t reserved_328[24];
};
static_assert(sizeof(Sprite700) == 352);
static_assert(offsetof(Sprite700, x_source) == 60);
static_assert(offsetof(Sprite700, x_slot) == 88);
static_assert(offsetof(Sprite700, x_scale) == 92);
static_assert(offsetof(Sprite700, y_source) == 100);
static_assert(offsetof(Sprite700, y_slot) == 128);
static_assert(offsetof(Sprite700, y_scale) == 132);
static_assert(offsetof(Sprite700, rotation_source) == 140);
static_assert(offsetof(Sprite700, rotation_slot) == 168);
static_assert(offsetof(Sprite700, rotation_scale) == 172);
static_assert(offsetof(Sprite700, texture_scale_x) == 180);
static_assert(offsetof(Sprite700, texture_scale_y) == 184);
static_assert(offsetof(Sprite700, host_owned) == 188);
static_assert(offsetof(Sprite700, x_callback) == 316);
static_assert(offsetof(Sprite700, y_callback) == 320);
static_assert(offsetof(Sprite700, rotation_callback) == 324);
static_assert(offsetof(Sprite700, rotation_source) + offsetof(VarRecord, value) == 152);

// ------------------------------------------------------------ gauge header

using Routine = void(GAUGE_CALL*)();
using InstallRoutine = void(GAUGE_CALL*)(void* resource_handle);
using GenerateRoutine = void(GAUGE_CALL*)(uint32_t phase);
using GaugeCallback = void(GAUGE_CALL*)(void* gauge_header, int32_t service, uint32_t extra);

// The seven lifecycle routines, in header order (offsets 12..36).
struct Routines {
    // ForwardingRoutines::set() fills this struct by position. Five of the seven members have the
    // same type, so exchanging two of them, such as draw and kill, would still compile.
    Routine query;
    // install and generate take one argument and the others none. Under stdcall the callee pops
    // it, so a routine with the wrong signature, forced in by a cast, would unbalance the stack on
    // return.
    InstallRoutine install;
    Routine initialize;
    Routine update;
    GenerateRoutine generate;
    Routine draw;
    Routine kill;
};
static_assert(sizeof(Routines) == 28);

struct GaugeHeader610 {
    uint32_t version;
    const char* name;
    // A list of pointers to common headers, so the elements it names may be of different kinds and
    // sizes.
    ElementHeader** element_list;
    Routines routines;
    uint32_t reserved_40;
    uint32_t size_mm;
    uint8_t reserved_48[32];
    const MouseRect* mouse_list;  // 0: the install routine registers its list itself
    GaugeCallback callback;       // 0
};
struct GaugeHeader700 {
    // The first 88 bytes match GaugeHeader610 field by field. Code holding only a void pointer to
    // a header, as GaugeCallback does, has to check this word before touching user_data at 88,
    // where a 610 header has already ended.
    uint32_t version;
    const char* name;
    ElementHeader** element_list;
    Routines routines;
    uint32_t reserved_40;
    uint32_t size_mm;
    uint8_t reserved_48[32];
    const MouseRect* mouse_list;
    GaugeCallback callback;
    uint32_t user_data;
    uint8_t reserved_92[28];
};
struct GaugeHeader800 {
    uint32_t version;
    const char* name;
    ElementHeader** element_list;
    Routines routines;
    uint32_t reserved_40;
    uint32_t size_mm;
    uint8_t reserved_48[32];
    const MouseRect* mouse_list;
    GaugeCallback callback;
    uint32_t user_data;
    // The sole difference from the 700 header is the length of this area: 88 + 4 + 108 = 200 bytes
    // instead of 120.
    uint8_t reserved_92[108];
};
// The routines are nested one level down, so their offsets are checked as the start of the set
// plus the place inside it, for example 12 + 16 = 28 for generate.
#define GAUGE_HEADER_OFFSETS(T)                                  \
    static_assert(offsetof(T, version) == 0);                    \
    static_assert(offsetof(T, name) == 4);                       \
    static_assert(offsetof(T, element_list) == 8);               \
    static_assert(offsetof(T, routines) == 12);                  \
    static_assert(offsetof(T, routines) + offsetof(Routines, install) == 16);  \
    static_assert(offsetof(T, routines) + offsetof(Routines, initialize) == 20); \
    static_assert(offsetof(T, routines) + offsetof(Routines, update) == 24);   \
    static_assert(offsetof(T, routines) + offsetof(Routines, generate) == 28); \
    static_assert(offsetof(T, routines) + offsetof(Routines, draw) == 32);     \
    static_assert(offsetof(T, routines) + offsetof(Routines, kill) == 36);     \
    static_assert(offsetof(T, reserved_40) == 40);               \
    static_assert(offsetof(T, size_mm) == 44);                   \
    static_assert(offsetof(T, reserved_48) == 48);               \
    static_assert(offsetof(T, mouse_list) == 80);                \
    static_assert(offsetof(T, callback) == 84);
GAUGE_HEADER_OFFSETS(GaugeHeader610)
GAUGE_HEADER_OFFSETS(GaugeHeader700)
GAUGE_HEADER_OFFSETS(GaugeHeader800)
#undef GAUGE_HEADER_OFFSETS
static_assert(offsetof(GaugeHeader700, user_data) == 88);
static_assert(offsetof(GaugeHeader800, user_data) == 88);
static_assert(sizeof(GaugeHeader610) == 88);
static_assert(sizeof(GaugeHeader700) == 120);
static_assert(sizeof(GaugeHeader800) == 200);

// ------------------------------------------------------- module records

// The export Linkage: 24 bytes, then the null-terminated gauge list.
template <size_t N>
struct ModuleLinkage {
    uint32_t module_id;
    Routine initialize;
    Routine deinitialize;
    uint32_t flags;
    uint32_t priority;
    uint32_t version;
    // Holds N gauges plus the end marker. With brace initialisation, entries left out become null,
    // so listing N headers terminates the list by itself. The pointers are untyped because header
    // structs differ between generations.
    const void* gauges[N + 1];
};
static_assert(offsetof(ModuleLinkage<1>, module_id) == 0);
static_assert(offsetof(ModuleLinkage<1>, initialize) == 4);
static_assert(offsetof(ModuleLinkage<1>, deinitialize) == 8);
static_assert(offsetof(ModuleLinkage<1>, flags) == 12);
static_assert(offsetof(ModuleLinkage<1>, priority) == 16);
static_assert(offsetof(ModuleLinkage<1>, version) == 20);
static_assert(offsetof(ModuleLinkage<1>, gauges) == 24);
static_assert(sizeof(ModuleLinkage<1>) == 32);
// Checks a longer list too: 65 pointers for 64 gauges, 24 + 260 = 284 bytes, with no padding in
// between.
static_assert(sizeof(ModuleLinkage<64>) == 24 + 65 * 4);

struct ImportEntry {
    uint32_t id;
    // The host stores the table's address here, so the exported record must not be const or placed
    // in read-only memory, and the pointer is usable only after the host has filled it in.
    void* table;
};
// The export ImportTable: {0x0F, service table written by the host}, then {0, null}.
struct ImportTableRecord {
    // The second entry is the end marker, so as it stands the record has room for one imported
    // table; a further import needs a larger array and a new size check.
    ImportEntry entries[2];
};
static_assert(sizeof(ImportEntry) == 8);
static_assert(offsetof(ImportEntry, table) == 4);
static_assert(sizeof(ImportTableRecord) == 16);

constexpr uint32_t kModuleId = 0x13;
// The id that goes in the first import entry, the one whose table pointer the host fills in.
constexpr uint32_t kPanelServicesId = 0x0F;

#pragma pack(pop)

}  // namespace gauge
