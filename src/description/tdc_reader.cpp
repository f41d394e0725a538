#include "description/tdc_reader.h"

#include "description/constants.h"
#include "description/line_kinds.h"
#include "description/plain_fields.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"
#include "support/ribbon.h"
#include "support/byte_search.h"
#include "support/digits.h"
#include "support/languages.h"
#include "support/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vorne {

namespace {

TdcReadState& state_instance() { return run_context<TdcReadState>(); }

std::string_view from(std::string_view text, std::size_t pos) {
    return pos < text.size() ? text.substr(pos) : std::string_view();
}

// Trimmed text after the first space; empty when there is none.
std::string text_after_space(std::string_view line) {
    std::size_t space = line.find(' ');
    return space == std::string_view::npos ? std::string() : trim_text(line.substr(space + 1));
}

// The free text of a line as the decoder gives it: after the first space, or the whole line.
std::string_view line_text(std::string_view line) {
    const std::size_t space = find_in_field(line, " ");
    return trimmed_view(space == std::string_view::npos ? line : line.substr(space + 1));
}

// Header keyword table, searched in order. Plain fields take the line from the given
// column on (the keyword and the character after it skipped).
enum HeaderAction { HEADER_FIELD, HEADER_DATE, HEADER_LANGUAGE, HEADER_IGNORED, HEADER_DATABASE,
                    HEADER_CONSTANTS, HEADER_NEWER };
struct HeaderKeyword {
    const char* keyword;
    int code;
    HeaderAction action;
    std::string TdcHeader::*field;
    std::size_t column;
};
constexpr HeaderKeyword kHeaderKeywords[] = {
    {"C0",  1,  HEADER_FIELD,     &TdcHeader::tool_command,         3},
    {"H0",  2,  HEADER_DATE,      &TdcHeader::execution_date,       3},
    {"E0",  3,  HEADER_FIELD,     &TdcHeader::e0,                   3},
    {"E1",  4,  HEADER_FIELD,     &TdcHeader::module_name,          3},
    {"E2",  5,  HEADER_FIELD,     &TdcHeader::module_version,       3},
    {"E3",  6,  HEADER_FIELD,     &TdcHeader::services_type,        3},
    {"E4",  7,  HEADER_FIELD,     &TdcHeader::source_file,          3},
    {"E5",  8,  HEADER_FIELD,     &TdcHeader::source_version,       3},
    {"E6",  9,  HEADER_FIELD,     &TdcHeader::test_program,         3},
    {"E7",  10, HEADER_FIELD,     &TdcHeader::target_machine,       3},
    {"E8",  11, HEADER_FIELD,     &TdcHeader::tool_version,         3},
    {"E9",  12, HEADER_LANGUAGE,  &TdcHeader::language,             2},
    {"E10", 13, HEADER_FIELD,     &TdcHeader::test_program_version, 4},
    {"E11", 14, HEADER_IGNORED,   nullptr,                          0},
    {"E12", 15, HEADER_IGNORED,   nullptr,                          0},
    {"E13", 15, HEADER_IGNORED,   nullptr,                          0},
    {"E14", 15, HEADER_IGNORED,   nullptr,                          0},
    {"E15", 15, HEADER_IGNORED,   nullptr,                          0},
    {"E16", 15, HEADER_IGNORED,   nullptr,                          0},
    {"E17", 15, HEADER_IGNORED,   nullptr,                          0},
    {"E20", 20, HEADER_DATABASE,  &TdcHeader::database_kind,        4},
    {"E30", 30, HEADER_CONSTANTS, &TdcHeader::constants_file,       4},
    {"E99", 99, HEADER_NEWER,     nullptr,                          0},
};

const HeaderKeyword* header_keyword(std::string_view line) {
    std::string_view word = line.substr(0, line.find(' '));
    for (const HeaderKeyword& entry : kHeaderKeywords)
        if (word == entry.keyword) return &entry;
    return nullptr;
}

void header_action(TdcReadState& s, const HeaderKeyword& entry, std::string_view line, TdcHeader& header) {
    const std::string rest = entry.field ? cut_text(from(line, entry.column)) : std::string();
    switch (entry.action) {
    case HEADER_FIELD: header.*entry.field = rest; break;
    case HEADER_DATE:
        if (header.execution_date.empty()) header.execution_date = rest;
        break;
    case HEADER_LANGUAGE: {
        std::string word = trim_text(rest);
        std::size_t blank = word.find_first_of(" \t");
        if (blank != std::string::npos) word.erase(blank);
        const int found = find_tested_language(word);
        if (found < 0) msg_fatal("LANGINCON", word);
        header.language = word;
        s.language_index = found;
        break;
    }
    case HEADER_IGNORED: break;  // copied by the evaluation pass
    case HEADER_DATABASE:
        header.database_kind = rest;
        s.database_kind_text = rest;
        s.database_mode = 1;
        break;
    case HEADER_CONSTANTS:
        constants_workspace().constants_line_seen = 1;
        if (line.size() < 5) {
            header.constants_file.clear();
        } else {
            header.constants_file = rest;
            creer_liste_ctes_existantes(header.constants_file);
        }
        break;
    case HEADER_NEWER:
        msg_fatal("TDCINCOHE",
                  error_parameter(": Trying to open an ADA95 tdc file with the old postprocessor. "
                                  "Use newer version instead",
                                  nullptr));
    }
}

void open_trace_files(std::string_view rio_root, int compare) {
    open_logical_file(rio_root, SLOT_TDC);  // reports IMPOUVFIC itself
    const int trace_slots[] = {SLOT_RIO, SLOT_RIO2};
    for (int i = 0; i < (compare ? 2 : 1); ++i) {
        if (!open_logical_file(rio_root, trace_slots[i]) && !logical_file_is_open(trace_slots[i]))
            msg_fatal("IMPOUVFIC", logical_file_name(trace_slots[i]));
    }
}

// A line as pass 1 checks it: kind, number and the text of the kinds that need one. The
// fields without the buffers of a DescriptionLine, which only a variable decode fills.
using CheckedLine = DescriptionFields<std::string_view>;

void reset_after_structure(TdcReadState& s) {
    s.test_incorrect = 0;
    s.last_check_incorrect = 0;
    s.repetition_product = 1;
    s.element_list = nullptr;
}

void add_element_block(TdcReadState& s, const CheckedLine& line) {
    ElementBlock* block = new_element_block(static_cast<int>(line.number));
    if (line.text == "1") {
        s.element_list = block;
    } else {
        if (!s.element_list) msg_fatal("TDCINCOHE", "");
        s.last_element->next = block;
    }
    s.last_element = block;
}

// The check of a V, A or N line.
inline void check_line(TdcReadState& s, const CheckedLine& line, std::string_view raw, const Pass1Hooks& hooks) {
    const int failed = line.kind == 'V' ? hooks.check_variable(s, line.number, raw) : hooks.check_array(s, line.number, raw);
    s.last_check_incorrect = failed;
    if (failed) s.test_incorrect = 1;
}

// The repetition count of an R line: its number, or 0 for "?" (the trace tells).
long long repetition_count(const CheckedLine& line, std::string_view raw) {
    if (!line.text.empty() && is_digit(line.text[0])) return read_digits(line.text, 0);
    if (!line.text.empty() && line.text[0] == '?') return 0;
    msg_fatal("STXERRTDC", raw);
}

void act_on_line(TdcReadState& s, const CheckedLine& line, std::string_view raw, const Pass1Hooks& hooks) {
    // Most lines of a description are variable lines: they skip the dispatch.
    if (line.kind == 'V') return check_line(s, line, raw, hooks);
    switch (line.kind) {
    case 'O':
        hooks.start_service(line.number, std::string(line.text));
        reset_after_structure(s);
        break;
    case 'T':
        hooks.start_test(line.number);
        reset_after_structure(s);
        break;
    case 'R': {
        const long long count = repetition_count(line, raw);
        if (line.number != 0) hooks.add_repetition(line.number, count);
        break;
    }
    case 'A':
    case 'N': check_line(s, line, raw, hooks); break;
    case 'B': add_element_block(s, line); break;
    case 'F':
        if (s.current_service) {
            add_families(s.current_service, line.text);
            s.family_text = line.text;
        }
        break;
    case 'S':
        if (s.current_service) s.current_service->service_type = ribbon_make(line.text);
        break;
    case 'I': add_include(line.text); break;
    case 'K': hooks.record_index_line_length(static_cast<long long>(raw.size())); break;
    case 'L': {
        std::string trimmed = trim_text(raw);
        if (line.number >= 1 && trimmed.find(' ') != std::string::npos)
            set_stub_parameter_text(static_cast<int>(line.number), text_after_space(trimmed));
        break;
    }
    case 'M': {
        std::string trimmed = trim_text(raw);
        if (trimmed.find(' ') != std::string::npos)
            set_stub_definition(static_cast<int>(line.number), text_after_space(trimmed));
        break;
    }
    case 'W': hooks.set_exception_point(); break;
    default: break;
    }
}

// Position just after the first occurrence of pattern at or after pos; npos when absent.
[[gnu::always_inline]] inline std::size_t after(std::string_view text, std::string_view pattern, std::size_t pos = 0) {
    std::size_t found = text.find(pattern, pos);
    return found == std::string_view::npos ? found : found + pattern.size();
}

// The same for a keyword expected within the next few characters.
[[gnu::always_inline]] inline std::size_t after_near(std::string_view text, std::string_view pattern) {
    std::size_t found = find_in_field(text, pattern);
    return found == std::string_view::npos ? found : found + pattern.size();
}

// The format of a V, A, G or N line, as a view of the line.
std::string_view form_of(std::string_view line) {
    std::size_t pos = find_in_field(line, " ");
    if (pos == std::string_view::npos) return std::string_view();
    std::string_view rest = line.substr(pos);
    std::size_t ra = after(rest, "RA=");
    if (ra != std::string_view::npos) rest = rest.substr(ra);
    std::size_t form = after(rest, "FORM");
    if (form == std::string_view::npos) return std::string_view();
    std::string_view tail = trimmed_view(rest.substr(form));
    std::size_t equal = find_in_field(tail, "=");
    if (equal != std::string_view::npos) tail.remove_prefix(equal + 1);
    std::size_t comma = find_in_field(tail, ",");
    if (comma == std::string_view::npos) return std::string_view();
    return trimmed_view(tail.substr(0, comma));
}

// The text as a fixed field holds it.
[[gnu::always_inline]] inline std::string_view cut_view(std::string_view text) {
    return std::string_view(text.data(), std::min(text.size(), kTextMax));
}

void clear_variable_fields(DescriptionLine& out) {
    out.name = std::string_view();
    out.format = std::string_view();
    out.initial = std::string_view();
    out.expected = std::string_view();
    out.init_kind = 0;
    out.list_count = 0;
    out.expected_is_list = 0;
}

// The numbered-line check of pass 1: kind, number and (for the kinds that need it) text into
// out, the sequence rule applied; 1 when the line is to be handled, 0 when it is ignored.
// Inline: it runs for every line of the description.
[[gnu::always_inline]] inline int split_tdc_fields(TdcReadState& s, std::string_view line, CheckedLine& out) {
    out.kind = ' ';
    out.number = 0;
    out.text = std::string_view();
    if (line.empty()) return 0;
    out.kind = line[0];
    const unsigned char traits = description_kind_traits(out.kind);
    if (!(traits & kAcceptedKind)) {
        msg_warning("INCLIGTDC", line);
        return 0;
    }
    if (line.size() < 2 || !is_digit(line[1])) {
        msg_warning("STXERRTDC", line);
        return 1;
    }
    const char k = out.kind;
    const long long n = read_digits(line, 1);
    out.number = n;
    // L, K and W lines carry numbers of their own: only a W line can move the sequence on.
    if (!(traits & kOwnNumbering)) {
        const bool zero_line = n == 0 && (k == 'M' || k == 'R');
        if (!zero_line) ++s.last_sequence;
        if (n > s.last_sequence) s.last_sequence = n;
        if (n != s.last_sequence) {
            if (zero_line) return 0;
            msg_fatal("STXERRTDC", line);
        }
    } else if (k == 'W' && n > s.last_sequence) {
        s.last_sequence = n;
    }

    // Only the kinds that must have a text use it in pass 1: the check lines end here.
    if (!(traits & kNeedsText)) return 1;
    const std::size_t space = find_in_field(line, " ");
    if (space == std::string_view::npos && !(k == 'M' && n == 0)) msg_fatal("STXERRTDC", line);
    out.text = line_text(line);
    return 1;
}

// The format of a numbered V, A, G or N line; a line without its number (reported by the
// split) has none.
std::string_view numbered_form(std::string_view line) {
    if (line.size() < 2 || !is_digit(line[1])) return std::string_view();
    const char k = line[0];
    return k == 'V' || k == 'A' || k == 'G' || k == 'N' ? form_of(line) : std::string_view();
}

// The top-level split of the table fields; quotes of both kinds, no escapes.
constexpr int kTableLanguage = 5;

}  // namespace

