/*
 * Takes the test description line by line and, by the first character of a line, changes the state
 * of the run's EvaluationPass, has a check made or writes to the report. run_evaluation is the
 * loop and dispatch the switch; service and test lines first bring the trace into step, then close
 * the test still open, and only then move to the next model entry. A repeated test is copied to a
 * repeat file and read back through the same switch, once per repetition, until the line that
 * ended the copy takes over. Block and environment headers are held back as pending flags until a
 * line that needs them is written.
 */
#include "evaluation/pass.h"

#include "description/constants.h"
#include "description/line_kinds.h"
#include "evaluation/aggregates.h"
#include "evaluation/scalars.h"
#include "evaluation/stubs.h"
#include "trace/synchronise.h"
#include "evaluation/value_files.h"
#include "files/environment.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "report/conclusions.h"
#include "report/coverage.h"
#include "report/grid.h"
#include "report/layout.h"
#include "report/rod.h"
#include "report/sections.h"
#include "report/writer_state.h"
#include "support/digits.h"
#include "support/languages.h"
#include "support/text.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorne {

long long description_line_number(std::string_view line) { return read_digits(line, 1); }

namespace {

// The trimmed text after the first blank of a line (empty when it has none).
std::string text_after_blank(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::string();
    return trim_text(line.substr(blank + 1));
}

// The line is a view of the slot's own: see keep_description_line for the reads that follow.
bool reads_description_line(EvaluationPass& pass) {
    if (!read_logical_view(pass.source, pass.line)) return false;
    if (pass.line.size() > kTextMax) pass.line = pass.line.substr(0, kTextMax);
    return true;
}

// Called both when a test closes and on a new test line, because a test that never reached a body
// phase is not closed and would leave its counts behind. Expected IN lists take their slot from
// expected_in_count, so it has to start again at 0 for each test instance.
void reset_test_scope(EvaluationPass& pass) {
    pass.repetition_selector = 0;
    pass.selector_counter = 0;
    pass.expected_in_count = 0;
    pass.table_in_count = 0;
}

// Column headings are due for an incorrect test, and for a correct one when every line is written.
void column_headings_for_block(EvaluationPass& pass) {
    switch (pass.test_verdict) {
    case INCORRECT:
        write_column_header(*pass.writer);
        break;
    case CORRECT:
        if (pass.ra_mode == NORA || pass.ra_mode == RA) write_column_header(*pass.writer);
        break;
    case VIDE:
        break;
    default:
        msg_internal("ERRINTERN", "traite2_FAM  - type of test not recognized");
    }
}

// Starts one executed instance of a test: a test run once or one repetition.
void start_test_instance(EvaluationPass& pass, TestEntry* entry, std::string_view name) {
    // A copy taken at the start: when eval_close_test later marks the entry INCORRECT, the lines
    // of this instance have already been filtered on the verdict read here.
    pass.test_verdict = entry->verdict;
    entry->tdc_sequence = static_cast<std::uint32_t>(pass.sequence);
    pass.test = entry;
    pass.phase = PHASE_TEST_HEADER;
    if (entry->verdict == ABORT) write_init_problem_banner(*pass.writer, name);
    write_test_header(*pass.writer, name, entry);
}

// Copies the lines of a repeated test into the repeat file, up to the next T, O or X line,
// which is kept to be dispatched when the replay ends.
void fill_repeat_file(EvaluationPass& pass) {
    open_logical_file("", SLOT_TDC_TMP);
    // The test line goes out before anything else touches its storage. pass.line may view the
    // buffer of the description slot, which the loop below reads again, or saved_line itself when
    // this test directly follows another replay, and saved_line is cleared two lines down.
    write_long_logical_line(pass.line);
    // Assumed until a T, O or X line is met; if it stays true, run_evaluation stops after the
    // replay instead of dispatching a saved line.
    pass.saved_end = true;
    pass.saved_line.clear();
    std::string line;
    while (read_logical_line(SLOT_TDC, line)) {
        if (line.size() > kTextMax) line.resize(kTextMax);
        const char kind = line.empty() ? ' ' : line[0];
        if (kind == 'T' || kind == 'O' || kind == 'X') {
            pass.saved_line = line;
            pass.saved_end = false;
            break;
        }
        write_long_logical_line(line);
    }
    // This marker makes the replay a loop: dispatch rewinds the repeat file on it, so the test
    // line comes round again and decides whether another repetition follows.
    write_long_logical_line("#EOF");
    rewind_logical_file(SLOT_TDC_TMP);
    pass.source = SLOT_TDC_TMP;
    pass.replay_first = true;
}

// Goes back to the description. The source is switched before the saved line is dispatched, so
// that a saved T line is handled as a new test and not as one more repetition. Table lists are
// reused once parsed, so they are released here before other lines use their slots.
void end_replay(EvaluationPass& pass) {
    close_logical_file(SLOT_TDC_TMP, 1);
    release_in_lists(pass);
    pass.source = SLOT_TDC;
    pass.dispatch_saved = true;
}

// Has three cases: the first line read back from the repeat file, a later one, and a line of the
// description itself. With entries whose repetition_count runs 3, 0, 0, 1, the description line
// fills the repeat file, the first line read back starts the entry with 3, the next two start the
// entries with 0, and the fourth meets the 1 and ends the replay.
void handle_test_line(EvaluationPass& pass) {
    const std::string name = text_after_blank(pass.line);
    if (pass.source == SLOT_TDC_TMP) {
        if (pass.replay_first) {  // the trace was synchronised when the line came from the TDC
            pass.replay_first = false;
            start_test_instance(pass, pass.test, name);
            return;
        }
        TestEntry* next = pass.test ? pass.test->next : nullptr;
        const bool another = next && next->repetition_count == 0;
        // After the last repetition the synchronisation is left to the saved line: the T and O
        // handlers do it themselves.
        if (another) synchronise_trace(pass);
        if (in_test_body(pass.phase)) eval_close_test(pass);
        pass.test_verdict = VIDE;
        reset_test_scope(pass);
        if (!another) {
            end_replay(pass);
            return;
        }
        next_test(pass.service);  // the service's walk moves on with the replay
        start_test_instance(pass, next, name);
        return;
    }

    synchronise_trace(pass);
    if (in_test_body(pass.phase)) eval_close_test(pass);
    pass.test_verdict = VIDE;
    reset_test_scope(pass);

    // Without a service, or when its walk gives no further test, there is no entry and the line is
    // treated as an execution stop.
    TestEntry* entry = pass.service ? next_test(pass.service) : nullptr;
    if (!entry) {
        write_test_header(*pass.writer, name, nullptr);  // execution stop: the run ends there
        return;
    }
    if (entry->repetition_count > 1) {
        entry->tdc_sequence = static_cast<std::uint32_t>(pass.sequence);
        // The entry waits in pass.test for the replay, whose first test line starts it without
        // asking the service for another.
        pass.test = entry;
        fill_repeat_file(pass);  // the test line read back starts the first repetition
        return;
    }
    // With its repetition variables at 0, a test run once takes the first value of its IN lists.
    report_writer().repetition_values.fill(0);
    start_test_instance(pass, entry, name);
}

// The open test is closed while pass.phase and pass.service still describe the old service: the
// phase tells whether there is a test to close, and a missing trace line must mark that service,
// not the new one.
void handle_service_line(EvaluationPass& pass) {
    synchronise_trace(pass);
    release_in_lists(pass);
    if (in_test_body(pass.phase)) eval_close_test(pass);
    pass.phase = PHASE_SERVICE_HEADER;
    // The pass walks the model's services; the writer only writes the one it is given, after
    // the service has its line's number (its coverage block is keyed by it).
    ServiceEntry* service = next_service();
    if (service) service->tdc_sequence = static_cast<std::uint32_t>(pass.sequence);
    write_service_header(*pass.writer, service);
    pass.service = service;
    pass.test = nullptr;
}

// Moves to the next element block of the test. block_count is 0 after a close, so the first B line
// writes the column headings and takes the head of the test's list, and later ones follow next;
// past the end of the list block stays null while the count goes on. The block's own header is
// only marked pending, so a block with no written line shows none.
void handle_element_block(EvaluationPass& pass) {
    pass.environment_pending = false;
    pass.environment_text.clear();
    reset_value_files(pass);
    ++pass.block_count;
    if (pass.block_count == 1) {
        column_headings_for_block(pass);
        pass.block = pass.test ? pass.test->element_blocks : nullptr;
    } else if (pass.block) {
        pass.block = pass.block->next;
    }
    pass.block_header_pending = true;
    start_element_block(*pass.writer, pass.block_count);
}

// A line whose second character is 0 is not shown: "C0 text" is dropped, while "C12 text" is
// written below any header still pending.
void handle_comment(EvaluationPass& pass, bool requirement) {
    if (pass.line.size() >= 2 && pass.line[1] == '0') return;
    flush_pending_headers(pass);
    write_comment_line(text_after_blank(pass.line), requirement);
}

// Only remembers the text; flush_pending_headers writes it. A second U line before that replaces
// the first.
void handle_environment(EvaluationPass& pass) {
    pass.environment_text = text_after_blank(pass.line);
    pass.environment_pending = true;
}

void dispatch(EvaluationPass& pass) {
    pass.kind = pass.line.empty() ? ' ' : pass.line[0];
    // Kinds outside the table are ignored and leave the sequence number alone, as do the
    // kinds whose number means something else.
    if (description_kind_traits(pass.kind) & kTakesSequence) pass.sequence = description_line_number(pass.line);
    switch (pass.kind) {
    case 'T': handle_test_line(pass); break;
    case 'O': handle_service_line(pass); break;
    case 'B': handle_element_block(pass); break;
    case 'V': eval_variable(pass); break;
    case 'A': case 'N': eval_array(pass); break;
    case 'G': eval_table(pass); break;
    case 'P': handle_structure_line(pass); break;
    case 'F':
        // From this phase on in_test_body holds, so the next T, O or X line, or the end of the
        // description, closes the test with a conclusion.
        pass.phase = PHASE_FAMILY;
        write_family_lines(*pass.writer, text_after_blank(pass.line));
        break;
    case 'C': handle_comment(pass, false); break;
    case 'Q': handle_comment(pass, true); break;
    case 'X':
        // Closing comes first: it drops the headers still pending, which the comment would
        // otherwise write after the conclusion of their test.
        if (in_test_body(pass.phase)) eval_close_test(pass);
        handle_comment(pass, false);
        break;
    case 'E': write_rod_header_copy(*pass.writer, pass.line); break;
    case 'D':
        // As for comments, a 0 in second place suppresses the line; so does a line of one
        // character.
        if (pass.line.size() >= 2 && pass.line[1] != '0') {
            flush_pending_headers(pass);
            write_coverage_check(*pass.writer, pass.line, pass.test, pass.service);
        }
        break;
    case 'U': handle_environment(pass); break;
    case 'W': pass.exception_point = true; break;
    case '#':
        if (pass.source == SLOT_TDC_TMP && pass.line == "#EOF") rewind_logical_file(SLOT_TDC_TMP);
        break;
    case 'R': set_repetition_selector(pass); break;
    case 'J': insere_wrkspace(pass.line); break;
    case 'M': register_stub(pass.line); break;
    case 'L': register_stub_parameter(pass.line); break;
    default:
        break;
    }
}

}  // namespace

