#include "support/text.h"

#include "messages/reporter.h"
#include "support/digits.h"
#include "support/languages.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace vorne {

namespace {

constexpr int kAda = LANGUAGE_ADA;

bool c_escapes(int language) { return language == LANGUAGE_C || language == LANGUAGE_CPP; }

char closer_of(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

bool is_opening_bracket(char c) { return c == '(' || c == '[' || c == '{'; }
bool is_closing_bracket(char c) { return c == ')' || c == ']' || c == '}'; }

// A quote, a bracket or Ada's percent: a character that may open or close a level.
bool may_nest(char c) {
    switch (c) {
    case '"': case '\'': case '%': case '(': case ')': case '[': case ']': case '{': case '}': return true;
    default: return false;
    }
}

bool at(std::string_view t, std::size_t i, char c) { return i < t.size() && t[i] == c; }

// Separator and stop sets hold a few characters: a loop is cheaper than a memchr call.
bool in_set(std::string_view set, char c) {
    for (char s : set)
        if (s == c) return true;
    return false;
}

// Ada: the tick at i starts a character literal ('x', three characters) unless it is the
// tick of a qualified expression whose operand is a character literal, as in T'('x').
bool ada_character_literal(std::string_view t, std::size_t i) {
    if (!at(t, i + 2, '\'')) return false;
    return !(t[i + 1] == '(' && at(t, i + 4, '\'') && at(t, i + 5, ')'));
}

// Ada: "%" delimits a string, except after a digit and as the last character at top level.
bool ada_percent_opens(std::string_view t, std::size_t i, bool top_level) {
    if (i > 0 && is_digit(t[i - 1])) return false;
    return !(top_level && i + 1 == t.size());
}

// The quote that opens a literal at i ('"', '\'' or '%'), or 0. An Ada character literal is
// not reported here: callers take its three characters as one unit.
char literal_opened(std::string_view t, std::size_t i, int language, bool top_level) {
    const char c = t[i];
    if (c == '"') return '"';
    if (c == '\'' && language != kAda) return '\'';
    if (c == '%' && language == kAda && ada_percent_opens(t, i, top_level)) return '%';
    return 0;
}

// Inside a literal closed by quote: the number of characters that belong together at i
// (2 for a C escape of the quote or of a backslash).
std::size_t escape_width(std::string_view t, std::size_t i, char quote, int language) {
    if (c_escapes(language) && t[i] == '\\' && (at(t, i + 1, quote) || at(t, i + 1, '\\'))) return 2;
    return 1;
}

void report_unbalanced(std::string_view text) {
    msg_report(MessageSeverity::ERROR, "ERRPARENT", text);
}

void report_not_a_number(std::string_view text) {
    msg_report(MessageSeverity::INTERNAL, "TRFSTRINT", text);
}

// The text of a number: trimmed and cut at its first blank.
std::string_view number_word(std::string_view text) {
    std::size_t first = 0;
    std::size_t length = 0;
    blank_bounds(text, first, length);
    std::string_view word = text.substr(first, length);
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (is_blank(word[i])) return word.substr(0, i);
    }
    return word;
}

bool hexadecimal_word(std::string_view word) {
    return !word.empty() && (word.back() == 'H' || word.back() == 'h');
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double power_of_ten(int n) {
    if (n >= 0 && n <= 22) return kPowersOfTen[n];
    return std::pow(10.0, n);
}

void append_unsigned(std::string& out, unsigned long long value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Guards the outputs of the splitters against an input that lies inside one of them.
struct StableText {
    std::string copy;
    std::string_view text;
    StableText(std::string_view t, const std::string& a, const std::string& b) : text(t) {
        if (points_into(t, a) || points_into(t, b)) {
            copy.assign(t);
            text = copy;
        }
    }
};

}  // namespace

bool is_identifier_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '_' || c == '$';
}

std::string trim_text(std::string_view text) {
    std::size_t first = 0;
    std::size_t length = 0;
    blank_bounds(text, first, length);
    return std::string(text.substr(first, length));
}

std::string sub_text(std::string_view text, std::size_t start_1based, std::size_t length) {
    const std::size_t start = start_1based == 0 ? 0 : start_1based - 1;
    if (start >= text.size()) return std::string();
    return std::string(text.substr(start, length));
}

std::string pad_to(std::string_view text, std::size_t width, char fill) {
    std::string out(text.substr(0, width));
    out.resize(width, fill);
    return out;
}

long find_text(std::string_view text, std::string_view pattern) {
    if (text.empty()) return -1;
    const std::size_t position = text.find(pattern);
    return position == std::string_view::npos ? -1 : static_cast<long>(position);
}

int split_at(std::string_view text, std::string_view separator, std::string& before, std::string& after) {
    const StableText stable(text, before, after);
    const std::string_view t = stable.text;
    const std::size_t position = t.find(separator);
    if (position == std::string_view::npos) {
        before.clear();
        after.assign(t);
        return 0;
    }
    before.assign(t.substr(0, position));
    after.assign(t.substr(position + separator.size()));
    return 1;
}

int split_top_level(std::string_view text, std::string_view separators, std::string& before,
                    std::string& after, int language) {
    const StableText stable(text, before, after);
    std::size_t first = 0;
    std::size_t length = 0;
    blank_bounds(stable.text, first, length);
    const std::string_view t = stable.text.substr(first, length);

    before.clear();
    after.clear();
    // Open levels, innermost last: an opening bracket or the quote of a literal. A std::string
    // holds a few levels without allocating and any deeper nesting without a limit.
    std::string open;
    int result = 1;
    std::size_t run = 0;  // start of the characters not yet appended to before
    auto flush = [&](std::size_t end) { before.append(t.substr(run, end - run)); };

    std::size_t i = 0;
    while (i < t.size()) {
        if (open.empty()) {
            // Characters that neither separate nor open or close anything go by in one run.
            while (i < t.size() && !may_nest(t[i]) && !in_set(separators, t[i])) ++i;
            if (i == t.size()) break;
        }
        const char c = t[i];
        const char innermost = open.empty() ? 0 : open.back();
        if (innermost == '"' || innermost == '\'' || innermost == '%') {
            if (c == innermost) {
                open.pop_back();
                ++i;
            } else {
                i += escape_width(t, i, innermost, language);
            }
            continue;
        }
        if (open.empty() && in_set(separators, c)) {
            flush(i);
            after.assign(t.substr(i + 1));
            return result;
        }
        if (c == '\'' && language == kAda) {
            i += ada_character_literal(t, i) ? 3 : 1;
            continue;
        }
        if (const char quote = literal_opened(t, i, language, open.empty())) {
            open.push_back(quote);
        } else if (is_opening_bracket(c)) {
            open.push_back(c);
        } else if (is_closing_bracket(c)) {
            if (!open.empty() && closer_of(innermost) == c) {
                open.pop_back();
            } else {
                report_unbalanced(t);
                result = 0;
                flush(i);
                run = i + 1;
            }
        }
        ++i;
    }
    flush(std::min(i, t.size()));
    if (!open.empty()) {
        report_unbalanced(t);
        result = 0;
    }
    return result;
}

long find_top_level(std::string_view text, std::string_view stops, int language) {
    std::string closers;  // closing characters of the open groups, innermost last
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (closers.empty() && in_set(stops, c)) return static_cast<long>(i);
        if (c == '\'' && language == kAda) {
            i += ada_character_literal(text, i) ? 3 : 1;
            continue;
        }
        if (const char quote = literal_opened(text, i, language, closers.empty())) {
            ++i;
            while (i < text.size() && text[i] != quote) i += escape_width(text, i, quote, language);
            if (i >= text.size()) return -1;
        } else if (is_opening_bracket(c)) {
            closers.push_back(closer_of(c));
        } else if (!closers.empty() && c == closers.back()) {
            closers.pop_back();
        }
        ++i;
    }
    return -1;
}