TdcReadState& tdc_read_state() { return state_instance(); }
int run_language_index() { return state_instance().language_index; }

std::string extract_form(std::string_view line) { return std::string(form_of(line)); }

int failure_counts(std::string_view line) {
    const std::string_view format = numbered_form(line);
    return format.empty() || (format[0] != 'N' && format[0] != 'n');
}

namespace description_line_detail {

void variable_fields_general(std::string_view line, int language, DescriptionLine& out) {
    clear_variable_fields(out);
    auto syntax_error = [&]() { msg_fatal("STXERRRIO", line); };
    // The fields are views of the line; only the full split of a name with quotes or
    // brackets copies it, into buffers of out kept from line to line.
    std::string& split_before = out.split_before;
    std::string& split_after = out.split_after;
    std::size_t space = find_in_field(line, " ");
    std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    {
        std::string_view name, after_name;
        if (!plain_split(rest, " ", name, after_name)) {
            split_top_level(rest, " ", split_before, split_after, language);
            name = split_before;
            after_name = split_after;
        }
        out.name = cut_view(name);
        // The rest is taken from the line itself, so that its blanks stay as written.
        std::size_t lead = 0;
        while (lead < rest.size() && is_blank(rest[lead])) ++lead;
        std::size_t end = lead + name.size() + 1;
        rest = end < rest.size() ? rest.substr(end) : after_name;
    }
    std::size_t ra = after(rest, "RA=");
    if (ra != std::string_view::npos) rest.remove_prefix(ra);
    std::size_t form = rest.find("FORM=");
    if (form != std::string_view::npos) {
        rest.remove_prefix(form + 5);
        std::size_t comma = find_in_field(rest, ",");
        out.format = cut_view(trimmed_view(rest.substr(0, comma)));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }

    std::size_t init = after_near(rest, "INIT");
    if (init == std::string_view::npos) syntax_error();
    std::string_view part = trimmed_view(rest.substr(init));
    std::size_t value_start = 0;
    if (!part.empty() && part[0] == '=') {
        value_start = 1;
        out.init_kind = 0;
    } else if (part.size() >= 2 && (part[0] == 'I' || part[0] == 'i')) {
        value_start = 2;
        out.init_kind = 1;
    } else {
        syntax_error();
    }
    std::string_view initial = part.substr(value_start);
    long comma = -1;
    if (!plain_find(initial, ',', comma)) comma = find_top_level(initial, ",", language);
    if (comma < 0) {
        out.initial = cut_view(initial);
        rest = std::string_view();
    } else {
        out.initial = cut_view(initial.substr(0, static_cast<std::size_t>(comma)));
        rest = initial.substr(static_cast<std::size_t>(comma) + 1);
    }

    std::size_t va = after_near(rest, "VA");
    if (va == std::string_view::npos) syntax_error();
    std::string_view expected = trimmed_view(rest.substr(va));
    std::string_view value;
    if (!expected.empty() && expected[0] == '=') {
        std::size_t equal = find_in_field(rest, "=", va);
        value = rest.substr(equal + 1);  // untrimmed
    } else if (expected.size() >= 2 && (expected[0] == 'I' || expected[0] == 'i')) {
        out.expected_is_list = 1;
        std::string_view list = trimmed_view(expected.substr(2));
        if (list.compare(0, 2, "()") == 0) {
            out.list_count = 0;
        } else {
            std::size_t close = list.find(')');
            out.list_count = text_to_int(list.substr(list.empty() ? 0 : 1));
            value = close == std::string_view::npos ? std::string_view() : list.substr(close + 1);
        }
    } else {
        syntax_error();
    }
    if (!value.empty() && (value.back() == ',' || value.back() == '.' || value.back() == ';'))
        value.remove_suffix(1);
    out.expected = cut_view(value);
}

}  // namespace description_line_detail

