// Declarative builders for a gauge's static records, so that a gauge file
// reads like the instrument's tables: one line per element, per mouse
// rectangle, per failure record, per dial point.
//
//   Chain<StaticImage700, Icon700> chain{&header,
//       image700(4352).at(0, 0).flags(kTransparent),
//       icon700(4355, 2).at(26, 1).flags(kTransparent | kErase).source(SimVar::GpsDrivesNav1).no_failures(),
//   };
//
// Everything is constexpr, so the records are constant-initialised static
// data of the module (declare them constinit): nothing runs at load time.
#pragma once

#include <tuple>
#include <utility>

#include "dial.h"
#include "records.h"
#include "sim_ids.h"

namespace gauge {

// ------------------------------------------------------------ small tables

// A failure list: up to three {key, action} records and the closing key 0.
template <size_t N>
struct FailureList {
    // One slot more than the N failures, so the closing record has a place and even an empty list
    // holds one record.
    FailureRecord records[N + 1];
    constexpr const FailureRecord* data() const { return records; }
};
struct Failure {
    uint32_t key;
    uint32_t action;
};
// Builds the list by value from its arguments. An element keeps only a pointer to the records, so
// store the result in a static constexpr object before handing it to failures().
template <class... F>
constexpr FailureList<sizeof...(F)> failure_list(F... f) {
    static_assert(sizeof...(F) <= 3, "failure lists hold at most three records");
    // Each Failure expands to one record with a zero third field, in argument order, followed by
    // the closing record. Two failures give three records. A Failure whose key is 0 would read as
    // the end of the list.
    return FailureList<sizeof...(F)>{{FailureRecord{f.key, f.action, 0}..., FailureRecord{0, 0, 0}}};
}
// The empty list: its first key is 0.
inline constexpr FailureList<0> kNoFailures{{FailureRecord{0, 0, 0}}};

// A nonlinearity table: dial point (x, y) and the value the needle shows there
// (DialPoint, frame/dial.h).
template <size_t N>
struct Nonlinearity {
    // Exactly N entries with no closing one: a needle takes the length separately, so the table
    // and its count have to travel together.
    NonlinearityEntry entries[N];
    static constexpr int32_t count = N;
};
// The arguments may be of any type with x, y and value members. At least one point is needed,
// because the result holds an array of exactly that many entries.
template <class... P>
constexpr Nonlinearity<sizeof...(P)> nonlinearity(P... p) {
    return Nonlinearity<sizeof...(P)>{{NonlinearityEntry{p.x, p.y, p.value, 0, 0}...}};
}
// The same from a table declared as plain data (frame/dial.h), so that the
// artwork generator can draw the scale from the very table the needle uses.
template <size_t N, size_t... I>
constexpr Nonlinearity<N> nonlinearity_from(const DialPoint (&t)[N], std::index_sequence<I...>) {
    return Nonlinearity<N>{{NonlinearityEntry{t[I].x, t[I].y, t[I].value, 0, 0}...}};
}
// N is deduced from the array bound, so adding a point to the table grows the result and its count
// without any other edit.
template <size_t N>
constexpr Nonlinearity<N> nonlinearity(const DialPoint (&t)[N]) {
    return nonlinearity_from(t, std::make_index_sequence<N>{});
}

// A highlight list for the radio and clock heads, closed by selection 0.
template <size_t N>
struct HighlightList {
    // The extra slot is for the closing record that highlight_list() appends after the N given
    // ones.
    HighlightRecord records[N + 1];
};
template <class... H>
constexpr HighlightList<sizeof...(H)> highlight_list(H... h) {
    return HighlightList<sizeof...(H)>{{h..., HighlightRecord{0, 0, 0}}};
}

// ------------------------------------------------------------- elements

// Fields every element kind shares, as chainable setters. Derived is the
// record type; the header sits at its offset 0.
template <class Derived>
struct ElementSetters {
    // The record's fields live in the sibling base of Derived, not here, so each setter must reach
    // them through this cast. It is valid only when Derived itself inherits
    // ElementSetters<Derived>. Returning Derived& rather than the base is what lets a kind's own
    // setters, such as source(), follow at() or flags() in one expression.
    constexpr Derived& self() { return static_cast<Derived&>(*this); }
    constexpr Derived& at(int32_t x, int32_t y) {
        self().header.x = x;
        self().header.y = y;
        return self();
    }
    // Replaces the whole word, so a second call discards the first. Combine bits in one call, as
    // in flags(kTransparent | kErase).
    constexpr Derived& flags(uint32_t f) {
        self().header.image_flags = f;
        return self();
    }
    // Stores the address of the list's first record, not a copy. The list must outlive the
    // element, which in practice means static storage; a temporary list would leave a dangling
    // pointer.
    template <size_t N>
    constexpr Derived& failures(const FailureList<N>& list) {
        self().header.failures = list.records;
        return self();
    }
    // Points at the shared empty list rather than storing null, so a reader finds a record with
    // key 0.
    constexpr Derived& no_failures() { return failures(kNoFailures); }
    // Like flags(), this overwrites the whole word rather than adding bits to it.
    constexpr Derived& special(uint32_t word) {
        self().header.special_flags = word;
        return self();
    }
    // Needle pivot inside its bitmap, or a sprite's centre of rotation.
    constexpr Derived& pivot(int32_t x, int32_t y) {
        // These are separate fields from the x and y that at() sets, so the two setters can be
        // called in either order.
        self().header.offset_x = x;
        self().header.offset_y = y;
        return self();
    }
};

template <class Record>
constexpr Record make_element(ElementKind kind, uint32_t bitmap) {
    // Value-initialisation comes first, so fields that no setter touches keep their defaults
    // instead of being indeterminate, which constant initialisation of the record would not
    // accept.
    Record r{};
    r.header.kind = kind;
    r.header.bitmap_id = bitmap;
    return r;
}

// Only the id is filled in; the pointer, the number and the last two members start empty.
constexpr VarRecord var(SimVar id) { return VarRecord{static_cast<uint32_t>(id), nullptr, 0, {}, {}}; }
constexpr VarRecord no_var() { return VarRecord{}; }

// Each buildable record: the record itself (layout fixed in records.h) plus setters.
#define GAUGE_BUILDABLE(Name, Record) \
    struct Name : Record, ElementSetters<Name> { using record_type = Record; }; \
    static_assert(sizeof(Name) == sizeof(Record))

// static_assert on sizes keeps the records byte-exact even with the setter base.
GAUGE_BUILDABLE(StaticImageB610, StaticImage610);
// Images need no setters beyond the shared ones, so the macro's one-line struct is enough for
// them. The kinds below add their own setters and are written out.
GAUGE_BUILDABLE(StaticImageB700, StaticImage700);
#undef GAUGE_BUILDABLE

// Needles
template <class Record, bool kOld>
struct NeedleB : Record, ElementSetters<NeedleB<Record, kOld>> {
    using record_type = Record;
    // The setter has the same name as the record's field and hides it, so the field must be
    // reached as Record::source. Only the id changes; the rest of the variable record keeps its
    // defaults.
    constexpr NeedleB& source(SimVar id) {
        this->Record::source.id = static_cast<uint32_t>(id);
        return *this;
    }
    // Sets the pointer and the length together so that they cannot disagree. The entries are not
    // copied, so the table must be a static object that lives as long as the needle.
    template <size_t N>
    constexpr NeedleB& table(const Nonlinearity<N>& t) {
        this->nonlinearity = t.entries;
        this->nonlinearity_count = static_cast<int32_t>(N);
        return *this;
    }
    // The explicit this-> is required here and in the other templated builders: Record is a
    // template parameter, and an unqualified name would not be looked up in that dependent base.
    constexpr NeedleB& max_turn(int32_t degrees_per_refresh) {
        this->max_degrees_per_refresh = degrees_per_refresh;
        return *this;
    }
    constexpr NeedleB& words_104_108(uint32_t a, uint32_t b) {
        this->word_104 = a;
        this->word_108 = b;
        return *this;
    }
    // Templated because the callback type depends on the record. The assignment to the record's
    // field still makes the compiler reject a function with the wrong signature.
    template <class Fn>
    constexpr NeedleB& callback(Fn fn) {
        this->Record::callback = fn;
        return *this;
    }
};
using NeedleB610 = NeedleB<Needle610, true>;
using NeedleB700 = NeedleB<Needle700, false>;
// The setter base is empty and must add no bytes. Giving it a data member would change these sizes
// and stop the build here.
static_assert(sizeof(NeedleB610) == 224 && sizeof(NeedleB700) == 236);

// Strings
template <class Record>
struct StringB : Record, ElementSetters<StringB<Record>> {
    using record_type = Record;
    // Writes all three ids on each call. Omitted arguments become SimVar{}, whose id is 0, so
    // sources(a) stores a, 0, 0 and clears a second or third source set earlier.
    constexpr StringB& sources(SimVar a, SimVar b = SimVar{}, SimVar c = SimVar{}) {
        this->source[0].id = static_cast<uint32_t>(a);
        this->source[1].id = static_cast<uint32_t>(b);
        this->source[2].id = static_cast<uint32_t>(c);
        return *this;
    }
    constexpr StringB& box(int32_t width, int32_t height) {
        this->box_width = width;
        this->box_height = height;
        return *this;
    }
    constexpr StringB& colours(uint32_t text, uint32_t background, uint32_t highlight) {
        this->text_colour = text;
        this->background_colour = background;
        this->highlight_colour = highlight;
        return *this;
    }
    // The name is copied into the record, unlike the tables and lists, which are kept by pointer.
    // The face must be a non-null, zero-terminated string. Both loops use sizeof as the number of
    // elements, which relies on the font field being an array of one-byte characters.
    constexpr StringB& font(const char* face, int32_t weight, int32_t charset = 1) {
        // Clearing the whole field first means that a shorter name set over a longer one leaves no
        // old characters behind.
        for (size_t i = 0; i < sizeof(this->Record::font); ++i) this->Record::font[i] = 0;
        // Copying stops at the end of the name or one short of the field, whichever comes first. A
        // field of n bytes thus takes at most n-1 characters and the last byte stays 0; a longer
        // name is cut.
        for (size_t i = 0; face[i] != 0 && i + 1 < sizeof(this->Record::font); ++i) this->Record::font[i] = face[i];
        this->font_weight = weight;
        this->charset = charset;
        return *this;
    }
    constexpr StringB& align(uint32_t draw_flags) {
        // The parameter hides the field of the same name, so this-> is what makes this an
        // assignment to the record.
        this->draw_flags = draw_flags;
        return *this;
    }
    constexpr StringB& chars(int32_t count) {
        this->char_count = count;
        return *this;
    }
    // Keeps a pointer to the list's records, so the list needs static storage, as with failures().
    // Its length is not stored; the closing record marks the end.
    template <size_t N>
    constexpr StringB& highlights(const HighlightList<N>& list) {
        this->Record::highlights = list.records;
        return *this;
    }
    template <class Fn>
    constexpr StringB& callback(Fn fn) {
        this->Record::callback = fn;
        return *this;
    }
};
using StringB610 = StringB<String610>;
using StringB700 = StringB<String700>;
using StringB800 = StringB<String800>;
// The three string records differ in size, so a string must be built with the factory of its own
// generation.
static_assert(sizeof(StringB610) == 312 && sizeof(StringB700) == 316 && sizeof(StringB800) == 324);

// Sliders
struct SliderB700 : Slider700, ElementSetters<SliderB700> {
    using record_type = Slider700;
    // Sets the variable and its scale as a pair. Slider700 is an ordinary base, not a template
    // parameter, so its fields can be named without this->.
    constexpr SliderB700& x_axis(SimVar id, double scale) {
        x_source.id = static_cast<uint32_t>(id);
        x_scale = scale;
        return *this;
    }
    constexpr SliderB700& y_axis(SimVar id, double scale) {
        y_source.id = static_cast<uint32_t>(id);
        y_scale = scale;
        return *this;
    }
};
static_assert(sizeof(SliderB700) == 192);

// Icons
template <class Record>
struct IconB : Record, ElementSetters<IconB<Record>> {
    using record_type = Record;
    constexpr IconB& source(SimVar id) {
        this->Record::source.id = static_cast<uint32_t>(id);
        return *this;
    }
    template <class Fn>
    constexpr IconB& callback(Fn fn) {
        this->Record::callback = fn;
        return *this;
    }
    // The setter's name differs from the field's, so it does not hide word_92 and no Record::
    // qualification is needed.
    constexpr IconB& word_92_value(uint32_t w) {
        this->word_92 = w;
        return *this;
    }
    constexpr IconB& value_100_value(double v) {
        this->value_100 = v;
        return *this;
    }
};
using IconB610 = IconB<Icon610>;
using IconB610Short = IconB<Icon610Short>;
using IconB700 = IconB<Icon700>;
using IconB800 = IconB<Icon800>;
// The short form is 4 bytes smaller than the other 610 icon, so the two cannot be swapped where a
// record's size or later offsets matter.
static_assert(sizeof(IconB610) == 136 && sizeof(IconB610Short) == 132);
static_assert(sizeof(IconB700) == 136 && sizeof(IconB800) == 140);

// Moving images
template <class Record>
struct MovingImageB : Record, ElementSetters<MovingImageB<Record>> {
    using record_type = Record;
    // Takes the limits in the order min, max and stores them exactly as given, together with the
    // variable they belong to.
    constexpr MovingImageB& x_axis(SimVar id, double min, double max) {
        this->x_source.id = static_cast<uint32_t>(id);
        this->x_min = min;
        this->x_max = max;
        return *this;
    }
    constexpr MovingImageB& y_axis(SimVar id, double min, double max) {
        this->y_source.id = static_cast<uint32_t>(id);
        this->y_min = min;
        this->y_max = max;
        return *this;
    }
    // Each axis has its own callback field, and setting one leaves that axis's variable and limits
    // as they were.
    template <class Fn>
    constexpr MovingImageB& x_callback(Fn fn) {
        this->Record::x_callback = fn;
        return *this;
    }
    template <class Fn>
    constexpr MovingImageB& y_callback(Fn fn) {
        this->Record::y_callback = fn;
        return *this;
    }
};
using MovingImageB610 = MovingImageB<MovingImage610>;
using MovingImageB700 = MovingImageB<MovingImage700>;
static_assert(sizeof(MovingImageB610) == 248 && sizeof(MovingImageB700) == 268);

// Sprites
struct SpriteB700 : Sprite700, ElementSetters<SpriteB700> {
    using record_type = Sprite700;
    constexpr SpriteB700& x_axis(SimVar id, double scale) {
        x_source.id = static_cast<uint32_t>(id);
        x_scale = scale;
        return *this;
    }
    constexpr SpriteB700& y_axis(SimVar id, double scale) {
        y_source.id = static_cast<uint32_t>(id);
        y_scale = scale;
        return *this;
    }
    // Rotation is a third axis beside x and y, with its own variable, scale and callback; the
    // point it turns about comes from pivot().
    constexpr SpriteB700& rotation_axis(SimVar id, double scale) {
        rotation_source.id = static_cast<uint32_t>(id);
        rotation_scale = scale;
        return *this;
    }
    constexpr SpriteB700& texture_scale(float x, float y) {
        texture_scale_x = x;
        texture_scale_y = y;
        return *this;
    }
    // There is a single sprite record, so the plain Callback type does here and no template is
    // needed. Sprite700:: reaches the field that this setter's name hides.
    constexpr SpriteB700& x_callback(Callback fn) {
        Sprite700::x_callback = fn;
        return *this;
    }
    constexpr SpriteB700& y_callback(Callback fn) {
        Sprite700::y_callback = fn;
        return *this;
    }
    constexpr SpriteB700& rotation_callback(Callback fn) {
        Sprite700::rotation_callback = fn;
        return *this;
    }
};
static_assert(sizeof(SpriteB700) == 352);

// Element factories, one per kind and header generation. Callbacks of the
// 700/800 records take the builder type's base record, e.g.
// double GAUGE_CALL lamp(Icon700* e).
constexpr StaticImageB610 image610(uint32_t bitmap) { return make_element<StaticImageB610>(kStaticImage, bitmap); }
constexpr StaticImageB700 image700(uint32_t bitmap) { return make_element<StaticImageB700>(kStaticImage, bitmap); }
// Returns the 700 record unchanged: images have no separate 800 builder, so gauges of both
// generations share one layout. needle800() does the same.
constexpr StaticImageB700 image800(uint32_t bitmap) { return image700(bitmap); }
constexpr NeedleB610 needle610(uint32_t bitmap) { return make_element<NeedleB610>(kNeedle, bitmap); }
constexpr NeedleB700 needle700(uint32_t bitmap) { return make_element<NeedleB700>(kNeedle, bitmap); }
constexpr NeedleB700 needle800(uint32_t bitmap) { return needle700(bitmap); }
// Strings draw text and have no bitmap of their own, so the id field is given kNoBitmap in place
// of a resource number.
constexpr StringB610 string610() { return make_element<StringB610>(kString, kNoBitmap); }
constexpr StringB700 string700() { return make_element<StringB700>(kString, kNoBitmap); }
constexpr StringB800 string800() { return make_element<StringB800>(kString, kNoBitmap); }
constexpr SliderB700 slider700(uint32_t bitmap) { return make_element<SliderB700>(kSlider, bitmap); }
// Adds the image count to what make_element() sets. icon700(4355, 2), for instance, gives bitmap
// 4355 and a count of 2. B can be any builder whose record has an image_count field.
template <class B>
constexpr B make_icon(uint32_t bitmap, int32_t images) {
    B b = make_element<B>(kIcon, bitmap);
    b.image_count = images;
    return b;
}
constexpr IconB610 icon610(uint32_t bitmap, int32_t images) { return make_icon<IconB610>(bitmap, images); }
constexpr IconB610Short icon610_short(uint32_t bitmap, int32_t images) {
    return make_icon<IconB610Short>(bitmap, images);
}
constexpr IconB700 icon700(uint32_t bitmap, int32_t images) { return make_icon<IconB700>(bitmap, images); }
constexpr IconB800 icon800(uint32_t bitmap, int32_t images) { return make_icon<IconB800>(bitmap, images); }
constexpr MovingImageB610 moving610(uint32_t bitmap) { return make_element<MovingImageB610>(kMovingImage, bitmap); }
constexpr MovingImageB700 moving700(uint32_t bitmap) { return make_element<MovingImageB700>(kMovingImage, bitmap); }
constexpr SpriteB700 sprite700(uint32_t bitmap) { return make_element<SpriteB700>(kSprite, bitmap); }

// ---------------------------------------------------------------- chain

// Several elements drawn together at one chain position: the first continues
// the chain, the rest are siblings in the same next list.
template <class First, class... Rest>
struct Siblings {
    // Kept apart from the rest because it is the element whose next list Chain fills in to reach
    // the following position.
    First first;
    std::tuple<Rest...> rest;
    // Elements are copied in by value. This is harmless at this stage, since no pointer to them
    // exists until Chain has them in their final place.
    constexpr Siblings(First f, Rest... r) : first(f), rest(r...) {}
};
template <class... E>
constexpr Siblings<E...> siblings(E... e) {
    return Siblings<E...>(e...);
}

namespace detail {
// The trait matches the bare type only, so a reference or const type counts as a plain element.
// Callers strip references before asking.
template <class T>
struct IsSiblings : std::false_type {};
template <class... E>
struct IsSiblings<Siblings<E...>> : std::true_type {};

// Number of list slots a position takes: 1 for a plain element, 3 for siblings(a, b, c). The
// branch must be if constexpr, because a plain element has no member named rest.
template <class T>
constexpr size_t group_size() {
    if constexpr (IsSiblings<T>::value)
        return 1 + std::tuple_size_v<decltype(T::rest)>;
    else
        return 1;
}
// Returns an address inside t, so t must already be where it will stay; Chain passes its own tuple
// members.
template <class T>
constexpr ElementHeader* group_first(T& t) {
    if constexpr (IsSiblings<T>::value)
        return &t.first.header;
    else
        return &t.header;
}
}  // namespace detail

// Counts the elements at one position, siblings included. The closing null has its own slot on top
// of these.
constexpr size_t kMaxListEntries = 8;

// A gauge's element chain, root first. Each position's next list holds the
// following position's element (and its siblings); every element points back
// to its gauge header. The lists live inside the chain object itself.
template <class... Elements>
struct Chain {
    static constexpr size_t size = sizeof...(Elements);
    std::tuple<Elements...> elements;
    // One row per position, plus a spare row so that an empty chain still has a valid, null-filled
    // root list. A chain of three positions has 4 rows of 9 pointers. At most 8 slots of a row are
    // filled, so a null always follows the last element.
    ElementHeader* lists[size + 1][kMaxListEntries + 1];