std::string compact_blanks(std::string_view text, int language) {
    std::string out;
    out.reserve(text.size());
    char literal = 0;  // quote of the literal being copied, 0 outside literals
    const bool c_rules = c_escapes(language);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            out.push_back(c);
            std::size_t backslashes = 0;
            while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
            const bool in_character_literal = literal && i > 0 && text[i - 1] == '\'' && at(text, i + 1, '\'');
            const bool escaped = c_rules && backslashes % 2 == 1;
            if (literal != '\'' && !in_character_literal && !escaped) literal = literal ? 0 : '"';
            ++i;
        } else if (c == '\'') {
            if (literal == '"') {
                out.push_back(c);
                ++i;
            } else if (c_rules && text.substr(i, 4) == "'\\''") {
                out.append("'\\''");
                i += 4;
            } else if (!c_rules && text.substr(i, 3) == "'''") {
                out.append("'''");
                i += 3;
            } else {
                out.push_back(c);
                const bool attribute_tick = language == kAda && !literal && !ada_character_literal(text, i);
                if (!attribute_tick) literal = literal ? 0 : '\'';
                ++i;
            }
        } else if (is_blank(c) && !literal) {
            const bool keep = !out.empty() && is_identifier_char(out.back()) && i + 1 < text.size() &&
                              is_identifier_char(text[i + 1]);
            if (keep) out.push_back(c);
            ++i;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

void to_upper(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

int is_separator_char(char c) { return is_identifier_char(c) ? 0 : 1; }

long long text_to_int(std::string_view text) {
    const std::string_view word = number_word(text);
    if (word.empty() || !is_digit(word[0])) {
        report_not_a_number(text);
        return 0;
    }
    if (hexadecimal_word(word)) return read_saturated_digits(word.substr(0, word.size() - 1), 16);
    return read_saturated_digits(word, 10);
}

double text_to_real(std::string_view text, int& decimals) {
    decimals = 0;
    const std::string_view word = number_word(text);
    if (word.empty() || !is_digit(word[0])) {
        report_not_a_number(text);
        return 0.0;
    }
    if (hexadecimal_word(word)) return static_cast<double>(read_saturated_digits(word.substr(0, word.size() - 1), 16));

    // Digits past the precision of a double only move the decimal exponent, so that no run of
    // digits can make the value infinite or the quotient undefined, nor pile up rounding errors.
    double value = 0.0;
    long long exponent = 0;
    long long fraction_digits = 0;
    bool fraction = false;
    for (char c : word) {
        if (!fraction && (c == '.' || c == ',')) {
            fraction = true;
            continue;
        }
        if (!is_digit(c)) break;
        if (fraction) ++fraction_digits;
        if (value < 1e17) {
            value = value * 10 + (c - '0');
            if (fraction) --exponent;
        } else if (!fraction) {
            ++exponent;
        }
    }
    decimals = static_cast<int>(std::min<long long>(fraction_digits, INT_MAX));
    if (exponent >= 0) {
        const double scaled = value * power_of_ten(static_cast<int>(std::min<long long>(exponent, 400)));
        return std::isfinite(scaled) ? scaled : std::numeric_limits<double>::max();
    }
    // In steps, so that a long fraction of significant digits does not divide by infinity.
    long long down = -exponent;
    while (down > 300 && value != 0.0) {
        value /= 1e300;
        down -= 300;
    }
    return value / power_of_ten(static_cast<int>(std::min<long long>(down, 400)));
}

std::string int_to_text(long long value, int base_index) {
    std::string out;
    if (base_index != 0 && base_index != 2) {
        if (value < 0) out.push_back('-');
        // The magnitude of the most negative value does not fit a long long.
        append_unsigned(out, value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value));
        return out;
    }
    const int base = base_index == 0 ? 16 : 2;
    char digits[72];
    int count = 0;
    long long rest = value;
    for (;;) {
        long long digit = rest % base;
        rest /= base;
        if (digit < 0) {  // floor division, so that a negative value gives its complement digits
            digit += base;
            rest -= 1;
        }
        digits[count++] = "0123456789ABCDEF"[digit];
        // A negative value stops at a whole group of 8 digits whose top digit shows the sign.
        if (rest == 0 || (rest == -1 && count % 8 == 0 && digit >= base / 2)) break;
    }
    if (digits[count - 1] > '9') out.push_back('0');
    while (count > 0) out.push_back(digits[--count]);
    out.push_back(base == 16 ? 'H' : 'B');
    return out;
}

std::string real_to_text(double value, int decimals) {
    if (std::isnan(value)) value = 0.0;
    const bool negative = value < 0;
    if (negative) value = -value;
    if (value > std::numeric_limits<double>::max()) value = std::numeric_limits<double>::max();
    const int d = static_cast<int>(std::clamp<long long>(decimals, 0, static_cast<long long>(kLineMax)));
    value += 0.5 / power_of_ten(std::min(d, 400));
    const double whole = std::floor(value);
    // Laid out in one buffer and copied once: sign, up to 309 whole digits, point, 18 decimals.
    char text[400];
    char* const end = text + sizeof text;
    char* p = text;
    if (negative) *p++ = '-';
    p = whole < 1e19 ? std::to_chars(p, end, static_cast<unsigned long long>(whole)).ptr
                     : std::to_chars(p, end, whole, std::chars_format::fixed, 0).ptr;
    // A double carries no more than 17 significant digits: later decimals are written as 0.
    const int computed = std::min(d, 18);
    if (d > 0) {
        *p++ = '.';
        const double limit = kPowersOfTen[computed];
        double scaled = std::trunc((value - whole) * limit);
        if (scaled >= limit) scaled = limit - 1;
        char digits[24];
        const auto digits_end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(scaled)).ptr;
        p = std::fill_n(p, computed - (digits_end - digits), '0');
        p = std::copy(digits, digits_end, p);
    }
    std::string out(text, p);
    out.append(static_cast<std::size_t>(d - computed), '0');
    return out;
}

