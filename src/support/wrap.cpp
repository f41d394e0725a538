#include "support/wrap.h"

#include "support/languages.h"

namespace vorne {

namespace {
constexpr int kAda = LANGUAGE_ADA;
constexpr int kC = LANGUAGE_C;
constexpr int kCpp = LANGUAGE_CPP;

// Where a reading of the text stands: the next index, the quote character of the literal
// being read (0 outside) and the last break seen outside literals (-1 when none).
struct BreakScan {
    std::size_t next = 0;
    char quote = 0;
    long chosen = -1;
};

// Reads on up to index `to`, noting every break outside literals.
void scan_breaks(std::string_view text, std::size_t to, const WrapBreaks& breaks, int language, BreakScan& s) {
    const std::size_t length = text.size();
    std::size_t i = s.next;
    for (; i < to; ++i) {
        const char c = text[i];
        const unsigned char kind = breaks.kind(c);
        if (kind == WrapBreaks::PLAIN) continue;
        if (s.quote == 0) {
            if (kind & (WrapBreaks::BEFORE | WrapBreaks::AFTER)) {
                s.chosen = static_cast<long>(i);
            } else if (c == '"') {
                s.quote = c;
            } else if (c == '\'') {
                // An Ada tick is an attribute mark unless it opens a character literal 'x'.
                if (language != kAda || (i + 2 < length && text[i + 2] == '\'')) s.quote = c;
            }
        } else if (c == s.quote) {
            s.quote = 0;
        } else if (c == '\\' && (language == kC || language == kCpp)) {
            ++i;  // the escaped character is passed over
        }
    }
    s.next = i;
}

// Most texts have no quote or backslash within the width: then the last break there is
// found without following literals. False, with nothing read, for the others.
bool last_plain_break(std::string_view text, std::size_t to, const WrapBreaks& breaks, BreakScan& s) {
    constexpr unsigned char kBreak = WrapBreaks::BEFORE | WrapBreaks::AFTER;
    unsigned char seen = 0;
    long chosen = -1;
    for (std::size_t i = 0; i < to; ++i) {
        const unsigned char kind = breaks.kind(text[i]);
        seen |= kind;
        if (kind & kBreak) chosen = static_cast<long>(i);
    }
    if (seen & WrapBreaks::QUOTING) return false;
    s.chosen = chosen;
    s.next = to;
    return true;
}
}  // namespace

// The piece ends at the last break within the width. Past the width only one thing matters:
// when the one break within it stands first, a later one makes the cut a hard one.
std::size_t wrap_cut(std::string_view text, const WrapBreaks& breaks, int width, int language) {
    if (width < 1) width = 1;
    const std::size_t limit = static_cast<std::size_t>(width);
    if (text.size() <= limit) return text.size();

    BreakScan scan;
    if (!last_plain_break(text, limit, breaks, scan)) scan_breaks(text, limit, breaks, language, scan);
    // A later break stands past the width, which the checks below turn into a hard cut.
    if (scan.chosen == 0) scan_breaks(text, text.size(), breaks, language, scan);
    if (scan.chosen >= 0) {
        const std::size_t p = static_cast<std::size_t>(scan.chosen);
        const std::size_t end = breaks.kind(text[p]) & WrapBreaks::BEFORE ? p : p + 1;
        if (end > 0 && end < text.size() && end <= limit) return end;
    }
    return limit;
}

std::size_t wrap_cut(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language) {
    return wrap_cut(text, WrapBreaks(break_before, break_after), width, language);
}

WrapSplit wrap_split(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language) {
    const std::size_t cut = wrap_cut(text, break_before, break_after, width, language);
    return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

}  // namespace vorne
