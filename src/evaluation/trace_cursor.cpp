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
#include "trace/trace_line_roles.h"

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

bool synchronise_one_trace(EvaluationPass& pass);

// The common answer, taken straight: the trace's next line (or the line kept for this
// description line) a plain V or A check line of its number. False for any other line, which
// is left fetched for the general walk.
[[gnu::always_inline]] inline bool straight_answer(EvaluationPass& pass) {
    EvaluationTrace& trace = pass.traces[0];
    fetch_trace_line(trace);
    if (trace.ended || trace.line.empty() || (trace.line[0] != 'V' && trace.line[0] != 'A')) return false;
    rewind_values(pass, 1);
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

void synthesise_missing(EvaluationPass& pass, EvaluationTrace& trace, bool exception_applies) {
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

void write_trace_comment(EvaluationPass& pass, EvaluationTrace& trace) {
    trace.consume = true;
    flush_pending_headers(pass);
    const std::size_t blank = trace.line.find(' ');
    write_comment_line(blank == std::string_view::npos ? std::string() : trim_text(trace.line.substr(blank + 1)),
                       false);
}

bool synchronise_trace(EvaluationPass& pass) {
    const bool answered = pass.compare ? synchronise_two_traces(pass)
                                       : (pass.straight_walks && straight_answer(pass)) || synchronise_one_trace(pass);
    // A trace that stopped inside a stub block leaves no structure suspended.
    resume_suspended_structure(pass);
    return answered;
}

namespace {

// The walk of the evaluation pass over its one trace, run by walk_trace_lines: reads up to
// the line that answers the current description line, handing every other line to its
// handler on the way.
class OneTraceWalk {
public:
    static constexpr TraceWalk kWalk = TraceWalk::one_trace;

    explicit OneTraceWalk(EvaluationPass& pass) : pass_(pass), trace_(pass.traces[0]) {}

    // Whether a line answered the description line and the trace goes on.
    bool answered() const { return matched_ && !trace_.ended; }

    bool going() const { return true; }
    bool take_line() {
        fetch_trace_line(trace_);
        return !trace_.ended;
    }
    [[gnu::always_inline]] std::string_view line() const { return trace_.line; }

    WalkStep at_end() {
        if (pass_.kind == 0) return WalkStep::stop;  // nothing expected and nothing left
        if (description_is_test_or_service(pass_)) execution_stop_notice(pass_);
        synthesise_missing(pass_, trace_, true);
        return WalkStep::stop;
    }

    WalkStep answer() {
        const char kind = trace_.line[0];
        rewind_values(pass_, 1);
        decode_here(pass_, trace_, 1);
        if (pass_.stub_mode) {
            trace_.consume = true;
            stub_parameter_value(pass_, trace_.answer, kind);
            return WalkStep::next;
        }
        return judge(false);
    }
    // A table answer is never a stub parameter.
    WalkStep table_answer() {
        rewind_values(pass_, 1);
        decode_here(pass_, trace_, 1);
        return judge(true);
    }

    WalkStep element_by_index() {
        element();
        write_element_by_index(pass_, trace_.answer, 1);
        return WalkStep::next;
    }
    WalkStep element_by_rank() {
        element();
        write_element_by_rank(pass_, trace_.answer, 1);
        return WalkStep::next;
    }

    WalkStep stub_bracket() {
        decode(pass_, trace_, 1);
        trace_.consume = true;
        stub_block(pass_, trace_.answer);
        return WalkStep::next;
    }
    WalkStep stub_verdict() {
        decode(pass_, trace_, 1);
        trace_.consume = true;
        stub_call_verdict(pass_, trace_.answer, 1);
        return WalkStep::next;
    }
    WalkStep exception() {
        trace_.consume = true;
        check_exception(pass_, trace_.line, 1);
        return WalkStep::next;
    }
    WalkStep comment() {
        write_trace_comment(pass_, trace_);
        return WalkStep::next;
    }
    WalkStep constants() {
        trace_.consume = true;
        store_constant_piece(trace_.line);
        return WalkStep::next;
    }
    WalkStep initial_value() {
        trace_.consume = true;
        write_value_line(pass_, 1, trace_.line.substr(1));
        return WalkStep::next;
    }
    // In a stub block, an array parameter's elements follow; otherwise the pending array's,
    // unless the line lies beyond the description line, which then has no answer.
    WalkStep array_block() {
        decode(pass_, trace_, 1);
        if (pass_.stub_mode) {
            trace_.consume = true;
            stub_array_parameter(pass_, trace_.answer);
            return WalkStep::next;
        }
        if (trace_.answer.number > pass_.sequence) {
            synthesise_missing(pass_, trace_, true);
            return WalkStep::stop;
        }
        trace_.consume = true;
        load_pending_array(pass_);
        return WalkStep::next;
    }
    WalkStep dimension() {
        decode(pass_, trace_, 1);
        trace_.consume = true;
        load_pending_array(pass_);
        set_dimension(pass_, trace_.answer);
        return WalkStep::next;
    }
    WalkStep skipped() {
        trace_.consume = true;
        return WalkStep::next;
    }
    // A line that begins with a blank answers nothing: reported, used up, and the answer of
    // the description line is looked for further on, as the first pass does.
    WalkStep reported() {
        msg_warning("INCTDCRIO", report_text(TXT_PASS2_SUFFIX));
        trace_.consume = true;
        return WalkStep::next;
    }
    WalkStep unknown() {
        trace_.consume = true;
        std::string parameter(1, trace_.line[0]);
        parameter += report_text(TXT_SYNCHRO_UNKNOWN_LINE);
        msg_warning("ERRINTERN", parameter);
        return WalkStep::next;
    }

private:
    // The answer's number against the description line's: the answer, a line kept for a
    // later description line (this one has none), or a trace out of step.
    WalkStep judge(bool table) {
        const long long t = trace_.answer.number;
        if (t == pass_.sequence) {
            trace_.consume = true;
            if (table) {
                trace_.table_file = trim_text(trace_.answer.value);
                trace_.table_file_set = true;
            } else {
                pass_.exception_point = false;
            }
            matched_ = true;
        } else if (t > pass_.sequence) {
            // A missing table answer is missing whatever the exception point.
            synthesise_missing(pass_, trace_, !table);
        } else {
            execution_stop_notice(pass_);
        }
        return WalkStep::stop;
    }

    void element() {
        rewind_values(pass_, 1);
        decode(pass_, trace_, 1);
        trace_.consume = true;
        if (!pass_.stub_mode) load_pending_array(pass_);
    }

    EvaluationPass& pass_;
    EvaluationTrace& trace_;
    bool matched_ = false;
};

bool synchronise_one_trace(EvaluationPass& pass) {
    pass.traces[0].synthesised = false;
    pass.stub_mode = false;
    OneTraceWalk walk(pass);
    walk_trace_lines(walk);
    return walk.answered();
}

}  // namespace

}  // namespace vorne
