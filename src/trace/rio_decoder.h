// The trace line decoder: one RIO / RIO2 line into a RioLine. Keeps no state of its own
// except the message language of the item texts and the index lists the evaluation pass
// hands it for the K lines.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "description/plain_fields.h"
#include "support/byte_search.h"
#include "support/digits.h"
#include "support/text.h"

namespace vorne {

// The texts are views: of the decoded line for the common check line (valid while that line
// is), otherwise of the buffers of the RioLine itself or of constant texts.
struct RioLine {
    char kind = ' ';
    long long number = 0;
    std::string_view value;     // the obtained value, or the item text
    std::string_view eval_min;  // after "MI="
    std::string_view eval_max;  // after "MA="
    int correct = 1;            // "RA=T" 1, "RA=F" 0
    // The texts of the lines the full decode takes: built (index prefixes, item texts) or
    // taken from its splits, which do not outlive the decode.
    std::string value_text;
    std::string min_text;
    std::string max_text;

    RioLine() = default;
    RioLine(const RioLine& other) { *this = other; }
    RioLine& operator=(const RioLine& other);
};

// Indices of the last K line of one trace: the signed integers of its index prefix,
// then the line's sequence number.
struct RioIndexList {
    int count = 0;
    std::vector<long long> indices;
    long long sequence_number = 0;
};

struct RioDecoderContext {
    int message_language = 2;  // FR 0, FA 1, GB 2: the Y item texts
    RioIndexList* index_lists[2] = {nullptr, nullptr};  // set by the evaluation pass
};

RioDecoderContext& rio_decoder_context();
// trace: 1 for the RIO, 2 for the RIO2; null detaches.
void set_index_list(int trace, RioIndexList* list);

// Back to a default RioLine, keeping the buffers of its strings (DECRIO2 starts with it).
void clear_rio_line(RioLine& line);

// with_texts false: as decode_rio_verdict. DECRIO2 and decode_rio_verdict take a shortcut
// for the common check line; this is the decode of every line without it.
void decode_rio_line_in_full(std::string_view line, int trace, RioLine& out, bool with_texts);

// The shortcut, inline in the readers of both passes: the common line costs no call.
namespace rio_line_detail {

// A blank, found with one comparison for the characters above the space, which most are.
[[gnu::always_inline]] inline bool is_bound_blank(char c) {
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t');
}

// The text from begin to end, which ends with no blank, without its leading blanks and cut,
// as a view; inline, as its call cost more than its work on the short bounds of a check line.
[[gnu::always_inline]] inline std::string_view left_trimmed_cut(const char* begin, const char* end) {
    while (begin < end && is_bound_blank(*begin)) ++begin;
    return std::string_view(begin, std::min(static_cast<std::size_t>(end - begin), kTextMax));
}

// The same for a text that may end with blanks.
[[gnu::always_inline]] inline std::string_view trimmed_cut(const char* begin, const char* end) {
    while (end > begin && is_bound_blank(end[-1])) --end;
    return left_trimmed_cut(begin, end);
}

// Whether the four bytes at p are those of the keyword (four characters).
[[gnu::always_inline]] inline bool has_four(const char* p, const char (&keyword)[5]) {
    std::uint32_t word, wanted;
    std::memcpy(&word, p, sizeof word);
    std::memcpy(&wanted, keyword, sizeof wanted);
    return word == wanted;
}

// Where the parts of a common check line lie: the value is [value, value_end); when the line
// has bounds, they are [bounds, max_keyword) and after the "MA=" at max_keyword, to end.
struct PlainCheck {
    char kind;
    long long number;
    int correct;
    const char* value;
    const char* value_end;
    const char* bounds;
    const char* max_keyword;  // null: no bounds
    const char* end;
};

// The common check line, "V7 600 RA=T MI=600 MA=600", in one forward pass: kind V, A or X,
// the number and one space, a value (characters that neither separate nor open anything, or
// a plain string), one space, RA=T or RA=F, then the end of the line or " MI=" and a text
// with "MA=" in it. The full decode takes such a line the same way; false, with out
// undefined, for any other.
[[gnu::always_inline]] inline bool scan_plain_check(std::string_view line, PlainCheck& out) {
    // The shortest such line is "V1 x RA=T".
    constexpr std::ptrdiff_t kShortest = 9;
    const char* const begin = line.data();
    const char* end = begin + line.size();
    if (end - begin < kShortest || (begin[0] != 'V' && begin[0] != 'A' && begin[0] != 'X')) return false;
    // Blanks that end the line are trimmed off the text after the value by the full split.
    while (end > begin && is_bound_blank(end[-1])) --end;
    if (end - begin < kShortest) return false;
    // A number of more than 18 digits, which the full decode cuts, is left to it.
    const DigitRun digits = read_digit_run(std::string_view(begin, static_cast<std::size_t>(end - begin)), 1);
    const long long number = digits.value;
    const char* p = begin + digits.end;
    if (p == begin + 1 || digits.end > 19 || p == end || *p != ' ') return false;
    const char* const value = ++p;
    if (p < end && *p == '"') {
        // A string without quotes or backslashes inside: the full split takes it whole, in
        // every language.
        ++p;
        while (p < end && *p != '"' && *p != '\\') ++p;
        if (p == end || *p != '"') return false;
        ++p;
    } else {
        while (p < end && plain_fields_detail::class_of(*p) == 0) ++p;
    }
    if (p == value || end - p < 5 || !has_four(p, " RA=") || (p[4] != 'T' && p[4] != 'F')) return false;
    out.value_end = p;
    out.correct = p[4] == 'T';
    p += 5;
    out.max_keyword = nullptr;
    if (p != end) {
        if (end - p < 4 || !has_four(p, " MI=")) return false;
        p += 4;
        out.max_keyword = find_three_bytes(p, end, 'M', 'A', '=');
        if (!out.max_keyword) return false;
    }
    out.kind = begin[0];
    out.number = number;
    out.value = value;
    out.bounds = p;
    out.end = end;
    return true;
}

// The common check line into out, as the full decode gives it; false, with out untouched,
// for any other line.
[[gnu::always_inline]] inline bool decode_plain_check(std::string_view line, RioLine& out, bool with_texts) {
    PlainCheck scanned;
    if (!scan_plain_check(line, scanned)) return false;
    out.kind = scanned.kind;
    out.number = scanned.number;
    out.correct = scanned.correct;
    if (!with_texts) {
        out.value = out.eval_min = out.eval_max = std::string_view();
        return true;
    }
    const std::size_t value_size = static_cast<std::size_t>(scanned.value_end - scanned.value);
    out.value = std::string_view(scanned.value, std::min(value_size, kTextMax));
    if (scanned.max_keyword) {
        out.eval_min = trimmed_cut(scanned.bounds, scanned.max_keyword);
        out.eval_max = left_trimmed_cut(scanned.max_keyword + 3, scanned.end);
    } else {
        out.eval_min = out.eval_max = std::string_view();
    }
    return true;
}

}  // namespace rio_line_detail

// trace: 1 or 2. Warnings for empty and unknown lines; STXERRRIO (fatal) for malformed ones.
[[gnu::always_inline]] inline void DECRIO2(std::string_view line, int trace, RioLine& out) {
    if (!rio_line_detail::decode_plain_check(line, out, true)) decode_rio_line_in_full(line, trace, out, true);
}
// DECRIO2 with the same checks and messages, for readers that need only the kind, the number
// and the verdict: the value (but that of a K line), MI and MA are left empty.
[[gnu::always_inline]] inline void decode_rio_verdict(std::string_view line, int trace, RioLine& out) {
    if (!rio_line_detail::decode_plain_check(line, out, false)) decode_rio_line_in_full(line, trace, out, false);
}

}  // namespace vorne
