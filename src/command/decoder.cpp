/*
 * Expands a command line and matches it against a syntax table, storing what it finds in the
 * installed copy of that table. The order of calls matters: set_command_syntax installs a fresh
 * copy, expand_arguments builds the argument list from argv and argument files, decode_arguments
 * sorts each argument into option or positional and converts its values, and the query functions
 * then read the filled descriptors. They share the DecoderState returned by decoder_state(). An
 * error prints a diagnostic and travels back up as -1, so the first one ends the work.
 */
#include "command/decoder.h"

#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

namespace vorne {

namespace {

constexpr const char* kProductTitle = "Norvane(R) Korvex";
constexpr const char* kCabContext = "CAB";
constexpr const char* kCommandLineContext = "Command-line";

// Decoder messages by number (context "CAB"); 7, 16 and 20 cannot arise with a syntax that
// has no incompatible option pairs, but belong to the decoder's vocabulary.
constexpr const char* kMessages[] = {
    /*  0 */ "Arg value too small,",
    /*  1 */ "Arg value too large,",
    /*  2 */ "Arg length too small,",
    /*  3 */ "Arg length too large,",
    /*  4 */ "Too many arguments invalid argument,",
    /*  5 */ "List forbidden invalid argument,",
    /*  6 */ "Unknown option,",
    /*  7 */ "Invalid character following option,",
    /*  8 */ "An option can't be used twice,",
    /*  9 */ "Mandatory argument for this option,",
    /* 10 */ "No argument for this option,",
    /* 11 */ "List forbidden invalid option,",
    /* 12 */ "Argument missing,",
    /* 13 */ "Ambiguous option,",
    /* 14 */ "Unknown value of option,",
    /* 15 */ "Ambiguous value of option,",
    /* 16 */ "Illegal combination of command elements,",
    /* 17 */ "File not found",
    /* 18 */ "Command analysis: No memory left",
    /* 19 */ "Command analysis",
    /* 20 */ "Internal error, bad option name",
};
// Texts are picked by position, so the table must stay in step with the DecoderMessage numbers:
// FILE_NOT_FOUND is 17 and selects "File not found".
constexpr int kMessageCount = static_cast<int>(sizeof kMessages / sizeof kMessages[0]);

// Only ASCII letters are folded, whatever the locale; accented characters in names must therefore
// match exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool starts_with_ci(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (upper(text[i]) != upper(prefix[i])) return false;
    }
    return true;
}

std::size_t common_prefix_ci(std::string_view text, std::string_view name) {
    std::size_t k = 0;
    while (k < text.size() && k < name.size() && upper(text[k]) == upper(name[k])) ++k;
    return k;
}

// Leading characters of text that agree with name; they count only where the text ends or
// continues with the value separator, so a name followed by anything else does not match.
std::size_t match_length(std::string_view text, std::string_view name, char separator) {
    const std::size_t k = common_prefix_ci(text, name);
    // With separator '=', the text "LANG=GB" agrees with the name "LANGUAGE" on 4 characters and
    // stops at the separator, which gives 4; "LANGX" also agrees on 4 but goes on with 'X', which
    // gives 0. An empty text gives 0 as well, so callers can read 0 as no match.
    return (k == text.size() || text[k] == separator) ? k : 0;
}

// The text of a diagnostic's argument. A text holding a NUL byte (from a binary argument
// file) cannot be a catalogue key and is shown as it is.
QString argument_text(const std::string& argument) {
    if (argument.find('\0') != std::string::npos) {
        return QString::fromLocal8Bit(QByteArray(argument.data(), static_cast<qsizetype>(argument.size())));
    }
    return translate(kCommandLineContext, argument.c_str());
}

