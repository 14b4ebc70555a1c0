// resgen: turns resource manifests into the two forms a module build needs.
//
//   resgen --rc OUT.rc --cpp OUT.cpp --gen-dir DIR [--gen-root GENROOT]
//          [--art-dir ARTDIR] [--table TABLE --module NAME]
//          [--depfile OUT.d [--stamp FILE]] [MANIFEST...]
//
// OUT.rc is fed to windres for the Windows build; OUT.cpp is compiled into
// the native build, where it hands the same bytes to the platform stand-in.
// Manifest lines (blank lines and '#' comments ignored):
//
//   bitmap <id> <width> <height>     the module's artwork ARTDIR/bmp_<id>.bmp
//                                    when it exists at that size, else a
//                                    placeholder generated into DIR
//   bitmap <id> <path>               an existing .bmp, stored as is
//   data <type> <name> <path>        raw resource; <type> and <name> are
//                                    numbers or names (10 = RCDATA)
//
// --table names the bitmap table (assets/art/bitmap_table.inc): every row
// ART_BITMAP("<module>", "<gauges>", <id>, <width>, <height>, "<role>") of
// module NAME is taken as the line 'bitmap <id> <width> <height>', so a
// module's drawn bitmaps are listed once, in the table, and its manifests
// hold only what the table does not (bitmaps from files, raw data).
//
// Paths are relative to the manifest's directory; "@gen/..." is relative to
// GENROOT. Outputs are only rewritten when their content changes; --stamp
// names a file touched on every successful run, for build rules that need
// an output newer than the inputs (the depfile then names it as the target).

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kTypeBitmap = 2;
constexpr uint32_t kTypeRcdata = 10;
constexpr size_t kBmpFileHeader = 14;
constexpr size_t kBmpInfoHeader = 40;

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) { throw Failure{message}; }

// A resource type or name: a 16-bit number or an upper-case identifier.
struct Key {
    uint32_t id = 0;
    std::string name;  // empty when numeric

    bool numeric() const { return name.empty(); }
    std::string text() const { return numeric() ? std::to_string(id) : name; }
    bool operator<(const Key& o) const { return std::tie(id, name) < std::tie(o.id, o.name); }
    bool operator==(const Key& o) const { return id == o.id && name == o.name; }
};

struct Resource {
    std::string where;  // file:line of the manifest entry
    Key type;
    Key name;
    fs::path path;              // absolute path of the file windres reads
    std::vector<uint8_t> data;  // bytes the native build serves
};

// Words the resource compiler treats specially; a named type or name equal
// to one of them would be read as something else in the .rc file.
const std::set<std::string>& rc_keywords() {
    static const std::set<std::string> words = {
        "ACCELERATORS", "ANICURSOR", "ANIICON", "AUTO3STATE", "AUTOCHECKBOX", "AUTORADIOBUTTON",
        "BEGIN", "BITMAP", "BLOCK", "CAPTION", "CHARACTERISTICS", "CHECKBOX", "CLASS",
        "COMBOBOX", "CONTROL", "CTEXT", "CURSOR", "DEFPUSHBUTTON", "DIALOG", "DIALOGEX",
        "DISCARDABLE", "DLGINCLUDE", "DLGINIT", "EDITTEXT", "END", "EXSTYLE", "FILEFLAGS",
        "FILEFLAGSMASK", "FILEOS", "FILESUBTYPE", "FILETYPE", "FILEVERSION", "FIXED", "FONT",
        "FONTDIR", "GROUPBOX", "HTML", "ICON", "IMPURE", "LANGUAGE", "LISTBOX", "LOADONCALL",
        "LTEXT", "MANIFEST", "MENU", "MENUEX", "MENUITEM", "MESSAGETABLE", "MOVEABLE", "NOINVERT",
        "NOT", "PLUGPLAY", "POPUP", "PRELOAD", "PRODUCTVERSION", "PURE", "PUSHBOX", "PUSHBUTTON",
        "RADIOBUTTON", "RCDATA", "RTEXT", "SCROLLBAR", "SEPARATOR", "SHIFT", "STATE3", "STRINGTABLE",
        "STYLE", "TOOLBAR", "USERBUTTON", "VALUE", "VERSION", "VERSIONINFO", "VIRTKEY", "VXD"};
    return words;
}