EvaluationPass::~EvaluationPass() {
    for (ValueList*& list : initial_lists) free_value_list(list);
    for (ValueList*& list : expected_lists) free_value_list(list);
    for (ValueList*& list : table_lists) free_value_list(list);
}

void init_evaluation(const OptionSet& options, const TdcHeader& header) {
    EvaluationPass& pass = evaluation_pass();
    pass.ra_mode = options.ra_mode;
    pass.language = options.language;
    pass.compare = options.compare;
    pass.va_mode = options.va_mode;
    pass.compare_strict = options.compare_strict;
    pass.keep_initial = env_exists("VRN_ROD_KEEP_INIT") ? 1 : 0;
    pass.straight_walks = options.straight_walks;
    pass.value_files_recreated = options.studio_log_file.empty() ? 0 : 1;
    pass.header = header;
    pass.database_mode = header.database_kind.empty() ? 0 : 1;
    // Upper-cased in a copy, so that the fatal message below quotes the language as the header
    // spells it.
    std::string name = header.language;
    to_upper(name);
    pass.tested_language = find_tested_language(name);
    if (pass.tested_language < 0) msg_fatal("LANGINCON", header.language);
    pass.traces[0].slot = SLOT_RIO;
    pass.traces[1].slot = SLOT_RIO2;
    set_index_list(1, &pass.index_lists[0]);
    set_index_list(2, &pass.index_lists[1]);
}