namespace {

// Character classes of the one-pass decode of a variable line.
constexpr unsigned char kBlankChar = 1;
constexpr unsigned char kOpenChar = 2;
constexpr unsigned char kCloseChar = 4;
constexpr unsigned char kCommaChar = 8;
constexpr unsigned char kEqualChar = 16;  // a keyword inside a field would begin here
constexpr unsigned char kQuoteChar = 32;  // quotes and the percent sign: the full splitters' domain

constexpr std::array<unsigned char, 256> variable_line_classes() {
    std::array<unsigned char, 256> table{};
    table[' '] = table['\t'] = kBlankChar;
    for (char c : {'(', '[', '{'}) table[static_cast<unsigned char>(c)] = kOpenChar;
    for (char c : {')', ']', '}'}) table[static_cast<unsigned char>(c)] = kCloseChar;
    table[','] = kCommaChar;
    table['='] = kEqualChar;
    for (char c : {'"', '\'', '%'}) table[static_cast<unsigned char>(c)] = kQuoteChar;
    return table;
}
constexpr std::array<unsigned char, 256> kVariableLineClass = variable_line_classes();

inline unsigned char variable_class(char c) { return kVariableLineClass[static_cast<unsigned char>(c)]; }

// A forward cursor over a variable line; every step gives up (false) where the line leaves
// the common shape.
struct VariableLineScan {
    const char* p;
    const char* end;

