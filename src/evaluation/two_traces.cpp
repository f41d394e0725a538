#include "evaluation/two_traces.h"

#include "evaluation/aggregates.h"
#include "evaluation/pass.h"
#include "evaluation/stubs.h"
#include "evaluation/scalars.h"
#include "evaluation/value_files.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "messages/translation.h"
#include "description/test_model.h"
#include "report/grid.h"
#include "report/sections.h"
#include "support/digits.h"
#include "report/texts.h"
#include "support/text.h"
#include "trace/trace_line_roles.h"

#include <algorithm>

namespace vorne {

namespace {

// The kinds of the lines to pair, by their roles (the same for both traces); 0, nothing to
// pair, is neither.
bool is_element(char kind) {
    const LineRole role = role_of_first(TraceWalk::two_traces_rio, kind);
    return role == LineRole::element_by_index || role == LineRole::element_by_rank;
}
bool is_value(char kind) { return role_of_first(TraceWalk::two_traces_rio, kind) == LineRole::answer; }

// The read of trace kTrace (1 or 2) of the two-trace synchronisation, run by walk_trace_lines:
// up to its next line that needs pairing with the other trace's, handing every other line to
// its handler on the way.
template <int kTrace>
class PairingRead {
public:
    static constexpr TraceWalk kWalk = kTrace == 1 ? TraceWalk::two_traces_rio : TraceWalk::two_traces_rio2;

    explicit PairingRead(EvaluationPass& pass) : pass_(pass), trace_(pass.traces[kTrace - 1]) {}

    // The kind of the line to pair, or 0 when the trace has ended with nothing to pair (the
    // description has ended too).
    char kind() const { return kind_; }

    bool going() const { return true; }
    bool take_line() {
        fetch_trace_line(trace_);
        return !trace_.ended;
    }
    [[gnu::always_inline]] std::string_view line() const { return trace_.line; }

    WalkStep at_end() {
        if (pass_.kind == 0) return stop_with(0);
        if (pass_.kind == 'T' || pass_.kind == 'O') execution_stop_notice(pass_);
        if (!trace_.synthesised) synthesise_missing(pass_, trace_, true);
        return stop_with('V');
    }

    WalkStep answer() { return to_pair(); }
    WalkStep table_answer() {
        to_pair();
        trace_.table_file = trim_text(trace_.answer.value);
        trace_.table_file_set = true;
        return WalkStep::stop;
    }
    WalkStep element_by_index() { return to_pair(); }
    WalkStep element_by_rank() { return to_pair(); }
    WalkStep stub_bracket() { return stop_with('M'); }  // decoded by the pairing of stub blocks

    WalkStep stub_verdict() {
        trace_.consume = true;
        DECRIO2(trace_.line, kTrace, trace_.answer);
        stub_call_verdict(pass_, trace_.answer, kTrace);
        return WalkStep::next;
    }
    // The pending headers first: the line of one trace may report the check for both.
    WalkStep exception() {
        trace_.consume = true;
        flush_pending_headers(pass_);
        check_exception(pass_, trace_.line, kTrace);
        return WalkStep::next;
    }
    WalkStep comment() {
        write_trace_comment(pass_, trace_);
        return WalkStep::next;
    }
    WalkStep initial_value() {
        trace_.consume = true;
        write_value_line(pass_, kTrace, trace_.line.substr(1));
        return WalkStep::next;
    }
    WalkStep array_block() {
        trace_.consume = true;
        if (pass_.stub_mode) {
            // In a stub block the line announces the elements of an array parameter, named
            // from the parameter's description, as with one trace.
            DECRIO2(trace_.line, kTrace, trace_.answer);
            pass_.last_decoded_correct = trace_.answer.correct;
            stub_array_parameter(pass_, trace_.answer);
        } else {
            load_pending_array(pass_);
        }
        return WalkStep::next;
    }
    WalkStep dimension() {
        trace_.consume = true;
        load_pending_array(pass_);
        DECRIO2(trace_.line, kTrace, trace_.answer);
        set_dimension(pass_, trace_.answer);
        return WalkStep::next;
    }
    WalkStep skipped() {
        trace_.consume = true;
        return WalkStep::next;
    }
    // As with one trace: reported, used up, and the reading goes on for the answer.
    WalkStep reported() {
        msg_warning("INCTDCRIO", error_parameter(kTrace == 1 ? " / pass #2 / file RIO1" : " / pass #2 / file RIO2",
                                                 "Used as a parameter for 'INCTDCRIO' error message"));
        trace_.consume = true;
        return WalkStep::next;
    }
    // The traces can no longer be read in step: the run ends.
    [[noreturn]] WalkStep unknown() {
        std::string parameter(1, trace_.line[0]);
        parameter += kTrace == 1 ? report_text(TXT_SYNCHRO_UNKNOWN_LINE) : ": synchro_rio2  - unknown type of line";
        msg_internal("ERRINTERN", parameter);
    }

private:
    WalkStep stop_with(char kind) {
        kind_ = kind;
        return WalkStep::stop;
    }

