// The two sound-effect modules over the DirectSound stand-in: start-up,
// play, lost buffers, shutdown, every injected failure leaving the gauge
// silent but working; the turboprop master bar's named variables, ground
// power logic and key events.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/gauge_frame.h"
#include "modules/sound_fx/riff_reader.h"
#include "platform/dsound_control.h"
#include "platform/platform_control.h"
#include "support/module_test.h"

namespace {
using namespace gauge;
using testing_support::ModuleTest;

std::vector<DsCall> ds_calls() {
    std::vector<DsCall> out(static_cast<size_t>(dsound_call_count()));
    for (int32_t i = 0; i < dsound_call_count(); ++i) dsound_call(i, &out[static_cast<size_t>(i)]);
    return out;
}
// Keeps just the operation codes, in order. A test comparing the whole list therefore pins the
// sequence and also the absence of extra calls, whatever their objects, arguments or results.
std::vector<int32_t> ds_ops() {
    std::vector<int32_t> out;
    for (auto& c : ds_calls()) out.push_back(c.op);
    return out;
}
// A negative object matches every object, since ids start at 1. Refused calls are in the log too,
// so the size of the result counts attempts; a test that cares about success must look at result
// as well.
std::vector<DsCall> ds_calls_of(int32_t op, int32_t object = -1) {
    std::vector<DsCall> out;
    for (auto& c : ds_calls())
        if (c.op == op && (object < 0 || c.object == object)) out.push_back(c);
    return out;
}
// An unknown id records a failure but does not stop the test, and the zeroed record is returned.
// Released objects can still be looked up here: the kill tests read the kind of objects that are
// already gone.
DsObjectInfo object(int32_t id) {
    DsObjectInfo info{};
    EXPECT_TRUE(dsound_object(id, &info)) << id;
    return info;
}
// The live secondary buffer holding this many bytes, 0 if none.
int32_t buffer_of(uint32_t bytes) {
    for (int32_t id = 1; id <= dsound_object_count(); ++id) {
        DsObjectInfo info = object(id);
        if (info.kind == kDsSecondary && info.bytes == bytes && info.refs > 0) return id;
    }
    return 0;
}
// Counts released objects as well as live ones, so 0 means that no object of this kind was made
// since the last reset, not merely that none is left.
int32_t count_kind(int32_t kind) {
    int32_t n = 0;
    for (int32_t id = 1; id <= dsound_object_count(); ++id) n += object(id).kind == kind;
    return n;
}
// Every object the stand-in has made since its reset was released exactly
// once, the newest first (the reverse of the order of creation).
void expect_released_newest_first() {
    // With three objects made, the release log must read 3, 2, 1. An object released twice
    // lengthens the list and a forgotten one shortens it. The call log must not have been cleared
    // since the reset, or early releases would be missing.
    std::vector<int32_t> released, expected;
    for (auto& c : ds_calls_of(kDsRelease)) released.push_back(c.object);
    for (int32_t id = dsound_object_count(); id >= 1; --id) expected.push_back(id);
    EXPECT_EQ(released, expected);
}
// The module's own copy of a sound resource.
sound_fx::RiffWave resource_wave(void* module, const char* name, LPCSTR type) {
    // The returned pointers lead into the resource's own bytes, so they are good only while the
    // module stays loaded. A resource that is not found or does not parse is reported as a
    // failure, and the caller still gets a wave back.
    sound_fx::RiffWave w;
    HMODULE m = static_cast<HMODULE>(module);
    HRSRC r = FindResourceA(m, name, type);
    EXPECT_NE(r, nullptr) << name;
    if (r) {
        EXPECT_TRUE(sound_fx::parse_riff_wave(LockResource(LoadResource(m, r)), SizeofResource(m, r), &w));
    }
    return w;
}

using Bytes = std::vector<uint8_t>;

// Writes the low 16 bits, least significant byte first: 22050 (0x5622) becomes 22 56. Higher bits
// are dropped, which lets callers pass an int product without a cast.
void put16(Bytes& b, uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Same byte order over four bytes: 22050 becomes 22 56 00 00.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The id must have at least four characters. The length field holds the true size without the
// filler byte: 13 bytes of contents give a length of 13 but occupy 8 + 13 + 1 = 22 bytes.
Bytes chunk(const char* id, const Bytes& contents) {
    Bytes b(id, id + 4);
    put32(b, static_cast<uint32_t>(contents.size()));
    b.insert(b.end(), contents.begin(), contents.end());
    if (contents.size() & 1) b.push_back(0);
    return b;
}
// A format chunk's contents cut to length bytes (cbSize, when it fits, as given).
Bytes format(uint32_t length, uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t extra) {
    // Eighteen bytes are written first, then cut or extended to length. A length of 16 drops the
    // extra-size field, 14 drops the bits per sample too, 13 cuts into the block size, and 20 adds
    // two filler bytes of 0x5A. Sample sizes are rounded up to whole bytes, so 4 bits count as 1
    // byte per channel.
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * ((bits + 7) / 8));
    put16(b, channels * ((bits + 7) / 8));
    put16(b, bits);
    put16(b, extra);
    b.resize(length, 0x5A);
    return b;
}
// Mono, 8 bits, 22050 samples a second; length decides how much of that description survives in
// the chunk.
Bytes pcm8(uint32_t length) { return format(length, WAVE_FORMAT_PCM, 1, 22050, 8, 0); }
// 64 samples, counting up from 0x40.
Bytes samples() {
    // Values run from 0x40 to 0x7F without repeating, so a copy that is shifted, or has its two
    // parts swapped, cannot compare equal. The even size means chunk adds no filler byte.
    Bytes b;
    for (uint8_t i = 0; i < 64; ++i) b.push_back(static_cast<uint8_t>(0x40 + i));
    return b;
}
// "RIFF", its length, "WAVE" and the chunks as given.
Bytes wave_image(const std::vector<Bytes>& chunks, const char* riff = "RIFF", const char* form = "WAVE") {
    // The length field counts the form name and the chunks but not the eight bytes before them. A
    // 16-byte format and 64 samples give 4 + 24 + 72 = 100, in an image of 108 bytes.
    Bytes body(form, form + 4);
    for (auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b(riff, riff + 4);
    put32(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

class SoundFxTest : public ModuleTest {
  protected:
    // What becomes of one sound resource of the module under test.
    enum class Resource { kRemoved, kUnloadable, kReplaced };
    // The name is matched against the resource's name alone, not its type. The image is read only
    // for kReplaced and can stay empty otherwise.
    struct Override {
        std::string name;
        Resource what;
        Bytes image;
    };
    // Changing this list has no effect by itself: it is read at the next install_sound_gauge, or
    // at once by apply_overrides. It keeps its contents between installs until a test clears or
    // replaces it.
    std::vector<Override> overrides;
    // The first entry is the unmodified table and later ones are the edited versions. Each use of
    // apply_overrides starts from the first, so overrides do not pile up.
    std::vector<std::unique_ptr<std::vector<ResourceEntry>>> tables;  // kept until unload
    // Holds copies of the replacement images. It is not emptied between loads and goes away with
    // the fixture, after TearDown has unloaded the module.
    std::vector<std::unique_ptr<Bytes>> images;  // a module may keep pointers into them to the end

    // The module's own resource table, with the overrides applied, in place
    // of the one the module registered when it was loaded.
    void apply_overrides() {
        HMODULE m = static_cast<HMODULE>(host.module_handle());
        const ResourceEntry* own = nullptr;
        uint32_t n = platform_module_resource_table(m, &own);
        // After the first use the registered table is an edited one, so the saved original is
        // taken instead. Without this, a resource once removed could not come back when the
        // overrides are cleared.
        if (!tables.empty()) {
            own = tables.front()->data();
            n = static_cast<uint32_t>(tables.front()->size());
        } else {
            tables.push_back(std::make_unique<std::vector<ResourceEntry>>(own, own + n));  // the original
        }
        auto table = std::make_unique<std::vector<ResourceEntry>>();
        for (uint32_t i = 0; i < n; ++i) {
            ResourceEntry e = own[i];
            const Override* o = nullptr;
            // The loop does not stop at a match, so the last override for a name wins. Entries
            // known only by number have a null name and pass through unchanged.
            for (auto& candidate : overrides)
                if (e.name != nullptr && candidate.name == e.name) o = &candidate;
            if (o != nullptr && o->what == Resource::kRemoved) continue;
            // The entry keeps its name and size and loses only its data, which separates a failed
            // load from a failed search, the kRemoved case.
            if (o != nullptr && o->what == Resource::kUnloadable) e.data = nullptr;
            if (o != nullptr && o->what == Resource::kReplaced) {
                // The image is copied because the test may clear or reassign overrides while the
                // module still points into the registered data.
                images.push_back(std::make_unique<Bytes>(o->image));
                e.data = images.back()->data();
                e.size = static_cast<uint32_t>(images.back()->size());
            }
            table->push_back(e);
        }
        // The entries live on the heap, so moving the owning pointer into tables on the next line
        // leaves the address registered here valid.
        platform_register_module_resources(m, table->data(), static_cast<uint32_t>(table->size()));
        tables.push_back(std::move(table));
    }
    // Loads the module, applies the overrides, installs the gauge.
    host::Gauge* install_sound_gauge(const char* module, const char* gauge) {
        // The order matters. The module's handle and resource table are there only after loading,
        // and the old tables must be dropped so that this load's original is saved afresh. The
        // overrides must be in place before the install, because both gauges read their sounds
        // while being installed. Returns null when the load fails.
        if (!load(module)) return nullptr;
        tables.clear();
        if (!overrides.empty()) apply_overrides();
        return host.install(gauge);
    }

    // Local memory blocks in use before the test. Leak checks compare with this number, not with
    // zero, so blocks held by others do not matter.
    int baseline_blocks = 0;
    void SetUp() override {
        dsound_reset();
        platform_set_host_window(1);
        platform_fail_local_alloc(0);
        baseline_blocks = platform_local_blocks();
    }
    void TearDown() override {
        host.unload();
        for (int32_t id = 1; id <= dsound_object_count(); ++id)
            EXPECT_EQ(object(id).unfilled_plays, 0) << "buffer " << id << " played before its samples were filled in";
        EXPECT_EQ(dsound_calls_after_release(), 0) << "a DirectSound object was used after its release";
        EXPECT_EQ(dsound_live_objects(), 0) << "DirectSound objects left behind at unload";
        EXPECT_EQ(platform_local_blocks(), baseline_blocks) << "local memory left behind";
        platform_set_host_window(1);
        platform_fail_local_alloc(0);
        dsound_reset();
        ModuleTest::TearDown();
    }
};

// ------------------------------------------------------------ attendant call

constexpr uint32_t kChimeBytes = 17251;

// Installs the call-light gauge and drives it with clicks at (15, 55). Element 1 carries the
// light: its value is 0 while lit and -1 while dark.
class AttendantChime : public SoundFxTest {
  protected:
    host::Gauge* g = nullptr;
    void install_chime() {
        g = install_sound_gauge("attendant_chime", "Attendant Call");
        ASSERT_NE(g, nullptr);
    }
    // Counts Play calls, including those the device refused.
    int plays() { return static_cast<int>(ds_calls_of(kDsPlay).size()); }
};

// The complete sequence is compared first because the later checks pick calls by position: 2 is
// the primary buffer, 3 the listener, 4 to 6 its settings, 8 the chime's buffer and 11 its 3D
// interface. A step added to the start-up shifts these indices.
TEST_F(AttendantChime, StartUpOpensTheListenerAndLoadsTheChimeIntoA3DBuffer) {
    install_chime();
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsCreate, kDsSetCooperativeLevel, kDsCreateSoundBuffer,
                                              kDsQueryInterface, kDsListenerSetPosition, kDsListenerSetDoppler,
                                              kDsListenerSetRolloff, kDsListenerCommit, kDsCreateSoundBuffer, kDsLock,
                                              kDsUnlock, kDsQueryInterface}));
    auto c = ds_calls();
    EXPECT_NE(c[1].a[0], 0u);  // the host's main window
    EXPECT_EQ(c[1].a[1], 1u);  // normal cooperation
    EXPECT_EQ(c[2].a[0], 0x11u);
    // DirectSound wants a size of 0 for the primary buffer; the same argument of the chime's
    // buffer, call 8, is its length in bytes.
    EXPECT_EQ(c[2].a[1], 0u);
    EXPECT_EQ(c[2].a[2], 20u);
    EXPECT_EQ(c[3].a[0], 1u);  // listener
    EXPECT_EQ(c[4].f[0], 0.0f);
    EXPECT_EQ(c[4].f[1], 0.0f);
    EXPECT_EQ(c[4].f[2], -1.0f);
    EXPECT_EQ(c[5].f[0], 9.9f);
    EXPECT_EQ(c[6].f[0], 0.25f);
    // The three listener settings are sent deferred and take effect together at the Commit that
    // follows them, so leaving out that call would leave them pending.
    for (int i : {4, 5, 6}) EXPECT_EQ(c[i].a[0], 1u) << "deferred";
    EXPECT_EQ(c[8].a[0], 0x10012u);
    EXPECT_EQ(c[8].a[1], kChimeBytes);
    EXPECT_EQ(c[8].a[2], 20u);
    // The lock starts at offset 0 and spans the whole buffer, so a single Lock and Unlock fill it.
    EXPECT_EQ(c[9].a[0], 0u);
    EXPECT_EQ(c[9].a[1], kChimeBytes);
    EXPECT_EQ(c[11].a[0], 2u);  // 3D buffer
    // The buffer holds the resource's samples in the resource's format.
    int32_t chime = buffer_of(kChimeBytes);
    ASSERT_NE(chime, 0);
    DsObjectInfo info = object(chime);
    EXPECT_EQ(info.format.wFormatTag, 1);
    EXPECT_EQ(info.format.nChannels, 1);
    EXPECT_EQ(info.format.nSamplesPerSec, 22050u);
    EXPECT_EQ(info.format.wBitsPerSample, 8);
    sound_fx::RiffWave w = resource_wave(host.module_handle(), "SIGN", "WAVE");
    ASSERT_EQ(w.data_length, kChimeBytes);
    EXPECT_EQ(std::memcmp(info.contents, w.data, kChimeBytes), 0);
    // The install routine's own order: variable, lists, then sound.
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kElementListQuery, kInitializeVar, kElementListInstall,
                                                             kMouseListInstall, kMouseListRegister,
                                                             kElementListInitialize}));
}

