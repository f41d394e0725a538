// The evaluation pass: reads the description again in step with the trace(s) and decides,
// for every described item, what the report shows and whether it is correct.
#pragma once

#include "command/options.h"
#include "messages/run_state.h"
#include "description/tdc_reader.h"
#include "description/test_model.h"
#include "files/logical_files.h"
#include "report/grid.h"
#include "report/variable_result.h"
#include "report/writer_state.h"
#include "support/text.h"
#include "trace/rio_decoder.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorne {

// What the pass is inside; phases 4 to 7 are the test-body phases.
enum PassPhase {
    PHASE_BEFORE_SERVICE = 0,
    PHASE_BETWEEN_TESTS = 1,
    PHASE_SERVICE_HEADER = 2,
    PHASE_TEST_HEADER = 3,
    PHASE_FAMILY = 4,
    PHASE_ARRAY = 5,
    PHASE_VARIABLE = 6,
    PHASE_TABLE = 7,
};

// One trace as the pass reads it, with a one-line look-ahead.
struct EvaluationTrace {
    int slot = 1;            // logical file of the trace
    std::string_view line;   // current trace line, in the slot's buffer until its next read
    RioLine answer;          // decoded fields of its last answer-kind line
    bool consume = true;     // the current line is used: the next read fetches a new one
    bool ended = false;
    bool synthesised = false;
    bool table_file_set = false;
    std::string table_file;  // value of the last G answer
};

// Reads the trace's next line when the current one is used; marks the trace ended when
// there is none. Both synchronisations take their lines through here.
inline void fetch_trace_line(EvaluationTrace& trace) {
    if (!trace.consume || trace.ended) return;
    if (read_logical_view(trace.slot, trace.line)) {
        trace.line = trace.line.substr(0, kLineMax);
        trace.consume = false;
    } else {
        trace.ended = true;
    }
}

// Per execution: the value file of the current element block and its lookup. The entries
// are also kept in memory, so that lookups never depend on mixing reads and writes on one
// stream; the lookup reads them as it would read the file.
struct ValueFileState {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::pair<long long, std::string>> entries;
    std::size_t next = 0;         // next entry the lookup reads
    std::size_t kept = kNone;     // entry read by a lookup that stopped before it
    bool values_waiting = false;  // lines written since the last rewind
    bool ended = false;           // the lookup reached the end: every later lookup of the block fails
    bool in_block = false;        // the file of the current element block: lines may be written
};

struct StructureAccumulator {
    bool open = false;
    std::string name;
    std::string initial;
    std::string expected;
    bool incorrect1 = false;
    bool incorrect2 = false;
};

struct EvaluationPass {
    // Settings of the run.
    int ra_mode = RA;
    int language = 2;
    int compare = 0;
    int va_mode = EXEC;
    int compare_strict = 0;
    int keep_initial = 0;
    int straight_walks = 1;  // the common answer taken straight (off: by the general walk)
    // With a studio log, every creation of a value file is recorded there: each block's files
    // are then really closed, deleted and created. Without one, nothing tells those apart
    // from files created once at the first block and emptied at each later one.
    int value_files_recreated = 0;
    int tested_language = 0;
    int database_mode = 0;
    TdcHeader header;
    // The writer the pass hands its lines and events to: the run's.
    ReportWriterState* writer = &report_writer();

    // Description cursor.
    int source = 0;          // logical file the description is read from (TDC or repeat file)
    // Current description line, at most 8191 characters: a view of the slot's line, of
    // saved_line, or of line_copy once the slot is read again while the line is in hand.
    std::string_view line;
    std::string line_copy;
    char kind = 0;           // 0 once the description has ended
    long long sequence = 0;  // sequence number of the current description line
    int phase = PHASE_BEFORE_SERVICE;

    std::array<EvaluationTrace, 2> traces{};
    int last_decoded_correct = 1;  // correct flag of the last trace line decoded in the run