QString usage_text(const CommandSyntax& syntax) {
    const char* usage = syntax.usage[static_cast<std::size_t>(syntax.decoder_column)];
    if (!usage) return QString();
    QString text = translate(kCommandLineContext, usage);
    // The trace-level option is for the suite's developers: its line and what follows are
    // never shown.
    static const QRegularExpression hidden(QStringLiteral("^\\t\\[-XT.*"),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // The multiline option lets "^" match at the start of an inner line, and the dot option lets
    // ".*" run across line ends, so the cut goes from the matching line to the end of the text.
    // Lines placed after the trace-level option in a usage text are lost with it.
    text.remove(hidden);
    return text;
}

// Builds the whole line first and writes it in one call: title, "Command analysis : ", the
// numbered message, the argument if there is one, then the usage text. An unknown option -foo thus
// reads "... Command analysis : Unknown option, -foo" before the usage.
void print_diagnostic(int number, const std::string* argument) {
    QString line = translate(kCabContext, kProductTitle);
    line += QChar::fromLatin1(' ');
    line += translate(kCabContext, kMessages[COMMAND_ANALYSIS]);
    line += QStringLiteral(" : ");
    line += translate(kCabContext, kMessages[number]);
    if (argument) {
        line += QChar::fromLatin1(' ');
        line += argument_text(*argument);
    }
    line += usage_text(decoder_state().syntax);
    line += QChar::fromLatin1('\n');
    write_console(line);
}

// Returning the -1 from here lets each check report and leave in a single statement.
int fail(int number, const std::string& argument) {
    print_diagnostic(number, &argument);
    return -1;
}

// Runs from the bad_alloc handlers of expand_arguments and decode_arguments. Building the
// translated message allocates too, so it needs a handler of its own.
int no_memory() {
    try {
        write_console(translate(kCabContext, kProductTitle) + QChar::fromLatin1(' ') +
                      translate(kCabContext, kMessages[NO_MEMORY]));
    } catch (const std::bad_alloc&) {
        // Not even the translation fits: the English text needs no allocation.
        std::fputs(kProductTitle, stderr);
        std::fputc(' ', stderr);
        std::fputs(kMessages[NO_MEMORY], stderr);
    }
    return -1;
}

// Substitution comes after the text has been cut into words, so a variable whose value contains
// blanks still yields one argument. Words from argument files arrive here directly and are not
// tested for "@", so argument files do not nest.
void append_argument(const std::string& text) {
    decoder_state().arguments.push_back(substitute_environment(text));
}

// Argument files: "#" comments at line start, blank-separated words, double quotes that
// group, backslash continuations (LF, CR or CR LF) and end of file.
int read_argument_file(const std::string& name) {
    // The handle closes the file on each return and also when a string or the argument list throws
    // bad_alloc. Binary mode keeps the CR characters, which the loop handles itself.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> handle(std::fopen(name.c_str(), "rb"), &std::fclose);
    std::FILE* file = handle.get();
    if (!file) return fail(FILE_NOT_FOUND, name);

    std::string current;
    bool started = false;     // a word is being read (quotes alone make none)
    bool quoted = false;
    bool line_blank = true;   // only blanks and tabs so far on this line
    auto flush = [&] {
        if (started) append_argument(current);
        current.clear();
        started = false;
    };

    int c;
    while ((c = std::getc(file)) != EOF) {
        if (c == '\\') {
            const int next = std::getc(file);
            // A continuation leaves no trace and does not end the word: "ab", a backslash, a line
            // end and "cd" read as "abcd".
            if (next == EOF || next == '\n') continue;
            if (next == '\r') {
                const int after = std::getc(file);
                // A lone CR also ends a continued line; the character after it belongs to the next
                // line and is put back to be read normally.
                if (after != '\n' && after != EOF) std::ungetc(after, file);
                continue;
            }
            // Any other pair is kept whole, backslash included. An escaped quote therefore does
            // not switch quoting, and an escaped list separator reaches split_list still escaped.
            current += '\\';
            current += static_cast<char>(next);
            started = true;
            line_blank = false;
            continue;
        }
        // A comment may follow leading blanks, but once something else stands on the line '#' is
        // an ordinary character, so "a#b" stays one word. Inside quotes it is ordinary as well.
        if (c == '#' && !quoted && line_blank) {
            while ((c = std::getc(file)) != EOF && c != '\n') {
            }
            flush();
            if (c == EOF) break;
            continue;  // line_blank stays true for the next line
        }
        if (c == '"') {
            quoted = !quoted;
            line_blank = false;
            continue;
        }
        const bool blank = c == ' ' || c == '\t';
        if (c == '\n') line_blank = true;
        else if (!blank) line_blank = false;
        // Within quotes, blanks and line ends fall through and become part of the word. Quotes may
        // also open in the middle of a word: a"b c"d gives the single word ab cd.
        if (!quoted && (blank || c == '\r' || c == '\n')) {
            flush();
            continue;
        }
        current += static_cast<char>(c);
        started = true;
    }
    // A name that opens but cannot be read (a directory) is no argument file either.
    if (std::ferror(file)) return fail(FILE_NOT_FOUND, name);
    flush();
    return 0;
}

// Splits at every list separator not preceded by a backslash; the first character of the
// text is never a separator.
std::vector<std::string> split_list(const std::string& text, char separator) {
    std::vector<std::string> elements;
    std::size_t start = 0;
    // The text "a,b\,c" gives "a" and "b\,c"; the backslash stays and is dropped later by
    // convert_value. Starting at 1 also keeps text[i - 1] in range. A trailing separator gives a
    // last empty element, and an empty text gives one empty element, so the result is never an
    // empty vector.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == separator && text[i - 1] != '\\') {
            elements.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    elements.push_back(text.substr(start));
    return elements;
}

// A decimal integer: an optional sign and the leading digits (none gives 0); saturated
// instead of overflowing, which keeps every too-long number out of bounds.
long long to_integer(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    unsigned long long magnitude = 0;
    constexpr unsigned long long limit = 1ULL << 63;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        // The test comes before the multiplication, so nothing wraps. Once magnitude has reached
        // limit (2^63) it exceeds the quotient for each further digit and stays there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // The magnitude 2^63 does not fit a positive long long, so the lowest value is returned as a
    // constant instead of being negated.
    if (negative) return magnitude >= limit ? INT64_MIN : -static_cast<long long>(magnitude);
    return magnitude >= limit ? INT64_MAX : static_cast<long long>(magnitude);
}

// Looks through the symbols column by column. A fully covered name wins at once; otherwise the
// longest abbreviation does, provided a single symbol has it. With NONE and NORMAL, "NON" selects
// NONE, while "NO" agrees with both on 2 characters and is ambiguous. On success value is
// rewritten, on failure it is left alone.
int match_symbol(std::vector<ValueSymbol>& allowed, std::string& value, const CommandSyntax& syntax,
                 const std::string& argument) {
    int chosen = -1;
    int best = -1;
    std::size_t best_m = 0;
    bool ambiguous = false;
    for (int column = 0; column < kColumnCount && chosen < 0; ++column) {
        for (int s = 0; s < static_cast<int>(allowed.size()); ++s) {
            const std::string& name = allowed[static_cast<std::size_t>(s)].names[static_cast<std::size_t>(column)];
            if (name.empty()) continue;
            // A value that covers a whole symbol name takes it, whatever follows.
            if (common_prefix_ci(value, name) == name.size()) {
                // The first covered name in table order wins: with AB listed before ABC, the value
                // "ABC" selects AB. The order of the symbols is therefore part of the syntax.
                chosen = s;
                break;
            }
            const std::size_t m = match_length(value, name, syntax.value_separator);
            if (m > best_m) {
                best = s;
                best_m = m;
                ambiguous = false;
            } else if (m == best_m && m > 0 && s != best) {
                // Only a different symbol makes a tie ambiguous; the same symbol often has the
                // same beginning in several language columns.
                ambiguous = true;
            }
        }
    }
    if (chosen < 0) {
        if (best_m == 0) return fail(UNKNOWN_VALUE, argument);
        if (ambiguous) return fail(AMBIGUOUS_VALUE, argument);
        chosen = best;
    }
    ValueSymbol& symbol = allowed[static_cast<std::size_t>(chosen)];
    // complete() reads this mark to decide whether the option still needs its default value.
    symbol.selected = true;
    // Whatever language or abbreviation was typed, later code sees just the spelling of the
    // decoder column.
    value = symbol.names[static_cast<std::size_t>(syntax.decoder_column)];
    return 0;
}

int convert_value(ParameterDescriptor& parameter, std::vector<ValueSymbol>* allowed, const std::string& element,
                  const std::string& argument) {
    const CommandSyntax& syntax = decoder_state().syntax;
    DecodedValue value;
    if (parameter.type == 'C') {
        const long long length = static_cast<long long>(element.size());
        if (length < parameter.min) return fail(ARG_LENGTH_TOO_SMALL, argument);
        if (length > parameter.max) return fail(ARG_LENGTH_TOO_LARGE, argument);
        value.text.reserve(element.size());
        for (std::size_t i = 0; i < element.size(); ++i) {
            // Only a backslash directly before the list separator is dropped, so "a\,b" becomes
            // "a,b" while "C:\dir" keeps its backslash.
            if (element[i] == '\\' && i + 1 < element.size() && element[i + 1] == syntax.list_separator) continue;
            value.text += element[i];
        }
        // Must run before the value is stored, because it replaces the text with the full symbol
        // name. Positional parameters pass a null list and skip it.
        if (allowed && !allowed->empty() && match_symbol(*allowed, value.text, syntax, argument) != 0) return -1;
    } else {
        value.number = to_integer(element);
        if (value.number < parameter.min) return fail(ARG_VALUE_TOO_SMALL, argument);
        if (value.number > parameter.max) return fail(ARG_VALUE_TOO_LARGE, argument);
        value.text = element;
    }
    parameter.values.push_back(std::move(value));
    return 0;
}

// The result of find_option: a position in syntax.options and the form that matched. The ambiguous
// flag means something only when index is not -1.
struct OptionMatch {
    int index = -1;  // -1: no candidate
    bool negated = false;
    bool ambiguous = false;
};

// Columns in turn, options in list order: an exact name ends the search, otherwise the
// longest abbreviation of a single option wins.
OptionMatch find_option(std::string_view text) {
    const CommandSyntax& syntax = decoder_state().syntax;
    OptionMatch best;
    std::size_t best_m = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        for (int i = 0; i < static_cast<int>(syntax.options.size()); ++i) {
            const OptionDescriptor& option = syntax.options[static_cast<std::size_t>(i)];
            const std::string& plain = option.names[static_cast<std::size_t>(column)];
            if (plain.empty()) continue;
            // A negatable option is tried under a second name with "NO" in front. For an option
            // COMPARE, the text "NOC" agrees with NOCOMPARE on 3 characters and is taken as
            // negated.
            for (int form = 0; form < (option.negatable ? 2 : 1); ++form) {
                const std::string name = form ? "NO" + plain : plain;
                const std::size_t m = match_length(text, name, syntax.value_separator);
                // An exact name beats abbreviations found earlier: with RAX listed before RA, "RA"
                // first matches RAX on 2 characters, then RA completely, and RA is returned with
                // no ambiguity.
                if (m == name.size()) return {i, form == 1, false};
                if (m > best_m) {
                    best = {i, form == 1, false};
                    best_m = m;
                } else if (m == best_m && m > 0 && i != best.index) {
                    // A tie within one option, between its columns or between its plain and
                    // negated forms, is no ambiguity; the form found first is kept.
                    best.ambiguous = true;
                }
            }
        }
    }
    if (best_m == 0) best.index = -1;
    return best;
}