// The light depends on the distance between the tick counter and the tick of the last click, and
// must follow it whether or not the chime is still sounding.
TEST_F(AttendantChime, ClickRestartsTheChimeAndLightsTheLightFor80Ticks) {
    install_chime();
    // At load the call tick is 0: lit while the counter is below 80.
    host.set(SimVar::TickCounter, 79);
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
    host.set(SimVar::TickCounter, 80);
    g->refresh();
    EXPECT_EQ(g->value(1), -1.0);

    host.set(SimVar::TickCounter, 1000);
    dsound_clear_calls();
    ASSERT_TRUE(g->click(15, 55));
    EXPECT_EQ(g->last_mouse_result(), 0);
    int32_t chime = buffer_of(kChimeBytes);
    // Play on a DirectSound buffer that is already sounding does not start it over. Stop and the
    // move to position 0 before it are what make a second click restart the chime.
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsStop, kDsSetCurrentPosition, kDsPlay}));
    for (auto& c : ds_calls()) EXPECT_EQ(c.object, chime);
    EXPECT_EQ(ds_calls()[1].a[0], 0u);
    EXPECT_EQ(ds_calls()[2].a[2], 0u);  // once, not looping

    // The click came at tick 1000 and the distance counts in both directions: 1079.9 is 79.9 away
    // and lit, 1080 is 80 away and dark. A counter that has gone backwards is treated alike, with
    // 920.5 lit at 79.5 and 920 dark at 80.
    struct Step {
        double tick;
        double light;
    } steps[] = {{1000, 0}, {1079, 0}, {1079.9, 0}, {1080, -1}, {920.5, 0}, {920, -1}};
    for (auto& s : steps) {
        host.set(SimVar::TickCounter, s.tick);
        g->refresh();
        EXPECT_EQ(g->value(1), s.light) << s.tick;
    }
    // Clicked again while still sounding: cut short and started over.
    host.set(SimVar::TickCounter, 1050);
    dsound_clear_calls();
    g->click(15, 55);
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsStop, kDsSetCurrentPosition, kDsPlay}));
    // Tick 1129 is 79 after the second click but 129 after the first, so a lit light shows that
    // the second click moved the reference tick.
    host.set(SimVar::TickCounter, 1129);
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);  // 80 ticks from the second click
    host.set(SimVar::TickCounter, 1130);
    g->refresh();
    EXPECT_EQ(g->value(1), -1.0);
}

