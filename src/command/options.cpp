/*
 * Describes the generator's command line as a syntax table and turns the decoded result into an
 * OptionSet. analyse_command_line installs a copy of that table in the decoder, expands and
 * decodes the arguments, then queries the decoder option by option. Values with a fixed vocabulary
 * pass through small tables that map the decoded spelling to a mode number. The queries read the
 * decoder's shared state, so they are meaningful only once decoding has succeeded.
 */
#include "command/options.h"

#include "command/decoder.h"
#include "messages/reporter.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace vorne {

namespace {

const char* const kUsageGb =
    "\nUsage vornepostpro:\n\t<RIO_file_root>\n\t<RO_file>\n\t[-RA[=<TEST|COLLAPSE|ERROR>]]\n"
    "\t[-VA[=<EVAL|NOEVAL|COMBINED>]]\n\t[-LE[=<GB|FA|FR>]]\n\t[-COMPARE[=<STRICT>]]\n\t[-RO|-NORO]\n"
    "\t[-ROD|-NOROD]\n\t[-PORTRAIT|-NOPORTRAIT]\n\t[-LANDSCAPE|-NOLANDSCAPE]\n\t[-CIO=<coverage_file>]\n"
    "\t[-STUDIO_LOG=<studio_log_file>]\n\t[-XT=<level>[,level]]\n";
const char* const kUsageFr =
    "\nUsage vornepostpro:\n\t<racine_fichier_RIO>\n\t<fichier_RO>\n\t[-RA[=<TEST|COLLAPSE|ERREUR>]]\n"
    "\t[-VA[=<EVAL|NOEVAL|COMBINE>]]\n\t[-LE[=<GB|FA|FR>]]\n\t[-COMPARE[=<STRICT>]]\n\t[-RO|-NORO]\n"
    "\t[-ROD|-NOROD]\n\t[-PORTRAIT|-NOPORTRAIT]\n\t[-LANDSCAPE|-NOLANDSCAPE]\n\t[-CIO=<fichier_coverage>]\n"
    "\t[-STUDIO_LOG=<fichier_studio_log>]\n\t[-XT=<niveau>[,niveau]]\n";

ColumnNames same(const char* name) { return {name, name, name}; }
ValueSymbol symbol(const char* name) { return {same(name), false}; }
ValueSymbol symbol(const char* fr, const char* fa, const char* gb) { return {{fr, fa, gb}, false}; }

// An argument or positional parameter: names FR, FA, GB; type; list; bounds; never optional.
ParameterDescriptor parameter(const char* fr, const char* fa, const char* gb, char type, char list, long long min,
                              long long max) {
    return {{fr, fa, gb}, type, list, min, max, 0, {}};
}
// Being empty, it leaves OptionDescriptor::argument unset, which is how the decoder recognises a
// plain switch such as -ROD.
const std::optional<ParameterDescriptor> kSwitch;  // an option without argument

// An option row in the order of the option table.
struct OptionRow {
    const char* name;  // the same in the three columns
    std::optional<ParameterDescriptor> argument;
    // Empty for CIO, STUDIO_LOG and XT, whose values are free within their bounds.
    std::vector<ValueSymbol> allowed;
    // Matters for rows with an argument: 0 lets -RA stand alone, 1 demands a file name after -CIO.
    int argument_required;
    int negatable;
    int default_on;
};

CommandSyntax build_generator_syntax() {
    // decoder_column keeps its default 2 (GB), and the mode tables count on it: an allowed value
    // comes back as ERROR, not ERREUR.
    CommandSyntax syntax;
    syntax.program_name = "vornepostpro";
    // The order counts: analyse_command_line fetches the RIO root as positional 1 and the RO file
    // as positional 2. With type 'C' the bounds 1 and 255 limit the length of the text.
    syntax.positional = {
        parameter("racine_fichier_RIO", "racine_fichier_RIO", "RIO_file_root", 'C', 'N', 1, 255),
        parameter("fichier_RO",         "fichier_RO",         "RO_file",       'C', 'N', 1, 255),
    };
    // clang-format off
    const std::vector<OptionRow> rows = {
    //   option        argument: names FR, FA, GB; type; list; bounds                                                allowed values                                                     required negatable on
        {"RA",         parameter("ra_type",            "ra_type",            "type_ra",         'C', 'N', 1,   8), {symbol("COLLAPSE"), symbol("ERREUR", "ERREUR", "ERROR"), symbol("TEST")}, 0, 0, 1},
        {"VA",         parameter("va_type",            "va_type",            "type_va",         'C', 'N', 1,   8), {symbol("COMBINE", "COMBINE", "COMBINED"), symbol("NOEVAL"), symbol("EVAL")}, 0, 0, 1},
        {"LE",         parameter("le_type",            "le_type",            "type_le",         'C', 'N', 1,   2), {symbol("FR"), symbol("FA"), symbol("GB")},                                 0, 0, 1},
        {"COMPARE",    parameter("strict",             "strict",             "strict",          'C', 'N', 1,   6), {symbol("STRICT")},                                                         0, 0, 0},
        {"RO",         kSwitch,                                                                                   {},                                                                          0, 1, 0},
        {"ROD",        kSwitch,                                                                                   {},                                                                          0, 1, 1},
        {"PORTRAIT",   kSwitch,                                                                                   {},                                                                          0, 1, 0},
        {"LANDSCAPE",  kSwitch,                                                                                   {},                                                                          0, 1, 0},
        {"CIO",        parameter("fichier_coverage",   "fichier_coverage",   "coverage_file",   'C', 'N', 1, 255), {},                                                                          1, 0, 0},
        {"STUDIO_LOG", parameter("fichier_studio_log", "fichier_studio_log", "studio_log_file", 'C', 'N', 1, 255), {},                                                                          1, 0, 0},
        {"XT",         parameter("niveau",             "niveau",             "level",           'I', 'Y', 0, 255), {},                                                                          1, 0, 0},
    };
    // clang-format on
    for (const OptionRow& row : rows) {
        OptionDescriptor option;
        option.names = same(row.name);
        option.argument_required = row.argument_required;
        option.argument = row.argument;
        option.negatable = row.negatable;
        option.default_on = row.default_on;
        option.allowed = row.allowed;  // no option has a default value
        syntax.options.push_back(std::move(option));
    }
    syntax.usage = {kUsageFr, kUsageFr, kUsageGb};
    return syntax;
}

struct ModeRow {
    const char* value;  // decoded (GB) spelling
    int mode;
};

// value       mode
constexpr ModeRow kRaModes[] = {
    {"TEST",     RA_TEST},
    {"COLLAPSE", RA_COLLAPSE},
    {"ERROR",    RA_ERR},
};
// EVAL gives EXEC, which is also the fallback passed for VA, so -VA=EVAL and a missing value lead
// to the same mode.
constexpr ModeRow kVaModes[] = {
    {"NOEVAL",   NORM},
    {"EVAL",     EXEC},
    {"COMBINED", FULL},
};
// The numbers are those of the name columns and of OptionSet::language, so -LE=FA gives 1.
constexpr ModeRow kLeModes[] = {
    {"FR", 0},
    {"FA", 1},
    {"GB", 2},
};

// The mode of the option's value, or fallback without one; a value outside the table
// (only a syntax table out of step with the mode table lets one through) ends the run.
template <std::size_t N>
int mode_of(const char* option, const ModeRow (&table)[N], int fallback, const char* code) {
    const DecodedValue* value = option_value(option, 1);
    // No value covers both an option left out and one given bare, such as -RA alone.
    if (!value) return fallback;
    for (const ModeRow& row : table) {
        if (value->text == row.value) return row.mode;
    }
    // No return follows, so the function relies on msg_fatal not coming back.
    msg_fatal(code, value->text);
}

}  // namespace