bool parse_number(const std::string& s, uint64_t& out) {
    if (s.empty()) return false;
    int base = 10;
    size_t i = 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    }
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        else
            return false;
        v = v * base + d;
        if (v > 0xFFFFFFFFull) return false;
    }
    out = v;
    return true;
}

Key parse_key(const std::string& token, const char* what) {
    Key k;
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        uint64_t v = 0;
        if (!parse_number(token, v)) fail(std::string("bad ") + what + " '" + token + "'");
        if (v < 1 || v > 0xFFFF) fail(std::string(what) + " " + token + " out of range 1..65535");
        k.id = static_cast<uint32_t>(v);
        return k;
    }
    for (char c : token)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            fail(std::string("bad ") + what + " '" + token + "': use a number or letters, digits and '_'");
    for (char c : token) k.name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (rc_keywords().count(k.name))
        fail(std::string(what) + " '" + token + "' is a resource compiler keyword; use a number or another name");
    return k;
}

uint32_t parse_dimension(const std::string& token, const char* what) {
    uint64_t v = 0;
    if (!parse_number(token, v) || v < 1 || v > 4096)
        fail(std::string("bad ") + what + " '" + token + "': expected 1..4096");
    return static_cast<uint32_t>(v);
}

// The comma-separated fields of a table row after "ART_BITMAP(", up to its
// closing parenthesis: quoted strings without their quotes (a quoted comma
// stays in its field), numbers as written.
std::vector<std::string> table_fields(const std::string& s) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : s) {
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            out.back().push_back(c);
        } else if (c == ',') {
            out.emplace_back();
        } else if (c == ')') {
            return out;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            out.back().push_back(c);
        }
    }
    fail("row without its closing parenthesis");
}

// Splits a manifest line into words; "double quotes" keep spaces in a path,
// and a word starting with '#' ends the line.
std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) fail("unterminated quote");
            w = line.substr(i + 1, close - i - 1);
            i = close + 1;
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                fail("text right after a closing quote");
            if (w.empty()) fail("empty quoted word");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w.push_back(line[i++]);
        }
        words.push_back(std::move(w));
    }
    return words;
}

std::vector<uint8_t> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot read '" + path.generic_string() + "'");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail("error reading '" + path.generic_string() + "'");
    return bytes;
}

bool read_if_exists(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes the file only when its content differs, so that an unchanged
// resource set does not trigger recompiles downstream.
void write_if_changed(const fs::path& path, const std::string& content) {
    std::string old;
    if (read_if_exists(path, old) && old == content) return;
    if (path.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) fail("cannot write '" + tmp.generic_string() + "'");
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) fail("cannot write '" + tmp.generic_string() + "'");
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        fail("cannot replace '" + path.generic_string() + "'");
    }
}