void allocate_work_tables() {
    // Work tables grow with their contents; only the field-line limits are taken over.
    const TraceCursor& measured = trace_cursor();
    set_field_line_limits(measured.max_index_number, measured.max_index_commas);
}

void open_reports(const OptionSet& options) {
    EvaluationPass& pass = evaluation_pass();
    if (options.rod_output) open_logical_file(options.ro_file, SLOT_ROD);
    if (options.ro_output) open_logical_file(options.ro_file, SLOT_RO);
    write_header_block(*pass.writer, true);
    write_included_files(*pass.writer);
}

// A line comes from one of three places: the line saved by a finished replay, the repeat file, or
// the description. The saved line is tested first because end_replay has already switched the
// source back, and reading on would skip it. Only the end of the description, met here or during
// the copy, leaves the loop.
void run_evaluation() {
    EvaluationPass& pass = evaluation_pass();
    pass.source = SLOT_TDC;
    pass.phase = PHASE_BEFORE_SERVICE;
    pass.test_verdict = VIDE;
    for (;;) {
        if (pass.dispatch_saved) {
            pass.dispatch_saved = false;
            if (pass.saved_end) break;
            pass.line = pass.saved_line;
        } else if (!reads_description_line(pass)) {
            if (pass.source != SLOT_TDC_TMP) break;
            end_replay(pass);  // a repeat file cut short ends its replay
            continue;
        }
        dispatch(pass);
    }

    // End of the description: one last synchronisation reads what the trace has left.
    pass.kind = 0;
    pass.line = std::string_view();
    pass.sequence = 1;
    synchronise_trace(pass);
    // Closed after the last synchronisation, so that a line found missing there still counts
    // against the test.
    if (in_test_body(pass.phase)) eval_close_test(pass);
    if (pass.database_mode) delete_table_files(pass);
}

