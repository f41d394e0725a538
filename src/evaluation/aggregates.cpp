#include "evaluation/aggregates.h"

#include "description/test_model.h"
#include "evaluation/pass.h"
#include "evaluation/scalars.h"
#include "evaluation/stubs.h"
#include "evaluation/two_traces.h"
#include "evaluation/value_files.h"
#include "expression/parser.h"
#include "files/environment.h"
#include "messages/reporter.h"
#include "report/grid.h"
#include "report/texts.h"
#include "support/digits.h"
#include "support/short_text.h"
#include "support/text.h"

#include <QString>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne {

namespace {

constexpr int kAdaLanguage = 0;

bool c_rules(int language) { return language == 3 || language == 6; }

// Position just after the literal that starts at i; an Ada tick that opens no character
// literal (an attribute) is a plain character.
std::size_t literal_end(std::string_view s, std::size_t i, int language) {
    const char quote = s[i];
    if (quote == '\'' && language == kAdaLanguage)
        return (i + 2 < s.size() && s[i + 2] == '\'') ? i + 3 : i + 1;
    std::size_t j = i + 1;
    while (j < s.size()) {
        if (c_rules(language) && s[j] == '\\') {
            j += 2;
            continue;
        }
        if (s[j] == quote) {
            // A doubled quote stands for one quote inside the literal, outside the C rules.
            if (!c_rules(language) && j + 1 < s.size() && s[j + 1] == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

bool is_quote(char c) { return c == '"' || c == '\''; }

// Reads a signed decimal integer; false when the text is not one. Twelve digits count, as
// in every dimension and element number.
bool read_integer(std::string_view text, long long& out) {
    const std::string t = trim_text(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    const DigitRun digits = read_digit_run<12>(t, i);
    if (digits.end == i || digits.end != t.size()) return false;
    out = negative ? -digits.value : digits.value;
    return true;
}

std::string kind_number(int kind) { return std::to_string(kind); }

bool is_constant_kind(int kind) { return kind == TOK_INTEGER_CST || kind == TOK_STRING_CST; }
bool is_symbolic_kind(int kind) { return kind == TOK_IDENTIFIER || kind == TOK_IRREDUCTIBLE_EXPRESSION; }

// A bound, read by the expression analyser unless it is a plain number.
bool read_bound(std::string_view text, int language, ExprValue& value, long long& plain) {
    if (plain_integer_bound(text, plain)) {
        value = make_integer_value(pint_from_int(static_cast<std::int32_t>(plain)));
        return true;
    }
    parse_bound(text, language, value);
    return false;
}

// Element count of one index from its two bounds.
void count_node(DimensionNode& node, int language, std::string_view lower_text, std::string_view upper_text) {
    long long upper_value = 0;
    node.plain_lower = read_bound(lower_text, language, node.lower, node.lower_value);
    const bool plain_upper = read_bound(upper_text, language, node.upper, upper_value);
    node.count = kUnknownStride;
    node.ascending = true;
    const int k1 = node.lower.kind;
    const int k2 = node.upper.kind;
    long long difference = 0;
    bool known = false;
    if (node.plain_lower && plain_upper) {
        // The range of a 31-bit two's-complement difference, as for any other integer bounds.
        difference = upper_value - node.lower_value;
        known = difference >= -(1LL << 30) && difference < (1LL << 30);
    } else if (k1 == k2) {
        switch (k1) {
        case TOK_INTEGER_CST: {
            const pint d = pint_sub(node.upper.integer, node.lower.integer);
            if (pint_fits(d, 30)) {
                difference = pint_to_int(d);
                known = true;
            }
            break;
        }
        case TOK_STRING_CST:
            if (node.lower.text.size() != 1 || node.upper.text.size() != 1) {
                msg_error("TYPESMISM", "CHAR, STRING");
                break;
            }
            node.character = true;
            difference = static_cast<unsigned char>(node.upper.text[0]) -
                         static_cast<long long>(static_cast<unsigned char>(node.lower.text[0]));
            known = true;
            break;
        case TOK_IDENTIFIER:
        case TOK_IRREDUCTIBLE_EXPRESSION:
            break;
        default:
            msg_error("TYPEBORNE", kind_number(k1));
        }
    } else if (!((is_constant_kind(k1) || is_symbolic_kind(k1)) && (is_constant_kind(k2) || is_symbolic_kind(k2)) &&
                 (is_symbolic_kind(k1) || is_symbolic_kind(k2)))) {
        // A constant against a name (T[0..N-1]) only leaves the count open.
        msg_error("TYPEBORNE", kind_number(k1) + " , " + kind_number(k2));
    } else if (k1 == TOK_STRING_CST && node.lower.text.size() == 1) {
        node.character = true;  // V['a'..N]: the index still runs over characters from 'a'
    }
    if (!known) return;
    if (difference < 0) {
        node.ascending = false;
        difference = -difference;
    }
    node.count = difference + 1;
}

// Splits a compacted name into its nodes; a malformed index (NOMVARINC) ends the splitting.
// The unsplit rest always becomes the last node, so the chain names something sensible.
void split_name(const std::string& s, std::string_view whole, int language, DimensionChain& chain) {
    struct Open {
        char c;
        std::size_t pos;
        std::size_t comma;  // last comma of this bracket level
    };
    std::vector<Open> open;
    const std::string_view view = s;  // the bounds are read in place
    std::size_t start = 0;  // beginning of the node being split
    std::size_t i = 0;
    const std::size_t npos = std::string::npos;
    while (i < s.size()) {
        const char c = s[i];
        if (is_quote(c)) {
            i = literal_end(s, i, language);
            continue;
        }
        if (c == '[' || c == '(') {
            open.push_back({c, i, npos});
        } else if (c == ']' || c == ')') {
            if (!open.empty()) open.pop_back();
        } else if (c == ',') {
            if (!open.empty()) open.back().comma = i;
        } else if (c == '.' && i + 1 < s.size() && s[i + 1] == '.') {
            if (open.empty()) break;  // nothing opens an index: the rest is the last node
            // The index opens at its bracket or at the last comma inside it. Commas separate
            // indices inside parentheses too, so that A(1..2,1..3) has two of them.
            const char enclosing = open.back().c;
            const std::size_t opener = open.back().comma != npos ? open.back().comma : open.back().pos;
            // The index ends at the first "]", "," or ")" at the level of its opening.
            std::size_t j = i + 2;
            int depth = 0;
            bool closed = false;
            while (j < s.size()) {
                const char d = s[j];
                if (is_quote(d)) {
                    j = literal_end(s, j, language);
                    continue;
                }
                if (d == '[' || d == '(') {
                    ++depth;
                } else if (d == ']' || d == ')' || d == ',') {
                    if (depth == 0) {
                        closed = true;
                        break;
                    }
                    if (d != ',') --depth;
                }
                ++j;
            }
            const char closer = closed ? s[j] : 0;
            const bool matching = closer == ',' || closer == (enclosing == '(' ? ')' : ']');
            const std::string_view lower = opener + 1 <= i ? view.substr(opener + 1, i - opener - 1) : std::string_view();
            const std::string_view upper = closed ? view.substr(i + 2, j - i - 2) : std::string_view();
            if (!closed || !matching || opener < start || lower.empty() || upper.empty()) {
                msg_error("NOMVARINC", whole);
                break;
            }
            DimensionNode node;
            node.name_part = s.substr(start, opener - start + 1);
            node.has_bounds = true;
            count_node(node, language, lower, upper);
            chain.nodes.push_back(std::move(node));
            start = j;  // the closing character begins the next name part
            if (closer == ',') {
                open.back().comma = j;
            } else {
                open.pop_back();
            }
            i = j + 1;
            continue;
        }
        ++i;
    }
    DimensionNode last;
    last.name_part = s.substr(start);
    chain.nodes.push_back(std::move(last));
}

// The image of the index value lower ± c.
std::string index_image(const DimensionNode& node, long long c, int language) {
    if (c > 2147483647LL) c = 2147483647LL;
    if (node.character) {
        const long long code = static_cast<unsigned char>(node.lower.text[0]) + (node.ascending ? c : -c);
        if (code < 0 || code > 255) return std::to_string(code);
        const ExprValue character = make_text_value(TOK_STRING_CST, std::string(1, static_cast<char>(code)));
        return render_value(character, language, TARGET_CARACTERE, IMAGE_DECIMAL, 0);
    }
    if (node.plain_lower) return std::to_string(node.ascending ? node.lower_value + c : node.lower_value - c);
    const int kind = node.lower.kind;
    if (kind == TOK_INTEGER_CST || kind == TOK_IDENTIFIER || kind == TOK_IRREDUCTIBLE_EXPRESSION) {
        const ExprValue offset = make_integer_value(pint_from_int(static_cast<std::int32_t>(c)));
        const ExprValue index =
            combine_values(node.lower, offset, node.ascending ? "+" : "-", language, TARGET_INCONNU, 0);
        if (index.kind != TOK_ERROR) {
            bool ok = true;
            std::string image = render_value(index, language, TARGET_INCONNU, IMAGE_DECIMAL, 0, &ok);
            if (ok) return image;
        }
    }
    // Bounds that cannot delimit an index (already reported): the offset is shown as a rank.
    return std::to_string(c + 1);
}

// The characters of a list as its plain cut sees them: any blank, literal, percent or bracket
// other than "[" and "]" leaves the list to the general cut.
enum ListChar : unsigned char { LIST_VALUE, LIST_COMMA, LIST_OPEN, LIST_CLOSE, LIST_OTHER };
constexpr std::array<ListChar, 256> list_chars() {
    std::array<ListChar, 256> table{};
    for (char c : std::string_view(" \t\"'%(){}")) table[static_cast<unsigned char>(c)] = LIST_OTHER;
    table[static_cast<unsigned char>(',')] = LIST_COMMA;
    table[static_cast<unsigned char>('[')] = LIST_OPEN;
    table[static_cast<unsigned char>(']')] = LIST_CLOSE;
    return table;
}
constexpr std::array<ListChar, 256> kListChars = list_chars();

// Cuts the element at position out of the text: in place when the list is plain, otherwise
// into cut, which the text then views.
void cut_element(std::string_view& text, int position, std::string& cut, int language) {
    std::string_view element;
    if (plain_list_element(text, position, element)) {
        text = element;
        return;
    }
    std::string value;  // the text may view cut
    list_value(text, position, value, language);
    cut.swap(value);
    text = cut;
}

// A stride or total beyond the int range is as good as unknown.
long long times(long long a, long long b) {
    if (a >= kUnknownStride || b >= kUnknownStride) return kUnknownStride;
    const long long product = a * b;  // both below 2^31: no overflow
    return product >= kUnknownStride ? kUnknownStride : product;
}

std::string cut(std::string text) {
    if (text.size() > kTextMax) text.resize(kTextMax);
    return text;
}

void append_capped(std::string& text, std::string_view piece) {
    text += piece;
    if (text.size() > kTextMax) text.resize(kTextMax);
}

void load_array(EvaluationPass& pass, LoadedArray& array, std::string_view line, bool with_field_lines) {
    array = LoadedArray{};
    decode_description_line(line, pass.tested_language, array.fields);
    const KeptDescriptionLine& f = array.fields;
    array.chain = build_dimension_chain(f.name, f.initial, f.init_kind == 1, f.expected, f.expected_is_list != 0,
                                        pass.tested_language);
    const AggregatesContext& ctx = aggregates_context();
    if (with_field_lines && ctx.max_index_number > 0) {
        keep_description_line(pass);  // the field lines are read from the same slot
        array.field_lines = load_field_lines(pass.source, ctx.max_index_number, ctx.max_index_commas,
                                             pass.tested_language);
    }
    array.valid = true;
}

// Most arrays are never loaded (no element line names them): those have nothing to drop.
void drop_array(LoadedArray& array) {
    if (array.valid) array = LoadedArray{};
}

// The array that element lines are named from: inside a stub block, its array parameter.
LoadedArray* current_array(const EvaluationPass& pass) {
    AggregatesContext& ctx = aggregates_context();
    if (pass.stub_mode && ctx.stub_array_active) return &ctx.stub_array;
    return ctx.array.valid ? &ctx.array : nullptr;
}

int selector_slot(const EvaluationPass& pass) {
    const int selector = pass.repetition_selector;
    return selector < 1 ? 1 : selector;
}

// Writes one incorrect element (steps shared by the rank and the index-list forms).
void emit_element(EvaluationPass& pass, ElementName element, const KeptDescriptionLine* fields,
                  std::string_view format, const RioLine* a1, std::string_view value1, const RioLine* a2,
                  std::string_view value2) {
    pass.phase = PHASE_VARIABLE;
    FormatImages images(format);
    // Stub lines are never filtered.
    if (!pass.stub_mode && !line_is_written(pass, false, images.spec().not_significant)) return;

    if (fields) {
        if (!element.initial.empty())
            select_in_list_value(pass, element.initial, fields->init_kind == 1, SLOT_INITIAL_LIST, selector_slot(pass),
                                 selector_slot(pass));
        if (!element.expected.empty())
            select_in_list_value(pass, element.expected, fields->expected_is_list != 0, SLOT_EXPECTED_LIST,
                                 pass.expected_in_count, static_cast<int>(fields->list_count));
    }

    // The texts of an element are built, not decoded: they are cut as a field holds them.
    const std::string name = cut(std::move(element.name));
    const std::string initial = cut(std::move(element.initial));
    const std::string expected = cut(std::move(element.expected));
    VariableResult result;
    result.kind = VARIABLE;
    fill_value_columns(pass, images, kElementColumns, {name, initial, expected}, {a1, value1}, {a2, value2}, result);
    // The array line adds the member's texts to the structure: an element only marks it.
    if (pass.structure.open) {
        if (a1 && !a1->correct) pass.structure.incorrect1 = true;
        if (pass.compare && a2 && !a2->correct) pass.structure.incorrect2 = true;
    }
    result.correct = 0;  // the harness writes element lines only for incorrect elements
    if (pass.compare) strict_compare(pass, result);
    if (pass.stub_mode) {
        write_result_line(*pass.writer, result);  // stub lines leave the pending headers alone
    } else {
        emit_result(pass, result);
    }
}

// The index list of a K line value ("1,2!5") and the obtained value after the "!".
void split_index_value(std::string_view value, std::vector<long long>& indices, std::string& obtained) {
    const std::size_t mark = value.find('!');
    const std::string_view prefix = mark == std::string_view::npos ? value : value.substr(0, mark);
    obtained = mark == std::string_view::npos ? std::string() : std::string(value.substr(mark + 1));
    // Twelve digits count, as in every element number.
    bool negative = false;
    for (std::size_t i = 0; i < prefix.size();) {
        if (is_digit(prefix[i])) {
            const DigitRun index = read_digit_run<12>(prefix, i);
            i = index.end;
            indices.push_back(negative ? -index.value : index.value);
        }
        if (i < prefix.size()) negative = prefix[i++] == '-';
    }
}

// The name of an element given by index list, from the field line the K line designates.
std::string field_element_name(const LoadedArray* array, long long field, const std::vector<long long>& indices,
                               std::string_view value) {
    if (array && field >= 1 && field <= static_cast<long long>(array->field_lines.size())) {
        const std::vector<std::string>& parts = array->field_lines[static_cast<std::size_t>(field - 1)].name_parts;
        std::string name;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            append_capped(name, parts[p]);
            if (p + 1 < parts.size() && p < indices.size()) append_capped(name, std::to_string(indices[p]));
        }
        return name;
    }
    // No field line for it: the array name with the index list.
    const std::size_t mark = value.find('!');
    const std::string name = array ? array->fields.name : std::string();
    return name + "[" + std::string(value.substr(0, mark)) + "]";
}

void write_by_index(EvaluationPass& pass, const RioLine* a1, const RioLine* a2) {
    const RioLine* first = a1 ? a1 : a2;
    if (!first) return;
    const LoadedArray* array = &aggregates_context().array;
    if (!array->valid) array = nullptr;
    std::vector<long long> indices;
    std::string value1, value2;
    split_index_value(first->value, indices, a1 ? value1 : value2);
    if (a1 && a2) {
        std::vector<long long> ignored;
        split_index_value(a2->value, ignored, value2);
    }
    ElementName element;
    element.name = field_element_name(array, first->number, indices, first->value);
    // Element lines by index list take their format from the description line being answered.
    const std::string format = extract_form(pass.line);
    emit_element(pass, std::move(element), array ? &array->fields : nullptr, format, a1, value1, a2, value2);
}

std::string_view value_of(const RioLine* answer) { return answer ? std::string_view(answer->value) : std::string_view(); }

void write_by_rank(EvaluationPass& pass, const RioLine* a1, const RioLine* a2) {
    const RioLine* first = a1 ? a1 : a2;
    if (!first) return;
    LoadedArray* array = current_array(pass);
    if (!array && pass.stub_mode) {
        // An array parameter without description: named like any undescribed parameter.
        ElementName unknown;
        unknown.name = "???";
        emit_element(pass, std::move(unknown), nullptr, "", a1, value_of(a1), a2, value_of(a2));
        return;
    }
    if (!array) msg_internal("ERRINTFCT", "calc_nomvar - local_var a NIL");
    emit_element(pass, element_name(&array->chain, first->number, pass.tested_language), &array->fields,
                 array->fields.format, a1, value_of(a1), a2, value_of(a2));
}

// Unlinks a regular file reached without following any symbolic link; true when deleted,
// `missing` when no file of that name exists.
bool delete_regular_file(const std::string& name, bool& missing) {
    missing = false;
    if (name.find('\0') != std::string::npos) return false;  // the system would see a shorter name
    int dir = ::open(name.size() > 0 && name[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    std::size_t start = 0;
    std::string base;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (slash == std::string::npos) {
            base = part;
            break;
        }
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        const int next = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            missing = errno == ENOENT;
            ::close(dir);
            return false;
        }
        ::close(dir);
        dir = next;
    }
    struct stat info;
    bool deleted = false;
    if (base.empty() || base == "." || base == "..") {
        // names a directory
    } else if (::fstatat(dir, base.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        missing = errno == ENOENT;
    } else if (S_ISREG(info.st_mode)) {
        deleted = ::unlinkat(dir, base.c_str(), 0) == 0;
    }
    ::close(dir);
    return deleted;
}

void add_table_file(const std::string& name) {
    if (!name.empty()) aggregates_context().table_files.push_back(name);
}

const char* mode_word(int ra_mode) {
    switch (ra_mode) {
    case RA_TEST: return "TEST";
    case RA_COLLAPSE: return "COLLAPSE";
    case RA_ERR: return "ERR";
    default: return "";
    }
}

}  // namespace

void set_field_line_limits(long long max_index_number, long long max_index_commas) {
    AggregatesContext& ctx = aggregates_context();
    ctx.max_index_number = max_index_number;
    ctx.max_index_commas = max_index_commas;
}

// ---------------------------------------------------------------- dimension chain

bool plain_integer_bound(std::string_view text, long long& value) {
    const bool negative = text.size() > 1 && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // A leading zero makes the number octal: of those only "0" is taken.
    if (digits.empty() || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1)) return false;
    long long number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    value = negative ? -number : number;
    return true;
}

DimensionChain build_dimension_chain(std::string_view declared_name, std::string_view initial,
                                     bool initial_is_list, std::string_view expected,
                                     bool expected_is_list, int language) {
    DimensionChain chain;
    chain.initial = std::string(initial);
    chain.expected = std::string(expected);
    chain.initial_is_list = initial_is_list;
    chain.expected_is_list = expected_is_list;
    const std::string name = compact_blanks(declared_name, language);
    // A node for each range and one for the rest, made in place: a node is large to move.
    std::size_t ranges = 0;
    for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..", at + 2)) ++ranges;
    chain.nodes.reserve(ranges + 1);
    split_name(name, declared_name, language, chain);

    // Strides from the last node backwards: each index steps over the elements of those after it.
    long long after = 1;
    for (std::size_t n = chain.nodes.size(); n-- > 0;) {
        DimensionNode& node = chain.nodes[n];
        if (!node.has_bounds) {
            node.stride = 1;
            continue;
        }
        node.stride = after;
        after = times(node.count, node.stride);
    }
    return chain;
}

bool plain_list_element(std::string_view list, int position, std::string_view& element) {
    std::size_t first = 0;
    std::size_t length = 0;
    blank_bounds(list, first, length);
    const std::string_view text = list.substr(first, length);
    if (text.empty()) {
        element = text;
        return true;
    }
    if (position < 1) return false;
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        element = text;  // a single value stands for every element
        return true;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    if (inner.empty()) return false;
    constexpr int kDepthMax = 64;
    int depth = 0;
    int count = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    for (;;) {
        while (i < inner.size() && kListChars[static_cast<unsigned char>(inner[i])] == LIST_VALUE) ++i;
        const ListChar kind = i < inner.size() ? kListChars[static_cast<unsigned char>(inner[i])] : LIST_COMMA;
        if (kind == LIST_COMMA && depth == 0) {
            if (++count == position) {
                element = inner.substr(start, i - start);
                return true;
            }
            if (i == inner.size()) return false;  // too short: reported by the general cut
            start = i + 1;
        } else if (kind == LIST_OPEN) {
            if (++depth > kDepthMax) return false;
        } else if (kind == LIST_CLOSE) {
            if (depth == 0) return false;
            --depth;
        } else if (kind == LIST_OTHER || i == inner.size()) {
            return false;  // a level left open at the end is no plain list either
        }
        ++i;
    }
}

ElementName element_name(const DimensionChain* chain, long long rank, int language) {
    if (!chain) msg_internal("ERRINTFCT", "calc_nomvar - local_var a NIL");
    ElementName out;
    // Each index cuts its element out of what the index before it left, as views of the
    // chain's texts while the lists are plain.
    std::string_view initial = chain->initial;
    std::string_view expected = chain->expected;
    std::string initial_cut;
    std::string expected_cut;
    long long k = rank > 1 ? rank - 1 : 0;
    for (const DimensionNode& node : chain->nodes) {
        append_capped(out.name, node.name_part);
        if (!node.has_bounds) continue;
        const long long stride = node.stride >= 1 ? node.stride : 1;
        const long long c = k / stride;
        k %= stride;
        const int position = c + 1 > 2147483647LL ? 2147483647 : static_cast<int>(c + 1);
        if (!chain->initial_is_list) cut_element(initial, position, initial_cut, language);
        if (!chain->expected_is_list) cut_element(expected, position, expected_cut, language);
        append_capped(out.name, index_image(node, c, language));
    }
    out.initial = initial;
    out.expected = expected;
    return out;
}

// ---------------------------------------------------------------- arrays and lists

void load_pending_array(EvaluationPass& pass) {
    AggregatesContext& ctx = aggregates_context();
    if (!ctx.pending) return;
    ctx.pending = false;
    load_array(pass, ctx.array, pass.line, true);
    if (ctx.array.fields.expected_is_list) {
        ++pass.expected_in_count;
        ctx.expected_list_counted = true;
    }
}

void eval_array(EvaluationPass& pass) {
    AggregatesContext& ctx = aggregates_context();
    ctx.pending = true;
    ctx.expected_list_counted = false;
    drop_array(ctx.array);
    pass.phase = PHASE_ARRAY;
    synchronise_trace(pass);
    resume_suspended_structure(pass);

    const RioLine& a1 = pass.traces[0].answer;
    const RioLine& a2 = pass.traces[1].answer;
    const bool correct = a1.correct != 0 && (!pass.compare || a2.correct != 0);

    // Element lines of the answer loaded the array from this very line: its fields are decoded.
    // Views of those fields, or of pass.line: both stay until the end of the line.
    DescriptionLine& line = ctx.array_line;
    if (ctx.array.valid) {
        ctx.array.fields.view(line);
    } else {
        decode_description_line(pass.line, pass.sequence, pass.tested_language, line);
    }
    // The expected list is counted once per array line, with or without element lines.
    if (line.expected_is_list && !ctx.expected_list_counted) ++pass.expected_in_count;
    select_in_list_value(pass, line.initial, pass.initial_element, line.init_kind == 1, SLOT_INITIAL_LIST, selector_slot(pass),
                         selector_slot(pass));
    select_in_list_value(pass, line.expected, pass.expected_element, line.expected_is_list != 0, SLOT_EXPECTED_LIST,
                         pass.expected_in_count, static_cast<int>(line.list_count));

    const bool not_significant = parse_format(line.format).not_significant;
    // Past the filter, unlike a variable's values: an array's obtained values are the verdicts
    // OK and BAD, whose strict comparison adds nothing to the correct flags.
    if (line_is_written(pass, correct, not_significant) || pass.structure.open) {
        // Every field that the line shows is set below: those of execution 2 only in two-execution runs.
        VariableResult& result = ctx.array_result;
        result.kind = pass.line.empty() || pass.line[0] != 'N' ? ARRAY : LIST;
        FormatImages images(line.format);
        fill_value_columns(pass, images, kCheckColumns, {line.name, line.initial, line.expected}, {&a1, a1.value},
                           {&a2, a2.value}, result);
        // The harness's verdict, which the obtained column shows (OK, BAD): a not-significant
        // format only spares the line the filter.
        result.correct = correct ? 1 : 0;
        if (pass.structure.open) {
            // A whole array inside a structure only adds its columns to the structure's texts:
            // its incorrect elements marked the structure already.
            structure_add_member(pass, result.initial, result.expected, false, false);
        } else {
            if (pass.compare) strict_compare(pass, result);
            emit_result(pass, result);
        }
    }
    ctx.pending = false;
    drop_array(ctx.array);
}

void write_element_by_rank(EvaluationPass& pass, const RioLine& answer, int trace) {
    if (trace == 2) {
        write_by_rank(pass, nullptr, &answer);
    } else {
        write_by_rank(pass, &answer, nullptr);
    }
}

void write_element_by_index(EvaluationPass& pass, const RioLine& answer, int trace) {
    if (trace == 2) {
        write_by_index(pass, nullptr, &answer);
    } else {
        write_by_index(pass, &answer, nullptr);
    }
}

void write_element_pair_by_rank(EvaluationPass& pass, const RioLine* answer1, const RioLine* answer2) {
    write_by_rank(pass, answer1, answer2);
}

void write_element_pair_by_index(EvaluationPass& pass, const RioLine* answer1, const RioLine* answer2) {
    write_by_index(pass, answer1, answer2);
}

void set_dimension(EvaluationPass& pass, const RioLine& answer) {
    LoadedArray* array = current_array(pass);
    if (!array) return;
    std::vector<DimensionNode>& nodes = array->chain.nodes;
    long long value = 0;
    const bool numeric = read_integer(answer.value, value);
    const long long node = answer.number <= 2 ? 1 : answer.number - 1;
    if (node > static_cast<long long>(nodes.size())) {
        if (!numeric || value != 1) msg_warning("INCTDCRIO", "incoherent dimension in the current array");
        return;
    }
    // A stride below one would name no element: it is taken as unknown.
    nodes[static_cast<std::size_t>(node - 1)].stride = numeric && value >= 1 && value < kUnknownStride ? value
                                                                                                     : kUnknownStride;
}

// ---------------------------------------------------------------- database tables

void eval_table(EvaluationPass& pass) {
    pass.phase = PHASE_TABLE;
    for (EvaluationTrace& trace : pass.traces) {
        trace.table_file.clear();
        trace.table_file_set = false;
    }
    synchronise_trace(pass);
    if (pass.test && pass.test->verdict == VIDE) pass.test->verdict = CORRECT;

    TableLine table;
    decode_table_line(pass.line, table);
    std::string initial = table.init_value;
    std::string expected = table.expected_value;
    if (table.expected_kind == 2) {
        ++pass.expected_in_count;
        select_in_list_value(pass, expected, true, SLOT_EXPECTED_LIST, pass.expected_in_count,
                             static_cast<int>(table.expected_count));
    }
    switch (table.init_kind) {
    case 3:
        ++pass.table_in_count;
        select_in_list_value(pass, initial, true, SLOT_TABLE_LIST, pass.table_in_count, static_cast<int>(table.init_count));
        break;
    case 2:
        select_in_list_value(pass, initial, true, SLOT_INITIAL_LIST, selector_slot(pass), selector_slot(pass));
        break;
    case 1:
        break;
    default:
        initial.clear();
        lookup_value(pass, 1, pass.sequence, initial);
    }

    const std::string& file1 = pass.traces[0].table_file;
    const std::string file2 = pass.compare ? pass.traces[1].table_file : std::string();
    if (table.expected_kind != 3) {
        add_table_file(file1);
        if (pass.compare) add_table_file(file2);
    }
    if (table.expected_kind == 0 || table.expected_kind == 3) expected = file1;

    const std::string request = initial + "," + expected + "," + file1 + "," + file2 + "," +
                                mode_word(pass.ra_mode) + "," + table.inclusion;
    int result_count = 0;
    std::vector<std::string> result_lines;
    if (!call_service("DIFF", request, result_count, result_lines))
        msg_internal("ERRINTFCT", "Traitement des tables");
    // The service of this system returns no result line: only the table block is written.
    if (result_count == 0 && (pass.ra_mode == NORA || pass.ra_mode == RA)) {
        flush_pending_headers(pass);
        write_table_lines(table.table_name, initial, expected);
        write_table_end(*pass.writer, table.table_name);
    }
}

void delete_table_files(EvaluationPass& pass) {
    AggregatesContext& ctx = aggregates_context();
    if (pass.database_mode) {
        for (const std::string& name : ctx.table_files) {
            bool missing = false;
            // Only regular files are removed: the trace names them, so a directory or a
            // symbolic link is never touched.
            if (!delete_regular_file(name, missing) && missing)
                msg_warning("INCLINCON", QString::fromLocal8Bit(name.data(), static_cast<int>(name.size())));
        }
    }
    ctx.table_files.clear();
}

// ---------------------------------------------------------------- structures

void structure_add_member(EvaluationPass& pass, std::string_view initial, std::string_view expected, bool incorrect1,
                          bool incorrect2) {
    resume_suspended_structure(pass);
    StructureAccumulator& s = pass.structure;
    if (!s.open) return;
    append_capped(s.initial, initial);
    append_capped(s.initial, ",");
    append_capped(s.expected, expected);
    append_capped(s.expected, ",");
    if (incorrect1) s.incorrect1 = true;
    if (incorrect2) s.incorrect2 = true;
}

void handle_structure_line(EvaluationPass& pass) {
    resume_suspended_structure(pass);
    StructureAccumulator& s = pass.structure;
    const std::string line = trim_text(pass.line);
    const std::size_t blank = line.find_first_of(" \t");
    const std::string operand = blank == std::string::npos ? std::string() : trim_text(line.substr(blank + 1));

    if (operand == "*") {
        structure_add_member(pass, "", "", false, false);
        return;
    }
    if (!operand.empty()) {
        if (s.open) return;
        s = StructureAccumulator{};
        s.open = true;
        s.name = cut(operand);
        s.initial = "[";
        s.expected = "[";
        return;
    }
    if (!s.open) msg_internal("ERRINTFCT", "TRAITE2_STR / TDC incorrect");
    const bool correct = !s.incorrect1 && !(pass.compare && s.incorrect2);
    // The "," after the last member, or the "[" of an empty structure, becomes the "]".
    for (std::string* text : {&s.initial, &s.expected}) {
        if (text->empty()) *text = "]";
        else text->back() = ']';
    }
    if (line_is_written(pass, correct, false)) {
        VariableResult result;
        result.kind = STRUCTURE;
        result.name = s.name;
        result.initial = s.initial;
        result.expected = s.expected;
        result.obtained = report_text(s.incorrect1 ? TXT_BAD_STRUCTURE : TXT_STRUCTURE_OK);
        if (pass.compare) result.obtained2 = report_text(s.incorrect2 ? TXT_BAD_STRUCTURE : TXT_STRUCTURE_OK);
        result.correct = correct ? 1 : 0;
        if (pass.compare) strict_compare(pass, result);
        emit_result(pass, result);
    }
    s = StructureAccumulator{};
}

}  // namespace vorne