// "-" always starts an option. "/" does only when what follows names an option: otherwise
// every absolute path would be taken for one.
bool is_option(const std::string& argument) {
    if (argument.empty()) return false;
    // A lone option prefix counts as an option too; decode_option then reports it as unknown.
    if (argument[0] == decoder_state().syntax.option_prefix) return true;
    if (argument[0] != '/') return false;
    const std::string_view body = std::string_view(argument).substr(1);
    const std::string_view name = body.substr(0, body.find(decoder_state().syntax.value_separator));
    // A second slash before any value separator marks a path, so "/home/x" is positional. Slashes
    // after the separator belong to the value and do not matter.
    if (name.find('/') != std::string_view::npos) return false;
    const OptionMatch match = find_option(body);
    // An ambiguous abbreviation after "/" is treated as a positional argument, not reported as an
    // ambiguous option.
    return match.index >= 0 && !match.ambiguous;
}

int decode_option(const std::string& argument) {
    CommandSyntax& syntax = decoder_state().syntax;
    const std::string_view body = std::string_view(argument).substr(1);
    const OptionMatch match = find_option(body);
    if (match.index < 0) return fail(UNKNOWN_OPTION, argument);
    if (match.ambiguous) return fail(AMBIGUOUS_OPTION, argument);

    OptionDescriptor& option = syntax.options[static_cast<std::size_t>(match.index)];
    const bool is_list = option.argument && option.argument->list == 'Y';
    // An option whose argument is a list may be repeated, and its values add up. Any other option
    // is refused the second time, including its negated form after the plain one.
    if (option.state != 0 && !is_list) return fail(OPTION_TWICE, argument);
    option.state = match.negated ? -1 : 1;

    // The matched name is followed by nothing or by the separator (see match_length).
    const std::size_t separator = body.find(syntax.value_separator);
    const bool has_value = separator != std::string_view::npos;
    const std::string value = has_value ? std::string(body.substr(separator + 1)) : std::string();
    // An empty value counts as missing here, so "OPT=" is refused when the argument is required.
    // When it is optional, "OPT=" goes on as one empty element that must still pass the bounds.
    if (option.argument_required && value.empty()) return fail(MANDATORY_ARGUMENT, argument);
    if (!option.argument && has_value) return fail(NO_ARGUMENT, argument);
    if (!has_value) return 0;

    const std::vector<std::string> elements = split_list(value, syntax.list_separator);
    if (elements.size() > 1 && !is_list) return fail(LIST_FORBIDDEN_OPTION, argument);
    for (const std::string& element : elements) {
        if (convert_value(*option.argument, &option.allowed, element, argument) != 0) return -1;
    }
    return 0;
}