// The chime learns of the loss from the result of Play. It then restores and refills the buffer,
// but this click stays silent; the sound returns with the next one.
TEST_F(AttendantChime, ALostBufferIsRestoredFromTheModuleWithoutReplaying) {
    install_chime();
    int32_t chime = buffer_of(kChimeBytes);
    dsound_lose_buffers();
    // The first part has 1000 bytes and the second the remaining 16251 of 17251. A refill that
    // ignored the second part would fail the comparison of contents below.
    dsound_split_lock(1000);  // the device hands the region out in two parts
    dsound_clear_calls();
    g->click(15, 55);
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsStop, kDsSetCurrentPosition, kDsPlay, kDsRestore, kDsLock,
                                              kDsUnlock}));
    EXPECT_EQ(ds_calls()[2].result, DSERR_BUFFERLOST);
    DsObjectInfo info = object(chime);
    EXPECT_FALSE(info.lost);
    EXPECT_FALSE(info.playing);
    sound_fx::RiffWave w = resource_wave(host.module_handle(), "SIGN", "WAVE");
    EXPECT_EQ(std::memcmp(info.contents, w.data, kChimeBytes), 0);
    // The next click plays normally.
    dsound_clear_calls();
    g->click(15, 55);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(ds_calls_of(kDsPlay)[0].result, DS_OK);

    // Restore failing gives up before refilling; the light still works.
    dsound_lose_buffers();
    // With Restore refused there must be no Lock after it. The click at tick 500 is still
    // recorded, hence the lit light at the end.
    dsound_fail_restore(DSERR_GENERIC);
    dsound_clear_calls();
    host.set(SimVar::TickCounter, 500);
    g->click(15, 55);
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsStop, kDsSetCurrentPosition, kDsPlay, kDsRestore}));
    g->refresh();
    EXPECT_EQ(g->value(1), 0.0);
}

// The objects were made in the order device, primary buffer, listener, chime buffer, 3D interface.
// A normal shutdown releases the primary buffer before the listener, which is not the exact
// reverse, so expect_released_newest_first would not hold here.
TEST_F(AttendantChime, KillReleasesEveryObjectOnceInOrder) {
    install_chime();
    int32_t chime = buffer_of(kChimeBytes);
    dsound_clear_calls();
    // Clearing the host's log as well leaves just the services used by the removal, which the last
    // check lists in full.
    host.clear_logs();
    g->remove();
    std::vector<int32_t> kinds;
    for (auto& c : ds_calls_of(kDsRelease)) {
        kinds.push_back(object(c.object).kind);
        EXPECT_EQ(c.a[0], 0u);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{kDs3DBuffer, kDsSecondary, kDsPrimary, kDsListener, kDsDevice}));
    EXPECT_EQ(ds_calls_of(kDsRelease)[1].object, chime);
    EXPECT_EQ(dsound_live_objects(), 0);
    EXPECT_EQ(platform_local_blocks(), baseline_blocks);
    EXPECT_EQ(host.service_offsets(), (std::vector<uint32_t>{kMouseListUnregister, kElementListKill}));
}

