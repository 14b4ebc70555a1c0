// pe_audit: checks that a built gauge module is the 32-bit DLL the host
// expects: exactly two data exports (Linkage, ImportTable), imports only
// from allowed DLLs, and optionally particular ordinal imports and resources.
//
//   pe_audit --allow DLL[,DLL...] [--require-ordinal-import DLL:N,N,...]...
//            [--require-resource TYPE:NAME]... FILE.gau
//
// Prints one line per problem and exits 1, or a summary and exits 0.
// Every read is bounds-checked: a damaged file is reported, never trusted.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Thrown when the file's structure can't be followed any further. It ends the audit, while a
// broken expectation goes through Auditor::problem and lets the remaining checks run.
struct Malformed {
    std::string what;
};

[[noreturn]] void malformed(const std::string& what) { throw Malformed{what}; }

std::string hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

std::string upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 0x7F can be.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Empty fields are kept and there is at least one field: "1,,5" gives "1", "", "5", and an empty
// string gives one empty field. Callers decide whether an empty field is an error.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    out.push_back(cur);
    return out;
}

// Decimal digits only, with no sign or spaces. Ten digits at most can't overflow the 64-bit sum,
// so the range test afterwards is exact: 4294967295 passes and 4294967296 fails. On failure out
// keeps its old value.
bool parse_u32(const std::string& s, uint32_t& out) {
    if (s.empty() || s.size() > 10) return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// One section table row. va and vsize place the section in memory, raw_off and raw_size place its
// bytes in the file; the two sizes may differ.
struct Section {
    std::string name;
    uint32_t va = 0, vsize = 0, raw_off = 0, raw_size = 0, flags = 0;
};

constexpr uint32_t kScnCode = 0x00000020;
constexpr uint32_t kScnExecute = 0x20000000;

// Holds the whole file and gives bounds-checked access to it. The plain readers take file offsets;
// offset, section_of and cstr_rva take RVAs and give useful answers only after set_layout has
// supplied the section table.
class Image {
public:
    explicit Image(std::vector<uint8_t> bytes) : b_(std::move(bytes)) {}

    size_t size() const { return b_.size(); }

    uint8_t u8(uint64_t off) const {
        need(off, 1);
        return b_[off];
    }
    uint16_t u16(uint64_t off) const {
        need(off, 2);
        // Values are put together byte by byte, low byte first, so neither the host's byte order
        // nor the alignment of the offset matters.
        return static_cast<uint16_t>(b_[off] | (b_[off + 1] << 8));
    }
    uint32_t u32(uint64_t off) const {
        need(off, 4);
        // Each byte is widened to unsigned before the shift, because shifting a promoted int by 24
        // could run into its sign bit.
        return static_cast<uint32_t>(b_[off]) | (static_cast<uint32_t>(b_[off + 1]) << 8) |
               (static_cast<uint32_t>(b_[off + 2]) << 16) | (static_cast<uint32_t>(b_[off + 3]) << 24);
    }
    void need(uint64_t off, uint64_t n) const {
        // The offset is tested first so that the subtraction can't wrap, and comparing n with what
        // is left avoids an off + n that could overflow.
        if (off > b_.size() || n > b_.size() - off)
            malformed("read of " + std::to_string(n) + " bytes at file offset " + hex(static_cast<uint32_t>(off)) +
                      " is past the end of the file (" + std::to_string(b_.size()) + " bytes)");
    }

    // A NUL-terminated ASCII string at a file offset (bounded).
    std::string cstr(uint64_t off, size_t max = 512) const {
        std::string s;
        for (size_t i = 0;; ++i) {
            // The NUL has to come within the first max bytes, so with the default the longest
            // accepted string is 511 characters.
            if (i >= max) malformed("string at file offset " + hex(static_cast<uint32_t>(off)) + " is not terminated");
            const uint8_t c = u8(off + i);
            if (c == 0) break;
            s.push_back(static_cast<char>(c));
        }
        return s;
    }

    // Maps an RVA to a file offset through the section table; the bytes
    // [rva, rva+n) must lie in one section's file data (or in the headers).
    uint32_t offset(uint32_t rva, uint32_t n = 1, const char* what = "data") const {
        // The headers are mapped at the image base just as they lie in the file, so here the RVA
        // is the file offset.
        if (rva < headers_size_) {
            if (uint64_t(rva) + n > headers_size_) malformed(std::string(what) + " at RVA " + hex(rva) + " spans the headers");
            need(rva, n);
            return rva;
        }
        for (const Section& s : sections_) {
            // The larger size is used so that an RVA in the zero-filled tail counts as inside the
            // section and gets the more exact message. With va 0x3000, vsize 0x500 and raw_size
            // 0x200, RVA 0x3300 is found here and then refused, because 0x300 lies past the 0x200
            // bytes in the file.
            const uint32_t extent = std::max(s.vsize, s.raw_size);
            if (rva >= s.va && rva - s.va < extent) {
                // Held in 64 bits so that adding n or raw_off can't wrap before the comparison.
                const uint64_t in = rva - s.va;
                if (in + n > s.raw_size)
                    malformed(std::string(what) + " at RVA " + hex(rva) + " is not backed by file data in section " + s.name);
                need(uint64_t(s.raw_off) + in, n);
                return static_cast<uint32_t>(s.raw_off + in);
            }
        }
        malformed(std::string(what) + " at RVA " + hex(rva) + " is outside every section");
    }

    // Unlike offset, this accepts an RVA without file bytes behind it, so an export may point into
    // zero-filled data. The pointer is into sections_ and stays valid until the next set_layout.
    const Section* section_of(uint32_t rva) const {
        for (const Section& s : sections_)
            if (rva >= s.va && rva - s.va < std::max(s.vsize, s.raw_size)) return &s;
        return nullptr;
    }

    std::string cstr_rva(uint32_t rva, const char* what) const { return cstr(offset(rva, 1, what)); }

    // Has to run before the first RVA lookup: until then there are no headers and no sections, and
    // offset reports every RVA as outside.
    void set_layout(uint32_t headers_size, std::vector<Section> sections) {
        headers_size_ = headers_size;
        sections_ = std::move(sections);
    }

private:
    std::vector<uint8_t> b_;
    uint32_t headers_size_ = 0;
    std::vector<Section> sections_;
};

// One import or delay-import descriptor. The same DLL can appear more than once, for instance in
// both directories.
struct ImportedDll {
    std::string name;
    bool delayed = false;
    std::vector<std::string> by_name;
    std::vector<uint32_t> by_ordinal;
};

// A resource type or name, which in a PE file is either a 16-bit number or a string. Only the
// field chosen by numeric counts in comparisons, and names compare exactly because both the parser
// and the file reader turn them to upper case.
struct ResourceId {
    bool numeric = true;
    uint32_t id = 0;
    std::string name;  // upper-case
    std::string text() const { return numeric ? std::to_string(id) : name; }
    bool operator==(const ResourceId& o) const { return numeric == o.numeric && (numeric ? id == o.id : name == o.name); }
};

ResourceId parse_resource_id(const std::string& s) {
    ResourceId r;
    // "10" becomes the number 10. "70000" doesn't fit 16 bits, so it is kept as the name "70000";
    // the number left in id is then ignored.
    if (parse_u32(s, r.id) && r.id <= 0xFFFF) return r;
    r.numeric = false;
    r.name = upper(s);
    return r;
}

struct ResourceItem {
    ResourceId type, name;
    uint32_t size = 0;
};

// The set is a permitted list, not a list that must be complete: see check_ordinals.
struct OrdinalRequirement {
    std::string dll;
    std::set<uint32_t> allowed;
};

struct Options {
    std::set<std::string> allow;  // upper-case
    std::vector<OrdinalRequirement> ordinals;
    std::vector<std::pair<ResourceId, ResourceId>> resources;
    std::string file;
};

// A list that ends with a zero entry might have none in a damaged file; with this limit it is
// reported instead of being followed indefinitely.
constexpr size_t kMaxEntries = 65536;  // guards loops over tables read from the file

// Runs the audit over one image and collects the outcome in problems and summary. It keeps
// references to the image and the options, so both must outlive it.
class Auditor {
public:
    Auditor(Image& img, const Options& opt) : img_(img), opt_(opt) {}

    std::vector<std::string> problems;
    std::vector<std::string> summary;

    // The order matters: headers fills the directory table and the section layout that the readers
    // use, and the readers fill dlls_ and resources_ for the three checks at the end. If a reader
    // throws, the later steps don't run, but the problems found so far are kept.
    void run() {
        headers();
        exports();
        imports();
        delay_imports();
        resources();
        check_allowed();
        check_ordinals();
        check_resources();
    }

private:
    void problem(const std::string& s) { problems.push_back(s); }

    // A directory beyond the count stored in the file reads as 0, the same as one that is present
    // but empty, so callers need a single test for absence.
    uint32_t dir_rva(int i) const { return i < int(dir_count_) ? img_.u32(dirs_ + 8u * i) : 0; }
    uint32_t dir_size(int i) const { return i < int(dir_count_) ? img_.u32(dirs_ + 8u * i + 4) : 0; }

    void headers() {
        if (img_.size() < 64 || img_.u16(0) != 0x5A4D) malformed("no MZ header");
        // The 32-bit field at 0x3C of the DOS header holds the file offset of the PE signature.
        // The 20-byte file header follows the 4 signature bytes, and the optional header comes
        // after that.
        const uint32_t pe = img_.u32(0x3C);
        if (img_.u32(pe) != 0x00004550) malformed("no PE signature at " + hex(pe));
        const uint32_t fh = pe + 4;
        const uint16_t machine = img_.u16(fh);
        const uint16_t nsections = img_.u16(fh + 2);
        const uint16_t opt_size = img_.u16(fh + 16);
        const uint16_t characteristics = img_.u16(fh + 18);
        if (machine != 0x14C) problem("machine is " + hex(machine) + ", expected 0x14C (i386)");
        if (!(characteristics & 0x2000)) problem("not a DLL (IMAGE_FILE_DLL is not set)");
        const uint32_t oh = fh + 20;
        const uint16_t magic = img_.u16(oh);
        // Both a problem and a stop: in a PE32+ file the fields after this point sit at other
        // offsets, so reading on would give meaningless values.
        if (magic != 0x10B) {
            problem("optional header magic is " + hex(magic) + ", expected 0x10B (PE32)");
            malformed("cannot read a non-PE32 optional header");
        }
        // 96 bytes is the fixed part of a PE32 optional header; the data directories start right
        // behind it.
        if (opt_size < 96) malformed("optional header is too small (" + std::to_string(opt_size) + " bytes)");
        image_base_ = img_.u32(oh + 28);
        const uint32_t headers_size = img_.u32(oh + 60);
        dir_count_ = img_.u32(oh + 92);
        dirs_ = oh + 96;
        // Cut to 16 before the multiplication below, so a huge count can't wrap it. With 16
        // directories the header has to be at least 96 + 8 * 16 = 224 bytes.
        if (dir_count_ > 16) dir_count_ = 16;
        if (96 + 8 * dir_count_ > opt_size) malformed("data directories overrun the optional header");
        img_.need(dirs_, 8 * dir_count_);

        std::vector<Section> sections;
        // The section table starts where the optional header ends by its stated size, not where
        // the directories end.
        const uint32_t st = oh + opt_size;
        img_.need(st, 40ull * nsections);
        for (uint32_t i = 0; i < nsections; ++i) {
            const uint32_t e = st + 40 * i;
            Section s;
            // A name field is 8 bytes and has no NUL when the name fills it, hence the limit as
            // well as the test for 0.
            for (uint32_t k = 0; k < 8; ++k) {
                const uint8_t c = img_.u8(e + k);
                if (c == 0) break;
                s.name.push_back(static_cast<char>(c));
            }
            s.vsize = img_.u32(e + 8);
            s.va = img_.u32(e + 12);
            s.raw_size = img_.u32(e + 16);
            s.raw_off = img_.u32(e + 20);
            s.flags = img_.u32(e + 36);
            // Sections without file data are exempt, since their file offset has no meaning. For
            // the others the offset is compared first so that the subtraction can't wrap.
            if (s.raw_size != 0 && (s.raw_off > img_.size() || s.raw_size > img_.size() - s.raw_off))
                malformed("section " + s.name + " data runs past the end of the file");
            sections.push_back(s);
        }
        // The header size is cut to the file's length so that the header range can't claim bytes
        // the file doesn't have. From here on RVAs can be resolved.
        img_.set_layout(std::min<uint32_t>(headers_size, static_cast<uint32_t>(img_.size())), std::move(sections));
        summary.push_back("machine: i386 PE32 DLL, image base " + hex(image_base_) + ", " + std::to_string(nsections) +
                          " sections");
    }

    // Follows the three export tables: entry i of the name table pairs with entry i of the ordinal
    // table, whose value is a slot in the address table. The slot doesn't include the ordinal
    // base, so slot 1 with base 1 is ordinal 2.
    void exports() {
        const uint32_t rva = dir_rva(0), size = dir_size(0);
        if (rva == 0) {
            problem("no export directory (expected exports Linkage and ImportTable)");
            return;
        }
        const uint32_t d = img_.offset(rva, 40, "export directory");
        const uint32_t base = img_.u32(d + 16);
        const uint32_t nfunc = img_.u32(d + 20);
        const uint32_t nnames = img_.u32(d + 24);
        const uint32_t funcs = img_.u32(d + 28);
        const uint32_t names = img_.u32(d + 32);
        const uint32_t ords = img_.u32(d + 36);
        // Checked before the loops, because both counts come straight from the file and drive how
        // long they run.
        if (nfunc > kMaxEntries || nnames > kMaxEntries) malformed("export directory has implausible counts");
        if (nfunc != 2) problem("export table has " + std::to_string(nfunc) + " entries, expected 2");

        std::set<uint32_t> named_slots;
        std::vector<std::string> found;
        for (uint32_t i = 0; i < nnames; ++i) {
            const uint32_t name_rva = img_.u32(img_.offset(names + 4 * i, 4, "export name table"));
            const std::string name = img_.cstr_rva(name_rva, "export name");
            const uint16_t slot = img_.u16(img_.offset(ords + 2 * i, 2, "export ordinal table"));
            if (slot >= nfunc) malformed("export " + name + " refers to entry " + std::to_string(slot) + " of " +
                                         std::to_string(nfunc));
            named_slots.insert(slot);
            const uint32_t target = img_.u32(img_.offset(funcs + 4 * slot, 4, "export address table"));
            std::string where;
            // By the PE format, an export whose address lies inside the export directory is a
            // forwarder: the address leads to a string naming another DLL's export, not to data in
            // this module.
            if (target >= rva && target - rva < size) {
                problem("export " + name + " is forwarded to " + img_.cstr_rva(target, "forwarder"));
                where = "forwarded";
            } else {
                const Section* s = img_.section_of(target);
                if (s == nullptr) {
                    problem("export " + name + " points outside every section (RVA " + hex(target) + ")");
                    where = "nowhere";
                } else {
                    // Either flag is enough to count as code, as a section may be executable
                    // without being marked as containing code.
                    if (s->flags & (kScnExecute | kScnCode))
                        problem("export " + name + " points into code section " + s->name + " (expected data)");
                    where = s->name;
                }
            }
            found.push_back(name);
            summary.push_back("export: " + name + " ordinal " + std::to_string(base + slot) + " RVA " + hex(target) +
                              " (" + where + ")");
        }
        for (uint32_t i = 0; i < nfunc; ++i) {
            // What remains are slots that no name refers to. One with address 0 is a gap in the
            // ordinal range and is passed over; any other can be reached by ordinal and counts as
            // an extra export.
            if (named_slots.count(i)) continue;
            const uint32_t target = img_.u32(img_.offset(funcs + 4 * i, 4, "export address table"));
            if (target != 0) problem("ordinal-only export " + std::to_string(base + i));
        }
        for (const char* want : {"Linkage", "ImportTable"})
            if (std::count(found.begin(), found.end(), want) != 1)
                problem(std::string("missing export ") + want);
        for (const std::string& n : found)
            if (n != "Linkage" && n != "ImportTable") problem("unexpected export " + n);
    }

    // Reads one zero-terminated list of 32-bit thunks into dll. base_adjust is taken off the name
    // addresses inside the list; the caller has to adjust table_rva itself.
    void thunks(ImportedDll& dll, uint32_t table_rva, uint32_t base_adjust) {
        for (size_t i = 0;; ++i) {
            if (i >= kMaxEntries) malformed("import list of " + dll.name + " is not terminated");
            const uint32_t t = img_.u32(img_.offset(table_rva + 4 * static_cast<uint32_t>(i), 4, "import thunk"));
            if (t == 0) break;
            // The top bit marks an import by ordinal, held in the low 16 bits: 0x80000007 is
            // ordinal 7.
            if (t & 0x80000000u) {
                dll.by_ordinal.push_back(t & 0xFFFF);
            } else {
                const uint32_t hint_name = t - base_adjust;
                // The name follows a 2-byte hint, which is skipped.
                dll.by_name.push_back(img_.cstr(img_.offset(hint_name, 2, "import name") + 2));
            }
        }
    }

    void imports() {
        const uint32_t rva = dir_rva(1);
        if (rva == 0) return;
        for (size_t i = 0;; ++i) {
            if (i >= kMaxEntries) malformed("import directory is not terminated");
            const uint32_t e = img_.offset(rva + 20 * static_cast<uint32_t>(i), 20, "import descriptor");
            const uint32_t lookup = img_.u32(e), name = img_.u32(e + 12), iat = img_.u32(e + 16);
            // The end is a descriptor with these three fields zero; the two fields in between are
            // not looked at.
            if (lookup == 0 && name == 0 && iat == 0) break;
            ImportedDll dll;
            dll.name = img_.cstr_rva(name, "imported DLL name");
            // The lookup table is preferred because the address table of a bound image holds
            // addresses instead of import entries. A descriptor without a lookup table leaves the
            // address table as the only list.
            thunks(dll, lookup != 0 ? lookup : iat, 0);
            dlls_.push_back(dll);
        }
    }

    void delay_imports() {
        const uint32_t rva = dir_rva(13), size = dir_size(13);
        if (rva == 0) return;
        // The list ends with an all-zero descriptor or at the directory's size,
        // whichever comes first (some linkers leave the terminator out).
        const size_t limit = size >= 32 ? size / 32 : kMaxEntries;
        for (size_t i = 0; i < limit; ++i) {
            if (i + 1 >= kMaxEntries) malformed("delay import directory is not terminated");
            const uint32_t e = img_.offset(rva + 32 * static_cast<uint32_t>(i), 32, "delay import descriptor");
            const uint32_t attrs = img_.u32(e), name = img_.u32(e + 4), int_table = img_.u32(e + 16);
            if (name == 0) break;
            // Old-style descriptors (attribute bit 0 clear) hold addresses, not RVAs.
            const uint32_t adjust = (attrs & 1) ? 0 : image_base_;
            ImportedDll dll;
            dll.delayed = true;
            dll.name = img_.cstr_rva(name - adjust, "delay-loaded DLL name");
            // A descriptor without a name table still counts as an import of the DLL;
            // check_allowed lists it with "nothing".
            if (int_table != 0) thunks(dll, int_table - adjust, adjust);
            dlls_.push_back(dll);
        }
    }

    // Decodes an entry's name field: with the top bit clear it is a number, otherwise the low 31
    // bits are the offset, from the start of the resource directory, of a length-prefixed UTF-16
    // string.
    ResourceId resource_id(uint32_t section, uint32_t sec_size, uint32_t raw) {
        ResourceId r;
        if (!(raw & 0x80000000u)) {
            r.id = raw & 0xFFFF;
            return r;
        }
        r.numeric = false;
        const uint32_t off = raw & 0x7FFFFFFFu;
        // The 2ull makes the sum 64-bit, so an offset near the top of the range can't wrap round
        // and pass the test.
        if (off + 2ull > sec_size) malformed("resource name outside the resource directory");
        const uint32_t at = img_.offset(section + off, 2, "resource name");
        const uint16_t len = img_.u16(at);
        if (off + 2ull + 2ull * len > sec_size) malformed("resource name outside the resource directory");
        // The first lookup covered only the length field. This one checks the whole string, 2 + 2
        // * 5 = 12 bytes for five characters, before the loop reads on from the same file
        // position.
        img_.offset(section + off, 2 + 2u * len, "resource name");
        for (uint32_t k = 0; k < len; ++k) {
            const uint16_t c = img_.u16(at + 2 + 2 * k);
            // Characters outside ASCII become '?', as the result is only compared with names from
            // the command line and printed.
            r.name.push_back(c < 0x80 ? static_cast<char>(std::toupper(c)) : '?');
        }
        return r;
    }

    // Reads one level of the resource tree: (id, offset, is-directory).
    struct DirEntry {
        uint32_t raw_name, target;
    };
    std::vector<DirEntry> resource_dir(uint32_t section, uint32_t sec_size, uint32_t off) {
        if (off + 16ull > sec_size) malformed("resource directory outside the resource section");
        const uint32_t d = img_.offset(section + off, 16, "resource directory");
        // The header counts named and numbered entries separately; they stand one after the other,
        // so the sum covers both.
        const uint32_t n = uint32_t(img_.u16(d + 12)) + img_.u16(d + 14);
        if (off + 16ull + 8ull * n > sec_size) malformed("resource directory entries overrun the resource section");
        // Three entries need 16 + 8 * 3 = 40 bytes. Requiring them all in one section's data is
        // what allows the loop to read them by plain file offsets from d.
        img_.offset(section + off, 16 + 8 * n, "resource directory");
        std::vector<DirEntry> out;
        for (uint32_t i = 0; i < n; ++i) out.push_back({img_.u32(d + 16 + 8 * i), img_.u32(d + 20 + 8 * i)});
        return out;
    }

    void resources() {
        const uint32_t sec = dir_rva(2), sec_size = dir_size(2);
        if (sec == 0) return;
        // The three loops are the type, name and language levels. Their fixed depth means that a
        // directory pointing back to an earlier one can't cause endless descent. The language is
        // not kept, so a resource in two languages is listed twice.
        for (const DirEntry& t : resource_dir(sec, sec_size, 0)) {
            if (!(t.target & 0x80000000u)) malformed("resource type entry is not a directory");
            const ResourceId type = resource_id(sec, sec_size, t.raw_name);
            for (const DirEntry& n : resource_dir(sec, sec_size, t.target & 0x7FFFFFFFu)) {
                if (!(n.target & 0x80000000u)) malformed("resource name entry is not a directory");
                const ResourceId name = resource_id(sec, sec_size, n.raw_name);
                for (const DirEntry& l : resource_dir(sec, sec_size, n.target & 0x7FFFFFFFu)) {
                    if (l.target & 0x80000000u) malformed("resource tree is deeper than three levels");
                    if (l.target + 16ull > sec_size) malformed("resource data entry outside the resource section");
                    const uint32_t de = img_.offset(sec + l.target, 16, "resource data entry");
                    // Tree links are offsets from the start of the directory, but the data address
                    // in a data entry is an RVA and so goes to offset without sec added.
                    const uint32_t data_rva = img_.u32(de), data_size = img_.u32(de + 4);
                    // Empty data is not looked up, so its address may be anything.
                    if (data_size != 0) img_.offset(data_rva, data_size, "resource data");
                    resources_.push_back({type, name, data_size});
                }
            }
        }
        summary.push_back("resources: " + std::to_string(resources_.size()));
        for (const ResourceItem& r : resources_)
            summary.push_back("  resource " + r.type.text() + ":" + r.name.text() + " " + std::to_string(r.size) +
                              " bytes");
    }

    void check_allowed() {
        for (const ImportedDll& d : dlls_) {
            const char* kind = d.delayed ? "delay-loaded DLL " : "imported DLL ";
            // The option's names are stored in upper case, so the DLL's name is converted to
            // match. Delay-loaded DLLs are held to the same list.
            if (!opt_.allow.count(upper(d.name))) problem(std::string(kind) + d.name + " is not allowed");
            std::string line = std::string(d.delayed ? "delay import: " : "import: ") + d.name + ":";
            if (!d.by_name.empty()) {
                line += " " + std::to_string(d.by_name.size()) + " by name (";
                for (size_t i = 0; i < d.by_name.size(); ++i) line += (i ? " " : "") + d.by_name[i];
                line += ")";
            }
            if (!d.by_ordinal.empty()) {
                line += " " + std::to_string(d.by_ordinal.size()) + " by ordinal (";
                for (size_t i = 0; i < d.by_ordinal.size(); ++i)
                    line += (i ? " " : "") + std::to_string(d.by_ordinal[i]);
                line += ")";
            }
            if (d.by_name.empty() && d.by_ordinal.empty()) line += " nothing";
            summary.push_back(line);
        }
    }

    // With "X.DLL:1,5,7" a module importing only ordinal 7 passes, and one importing 10 is
    // reported. An import by name is a problem here whatever the name. The DLL must also be in the
    // --allow list, since check_allowed doesn't look at these requirements.
    void check_ordinals() {
        for (const OrdinalRequirement& req : opt_.ordinals) {
            bool seen = false;
            for (const ImportedDll& d : dlls_) {
                if (upper(d.name) != upper(req.dll)) continue;
                seen = true;
                for (const std::string& n : d.by_name)
                    problem(d.name + " is imported by name (" + n + "), expected ordinals only");
                for (uint32_t o : d.by_ordinal)
                    if (!req.allowed.count(o)) problem(d.name + " ordinal " + std::to_string(o) + " is not in the allowed set");
            }
            if (!seen) problem(req.dll + " is not imported");
        }
    }

    // Looks at type and name only; a match in one language is enough, and the size plays no part.
    void check_resources() {
        for (const auto& want : opt_.resources) {
            bool found = false;
            for (const ResourceItem& r : resources_)
                if (r.type == want.first && r.name == want.second) found = true;
            if (!found) problem("missing resource " + want.first.text() + ":" + want.second.text());
        }
    }

    Image& img_;
    const Options& opt_;
    uint32_t image_base_ = 0;
    uint32_t dirs_ = 0, dir_count_ = 0;
    std::vector<ImportedDll> dlls_;
    std::vector<ResourceItem> resources_;
};

void usage() {
    std::cerr << "usage: pe_audit --allow DLL[,DLL...] [--require-ordinal-import DLL:N[,N...]]... "
                 "[--require-resource TYPE:NAME]... FILE\n";
}

// Fills opt from the arguments and returns false on a bad one, leaving opt half filled. Repeated
// options add up, and at least one --allow and exactly one file are required.
bool parse_args(int argc, char** argv, Options& opt) {
    bool have_allow = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't see it again. A missing
        // value comes back empty, and each caller refuses an empty value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "pe_audit: " << a << " needs a value\n";
                return std::string();
            }
            return argv[++i];
        };
        if (a == "--allow") {
            const std::string v = value();
            if (v.empty()) return false;
            have_allow = true;
            for (const std::string& d : split(v, ','))
                if (!d.empty()) opt.allow.insert(upper(d));
        } else if (a == "--require-ordinal-import") {
            const std::string v = value();
            const size_t colon = v.find(':');
            OrdinalRequirement req;
            if (colon == std::string::npos || colon == 0) {
                std::cerr << "pe_audit: bad --require-ordinal-import '" << v << "' (expected DLL:N,N,...)\n";
                return false;
            }
            req.dll = v.substr(0, colon);
            // "X.DLL:" with no numbers is refused here too: split returns one empty field, which
            // parse_u32 rejects.
            for (const std::string& n : split(v.substr(colon + 1), ',')) {
                uint32_t o = 0;
                if (!parse_u32(n, o) || o > 0xFFFF) {
                    std::cerr << "pe_audit: bad ordinal '" << n << "' in '" << v << "'\n";
                    return false;
                }
                req.allowed.insert(o);
            }
            opt.ordinals.push_back(req);
        } else if (a == "--require-resource") {
            const std::string v = value();
            const size_t colon = v.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == v.size()) {
                std::cerr << "pe_audit: bad --require-resource '" << v << "' (expected TYPE:NAME)\n";
                return false;
            }
            // Numeric types have to be written as numbers: "10:5" asks for type 10, the RT_RCDATA
            // number, while "RCDATA:5" would look for a type with that string as its name.
            opt.resources.emplace_back(parse_resource_id(v.substr(0, colon)), parse_resource_id(v.substr(colon + 1)));
        } else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "pe_audit: unknown option '" << a << "'\n";
            return false;
        } else if (opt.file.empty()) {
            opt.file = a;
        } else {
            std::cerr << "pe_audit: only one file may be given\n";
            return false;
        }
    }
    if (!have_allow || opt.file.empty()) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse_args(argc, argv, opt)) {
        usage();
        // A usage error exits with 2, so a caller can tell it from a module that failed the audit.
        return 2;
    }
    std::ifstream in(opt.file, std::ios::binary);
    if (!in) {
        std::cout << opt.file << ": cannot open\n";
        return 1;
    }
    // The extra parentheses round the first iterator keep the line from being parsed as a function
    // declaration.
    Image img(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    Auditor audit(img, opt);
    try {
        audit.run();
    } catch (const Malformed& m) {
        // The audit object lives outside the try, so problems noted before the exception are still
        // printed, with this one last.
        audit.problems.push_back("malformed file: " + m.what);
    }
    // The summary is printed only when there are no problems, so it describes a module that passed
    // every check.
    if (!audit.problems.empty()) {
        for (const std::string& p : audit.problems) std::cout << opt.file << ": " << p << "\n";
        return 1;
    }
    std::cout << opt.file << ": ok\n";
    for (const std::string& s : audit.summary) std::cout << "  " << s << "\n";
    return 0;
}
