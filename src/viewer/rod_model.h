// What the ROD viewer knows of one result file: the run's header, then one service at a time
// with its tests and the items of each test (checks, comments, element blocks, stubs...).
// Texts are kept as the file has them (raw bytes) in the service's arena and decoded only
// when written out, so that a check that is not shown costs one copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::viewer {

// A text of a service, as offset and size in its arena.
struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// The verdict of a test as the viewer reports it: the header's verdict, made INCORRECT when
// a line of the test is (a coverage item checked after the header can do that).
enum class Verdict : std::uint8_t { Correct, Incorrect, Empty, Aborted };

// A stop or problem banner that names the test.
enum class Problem : std::uint8_t { None, Stop, TestProblem };

enum class ItemKind : std::uint8_t {
    Check,          // NV IN VA V1 [V2] RV: a variable, element, array, list, structure field, coverage item
    StubParameter,  // a parameter of one stub call: MP (or NV with IN "-") VA V1 [V2] RV
    CallCount,      // the number of calls of a stub: VA V1 [V2] RV after MN (or NV "number of calls")
    ElementBlock,   // NB: the number of an element block
    StubCount,      // MN (or NB): the stub text of a call-count block
    StubCall,       // MC (or NB "....."): the call number of a call-parameter block
    Table,          // BD: table name, initialisation file, expected-values file
    TableEnd,       // FB: table name
    Environment,    // EN
    Comment,        // CO
    Requirement,    // RQ
    Coverage,       // KL of the test's coverage block
    Family,         // FT
};

enum CheckText { CHECK_NAME, CHECK_INITIAL, CHECK_EXPECTED, CHECK_OBTAINED, CHECK_OBTAINED2, CHECK_TEXTS };

struct Item {
    ItemKind kind = ItemKind::Comment;
    bool incorrect = false;    // checks: RV INCORRECT
    bool has_initial = false;  // checks: an IN record that means something (not the "-" of stub lines)
    TextRef text[CHECK_TEXTS];  // checks: by CheckText; other items: text[0]
};

// A test duration as the conclusion's DT record gives it.
struct Duration {
    enum Kind : std::uint8_t { Absent, NotMeasured, Time, Count, Unknown };
    Kind kind = Absent;
    std::int64_t picoseconds = 0;  // Time only
};

struct Test {
    TextRef label;
    Verdict verdict = Verdict::Correct;
    Problem problem = Problem::None;
    bool has_header = true;  // false for a test that a stop banner names before its header
    bool concluded = false;  // its DT and VI were read
    Duration duration;
    TextRef duration_text;
    std::uint32_t first_item = 0;  // items [first_item, end_item) of the service
    std::uint32_t end_item = 0;
    std::uint32_t checks = 0;            // check lines read, shown or not
    std::uint32_t incorrect_checks = 0;  // of them incorrect
    std::uint32_t element_blocks = 0;
    long long line = 0;  // line of its NT record
};

struct Service {
    std::string arena;
    TextRef name;
    TextRef type;
    std::vector<TextRef> coverage;  // KL of the service block
    std::vector<Test> tests;
    std::vector<Item> items;
    std::uint32_t notes_first = 0;  // items after the last test that no test header took
    std::uint32_t notes_end = 0;
    bool complete = false;  // its last record was read (false when the file ends or fails inside it)

    std::string_view text(TextRef ref) const { return std::string_view(arena).substr(ref.offset, ref.size); }
    TextRef add_text(std::string_view raw);
    void clear();
};

// One header record of the run: its code and raw text.
struct HeaderField {
    std::string code;
    std::string text;
};

struct IncludedFile {
    std::string file, name, directory;  // FI, NI, FA
};

// Everything known of one result file beside its services.
struct RunInfo {
    std::string path;        // as given on the command line
    std::string file_stem;   // the file name without its directory and last suffix
    std::string module;      // MO, raw; empty when MO is empty (then file_stem names the module)
    std::vector<HeaderField> header;  // VM .. OP in file order (DE or DP), then FX and FP copies
    std::vector<IncludedFile> includes;
    std::vector<std::string> coverage;  // KL of the global block
    bool viewer_mode = false;  // the file has the header line
    bool compare = false;      // FO COMPARE: checks carry V2
    int language = -1;         // 0 FR, 1 FA, 2 GB from the option echo; -1 unknown
    bool header_complete = false;
    bool conclusions = false;  // the global conclusion was read to its end
    bool stopped = false;      // AS
    bool stop_on_run = false;  // ... naming no test of the file (before the first service, say)
    std::string stop_text;     // its text then
    bool test_problem = false; // AT
    bool problem_on_run = false;
    std::string problem_text;
    bool unreadable = false;
    long long error_line = 0;
    std::string error;         // what was expected, for the message
    std::uint32_t services = 0;

    // The module name to show: MO, or the file name without its suffix when MO is empty.
    std::string_view module_name() const { return module.empty() ? std::string_view(file_stem) : std::string_view(module); }
    const std::string* field(std::string_view code) const;
};

}  // namespace vorne::viewer