// Each round injects one fault, installs the gauge, checks that it cleaned up and still responds,
// then installs it again in the same loaded module without the fault. Unloading at the end gives
// the next round a freshly loaded module.
TEST_F(AttendantChime, EveryStartUpFailureLeavesTheGaugeSilentButWorking) {
    struct Case {
        const char* what;
        // The number given to dsound_fail_buffer and platform_fail_local_alloc is the position of
        // the creation or allocation to refuse, counted from 1: buffer 1 is the primary, buffer 2
        // the chime. For dsound_fail_query_interface it is the interface asked for, 1 for the
        // listener and 2 for the 3D buffer.
        void (*inject)();
    } cases[] = {
        {"no sound device", [] { dsound_fail_create(DSERR_NODRIVER); }},
        {"no host window", [] { platform_set_host_window(0); }},
        {"cooperation refused", [] { dsound_fail_cooperative_level(DSERR_GENERIC); }},
        {"no primary buffer", [] { dsound_fail_buffer(1, DSERR_OUTOFMEMORY); }},
        {"no listener", [] { dsound_fail_query_interface(1, E_NOINTERFACE); }},
        {"listener position refused", [] { dsound_fail_listener_call(kDsListenerSetPosition, DSERR_GENERIC); }},
        {"Doppler factor refused", [] { dsound_fail_listener_call(kDsListenerSetDoppler, DSERR_GENERIC); }},
        {"roll-off factor refused", [] { dsound_fail_listener_call(kDsListenerSetRolloff, DSERR_GENERIC); }},
        {"commit refused", [] { dsound_fail_listener_call(kDsListenerCommit, DSERR_GENERIC); }},
        {"no chime buffer", [] { dsound_fail_buffer(2, DSERR_OUTOFMEMORY); }},
        {"chime buffer cannot be locked", [] { dsound_fail_lock(DSERR_BUFFERLOST); }},
        {"no 3D buffer", [] { dsound_fail_query_interface(2, E_NOINTERFACE); }},
        {"no memory for the sound record", [] { platform_fail_local_alloc(1); }},
        {"no memory for the name copy", [] { platform_fail_local_alloc(2); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The resets come before the injection because they switch faults off; the second install
        // of the round relies on that too.
        dsound_reset();
        platform_set_host_window(1);
        platform_fail_local_alloc(0);
        c.inject();
        install_chime();
        EXPECT_EQ(dsound_live_objects(), 0);  // all that was made is released again
        EXPECT_EQ(platform_local_blocks(), baseline_blocks);
        // The call log is still complete here, since nothing has cleared it after the reset. If
        // the start-up made no object at all, two empty lists are compared.
        expect_released_newest_first();
        // Tick 300 is more than 80 away from the call tick of 0 set at load, so a lit light below
        // can come only from this click, not from start-up.
        host.set(SimVar::TickCounter, 300);
        dsound_clear_calls();
        g->click(15, 55);
        EXPECT_TRUE(ds_calls().empty());
        g->refresh();
        EXPECT_EQ(g->value(1), 0.0);
        g->remove();
        EXPECT_TRUE(ds_calls().empty());  // nothing left to release
        EXPECT_EQ(dsound_calls_after_release(), 0);

        // Installed again once the fault is gone, the sound starts up afresh:
        // nothing of the failed start-up is left to get in the way.
        dsound_reset();
        platform_set_host_window(1);
        platform_fail_local_alloc(0);
        g = host.install("Attendant Call");
        ASSERT_NE(g, nullptr);
        // Device, primary buffer, listener, chime buffer and its 3D interface.
        EXPECT_EQ(dsound_live_objects(), 5);
        dsound_clear_calls();
        g->click(15, 55);
        ASSERT_EQ(ds_calls_of(kDsPlay).size(), 1u);
        EXPECT_EQ(ds_calls_of(kDsPlay)[0].result, DS_OK);
        g->remove();
        EXPECT_EQ(dsound_live_objects(), 0);
        EXPECT_EQ(dsound_calls_after_release(), 0);
        host.unload();
    }
}

// Each case puts another image in place of the SIGN resource before the gauge is installed. A
// rejected image must leave no sound objects, and an accepted one must give a playable buffer with
// the right format and samples.
TEST_F(AttendantChime, TheChimeResourceDecidesWhetherTheSoundStartsAndInWhichFormat) {
    auto data_past_the_end = [] {
        Bytes b = wave_image({chunk("fmt ", pcm8(16)), chunk("data", samples())});
        // Byte 40 is the low byte of the data chunk's length: 12 bytes of header, 24 of format
        // chunk, then 4 of identifier. The value goes from 64 to 65 while the image still ends
        // after 64 samples.
        b[12 + 8 + 16 + 4] = 65;  // the data chunk claims one byte more than the image holds
        return b;
    };
    struct Case {
        const char* what;
        Resource resource;
        Bytes image;
        bool starts;
        // Unused in the rejected cases. Fields beyond the end of a short chunk must arrive as 0:
        // 14 bytes carry no bits per sample and no extra size, 16 bytes carry the bits. An 18-byte
        // chunk claiming 40 extra bytes holds none of them, so the claim becomes 0, while a claim
        // of 2 in a 20-byte chunk is kept.
        uint16_t tag, bits, extra;  // the format the buffer is made with
    } cases[] = {
        {"no such resource", Resource::kRemoved, {}, false, 0, 0, 0},
        {"resource cannot be loaded", Resource::kUnloadable, {}, false, 0, 0, 0},
        {"not RIFF", Resource::kReplaced, wave_image({chunk("fmt ", pcm8(16)), chunk("data", samples())}, "RIFX"),
         false, 0, 0, 0},
        {"not WAVE", Resource::kReplaced,
         wave_image({chunk("fmt ", pcm8(16)), chunk("data", samples())}, "RIFF", "WAVF"), false, 0, 0, 0},
        {"format of 13 bytes", Resource::kReplaced, wave_image({chunk("fmt ", pcm8(13)), chunk("data", samples())}),
         false, 0, 0, 0},
        {"no data chunk", Resource::kReplaced, wave_image({chunk("fmt ", pcm8(16)), chunk("LIST", samples())}), false,
         0, 0, 0},
        {"no format chunk", Resource::kReplaced, wave_image({chunk("data", samples())}), false, 0, 0, 0},
        {"data running past the end", Resource::kReplaced, data_past_the_end(), false, 0, 0, 0},
        {"empty data chunk", Resource::kReplaced, wave_image({chunk("fmt ", pcm8(16)), chunk("data", {})}), false, 0,
         0, 0},
        // Accepted. A chunk short of a whole format record reaches the device
        // as a zero-padded copy; the chunk sits last, so a read past it is caught.
        {"format of 14 bytes", Resource::kReplaced, wave_image({chunk("data", samples()), chunk("fmt ", pcm8(14))}),
         true, WAVE_FORMAT_PCM, 0, 0},
        {"format of 16 bytes", Resource::kReplaced, wave_image({chunk("data", samples()), chunk("fmt ", pcm8(16))}),
         true, WAVE_FORMAT_PCM, 8, 0},
        {"extra format bytes claimed past the chunk", Resource::kReplaced,
         wave_image({chunk("data", samples()), chunk("fmt ", format(18, 2, 1, 22050, 4, 40))}), true, 2, 4, 0},
        {"extra format bytes within the chunk", Resource::kReplaced,
         wave_image({chunk("data", samples()), chunk("fmt ", format(20, 2, 1, 22050, 4, 2))}), true, 2, 4, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        dsound_reset();
        overrides = {{"SIGN", c.resource, c.image}};
        install_chime();
        host.set(SimVar::TickCounter, 300);
        if (c.starts) {
            // The replacement image has 64 bytes of samples, so the buffer is looked up by that
            // size and not by kChimeBytes.
            int32_t chime = buffer_of(64);
            ASSERT_NE(chime, 0);
            DsObjectInfo info = object(chime);
            EXPECT_EQ(info.format.wFormatTag, c.tag);
            EXPECT_EQ(info.format.nChannels, 1);
            EXPECT_EQ(info.format.nSamplesPerSec, 22050u);
            EXPECT_EQ(info.format.wBitsPerSample, c.bits);
            EXPECT_EQ(info.format.cbSize, c.extra);
            Bytes expected = samples();
            EXPECT_EQ(std::memcmp(info.contents, expected.data(), expected.size()), 0);
            dsound_clear_calls();
            g->click(15, 55);
            ASSERT_EQ(ds_calls_of(kDsPlay, chime).size(), 1u);
            EXPECT_EQ(ds_calls_of(kDsPlay, chime)[0].result, DS_OK);
        } else {
            // Device, primary buffer and listener were made before the sound failed.
            EXPECT_EQ(dsound_object_count(), 3);
            EXPECT_EQ(dsound_live_objects(), 0);
            expect_released_newest_first();
            // After the failed start-up a click must not touch DirectSound at all, not even to try
            // again; the light is checked below for both outcomes.
            dsound_clear_calls();
            g->click(15, 55);
            EXPECT_TRUE(ds_calls().empty());
        }
        g->refresh();
        EXPECT_EQ(g->value(1), 0.0);  // the light works either way
        g->remove();
        EXPECT_EQ(dsound_live_objects(), 0);
        EXPECT_EQ(dsound_calls_after_release(), 0);
        EXPECT_EQ(platform_local_blocks(), baseline_blocks);
        host.unload();
    }
}

// The gauge is installed once and all the cases run on the same buffer. Each case therefore has to
// end with the chime filled and playing normally, which is the state the next one starts from.
TEST_F(AttendantChime, ALostChimeThatCannotBeBroughtBackIsTriedAgainAtTheNextClick) {
    install_chime();
    const int32_t chime = buffer_of(kChimeBytes);
    const int32_t made = dsound_object_count();
    // Taken while SIGN is still in place, because one of the cases removes it. The bytes
    // themselves stay where they are when the table is exchanged.
    const sound_fx::RiffWave w = resource_wave(host.module_handle(), "SIGN", "WAVE");
    // Play reports the loss, so the buffer is restored and refilled afterwards and this click
    // makes no sound.
    const std::vector<int32_t> lost_click{kDsStop, kDsSetCurrentPosition, kDsPlay, kDsRestore, kDsLock, kDsUnlock};
    // A restored buffer no longer reports itself lost, so Play would sound whatever it holds. The
    // gauge has to remember that the refill failed and do it before playing.
    const std::vector<int32_t> refill_then_play{kDsRestore, kDsLock, kDsUnlock, kDsStop, kDsSetCurrentPosition, kDsPlay};
    // The order matters: the tests below use "kLockRefused or later" to pick out the three faults
    // in which Lock fails.
    enum Fault { kRestoreRefused, kResourceGone, kLockRefused, kLockRefusedThenLostAgain, kLockRefusedTwice };
    struct Case {
        const char* what;
        Fault fault;
        std::vector<int32_t> ops;  // of the click that finds the buffer lost
        bool still_lost;
        std::vector<int32_t> next;  // of the next click, the fault gone
    } cases[] = {
        // Still lost: the next click finds it so again and brings it back without playing.
        {"Restore refused", kRestoreRefused, {kDsStop, kDsSetCurrentPosition, kDsPlay, kDsRestore}, true, lost_click},
        {"chime resource gone", kResourceGone, {kDsStop, kDsSetCurrentPosition, kDsPlay}, true, lost_click},
        // Restored but not refilled: the buffer holds the device's leftovers, not the chime.
        // The next click refills it (restoring it again, should it have been lost since) before it plays.
        {"Lock refused after Restore", kLockRefused, lost_click, false, refill_then_play},
        {"Lock refused, then lost again", kLockRefusedThenLostAgain, lost_click, false, refill_then_play},
        {"Lock refused twice", kLockRefusedTwice, lost_click, false, refill_then_play},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        dsound_lose_buffers();
        if (c.fault == kRestoreRefused) dsound_fail_restore(DSERR_GENERIC);
        if (c.fault >= kLockRefused) dsound_fail_lock(DSERR_GENERIC);
        if (c.fault == kResourceGone) {
            // The table is exchanged under the running module, so the next search for SIGN fails.
            // The gauge looks for the resource before it restores, which is why no Restore appears
            // in this case.
            overrides = {{"SIGN", Resource::kRemoved, {}}};
            apply_overrides();
        }
        dsound_clear_calls();
        host.set(SimVar::TickCounter, 1000);
        g->click(15, 55);
        std::vector<int32_t> ops = c.ops;
        // The table lists the full sequence ending in Unlock; a refused Lock has nothing to
        // unlock, so the last entry is removed.
        if (c.fault >= kLockRefused) ops.pop_back();  // no Unlock after the refused Lock
        EXPECT_EQ(ds_ops(), ops);
        EXPECT_EQ(object(chime).lost != 0, c.still_lost);
        g->refresh();
        EXPECT_EQ(g->value(1), 0.0);
        if (c.fault == kLockRefusedTwice) {
            // Still refused: silent again, not stale.
            dsound_clear_calls();
            g->click(15, 55);
            EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsRestore, kDsLock}));
        }
        // The buffer is now both unfilled and lost. The expected calls are the same as for an
        // unfilled buffer alone, since that path restores before it locks in either case.
        if (c.fault == kLockRefusedThenLostAgain) dsound_lose_buffers();

        // Passing 0 switches a fault off. Applying an empty list of overrides puts the original
        // resource table back, which changes nothing in the cases that did not replace it.
        dsound_fail_restore(0);
        dsound_fail_lock(0);
        overrides.clear();
        apply_overrides();
        dsound_clear_calls();
        g->click(15, 55);
        EXPECT_EQ(ds_ops(), c.next);
        EXPECT_FALSE(object(chime).lost);
        // The contents are compared after the click that repairs the buffer, so leftovers from a
        // failed refill would show here even if the sequence of calls was right.
        EXPECT_EQ(std::memcmp(object(chime).contents, w.data, kChimeBytes), 0);
        dsound_clear_calls();
        g->click(15, 55);
        EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsStop, kDsSetCurrentPosition, kDsPlay}));
        EXPECT_EQ(ds_calls_of(kDsPlay).back().result, DS_OK);
        EXPECT_EQ(object(chime).unfilled_plays, 0);
        // Nothing made or released on the way.
        EXPECT_EQ(dsound_object_count(), made);
        // Still the five objects of the start-up: recovery reuses the buffer and does not create a
        // new one.
        EXPECT_EQ(dsound_live_objects(), made);
    }
}

