// Synchronisation of the evaluation pass with a single trace: reads the trace forward up to
// the line that answers the current description line, handing every other line to its
// handler on the way, and synthesises the answer when the trace has none.
#include "description/constants.h"
#include "evaluation/aggregates.h"
#include "evaluation/pass.h"
#include "evaluation/stubs.h"
#include "evaluation/scalars.h"
#include "evaluation/two_traces.h"
#include "evaluation/value_files.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "report/sections.h"
#include "report/texts.h"
#include "support/text.h"
#include "trace/synchronise.h"

namespace vorne {

namespace {

constexpr const char* kMissingValue = "!! ? !!";

bool description_is_test_or_service(const EvaluationPass& pass) {
    return pass.kind == 'T' || pass.kind == 'O';
}

[[gnu::always_inline]] inline void decode_here(EvaluationPass& pass, EvaluationTrace& trace, int number) {
    DECRIO2(trace.line, number, trace.answer);
    pass.last_decoded_correct = trace.answer.correct;
}

// The answer lines, most of the trace, are decoded in place; the rarer kinds share this copy.
[[gnu::noinline]] void decode(EvaluationPass& pass, EvaluationTrace& trace, int number) {
    decode_here(pass, trace, number);
}

bool synchronise_one_trace();

// The common answer, taken straight: the trace's next line (or the line kept for this
// description line) a plain V or A check line of its number. False for any other line, which
// is left fetched for the general walk.
[[gnu::always_inline]] inline bool straight_answer(EvaluationPass& pass) {
    EvaluationTrace& trace = pass.traces[0];
    fetch_trace_line(trace);
    if (trace.ended || trace.line.empty() || (trace.line[0] != 'V' && trace.line[0] != 'A')) return false;
    rewind_values(1);
    if (!rio_line_detail::decode_plain_check(trace.line, trace.answer, true) ||
        trace.answer.number != pass.sequence)
        return false;
    pass.last_decoded_correct = trace.answer.correct;
    trace.synthesised = false;
    pass.stub_mode = false;
    trace.consume = true;
    pass.exception_point = false;
    return true;
}

}  // namespace

void synthesise_missing(EvaluationTrace& trace, bool exception_applies) {
    EvaluationPass& pass = evaluation_pass();
    trace.answer.kind = 'V';
    trace.answer.value = kMissingValue;
    trace.answer.eval_min = trace.answer.eval_max = std::string_view();
    trace.answer.number = pass.sequence;
    trace.synthesised = true;
    // After an exception point the answer keeps the verdict of the last decoded line.
    if (exception_applies && pass.exception_point) {
        trace.answer.correct = pass.last_decoded_correct;
    } else {
        trace.answer.correct = 0;
        pass.missing_line = true;
    }
}

std::string trace_comment(std::string_view line) {
    const std::size_t blank = line.find(' ');
    return blank == std::string_view::npos ? std::string() : trim_text(line.substr(blank + 1));
}

bool synchronise_trace() {
    EvaluationPass& pass = evaluation_pass();
    const bool answered = pass.compare ? synchronise_two_traces()
                                       : (straight_walks && straight_answer(pass)) || synchronise_one_trace();
    // A trace that stopped inside a stub block leaves no structure suspended.
    resume_suspended_structure();
    return answered;
}

namespace {

bool synchronise_one_trace() {
    EvaluationPass& pass = evaluation_pass();
    EvaluationTrace& trace = pass.traces[0];
    trace.synthesised = false;
    pass.stub_mode = false;
    bool matched = false;

    for (;;) {
        fetch_trace_line(trace);
        if (trace.ended) {
            if (pass.kind == 0) break;  // nothing expected and nothing left
            if (description_is_test_or_service(pass)) execution_stop_notice();
            synthesise_missing(trace, true);
            break;
        }
        if (trace.line.empty()) {  // an empty trace line answers nothing
            trace.consume = true;
            continue;
        }
        const char kind = trace.line[0];
        switch (kind) {
        case 'A': case 'O': case 'T': case 'V': case 'G': {
            rewind_values(1);
            decode_here(pass, trace, 1);
            if (pass.stub_mode && kind != 'G') {
                trace.consume = true;
                stub_parameter_value(trace.answer, kind);
                continue;
            }
            const long long t = trace.answer.number;
            if (t == pass.sequence) {
                trace.consume = true;
                if (kind == 'G') {
                    trace.table_file = trim_text(trace.answer.value);
                    trace.table_file_set = true;
                } else {
                    pass.exception_point = false;
                }
                matched = true;
            } else if (t > pass.sequence) {
                // Belongs to a later description line: kept for it.
                synthesise_missing(trace, kind != 'G');
            } else {
                execution_stop_notice();
            }
            return matched && !trace.ended;
        }
        case ' ':
            // A line that begins with a blank answers nothing: reported, used up, and the
            // answer of the description line is looked for further on, as the first pass does.
            msg_warning("INCTDCRIO", report_text(TXT_PASS2_SUFFIX));
            trace.consume = true;
            continue;
        case 'B':
            decode(pass, trace, 1);
            if (pass.stub_mode) {
                trace.consume = true;
                stub_array_parameter(trace.answer);
                continue;
            }
            if (trace.answer.number > pass.sequence) {
                synthesise_missing(trace, true);
                return false;
            }
            trace.consume = true;
            load_pending_array();
            continue;
        case 'C':
            trace.consume = true;
            flush_pending_headers();
            write_comment_line(trace_comment(trace.line), false);
            continue;
        case 'D': case 'H': case 'R':
            trace.consume = true;
            continue;
        case 'J':
            trace.consume = true;
            store_constant_piece(trace.line);
            continue;
        case 'N':
            trace.consume = true;
            write_value_line(1, trace.line.substr(1));
            continue;
        case 'W':
            trace.consume = true;
            check_exception(trace.line, 1);
            continue;
        case 'K': case 'X': case 'Y':
            rewind_values(1);
            decode(pass, trace, 1);
            trace.consume = true;
            if (!pass.stub_mode) load_pending_array();
            if (kind == 'K') write_element_by_index(trace.answer, 1);
            else write_element_by_rank(trace.answer, 1);
            continue;
        case 'L':
            decode(pass, trace, 1);
            trace.consume = true;
            stub_call_verdict(trace.answer, 1);
            continue;
        case 'M':
            decode(pass, trace, 1);
            trace.consume = true;
            stub_block(trace.answer);
            continue;
        case 'Z':
            decode(pass, trace, 1);
            trace.consume = true;
            load_pending_array();
            set_dimension(trace.answer);
            continue;
        default: {
            trace.consume = true;
            std::string parameter(1, kind);
            parameter += report_text(TXT_SYNCHRO_UNKNOWN_LINE);
            msg_warning("ERRINTERN", parameter);
            continue;
        }
        }
    }
    return matched && !trace.ended;
}

}  // namespace

}  // namespace vorne
