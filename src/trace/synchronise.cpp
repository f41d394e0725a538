#include "trace/synchronise.h"

#include "description/repetition.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"
#include "support/ribbon.h"
#include "support/text.h"
#include "trace/rio_decoder.h"
#include "trace/trace_line_roles.h"

namespace vorne {

#if defined(__GLIBCXX__) && defined(__LP64__)
static_assert(sizeof(TraceCursor) - sizeof(TdcHeader) == 488,
              "a field added to TraceCursor goes into its tie() too; then update this size");
#endif

namespace {

// The line object of each trace's walks, so that its strings keep their buffers from walk to
// walk. The decoders clear it.
struct WalkLines {
    RioLine line1, line2;
};

TraceCursor& cursor_instance() { return run_context<TraceCursor>(); }

// Pass labels of the blank-line reports, by message language: FR, FA, GB.
constexpr const char* kPassLabels[3] = {" / passe1 ", " / passe1 ", " / pass1 "};

const char* pass_label() {
    const int lang = cursor_instance().message_language;
    return kPassLabels[lang >= 0 && lang <= 2 ? lang : 2];
}

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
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

// What every synchronisation starts from, whether its answers are taken straight or walked.
[[gnu::always_inline]] inline void start_synchronisation(TraceCursor& c) {
    c.count1 = c.count2 = 0;
    c.stub_seen = 0;
    c.last_synthesised = 0;
    c.ended_before_structure = 0;
}

// The walk of pass 1 over one trace (kTrace 1, the RIO, or 2, the RIO2) up to the line that
// answers the description line, run by walk_trace_lines. The role table says what each kind
// of line is to it; the branches on kTrace are what the two walks still do differently.
template <int kTrace>
class FirstPassWalk {
public:
    static constexpr TraceWalk kWalk = kTrace == 1 ? TraceWalk::first_pass_rio : TraceWalk::first_pass_rio2;

    FirstPassWalk(std::string_view expected, int any_number, long long number, TdcHeader* header, WalkResult& w,
                  ExceptionSlots& codes, bool keep_value)
        : c_(cursor_instance()), expected_(expected), any_number_(any_number), number_(number), header_(header),
          w_(w), codes_(codes), keep_value_(keep_value), line_(kTrace == 1 ? run_context<WalkLines>().line1 : run_context<WalkLines>().line2) {}

    bool going() const { return !c_.abort; }
    [[gnu::always_inline]] std::string_view line() const { return text(); }

    // The next line, decoded: every line read is, an empty one too (which the decoder
    // reports). False at the end of the trace.
    [[gnu::always_inline]] bool take_line() {
        take_trace_line(kTrace == 1 ? SLOT_RIO : SLOT_RIO2, pending(), ended(), text());
        if (ended()) return false;
        kind_ = text().empty() ? 0 : text()[0];
        // Only the strict comparison of the RIO2 needs the values.
        if (kTrace == 1 ? keep_value_ : c_.strict != 0) DECRIO2(text(), kTrace, line_);
        else decode_rio_verdict(text(), kTrace, line_);
        if constexpr (kTrace == 1) {
            c_.last_line_number = line_.number;
            if (keep_value_) c_.strict_value1 = line_.value;
        }
        return true;
    }

    // With nothing expected the walk ends there. Otherwise the RIO stands in a variable answer
    // where no test or service line is expected, and fails the walk where one is; the RIO2
    // stands in a line of the first expected kind, where a test or service line carries no
    // verdict.
    WalkStep at_end() {
        clear_rio_line(line_);
        if (!expected_.empty()) {
            if constexpr (kTrace == 1) {
                if ((has_kind(expected_, 'T') || has_kind(expected_, 'O')) && !any_number_) {
                    c_.abort = 1;
                    c_.ended_before_structure = 1;
                    fail(w_);
                    w_.result = 0;
                    return WalkStep::stop;
                }
                synthesised_ = true;
                kind_ = 'V';
                line_.correct = any_number_;
            } else {
                kind_ = expected_[0];
                line_.correct = (kind_ == 'T' || kind_ == 'O') ? 1 : any_number_;
                if (kind_ == 'V' && c_.exception_point) line_.correct = 1;
            }
            line_.kind = kind_;
            line_.number = number_;
            answer();
        }
        pending() = 1;
        return WalkStep::stop;
    }

    [[gnu::always_inline]] WalkStep answer() {
        if (in_stub_) {  // a parameter value of the stub call
            if (line_.correct == 0) fail(w_);
            if (line_.number > parameter_max_) parameter_max_ = line_.number;
            return WalkStep::next;
        }
        if constexpr (kTrace == 2) {
            if (kind_ == 'A' && c_.strict && !c_.strict_array_noted) {
                c_.strict_array_noted = 1;
                msg_info("CMPSTRINCTAB", "");
            }
            if (kind_ == 'V' && c_.strict && !c_.strict_value1.empty() && !line_.value.empty() &&
                c_.strict_value1 != line_.value)
                fail(w_);
        }
        if ((line_.number == number_ || any_number_) && has_kind(expected_, kind_)) return matched();
        return mismatched();
    }