    // Copies the elements into the tuple, nulls the lists and only then links, because the links
    // are addresses of the tuple's members. Chain therefore points into itself: a copy would still
    // refer to the original, so declare it once, in static storage, and do not move it. The gauge
    // header is stored as an address and not read here.
    constexpr Chain(const void* gauge_header, Elements... e) : elements(e...), lists{} {
        link(gauge_header, std::index_sequence_for<Elements...>{});
    }

    // The header's element list: the null-terminated array holding the root.
    constexpr ElementHeader** element_list() { return lists[0]; }
    // Null when the chain has no elements.
    constexpr ElementHeader* root() { return lists[0][0]; }
    // The record at chain position I (its plain record type, so fields read
    // as the record names them); a position holding siblings gives the group.
    template <size_t I>
    constexpr auto& at() {
        // std::get checks the index at compile time. References are stripped below because the
        // trait and record_type need the bare element type.
        auto& e = std::get<I>(elements);
        if constexpr (detail::IsSiblings<std::remove_reference_t<decltype(e)>>::value)
            return e;
        else
            return static_cast<typename std::remove_reference_t<decltype(e)>::record_type&>(e);
    }
    // Unlike at(), this gives the same type for both sorts of position; for siblings it is the
    // header of the first one.
    template <size_t I>
    constexpr ElementHeader* header_at() {
        return detail::group_first(std::get<I>(elements));
    }