    void skip_blanks() {
        while (p < end && variable_class(*p) == kBlankChar) ++p;
    }
    // Of a literal keyword, whose constant size lets the comparison fold into a few loads.
    template <std::size_t N>
    bool word(const char (&keyword)[N]) {
        constexpr std::size_t size = N - 1;
        if (static_cast<std::size_t>(end - p) < size || std::memcmp(p, keyword, size) != 0) return false;
        p += size;
        return true;
    }
    // The keyword and an equal sign, blanks allowed before either. spelled is the keyword
    // followed by " =", as most lines write it after one blank: compared in one step.
    template <std::size_t N, std::size_t M>
    bool keyword_equal(const char (&keyword)[N], const char (&spelled)[M]) {
        static_assert(M == N + 2, "spelled is the keyword, a blank and the equal sign");
        if (p < end && *p == ' ') ++p;
        if (word(spelled)) return true;
        skip_blanks();
        if (!word(keyword)) return false;
        skip_blanks();
        if (p == end || *p != '=') return false;
        ++p;
        return true;
    }
    // Moves to the next character of one of the given classes (or to the end): the tight
    // loop over the ordinary characters of a field, four of them to a bound check.
    [[gnu::always_inline]] void pass_over(unsigned char stops) {
        for (; end - p >= 4; p += 4) {
            if (variable_class(p[0]) & stops) return;
            if (variable_class(p[1]) & stops) return void(p += 1);
            if (variable_class(p[2]) & stops) return void(p += 2);
            if (variable_class(p[3]) & stops) return void(p += 3);
        }
        while (p < end && !(variable_class(*p) & stops)) ++p;
    }
    // The name, up to its first space outside brackets, as the strict split cuts it.
    [[gnu::always_inline]] bool name(std::string_view& out) {
        const char* begin = p;
        if (p == end || variable_class(*p) == kBlankChar) return false;
        char closers[plain_fields_detail::kMaxDepth];
        std::size_t depth = 0;
        for (;; ++p) {
            pass_over(kBlankChar | kOpenChar | kCloseChar | kQuoteChar);
            if (p == end) return false;
            const char c = *p;
            const unsigned char k = variable_class(c);
            if (k == kBlankChar) {
                if (c == ' ' && depth == 0) break;
            } else if (k == kOpenChar) {
                if (depth == plain_fields_detail::kMaxDepth) return false;
                closers[depth++] = plain_fields_detail::closer_of(c);
            } else if (k == kCloseChar && depth > 0 && closers[depth - 1] == c) {
                --depth;
            } else {
                return false;
            }
        }
        out = std::string_view(begin, static_cast<std::size_t>(p - begin));
        ++p;
        return true;
    }
    // The text up to the next comma, which is passed.
    [[gnu::always_inline]] bool up_to_comma(std::string_view& out) {
        const char* begin = p;
        pass_over(kCommaChar | kEqualChar | kQuoteChar);
        if (p == end || *p != ',') return false;
        out = std::string_view(begin, static_cast<std::size_t>(p - begin));
        ++p;
        return true;
    }
    // The value up to the next comma outside brackets, which is passed; closers that close
    // nothing are passed over, as the top-level search does.
    [[gnu::always_inline]] bool value_to_comma(std::string_view& out) {
        const char* begin = p;
        char closers[plain_fields_detail::kMaxDepth];
        std::size_t depth = 0;
        for (;; ++p) {
            pass_over(kCommaChar | kOpenChar | kCloseChar | kEqualChar | kQuoteChar);
            if (p == end) return false;
            const char c = *p;
            const unsigned char k = variable_class(c);
            if (k == kCommaChar) {
                if (depth == 0) break;
            } else if (k == kOpenChar) {
                if (depth == plain_fields_detail::kMaxDepth) return false;
                closers[depth++] = plain_fields_detail::closer_of(c);
            } else if (k == kCloseChar) {
                if (depth > 0 && closers[depth - 1] == c) --depth;
            } else if (c != '"' || !pass_string_literal()) {
                return false;
            }
        }
        out = std::string_view(begin, static_cast<std::size_t>(p - begin));
        ++p;
        return true;
    }
    // From the opening double quote at p to its closing one. Without a backslash inside, the
    // top-level search of every language closes the literal there; an equal sign inside
    // would still be found by the keyword searches of the general decode.
    bool pass_string_literal() {
        const char* q = p + 1;
        while (q < end && *q != '"' && *q != '\\' && *q != '=') ++q;
        if (q == end || *q != '"') return false;
        p = q;
        return true;
    }
};

// variable_fields_one_pass, forced inline into the decode of every line as well.
[[gnu::always_inline]] inline bool plain_variable_line(std::string_view line, DescriptionLine& out) {
    const char* const begin = line.data();
    const char* const line_end = begin + line.size();
    const char* const space = find_byte(begin, begin, line_end, ' ');
    if (space == line_end) return false;
    // The fields end at the last non-blank, as the trimmed parts of the general decode do.
    const char* end = line_end;
    while (end > space + 1 && is_blank(end[-1])) --end;
    VariableLineScan scan{space + 1, end};
    std::string_view name, format, initial;
    if (!scan.name(name)) return false;
    if (scan.word("FORM=")) {
        if (!scan.up_to_comma(format)) return false;
        format = trimmed_view(format);
    }
    if (!scan.keyword_equal("INIT", "INIT =") || !scan.value_to_comma(initial)) return false;
    if (!scan.keyword_equal("VA", "VA =")) return false;
    // An "=" in the value could start a keyword the general decode would act on. The value
    // of an array is long enough to pay for the setup of memchr.
    const std::size_t value_size = static_cast<std::size_t>(end - scan.p);
    if ((value_size > 16 ? find_byte_general(scan.p, end, '=') : find_byte(begin, scan.p, end, '=')) != end)
        return false;
    std::string_view value(scan.p, static_cast<std::size_t>(end - scan.p));
    if (!value.empty() && (value.back() == ',' || value.back() == '.' || value.back() == ';'))
        value.remove_suffix(1);

    out.name = name;
    out.format = format;
    out.initial = initial;
    out.expected = value;
    // The fields are pieces of the line: only a line longer than a fixed field can hold
    // has one to cut.
    if (line.size() > kTextMax) {
        out.name = cut_view(name);
        out.format = cut_view(format);
        out.initial = cut_view(initial);
        out.expected = cut_view(value);
    }
    out.init_kind = 0;
    out.list_count = 0;
    out.expected_is_list = 0;
    return true;
}

// The variable fields: the one-pass decode where the line has the common shape, the general
// one otherwise.
[[gnu::always_inline]] inline void variable_fields(std::string_view line, int language, DescriptionLine& out) {
    if (!plain_variable_line(line, out)) description_line_detail::variable_fields_general(line, language, out);
}

void set_text(std::string& to, std::string_view from) { to.assign(from.data(), from.size()); }
void set_text(std::string_view& to, const std::string& from) { to = from; }

template <class To, class From>
void copy_fields(const DescriptionFields<From>& from, DescriptionFields<To>& to) {
    to.kind = from.kind;
    to.number = from.number;
    set_text(to.text, from.text);
    set_text(to.name, from.name);
    set_text(to.format, from.format);
    set_text(to.initial, from.initial);
    set_text(to.expected, from.expected);
    to.init_kind = from.init_kind;
    to.list_count = from.list_count;
    to.expected_is_list = from.expected_is_list;
}

}  // namespace

