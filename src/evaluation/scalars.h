// Scalar checks: variable lines, value re-display by format, the initial-value column,
// IN-list selection, repetition selectors and exception lines.
#pragma once

#include "support/digits.h"
#include "support/short_text.h"

#include <cstring>
#include <string>
#include <string_view>

namespace vorne {

struct EvaluationPass;
struct RioLine;
struct VariableResult;

// The parts of a display format: significance mark, letter, width.
struct FormatSpec {
    bool not_significant = false;
    char letter = 0;  // upper case; 0 when absent
    int width = 0;
};
// In line: every check reads its format.
inline FormatSpec parse_format(std::string_view format) {
    FormatSpec spec;
    if (format.empty()) return spec;
    spec.not_significant = format[0] == 'N' || format[0] == 'n';
    if (format.size() < 2) return spec;
    char letter = format[1];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    spec.letter = letter;
    spec.width = static_cast<int>(read_digits<6>(format, 2));  // six digits: wider than any line
    return spec;
}

// assign_text for a text that does not lie in out: most texts of a check are no longer than
// the string kept for them, and are written over it without testing for an overlap.
[[gnu::always_inline]] inline void assign_separate_text(std::string& out, std::string_view text) {
    const std::size_t n = text.size();
    if (n > out.size()) return assign_text(out, text);
    if (n <= 16) {
        copy_short(&out[0], text.data(), n);
    } else {
        std::memcpy(&out[0], text.data(), n);
    }
    out.erase(n);
}

// How a format letter shows its value: target kind, image code and the width passed.
struct Rendering {
    bool integer = true;
    int code = 1;
    int width = 0;
};
// False for the letters that show a value as it is written.
inline bool rendering_of(const FormatSpec& spec, bool keep_initial, Rendering& out) {
    switch (spec.letter) {
    case 'B': out = {true, keep_initial ? 2 : 7, spec.width}; return true;
    case 'D': out = {true, 1, -spec.width}; return true;
    case 'E': out = {false, 5, spec.width}; return true;
    case 'F': out = {false, 4, spec.width}; return true;
    case 'H': out = {true, keep_initial ? 0 : 8, spec.width}; return true;
    case 'U': out = {true, 3, spec.width}; return true;
    default: return false;
    }
}

// The values of one check shown under its format. The format is read once, and a value equal
// to one already shown takes its image again, unless showing it could have issued a message
// (a warning is then issued again, as often as the value is shown) or used the analyser.
// In line up to the rendering of a new value: a check shows most of its values again.
class FormatImages {
public:
    // With the settings of the pass.
    explicit FormatImages(std::string_view format);
    // keep_initial as the pass has it.
    FormatImages(std::string_view format, bool keep_initial) : spec_(parse_format(format)) {
        renders_ = rendering_of(spec_, keep_initial, rendering_);
    }
    const FormatSpec& spec() const { return spec_; }
    // A digit, or a minus and a digit: the values that a rendering format re-displays.
    static bool starts_number(std::string_view text) {
        if (text.empty()) return false;
        if (text[0] >= '0' && text[0] <= '9') return true;
        return text.size() > 1 && text[0] == '-' && text[1] >= '0' && text[1] <= '9';
    }
    // Same image and side effects as format_value(format, value). The value and out are
    // remembered, not copied: both must stay as they are while these images are in use.
    [[gnu::always_inline]] void show(std::string_view value, std::string& out) {
        if (reused(value, out)) return;
        if (render(value, out)) {
            last_text_ = value;
            last_image_ = &out;
        }
    }
    // The same for a value or an out that does not last: nothing is remembered.
    [[gnu::always_inline]] void show_once(std::string_view value, std::string& out) {
        if (!reused(value, out)) render(value, out);
    }

private:
    // The empty value and a value already shown; otherwise out is about to be rendered into.
    [[gnu::always_inline]] bool reused(std::string_view value, std::string& out) {
        if (value.empty()) {
            out.clear();
            return true;
        }
        if (last_image_ && same_text(value, last_text_)) {
            if (&out != last_image_) assign_separate_text(out, *last_image_);
            return true;
        }
        if (&out == last_image_) last_image_ = nullptr;
        return false;
    }
    // True when the image came without message and without the analyser. A value that is no
    // number, nor a list under an integer format, is shown as it is written: in line, the
    // numbers out of line.
    [[gnu::always_inline]] bool render(std::string_view value, std::string& out) {
        if (renders_ && (starts_number(value) || (value[0] == '{' && rendering_.integer)))
            return render_number(value, out);
        assign_text(out, value);
        return true;
    }
    bool render_number(std::string_view value, std::string& out);
    bool render_by_analyser(std::string_view value, std::string& out) const;