std::string u64_to_text(std::uint64_t value) {
    std::string out;
    append_unsigned(out, value);
    return out;
}

namespace {

std::string_view trim_view(std::string_view text) {
    std::size_t first = 0;
    std::size_t length = 0;
    blank_bounds(text, first, length);
    return text.substr(first, length);
}

// The first comma outside brackets of a text in which split_top_level meets nothing but
// brackets that close in order up to there (or to the end when there is no such comma): there
// it cuts without a message. False for any other text.
bool plain_cut(std::string_view text, std::size_t& comma) {
    char closers[64];
    std::size_t depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && depth == 0) {
            comma = i;
            return true;
        }
        if (c == '"' || c == '\'' || c == '%') return false;
        if (is_opening_bracket(c)) {
            if (depth == sizeof closers) return false;
            closers[depth++] = closer_of(c);
        } else if (is_closing_bracket(c)) {
            if (depth == 0 || closers[depth - 1] != c) return false;
            --depth;
        }
    }
    comma = std::string_view::npos;
    return depth == 0;
}

// Where the walk over a list stopped: the last element read and the count read (at most n).
struct ListElement {
    std::string_view value;
    int count = 0;
};

// The walk of list_value on views of the list, as long as each element is cut plainly: the
// general walk copies the rest of the list at each element, which makes long lists quadratic.
// False, with nothing reported, at the first element that is not.
bool plain_element(std::string_view rest, int n, ListElement& found) {
    while (found.count < n && !rest.empty()) {
        if (rest.front() == ',') {
            found.value = std::string_view();
            rest.remove_prefix(1);
        } else {
            const std::string_view t = trim_view(rest);
            std::size_t comma = 0;
            if (!plain_cut(t, comma)) return false;
            found.value = t.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view() : t.substr(comma + 1);
        }
        ++found.count;
    }
    return true;
}

}  // namespace

