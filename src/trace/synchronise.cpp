#include "trace/synchronise.h"

#include "description/repetition.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "messages/translation.h"
#include "support/ribbon.h"
#include "support/text.h"
#include "trace/rio_decoder.h"

namespace vorne {

namespace {

// Plain objects rather than function-local ones: reached for every line, they need no guard.
TraceCursor g_cursor;
// The line object of each trace's walks, so that its strings keep their buffers from walk to
// walk. The decoders clear it.
RioLine g_walk_line1, g_walk_line2;

TraceCursor& cursor_instance() { return g_cursor; }

// Pass labels of the blank-line reports, by message language: FR, FA, GB.
constexpr const char* kPassLabels[3] = {" / passe1 ", " / passe1 ", " / pass1 "};

const char* pass_label() {
    const int lang = cursor_instance().message_language;
    return kPassLabels[lang >= 0 && lang <= 2 ? lang : 2];
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

bool is_structural(char kind) {
    return kind == 'A' || kind == 'O' || kind == 'R' || kind == 'T' || kind == 'V';
}

// expected holds one to three kinds: a loop is cheaper than the library search.
bool has_kind(std::string_view expected, char kind) {
    for (char c : expected)
        if (c == kind) return true;
    return false;
}

[[noreturn]] void behind_the_description() {
    TraceCursor& c = cursor_instance();
    msg_fatal("INCTDCRIO", error_parameter(" / Error during the EXECUTION of test program/%1/%2", nullptr)
                               .arg(latin1(c.line1), latin1(c.line2)));
}

std::string blank_line_text() {
    TraceCursor& c = cursor_instance();
    std::string text(pass_label());
    text.append("/").append(c.line1).append("/").append(c.line2);
    return text;
}

// The count after the first space of a trimmed R line; false when it has no space.
bool repetition_count(std::string_view line, long long& count) {
    std::string trimmed = trim_text(line);
    std::size_t space = trimmed.find(' ');
    if (space == std::string::npos) return false;
    count = text_to_int(trim_text(std::string_view(trimmed).substr(space + 1)));
    return true;
}

// Stores the count at the current repetition position; false when another count is there.
bool record_count(std::array<long long, kMaxRecordedRepetitions + 1>& counts, long long count) {
    const int position = cursor_instance().repetition_index;
    if (position < 1 || position > kMaxRecordedRepetitions) return true;
    long long& slot = counts[static_cast<std::size_t>(position)];
    if (slot == 0) {
        slot = count;
        return true;
    }
    return slot == count;
}

void read_duration(std::string_view line, int& incorrect) {
    TraceCursor& c = cursor_instance();
    std::string trimmed = trim_text(line);
    std::size_t space = trimmed.find(' ');
    if (space == std::string::npos) {
        msg_warning("STXERRRIO", line);
        incorrect = 1;
        return;
    }
    const char unit = trimmed.size() > 1 ? trimmed[1] : ' ';
    c.duration_unit = unit >= '0' && unit <= '4' ? unit - '0' : 0;
    int decimals = 0;
    const double value = text_to_real(trim_text(std::string_view(trimmed).substr(space + 1)), decimals);
    if (c.duration_total == -1.0) {
        c.duration_total = value;
        c.duration_decimals = decimals;
    } else {
        c.duration_total += value;
        if (decimals > c.duration_decimals) c.duration_decimals = decimals;
    }
}

void read_date(std::string_view line, TdcHeader& header, bool from_trace1) {
    std::string trimmed = trim_text(line);
    std::size_t space = trimmed.find(' ');
    if (space == std::string::npos) msg_fatal("STXERRRIO", line);
    header.execution_date = cut_text(trim_text(std::string_view(trimmed).substr(space + 1)));
    if (from_trace1) header.execution_date_from_trace = 1;
}

void measure_decoded_index_line(const RioLine& decoded) {
    TraceCursor& c = cursor_instance();
    if (decoded.number > c.max_index_number) c.max_index_number = decoded.number;
    const std::size_t bang = decoded.value.find('!');
    long long commas = 0;
    for (std::size_t i = 0; i < decoded.value.size() && i < bang; ++i)
        if (decoded.value[i] == ',') ++commas;
    if (commas > c.max_index_commas) c.max_index_commas = commas;
}

// The verdict is kept both ways, for a check that counts ([1]) and one that does not ([0]):
// a check asks which it is only when the two differ, which is rare.
struct WalkResult {
    int incorrect[2] = {0, 0};
    int result = 1;
};

// The next line of the trace, cut at the line limit; at its end the line is empty.
[[gnu::always_inline]] inline void read_trace_line(int slot, int& ended, std::string_view& line) {
    if (!read_logical_view(slot, line)) ended = 1;
    else if (line.size() > kLineMax) line = line.substr(0, kLineMax);
}

// The line a walk works on: a kept line is taken now (only a handler that keeps it again sets
// the flag back), otherwise the next line of the trace.
void take_trace_line(int slot, int& pending, int& ended, std::string_view& line) {
    if (pending) pending = 0;
    else read_trace_line(slot, ended, line);
}

void fail(WalkResult& w) { w.incorrect[0] = w.incorrect[1] = 1; }
void fail_if_counted(WalkResult& w) { w.incorrect[1] = 1; }
// For the lines whose verdict follows a condition both ways: it may clear a failure, not only
// raise one.
void set_verdict(WalkResult& w, bool when_counted, bool otherwise) {
    w.incorrect[1] = when_counted;
    w.incorrect[0] = otherwise;
}

// Where the exception codes of the W lines go, for each trace: the slots of the pending test's
// last element block when the read state is given, otherwise code1 and code2 (the scratch slots
// unless set). Few lines are W lines: the block is looked up only when one comes.
struct ExceptionSlots {
    int scratch1 = -1, scratch2 = -1;
    int* code1 = &scratch1;
    int* code2 = &scratch2;
    const TdcReadState* pending = nullptr;

    int& of_trace(int trace) {
        if (pending && pending->element_list && pending->last_element)
            return trace == 1 ? pending->last_element->exception_code1 : pending->last_element->exception_code2;
        return trace == 1 ? *code1 : *code2;
    }
};

// The header the walks give the execution date to: the one given, else the run's, or a
// scratch one when none is set. Found only at an H line.
TdcHeader& date_header(TdcHeader* given) {
    TraceCursor& c = cursor_instance();
    if (given) return *given;
    return c.header ? *c.header : c.scratch_header;
}

// Inline into its one caller: a call level less on the path of every check.
[[gnu::always_inline]] inline void walk_trace1(std::string_view expected, int any_number, long long number,
                                               TdcHeader* header, WalkResult& w, ExceptionSlots& codes,
                                               bool keep_value) {
    TraceCursor& c = cursor_instance();
    int in_stub = 0;
    long long parameter_max = 0;
    bool go_on = true;
    while (go_on && !c.abort) {
        take_trace_line(SLOT_RIO, c.pending1, c.ended1, c.line1);
        RioLine& line = g_walk_line1;
        char kind = 0;
        bool synthesised = false;
        if (c.ended1) {
            clear_rio_line(line);
            if (expected.empty()) {
                kind = 0;
            } else if ((!has_kind(expected, 'T') && !has_kind(expected, 'O')) || any_number) {
                go_on = false;
                synthesised = true;
                kind = 'V';
                line.kind = 'V';
                line.number = number;
                line.correct = any_number;
            } else {
                c.abort = 1;
                c.ended_before_structure = 1;
                fail(w);
                w.result = 0;
                break;
            }
        } else {
            // Every line read is decoded, an empty one too (which the decoder reports); an
            // empty line has no kind.
            kind = c.line1.empty() ? 0 : c.line1[0];
            // Only the strict comparison of the second walk needs the value.
            if (keep_value) DECRIO2(c.line1, 1, line);
            else decode_rio_verdict(c.line1, 1, line);
            c.last_line_number = line.number;
            if (keep_value) c.strict_value1 = line.value;
        }

        if (kind == 0) {
            // An empty line answers nothing: only the end of the trace ends the final read.
            if (expected.empty() && c.ended1) go_on = false;
        } else if (is_structural(kind) && in_stub) {
            if (line.correct == 0) fail(w);
            if (line.number > parameter_max) parameter_max = line.number;
        } else if (is_structural(kind) && (line.number == number || any_number) &&
                   has_kind(expected, kind)) {
            // A stand-in answer after an exception point does not fail the check.
            const bool excused = synthesised && c.exception_point && expected[0] == 'V';
            if (line.correct == 0 && !excused) fail_if_counted(w);
            c.pending1 = 0;
            go_on = false;
            c.last_synthesised = synthesised ? 1 : 0;
            if (kind == 'T') c.last_test_number = line.number;
            if (kind == 'R') {
                long long count = 0;
                if (!repetition_count(c.line1, count)) {
                    msg_warning("STXERRRIO", c.line1);
                    fail(w);
                }
                c.count1 = count;
                if (!record_count(c.repetition_counts1, count)) {
                    c.abort = 1;
                    fail(w);
                    w.result = 0;
                }
            }
        } else if (is_structural(kind)) {
            const long long n = line.number;
            const bool ahead = n > number || (n < number && (any_number || n >= c.last_test_number));
            if (ahead) {
                c.pending1 = 1;
                const bool excused = c.exception_point && !expected.empty() && expected[0] == 'V';
                if (!excused && !any_number) fail_if_counted(w);
                go_on = false;
                c.last_synthesised = synthesised ? 1 : 0;
            } else if (n < number) {
                behind_the_description();
            }
            // n equal to the expected number, kind not expected: skipped.
        } else {
            switch (kind) {
            case 'B': case 'G': case 'J': case 'C': case 'N': case 'Z': break;
            case 'D': {
                int bad = 0;
                read_duration(c.line1, bad);
                if (bad) fail(w);
                break;
            }
            case 'H': read_date(c.line1, date_header(header), true); break;
            case 'K':
                set_verdict(w, true, in_stub);
                measure_decoded_index_line(line);
                break;
            case 'L': find_or_create_stub(static_cast<int>(line.number)); break;
            case 'M':
                if (in_stub) {
                    raise_stub_parameters(static_cast<int>(parameter_max));
                    in_stub = 0;
                }
                if (line.number != 0) {
                    in_stub = 1;
                    find_or_create_stub(static_cast<int>(line.number));
                    parameter_max = 0;
                    c.stub_seen = 1;
                }
                break;
            case 'W':
                if (line.number != 4 && line.number != 6) fail(w);
                if (line.number == 5 || line.number == 6) codes.of_trace(1) = static_cast<int>(line.number);
                break;
            case 'X': case 'Y': set_verdict(w, true, in_stub); break;
            case ' ':
                msg_warning("INCTDCRIO", blank_line_text());
                fail(w);
                break;
            default:
                msg_warning("UNKNOWLIN",
                            error_parameter(" / SYNCHRO_RIO  - type of line not recognized : %1", nullptr)
                                .arg(latin1(std::string_view(&kind, 1))));
                fail(w);
                w.result = 0;
                break;
            }
        }
        c.pending1 = c.pending1 || c.ended1;
    }
}

void walk_trace2(std::string_view expected, int any_number, long long number,
                 TdcHeader* header, WalkResult& w, ExceptionSlots& codes) {
    TraceCursor& c = cursor_instance();
    int in_stub = 0;
    long long parameter_max = 0;
    bool go_on = true;
    while (go_on && !c.abort) {
        take_trace_line(SLOT_RIO2, c.pending2, c.ended2, c.line2);
        RioLine& line = g_walk_line2;
        char kind = 0;
        if (c.ended2) {
            clear_rio_line(line);
            if (expected.empty()) {
                kind = 0;
            } else {
                // A stand-in of the first expected kind; a test or service line carries no verdict.
                go_on = false;
                kind = expected[0];
                line.kind = kind;
                line.number = number;
                line.correct = (kind == 'T' || kind == 'O') ? 1 : any_number;
                if (kind == 'V' && c.exception_point) line.correct = 1;
            }
        } else {
            kind = c.line2.empty() ? 0 : c.line2[0];
            if (c.strict) DECRIO2(c.line2, 2, line);
            else decode_rio_verdict(c.line2, 2, line);
        }

        if (kind == 0) {
            if (expected.empty() && c.ended2) go_on = false;
        } else if (is_structural(kind) && in_stub) {
            if (line.correct == 0) fail(w);
            if (line.number > parameter_max) parameter_max = line.number;
        } else if (is_structural(kind)) {
            if (kind == 'A' && c.strict && !c.strict_array_noted) {
                c.strict_array_noted = 1;
                msg_info("CMPSTRINCTAB", "");
            }
            if (kind == 'V' && c.strict && !c.strict_value1.empty() && !line.value.empty() &&
                c.strict_value1 != line.value)
                fail(w);
            const long long n = line.number;
            if ((n == number || any_number) && has_kind(expected, kind)) {
                if (line.correct == 0) fail_if_counted(w);
                c.pending2 = 0;
                go_on = false;
                if (kind == 'R') {
                    long long count = 0;
                    if (!c.ended2) {
                        if (!repetition_count(c.line2, count)) msg_fatal("STXERRRIO", c.line2);
                    } else {
                        count = c.count1;
                    }
                    c.count2 = count;
                    if (!record_count(c.repetition_counts2, count) || c.count2 != c.count1) {
                        c.abort = 1;
                        fail(w);
                        w.result = 0;
                    }
                }
            } else if (n > number) {
                c.pending2 = 1;
                if (!any_number) fail_if_counted(w);
                go_on = false;
            } else if (n == number) {
                msg_fatal("RIOCOMPAR", "");
            } else if (any_number || n >= c.last_test_number) {
                c.pending2 = 1;
                set_verdict(w, !any_number, false);
                go_on = false;
            } else {
                behind_the_description();
            }
        } else {
            switch (kind) {
            case 'B': case 'G': case 'J': case 'C': case 'N': case 'Z': case 'D': case 'L': break;
            case 'H': read_date(c.line2, date_header(header), false); break;
            case 'K':
                set_verdict(w, true, in_stub);
                measure_decoded_index_line(line);
                break;
            case 'M':
                if (in_stub) {
                    raise_stub_parameters(static_cast<int>(parameter_max));
                    in_stub = 0;
                }
                if (line.number != 0) {
                    in_stub = 1;
                    find_or_create_stub(static_cast<int>(line.number));
                    parameter_max = 0;
                    c.stub_seen = 1;
                    if (c.strict && !c.strict_stub_noted) {
                        c.strict_stub_noted = 1;
                        msg_info("CMPSTRINCSTU", "");
                    }
                }
                break;
            case 'W':
                if (line.number != 4 && line.number != 6) fail(w);
                if (line.number == 5 || line.number == 6) codes.of_trace(2) = static_cast<int>(line.number);
                break;
            case 'X': case 'Y': set_verdict(w, true, in_stub); break;
            case ' ':
                msg_warning("UNKNOWLIN", blank_line_text());
                fail(w);
                break;
            default:
                msg_warning("UNKNOWLIN",
                            error_parameter(": synchro_rio2  - unknown type of line/%1/%2", nullptr)
                                .arg(latin1(c.line1), latin1(c.line2)));
                fail(w);
                w.result = 0;
                go_on = false;
                break;
            }
        }
        c.pending2 = c.pending2 || c.ended2;
    }
}

// SYNCHRO_RIO without the choice of the verdict, which is left in w. Inline into the check
// of a V or A line, which runs for nearly every description line; the rarer callers share
// walk_traces.
[[gnu::always_inline]] inline int walk_both(std::string_view expected, int any_number, long long number,
                                            int two_traces, TdcHeader* header, WalkResult& w,
                                            ExceptionSlots& codes) {
    TraceCursor& c = cursor_instance();
    c.count1 = c.count2 = 0;
    c.stub_seen = 0;
    c.last_synthesised = 0;
    c.ended_before_structure = 0;
    const bool keep_value = two_traces && c.strict;
    if (keep_value) c.strict_value1.clear();
    walk_trace1(expected, any_number, number, header, w, codes, keep_value);
    if (two_traces && !c.abort) walk_trace2(expected, any_number, number, header, w, codes);
    return c.abort ? 0 : w.result;
}

int walk_traces(std::string_view expected, int any_number, long long number, int two_traces,
                TdcHeader* header, WalkResult& w, ExceptionSlots& codes) {
    return walk_both(expected, any_number, number, two_traces, header, w, codes);
}

// A synchronisation on a structural line, whose failures always count.
int synchronise(std::string_view expected, int any_number, long long number, int& incorrect,
                ExceptionSlots& codes) {
    WalkResult w;
    const int synchronised = walk_traces(expected, any_number, number, cursor_instance().two_traces, nullptr, w, codes);
    incorrect = w.incorrect[1];
    return synchronised;
}

void prepare_test() {
    TdcReadState& r = tdc_read_state();
    TraceCursor& c = cursor_instance();
    r.test_pending = 1;
    r.test_incorrect = 0;
    r.repetition_product = 1;
    r.repetition_text.clear();
    r.variable_count = 0;
    c.repetition_index = 0;
    c.repetition_counts1.fill(0);
    c.repetition_counts2.fill(0);
}

// A synchronisation that failed on a line of unknown kind, the trace still being followed:
// the pending test fails, and so does its service, so that the service's mark agrees with
// its count of incorrect tests. A failure that stops the trace (abort) leaves them alone.
void failed_by_unknown_line() {
    TdcReadState& r = tdc_read_state();
    if (cursor_instance().abort || !r.test_pending) return;
    r.test_incorrect = 1;
    if (r.current_service) r.current_service->correct = 0;
}

// The check of a V or A line by the general walk, which takes every case.
[[gnu::noinline]] int check_by_walk(std::string_view expected, long long number, std::string_view line) {
    TdcReadState& r = tdc_read_state();
    ExceptionSlots codes;
    codes.pending = &r;
    WalkResult w;
    const int synchronised = walk_both(expected, 0, number, cursor_instance().two_traces, nullptr, w, codes);
    // The format of the line is read only when it decides the verdict.
    const int incorrect = w.incorrect[0] == w.incorrect[1] ? w.incorrect[1] : w.incorrect[failure_counts(line)];
    if (synchronised) {
        ++r.variable_count;
        if (incorrect && r.current_service) r.current_service->correct = 0;
    }
    if (incorrect) r.test_incorrect = 1;
    if (!synchronised) failed_by_unknown_line();
    return incorrect;
}

// The answer of one trace, with nothing pending, when its next line is a plain check line of
// the expected kind and number: its verdict, 1 or 0. Otherwise -1, the line read being kept
// for the general walk, which then goes on as if it had read the line itself.
[[gnu::always_inline]] inline int straight_answer(int slot, int& pending, int& ended, std::string_view& text,
                                                  char expected, long long number) {
    read_trace_line(slot, ended, text);
    rio_line_detail::PlainCheck answer;
    if (!ended && rio_line_detail::scan_plain_check(text, answer) && answer.kind == expected &&
        answer.number == number)
        return answer.correct;
    pending = 1;
    return -1;
}

// What the general walk leaves for a check answered by the next line of each trace.
int record_straight_check(int correct, long long number, std::string_view line) {
    TraceCursor& c = cursor_instance();
    c.count1 = c.count2 = 0;
    c.stub_seen = 0;
    c.last_synthesised = 0;
    c.ended_before_structure = 0;
    c.last_line_number = number;
    TdcReadState& r = tdc_read_state();
    ++r.variable_count;
    if (correct) return 0;
    const int incorrect = failure_counts(line);
    if (incorrect) {
        r.test_incorrect = 1;
        if (r.current_service) r.current_service->correct = 0;
    }
    return incorrect;
}

// Nearly every check is answered by the next line of each trace, with nothing kept from the
// walk before: that case is taken straight, every other by the general walk. A strict
// comparison needs the values, which only the general walk keeps.
int check(std::string_view expected, long long number, std::string_view line) {
    TraceCursor& c = cursor_instance();
    if (straight_walks && !c.pending1 && !c.abort && (!c.two_traces || (!c.pending2 && !c.strict))) {
        int correct = straight_answer(SLOT_RIO, c.pending1, c.ended1, c.line1, expected[0], number);
        if (correct >= 0 && c.two_traces) {
            // Trace 2 is read only once trace 1 answered, as the general walk does; when it
            // does not answer, the general walk takes both lines again.
            const int correct2 =
                straight_answer(SLOT_RIO2, c.pending2, c.ended2, c.line2, expected[0], number);
            if (correct2 < 0) c.pending1 = 1;
            correct = correct2 < 0 ? -1 : correct & correct2;
        }
        if (correct >= 0) return record_straight_check(correct, number, line);
    }
    return check_by_walk(expected, number, line);
}

bool aborted() { return cursor_instance().abort != 0; }
void set_exception_point() { cursor_instance().exception_point = 1; }
void record_index_line_length(long long length) {
    TraceCursor& c = cursor_instance();
    if (length > c.max_index_line_length) c.max_index_line_length = length;
}

bool at_execution_end(std::string_view line, int ended) {
    return ended || (!line.empty() && (line[0] == 'T' || line[0] == 'O'));
}

}  // namespace

TraceCursor& trace_cursor() { return cursor_instance(); }
void reset_trace_cursor() { cursor_instance() = TraceCursor(); }

int SYNCHRO_RIO(std::string_view expected, int any_number, long long number, int two_traces,
                int counted, TdcHeader& header, int& incorrect, int& exception1, int& exception2) {
    WalkResult w;
    ExceptionSlots codes;
    codes.code1 = &exception1;
    codes.code2 = &exception2;
    const int synchronised = walk_traces(expected, any_number, number, two_traces, &header, w, codes);
    incorrect = w.incorrect[counted ? 1 : 0];
    return synchronised;
}

void take_duration(double& total, std::uint32_t& decimals, std::int32_t& unit) {
    TraceCursor& c = cursor_instance();
    total = c.duration_total;
    decimals = static_cast<std::uint32_t>(c.duration_decimals);
    unit = c.duration_unit;
    c.duration_total = -1.0;
    c.duration_decimals = 0;
    c.duration_unit = 0;
}

// An unknown trace line met on the way to a service or test line is reported by the walk and
// fails the pending test, which is then closed as at the end of the description; the line
// itself is still matched, and the run goes on with it. Only a trace that ended before it
// stops the run.
void start_service(long long number, const std::string& text) {
    TdcReadState& r = tdc_read_state();
    ExceptionSlots codes;
    codes.pending = &r;
    int incorrect = 0;
    if (r.repetition_product == 1) {
        const int synchronised = synchronise("O", 0, number, incorrect, codes);
        if (!synchronised && cursor_instance().abort) {
            if (cursor_instance().ended_before_structure) close_test();
            return;
        }
        if (!synchronised) failed_by_unknown_line();
        if (incorrect) r.test_incorrect = 1;
        close_test();
    } else {
        close_test();
        if (!synchronise("O", 0, number, incorrect, codes) && cursor_instance().abort) return;
    }
    r.current_service = create_service(text);
}

void start_test(long long number) {
    TdcReadState& r = tdc_read_state();
    ExceptionSlots codes;
    int incorrect = 0;
    if (r.repetition_product == 1) {
        const int synchronised = synchronise("T", 0, number, incorrect, codes);
        if (!synchronised && cursor_instance().abort) {
            if (cursor_instance().ended_before_structure) close_test();
            return;
        }
        if (!synchronised) failed_by_unknown_line();
        if (incorrect) r.test_incorrect = 1;
        close_test();
        prepare_test();
    } else {
        close_test();
        prepare_test();
        synchronise("T", 0, number, incorrect, codes);
    }
}

void add_repetition(long long number, long long count) {
    TdcReadState& r = tdc_read_state();
    TraceCursor& c = cursor_instance();
    ++c.repetition_index;
    if (count == 0) {
        ExceptionSlots codes;
        int incorrect = 0;
        if (synchronise("R", 1, number, incorrect, codes)) {
            count = c.count1;
        } else {
            if (r.current_service) r.current_service->correct = 0;
            append_test(r.current_service)->verdict = ABORT;
            count = 0;
        }
    }
    // A count the trace did not give counts as one execution; the text keeps what was read.
    const std::uint64_t factor = count < 1 ? 1u : static_cast<std::uint64_t>(count);
    const unsigned __int128 product = static_cast<unsigned __int128>(r.repetition_product) * factor;
    if (product > kMaxRepetitionProduct) {
        std::string shown;
        for (unsigned __int128 v = product; v > 0; v /= 10)
            shown.insert(shown.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        msg_fatal("OVER_PROD", error_parameter("%1 max allowed : %2",
                                    "Used as a parameter for 'OVER_PROD' error message; %1 and %2 are numbers")
                                   .arg(latin1(shown), QString::number(kMaxRepetitionProduct)));
    }
    r.repetition_product = static_cast<std::uint64_t>(product);
    r.repetition_text += std::to_string(count < 0 ? 0 : count) + ",";
}

int check_variable(long long number, std::string_view line) { return check("V", number, line); }
int check_array(long long number, std::string_view line) { return check("A", number, line); }

void close_test() {
    TdcReadState& r = tdc_read_state();
    TraceCursor& c = cursor_instance();
    if (!r.test_pending) return;
    TestEntry* entry = append_test(r.current_service);
    take_duration(entry->duration, entry->duration_decimals, entry->duration_unit);
    entry->repetition_count = static_cast<std::uint32_t>(r.repetition_product);
    entry->element_blocks = r.element_list;
    if (r.test_incorrect) {
        entry->verdict = INCORRECT;
    } else if (r.variable_count == 0 && !c.stub_seen &&
               (!r.element_list || r.element_list->exception_code1 == -1)) {
        entry->verdict = VIDE;
    } else {
        entry->verdict = CORRECT;
    }
    if (r.repetition_product == 1) {
        entry->repetition_factors = nullptr;
    } else {
        entry->repetition_factors = ribbon_make(r.repetition_text);
        walk_repetitions(entry, r.element_list, r.repetition_product, r.variable_count);
    }
    r.test_pending = 0;
    r.family_text.clear();
}

// Every execution a repetition count claims gets its entry, also when the trace holds none of
// them; beyond this many missing ones (a count read from a garbled line can reach thousands of
// millions) the rest are left out, with a warning.
constexpr std::uint64_t kMaxMissingExecutions = 100000;

void walk_repetitions(TestEntry* first, const ElementBlock* blocks, std::uint64_t product,
                      long long variable_count) {
    TdcReadState& r = tdc_read_state();
    TraceCursor& c = cursor_instance();
    ServiceEntry* service = r.current_service;
    std::uint64_t end = product;
    for (std::uint64_t i = 1; i < end && !c.abort; ++i) {
        ExceptionSlots test_slots;
        int incorrect = 0;
        if (!synchronise("T", 1, 1, incorrect, test_slots)) continue;
        // The trace holds no test line for this execution (it has ended, or moved on to
        // another service): the execution did not run, nor will any after it.
        const bool not_in_trace = c.pending1 != 0;
        if (not_in_trace && end == product && product - i > kMaxMissingExecutions) {
            msg_warning("INCTDCRIO",
                        error_parameter(" / repeated test: %1 executions missing from the trace, the first %2 reported",
                                        "Used as a parameter for 'INCTDCRIO' error message; %1 and %2 are numbers")
                            .arg(QString::number(product - i), QString::number(kMaxMissingExecutions)));
            end = i + kMaxMissingExecutions;
        }
        if (i == 1) {
            // The durations read while reaching the second execution are those of the first,
            // whatever its verdict: they join what its entry already holds.
            double total = -1.0;
            std::uint32_t decimals = 0;
            std::int32_t unit = 0;
            take_duration(total, decimals, unit);
            if (total != -1.0) {
                if (first->duration == -1.0) {
                    first->duration = total;
                    first->duration_decimals = decimals;
                } else {
                    first->duration += total;
                    if (decimals > first->duration_decimals) first->duration_decimals = decimals;
                }
                first->duration_unit = unit;
            }
        }
        c.repetition_index = 1;
        long long checks = 0;
        int failed = 0;
        add_families(service, r.family_text);
        ElementBlock* copy = copy_element_blocks(blocks);
        ElementBlock* search_from = nullptr;
        long long last_key = 0;
        for (;;) {
            if (c.abort) break;
            ExceptionSlots codes;
            if (!synchronise("VAR", 1, 1, incorrect, codes)) {
                TestEntry* aborted_entry = append_test(service);
                aborted_entry->verdict = ABORT;
                aborted_entry->element_blocks = copy;
                continue;
            }
            // Blocks ascend by sequence number: while the trace numbers ascend too, the search
            // goes on from the last block found, so a long execution stays linear.
            if (!search_from || c.last_line_number < last_key) search_from = copy;
            last_key = c.last_line_number;
            ElementBlock* target = nullptr;
            for (ElementBlock* b = search_from; b; b = b->next) {
                target = b;
                if (b->tdc_sequence >= c.last_line_number) break;
            }
            search_from = target;
            if (target) {
                if (codes.scratch1 != -1) target->exception_code1 = codes.scratch1;
                if (codes.scratch2 != -1) target->exception_code2 = codes.scratch2;
            }
            if (incorrect) {
                if (service) service->correct = 0;
                failed = 1;
            }
            const char kind = c.line1.empty() ? 0 : c.line1[0];
            if (!c.last_synthesised && (kind == 'V' || kind == 'A' || kind == 'G')) ++checks;
            else ++c.repetition_index;
            if (at_execution_end(c.line1, c.ended1) && (!c.two_traces || at_execution_end(c.line2, c.ended2)))
                break;
        }
        if (c.abort) break;
        TestEntry* entry = append_test(service);
        take_duration(entry->duration, entry->duration_decimals, entry->duration_unit);
        entry->repetition_count = 0;
        entry->repetition_factors = nullptr;
        entry->element_blocks = copy;
        if (failed || checks != variable_count) {
            entry->verdict = INCORRECT;
            if (service) service->correct = 0;
        } else if (variable_count == 0 && !c.stub_seen) {
            entry->verdict = VIDE;
        } else {
            entry->verdict = CORRECT;
        }
    }
}

void end_of_description() {
    TdcReadState& r = tdc_read_state();
    ExceptionSlots codes;
    codes.pending = &r;
    int incorrect = 0;
    if (r.repetition_product == 1) {
        // The pending test is closed whatever the tail of the trace holds, so it is never lost.
        if (!synchronise("", 0, 1, incorrect, codes)) failed_by_unknown_line();
        if (incorrect) r.test_incorrect = 1;
        close_test();
    } else {
        close_test();
        synchronise("", 0, 1, incorrect, codes);
    }
}

void measure_index_line(std::string_view line) {
    RioLine decoded;
    DECRIO2(line, 1, decoded);
    measure_decoded_index_line(decoded);
}

const Pass1Hooks& synchronisation_hooks() {
    static const Pass1Hooks hooks = [] {
        Pass1Hooks h;
        h.start_service = &start_service;
        h.start_test = &start_test;
        h.add_repetition = &add_repetition;
        h.check_variable = &check_variable;
        h.check_array = &check_array;
        h.end_of_description = &end_of_description;
        h.aborted = &aborted;
        h.set_exception_point = &set_exception_point;
        h.record_index_line_length = &record_index_line_length;
        return h;
    }();
    return hooks;
}

void run_pass1(const OptionSet& options, TdcHeader& header) {
    TraceCursor& c = cursor_instance();
    c.two_traces = options.compare;
    c.strict = options.compare_strict;
    c.message_language = options.env_language;
    c.header = &header;
    rio_decoder_context().message_language = options.env_language;
    read_tdc(options.rio_root, header, options.compare, synchronisation_hooks());
}

}  // namespace vorne