    // An answer or an element line: decoded, unless the answer is stood in, for the pairing.
    WalkStep to_pair() {
        rewind_values(pass_, kTrace);
        if (!trace_.synthesised) {
            DECRIO2(trace_.line, kTrace, trace_.answer);
            pass_.last_decoded_correct = trace_.answer.correct;
        }
        return stop_with(trace_.line[0]);
    }

    EvaluationPass& pass_;
    EvaluationTrace& trace_;
    char kind_ = 0;
};

template <int kTrace>
char read_until_pairing(EvaluationPass& pass) {
    PairingRead<kTrace> read(pass);
    walk_trace_lines(read);
    return read.kind();
}

// Reads trace e (1 or 2) up to its next line that needs pairing. Returns the kind of that
// line, or 0 when the trace has ended with nothing to pair (description ended too).
char read_until_pairing(EvaluationPass& pass, int e) {
    return e == 1 ? read_until_pairing<1>(pass) : read_until_pairing<2>(pass);
}

void consume(EvaluationTrace& trace) {
    if (!trace.ended) trace.consume = true;
}

// Order of two index lists: the indices slot by slot over the shorter list, then the next
// slot (the sequence number when both have as many indices).
int compare_index_lists(const RioIndexList& a, const RioIndexList& b) {
    const std::size_t common = std::min(a.indices.size(), b.indices.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a.indices[i] != b.indices[i]) return a.indices[i] < b.indices[i] ? -1 : 1;
    }
    const long long next_a = a.indices.size() > common ? a.indices[common] : a.sequence_number;
    const long long next_b = b.indices.size() > common ? b.indices[common] : b.sequence_number;
    if (next_a == next_b) return 0;
    return next_a < next_b ? -1 : 1;
}

void pair_elements(EvaluationPass& pass, char k1, char k2);

// The call number of a trace M line ("M12 3": stub 12, call 3), of twelve digits at most as
// every call number.
long long call_number(const RioLine& line) { return read_digits<12>(line.value, 0); }


// The lines of one stub block of one trace, written alone: the other execution has none.
void stub_block_alone(EvaluationPass& pass, int e) {
    EvaluationTrace& t = pass.traces[e - 1];
    stub_block(pass, t.answer);
    consume(t);
    if (t.answer.number == 0) return;
    for (;;) {
        const char kind = read_until_pairing(pass, e);
        if (t.ended || kind == 'M' || kind == 0) return;
        if (is_value(kind)) {
            stub_parameter_pair(pass, e == 1 ? &t.answer : nullptr, e == 2 ? &t.answer : nullptr, kind);
        } else if (is_element(kind)) {
            if (kind == 'K') write_element_pair_by_index(pass, e == 1 ? &t.answer : nullptr, e == 2 ? &t.answer : nullptr);
            else write_element_pair_by_rank(pass, e == 1 ? &t.answer : nullptr, e == 2 ? &t.answer : nullptr);
        }
        consume(t);
    }
}

// Stub blocks of the two traces: the same call of the same stub is read in step, one line per
// parameter with both values; any other block is written alone, the lower one first.
void pair_stub_blocks(EvaluationPass& pass, char k1, char k2) {
    EvaluationTrace& t1 = pass.traces[0];
    EvaluationTrace& t2 = pass.traces[1];
    if (k1 == 'M' && !t1.ended) DECRIO2(t1.line, 1, t1.answer);
    if (k2 == 'M' && !t2.ended) DECRIO2(t2.line, 2, t2.answer);
    if (k1 != 'M') return stub_block_alone(pass, 2);
    if (k2 != 'M') return stub_block_alone(pass, 1);
    const long long n1 = t1.answer.number, n2 = t2.answer.number;
    if (n1 == 0 && n2 == 0) {
        stub_block(pass, t1.answer);
        consume(t1);
        consume(t2);
        return;
    }
    if (n1 != n2) {
        const bool first = n2 == 0 || (n1 != 0 && n1 < n2);
        return stub_block_alone(pass, first ? 1 : 2);
    }
    const long long c1 = call_number(t1.answer), c2 = call_number(t2.answer);
    if (c1 != c2) return stub_block_alone(pass, c1 < c2 ? 1 : 2);

    stub_block(pass, t1.answer);
    consume(t1);
    consume(t2);
    for (;;) {
        const char r1 = read_until_pairing(pass, 1);
        const char r2 = read_until_pairing(pass, 2);
        const bool end1 = t1.ended || r1 == 'M' || r1 == 0;
        const bool end2 = t2.ended || r2 == 'M' || r2 == 0;
        if (end1 && end2) return;  // the block ends with its M lines, handled by the caller
        if (!end1 && !end2 && is_value(r1) && is_value(r2)) {
            if (r1 == r2 && t1.answer.number == t2.answer.number) {
                stub_parameter_pair(pass, &t1.answer, &t2.answer, r1);
                consume(t1);
                consume(t2);
            } else if (t1.answer.number <= t2.answer.number) {
                stub_parameter_pair(pass, &t1.answer, nullptr, r1);
                consume(t1);
            } else {
                stub_parameter_pair(pass, nullptr, &t2.answer, r2);
                consume(t2);
            }
        } else if ((!end1 && is_element(r1)) || (!end2 && is_element(r2))) {
            pair_elements(pass, end1 ? 0 : r1, end2 ? 0 : r2);
        } else if (!end1 && is_value(r1)) {
            stub_parameter_pair(pass, &t1.answer, nullptr, r1);
            consume(t1);
        } else if (!end2 && is_value(r2)) {
            stub_parameter_pair(pass, nullptr, &t2.answer, r2);
            consume(t2);
        } else {
            if (!end1) consume(t1);  // a line of no use inside a block
            if (!end2) consume(t2);
        }
    }
}

// Incorrect elements of the two executions: an element that only one trace reports was
// correct in the other execution.
void pair_elements(EvaluationPass& pass, char k1, char k2) {
    EvaluationTrace& t1 = pass.traces[0];
    EvaluationTrace& t2 = pass.traces[1];
    load_pending_array(pass);
    const auto alone = [&](int e) {
        EvaluationTrace& t = e == 1 ? t1 : t2;
        if (!t.line.empty() && t.line[0] == 'K') write_element_pair_by_index(pass, e == 1 ? &t.answer : nullptr, e == 2 ? &t.answer : nullptr);
        else write_element_pair_by_rank(pass, e == 1 ? &t.answer : nullptr, e == 2 ? &t.answer : nullptr);
        consume(t);
    };
    if (k1 == 'K' && k2 == 'K') {
        const int order = compare_index_lists(pass.index_lists[0], pass.index_lists[1]);
        if (order == 0) {
            write_element_pair_by_index(pass, &t1.answer, &t2.answer);
            consume(t1);
            consume(t2);
        } else {
            alone(order > 0 ? 2 : 1);
        }
        return;
    }
    if (k1 == 'K' || !is_element(k2)) return alone(1);
    if (k2 == 'K' || !is_element(k1)) return alone(2);
    // By rank, X or Y on both sides.
    if (t1.answer.number == t2.answer.number) {
        write_element_pair_by_rank(pass, &t1.answer, &t2.answer);
        consume(t1);
        consume(t2);
    } else {
        alone(t1.answer.number < t2.answer.number ? 1 : 2);
    }
}

}  // namespace