    FormatSpec spec_;
    Rendering rendering_;
    bool renders_ = false;  // the format letter re-displays numbers
    std::string_view last_text_;
    const std::string* last_image_ = nullptr;  // the image of last_text_, when it may be reused
};

// Re-displays a value in the base and width of a format; sets or clears the pass's
// not-significant flag from the format (left alone for an empty value).
std::string format_value(std::string_view format, std::string_view value);

// A plain decimal integer text ("-12", "255") shown in an image code and width, exactly as
// the expression analyser shows it; false for any other text (the analyser is used then).
bool redisplay_plain_integer(std::string_view text, int code, int width, std::string& out);

// ---- The value columns of a result line, for one or two executions

// One execution's side of a result line.
struct ExecutionAnswer {
    const RioLine* line = nullptr;  // its answer; null when the execution has no line for the check
    std::string_view obtained;      // the obtained value: the answer's, or (element by index list) its part after the list
};

// The texts of a result line that come from the description, or from the element named.
struct LineTexts {
    std::string_view name;
    std::string_view initial;
    std::string_view expected;
};

enum InitialColumn : unsigned char {
    INITIAL_EVALUATED,   // by display mode, with the value files of the block
    INITIAL_AS_WRITTEN,  // the text as it stands
    INITIAL_NONE,
};
enum ExpectedColumn : unsigned char {
    EXPECTED_AS_WRITTEN,
    EXPECTED_OR_BOUNDS,  // as written or, when there is none, the bounds of the first execution with a line
    EXPECTED_LOW_BOUND,  // the low bound of execution 1, or of execution 2 when it has none
};
enum AbsentSide : unsigned char {
    ABSENT_EMPTY,
    ABSENT_CORRECT_VALUE,  // the "correct value" text
    ABSENT_DASHES,         // "---"
};

// What differs between the result lines that show values.
struct ColumnRules {
    InitialColumn initial;
    ExpectedColumn expected;
    bool bounds_first;  // the bounds of both executions are shown before the obtained values
    bool at_least;      // different bounds mean at least the low one: both read " >= " and the low one
    AbsentSide absent;  // the obtained column of an execution without a line (which shows no bounds)
};

// One row per kind of line, and why they differ:
// - a V, A or N check: its initial value is the one the harness evaluated into the value files,
//   looked up by the answer's number; an answer is never missing (a missing one is synthesised);
// - an incorrect element: it has no number of its own in the value files, so its part of the
//   array's initial text stands as written; named by index list it has no expected text, and
//   shows what the harness evaluated; the harness writes lines for incorrect elements only, so
//   an execution without one found the element correct;
// - a stub parameter: it has no initial value, and its expected value is what the harness
//   evaluated, its low bound; an execution whose call lacks the parameter shows dashes;
// - the number of calls of a stub: the same, with bounds that may leave the count open upwards.
//                                               initial             expected             bounds first  at least  absent
inline constexpr ColumnRules kCheckColumns     = {INITIAL_EVALUATED,  EXPECTED_AS_WRITTEN, false,        false,    ABSENT_EMPTY};
inline constexpr ColumnRules kElementColumns   = {INITIAL_AS_WRITTEN, EXPECTED_OR_BOUNDS,  false,        false,    ABSENT_CORRECT_VALUE};
inline constexpr ColumnRules kStubColumns      = {INITIAL_NONE,       EXPECTED_LOW_BOUND,  true,         false,    ABSENT_DASHES};
inline constexpr ColumnRules kCallCountColumns = {INITIAL_NONE,       EXPECTED_LOW_BOUND,  true,         true,     ABSENT_DASHES};

// Fills name, initial and expected, and obtained, eval_min and eval_max of execution 1 and, in
// two-execution runs, of execution 2. The values are shown through images in the order of the
// rules, which is the order of their messages; the texts are taken as they are, within a
// field's limit.
void fill_value_columns(EvaluationPass& pass, FormatImages& images, const ColumnRules& rules, const LineTexts& texts,
                        const ExecutionAnswer& first, const ExecutionAnswer& second, VariableResult& result);

enum InListSlot { SLOT_INITIAL_LIST, SLOT_EXPECTED_LIST, SLOT_TABLE_LIST };
// Replaces the text by the element chosen by the repetition variable (1-based) when it is an IN list.
void select_in_list_value(EvaluationPass& pass, std::string& text, bool is_list, InListSlot slot, int slot_number,
                          int repetition_variable);
// The same for a view: the chosen element goes into element, which text then shows.
void select_in_list_value(EvaluationPass& pass, std::string_view& text, std::string& element, bool is_list, InListSlot slot,
                          int slot_number, int repetition_variable);
void release_in_lists(EvaluationPass& pass);

void eval_variable(EvaluationPass& pass);
void set_repetition_selector(EvaluationPass& pass);
// A trace W line met by the synchronisation (trace 1 or 2).
void check_exception(EvaluationPass& pass, std::string_view trace_line, int trace);

}  // namespace vorne
