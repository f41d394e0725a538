#include "evaluation/scalars.h"

#include "description/tdc_reader.h"
#include "description/test_model.h"
#include "evaluation/aggregates.h"
#include "evaluation/pass.h"
#include "evaluation/two_traces.h"
#include "evaluation/value_files.h"
#include "expression/lexer.h"
#include "expression/parser.h"
#include "expression/values.h"
#include "messages/reporter.h"
#include "report/texts.h"
#include "report/writer_state.h"
#include "support/digits.h"
#include "support/pint.h"
#include "support/short_text.h"
#include "support/text.h"

#include <charconv>

namespace vorne {

namespace {

constexpr int kAutan = 5;             // values are always read with the AUTAN rules
constexpr std::size_t kListBudget = 8177;

// A decimal image of a value that its width leaves as it is, and that is not "-0", is the
// text itself: most values, which then need no conversion back.
[[gnu::always_inline]] inline bool kept_as_written(long long value, bool negative, int code, int width) {
    if (negative && value == 0) return false;
    if (width == 0) return true;
    const long n = width < 0 ? -static_cast<long>(width) : width;
    if (n >= 61) return !negative || !(code == 3 || (code == 6 && width > 0));
    if (code == 3 || (code == 6 && width > 0)) return value >= 0 && value < (1LL << n);
    return value >= -(1LL << (n - 1)) && value < (1LL << (n - 1));
}

// An optional minus and 1 to 18 digits without a leading zero (which would read them in octal).
inline bool read_plain_integer(std::string_view text, long long& value) {
    const bool negative = !text.empty() && text[0] == '-';
    const char* p = text.data() + (negative ? 1 : 0);
    const char* const end = text.data() + text.size();
    const std::size_t digits = static_cast<std::size_t>(end - p);
    if (digits == 0 || digits > 18) return false;
    if (*p == '0' && digits > 1) return false;
    long long magnitude = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9) return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// The decimal image of a value that kept_as_written does not keep: cut to its width, with the
// BITIGNORE report when it does not fit; false for the images the analyser keeps.
[[gnu::noinline]] bool cut_decimal_image(long long value, bool negative, int code, int width, std::string& out,
                                         bool& reported) {
    if (width != 0) {
        const long magnitude = width < 0 ? -static_cast<long>(width) : width;
        const int n = magnitude > 1000 ? 1000 : static_cast<int>(magnitude);
        const bool unsigned_cut = code == 3 || (code == 6 && width > 0);
        if (unsigned_cut && negative && n >= 61) return false;  // the analyser keeps those wide images
        // |value| < 2^60: from 61 bits on every value fits and keeps its sign.
        const bool fits = n >= 61 || (value >= -(1LL << n) && value < (1LL << n));
        if (!fits) {
            msg_report(MessageSeverity::WARNING, "BITIGNORE", std::to_string(magnitude));
            reported = true;
        }
        if (n < 61) {
            const unsigned long long low = static_cast<unsigned long long>(value) & ((1ULL << n) - 1);
            if (unsigned_cut) {
                value = static_cast<long long>(low);
            } else {
                const unsigned long long sign = 1ULL << (n - 1);
                value = static_cast<long long>((low ^ sign) - sign);
            }
        }
    }
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    assign_text(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return true;
}

// The hex or binary image of a value in a width beyond those of int64_image. True when the
// image issued a message (a width above the largest integer reports OVERFLOW).
[[gnu::noinline]] bool wide_image(long long value, int code, int width, std::string& out) {
    const unsigned before = error_count() + warning_count();
    pint p;
    const std::uint8_t fill = value < 0 ? 0xFF : 0x00;
    p.b.fill(fill);
    unsigned long long bits = static_cast<unsigned long long>(value);
    for (int byte = 1; byte <= 8; ++byte, bits >>= 8) p.b[byte] = static_cast<std::uint8_t>(bits & 0xFF);
    out = pint_image(p, code, width);
    return error_count() + warning_count() != before;
}

// The shortcut for plain decimal integers; reported tells whether it issued a message. The
// unusual cases are in functions of their own, out of line, which keeps this common path short
// enough to take in line.
[[gnu::always_inline]] inline bool plain_integer_image(std::string_view text, int code, int width, std::string& out, bool& reported) {
    reported = false;
    long long value = 0;
    if (!read_plain_integer(text, value)) return false;
    if (code == 1 || code == 3 || code == 6) {
        const bool negative = text[0] == '-';
        if (kept_as_written(value, negative, code, width)) {
            assign_text(out, text);
            return true;
        }
        return cut_decimal_image(value, negative, code, width, out, reported);
    }
    if (code != 0 && code != 2 && code != 7 && code != 8) return false;
    if (!int64_image(value, code, width, out)) reported = wide_image(value, code, width, out);
    return true;
}

// A list element is re-displayed only when the analyser reads it as an integer.
bool redisplay_element(std::string_view text, const Rendering& r, std::string& out) {
    if (redisplay_plain_integer(text, r.code, r.width, out)) return true;
    ExprValue value;
    if (!parse_expression(text, kAutan, 5, TARGET_ENTIER, r.width, value)) return false;
    if (value.kind != TOK_INTEGER_CST) return false;
    bool ok = true;
    std::string image = render_value(value, kAutan, TARGET_ENTIER, r.code, r.width, &ok, 5);
    if (!ok) return false;
    out = std::move(image);
    return true;
}

// "{1,2,3}" under an integer format: each element that is an integer is re-displayed.
std::string redisplay_list(std::string_view value, const Rendering& r) {
    std::string out;
    std::size_t element = std::string::npos;  // start of the element being copied
    for (char c : value) {
        if (c == ',' || c == '}') {
            if (element != std::string::npos) {
                std::string image;
                const std::string_view text = std::string_view(out).substr(element);
                if (FormatImages::starts_number(text) && redisplay_element(text, r, image)) {
                    out.resize(element);
                    out += image;
                }
            }
            out += c;
            element = c == ',' ? out.size() : std::string::npos;
        } else {
            out += c;
            if (c == '{' || c == '>') element = out.size();
        }
        if (out.size() > kListBudget) {
            out.resize(kListBudget);
            out += "...}";
            return out;
        }
    }
    return out;
}

// The IN-list slot of a kind and number (1-based); null beyond the slots.
ValueList** slot_ref(EvaluationPass& pass, InListSlot slot, int number) {
    const int index = number - 1;
    switch (slot) {
    case SLOT_INITIAL_LIST:
        if (index >= 0 && index < 16) return &pass.initial_lists[index];
        break;
    case SLOT_EXPECTED_LIST:
        if (index >= 0 && index < 128) return &pass.expected_lists[index];
        break;
    case SLOT_TABLE_LIST:
        if (index >= 0 && index < 16) return &pass.table_lists[index];
        break;
    }
    return nullptr;
}

int repetition_value(int variable) {
    if (variable < 1 || variable > 16) return 0;
    return report_writer().repetition_values[variable - 1];
}

// Exception-check texts by code: name column and obtained column of one execution.
struct ExceptionRow {
    ReportTextKey name;
    int obtained;  // 0 empty, 1 RAISED, 2 the exception name or RAISED, 3 NOT RAISED
};
constexpr ExceptionRow kExceptionRows[] = {
    {TXT_GENERAL_EXECUTION_ERROR, 0},  // 0
    {TXT_EXC_TEST_INIT, 1},            // 1
    {TXT_EXC_TEST_EXECUTION, 2},       // 2
    {TXT_EXC_VALUE_DISPLAY, 1},        // 3
    {TXT_UNABLE_TO_DISPLAY, 1},        // 4
    {TXT_EXCEPTION_BANNER, 3},         // 5
    {TXT_EXCEPTION_BANNER, 1},         // 6
    {TXT_EXC_OUT_PARAM_INIT, 1},       // 7
};

}  // namespace

// Most values of a trace are plain decimal integers: they are shown here without going through
// the expression analyser, with the same image, cut and BITIGNORE report as the analyser gives.
bool redisplay_plain_integer(std::string_view text, int code, int width, std::string& out) {
    bool reported = false;
    return plain_integer_image(text, code, width, out, reported);
}

FormatImages::FormatImages(std::string_view format)
    : FormatImages(format, evaluation_pass().keep_initial != 0) {}

// A number, or a list under an integer format. Most are plain integers.
bool FormatImages::render_number(std::string_view value, std::string& out) {
    if (rendering_.integer && starts_number(value)) {
        bool reported = false;
        if (plain_integer_image(value, rendering_.code, rendering_.width, out, reported)) return !reported;
    }
    return render_by_analyser(value, out);
}

// Lists, and numbers that are not plain integers: false, the analyser is used.
bool FormatImages::render_by_analyser(std::string_view value, std::string& out) const {
    if (value[0] == '{') {
        out = redisplay_list(value, rendering_);
    } else if (!redisplay_number(value, rendering_.integer ? TARGET_ENTIER : TARGET_REEL, rendering_.code,
                                 rendering_.width, out)) {
        out.assign(value.data(), value.size());
    }
    return false;
}

std::string format_value(std::string_view format, std::string_view value) {
    std::string image;
    FormatImages(format).show_once(value, image);
    return image;
}

namespace {

// " -> " and the found value after the initial text, under COMBINED.
[[gnu::noinline]] void combined_initial(FormatImages& images, const std::string& found, std::string& out) {
    std::string evaluated;
    images.show_once(found, evaluated);
    out += " -> ";
    out += evaluated;
}

// The initial column of one execution, with the entry of the block's value file for the
// answer's number: under EVAL a value found replaces the initial text, which is then neither
// shown nor reported on; under COMBINED it follows the text after " -> "; under NOEVAL it is
// looked up (the lookup moves on) but not shown. In line in the check of a variable.
[[gnu::always_inline]] inline void initial_image(FormatImages& images, EvaluationPass& pass,
                                                 std::string_view initial, long long trace_number, std::string& out) {
    // Most blocks have no values: once a lookup has reached the end, every later one fails.
    const std::string* found = pass.value_files[0].ended ? nullptr : find_value(pass, 1, trace_number);
    if (found && pass.va_mode == EXEC) {
        images.show_once(*found, out);
        return;
    }
    if (pass.keep_initial) {
        out.assign(initial.data(), initial.size());
    } else {
        images.show_once(initial, out);
    }
    if (found && pass.va_mode == FULL) combined_initial(images, *found, out);
}

// An execution's obtained column; without a line, the rules' absent text.
[[gnu::always_inline]] inline void show_obtained(FormatImages& images, const ColumnRules& rules,
                                                 const ExecutionAnswer& answer, std::string& out) {
    if (answer.line) return images.show(answer.obtained, out);
    switch (rules.absent) {
    case ABSENT_EMPTY: out.clear(); break;
    case ABSENT_CORRECT_VALUE: out = report_text(TXT_CORRECT_VALUE); break;
    case ABSENT_DASHES: out.assign("---"); break;
    }
}

// An execution's bounds; none without a line.
[[gnu::always_inline]] inline void show_bounds(FormatImages& images, const ColumnRules& rules,
                                               const ExecutionAnswer& answer, std::string& low, std::string& high) {
    if (!answer.line) {
        low.clear();
        high.clear();
    } else if (rules.at_least) {
        // Bounds to rewrite are taken as written, not shown: the images would keep the
        // rewritten text as the image of the high bound.
        low.assign(answer.line->eval_min.data(), answer.line->eval_min.size());
        high.assign(answer.line->eval_max.data(), answer.line->eval_max.size());
        if (low != high) high = low = " >= " + low;
    } else {
        images.show(answer.line->eval_min, low);
        images.show(answer.line->eval_max, high);
    }
}

// The two steps of fill_value_columns, which the check of a variable takes apart: the values
// of the executions, then the texts.
[[gnu::always_inline]] inline void show_answers(const EvaluationPass& pass, FormatImages& images,
                                                const ColumnRules& rules, const ExecutionAnswer& first,
                                                const ExecutionAnswer& second, VariableResult& result) {
    const bool two = pass.compare != 0;
    if (rules.bounds_first) {
        show_bounds(images, rules, first, result.eval_min, result.eval_max);
        if (two) show_bounds(images, rules, second, result.eval_min2, result.eval_max2);
        show_obtained(images, rules, first, result.obtained);
        if (two) show_obtained(images, rules, second, result.obtained2);
        return;
    }
    show_obtained(images, rules, first, result.obtained);
    show_bounds(images, rules, first, result.eval_min, result.eval_max);
    if (!two) return;
    show_obtained(images, rules, second, result.obtained2);
    show_bounds(images, rules, second, result.eval_min2, result.eval_max2);
}

[[gnu::always_inline]] inline void fill_line_texts(EvaluationPass& pass, FormatImages& images,
                                                   const ColumnRules& rules, const LineTexts& texts,
                                                   const ExecutionAnswer& first, const ExecutionAnswer& second,
                                                   VariableResult& result) {
    const bool two = pass.compare != 0;
    assign_separate_text(result.name, texts.name);
    switch (rules.initial) {
    case INITIAL_EVALUATED:
        if (two) {
            initial_column_two(pass, images, texts.initial, first.line->number, second.line->number, result.initial);
        } else {
            initial_image(images, pass, texts.initial, first.line->number, result.initial);
        }
        break;
    case INITIAL_AS_WRITTEN: assign_separate_text(result.initial, texts.initial); break;
    case INITIAL_NONE: result.initial.clear(); break;
    }
    switch (rules.expected) {
    case EXPECTED_AS_WRITTEN: assign_separate_text(result.expected, texts.expected); break;
    case EXPECTED_OR_BOUNDS: {
        assign_separate_text(result.expected, texts.expected);
        if (!result.expected.empty()) break;
        const bool one = first.line != nullptr;
        if (!one && !(two && second.line)) break;
        const std::string& low = one ? result.eval_min : result.eval_min2;
        const std::string& high = one ? result.eval_max : result.eval_max2;
        result.expected = low == high ? low : low + "<=VA<=" + high;
        break;
    }
    case EXPECTED_LOW_BOUND:
        result.expected = two && result.eval_min.empty() ? result.eval_min2 : result.eval_min;
        break;
    }
}

}  // namespace

void fill_value_columns(EvaluationPass& pass, FormatImages& images, const ColumnRules& rules, const LineTexts& texts,
                        const ExecutionAnswer& first, const ExecutionAnswer& second, VariableResult& result) {
    show_answers(pass, images, rules, first, second, result);
    fill_line_texts(pass, images, rules, texts, first, second, result);
}

void select_in_list_value(EvaluationPass& pass, std::string_view& text, std::string& element, bool is_list,
                          InListSlot slot,
                          int slot_number, int repetition_variable) {
    if (!is_list) return;
    const int language = pass.tested_language;
    // Beyond the slots the list is parsed for this use only.
    ValueList* local = nullptr;
    ValueList** kept = slot_ref(pass, slot, slot_number);
    ValueList*& target = kept ? *kept : local;
    if (slot != SLOT_TABLE_LIST || !target) {
        free_value_list(target);
        target = make_value_list(text, language);
    }
    // A test run once has its repetition variables at 0: its lists give their first value.
    int position = repetition_value(repetition_variable);
    if (position < 1) position = 1;
    element.clear();  // kept when the list is missing
    NEW_ELEMENT(target, position, element);
    text = element;
    if (local) free_value_list(local);
}

void select_in_list_value(EvaluationPass& pass, std::string& text, bool is_list, InListSlot slot, int slot_number,
                          int repetition_variable) {
    if (!is_list) return;
    std::string_view view = text;
    std::string element;
    select_in_list_value(pass, view, element, true, slot, slot_number, repetition_variable);
    text = std::move(element);
}

void release_in_lists(EvaluationPass& pass) {
    for (auto& list : pass.initial_lists) free_value_list(list);
    for (auto& list : pass.expected_lists) free_value_list(list);
    for (auto& list : pass.table_lists) free_value_list(list);
}

void eval_variable(EvaluationPass& pass) {
    pass.phase = PHASE_VARIABLE;
    synchronise_trace(pass);
    const EvaluationTrace& trace = pass.traces[0];
    const EvaluationTrace& trace2 = pass.traces[1];
    const bool two = pass.compare != 0;
    bool correct = trace.answer.correct != 0 && (!two || trace2.answer.correct != 0);
    DescriptionLine& line = pass.variable_line;  // views of pass.line
    decode_description_line(pass.line, pass.sequence, pass.tested_language, line);
    FormatImages images(line.format, pass.keep_initial != 0);
    // Every field that the line shows is set below: those of execution 2 only in two-execution runs.
    VariableResult& result = pass.variable_result;
    result.kind = VARIABLE;
    const ExecutionAnswer first{&trace.answer, trace.answer.value};
    const ExecutionAnswer second{&trace2.answer, trace2.answer.value};
    // With one execution the harness's verdict alone decides whether the line is written, and a
    // line that is not written shows no value, nor any message of their display. With two, the
    // values are shown first: the strict comparison compares them as shown, and decides.
    const bool not_significant_format = images.spec().not_significant;
    if (!two && !pass.structure.open && !line_is_written(pass, correct, not_significant_format)) {
        return;
    }
    show_answers(pass, images, kCheckColumns, first, second, result);
    if (two && strictly_different(pass, result.obtained, result.obtained2)) correct = false;
    if (two && !pass.structure.open && !line_is_written(pass, correct, not_significant_format)) {
        return;
    }
    // A line that is not written leaves the lists and the value files alone.
    if (line.expected_is_list) ++pass.expected_in_count;
    const int selector = pass.repetition_selector < 1 ? 1 : pass.repetition_selector;
    // Few values are IN lists: the others need no call.
    if (line.init_kind == 1)
        select_in_list_value(pass, line.initial, pass.initial_element, true, SLOT_INITIAL_LIST, selector, selector);
    if (line.expected_is_list)
        select_in_list_value(pass, line.expected, pass.expected_element, true, SLOT_EXPECTED_LIST, pass.expected_in_count,
                             static_cast<int>(line.list_count));
    fill_line_texts(pass, images, kCheckColumns, {line.name, line.initial, line.expected}, first, second, result);
    bool not_significant = images.spec().not_significant;
    if (pass.structure.open) {
        bool incorrect1 = trace.answer.correct == 0;
        bool incorrect2 = two && trace2.answer.correct == 0;
        // Strictly compared members differ on their raw values: the structure fails in
        // both executions and the member counts, significant or not.
        if (two && pass.compare_strict && !trace.answer.value.empty() && !trace2.answer.value.empty() &&
            trace.answer.value != trace2.answer.value) {
            incorrect1 = incorrect2 = true;
            not_significant = false;
            correct = false;
        }
        // A member joins its columns to the structure's texts and marks it where it failed;
        // its own line is written only when it counts against the test.
        structure_add_member(pass, result.initial, result.expected, incorrect1, incorrect2);
        if (correct || not_significant) {
            return;
        }
    }
    // A not-significant check is written as correct, whatever the harness found.
    result.correct = (correct || not_significant) ? 1 : 0;
    if (two) strict_compare(pass, result);
    emit_result(pass, result);
}

void set_repetition_selector(EvaluationPass& pass) {
    const std::string_view line = pass.line;
    const long long first = read_digits<7>(line, 1);  // seven digits: more than any repetition has
    if (first != 0) {
        pass.repetition_selector = ++pass.selector_counter;
        return;
    }
    // The second field: its number, after the blanks that follow the first blank.
    const std::size_t blank = line.find(' ');
    std::size_t start = blank == std::string_view::npos ? line.size() : blank + 1;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    pass.repetition_selector = static_cast<int>(read_digits<7>(line, start));
}

void check_exception(EvaluationPass& pass, std::string_view trace_line, int trace) {
    const long long code = read_digits<7>(trace_line, 1);  // seven digits: codes are small
    std::string name;
    const std::size_t blank = trace_line.find(' ');
    if (blank != std::string_view::npos) name = trim_text(trace_line.substr(blank + 1));
    const bool two = pass.compare != 0;
    const ElementBlock* block = pass.block;

    VariableResult result;
    result.kind = EXCEPTION;
    const auto not_implemented = [&] {
        result.name = report_text(TXT_WARNING_ARROW) + std::string(trace_line) + report_text(TXT_NOT_IMPLEMENTED);
        result.correct = 0;
    };
    if (two && trace == 1 && block && block->exception_code2 != -1 && (code == 5 || code == 6)) {
        return;  // the line of trace 2 reports this check for both executions
    }
    if (two && trace == 2) {
        if (code >= 0 && code <= 6) {
            const ExceptionRow& row = kExceptionRows[code];
            result.name = report_text(row.name);
            if (code == 5 || code == 6) {
                const auto shown = [](int c) -> std::string {
                    if (c == 6) return report_text(TXT_RAISED);
                    if (c == 5) return report_text(TXT_NOT_RAISED);
                    return std::string();
                };
                result.expected = name;
                result.obtained = shown(block ? block->exception_code1 : -1);
                result.obtained2 = shown(block ? block->exception_code2 : -1);
                result.correct = block && block->exception_code1 == 6 && block->exception_code2 == 6 ? 1 : 0;
            } else {
                if (code != 0) result.obtained2 = report_text(TXT_RAISED);
                result.correct = 0;
            }
        } else {
            not_implemented();
        }
        strict_compare(pass, result);
    } else if (code >= 0 && code <= 7) {
        const ExceptionRow& row = kExceptionRows[code];
        result.name = report_text(row.name);
        if (code == 5 || code == 6) result.expected = name;
        switch (row.obtained) {
        case 1: result.obtained = report_text(TXT_RAISED); break;
        case 2: result.obtained = name.empty() ? report_text(TXT_RAISED) : name; break;
        case 3: result.obtained = report_text(TXT_NOT_RAISED); break;
        default: break;
        }
        result.correct = code == 6 ? 1 : 0;
    } else {
        not_implemented();
    }
    if (!line_is_written(pass, result.correct != 0, false)) return;
    emit_result(pass, result);
}

}  // namespace vorne
