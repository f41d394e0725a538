/*
 * Checks the command-line decoder from raw arguments to diagnostics, option states and values.
 * Most tests go through decode, which installs a syntax, expands argument files and environment
 * references, then decodes what the expansion left in the decoder's state. That state is shared by
 * the whole process, so the queries after a decode see the latest command line. Diagnostics are
 * compared as full text, while accepted command lines are checked through the state and value
 * queries.
 */
#include "command/decoder.h"

#include "command/options.h"
#include "messages/reporter.h"
#include "messages/translation.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::EnvVar;
using testing::run_captured;
using testing::ScratchDir;
using testing::TestRun;
using testing::write_file;

// Starts with the line feed that ends the diagnostic's own line, which is why first_line can
// separate the two. It does not mention -XT, though the syntax accepts that option.
const std::string kUsage =
    "\nUsage vornepostpro:\n\t<RIO_file_root>\n\t<RO_file>\n\t[-RA[=<TEST|COLLAPSE|ERROR>]]\n"
    "\t[-VA[=<EVAL|NOEVAL|COMBINED>]]\n\t[-LE[=<GB|FA|FR>]]\n\t[-COMPARE[=<STRICT>]]\n\t[-RO|-NORO]\n"
    "\t[-ROD|-NOROD]\n\t[-PORTRAIT|-NOPORTRAIT]\n\t[-LANDSCAPE|-NOLANDSCAPE]\n\t[-CIO=<coverage_file>]\n"
    "\t[-STUDIO_LOG=<studio_log_file>]\n";

struct Decoded {
    int result = 0;
    std::string err;
};

// Expands and decodes the arguments (program name first) with the generator's syntax.
Decoded decode(std::vector<std::string> arguments, const CommandSyntax& syntax = generator_syntax()) {
    // All insertions come before the pointers are taken: argv points into these strings, and a
    // later reallocation would leave it dangling.
    arguments.insert(arguments.begin(), "vornepostpro");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Decoded run;
    const auto outcome = run_captured([&] {
        set_command_syntax(syntax);
        run.result = expand_arguments(static_cast<int>(argv.size()), argv.data());
        // Decoding runs only after a successful expansion, so a missing argument file keeps the
        // error result of expand_arguments.
        if (run.result == 0) run.result = decode_arguments(decoder_state().arguments);
    });
    EXPECT_FALSE(outcome.ended);
    run.err = outcome.err;
    return run;
}

// Without a line feed, find gives npos and the whole text is returned.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// Gives an empty text for a null parameter, which stands for an option that takes no argument.
// Since a value may itself hold a comma, "cov,1.txt" can be a single value.
std::string joined_values(const ParameterDescriptor* parameter) {
    std::string text;
    if (!parameter) return text;
    for (const DecodedValue& value : parameter->values) text += (text.empty() ? "" : ",") + value.text;
    return text;
}

// Starts at index 1 because entry 0 is the program name.
std::string expanded_arguments() {
    std::string text;
    const auto& arguments = decoder_state().arguments;
    for (std::size_t i = 1; i < arguments.size(); ++i) text += (i > 1 ? "|" : "") + arguments[i];
    return text;
}

class DecoderTest : public ::testing::Test {
protected:
    TestRun run_;
};

TEST_F(DecoderTest, NoArgumentPrintsMissingRootAndUsageWithoutTraceLevelLine) {
    const Decoded run = decode({});
    EXPECT_EQ(run.result, -1);
    // The usage text follows the message directly, and one more line feed closes the output.
    EXPECT_EQ(run.err, "Norvane(R) Korvex Command analysis : Argument missing, RIO_file_root" + kUsage + "\n");
}