int decode_positional(std::size_t turn, const std::string& argument) {
    CommandSyntax& syntax = decoder_state().syntax;
    if (syntax.positional.empty()) return fail(TOO_MANY_ARGUMENTS, argument);
    // Arguments beyond the last parameter all go to that last one: with 2 parameters, turn 2 gives
    // index 1. It takes them if it is a list; otherwise the check on stored values below refuses
    // them.
    ParameterDescriptor& parameter = syntax.positional[std::min(turn, syntax.positional.size() - 1)];
    if (argument.empty()) return 0;  // takes its turn without a value

    const std::vector<std::string> elements = split_list(argument, syntax.list_separator);
    const bool is_list = parameter.list == 'Y';
    if (elements.size() > 1 && !is_list) return fail(LIST_FORBIDDEN_ARGUMENT, argument);
    if (!parameter.values.empty() && !is_list) return fail(TOO_MANY_ARGUMENTS, argument);
    for (const std::string& element : elements) {
        if (convert_value(parameter, nullptr, element, argument) != 0) return -1;
    }
    return 0;
}

// Runs once all arguments are decoded, since only then is it known which parameters stayed empty
// and which options were not given.
int complete() {
    CommandSyntax& syntax = decoder_state().syntax;
    const auto column = static_cast<std::size_t>(syntax.decoder_column);
    for (ParameterDescriptor& parameter : syntax.positional) {
        if (parameter.values.empty() && !parameter.optional) return fail(ARGUMENT_MISSING, parameter.names[column]);
    }
    for (OptionDescriptor& option : syntax.options) {
        // State 0 survives only for an option that is neither on by default nor negatable.
        if (option.state == 0) option.state = option.default_on ? 1 : (option.negatable ? -1 : 0);
        // default_value counts from 1, so 2 picks allowed[1]; an index outside the list means no
        // default.
        if (option.default_value <= 0 || option.default_value > static_cast<int>(option.allowed.size()) ||
            !option.argument) {
            continue;
        }
        bool any_selected = false;
        for (const ValueSymbol& symbol : option.allowed) any_selected = any_selected || symbol.selected;
        if (!any_selected) {
            DecodedValue value;
            value.text = option.allowed[static_cast<std::size_t>(option.default_value - 1)].names[column];
            // The default is stored without passing through convert_value, so bounds are not
            // applied to it and no symbol is marked as selected.
            option.argument->values.push_back(std::move(value));
        }
    }
    return 0;
}

