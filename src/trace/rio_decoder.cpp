#include "trace/rio_decoder.h"

#include "description/plain_fields.h"
#include "description/tdc_reader.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"
#include "support/text.h"

#include <algorithm>

namespace vorne {

namespace {

RioDecoderContext& context_instance() { return run_context<RioDecoderContext>(); }

// Y item texts by message language: FR, FA, GB.
struct ItemText {
    char mark;
    const char* texts[3];
};
constexpr ItemText kItemTexts[] = {
    {'!', {"ELEMENT NON ATTENDU", "ELEMENT .ATTENDU", "NOT EXPECTED ITEM"}},
    {'#', {"ELEMENT ERRONE", "ELEMENT ERRONE", "BAD ITEM"}},
    {'?', {"ELEMENT ATTENDU", "ELEMENT ATTENDU", "EXPECTED ITEM"}},
};

// Callers rely on this not returning: they go on to use the positions they have just tested.
[[noreturn]] void syntax_error(std::string_view line) { msg_fatal("STXERRRIO", line); }

// "<digits> <rest>" after the kind letter: the number, and the text after the space.
// The digits are read in the pass that looks for the space.
[[gnu::always_inline]] inline void number_and_rest(std::string_view line, long long& number, std::string_view& rest) {
    const DigitRun digits = read_digit_run(line, 1);
    std::size_t space = digits.end;
    while (space < line.size() && line[space] != ' ') ++space;
    if (digits.end == 1 || space == line.size()) syntax_error(line);
    number = digits.value;
    rest = line.substr(space + 1);
}

void store_index_prefix(std::string_view prefix, long long sequence, int trace) {
    RioIndexList* list = context_instance().index_lists[trace == 2 ? 1 : 0];
    if (!list) return;
    list->indices.clear();
    bool negative = false;
    for (std::size_t i = 0; i < prefix.size();) {
        if (is_digit(prefix[i])) {
            const DigitRun index = read_digit_run(prefix, i);
            i = index.end;
            list->indices.push_back(negative ? -index.value : index.value);
            negative = false;
        } else {
            negative = prefix[i] == '-';
            ++i;
        }
    }
    list->count = static_cast<int>(list->indices.size());
    list->sequence_number = sequence;
}

// cut_text into a string kept from line to line, so that it allocates only when it grows;
// cleared and appended, as the library's assign pays for an overlap check not needed here.
void assign_cut(std::string& target, std::string_view text) {
    target.clear();
    target.append(text.data(), std::min(text.size(), kTextMax));
}

// The full split of a field with quotes or brackets; its outputs are kept from line to line.
struct SplitBuffers {
    std::string before, after;
};

// with_texts false: the value and the bounds are checked as they are read, but not kept
// (except the value of a K line, which gives its index prefix).
void decode_check_line(std::string_view line, int trace, RioLine& out, bool with_texts) {
    std::string_view rest;
    number_and_rest(line, out.number, rest);
    // Two buffers, because on a K line the second split reads a view of index_split.after, which
    // its own outputs must not overwrite.
    static SplitBuffers index_split, value_split;
    if (out.kind == 'K') {
        split_top_level(rest, "!", index_split.before, index_split.after, run_language_index());
        // The index prefix with its "!" leads the value; the rest is split after it.
        out.value_text.assign(trimmed_view(index_split.before));
        out.value_text.push_back('!');
        store_index_prefix(out.value_text, out.number, trace);
        rest = trimmed_view(index_split.after);
    }
    std::string_view value, remaining;
    if (!plain_split(rest, " \t", value, remaining)) {
        if (!split_top_level(rest, " \t", value_split.before, value_split.after, run_language_index()))
            syntax_error(line);
        // These views point into value_split and hold until the next split, so whatever the
        // RioLine keeps is copied below.
        value = value_split.before;
        remaining = value_split.after;
    }
    // Appended, as a K line already has its prefix here: "K3 1,2 ! 600 RA=T" builds "1,2!600". For
    // the other kinds the string was cleared at the start of the decode.
    if (with_texts || out.kind == 'K') {
        out.value_text.append(trimmed_view(value));
        if (out.value_text.size() > kTextMax) out.value_text.resize(kTextMax);
    }
    if (out.kind == 'Y' && with_texts) {
        const std::string_view trimmed = trimmed_view(out.value_text);
        const int lang = context_instance().message_language;
        // The mark replaces the whole value; a value with none of the marks stays, and a language
        // out of range takes the GB text. The loop must end after the assignment, since trimmed is
        // a view of the string just rewritten.
        for (const ItemText& item : kItemTexts) {
            if (!trimmed.empty() && trimmed[0] == item.mark) {
                out.value_text = item.texts[lang >= 0 && lang <= 2 ? lang : 2];
                break;
            }
        }
    }
    // Set after the last change to value_text, which may move its buffer.
    out.value = out.value_text;
    std::size_t ra = find_in_field(remaining, "RA=");
    if (ra == std::string_view::npos) syntax_error(line);
    std::string_view flag = trimmed_view(remaining.substr(ra + 3));
    if (!flag.empty() && flag[0] == 'F') out.correct = 0;
    else if (!flag.empty() && flag[0] == 'T') out.correct = 1;
    else syntax_error(line);
    // A line without "MI=" ends here with empty bounds, but "MI=" without "MA=" is fatal. Both are
    // tested before with_texts is, so that a verdict reader gets the same errors.
    std::size_t mi = find_in_field(remaining, "MI=", ra + 3);
    if (mi == std::string_view::npos) return;
    std::size_t ma = find_in_field(remaining, "MA=", mi + 3);
    if (ma == std::string_view::npos) syntax_error(line);
    if (!with_texts) return;
    // With "RA=T MI=600 MA=601", mi is 5 and ma 12: four characters from index 8, trimmed to
    // "600".
    assign_cut(out.min_text, trimmed_view(remaining.substr(mi + 3, ma - mi - 3)));
    assign_cut(out.max_text, trimmed_view(remaining.substr(ma + 3)));
    out.eval_min = out.min_text;
    out.eval_max = out.max_text;
}

}  // namespace

void decode_rio_line_in_full(std::string_view line, int trace, RioLine& out, bool with_texts) {
    clear_rio_line(out);
    if (line.empty()) {
        msg_warning("UNKNOWLIN", error_parameter("DECRIO2 : empty line, not handled", nullptr));
        return;
    }
    out.kind = line[0];
    switch (out.kind) {
    case 'V': case 'A': case 'X': case 'Y': case 'K':
        decode_check_line(line, trace, out, with_texts);
        break;
    case 'G': case 'L': case 'M': case 'Z': {
        std::string_view rest;
        number_and_rest(line, out.number, rest);
        if (with_texts) assign_cut(out.value_text, trimmed_view(rest));
        out.value = out.value_text;
        break;
    }
    case 'O': case 'T': case 'W':
        // No space is required here, and what follows the digits is ignored.
        if (line.size() < 2 || !is_digit(line[1])) syntax_error(line);
        out.number = read_digits(line, 1);
        break;
    case 'B':
        if (line.size() >= 2 && is_digit(line[1])) out.number = read_digits(line, 1);
        break;
    case 'C': case 'D': case 'H': case 'J': case 'N': case 'R':
        break;
    default:
        msg_warning("UNKNOWLIN", error_parameter("DECRIO2 - unknown type of line : %1", nullptr)
                                     .arg(QString::fromLatin1(&out.kind, 1)));
        break;
    }
}

RioDecoderContext& rio_decoder_context() { return context_instance(); }

// The list stays the caller's and must outlive its attachment, as each K line decoded for that
// trace writes to it.
void set_index_list(int trace, RioIndexList* list) {
    context_instance().index_lists[trace == 2 ? 1 : 0] = list;
}

void clear_rio_line(RioLine& line) {
    line.kind = ' ';
    line.number = 0;
    line.value = line.eval_min = line.eval_max = std::string_view();
    line.value_text.clear();
    line.min_text.clear();
    line.max_text.clear();
    // A line that carries no verdict, such as a T line, thus does not count as a failure in the
    // walks, which test for 0.
    line.correct = 1;
}

namespace {

// A view of the copy: of to's buffer where it was of from's.
std::string_view repointed(std::string_view text, const std::string& from, const std::string& to) {
    // Comparing the starts is enough, as the full decode makes its views from the start of a
    // buffer. A view of the decoded line is returned unchanged and still depends on that line.
    if (text.data() != from.data()) return text;
    return std::string_view(to.data(), text.size());
}

}  // namespace

RioLine& RioLine::operator=(const RioLine& other) {
    if (this == &other) return *this;
    kind = other.kind;
    number = other.number;
    correct = other.correct;
    // The strings come before the views, which need the final addresses of the copied buffers.
    value_text = other.value_text;
    min_text = other.min_text;
    max_text = other.max_text;
    value = repointed(other.value, other.value_text, value_text);
    eval_min = repointed(other.eval_min, other.min_text, min_text);
    eval_max = repointed(other.eval_max, other.max_text, max_text);
    return *this;
}

}  // namespace vorne