// Every diagnostic this syntax can produce, with the argument that caused it as given.
TEST_F(DecoderTest, DiagnosticsNameTheOffendingArgument) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Long enough to be refused for its length; the message must still repeat all 256 characters.
    const std::string long_root(256, 'r');
    // The message quotes the whole argument, not the failing item: for "-XT=3,256" the 3 is fine,
    // yet both are shown. A missing parameter is named instead, and a missing argument file gives
    // its name without a comma. For a repeated option the second use is quoted, so "-RO" then
    // "-NORO" reports "-NORO".
    const std::vector<Case> cases = {
        {{"-XT=-1"}, "Arg value too small, -XT=-1"},
        {{"-XT=3,256"}, "Arg value too large, -XT=3,256"},
        {{"-XT=99999999999999999999999"}, "Arg value too large, -XT=99999999999999999999999"},
        {{"-RA="}, "Arg length too small, -RA="},
        {{long_root}, "Arg length too large, " + long_root},
        {{"-RA=COLLAPSEX"}, "Arg length too large, -RA=COLLAPSEX"},
        {{"a", "b", "c"}, "Too many arguments invalid argument, c"},
        {{"a,b"}, "List forbidden invalid argument, a,b"},
        {{"-RODX"}, "Unknown option, -RODX"},
        {{"-"}, "Unknown option, -"},
        {{"-=TEST"}, "Unknown option, -=TEST"},
        {{"-RA", "-RA"}, "An option can't be used twice, -RA"},
        {{"-RO", "-NORO"}, "An option can't be used twice, -NORO"},
        {{"-XT"}, "Mandatory argument for this option, -XT"},
        {{"-CIO="}, "Mandatory argument for this option, -CIO="},
        {{"-ROD=x"}, "No argument for this option, -ROD=x"},
        {{"-RA=TEST,ERROR"}, "List forbidden invalid option, -RA=TEST,ERROR"},
        {{"x.rio"}, "Argument missing, RO_file"},
        {{"", "out.rod"}, "Argument missing, RIO_file_root"},
        {{"-L"}, "Ambiguous option, -L"},
        {{"-NO"}, "Ambiguous option, -NO"},
        {{"-COMPARE=X"}, "Unknown value of option, -COMPARE=X"},
        {{"-RA=,TEST"}, "Unknown value of option, -RA=,TEST"},
        {{"-LE=F"}, "Ambiguous value of option, -LE=F"},
        {{"@no-such.args"}, "File not found no-such.args"},
        {{"@."}, "File not found ."},
        {{"-option=no-such.args"}, "File not found no-such.args"},
    };
    for (const Case& c : cases) {
        run_.restart();
        const Decoded run = decode(c.arguments);
        EXPECT_EQ(run.result, -1) << c.message;
        EXPECT_EQ(first_line(run.err), "Norvane(R) Korvex Command analysis : " + c.message);
        // Compares everything from the first line feed on, so each diagnostic must be followed by
        // the complete usage text and nothing else.
        EXPECT_EQ(run.err.substr(run.err.find('\n')), kUsage + "\n") << c.message;
    }
}