void finish_evaluation() {
    EvaluationPass& pass = evaluation_pass();
    // The report is finished while its slots are still open; they are closed below.
    finish_report(*pass.writer);
    if (!pass.header.constants_file.empty()) {
        write_constants_file(pass.header.constants_file, pass.header, pass.language);
        free_workspace();
    }
    close_logical_file(SLOT_RO, 0);
    close_logical_file(SLOT_ROD, 0);
    close_logical_file(SLOT_TDC, 0);
    close_logical_file(SLOT_RIO, 0);
    close_logical_file(SLOT_RIO2, 0);
    close_value_files(pass);
}

// The block line comes before the environment line, and each flag is cleared so that its header is
// written once. In stub mode the environment stays pending, to be written by the first flush after
// that mode ends.
void flush_pending_headers(EvaluationPass& pass) {
    if (pass.block_header_pending) {
        pass.block_header_pending = false;
        write_element_block_line(*pass.writer);
    }
    if (pass.environment_pending && !pass.stub_mode) {
        pass.environment_pending = false;
        write_environment_line(pass.environment_text);
    }
}

// Concludes the test and clears what belongs to it. Callers check in_test_body first; the phase
// set here makes that check fail, so an X line followed by a T line concludes the test once.
void eval_close_test(EvaluationPass& pass) {
    write_test_conclusion(*pass.writer, pass.test);
    // An exception point excuses missing trace lines; without one, a single missing line makes the
    // test incorrect and its service with it.
    if (pass.missing_line && !pass.exception_point) {
        write_test_problem_banner(*pass.writer);
        if (pass.test) pass.test->verdict = INCORRECT;
        if (pass.service) pass.service->correct = 0;
    }
    pass.missing_line = false;
    pass.phase = PHASE_BETWEEN_TESTS;
    pass.structure = StructureAccumulator{};
    pass.block_header_pending = false;
    pass.environment_pending = false;
    pass.environment_text.clear();
    // Back to 0 so that the next test's first block writes column headings and starts at the head
    // of its own list.
    pass.block_count = 0;
    pass.block = nullptr;
    reset_test_scope(pass);
    reset_stubs();  // a structure suspended by a stub block ends with its test
    end_value_files(pass);
}

// The value files are closed first because control does not come back from the banner: the
// function is declared noreturn.
void execution_stop_notice(EvaluationPass& pass) {
    close_value_files(pass);
    write_execution_stop_banner(*pass.writer);
}

}  // namespace vorne