void put16(std::string& s, uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A 24-bit bottom-up bitmap: a dark fill (its tint taken from the id), a
// light one-pixel border and a light diagonal from top left to bottom right.
std::string placeholder_bmp(const std::string& id, uint32_t width, uint32_t height) {
    const uint32_t row = (width * 3 + 3) & ~3u;
    const uint32_t image = row * height;
    std::string s;
    s.reserve(kBmpFileHeader + kBmpInfoHeader + image);
    s += "BM";
    put32(s, static_cast<uint32_t>(kBmpFileHeader + kBmpInfoHeader) + image);
    put32(s, 0);
    put32(s, static_cast<uint32_t>(kBmpFileHeader + kBmpInfoHeader));
    put32(s, static_cast<uint32_t>(kBmpInfoHeader));
    put32(s, width);
    put32(s, height);  // positive: bottom-up rows
    put16(s, 1);       // planes
    put16(s, 24);      // bits per pixel
    put32(s, 0);       // BI_RGB
    put32(s, image);
    put32(s, 2835);    // 72 dpi
    put32(s, 2835);
    put32(s, 0);
    put32(s, 0);

    const uint32_t h = fnv1a(id);
    const uint8_t fill[3] = {static_cast<uint8_t>(0x10 + (h & 0x3F)), static_cast<uint8_t>(0x10 + ((h >> 8) & 0x3F)),
                             static_cast<uint8_t>(0x10 + ((h >> 16) & 0x3F))};  // B, G, R
    const uint8_t light[3] = {0xE0, 0xE0, 0xE0};

    std::vector<uint8_t> px(image, 0);
    auto set = [&](uint32_t x, uint32_t y_top, const uint8_t* c) {
        const uint32_t y = height - 1 - y_top;
        uint8_t* p = &px[static_cast<size_t>(y) * row + x * 3];
        p[0] = c[0];
        p[1] = c[1];
        p[2] = c[2];
    };
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            set(x, y, border ? light : fill);
        }
    const uint32_t steps = std::max(width, height);
    for (uint32_t i = 0; i < steps; ++i) {
        const uint32_t x = steps == 1 ? 0 : static_cast<uint32_t>(uint64_t(i) * (width - 1) / (steps - 1));
        const uint32_t y = steps == 1 ? 0 : static_cast<uint32_t>(uint64_t(i) * (height - 1) / (steps - 1));
        set(x, y, light);
    }
    s.append(reinterpret_cast<const char*>(px.data()), px.size());
    return s;
}

struct Options {
    std::string rc_out, cpp_out, gen_dir, gen_root, art_dir, depfile, stamp, table, module;
    std::vector<std::string> manifests;
};

class Compiler {
public:
    explicit Compiler(const Options& opt) : opt_(opt) {}

    void read_manifest(const std::string& manifest) {
        std::ifstream in(manifest, std::ios::binary);
        if (!in) {
            std::cerr << manifest << ": cannot open manifest\n";
            throw Failure{};
        }
        const fs::path base = fs::absolute(fs::path(manifest)).parent_path();
        inputs_.push_back(fs::absolute(fs::path(manifest)).lexically_normal());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string where = manifest + ":" + std::to_string(number);
            try {
                entry(split_words(line), base, where);
            } catch (const Failure& f) {
                if (f.message.empty()) throw;
                std::cerr << where << ": " << f.message << "\n";
                throw Failure{};
            }
        }
    }

    // The table's rows of the module, each as a sized bitmap line.
    void read_table(const std::string& table, const std::string& module) {
        std::ifstream in(table, std::ios::binary);
        if (!in) {
            std::cerr << table << ": cannot open the bitmap table\n";
            throw Failure{};
        }
        const fs::path base = fs::absolute(fs::path(table)).parent_path();
        inputs_.push_back(fs::absolute(fs::path(table)).lexically_normal());
        static const std::string row = "ART_BITMAP(";
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.compare(0, row.size(), row) != 0) continue;
            const std::string where = table + ":" + std::to_string(number);
            try {
                std::vector<std::string> fields = table_fields(line.substr(row.size()));
                if (fields.size() != 6) fail("expected ART_BITMAP(module, gauges, id, width, height, role)");
                if (fields[0] != module) continue;
                entry({"bitmap", fields[2], fields[3], fields[4]}, base, where);
            } catch (const Failure& f) {
                if (f.message.empty()) throw;
                std::cerr << where << ": " << f.message << "\n";
                throw Failure{};
            }
        }
    }

    std::string rc_text() const;
    std::string cpp_text() const;
    std::string depfile_text() const;
    const std::vector<std::pair<fs::path, std::string>>& generated() const { return generated_; }