// What an accepted command line leaves in the description: option_state (+/- position in
// the option list) and the decoded values, normalised to the GB spelling.
TEST_F(DecoderTest, AbbreviationsNegationsValuesAndDefaults) {
    struct Case {
        std::vector<std::string> arguments;
        const char* option;  // nullptr: the two positional parameters, joined by "|"
        int state;
        std::string values;
    };
    // The first rows show the defaults: RA and ROD are on, RO and PORTRAIT are off with a negative
    // state, and COMPARE is 0, neither on nor off. The later rows mix case, abbreviations and
    // French spellings, so "-RA=erreur" must come out as "ERROR". "-XT=1" followed by "-XT=+2"
    // adds to the list, and the sign stays in the text.
    const std::vector<Case> cases = {
        {{}, "RA", 1, ""},
        {{}, "ROD", 6, ""},
        {{}, "RO", -5, ""},
        {{}, "PORTRAIT", -7, ""},
        {{}, "COMPARE", 0, ""},
        {{"-ra=t"}, "RA", 1, "TEST"},
        {{"-RA=e"}, "RA", 1, "ERROR"},
        {{"-RA=erreur"}, "RA", 1, "ERROR"},
        {{"-RA=TESTX"}, "RA", 1, "TEST"},
        {{"-va=combine"}, "VA", 2, "COMBINED"},
        {{"-VA=E"}, "VA", 2, "EVAL"},
        {{"-LE=fa"}, "LE", 3, "FA"},
        {{"-COMP=Str"}, "COMPARE", 4, "STRICT"},
        {{"-LA"}, "LANDSCAPE", 8, ""},
        {{"-NOP"}, "PORTRAIT", -7, ""},
        {{"-noro"}, "RO", -5, ""},
        {{"-NOROD"}, "ROD", -6, ""},
        {{"-ROD"}, "ROD", 6, ""},
        {{"/RA=TEST"}, "RA", 1, "TEST"},
        {{"/NOROD"}, "ROD", -6, ""},
        {{"-XT=3,7"}, "XT", 11, "3,7"},
        {{"-XT=1", "-XT=+2"}, "XT", 11, "1,+2"},
        {{"-CIO=cov\\,1.txt"}, "CIO", 9, "cov,1.txt"},
        {{"-STUDIO=log=x"}, "STUDIO_LOG", 10, "log=x"},
        {{"x.rio", "out.rod"}, nullptr, 0, "x.rio|out.rod"},
        {{"-RA", "x.rio", "-LA", "out.rod"}, nullptr, 0, "x.rio|out.rod"},
        {{"a\\,b", "\\,"}, nullptr, 0, "a,b|,"},
        {{",a", "b"}, nullptr, 0, ",a|b"},
        // "/" starts an option only when what follows names one: paths stay positional.
        {{"/tmp/x.rio", "/out.rod"}, nullptr, 0, "/tmp/x.rio|/out.rod"},
        {{"/L", "/RA/x"}, nullptr, 0, "/L|/RA/x"},
        // An empty argument takes its turn: the one after it goes to the last parameter.
        {{"in", "", "out"}, nullptr, 0, "in|out"},
    };
    for (const Case& c : cases) {
        run_.restart();
        std::vector<std::string> arguments = c.arguments;
        // Both positional parameters are mandatory, so option cases get them in front; otherwise
        // each would fail with "Argument missing". The rows for defaults then hold nothing but
        // these two.
        if (c.option) arguments.insert(arguments.begin(), {"x.rio", "out.rod"});
        const Decoded run = decode(arguments);
        const std::string label = c.arguments.empty() ? std::string("(none)") : c.arguments.front();
        ASSERT_EQ(run.result, 0) << label << "\n" << run.err;
        EXPECT_EQ(run.err, "") << label;
        if (c.option) {
            EXPECT_EQ(option_state(c.option), c.state) << label;
            // A state of 0 or below counts as not on, so unset and negated options both give 0.
            EXPECT_EQ(option_is_on(c.option), c.state > 0 ? 1 : 0) << label;
            const OptionDescriptor* option = nullptr;
            for (const OptionDescriptor& o : decoder_state().syntax.options) {
                // Index 2 holds the GB spelling, the one the queries take.
                if (o.names[2] == c.option) option = &o;
            }
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(joined_values(option->argument ? &*option->argument : nullptr), c.values) << label;
        } else {
            const DecodedValue* root = positional_value(1, 1);
            const DecodedValue* ro = positional_value(2, 1);
            // A parameter without a value gives a null pointer and is shown as empty text.
            EXPECT_EQ((root ? root->text : "") + "|" + (ro ? ro->text : ""), c.values) << label;
        }
    }
}

// The command line accepts "-ra", but the queries do not fold case: "ra" gives 0, just like an
// unknown name. With "-XT=4,5", index 2 gives 5, while index 0 and index 3 give null. An option
// without an argument and a positional parameter that does not exist give null too.
TEST_F(DecoderTest, QueriesUseTheExactGbNameAndOneBasedIndices) {
    ASSERT_EQ(decode({"x", "y", "-XT=4,5"}).result, 0);
    EXPECT_EQ(option_state("ra"), 0);
    EXPECT_EQ(option_state("UNKNOWN"), 0);
    ASSERT_NE(option_value("XT", 2), nullptr);
    EXPECT_EQ(option_value("XT", 2)->number, 5);
    EXPECT_EQ(option_value("XT", 3), nullptr);
    EXPECT_EQ(option_value("XT", 0), nullptr);
    EXPECT_EQ(option_value("RO", 1), nullptr);
    EXPECT_EQ(positional_value(3, 1), nullptr);
    EXPECT_EQ(positional_value(1, 2), nullptr);
}