// ------------------------------------------------------------ turboprop master

constexpr uint32_t kCrashBytes = 274108, kPropBytes = 69656, kClunkBytes = 3527;

// The order is part of the test: the gauge must bind these names in exactly this sequence.
const char* const kSwitchNames[] = {
    "batt1_on",    "volts_on",   "startvolts1_on", "gen_on",         "nav_on",      "land_on",     "pitot_on",
    "strobe_on",   "av_on",      "lowvolts_on",    "gen2_on",        "volts2_on",   "startvolts2_on", "batt2_on",
    "flaps_on",    "gen3_on",    "volts3_on",      "startvolts3_on", "batt3_on",    "gen4_on",     "volts4_on",
    "startvolts4_on", "batt4_on", "acamps_on",     "aclamp_off",     "acamps2_on",  "aclamp2_off", "acamps3_on",
    "aclamp3_off", "acamps4_on", "aclamp4_off",    "spare0",         "spare1",      "spare2",      "spare3",
    "spare4",      "spare5",     "spare6",         "spare7",         "spare8",      "spare9",
};
// Must equal the number of names above, since it bounds both the loops and the array of published
// values.
constexpr int kSwitchCount = 41;

// The values are the numbers of the gauge's picture elements as passed to visible. None of them is
// 0, which visible_bar returns when no picture is shown.
enum BarPicture : uint32_t { kBarDown = 1, kBarUp = 2, kBarCentred = 3 };

// Drives the bar with clicks in two bands. A click moves the bar to that side, or back to the
// centre if it is already there: lower from the centre gives down, lower again gives centre, and
// upper from down goes straight to up.
class TurbopropMaster : public SoundFxTest {
  protected:
    host::Gauge* g = nullptr;
    // Buffer ids found by size after the install. 0 means that the sound did not start, or that
    // its resource was replaced by one of another length.
    int32_t crash = 0, prop = 0, clunk = 0;

    void install_master() {
        g = install_sound_gauge("turboprop_master", "Turboprop Master Switch");
        ASSERT_NE(g, nullptr);
        crash = buffer_of(kCrashBytes);
        prop = buffer_of(kPropBytes);
        clunk = buffer_of(kClunkBytes);
    }
    void upper() { ASSERT_TRUE(g->click(60, 20)); }
    void lower() { ASSERT_TRUE(g->click(60, 45)); }
    // Includes refused plays; tests that count sounds actually started check the result too.
    int plays_of(int32_t buffer) { return static_cast<int>(ds_calls_of(kDsPlay, buffer).size()); }
    // Exactly one of the three pictures should be visible. A second one is reported as a failure,
    // and the last one found is returned.
    uint32_t visible_bar() {
        uint32_t shown = 0;
        for (uint32_t p : {kBarDown, kBarUp, kBarCentred})
            if (g->visible(p)) {
                EXPECT_EQ(shown, 0u) << "two bar pictures shown";
                shown = p;
            }
        return shown;
    }
    // Puts the bar down from the centre (ground power) with the aircraft at rest.
    void ground_power() {
        // The bar must be centred before this is called; from the down position the same click
        // would centre it and clear ground power. The value of 500 keeps the propeller going,
        // since it is stopped below 100. No refresh is made, so the caller can set the speed
        // first.
        host.set(SimVar::TickCounter, 100);
        host.set(SimVar::Engine2SoundCautionInput, 500);
        lower();
    }
};

// Each sound takes four calls: create the buffer, lock, unlock, ask for the 3D interface. Unlike
// the chime, this module makes no primary buffer and sets no listener.
TEST_F(TurbopropMaster, StartUpLoadsThreeRawSoundsWithoutAListener) {
    install_master();
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsCreate, kDsSetCooperativeLevel, kDsCreateSoundBuffer, kDsLock,
                                              kDsUnlock, kDsQueryInterface, kDsCreateSoundBuffer, kDsLock, kDsUnlock,
                                              kDsQueryInterface, kDsCreateSoundBuffer, kDsLock, kDsUnlock,
                                              kDsQueryInterface}));
    EXPECT_NE(ds_calls()[1].a[0], 0u);  // the active window
    EXPECT_EQ(count_kind(kDsPrimary), 0);
    EXPECT_EQ(count_kind(kDsListener), 0);
    struct Expect {
        const char* name;
        int32_t buffer;
        uint16_t channels, bits;
        uint32_t rate;
    } sounds[] = {{"GPUCRASH", crash, 1, 16, 22050}, {"DAMPROP", prop, 2, 16, 44100}, {"MASTER", clunk, 1, 8, 22050}};
    int32_t previous = 0;
    for (auto& s : sounds) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.buffer, 0);
        // Ids are given in order of creation, so rising ids show that the crash, the propeller and
        // the switch sound were loaded in that order.
        EXPECT_GT(s.buffer, previous);  // loaded in table order
        previous = s.buffer;
        DsObjectInfo info = object(s.buffer);
        EXPECT_EQ(info.flags, 0x100f2u);
        EXPECT_EQ(info.format.nChannels, s.channels);
        EXPECT_EQ(info.format.wBitsPerSample, s.bits);
        EXPECT_EQ(info.format.nSamplesPerSec, s.rate);
        sound_fx::RiffWave w = resource_wave(host.module_handle(), s.name, MAKEINTRESOURCEA(10));
        EXPECT_EQ(w.data_length, info.bytes);
        EXPECT_EQ(std::memcmp(info.contents, w.data, info.bytes), 0);
    }
    // Install: element list, sound, then the mouse list; initialise binds the 41 names in order.
    std::vector<std::string> bound;
    // The second argument of the service call is the name itself, read here while the module that
    // owns the string is still loaded.
    for (auto& c : host.service_calls())
        if (c.offset == kInitializeVarByName) bound.emplace_back(reinterpret_cast<const char*>(c.args[1]));
    EXPECT_EQ(bound, std::vector<std::string>(kSwitchNames, kSwitchNames + kSwitchCount));
    auto offsets = host.service_offsets();
    ASSERT_GE(offsets.size(), 6u);
    // Just the first six are compared, because the remaining name bindings follow after them.
    EXPECT_EQ(std::vector<uint32_t>(offsets.begin(), offsets.begin() + 6),
              (std::vector<uint32_t>{kElementListQuery, kElementListInstall, kMouseListInstall, kMouseListRegister,
                                     kElementListInitialize, kInitializeVarByName}));
}

