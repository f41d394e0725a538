// The table-driven command-line decoder shared by the tools of the suite: a static syntax
// description (positional parameters and options in three language columns) is matched
// against the expanded arguments and filled with what was found.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorne {

constexpr int kColumnCount = 3;  // FR 0, FA 1, GB 2
using ColumnNames = std::array<std::string, kColumnCount>;

// A decoded value: the text (normalised to the decoder column for an allowed value) and,
// for the integer types, its number.
struct DecodedValue {
    std::string text;
    long long number = 0;
};

// A positional parameter, or the argument of an option.
struct ParameterDescriptor {
    ColumnNames names;
    char type = 'C';   // 'C' text, 'I' integer, 'L' long integer
    char list = 'N';   // 'Y' when several values separated by "," are allowed
    long long min = 0;  // bounds of the length for 'C', of the value for 'I' and 'L'
    long long max = 0;
    int optional = 0;
    std::vector<DecodedValue> values;  // filled while decoding
};

struct ValueSymbol {
    ColumnNames names;
    bool selected = false;
};

struct OptionDescriptor {
    ColumnNames names;
    int argument_required = 0;
    std::optional<ParameterDescriptor> argument;  // none for a plain switch
    int state = 0;          // 0 not given, 1 given or on by default, -1 negated or off by default
    int negatable = 0;
    int default_on = 0;
    int default_value = 0;  // 1-based index in allowed; 0 for none
    std::vector<ValueSymbol> allowed;
};

struct CommandSyntax {
    std::string program_name;
    char option_prefix = '-';
    char value_separator = '=';
    char list_separator = ',';
    int decoder_column = 2;
    std::vector<ParameterDescriptor> positional;
    std::vector<OptionDescriptor> options;
    std::array<const char*, kColumnCount> usage{};
};

// The decoder numbers its diagnostics; the texts live in the translation context "CAB".
enum DecoderMessage {
    ARG_VALUE_TOO_SMALL = 0,
    ARG_VALUE_TOO_LARGE = 1,
    ARG_LENGTH_TOO_SMALL = 2,
    ARG_LENGTH_TOO_LARGE = 3,
    TOO_MANY_ARGUMENTS = 4,
    LIST_FORBIDDEN_ARGUMENT = 5,
    UNKNOWN_OPTION = 6,
    INVALID_CHARACTER = 7,
    OPTION_TWICE = 8,
    MANDATORY_ARGUMENT = 9,
    NO_ARGUMENT = 10,
    LIST_FORBIDDEN_OPTION = 11,
    ARGUMENT_MISSING = 12,
    AMBIGUOUS_OPTION = 13,
    UNKNOWN_VALUE = 14,
    AMBIGUOUS_VALUE = 15,
    ILLEGAL_COMBINATION = 16,
    FILE_NOT_FOUND = 17,
    NO_MEMORY = 18,
    COMMAND_ANALYSIS = 19,
    BAD_OPTION_NAME = 20,
};

// English source text of a decoder message (context "CAB").
const char* decoder_message_source(int number);

// Decoder state of one run: the syntax being filled and the expanded arguments.
struct DecoderState {
    CommandSyntax syntax;
    std::vector<std::string> arguments;  // the program name first
};

DecoderState& decoder_state();
// Installs a fresh copy of the syntax description (its state, values and selections cleared
// by the copy being taken from the static table) and drops the expanded arguments.
void set_command_syntax(const CommandSyntax& syntax);

// Builds the expanded argument list in decoder_state().arguments. 0, or -1 after a diagnostic.
int expand_arguments(int argc, char** argv);

// Matches the arguments (the program name first) against the installed syntax.
// 0, or -1 after a diagnostic.
int decode_arguments(const std::vector<std::string>& arguments);

// Environment substitution of $NAME and %NAME%: each reference is expanded once and the
// inserted value is never scanned again.
std::string substitute_environment(const std::string& text);

// Queries by the option's name in the decoder column (exact, case-sensitive).
// option_state: +k / -k / 0 with k the option's 1-based position; 0 for an unknown name.
int option_state(std::string_view name);
int option_is_on(std::string_view name);
// n and i are 1-based; nullptr when there is no such value.
const DecodedValue* option_value(std::string_view name, int n);
const DecodedValue* positional_value(int i, int n);

}  // namespace vorne