bool synchronise_two_traces(EvaluationPass& pass) {
    EvaluationTrace& t1 = pass.traces[0];
    EvaluationTrace& t2 = pass.traces[1];
    t1.synthesised = false;
    t2.synthesised = false;
    pass.stub_mode = false;
    for (;;) {
        const char k1 = read_until_pairing(pass, 1);
        const char k2 = read_until_pairing(pass, 2);
        if (k1 == 0 && k2 == 0) return false;  // nothing expected and nothing left
        if (k1 == 'M' || k2 == 'M') {
            pair_stub_blocks(pass, k1, k2);
            continue;
        }
        if (is_element(k1) || is_element(k2)) {
            pair_elements(pass, k1, k2);
            continue;
        }
        // One trace has nothing left at the end of the description: the other one's line is
        // a missing answer.
        if (k1 == 0 || k2 == 0) {
            EvaluationTrace& other = k1 == 0 ? t2 : t1;
            if (other.answer.number < pass.sequence) execution_stop_notice(pass);
            synthesise_missing(pass, other, true);
            return false;
        }
        const long long d = pass.sequence;
        const long long n1 = t1.answer.number;
        const long long n2 = t2.answer.number;
        if (n1 == d && n2 == d) {
            consume(t1);
            consume(t2);
            if (!t1.synthesised && !t2.synthesised) pass.exception_point = false;
            return !t1.ended && !t2.ended;
        }
        if (n1 == d && n1 < n2) {
            synthesise_missing(pass, t2, true);
            consume(t1);
            return false;
        }
        if (n2 == d && n2 < n1) {
            synthesise_missing(pass, t1, true);
            consume(t2);
            return false;
        }
        if (d < n1 && d < n2) {
            synthesise_missing(pass, t1, true);
            synthesise_missing(pass, t2, true);
            return false;
        }
        execution_stop_notice(pass);
    }
}