private:
    fs::path resolve(const std::string& path, const fs::path& base) const {
        static const std::string gen = "@gen/";
        fs::path p;
        if (path.compare(0, gen.size(), gen) == 0) {
            if (opt_.gen_root.empty()) fail("'" + path + "' needs --gen-root");
            p = fs::absolute(fs::path(opt_.gen_root)) / path.substr(gen.size());
        } else {
            p = fs::path(path);
            if (p.is_relative()) p = base / p;
        }
        p = p.lexically_normal();
        if (p.generic_string().find('"') != std::string::npos) fail("path '" + path + "' contains a quote");
        return p;
    }

    void entry(const std::vector<std::string>& w, const fs::path& base, const std::string& where) {
        if (w.empty()) return;
        Resource r;
        r.where = where;
        if (w[0] == "bitmap") {
            if (w.size() != 3 && w.size() != 4)
                fail("expected 'bitmap <id> <width> <height>' or 'bitmap <id> <path>'");
            r.type.id = kTypeBitmap;
            r.name = parse_key(w[1], "bitmap id");
            check_unique(r);
            std::string file;
            if (w.size() == 4) {
                const uint32_t width = parse_dimension(w[2], "width");
                const uint32_t height = parse_dimension(w[3], "height");
                if (!artwork(r, width, height, where, file)) {
                    file = placeholder_bmp(r.name.text(), width, height);
                    r.path = (fs::absolute(fs::path(opt_.gen_dir)) / ("bmp_" + r.name.text() + ".bmp")).lexically_normal();
                    generated_.emplace_back(r.path, file);
                }
            } else {
                if (w[2].find_first_not_of("0123456789") == std::string::npos)
                    fail("expected 'bitmap <id> <width> <height>': height missing");
                r.path = resolve(w[2], base);
                const std::vector<uint8_t> bytes = read_file(r.path);
                inputs_.push_back(r.path);
                file.assign(bytes.begin(), bytes.end());
            }
            check_bmp(file, r.path);
            r.data.assign(file.begin() + kBmpFileHeader, file.end());
        } else if (w[0] == "data") {
            if (w.size() != 4) fail("expected 'data <type> <name> <path>'");
            r.type = parse_key(w[1], "type");
            r.name = parse_key(w[2], "name");
            check_unique(r);
            r.path = resolve(w[3], base);
            r.data = read_file(r.path);
            inputs_.push_back(r.path);
        } else {
            fail("unknown entry '" + w[0] + "' (expected 'bitmap' or 'data')");
        }
        resources_.push_back(std::move(r));
    }

    // The artwork drawn for this bitmap, when there is one of the listed
    // size; otherwise a warning, and the caller makes a placeholder.
    bool artwork(Resource& r, uint32_t width, uint32_t height, const std::string& where, std::string& file) {
        if (opt_.art_dir.empty()) return false;
        const fs::path art = (fs::absolute(fs::path(opt_.art_dir)) / ("bmp_" + r.name.text() + ".bmp")).lexically_normal();
        std::error_code ec;
        // A module the generator draws nothing for (a test fixture) stays quiet.
        if (!fs::exists(art.parent_path(), ec)) return false;
        if (!fs::exists(art, ec)) {
            std::cerr << where << ": warning: no artwork for bitmap " << r.name.text() << " (" << width << " x "
                      << height << "); placeholder used\n";
            return false;
        }
        const std::vector<uint8_t> bytes = read_file(art);
        int32_t w = 0, h = 0;
        if (bytes.size() >= kBmpFileHeader + 12 && bytes[0] == 'B' && bytes[1] == 'M') {
            std::memcpy(&w, &bytes[kBmpFileHeader + 4], 4);
            std::memcpy(&h, &bytes[kBmpFileHeader + 8], 4);
        }
        if (h < 0) h = -h;
        if (static_cast<uint32_t>(w) != width || static_cast<uint32_t>(h) != height) {
            std::cerr << where << ": warning: the artwork of bitmap " << r.name.text() << " is " << w << " x " << h
                      << ", the manifest says " << width << " x " << height << "; placeholder used\n";
            return false;
        }
        inputs_.push_back(art);
        r.path = art;
        file.assign(bytes.begin(), bytes.end());
        return true;
    }

    void check_unique(const Resource& r) {
        const auto key = std::make_pair(r.type, r.name);
        for (const Resource& other : resources_)
            if (std::make_pair(other.type, other.name) == key)
                fail("duplicate resource " + r.type.text() + ":" + r.name.text() + " (first at " + other.where + ")");
    }

    static void check_bmp(const std::string& file, const fs::path& path) {
        if (file.size() < kBmpFileHeader + 12 || file[0] != 'B' || file[1] != 'M')
            fail("'" + path.generic_string() + "' is not a .bmp file");
    }

    const Options& opt_;
    std::vector<Resource> resources_;
    std::vector<std::pair<fs::path, std::string>> generated_;
    std::vector<fs::path> inputs_;
};

