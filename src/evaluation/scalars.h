// Scalar checks: variable lines, value re-display by format, the initial-value column,
// IN-list selection, repetition selectors and exception lines.
#pragma once

#include <string>
#include <string_view>

namespace vorne {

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
    int width = 0;
    for (std::size_t i = 2; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        if (width < 100000) width = width * 10 + (format[i] - '0');
    }
    spec.width = width;
    return spec;
}

// How a format letter shows its value: target kind, image code and the width passed.
struct Rendering {
    bool integer = true;
    int code = 1;
    int width = 0;
};

// The values of one check shown under its format. The format is read once, and a value equal
// to one already shown takes its image again, unless showing it could have issued a message
// (a warning is then issued again, as often as the value is shown) or used the analyser.
class FormatImages {
public:
    explicit FormatImages(std::string_view format);
    const FormatSpec& spec() const { return spec_; }
    // Same image and side effects as format_value(format, value). The value and out are
    // remembered, not copied: both must stay as they are while these images are in use.
    void show(std::string_view value, std::string& out);
    // The same for a value or an out that does not last: nothing is remembered.
    void show_once(std::string_view value, std::string& out);

private:
    bool reused(std::string_view value, std::string& out);
    bool render(std::string_view value, std::string& out);
    bool render_by_analyser(std::string_view value, std::string& out) const;

    FormatSpec spec_;
    Rendering rendering_;
    bool renders_ = false;  // the format letter re-displays numbers
    bool* not_significant_;  // the pass's flag, set by every value shown
    std::string_view last_text_;
    const std::string* last_image_ = nullptr;  // the image of last_text_, when it may be reused
};

// Re-displays a value in the base and width of a format; sets or clears the pass's
// not-significant flag from the format (left alone for an empty value).
std::string format_value(std::string_view format, std::string_view value);

// A plain decimal integer text ("-12", "255") shown in an image code and width, exactly as
// the expression analyser shows it; false for any other text (the analyser is used then).
bool redisplay_plain_integer(std::string_view text, int code, int width, std::string& out);

// Initial-value column of one execution by display mode, with the value-file lookup.
void initial_column(FormatImages& images, std::string_view initial, long long trace_number, std::string& out);

enum InListSlot { SLOT_INITIAL_LIST, SLOT_EXPECTED_LIST, SLOT_TABLE_LIST };
// Replaces the text by the element chosen by the repetition variable (1-based) when it is an IN list.
void select_in_list_value(std::string& text, bool is_list, InListSlot slot, int slot_number,
                          int repetition_variable);
// The same for a view: the chosen element goes into element, which text then shows.
void select_in_list_value(std::string_view& text, std::string& element, bool is_list, InListSlot slot,
                          int slot_number, int repetition_variable);
void release_in_lists();

void eval_variable();
void set_repetition_selector();
// A trace W line met by the synchronisation (trace 1 or 2).
void check_exception(std::string_view trace_line, int trace);

}  // namespace vorne