TEST_F(TurbopropMaster, NamedSwitchesFollowTheBarAndUnregisteredNamesAreSkipped) {
    int32_t values[kSwitchCount];
    for (int i = 0; i < kSwitchCount; ++i) {
        // 7 is neither of the values the gauge writes, so an untouched variable can be told from
        // one set to 0 or 1. The names are published before the install, where they are looked up.
        // Leaving out gen3_on, in the middle of the list, shows that the names after it are still
        // bound correctly.
        values[i] = 7;
        if (std::string(kSwitchNames[i]) != "gen3_on") host.publish(kSwitchNames[i], &values[i]);
    }
    install_master();
    // Down and up both give 1 and the centre gives 0, for each published name alike.
    auto all_are = [&](int32_t v) {
        for (int i = 0; i < kSwitchCount; ++i) {
            if (std::string(kSwitchNames[i]) == "gen3_on") {
                EXPECT_EQ(values[i], 7) << "an unregistered name is left alone";
            } else {
                EXPECT_EQ(values[i], v) << kSwitchNames[i];
            }
        }
    };
    g->refresh();
    all_are(0);
    lower();  // down
    g->refresh();
    all_are(1);
    upper();  // down to up
    g->refresh();
    all_are(1);
    upper();  // up to centre
    g->refresh();
    all_are(0);
    // Values changed from outside are overwritten at the next refresh although the bar has not
    // moved. The unregistered entry becomes 5 too and is left out of the check, as nothing writes
    // to it.
    for (int i = 0; i < kSwitchCount; ++i) values[i] = 5;
    g->refresh();  // held on every update
    for (int i = 0; i < kSwitchCount; ++i)
        if (std::string(kSwitchNames[i]) != "gen3_on") {
            EXPECT_EQ(values[i], 0);
        }
}

// Ground power depends on the path taken, not just on where the bar is. Centre to down sets it,
// moving between down and up keeps it, and going to the centre or from the centre to up clears it.
// The sixth step shows this: the bar is down, but was reached from up with ground power clear, so
// no event is sent.
TEST_F(TurbopropMaster, ClicksMoveTheBarAndSetOrClearGroundPower) {
    install_master();
    // Above the rolling limit of 5, so each refresh sends the rolling event exactly when ground
    // power is set. This makes the hidden state visible to the test.
    host.set(SimVar::IndicatedAirspeedKnots, 6);
    host.set(SimVar::Engine2SoundCautionInput, 500);
    struct Step {
        bool lower_band;
        uint32_t picture;
        bool rolling_events;
    } steps[] = {
        {true, kBarDown, true},     // centre to down: ground power
        {false, kBarUp, true},      // down to up: unchanged
        {true, kBarDown, true},     // up to down: unchanged
        {true, kBarCentred, false}, // down to centre: cleared
        {false, kBarUp, false},     // centre to up: cleared
        {true, kBarDown, false},    // up to down: unchanged (still clear)
        {false, kBarUp, false},
        {false, kBarCentred, false},  // up to centre
    };
    g->refresh();
    EXPECT_EQ(visible_bar(), kBarCentred);
    int n = 0;
    for (auto& s : steps) {
        SCOPED_TRACE(n++);
        // Cleared at every step, so that the count below covers this step's single refresh.
        host.clear_logs();
        if (s.lower_band)
            lower();
        else
            upper();
        EXPECT_EQ(g->last_mouse_result(), 0);
        host.set(SimVar::TickCounter, 1000 + n);
        g->refresh();
        EXPECT_EQ(visible_bar(), s.picture);
        EXPECT_EQ(host.count(KeyEvent::GroundPowerRolling), s.rolling_events ? 1 : 0);
    }
    EXPECT_FALSE(g->click(5, 5));  // outside both bands
}

TEST_F(TurbopropMaster, RollingOnGroundPowerCrashesAndSendsKeysUntil18TicksAfter) {
    install_master();
    ground_power();
    // The limit is strict: 5 sends nothing and 6 counts as rolling.
    host.set(SimVar::IndicatedAirspeedKnots, 5);  // exactly 5 is not rolling
    host.set(SimVar::TickCounter, 99);
    g->refresh();
    EXPECT_TRUE(host.key_events().empty());

    // Drops the switch sound played by the click in ground_power and the start-up calls, leaving
    // what the rolling refresh does.
    dsound_clear_calls();
    host.set(SimVar::IndicatedAirspeedKnots, 6);
    host.set(SimVar::TickCounter, 100);
    g->refresh();
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x101C8, 0x100B9}));
    for (auto& k : host.key_events()) EXPECT_EQ(k.value, 0u);
    ASSERT_EQ(plays_of(crash), 1);
    EXPECT_EQ(ds_calls_of(kDsPlay, crash)[0].a[2], 0u);
    ASSERT_EQ(plays_of(prop), 1);
    EXPECT_EQ(ds_calls_of(kDsPlay, prop)[0].a[2], 1u);  // looping

    // Every update while rolling: keys again; sounds still going are not restarted.
    host.clear_logs();
    dsound_clear_calls();
    // The keys repeat with each rolling refresh, while a sound is started only if it is not
    // already playing. That is why the crash is heard again below once it has been marked as
    // ended.
    host.set(SimVar::TickCounter, 101.5);
    g->refresh();
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x101C8, 0x100B9}));
    EXPECT_EQ(plays_of(crash), 0);
    EXPECT_EQ(plays_of(prop), 0);
    // The crash has ended: it starts again.
    dsound_set_playing(crash, 0);
    host.set(SimVar::TickCounter, 102);
    g->refresh();
    EXPECT_EQ(plays_of(crash), 1);

    // Stopped at tick 102: the end key goes out at exactly tick 120, once.
    host.clear_logs();
    host.set(SimVar::IndicatedAirspeedKnots, 4);
    // The last rolling refresh was at tick 102, so the key is due at 102 + 18 = 120. Ticks just
    // short of it send nothing, and the second refresh at 120 must not send it again.
    for (double tick : {103.0, 119.0, 119.99, 120.0, 120.0, 121.0, 138.0}) {
        host.set(SimVar::TickCounter, tick);
        g->refresh();
    }
    EXPECT_EQ(host.key_ids(), (std::vector<uint32_t>{0x100D8}));
    // A refresh that skips the exact tick never sends it.
    host.set(SimVar::IndicatedAirspeedKnots, 6);
    host.set(SimVar::TickCounter, 200);
    g->refresh();
    host.set(SimVar::IndicatedAirspeedKnots, 0);
    host.clear_logs();
    // Last rolling at 200 makes 218 the due tick. The refreshes at 217 and 219 pass it by, and the
    // comparison is for equality, so the key is not made up for later.
    for (double tick : {217.0, 219.0, 230.0}) {
        host.set(SimVar::TickCounter, tick);
        g->refresh();
    }
    EXPECT_TRUE(host.key_events().empty());
}

// Rolling starts the looping propeller. It stops when the input falls below 100, but only while
// ground power is set; clearing ground power first leaves the loop running.
TEST_F(TurbopropMaster, PropellerStopsBelow100OnlyWhileOnGroundPower) {
    install_master();
    ground_power();
    host.set(SimVar::IndicatedAirspeedKnots, 6);
    g->refresh();
    EXPECT_TRUE(object(prop).playing);
    // With the speed back at 0 the gauge is no longer rolling, so nothing starts the loop again
    // while the stop is being tested.
    host.set(SimVar::IndicatedAirspeedKnots, 0);
    host.set(SimVar::Engine2SoundCautionInput, 100);  // not below
    dsound_clear_calls();
    g->refresh();
    EXPECT_TRUE(ds_calls_of(kDsStop, prop).empty());
    host.set(SimVar::Engine2SoundCautionInput, 99.9);
    dsound_clear_calls();
    g->refresh();
    // Besides being stopped, the buffer is moved back to position 0, so the next start begins at
    // the beginning of the sound.
    EXPECT_EQ(ds_calls_of(kDsStop, prop).size(), 1u);
    ASSERT_EQ(ds_calls_of(kDsSetCurrentPosition, prop).size(), 1u);
    EXPECT_EQ(ds_calls_of(kDsSetCurrentPosition, prop)[0].a[0], 0u);
    EXPECT_FALSE(object(prop).playing);

    // Left running once ground power is cleared.
    host.set(SimVar::Engine2SoundCautionInput, 500);
    host.set(SimVar::IndicatedAirspeedKnots, 6);
    g->refresh();
    // Two clicks are needed, since the first only moves the bar from down to up and keeps ground
    // power.
    upper();  // down to up: still on ground power
    upper();  // up to centre: cleared
    host.set(SimVar::Engine2SoundCautionInput, 0);
    dsound_clear_calls();
    g->refresh();
    EXPECT_TRUE(ds_calls_of(kDsStop, prop).empty());
    EXPECT_TRUE(object(prop).playing);
}