    WalkStep element_by_index() {
        set_verdict(w_, true, in_stub_);
        measure_decoded_index_line(line_);
        return WalkStep::next;
    }
    WalkStep element_by_rank() {
        set_verdict(w_, true, in_stub_);
        return WalkStep::next;
    }

    WalkStep stub_bracket() {
        if (in_stub_) {
            raise_stub_parameters(static_cast<int>(parameter_max_));
            in_stub_ = 0;
        }
        if (line_.number != 0) {
            in_stub_ = 1;
            find_or_create_stub(static_cast<int>(line_.number));
            parameter_max_ = 0;
            c_.stub_seen = 1;
            if (kTrace == 2 && c_.strict && !c_.strict_stub_noted) {
                c_.strict_stub_noted = 1;
                msg_info("CMPSTRINCSTU", "");
            }
        }
        return WalkStep::next;
    }

    WalkStep duration() {
        int bad = 0;
        read_duration(text(), bad);
        if (bad) fail(w_);
        return WalkStep::next;
    }
    WalkStep date() {
        read_date(text(), date_header(header_), kTrace == 1);
        return WalkStep::next;
    }
    WalkStep stub_declared() {
        find_or_create_stub(static_cast<int>(line_.number));
        return WalkStep::next;
    }
    WalkStep exception() {
        if (line_.number != 4 && line_.number != 6) fail(w_);
        if (line_.number == 5 || line_.number == 6) codes_.of_trace(kTrace) = static_cast<int>(line_.number);
        return WalkStep::next;
    }
    WalkStep skipped() { return WalkStep::next; }
    WalkStep reported() {
        msg_warning(kTrace == 1 ? "INCTDCRIO" : "UNKNOWLIN", blank_line_text());
        fail(w_);
        return WalkStep::next;
    }
    // The RIO goes on; the RIO2, whose lines can no longer be told apart from the RIO's, stops.
    WalkStep unknown() {
        if constexpr (kTrace == 1) {
            msg_warning("UNKNOWLIN", error_parameter(" / SYNCHRO_RIO  - type of line not recognized : %1", nullptr)
                                         .arg(latin1(std::string_view(&kind_, 1))));
        } else {
            msg_warning("UNKNOWLIN", error_parameter(": synchro_rio2  - unknown type of line/%1/%2", nullptr)
                                         .arg(latin1(c_.line1), latin1(c_.line2)));
        }
        fail(w_);
        w_.result = 0;
        return kTrace == 1 ? WalkStep::next : WalkStep::stop;
    }

private:
    int& pending() { return kTrace == 1 ? c_.pending1 : c_.pending2; }
    int& ended() { return kTrace == 1 ? c_.ended1 : c_.ended2; }
    std::string_view& text() { return kTrace == 1 ? c_.line1 : c_.line2; }
    const std::string_view& text() const { return kTrace == 1 ? c_.line1 : c_.line2; }

    // The expected kind and number: the line answers the description line.
    WalkStep matched() {
        // A stand-in answer after an exception point does not fail the check.
        const bool excused = synthesised_ && c_.exception_point && expected_[0] == 'V';
        if (line_.correct == 0 && !excused) fail_if_counted(w_);
        pending() = 0;
        if constexpr (kTrace == 1) {
            c_.last_synthesised = synthesised_ ? 1 : 0;
            if (kind_ == 'T') c_.last_test_number = line_.number;
        }
        if (kind_ == 'R') read_count();
        return WalkStep::stop;
    }

    // The count of a matched R line, which the RIO2 must give as the RIO did.
    void read_count() {
        long long count = 0;
        bool same = true;
        if constexpr (kTrace == 1) {
            if (!repetition_count(c_.line1, count)) {
                msg_warning("STXERRRIO", c_.line1);
                fail(w_);
            }
            c_.count1 = count;
            same = record_count(c_.repetition_counts1, count);
        } else {
            if (!c_.ended2) {
                if (!repetition_count(c_.line2, count)) msg_fatal("STXERRRIO", c_.line2);
            } else {
                count = c_.count1;
            }
            c_.count2 = count;
            same = record_count(c_.repetition_counts2, count) && c_.count2 == c_.count1;
        }
        if (!same) {
            c_.abort = 1;
            fail(w_);
            w_.result = 0;
        }
    }