  private:
    // Fills one row of lists and sets the back pointers of the elements in it. T is deduced from
    // the tuple member, and the reference matters: headers of a copy would be gone after the call.
    template <class T>
    constexpr void fill(size_t position, const void* gauge_header, T& group) {
        // Too many siblings at one position stop the build instead of writing past the row.
        static_assert(detail::group_size<T>() <= kMaxListEntries);
        if constexpr (detail::IsSiblings<T>::value) {
            lists[position][0] = &group.first.header;
            group.first.header.gauge_header = gauge_header;
            size_t k = 1;
            // The comma fold runs left to right, so k takes 1, 2, 3 in the order the siblings were
            // given, behind the first element in slot 0. With no siblings it does nothing.
            std::apply(
                [&](auto&... sib) {
                    ((lists[position][k++] = &sib.header, sib.header.gauge_header = gauge_header), ...);
                },
                group.rest);
        } else {
            lists[position][0] = &group.header;
            group.header.gauge_header = gauge_header;
        }
    }
    // First fills each row, then joins the rows. With three positions, element 0 gets lists[1],
    // element 1 gets lists[2] and element 2 gets null, which ends the chain. Siblings after the
    // first keep the next_list they came with.
    template <size_t... I>
    constexpr void link(const void* gauge_header, std::index_sequence<I...>) {
        (fill(I, gauge_header, std::get<I>(elements)), ...);
        // Only the first entry of each list continues the chain.
        ((detail::group_first(std::get<I>(elements))->next_list = (I + 1 < size) ? lists[I + 1] : nullptr), ...);
    }
};

// ---------------------------------------------------------- mouse rects

struct MouseRectB : MouseRect {
    // Hides the field of the same name, hence MouseRect::cursor in the assignment. Later calls
    // win, so hand() after up_arrow() leaves the hand.
    constexpr MouseRectB& cursor(int32_t c) {
        MouseRect::cursor = c;
        return *this;
    }
    constexpr MouseRectB& hand() { return cursor(kCursorHand); }
    constexpr MouseRectB& up_arrow() { return cursor(kCursorUpArrow); }
    constexpr MouseRectB& down_arrow() { return cursor(kCursorDownArrow); }
    // single(), repeat() and click_flags() all assign the same word, so the last one called
    // decides. Use click_flags() to pass a combination of bits.
    constexpr MouseRectB& single() {
        mouse_flags = kClickSingle;
        return *this;
    }
    constexpr MouseRectB& repeat() {
        mouse_flags = kClickRepeat;
        return *this;
    }
    constexpr MouseRectB& click_flags(uint32_t f) {
        mouse_flags = f;
        return *this;
    }
    // The key event and the function of call() are separate fields, so setting one does not clear
    // the other.
    constexpr MouseRectB& key(KeyEvent event) {
        key_event = static_cast<uint32_t>(event);
        return *this;
    }
    constexpr MouseRectB& call(MouseFunction fn) {
        function = fn;
        return *this;
    }
    constexpr MouseRectB& help(uint32_t id) {
        help_id = id;
        return *this;
    }
};
// A gauge's mouse list is an array of these, handed on by address. The size must stay that of the
// plain record, or each entry after the first would be read from the wrong offset.
static_assert(sizeof(MouseRectB) == 44);

// Starts from a value-initialised record, so the click flags, key event, help id and tooltip keep
// their defaults until a setter or helper fills them.
constexpr MouseRectB mouse_rect(uint32_t type, int32_t x, int32_t y, int32_t w, int32_t h, int32_t cursor) {
    MouseRectB r{};
    r.type = type;
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    // Plain r.cursor would name the setter, so the field needs its base class in front.
    r.MouseRect::cursor = cursor;
    r.function = nullptr;
    return r;
}
constexpr MouseRectB mouse_parent() { return mouse_rect(kMouseParent, 0, 0, 0, 0, kCursorNone); }
// Starts with kCursorNone and no action; chain hand(), single(), key() or call() to give it some.
constexpr MouseRectB mouse_child(int32_t x, int32_t y, int32_t w, int32_t h) {
    return mouse_rect(kMouseChild, x, y, w, h, kCursorNone);
}
constexpr MouseRectB mouse_parent_end() { return mouse_rect(kMouseParentEnd, 0, 0, 0, 0, kCursorNone); }
// Only the pointer is kept, so the text must live as long as the record; a string literal does.
constexpr MouseRectB mouse_tooltip(const char* text) {
    MouseRectB r = mouse_rect(kMouseTooltip, 0, 0, 0, 0, kCursorNone);
    r.tooltip_text = text;
    return r;
}
// Ends the list, so it goes last in the array. The cursor is a literal 0 here, not the kCursorNone
// of the other helpers.
constexpr MouseRectB mouse_end() { return mouse_rect(kMouseEnd, 0, 0, 0, 0, 0); }

// ---------------------------------------------------------- gauge header

template <class Header>
struct HeaderB : Header {
    constexpr HeaderB& routines(const Routines& r) {
        Header::routines = r;
        return *this;
    }
    // Takes the address of the first rectangle and no length, so the array must be static and
    // closed with mouse_end().
    constexpr HeaderB& mouse(const MouseRectB* list) {
        Header::mouse_list = list;
        return *this;
    }
    constexpr HeaderB& callback(GaugeCallback fn) {
        Header::callback = fn;
        return *this;
    }
};
using GaugeHeaderB610 = HeaderB<GaugeHeader610>;
using GaugeHeaderB700 = HeaderB<GaugeHeader700>;
using GaugeHeaderB800 = HeaderB<GaugeHeader800>;
static_assert(sizeof(GaugeHeaderB610) == 88 && sizeof(GaugeHeaderB700) == 120 && sizeof(GaugeHeaderB800) == 200);

// The element list is the pointer a Chain returns from element_list(), so it leads into that
// chain's own storage. The name is kept by pointer too. Routines, mouse list and callback are left
// at their defaults for the chained setters.
template <class B>
constexpr B make_header(uint32_t version, const char* name, ElementHeader** element_list, uint32_t size_mm) {
    B h{};
    h.version = version;
    h.name = name;
    h.element_list = element_list;
    h.size_mm = size_mm;
    return h;
}
// Each wrapper ties a version constant to the header type of that generation, so a gauge cannot
// pair one version number with another's layout.
constexpr GaugeHeaderB610 header610(const char* name, ElementHeader** list, uint32_t size_mm) {
    return make_header<GaugeHeaderB610>(kVersion610, name, list, size_mm);
}
constexpr GaugeHeaderB700 header700(const char* name, ElementHeader** list, uint32_t size_mm) {
    return make_header<GaugeHeaderB700>(kVersion700, name, list, size_mm);
}
constexpr GaugeHeaderB800 header800(const char* name, ElementHeader** list, uint32_t size_mm) {
    return make_header<GaugeHeaderB800>(kVersion800, name, list, size_mm);
}

// The module's Linkage: id 0x13, its (empty) initialise and de-initialise
// routines, and the gauge headers in list order.
template <class... H>
constexpr ModuleLinkage<sizeof...(H)> module_linkage(Routine init, Routine deinit, uint32_t version, H*... headers) {
    // The headers may be of different types, because each pointer converts on its own to the
    // list's element type. Two headers give three entries, the last one null.
    return ModuleLinkage<sizeof...(H)>{kModuleId, init, deinit, 0, 0, version, {headers..., nullptr}};
}
// The same from an array of header addresses (a module with a long list).
template <size_t N>
constexpr ModuleLinkage<N> module_linkage_of(Routine init, Routine deinit, uint32_t version,
                                             const void* const (&headers)[N]) {
    ModuleLinkage<N> l{kModuleId, init, deinit, 0, 0, version, {}};
    // Keeps the order of the given array. The list has N + 1 places, so index N below is the
    // closing null.
    for (size_t i = 0; i < N; ++i) l.gauges[i] = headers[i];
    l.gauges[N] = nullptr;
    return l;
}

}  // namespace gauge