// This module asks for the buffer's status before playing and leaves a sounding one alone, where
// the chime would stop and rewind it. The second click thus makes no sound but still moves the
// bar.
TEST_F(TurbopropMaster, ASwitchSoundStillPlayingIsNotRestarted) {
    install_master();
    dsound_clear_calls();
    lower();
    EXPECT_EQ(plays_of(clunk), 1);
    EXPECT_EQ(ds_calls_of(kDsGetStatus, clunk).size(), 1u);
    lower();  // still sounding
    EXPECT_EQ(plays_of(clunk), 1);
    EXPECT_TRUE(ds_calls_of(kDsStop, clunk).empty());
    EXPECT_EQ(visible_bar(), kBarCentred);  // the bar moves all the same
    // Stands for the sound having run to its end; without it the third click would be skipped like
    // the second.
    dsound_set_playing(clunk, 0);
    upper();
    EXPECT_EQ(plays_of(clunk), 2);
}

// The status is read before playing, so the loss is noticed in time and the same click still
// sounds. The chime notices it only from Play and stays silent for that click.
TEST_F(TurbopropMaster, ALostBufferIsRestoredAndRefilledBeforeItPlays) {
    install_master();
    dsound_lose_buffers();
    dsound_clear_calls();
    lower();
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsGetStatus, kDsRestore, kDsLock, kDsUnlock, kDsPlay}));
    EXPECT_EQ(ds_calls()[4].result, DS_OK);
    sound_fx::RiffWave w = resource_wave(host.module_handle(), "MASTER", MAKEINTRESOURCEA(10));
    EXPECT_EQ(std::memcmp(object(clunk).contents, w.data, kClunkBytes), 0);

    // The buffer from the first click must be stopped, or the next one would find it playing and
    // skip the sound for that reason.
    dsound_set_playing(clunk, 0);
    dsound_lose_buffers();
    dsound_fail_restore(DSERR_GENERIC);
    dsound_clear_calls();
    lower();
    EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsGetStatus, kDsRestore}));  // the play is skipped
    EXPECT_EQ(visible_bar(), kBarCentred);
}

// Each sound gives up its 3D interface before its buffer, and the device goes last. Kinds alone
// are compared, so the order among the three sounds is not fixed by this test.
TEST_F(TurbopropMaster, KillReleasesEveryBufferThenTheDevice) {
    install_master();
    dsound_clear_calls();
    g->remove();
    std::vector<int32_t> kinds;
    for (auto& c : ds_calls_of(kDsRelease)) kinds.push_back(object(c.object).kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{kDs3DBuffer, kDsSecondary, kDs3DBuffer, kDsSecondary, kDs3DBuffer,
                                           kDsSecondary, kDsDevice}));
    EXPECT_EQ(dsound_live_objects(), 0);
    EXPECT_EQ(platform_local_blocks(), baseline_blocks);
}