std::string Compiler::rc_text() const {
    std::ostringstream out;
    out << "// Generated by resgen; do not edit.\n";
    // Named types and names are plain words to the preprocessor that windres
    // runs first; make sure none of them is a predefined macro (WIN32 ...).
    std::set<std::string> words;
    for (const Resource& r : resources_) {
        if (!r.type.numeric()) words.insert(r.type.name);
        if (!r.name.numeric()) words.insert(r.name.name);
    }
    for (const std::string& w : words) out << "#undef " << w << "\n";
    for (const Resource& r : resources_) {
        std::string type;
        if (r.type.numeric() && r.type.id == kTypeBitmap)
            type = "BITMAP";
        else if (r.type.numeric() && r.type.id == kTypeRcdata)
            type = "RCDATA";
        else
            type = r.type.text();
        // The content's hash in a comment: when a file changes, so does this
        // script, and the resource compiler runs again.
        const std::string bytes(r.data.begin(), r.data.end());
        char hash[16];
        std::snprintf(hash, sizeof hash, "%08x", fnv1a(bytes));
        out << r.name.text() << " " << type << " \"" << r.path.generic_string() << "\"  // " << hash << "\n";
    }
    // windres refuses a file without resources; an empty set gets one
    // zero-length RCDATA so that the Windows build needs no special case.
    if (resources_.empty()) out << "#undef NO_RESOURCES\nNO_RESOURCES RCDATA\nBEGIN\nEND\n";
    return out.str();
}

std::string c_string(const std::string& s) { return "\"" + s + "\""; }  // names are [A-Z0-9_] only

std::string Compiler::cpp_text() const {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    size_t total = 0;
    for (const Resource& r : resources_) total += r.data.size();
    out.reserve(total * 5 + 4096);
    out += "// Generated by resgen; do not edit.\n"
           "// Resources compiled into a native module: registered with the platform\n"
           "// stand-in when the module is loaded, withdrawn when it is unloaded.\n"
           "#include <cstdint>\n\n"
           "#include \"platform/platform_control.h\"\n\n"
           "namespace {\n\n";
    for (size_t i = 0; i < resources_.size(); ++i) {
        const Resource& r = resources_[i];
        out += "// " + r.type.text() + ":" + r.name.text() + " (" + r.path.filename().generic_string() + ")\n";
        out += "static const unsigned char kData" + std::to_string(i) + "[" +
               std::to_string(std::max<size_t>(r.data.size(), 1)) + "] = {";
        if (r.data.empty()) out += "0";
        for (size_t b = 0; b < r.data.size(); ++b) {
            if (b % 20 == 0) out += "\n    ";
            out += "0x";
            out += hex[r.data[b] >> 4];
            out += hex[r.data[b] & 15];
            out += ',';
        }
        out += "\n};\n\n";
    }
    out += "static const ResourceEntry kResources[] = {\n";
    for (size_t i = 0; i < resources_.size(); ++i) {
        const Resource& r = resources_[i];
        out += "    {" + std::to_string(r.type.id) + "u, " + (r.type.numeric() ? "nullptr" : c_string(r.type.name)) + ", " +
               std::to_string(r.name.id) + "u, " + (r.name.numeric() ? "nullptr" : c_string(r.name.name)) + ", kData" +
               std::to_string(i) + ", " + std::to_string(r.data.size()) + "u},\n";
    }
    if (resources_.empty()) out += "    {0u, nullptr, 0u, nullptr, nullptr, 0u},  // placeholder: no resources\n";
    out += "};\n\n";
    out += "static const uint32_t kResourceCount = " + std::to_string(resources_.size()) + "u;\n\n";
    out += "#if defined(__EMSCRIPTEN__)\n"
           "}  // namespace\n\n"
           "// A WebAssembly module has no load base to be found by: the host asks\n"
           "// it for its table by this name when it loads it.\n"
           "extern \"C\" __attribute__((visibility(\"default\"))) const ResourceEntry* gauge_resource_table(uint32_t* count) {\n"
           "    *count = kResourceCount;\n"
           "    return kResources;\n"
           "}\n"
           "#else\n"
           "// Any address inside this module identifies it to the stand-in.\n"
           "static char resource_anchor;\n\n"
           "__attribute__((constructor)) static void register_module_resources() {\n"
           "    platform_register_resources(&resource_anchor, kResources, kResourceCount);\n"
           "}\n\n"
           "__attribute__((destructor)) static void unregister_module_resources() {\n"
           "    platform_unregister_resources(&resource_anchor);\n"
           "}\n\n"
           "}  // namespace\n"
           "#endif\n";
    return out;
}