// Uses a small syntax of its own, with an optional list p from -5 to 5 and an option MODE whose
// default is its second value.
TEST_F(DecoderTest, DefaultValueAppliesOnlyWhenNoSymbolWasSelected) {
    CommandSyntax syntax;
    syntax.positional = {{{"p", "p", "p"}, 'L', 'Y', -5, 5, 1, {}}};
    syntax.options = {{{"MODE", "MODE", "MODE"}, 0, ParameterDescriptor{{"m", "m", "m"}, 'C', 'N', 1, 5, 0, {}},
                       0, 0, 0, 2, {{{"ONE", "UN", "ONE"}, false}, {{"TWO", "DEUX", "TWO"}, false}}}};
    syntax.usage = {"", "", "\nUsage t\n"};

    ASSERT_EQ(decode({}, syntax).result, 0);
    EXPECT_EQ(option_value("MODE", 1)->text, "TWO");
    // The default supplies the value "TWO" but does not count as using the option, so the state
    // stays 0.
    EXPECT_EQ(option_state("MODE"), 0);

    run_.restart();
    ASSERT_EQ(decode({"-MODE=un", "1,-2", "3"}, syntax).result, 0);
    // "un" is the French spelling of the first value, in lower case, and is stored as "ONE". The
    // default is not added behind it.
    EXPECT_EQ(joined_values(&*decoder_state().syntax.options[0].argument), "ONE");
    // The list collects values over several arguments: "1,-2" and "3" give three.
    EXPECT_EQ(joined_values(&decoder_state().syntax.positional[0]), "1,-2,3");
    EXPECT_EQ(positional_value(1, 2)->number, -2);

    run_.restart();
    // 6 is just above the upper bound of 5. The usage comes from the syntax in force, not from the
    // generator's.
    EXPECT_EQ(decode({"6"}, syntax).err, "Norvane(R) Korvex Command analysis : Arg value too large, 6\nUsage t\n\n");
}

TEST_F(DecoderTest, ArgumentFiles) {
    ScratchDir scratch;
    struct Case {
        std::string content;
        std::string arguments;  // expanded, joined by "|"
    };
    // A "#" opens a comment only as the first non-blank character of a line, and not on a
    // continued line. A backslash before LF, CR LF or CR joins the lines, so "ab" and "cd" give
    // "abcd"; elsewhere it stays in the argument, and one before a blank keeps the blank from
    // separating. The row with a zero byte passes its length of 6, since a plain literal would
    // stop at that byte.
    const std::vector<Case> cases = {
        {"  # comment\nx y\n\"a b\"\n", "x|y|a b"},
        {"x # y\n", "x|#|y"},
        {"\t#only a comment", ""},
        {"x\r\ny\r\n", "x|y"},
        {"ab\\\ncd ef\\\r\ngh ij\\\rkl", "abcd|efgh|ijkl"},
        {"tail\\", "tail"},
        {"a\\b \\\"q\\\" \\ c", "a\\b|\\\"q\\\"|\\ c"},
        // A quote is dropped: a pair standing alone yields no argument; a quoted blank is one.
        {"\"\" \"multi\nline\" x\"y z\"", "multi\nline|xy z"},
        {"\"\" t out", "t|out"},
        {"a\"\"b \" \"", "ab| "},
        {"\"# not a comment\"\n", "# not a comment"},
        {"x \\\n# continued\n", "x|#|continued"},
        {"$DECODER_A %DECODER_A%x", "va|vax"},
        {std::string("n\0ul \xff", 6), std::string("n\0ul|\xff", 6)},
    };
    EnvVar a("DECODER_A", "va");
    for (const Case& c : cases) {
        write_file("args.txt", c.content);
        // All three forms must read the file alike, whatever the prefix or the case of the option
        // name.
        for (const char* form : {"@args.txt", "-option=args.txt", "/OPTION=args.txt"}) {
            run_.restart();
            set_command_syntax(generator_syntax());
            std::string program = "p";
            std::string argument = form;
            char* argv[] = {program.data(), argument.data()};
            // Only the expansion runs here: a file holding just a comment yields no argument,
            // which decoding would refuse for its missing parameters.
            const auto outcome = run_captured([&] { EXPECT_EQ(expand_arguments(2, argv), 0); });
            EXPECT_EQ(outcome.err, "");
            EXPECT_EQ(expanded_arguments(), c.arguments) << form << " with " << c.content;
        }
    }
}