// A refused buffer or allocation costs one sound, as each sound is loaded on its own. Refusing the
// device, the window, the 3D interface or the lock hits all three. The refused allocation is the
// third because each sound takes one block.
TEST_F(TurbopropMaster, EachFailureSilencesOnlyWhatItTouches) {
    struct Case {
        const char* what;
        void (*inject)();
        bool crash, prop, clunk;
    } cases[] = {
        {"no sound device", [] { dsound_fail_create(DSERR_NODRIVER); }, false, false, false},
        {"no active window", [] { platform_set_host_window(0); }, false, false, false},
        {"no crash buffer", [] { dsound_fail_buffer(1, DSERR_OUTOFMEMORY); }, false, true, true},
        {"no propeller buffer", [] { dsound_fail_buffer(2, DSERR_OUTOFMEMORY); }, true, false, true},
        {"no 3D interface", [] { dsound_fail_query_interface(2, E_NOINTERFACE); }, false, false, false},
        {"buffers cannot be locked", [] { dsound_fail_lock(DSERR_GENERIC); }, false, false, false},
        {"no memory for the switch sound", [] { platform_fail_local_alloc(3); }, true, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        dsound_reset();
        platform_set_host_window(1);
        platform_fail_local_alloc(0);
        c.inject();
        install_master();
        EXPECT_EQ(crash != 0, c.crash);
        EXPECT_EQ(prop != 0, c.prop);
        EXPECT_EQ(clunk != 0, c.clunk);
        // Locking works again from here on, so any silence below comes from sounds given up at
        // start-up and not from a fault still in force.
        dsound_fail_lock(0);
        ground_power();
        EXPECT_EQ(visible_bar(), kBarDown);
        host.clear_logs();
        host.set(SimVar::IndicatedAirspeedKnots, 6);
        // The first refresh starts the crash and the propeller. The second, with the input at 0,
        // still counts as rolling, so the event is expected twice.
        g->refresh();
        host.set(SimVar::Engine2SoundCautionInput, 0);
        g->refresh();
        // The key events go out whatever the sounds did.
        EXPECT_EQ(host.count(KeyEvent::GroundPowerRolling), 2);
        int32_t played = 0;
        for (auto& p : ds_calls_of(kDsPlay)) played += p.result == DS_OK;
        // One successful play per loaded sound: the switch sound from the click, the other two
        // from rolling. Refused calls are left out by the check on the result.
        EXPECT_EQ(played, (c.crash ? 1 : 0) + (c.prop ? 1 : 0) + (c.clunk ? 1 : 0));
        g->remove();
        EXPECT_EQ(dsound_live_objects(), 0);
        EXPECT_EQ(dsound_calls_after_release(), 0);
        EXPECT_EQ(platform_local_blocks(), baseline_blocks);
        host.unload();
    }
}

// A failed sound must give its objects and memory back at once, not at shutdown, and must not
// spoil a later install within the same loaded module.
TEST_F(TurbopropMaster, AFailedSoundIsReleasedAtStartUpAndAnInstallAfterTheFaultHasAllThree) {
    struct Case {
        const char* what;
        void (*inject)();
        // Null means that no resource is changed; the empty image then has no meaning.
        const char* resource;  // a sound resource replaced by the image below (empty: removed)
        Bytes image;
        int sounds;  // sounds that start
    } cases[] = {
        {"cooperation refused", [] { dsound_fail_cooperative_level(DSERR_GENERIC); }, nullptr, {}, 0},
        {"no switch-sound buffer", [] { dsound_fail_buffer(3, DSERR_OUTOFMEMORY); }, nullptr, {}, 2},
        {"no memory for the crash sound", [] { platform_fail_local_alloc(1); }, nullptr, {}, 2},
        {"propeller resource missing", [] {}, "DAMPROP", {}, 2},
        {"crash resource malformed", [] {}, "GPUCRASH",
         wave_image({chunk("fmt ", pcm8(13)), chunk("data", samples())}), 2},
        {"switch sound with a 16-byte format", [] {}, "MASTER",
         wave_image({chunk("data", samples()), chunk("fmt ", pcm8(16))}), 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        dsound_reset();
        overrides.clear();
        if (c.resource != nullptr)
            overrides.push_back({c.resource, c.image.empty() ? Resource::kRemoved : Resource::kReplaced, c.image});
        c.inject();
        install_master();
        // What the failed sound made is gone already; the device stays while any sound does.
        EXPECT_EQ(dsound_live_objects(), c.sounds == 0 ? 0 : 1 + 2 * c.sounds);
        // Each loaded sound holds one block of local memory, and a failed one holds none.
        EXPECT_EQ(platform_local_blocks(), baseline_blocks + c.sounds);
        dsound_clear_calls();
        ground_power();
        host.set(SimVar::IndicatedAirspeedKnots, 6);
        g->refresh();
        int played = 0;
        for (auto& p : ds_calls_of(kDsPlay)) played += p.result == DS_OK;
        EXPECT_EQ(played, c.sounds);
        g->remove();
        EXPECT_EQ(dsound_live_objects(), 0);
        EXPECT_EQ(platform_local_blocks(), baseline_blocks);

        // The fault gone, the next install of the same loaded module has every sound.
        platform_fail_local_alloc(0);
        // The refused third buffer needs no clearing, as that fault concerns a single creation
        // that has already passed.
        dsound_fail_cooperative_level(0);
        overrides.clear();
        // install does not look at the overrides, so the original table has to be put back by hand
        // when a case replaced it.
        if (c.resource != nullptr) apply_overrides();
        g = host.install("Turboprop Master Switch");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(dsound_live_objects(), 7);
        // buffer_of gives 0 for a missing sound, so the product is nonzero only if all three are
        // there.
        EXPECT_NE(buffer_of(kCrashBytes) * buffer_of(kPropBytes) * buffer_of(kClunkBytes), 0);
        g->remove();
        EXPECT_EQ(dsound_live_objects(), 0);
        EXPECT_EQ(dsound_calls_after_release(), 0);
        EXPECT_EQ(platform_local_blocks(), baseline_blocks);
        host.unload();
    }
}

// The cases share one installed gauge, so each must leave the switch sound filled and playable.
// The status reports a lost buffer but not an unfilled one, so the module has to remember a failed
// refill itself.
TEST_F(TurbopropMaster, ALostBufferThatCannotBeRefilledSkipsThePlayUntilItCan) {
    install_master();
    const sound_fx::RiffWave w = resource_wave(host.module_handle(), "MASTER", MAKEINTRESOURCEA(10));
    enum Fault { kRestoreRefused, kLockRefused, kLockRefusedThenLostAgain, kLockRefusedTwice };
    struct Case {
        const char* what;
        Fault fault;
        std::vector<int32_t> ops;  // of the click that finds the switch sound lost
        bool still_lost;
        // A buffer that was restored but not filled needs only Lock and Unlock before Play.
        // Restore appears again just where the buffer is still lost or has been lost a second
        // time.
        std::vector<int32_t> next;  // of the next click, the fault gone
    } cases[] = {
        {"Restore refused", kRestoreRefused, {kDsGetStatus, kDsRestore}, true,
         {kDsGetStatus, kDsRestore, kDsLock, kDsUnlock, kDsPlay}},
        // Restored but not refilled: no longer reported lost, yet it holds the
        // device's leftovers; the next play refills it first.
        {"Lock refused after Restore", kLockRefused, {kDsGetStatus, kDsRestore, kDsLock}, false,
         {kDsGetStatus, kDsLock, kDsUnlock, kDsPlay}},
        {"Lock refused, then lost again", kLockRefusedThenLostAgain, {kDsGetStatus, kDsRestore, kDsLock}, false,
         {kDsGetStatus, kDsRestore, kDsLock, kDsUnlock, kDsPlay}},
        {"Lock refused twice", kLockRefusedTwice, {kDsGetStatus, kDsRestore, kDsLock}, false,
         {kDsGetStatus, kDsLock, kDsUnlock, kDsPlay}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A buffer still marked as playing would be skipped before the loss came into it.
        dsound_set_playing(clunk, 0);
        dsound_lose_buffers();
        if (c.fault == kRestoreRefused) dsound_fail_restore(DSERR_GENERIC);
        else dsound_fail_lock(DSERR_GENERIC);
        dsound_clear_calls();
        // The clicks in the lower band switch between down and centre from case to case, so the
        // check compares with the position before the click, not with a fixed one.
        const uint32_t before = visible_bar();
        lower();
        EXPECT_EQ(ds_ops(), c.ops);
        EXPECT_EQ(object(clunk).lost != 0, c.still_lost);
        EXPECT_NE(visible_bar(), before);  // the bar moves all the same
        if (c.fault == kLockRefusedTwice) {
            dsound_clear_calls();
            lower();
            // No Restore this time, since the buffer is no longer lost; the refill is tried,
            // refused, and the play skipped.
            EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsGetStatus, kDsLock}));  // silent again, not stale
        }
        if (c.fault == kLockRefusedThenLostAgain) dsound_lose_buffers();
        dsound_fail_restore(0);
        dsound_fail_lock(0);
        dsound_clear_calls();
        lower();
        EXPECT_EQ(ds_ops(), c.next);
        EXPECT_EQ(ds_calls_of(kDsPlay).back().result, DS_OK);
        EXPECT_EQ(std::memcmp(object(clunk).contents, w.data, kClunkBytes), 0);
        EXPECT_EQ(object(clunk).unfilled_plays, 0);
        // Refilled once: the play after that is a plain one.
        dsound_set_playing(clunk, 0);
        // The mark left by the failed refill must be gone, so this click shows a status check and
        // a play with no further Lock.
        dsound_clear_calls();
        lower();
        EXPECT_EQ(ds_ops(), (std::vector<int32_t>{kDsGetStatus, kDsPlay}));
    }
}

// Runs over both modules with the device splitting each locked region at a chosen byte. Sizes of 1
// and of one less than the buffer put a single byte in the first or the last part, where a wrong
// offset or count is easiest to miss.
TEST_F(SoundFxTest, SamplesHandedOutInTwoPartsFillEveryBufferExactly) {
    struct Case {
        const char* module;
        const char* gauge;
        uint32_t first_part;
    } cases[] = {
        {"attendant_chime", "Attendant Call", 1},
        {"attendant_chime", "Attendant Call", 8191},
        {"attendant_chime", "Attendant Call", kChimeBytes - 1},
        {"turboprop_master", "Turboprop Master Switch", 1},
        {"turboprop_master", "Turboprop Master Switch", 2001},
        {"turboprop_master", "Turboprop Master Switch", kClunkBytes - 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + std::to_string(c.first_part));
        dsound_reset();
        dsound_split_lock(c.first_part);
        ASSERT_NE(install_sound_gauge(c.module, c.gauge), nullptr);
        // Every sound resource of the module, found in its buffer byte for byte.
        const ResourceEntry* table = nullptr;
        uint32_t n = platform_module_resource_table(static_cast<HMODULE>(host.module_handle()), &table);
        int sounds = 0;
        for (uint32_t i = 0; i < n; ++i) {
            // The chime is stored under the type name WAVE and the turboprop's sounds under the
            // numeric type 10. Numeric types have no name, so the pointer is checked before it is
            // read.
            const bool wave_type = table[i].type_name != nullptr && std::string(table[i].type_name) == "WAVE";
            if (!wave_type && table[i].type_id != 10) continue;
            sound_fx::RiffWave w;
            ASSERT_TRUE(sound_fx::parse_riff_wave(table[i].data, table[i].size, &w)) << table[i].name;
            // Finding the buffer by length works because the sounds of one module all differ in
            // size.
            int32_t id = buffer_of(w.data_length);
            ASSERT_NE(id, 0) << table[i].name;
            EXPECT_EQ(std::memcmp(object(id).contents, w.data, w.data_length), 0) << table[i].name;
            ++sounds;
        }
        // Guards against a table in which the loop matched nothing, which would otherwise pass
        // without comparing a byte.
        EXPECT_EQ(sounds, std::string(c.module) == "attendant_chime" ? 1 : 3);
        // Each Unlock hands back the two parts Lock gave.
        for (auto& u : ds_calls_of(kDsUnlock)) {
            const uint32_t bytes = object(u.object).bytes;
            // A buffer longer than the first part is handed back as two pieces, for example 3527
            // bytes as 2001 and 1526. One that fits in the first part would come back whole with a
            // second length of 0.
            EXPECT_EQ(u.a[0], bytes > c.first_part ? c.first_part : bytes);
            EXPECT_EQ(u.a[0] + u.a[1], bytes);
        }
        host.unload();
    }
}

}  // namespace