std::string make_escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

std::string Compiler::depfile_text() const {
    auto target = [](const std::string& path) {
        return make_escape(fs::absolute(fs::path(path)).lexically_normal().generic_string());
    };
    std::string out = opt_.stamp.empty() ? target(opt_.cpp_out) + " " + target(opt_.rc_out) + ":" : target(opt_.stamp) + ":";
    std::set<std::string> seen;
    for (const fs::path& p : inputs_)
        if (seen.insert(p.generic_string()).second) out += " \\\n  " + make_escape(p.generic_string());
    out += "\n";
    return out;
}

void usage() {
    std::cerr << "usage: resgen --rc OUT.rc --cpp OUT.cpp --gen-dir DIR [--gen-root GENROOT] [--art-dir ARTDIR] [--depfile OUT.d] "
                 "[--table TABLE --module NAME] [--stamp FILE] [MANIFEST...]\n";
}

bool parse_args(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        bool ok = true;
        if (a == "--rc")
            ok = value(opt.rc_out);
        else if (a == "--cpp")
            ok = value(opt.cpp_out);
        else if (a == "--gen-dir")
            ok = value(opt.gen_dir);
        else if (a == "--gen-root")
            ok = value(opt.gen_root);
        else if (a == "--art-dir")
            ok = value(opt.art_dir);
        else if (a == "--table")
            ok = value(opt.table);
        else if (a == "--module")
            ok = value(opt.module);
        else if (a == "--depfile")
            ok = value(opt.depfile);
        else if (a == "--stamp")
            ok = value(opt.stamp);
        else if (a.size() > 1 && a[0] == '-') {
            std::cerr << "resgen: unknown option '" << a << "'\n";
            return false;
        } else
            opt.manifests.push_back(a);
        if (!ok) {
            std::cerr << "resgen: option " << a << " needs a value\n";
            return false;
        }
    }
    if (opt.rc_out.empty() || opt.cpp_out.empty() || opt.gen_dir.empty()) {
        std::cerr << "resgen: --rc, --cpp and --gen-dir are required\n";
        return false;
    }
    if (opt.table.empty() != opt.module.empty()) {
        std::cerr << "resgen: --table and --module go together\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse_args(argc, argv, opt)) {
        usage();
        return 1;
    }
    try {
        Compiler c(opt);
        if (!opt.table.empty()) c.read_table(opt.table, opt.module);
        for (const std::string& m : opt.manifests) c.read_manifest(m);
        // Everything is checked before anything is written.
        const std::string rc = c.rc_text();
        const std::string cpp = c.cpp_text();
        for (const auto& g : c.generated()) write_if_changed(g.first, g.second);
        write_if_changed(opt.rc_out, rc);
        write_if_changed(opt.cpp_out, cpp);
        if (!opt.depfile.empty()) write_if_changed(opt.depfile, c.depfile_text());
        if (!opt.stamp.empty()) {
            // Always rewritten, so its time is that of the last run.
            std::ofstream touch(opt.stamp, std::ios::binary | std::ios::trunc);
            if (!touch) fail("cannot write '" + opt.stamp + "'");
        }
    } catch (const Failure& f) {
        if (!f.message.empty()) std::cerr << "resgen: " << f.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "resgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