// The position counts from 1 because option_state puts a sign on it; counted from 0, the first
// option could not be told from an unknown one. The pointer refers to the installed syntax and
// must not be kept across set_command_syntax.
const OptionDescriptor* find_by_name(std::string_view name, int* position) {
    const CommandSyntax& syntax = decoder_state().syntax;
    for (std::size_t i = 0; i < syntax.options.size(); ++i) {
        if (syntax.options[i].names[static_cast<std::size_t>(syntax.decoder_column)] == name) {
            if (position) *position = static_cast<int>(i) + 1;
            return &syntax.options[i];
        }
    }
    return nullptr;
}

}  // namespace

const char* decoder_message_source(int number) {
    return (number >= 0 && number < kMessageCount) ? kMessages[number] : "";
}

DecoderState& decoder_state() { return run_context<DecoderState>(); }

void set_command_syntax(const CommandSyntax& syntax) {
    DecoderState& state = decoder_state();
    state.syntax = syntax;
    state.arguments.clear();
}


std::string substitute_environment(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '$' && c != '%') {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && is_name_char(text[end])) ++end;
        const bool named = end > i + 1;
        // "$" needs only a name, while "%" also needs its closing "%". So "50% off" stays as it
        // is, since no name follows the sign.
        const bool closed = c == '$' || (end < text.size() && text[end] == '%');
        if (!named || !closed) {  // a lone "$" or "%" stays and the scan goes on after it
            out += c;
            ++i;
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        const std::size_t after = c == '%' ? end + 1 : end;
        if (const char* value = std::getenv(name.c_str())) out += value;
        else out.append(text, i, after - i);
        // Scanning resumes after the reference, whether it was replaced or, for an unset variable,
        // copied unchanged. "$DIR/x" goes on at "/", and "%DIR%x" at "x".
        i = after;
    }
    return out;
}