const CommandSyntax& generator_syntax() {
    // Built on the first call and shared afterwards. The decoder fills its own copy, so this table
    // stays unfilled and can be installed again.
    static const CommandSyntax syntax = build_generator_syntax();
    return syntax;
}

void analyse_command_line(int argc, char** argv, OptionSet& options) {
    set_command_syntax(generator_syntax());
    // The || keeps decoding from starting on a list whose expansion failed. Either failure has
    // already issued its own diagnostic, so the fatal message carries no detail.
    if (expand_arguments(argc, argv) != 0 || decode_arguments(decoder_state().arguments) != 0) {
        msg_fatal("CMDFATALE", std::string_view());
    }

    // The pointers are used untested because both parameters are declared mandatory: a successful
    // decode implies that each has a value.
    options.rio_root = positional_value(1, 1)->text;
    options.ro_file = positional_value(2, 1)->text;

    options.compare = option_is_on("COMPARE");
    if (options.compare) {
        // STRICT is the single allowed value, so finding text is enough. A bare -COMPARE sets
        // compare to 1 and leaves compare_strict as it was.
        const DecodedValue* strict = option_value("COMPARE", 1);
        if (strict && !strict->text.empty()) options.compare_strict = 1;
    }

    // The table has ROD on by default, so leaving the option out gives 1 and -NOROD gives 0.
    options.rod_output = option_is_on("ROD");

    // The RO report exists only for installations that ask for it through the environment.
    options.ro_output = option_is_on("RO");
    // The variable's presence is tested, not its content. When it is set, the report is on even
    // under -NORO; when it is not, -RO draws a warning and is cancelled.
    if (std::getenv("VORNE_OPTION_RO")) {
        options.ro_output = 1;
    } else if (options.ro_output) {
        msg_warning("ERRROOOPT", std::string_view());
        options.ro_output = 0;
    }

    const bool landscape = option_is_on("LANDSCAPE");
    const bool portrait = option_is_on("PORTRAIT");
    // Asking for both draws a warning and portrait keeps the value it came in with. It also keeps
    // it when neither is on, so -NOPORTRAIT alone does not select landscape.
    if (landscape && portrait) {
        msg_warning("LANDPORT", std::string_view());
    } else if (landscape) {
        options.portrait = 0;
    } else if (portrait) {
        options.portrait = 1;
    }

    // Plain RA has no row in kRaModes; it is reached through the fallback, when no value was
    // given.
    options.ra_mode = mode_of("RA", kRaModes, RA, "RATYINCON");
    options.va_mode = mode_of("VA", kVaModes, EXEC, "VATYINCON");
    // With env_language 0, -LE=GB gives 2, while leaving LE out gives 0.
    options.language = mode_of("LE", kLeModes, options.env_language, "LETYINCON");

    // Without the option the string keeps what it held, which is empty by default.
    if (const DecodedValue* file = option_value("CIO", 1)) options.coverage_file = file->text;
    if (const DecodedValue* file = option_value("STUDIO_LOG", 1)) options.studio_log_file = file->text;
    // XT (trace levels) is accepted and has no effect on the report.
}

}  // namespace vorne