    // An answer line of another kind or number: the trace is ahead of the description (the
    // description line was not executed; the line is kept for a later one), behind it, or
    // on a line of the same number.
    WalkStep mismatched() {
        const long long n = line_.number;
        if constexpr (kTrace == 1) {
            const bool ahead = n > number_ || (n < number_ && (any_number_ || n >= c_.last_test_number));
            if (ahead) {
                c_.pending1 = 1;
                const bool excused = c_.exception_point && !expected_.empty() && expected_[0] == 'V';
                if (!excused && !any_number_) fail_if_counted(w_);
                c_.last_synthesised = synthesised_ ? 1 : 0;
                return WalkStep::stop;
            }
            if (n < number_) behind_the_description();
            return WalkStep::next;  // the expected number, another kind: skipped
        } else {
            if (n > number_) {
                c_.pending2 = 1;
                if (!any_number_) fail_if_counted(w_);
                return WalkStep::stop;
            }
            if (n == number_) msg_fatal("RIOCOMPAR", "");
            if (any_number_ || n >= c_.last_test_number) {
                c_.pending2 = 1;
                set_verdict(w_, !any_number_, false);
                return WalkStep::stop;
            }
            behind_the_description();
        }
    }

    TraceCursor& c_;
    const std::string_view expected_;
    const int any_number_;
    const long long number_;
    TdcHeader* const header_;
    WalkResult& w_;
    ExceptionSlots& codes_;
    const bool keep_value_;
    RioLine& line_;
    char kind_ = 0;
    bool synthesised_ = false;  // the RIO ended: the answer is stood in
    int in_stub_ = 0;
    long long parameter_max_ = 0;
};

template <int kTrace>
[[gnu::always_inline]] inline void walk_trace(std::string_view expected, int any_number, long long number,
                                              TdcHeader* header, WalkResult& w, ExceptionSlots& codes,
                                              bool keep_value) {
    FirstPassWalk<kTrace> walk(expected, any_number, number, header, w, codes, keep_value);
    walk_trace_lines(walk);
}

// The RIO2's walk, rarer, out of line.
[[gnu::noinline]] void walk_trace2(std::string_view expected, int any_number, long long number, TdcHeader* header,
                                   WalkResult& w, ExceptionSlots& codes) {
    walk_trace<2>(expected, any_number, number, header, w, codes, false);
}

// SYNCHRO_RIO without the choice of the verdict, which is left in w. Inline into the check
// of a V or A line, which runs for nearly every description line; the rarer callers share
// walk_traces.
[[gnu::always_inline]] inline int walk_both(std::string_view expected, int any_number, long long number,
                                            int two_traces, TdcHeader* header, WalkResult& w,
                                            ExceptionSlots& codes) {
    TraceCursor& c = cursor_instance();
    start_synchronisation(c);
    // The strict comparison of the RIO2 needs the values of the RIO, which only the walks keep.
    const bool keep_value = two_traces && c.strict;
    if (keep_value) c.strict_value1.clear();
    walk_trace<1>(expected, any_number, number, header, w, codes, keep_value);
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
[[gnu::noinline]] int check_by_walk(TraceCursor& c, TdcReadState& r, std::string_view expected, long long number,
                                    std::string_view line) {
    ExceptionSlots codes;
    codes.pending = &r;
    WalkResult w;
    const int synchronised = walk_both(expected, 0, number, c.two_traces, nullptr, w, codes);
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

// What the general walk leaves for a check answered by the next line of each trace: the
// same start, and the number of the RIO's line.
int record_straight_check(TraceCursor& c, TdcReadState& r, int correct, long long number, std::string_view line) {
    start_synchronisation(c);
    c.last_line_number = number;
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
int check(TdcReadState& r, std::string_view expected, long long number, std::string_view line) {
    TraceCursor& c = cursor_instance();
    if (c.straight_walks && !c.pending1 && !c.abort && (!c.two_traces || (!c.pending2 && !c.strict))) {
        int correct = straight_answer(SLOT_RIO, c.pending1, c.ended1, c.line1, expected[0], number);
        if (correct >= 0 && c.two_traces) {
            // Trace 2 is read only once trace 1 answered, as the general walk does; when it
            // does not answer, the general walk takes both lines again.
            const int correct2 =
                straight_answer(SLOT_RIO2, c.pending2, c.ended2, c.line2, expected[0], number);
            if (correct2 < 0) c.pending1 = 1;
            correct = correct2 < 0 ? -1 : correct & correct2;
        }
        if (correct >= 0) return record_straight_check(c, r, correct, number, line);
    }
    return check_by_walk(c, r, expected, number, line);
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

int check_variable(TdcReadState& state, long long number, std::string_view line) {
    return check(state, "V", number, line);
}
int check_array(TdcReadState& state, long long number, std::string_view line) {
    return check(state, "A", number, line);
}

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
    c.straight_walks = options.straight_walks;
    c.message_language = options.env_language;
    c.header = &header;
    rio_decoder_context().message_language = options.env_language;
    read_tdc(options.rio_root, header, options.compare, synchronisation_hooks());
}

}  // namespace vorne