TEST_F(DecoderTest, ArgumentsOfAnyLengthOrContentDoNotBreakTheDecoder) {
    ScratchDir scratch;
    std::string binary;
    // 7919 is odd, so each run of 256 bytes holds every byte value once, zero bytes, quotes and
    // line ends among them. The largest product, 299999 * 7919, still fits 32 unsigned bits.
    for (unsigned i = 0; i < 300000; ++i) binary += static_cast<char>((i * 7919u) % 256u);
    write_file("binary.args", binary);
    const Decoded from_file = decode({"@binary.args"});
    EXPECT_EQ(from_file.result, -1);
    // Only the prefix is checked, because which diagnostic comes first depends on the bytes.
    EXPECT_NE(from_file.err.find("Norvane(R) Korvex Command analysis : "), std::string::npos);

    // 1,048,576 characters: the message must repeat the argument whole, with no cut at some buffer
    // size.
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(first_line(decode({"-CIO=" + huge}).err),
              "Norvane(R) Korvex Command analysis : Arg length too large, -CIO=" + huge);
    run_.restart();
    EXPECT_EQ(first_line(decode({"-" + huge}).err), "Norvane(R) Korvex Command analysis : Unknown option, -" + huge);
}

TEST(EnvironmentSubstitution, ReferencesAreExpandedOnceAndNeverRescanned) {
    TestRun run;
    EnvVar a("SUBST_A", "va");
    EnvVar b("SUBST_B", "$SUBST_A");
    EnvVar p("SUBST_P", "%SUBST_A%");
    EnvVar empty("SUBST_EMPTY", "");
    EnvVar unset("SUBST_UNSET", nullptr);
    // A reference to an unset variable stays as written, while an empty one disappears, so
    // "[$SUBST_EMPTY]" gives "[]". The longest possible name is taken: "$SUBST_A_" asks for
    // SUBST_A_, not for SUBST_A followed by "_". In "%not a name%SUBST_A%" the first pair encloses
    // no valid name, so its second "%" is free to open the reference that gives "va".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"$SUBST_A$SUBST_B", "va$SUBST_A"},
        {"%SUBST_A%x", "vax"},
        {"%SUBST_P%", "%SUBST_A%"},
        {"50%", "50%"},
        {"%%", "%%"},
        {"a$", "a$"},
        {"${SUBST_A}", "${SUBST_A}"},
        {"$SUBST_UNSET-$SUBST_A", "$SUBST_UNSET-va"},
        {"%SUBST_UNSET%%SUBST_A%", "%SUBST_UNSET%va"},
        {"%not a name%SUBST_A%", "%not a nameva"},
        {"[$SUBST_EMPTY]", "[]"},
        {"$SUBST_A_", "$SUBST_A_"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(substitute_environment(text), expected) << text;

    // The program name is substituted too.
    std::string program = "$SUBST_A";
    char* argv[] = {program.data()};
    EXPECT_EQ(expand_arguments(1, argv), 0);
    EXPECT_EQ(decoder_state().arguments.front(), "va");
}

TEST_F(DecoderTest, FrenchCatalogueTranslatesMessagesUsageAndParameterNames) {
    // Static because QCoreApplication keeps references to argc and argv, which must stay valid for
    // as long as the application object exists.
    static int argc = 1;
    static char name[] = "decoder_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QTranslator translator;
    // Needs the compiled catalogue in the stage directory; if it cannot be loaded, the test ends
    // before a translator is installed.
    ASSERT_TRUE(translator.load(QStringLiteral(VORNE_STAGE_DIR "/lib/locale/cab_fr.qm")));
    QCoreApplication::installTranslator(&translator);

    const Decoded missing = decode({});
    const Decoded ambiguous = decode({"-L"});
    // Both outputs are already captured, so the translator can go before the checks, and later
    // tests get untranslated messages again.
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(first_line(missing.err), "Norvane(R) Korvex Analyse de commande : Argument manquant, racine_fichier_RIO");
    EXPECT_EQ(first_line(ambiguous.err), "Norvane(R) Korvex Analyse de commande : Option ambiguë, -L");
    EXPECT_NE(missing.err.find("\n\t<racine_fichier_RIO>\n"), std::string::npos);
    // The translated usage must leave out -XT as well, and the next check makes sure that its last
    // line is still an option in brackets.
    EXPECT_EQ(missing.err.find("XT"), std::string::npos);
    EXPECT_EQ(missing.err.substr(missing.err.size() - 3), "]\n\n");
}

}  // namespace
}  // namespace vorne