namespace {

// The evaluated texts of both executions as the column shows them: the image of the first,
// " / " and the image of the second when they differ, "?" for a side without a value. The
// images go to out, then image2: nothing is copied or appended that the column does not keep.
void evaluated_pair(FormatImages& images, const std::string* raw1, const std::string* raw2, std::string& out,
                    std::string& image2) {
    if (raw1) images.show_once(*raw1, out);
    if (raw1 && raw2) {
        if (*raw1 != *raw2) {
            images.show_once(*raw2, image2);
            out += " / ";
            out += image2;
        }
    } else if (raw1) {
        out += " /  ? ";
    } else {
        images.show_once(*raw2, image2);
        out.assign(" ?  / ");
        out += image2;
    }
}

}  // namespace

void initial_column_two(EvaluationPass& pass, FormatImages& images, std::string_view initial, long long number1,
                        long long number2, std::string& out) {
    // Most blocks have no values: once a lookup has reached the end, every later one fails.
    const std::string* raw1 = pass.value_files[0].ended ? nullptr : find_value(pass, 1, number1);
    const std::string* raw2 = pass.value_files[1].ended ? nullptr : find_value(pass, 2, number2);
    if (!raw1 && !raw2) {  // the evaluated text is the initial one in every mode
        out.assign(initial.data(), initial.size());
        return;
    }
    std::string& image2 = pass.evaluated_image2;
    if (pass.va_mode == EXEC) {  // the column is the evaluated text: built in place
        evaluated_pair(images, raw1, raw2, out, image2);
        return;
    }
    // The images are made in the other modes too, for their messages and flags.
    std::string& evaluated = pass.evaluated_initial;
    evaluated.clear();
    evaluated_pair(images, raw1, raw2, evaluated, image2);
    out.assign(initial.data(), initial.size());
    if (pass.va_mode != NORM && evaluated != initial) {
        out += " = ";
        out += evaluated;
    }
}

}  // namespace vorne
