/*
 * Parses the corpus's binary files into Case records. A Reader walks the bytes as little-endian
 * fields and, on any read past the end, returns 0 and clears ok for good, so callers read a group
 * of fields and check ok once. load_file checks each test's magics, fills both states through
 * read_state and then the transactions; any failure stops the loop, and the short case list
 * becomes the malformed-file error. corpus_dir picks the first candidate directory holding a
 * README.md.
 */
#include "tests/support/m68k_corpus.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace corpus {

namespace {

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
    bool ok = true;

    uint32_t u32() {
        if (pos + 4 > bytes.size()) {
            ok = false;
            return 0;
        }
        // The top byte is widened to uint32_t before the shift so it cannot land in the sign bit
        // of an int.
        uint32_t v = bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 | uint32_t(bytes[pos + 3]) << 24;
        pos += 4;
        return v;
    }
    uint8_t u8() {
        if (pos + 1 > bytes.size()) {
            ok = false;
            return 0;
        }
        return bytes[pos++];
    }
    uint16_t u16() {
        if (pos + 2 > bytes.size()) {
            ok = false;
            return 0;
        }
        uint16_t v = static_cast<uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return v;
    }
    bool expect(uint32_t magic) { return u32() == magic && ok; }
};

bool read_state(Reader& r, CpuState* s) {
    // Size fields are skipped, not checked; the magic that follows is what confirms the position.
    r.u32();  // size
    if (!r.expect(0x01234567)) return false;
    for (uint32_t& d : s->d) d = r.u32();
    for (uint32_t& a : s->a) a = r.u32();
    s->usp = r.u32();
    s->ssp = r.u32();
    s->sr = static_cast<uint16_t>(r.u32());
    s->pc = r.u32();
    s->prefetch[0] = r.u32();
    s->prefetch[1] = r.u32();
    uint32_t words = r.u32();
    // The count is refused when its read failed or it exceeds a million, before resize can
    // allocate for it.
    if (!r.ok || words > 1000000) return false;
    s->ram.resize(words);
    for (RamWord& w : s->ram) {
        w.address = r.u32();
        w.value = r.u16();  // little-endian in the files, whatever the README says
    }
    return r.ok;
}

}  // namespace

bool Case::has_address_error() const {
    for (const Transaction& t : transactions)
        if (t.kind == 4 || t.kind == 5) return true;
    return false;
}

// Returns the low 16 bits of prefetch[0].
uint16_t Case::opcode() const { return static_cast<uint16_t>(initial.prefetch[0]); }

std::string corpus_dir() {
    namespace fs = std::filesystem;
    std::vector<fs::path> roots;
    // SK_CORPUS_DIR is tried before the source-tree path.
    if (const char* env = std::getenv("SK_CORPUS_DIR")) roots.emplace_back(env);
#ifdef SK_SOURCE_DIR
    roots.emplace_back(fs::path(SK_SOURCE_DIR) / ".." / "shared" / "m68000-tests");
#endif
    for (const fs::path& p : roots) {
        std::error_code ec;
        // The error_code overload keeps a missing or unreadable path from throwing.
        if (fs::exists(p / "README.md", ec)) return p.lexically_normal().string();
    }
    return "";
}

bool load_file(const std::string& path, std::vector<Case>* cases, std::string* error) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    } else {
        *error = "cannot open " + path;
        return false;
    }
    Reader r{bytes};
    if (!r.expect(0x1A3F5D71)) {
        *error = "bad file magic";
        return false;
    }
    uint32_t count = r.u32();
    // Cleared even if a later test is malformed, so on failure *cases holds the tests read so far.
    cases->clear();
    cases->reserve(count);
    for (uint32_t i = 0; i < count; i++) {
        Case c;
        r.u32();
        if (!r.expect(0xABC12367)) break;
        r.u32();
        if (!r.expect(0x89ABCDEF)) break;
        uint32_t len = r.u32();
        // The name's length is bounds-checked before its bytes are copied.
        if (!r.ok || r.pos + len > bytes.size()) break;
        c.name.assign(reinterpret_cast<const char*>(bytes.data() + r.pos), len);
        r.pos += len;
        if (!read_state(r, &c.initial) || !read_state(r, &c.final)) break;
        r.u32();
        if (!r.expect(0x456789AB)) break;
        r.u32();  // cycle count
        uint32_t n = r.u32();
        for (uint32_t t = 0; t < n && r.ok; t++) {
            Transaction tr{};
            tr.kind = r.u8();
            tr.cycles = r.u32();
            // Idle transactions (kind 0) carry only kind and cycles.
            if (tr.kind != 0) {
                tr.fc = r.u32();
                tr.address = r.u32();
                tr.data = r.u32();
                tr.uds = r.u32();
                tr.lds = r.u32();
            }
            c.transactions.push_back(tr);
        }
        if (!r.ok) break;
        cases->push_back(std::move(c));
    }
    if (cases->size() != count) {
        *error = "malformed test " + std::to_string(cases->size());
        return false;
    }
    return true;
}

}  // namespace corpus