int list_value(std::string_view text, int n, std::string& out, int language) {
    const std::string trimmed = trim_text(text);
    if (trimmed.empty()) {
        out.clear();
        return 1;
    }
    if (trimmed.front() != '[' || trimmed.back() != ']') {
        out = trimmed;
        return 1;
    }
    const std::string_view inner = trim_view(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    ListElement found;
    if (plain_element(inner, n, found)) {
        const bool final_comma = !inner.empty() && inner.back() == ',';
        if (found.count == n || (found.count == n - 1 && final_comma)) {
            out = trim_text(found.count == n ? found.value : std::string_view());
            return 1;
        }
        msg_report(MessageSeverity::ERROR, "ELEMLISTE", trimmed);
        out = trim_text(found.value);
        return 0;
    }
    std::string rest = trim_text(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    const bool final_comma = !rest.empty() && rest.back() == ',';
    std::string value;
    std::string next;
    int count = 0;
    while (count < n && !rest.empty()) {
        if (rest.front() == ',') {
            value.clear();
            rest.erase(0, 1);
        } else {
            split_top_level(rest, ",", value, next, language);
            rest.swap(next);
        }
        ++count;
    }
    if (count == n) {
        out = trim_text(value);
        return 1;
    }
    if (count == n - 1 && final_comma) {
        out.clear();
        return 1;
    }
    msg_report(MessageSeverity::ERROR, "ELEMLISTE", trimmed);
    out = trim_text(value);
    return 0;
}

std::string cut_text(std::string_view text) { return std::string(text.substr(0, kTextMax)); }

bool points_into(std::string_view text, const std::string& buffer) {
    if (text.empty()) return false;
    const std::less_equal<const char*> not_after;
    const std::less<const char*> before;
    return not_after(buffer.data(), text.data()) && before(text.data(), buffer.data() + buffer.size() + 1);
}

void bounded_append(std::string& out, std::string_view text) {
    if (out.size() >= kConcatMax) return;
    out.append(text.substr(0, kConcatMax - out.size()));
}

}  // namespace vorne