    // Test context.
    ServiceEntry* service = nullptr;
    TestEntry* test = nullptr;
    Verdict test_verdict = VIDE;  // as read when the test started
    bool exception_point = false;
    bool missing_line = false;
    bool abort_notice_done = false;
    int block_count = 0;
    ElementBlock* block = nullptr;
    bool stub_mode = false;
    bool block_header_pending = false;
    bool environment_pending = false;
    std::string environment_text;
    StructureAccumulator structure;
    int repetition_selector = 0;
    int selector_counter = 0;
    int expected_in_count = 0;
    int table_in_count = 0;
    // The work values of a variable check, kept from check to check with their buffers.
    DescriptionLine variable_line;  // of the V line in hand: views of line
    VariableResult variable_result;
    // The IN-list elements chosen for the initial and expected texts of the V, A or N line in
    // hand, which its decoded fields then view.
    std::string initial_element;
    std::string expected_element;
    // Work buffers of the initial column of two executions.
    std::string evaluated_initial;
    std::string evaluated_image2;

    // IN-list slots: the description numbers them from 1, these arrays from 0 (slot_ref).
    std::array<ValueList*, 16> initial_lists{};
    std::array<ValueList*, 128> expected_lists{};
    std::array<ValueList*, 16> table_lists{};

    std::array<ValueFileState, 2> value_files{};
    std::array<RioIndexList, 2> index_lists{};  // indices of the last K line of each trace

    // Replay of a repeated test from the repeat file.
    bool replay_first = false;    // the next test line read back starts the first repetition
    bool dispatch_saved = false;  // the replay ended: the saved line comes next
    std::string saved_line;       // the T, O or X line that ended the copy
    bool saved_end = false;       // the copy reached the end of the description

    EvaluationPass() = default;
    EvaluationPass(const EvaluationPass&) = delete;
    EvaluationPass& operator=(const EvaluationPass&) = delete;
    ~EvaluationPass();  // releases the IN-list value sets
};

// The pass of the run.
inline EvaluationPass& evaluation_pass() { return run_context<EvaluationPass>(); }

// Driver operations, in calling order (the driver rewinds the TDC and the traces between
// the first two).
void init_evaluation(const OptionSet& options, const TdcHeader& header);
void allocate_work_tables();
void open_reports(const OptionSet& options);
void run_evaluation();
void finish_evaluation();

// The decimal number that starts at the second character of a description line; digits
// past the eighteenth are read but no longer counted.
long long description_line_number(std::string_view line);

// Offered to the handlers of the individual line kinds.
// To be called before the description slot is read while the current line is in hand: the
// line moves into the pass's own buffer (views taken of it before are not moved).
inline void keep_description_line(EvaluationPass& pass) {
    if (pass.line.data() == pass.line_copy.data()) return;
    pass.line_copy.assign(pass.line);
    pass.line = pass.line_copy;
}
bool synchronise_trace(EvaluationPass& pass);
void flush_pending_headers(EvaluationPass& pass);
// Writes a check's line, after the headers still pending. In line: once per check, and the
// headers are pending for the first line of a block only.
inline void emit_result(EvaluationPass& pass, const VariableResult& result) {
    if (pass.block_header_pending || pass.environment_pending) flush_pending_headers(pass);
    write_result_line(*pass.writer, result);
}
// Whether a check line is written in the report's mode. Inline: asked once per check.
inline bool line_is_written(const EvaluationPass& pass, bool correct, bool not_significant) {
    if (pass.ra_mode == NORA || pass.ra_mode == RA) return true;
    if (!correct && !not_significant) return true;
    return (pass.ra_mode == RA_TEST || pass.ra_mode == RA_COLLAPSE) && pass.test_verdict == INCORRECT;
}
// The answer of a description line that the trace lacks ("!! ? !!", no bounds). Unless an
// exception point applies, it is incorrect and marks the test's lines as missing.
void synthesise_missing(EvaluationPass& pass, EvaluationTrace& trace, bool exception_applies);
// A trace comment line (C), used up and written as a comment line of the report after the
// pending headers: its text is what follows its first blank, trimmed.
void write_trace_comment(EvaluationPass& pass, EvaluationTrace& trace);
void eval_close_test(EvaluationPass& pass);
[[noreturn]] void execution_stop_notice(EvaluationPass& pass);

inline bool in_test_body(int phase) { return phase >= PHASE_FAMILY && phase <= PHASE_TABLE; }

}  // namespace vorne