int expand_arguments(int argc, char** argv) {
    DecoderState& state = decoder_state();
    state.arguments.clear();
    try {
        for (int i = 0; i < argc; ++i) {
            const std::string argument = argv[i] ? argv[i] : "";
            if (i == 0) {
                // The program name stays at index 0, where decode_arguments skips it, and is never
                // taken for an argument file.
                append_argument(argument);
                continue;
            }
            if (!argument.empty() && argument[0] == '@') {
                if (read_argument_file(argument.substr(1)) != 0) return -1;
                continue;
            }
            constexpr std::string_view file_option = "option=";
            if (!argument.empty() && (argument[0] == '-' || argument[0] == '/') &&
                starts_with_ci(std::string_view(argument).substr(1), file_option)) {
                // Skips the prefix character and the 7 characters of "option=", so
                // "-OPTION=args.txt" reads args.txt. The file name is used as typed, without
                // environment substitution.
                if (read_argument_file(argument.substr(1 + file_option.size())) != 0) return -1;
                continue;
            }
            append_argument(argument);
        }
    } catch (const std::bad_alloc&) {
        return no_memory();
    }
    return 0;
}

// Needs a freshly installed syntax: states and values from an earlier decoding would make a
// repeated option fail as used twice.
int decode_arguments(const std::vector<std::string>& arguments) {
    try {
        std::size_t turn = 0;
        for (std::size_t a = 1; a < arguments.size(); ++a) {
            const std::string& argument = arguments[a];
            // Only positional arguments advance turn, so options may stand anywhere between them.
            const int result = is_option(argument) ? decode_option(argument) : decode_positional(turn++, argument);
            if (result != 0) return -1;
        }
        return complete();
    } catch (const std::bad_alloc&) {
        return no_memory();
    }
}

int option_state(std::string_view name) {
    int position = 0;
    const OptionDescriptor* option = find_by_name(name, &position);
    if (!option || option->state == 0) return 0;
    return option->state > 0 ? position : -position;
}

int option_is_on(std::string_view name) { return option_state(name) > 0 ? 1 : 0; }

// The result points into the stored values and lasts until they are changed or a new syntax is
// installed.
const DecodedValue* option_value(std::string_view name, int n) {
    const OptionDescriptor* option = find_by_name(name, nullptr);
    if (!option || !option->argument || n < 1 || n > static_cast<int>(option->argument->values.size())) {
        return nullptr;
    }
    return &option->argument->values[static_cast<std::size_t>(n - 1)];
}

const DecodedValue* positional_value(int i, int n) {
    const CommandSyntax& syntax = decoder_state().syntax;
    if (i < 1 || i > static_cast<int>(syntax.positional.size())) return nullptr;
    const ParameterDescriptor& parameter = syntax.positional[static_cast<std::size_t>(i - 1)];
    if (n < 1 || n > static_cast<int>(parameter.values.size())) return nullptr;
    return &parameter.values[static_cast<std::size_t>(n - 1)];
}

}  // namespace vorne
