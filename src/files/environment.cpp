#include "files/environment.h"

#include "messages/run_state.h"

#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace vorne {

namespace {

struct SuffixRow {
    FileKind kind;
    const char* variable;
    const char* default_suffix;
};

// clang-format off
const SuffixRow kSuffixes[] = {
    {KIND_TDC,  "VORNETDC",  "tdc"},
    {KIND_RO,   "VORNERO",   "ro"},
    {KIND_ROD,  "VORNEROD",  "rod"},
    {KIND_RIO,  "VORNERIO",  "rio"},
    {KIND_RIO2, "VORNERIO2", "ri2"},
    {KIND_DDT,  "VORNEDDT",  "ddt"},
    {KIND_MDT,  "VORNEMDT",  "mdt"},
    {KIND_PTU,  "VORNEPTU",  "ptu"},
    {KIND_SEG,  "VORNESEG",  "seg"},
    {KIND_LIS,  "VORNELIS",  "lis"},
    {KIND_SMB,  "VORNESMB",  "smb"},
    {KIND_DEF,  "VORNEDEF",  "def"},
    {KIND_EXC,  "VORNEEXC",  "c"},
    {KIND_EXH,  "VORNEEXH",  "h"},
    {KIND_CPP,  "VORNECPP",  "cc"},
    {KIND_EXI,  "VORNEEXI",  "i"},
};
// clang-format on

// The five kinds this program opens, in the order they are computed.
const FileKind kStoredKinds[] = {KIND_TDC, KIND_RO, KIND_ROD, KIND_RIO, KIND_RIO2};

struct EnvironmentState {
    bool computed = false;
    std::string suffixes[KIND_RIO2 + 1];  // indexed by FileKind, with the dot
};

EnvironmentState& environment() { return run_context<EnvironmentState>(); }

const SuffixRow& row_of(FileKind kind) {
    for (const SuffixRow& row : kSuffixes)
        if (row.kind == kind) return row;
    return kSuffixes[0];
}

void append_hex(std::string& out, unsigned long value) {
    char digits[2 * sizeof value];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value % 16];
        value /= 16;
    } while (value != 0);
    while (n > 0) out += digits[--n];
}

}  // namespace

std::string file_suffix(FileKind kind) {
    const SuffixRow& row = row_of(kind);
    const char* value = std::getenv(row.variable);
    if (value == nullptr) return row.default_suffix;
    std::string suffix(value);
    if (suffix.size() > 3) suffix.resize(3);
    if (kind == KIND_RIO2 && suffix.size() > 2) suffix.resize(2);
    return suffix;
}

void compute_file_suffixes() {
    EnvironmentState& state = environment();
    for (FileKind kind : kStoredKinds) state.suffixes[kind] = "." + file_suffix(kind);
    state.computed = true;
}

const std::string& stored_suffix(FileKind kind) {
    static const std::string none;
    EnvironmentState& state = environment();
    if (!state.computed) compute_file_suffixes();  // a file opened before start-up finished
    if (kind < KIND_TDC || kind > KIND_RIO2) return none;
    return state.suffixes[kind];
}

std::string temporary_stem() {
    std::string stem;
    // An empty TEMP would put the files at the root of the file system: it counts as unset.
    const std::string directory = env_value("TEMP");
    if (!directory.empty()) {
        stem = directory;
        if (stem.back() != '/') stem += '/';
    }
    stem += "vn";
    append_hex(stem, static_cast<unsigned long>(std::time(nullptr) % 43200));
    stem += '_';
    append_hex(stem, static_cast<unsigned long>(::getpid()));
    return stem;
}

bool env_exists(const char* name) { return std::getenv(name) != nullptr; }

std::string env_value(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

int call_service(std::string_view, std::string_view, int&, std::vector<std::string>&) {
    // No external service is attached to this program: every request is accepted and
    // answered with no result lines.
    return 1;
}

}  // namespace vorne