namespace description_line_detail {
bool variable_fields_one_pass(std::string_view line, DescriptionLine& out) { return plain_variable_line(line, out); }
}  // namespace description_line_detail

void decode_description_line(std::string_view line, long long number, int language, DescriptionLine& out) {
    out.kind = line.empty() ? ' ' : line[0];
    out.number = number;
    out.text = std::string_view();
    const unsigned char traits = description_kind_traits(out.kind);
    if (traits & kVariableFields) return variable_fields(line, language, out);
    clear_variable_fields(out);
    if (traits & kFreeText) out.text = line_text(line);
}

void decode_description_line(std::string_view line, int language, DescriptionLine& out) {
    decode_description_line(line, line.size() >= 2 && is_digit(line[1]) ? read_digits(line, 1) : 0, language, out);
}

void decode_description_line(std::string_view line, int language, KeptDescriptionLine& out) {
    DescriptionLine fields;
    decode_description_line(line, language, fields);
    out.keep(fields);
}

void KeptDescriptionLine::keep(const DescriptionLine& line) { copy_fields(line, *this); }

void KeptDescriptionLine::view(DescriptionLine& out) const { copy_fields(*this, out); }

int decode_table_line(std::string_view line, TableLine& out) {
    out = TableLine();
    std::size_t space = line.find(' ');
    std::string text = space == std::string_view::npos ? std::string() : trim_text(line.substr(space + 1));
    std::string name, rest;
    split_top_level(text, " ", name, rest, kTableLanguage);
    out.table_name = cut_text(name);
    std::string fields[6];
    for (int i = 0; i < 6; ++i) {
        std::string after;
        split_top_level(rest, ",", fields[i], after, kTableLanguage);
        rest = std::move(after);
    }
    out.second_name = cut_text(trim_text(fields[0]));

    std::size_t form = after(fields[1], "FORM");
    if (form == std::string::npos) return 0;
    std::size_t equal = fields[1].find('=', form);
    if (equal == std::string::npos) return 0;
    out.format = cut_text(fields[1].substr(equal + 1));

    std::size_t init = after(fields[2], "INIT");
    if (init == std::string::npos) return 0;
    std::string part = trim_text(std::string_view(fields[2]).substr(init));
    if (!part.empty() && part[0] == '(') {
        std::size_t close = part.find(')');
        std::size_t dans = close == std::string::npos ? std::string::npos : part.find("DANS", close);
        if (dans != std::string::npos) {
            out.init_kind = 3;
            out.init_count = read_digits(trim_text(std::string_view(part).substr(1, close - 1)), 0);
            out.init_value = cut_text(trim_text(std::string_view(part).substr(dans + 4)));
        }
    } else if (part.compare(0, 2, "==") == 0) {
        out.init_kind = 0;
        out.init_value = cut_text(part.substr(2));
    } else if (part.compare(0, 1, "=") == 0) {
        out.init_kind = 1;
        out.init_value = cut_text(part.substr(1));
    } else if (part.compare(0, 4, "DANS") == 0) {
        out.init_kind = 2;
        out.init_value = cut_text(trim_text(std::string_view(part).substr(4)));
    }

    std::size_t va = after(fields[3], "VA");
    if (va == std::string::npos) return 0;
    part = trim_text(std::string_view(fields[3]).substr(va));
    if (!part.empty() && part[0] == '(') {
        std::size_t close = part.find(')');
        std::size_t dans = close == std::string::npos ? std::string::npos : part.find("DANS", close);
        if (dans != std::string::npos) {
            out.expected_kind = 2;
            out.expected_count = read_digits(trim_text(std::string_view(part).substr(1, close - 1)), 0);
            out.expected_value = cut_text(trim_text(std::string_view(part).substr(dans + 4)));
        }
    } else if (part.compare(0, 2, "==") == 0) {
        out.expected_kind = 0;
    } else if (part.compare(0, 2, "=?") == 0) {
        out.expected_kind = 3;
    } else if (part.compare(0, 1, "=") == 0) {
        out.expected_kind = 1;
        out.expected_value = cut_text(trim_text(std::string_view(part).substr(1)));
    }

    if (fields[4].find("VO") == std::string::npos) return 0;
    std::size_t vo_equal = fields[4].find('=');
    if (vo_equal == std::string::npos) return 0;
    out.vo_value = cut_text(fields[4].substr(vo_equal + 1));

    std::string inclusion = trim_text(fields[5]);
    if (!inclusion.empty() && inclusion[0] == 'E') {
        std::size_t word = after(inclusion, "EXCLUS");
        out.inclusion = "EXCLUS=" + trim_text(from(inclusion, word == std::string::npos ? 1 : word));
    } else if (!inclusion.empty() && inclusion[0] == 'I') {
        std::size_t word = after(inclusion, "INCLUS");
        out.inclusion = "INCLUS=" + trim_text(from(inclusion, word == std::string::npos ? 1 : word));
    }
    out.inclusion = cut_text(out.inclusion);
    return 1;
}

void read_tdc(std::string_view rio_root, TdcHeader& header, int compare, const Pass1Hooks& hooks) {
    open_trace_files(rio_root, compare);
    TdcReadState& s = state_instance();
    std::string_view line;
    CheckedLine split;
    while (!hooks.aborted() && read_logical_view(SLOT_TDC, line)) {
        if (line.size() > kLineMax) line = line.substr(0, kLineMax);
        if (line.size() < 2) msg_fatal("STXERRTDC", line);
        if (description_kind_traits(line[0]) & kHeaderLetter) {
            if (const HeaderKeyword* entry = header_keyword(line)) {
                header_action(s, *entry, line, header);
                continue;
            }
        }
        if (!split_tdc_fields(s, line, split)) continue;
        act_on_line(s, split, line, hooks);
    }
    if (!hooks.aborted()) hooks.end_of_description();
}

}  // namespace vorne
