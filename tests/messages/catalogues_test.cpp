/*
 * Checks the message catalogues from three sides: the raw tables with their entry counts, the map
 * from code to text that register_message_catalogues() fills, and the lines and exit statuses the
 * user gets. Tests on printed lines register the catalogues first, send their messages inside
 * run_captured() and compare the captured error output. CataloguesTest works with the English
 * texts; FrenchCataloguesTest derives from it, installs the three staged .qm files and registers
 * afterwards, so that the same message calls then print French.
 */
#include "messages/catalogues.h"

#include "messages/reporter.h"
#include "messages/translation.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::run_captured;
using namespace std::string_view_literals;

class CataloguesTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so counters and stored texts do not
    // pass from one test to the next. A test that needs several runs calls restart() on it.
    testing::TestRun run_;
};

std::string looked_up(const char* code) {
    const QString* text = catalogue_lookup(code);
    return text ? text->toStdString() : std::string("<none>");
}

std::string last_line(const std::string& err) {
    // The search starts at size - 2 to step over the newline that ends the text: in "a\nb\n" it
    // starts at index 2, finds the newline at 1 and returns "b\n". Below two characters the
    // subtraction would wrap round, hence the 0.
    const std::size_t start = err.rfind('\n', err.size() < 2 ? 0 : err.size() - 2);
    return start == std::string::npos ? err : err.substr(start + 1);
}

// Copies the table, given as a pointer and a size, into a vector that range-for can walk. The
// texts themselves are not copied; the entries still point at the catalogue's strings.
std::vector<CatalogueEntry> entries_of(const Catalogue& catalogue) {
    return {catalogue.entries, catalogue.entries + catalogue.size};
}

// Every translation context holds the number of entries the translators were given; an
// entry lost, doubled or filed under the wrong context shows here.
TEST_F(CataloguesTest, EntriesPerCategory) {
    struct Expected {
        const char* catalogue;
        const char* category;  // "" for the untranslated entries
        int count;
    };
    // The rows with an empty category stand for entries whose category is null. For bibli the rows
    // add up to 16 + 24 + 102 + 84 + 10 + 4 = 240 entries, so adding or removing a message means
    // changing its row here.
    const std::vector<Expected> expected = {
        {"modbas", "Error-modbas", 7},
        {"modbas", "", 1},
        {"bibli", "Internal Errors (bibli)", 16},
        {"bibli", "Fatal Errors (bibli)", 24},
        {"bibli", "Errors (bibli)", 102},
        {"bibli", "Warnings (bibli)", 84},
        {"bibli", "Informations (bibli)", 10},
        {"bibli", "", 4},
        {"postpro", "Fatal Error (postpro)", 1},
        {"postpro", "Error (postpro)", 1},
        {"postpro", "Information (postpro)", 1},
    };
    const std::map<std::string, Catalogue> catalogues = {
        {"modbas", modbas_catalogue()}, {"bibli", bibli_catalogue()}, {"postpro", postpro_catalogue()}};

    std::map<std::pair<std::string, std::string>, int> counted;
    for (const auto& [name, catalogue] : catalogues) {
        // The set is new for each catalogue: a code may stand in two catalogues, as NOMESSDEF
        // does, but not twice in one.
        std::set<std::string> codes;
        for (const CatalogueEntry& entry : entries_of(catalogue)) {
            EXPECT_TRUE(codes.insert(entry.code).second) << name << " holds " << entry.code << " twice";
            // A null category is counted under "", because a std::string must not be built from a
            // null pointer.
            ++counted[{name, entry.category ? entry.category : ""}];
            if (!entry.category) {
                // The comment serves to find a translation, so an entry without a category has no
                // use for one.
                EXPECT_EQ(entry.comment, nullptr) << entry.code;
            }
        }
    }
    std::map<std::pair<std::string, std::string>, int> wanted;
    for (const Expected& e : expected) wanted[{e.catalogue, e.category}] = e.count;
    // Comparing whole maps also catches a category that the table above does not list, which a
    // check row by row would miss.
    EXPECT_EQ(counted, wanted);
}

TEST_F(CataloguesTest, RegistrationOrderLetsTheLibraryTextOfNomessdefWin) {
    const auto modbas = entries_of(modbas_catalogue());
    const auto bibli = entries_of(bibli_catalogue());
    // Searches one raw table without going through the registered map, so both texts of the same
    // code can be seen side by side.
    auto find = [](const std::vector<CatalogueEntry>& entries, const std::string& code) {
        for (const CatalogueEntry& entry : entries)
            if (code == entry.code) return entry;
        // An empty entry has a null text, which the assertion below turns into a failure before
        // the strings are compared.
        return CatalogueEntry{};
    };
    const CatalogueEntry common = find(modbas, "NOMESSDEF");
    const CatalogueEntry library = find(bibli, "NOMESSDEF");
    ASSERT_TRUE(common.text && library.text);
    ASSERT_STRNE(common.text, library.text);  // otherwise the order could not show
    EXPECT_STREQ(library.category, "Internal Errors (bibli)");

    register_message_catalogues();
    // Both catalogues define this code, so the result tells which text the map kept. If the
    // registration order were swapped, the common text would come back here.
    EXPECT_EQ(looked_up("NOMESSDEF"), library.text);
    // One entry of each catalogue made it into the map.
    EXPECT_EQ(looked_up("ENDERRNWR"), "End of execution with %1 error(s)");
    EXPECT_EQ(looked_up("USAGE_CMD"), "%1 %2 ");
    EXPECT_EQ(looked_up("RIOMATCH"), "%1TDC and RIO file signatures do not match");
}

// The text stored between the two calls acts as a marker: if the second call filled the map again,
// the catalogue's own text would replace it.
TEST_F(CataloguesTest, SecondRegistrationAddsNothing) {
    register_message_catalogues();
    catalogue_store("IMPOUVFIC", QStringLiteral("stored later"));
    register_message_catalogues();
    EXPECT_EQ(looked_up("IMPOUVFIC"), "stored later");
}

// Messages as the user reads them with the English texts.
TEST_F(CataloguesTest, EnglishLines) {
    register_message_catalogues();
    struct Case {
        const char* name;
        std::function<void()> report;
        std::string line;
    };
    // In the texts found, %2 takes the parameter and %1 stays empty. The blanks after the comma
    // tell the two paths apart: two when the catalogue has the code, three when it has no entry,
    // as for UNKNOWLIN. The "percent" case passes placeholders inside the parameter, which must
    // come out unchanged.
    const std::vector<Case> cases = {
        {"fatal", [] { msg_fatal("IMPOUVFIC", "x.tdc"sv); }, "Korvex-F-IMPOUVFIC,  Cannot open the file x.tdc\n"},
        {"rewind", [] { msg_fatal("IMPRESFIC", "x.rio"sv); }, "Korvex-F-IMPRESFIC,  Cannot rewind the file x.rio\n"},
        {"warning", [] { msg_warning("INCLIGRIO", "x"sv); }, "Korvex-W-INCLIGRIO,  Inconsistent line in the RIO file x\n"},
        {"no entry", [] { msg_warning("UNKNOWLIN", "Z12"sv); }, "Korvex-W-UNKNOWLIN,   Z12\n"},
        {"percent", [] { msg_warning("INCLIGRIO", "50% %s %d %1 %2"sv); },
         "Korvex-W-INCLIGRIO,  Inconsistent line in the RIO file 50% %s %d %1 %2\n"},
        {"quotes kept", [] { msg_warning("ERRROOOPT", ""sv); },
         "Korvex-W-ERRROOOPT,  The \"-RO\" option is deprecated, export results in HTML from the "
         "\"File/Export\" menu within the User Interface. \n"},
        {"untranslated", [] { msg_info("STARTEXEC", "Start of the run"sv); }, "Korvex-I-STARTEXEC,  Start of the run\n"},
    };
    for (const Case& c : cases) {
        // The first two cases are fatal and end the run; run_captured() returns all the same, and
        // the texts registered once before the loop still serve the later cases.
        EXPECT_EQ(run_captured(c.report).err, c.line) << c.name;
    }
}

TEST_F(CataloguesTest, EndOfExecutionLines) {
    struct Case {
        int errors;
        int warnings;
        std::string line;
        int status;
    };
    // Errors outweigh warnings in the status: 2 errors and 1 warning give 5, as errors alone do,
    // while warnings alone give 3.
    const std::vector<Case> cases = {
        {0, 0, "Korvex-I-ENDNOENWR,  End of execution with 0 error and 0 warning\n", 0},
        {0, 1, "Korvex-I-ENDNOEWAR,  End of execution with 1 warning(s)\n", 3},
        {3, 0, "Korvex-I-ENDERRNWR,  End of execution with 3 error(s)\n", 5},
        {2, 1, "Korvex-I-ENDERRWAR,  End of execution with 2 error(s) and 1 warning(s)\n", 5},
    };
    for (const Case& c : cases) {
        // The counters must be back at zero, or the messages of one case would be added to the
        // next. The catalogues are registered after the restart and before the first message,
        // since the expected lines need their texts.
        run_.restart();
        register_message_catalogues();
        const auto outcome = run_captured([&] {
            for (int i = 0; i < c.errors; ++i) msg_error("DIVBYZERO", ""sv);
            for (int i = 0; i < c.warnings; ++i) msg_warning("LANDPORT", ""sv);
            msg_end_of_execution();
        });
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.status, c.status) << c.line;
        // The captured output also holds the messages that were counted: with 2 errors and 1
        // warning, three lines come before the one compared here.
        EXPECT_EQ(last_line(outcome.err), c.line);
    }
}

// The French catalogues as the build stages them.
class FrenchCataloguesTest : public CataloguesTest {
protected:
    void SetUp() override {
        CataloguesTest::SetUp();
        // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so
        // both must outlive this function.
        static int argc = 1;
        static char* argv[] = {const_cast<char*>("t")};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
        const QString directory = QStringLiteral(VORNE_STAGE_DIR "/lib/locale");
        for (const char* name : {"modbas_fr", "bibli_fr", "postpro_fr"}) {
            auto translator = std::make_unique<QTranslator>();
            // A failed load leaves SetUp at once; googletest then skips the test body but still
            // calls TearDown, which copes with a partly filled list.
            ASSERT_TRUE(translator->load(QString::fromLatin1(name), directory))
                << name << ".qm missing in " << directory.toStdString() << " (build the translations target)";
            QCoreApplication::installTranslator(translator.get());
            // Installing a translator does not hand over its ownership, so the vector keeps it
            // alive until TearDown.
            translators_.push_back(std::move(translator));
        }
        // Must follow the installation of the translators: the lookup of NOMESSDEF below expects
        // the map to hold the French text.
        register_message_catalogues();
    }
    // Undoes SetUp backwards: the translators are taken out while the application still exists,
    // then freed, and the application goes last. It has to go, because the next test makes its own
    // and Qt allows one at a time.
    void TearDown() override {
        for (auto& translator : translators_) QCoreApplication::removeTranslator(translator.get());
        translators_.clear();
        app_.reset();
        CataloguesTest::TearDown();
    }
    std::unique_ptr<QCoreApplication> app_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

TEST_F(FrenchCataloguesTest, MessagesPrintInFrench) {
    EXPECT_EQ(run_captured([] { msg_fatal("IMPOUVFIC", "x.tdc"sv); }).err,
              "Korvex-F-IMPOUVFIC,  Impossible d'ouvrir le fichier x.tdc\n");
    // The library context's translation, not the common one.
    EXPECT_EQ(looked_up("NOMESSDEF"), "%1Message non d\xC3\xA9" "fini pour le code num\xC3\xA9ro %2");
    const auto end = run_captured([] { msg_end_of_execution(); });
    // The literal is split after \xA9 because a hex escape takes in all hex digits that follow,
    // and the c of "cution" is one. The fatal message above is not counted, so both numbers are 0.
    EXPECT_EQ(end.err, "Korvex-I-ENDNOENWR,  Fin d'ex\xC3\xA9" "cution avec 0 erreur et 0 avertissement\n");
    EXPECT_EQ(end.status, 0);
}

// A text without translation would print in English to a French user: every translated
// entry must be found under its context, source text and comment, with its placeholders kept.
TEST_F(FrenchCataloguesTest, EveryEntryIsTranslated) {
    for (const Catalogue& catalogue : {modbas_catalogue(), bibli_catalogue(), postpro_catalogue()}) {
        for (const CatalogueEntry& entry : entries_of(catalogue)) {
            if (!entry.category) continue;
            const QString english = QString::fromLatin1(entry.text);
            const QString french = translate(entry.category, entry.text, entry.comment);
            // A text that is not found comes back in English, so equality means a failed lookup. A
            // translation spelled exactly like its source would fail here too.
            EXPECT_NE(french, english) << entry.code;
            for (const char* placeholder : {"%1", "%2"}) {
                EXPECT_EQ(french.count(QLatin1String(placeholder)), english.count(QLatin1String(placeholder)))
                    << entry.code << " " << placeholder;
            }
        }
    }
}

TEST_F(FrenchCataloguesTest, ErrorParameterPhrases) {
    const char* inctdcrio = "Used as a parameter for 'INCTDCRIO' error message";
    const char* unknowlin = "Used as a parameter for 'UNKNOWLIN' error message";
    // The comment is part of the lookup key. The phrase on the EXECUTION of the test program
    // stands twice because its comments differ by one blank after the semicolon, and both
    // spellings need a translation.
    const std::vector<std::pair<const char*, const char*>> phrases = {
        {" / pass #2 / file RIO1", inctdcrio},
        {" / pass #2 / file RIO2", inctdcrio},
        {"CHAR, STRING", "Used as a parameter for 'TYPESMISM' error message"},
        {"incoherent dimension in the current array", inctdcrio},
        {"%1 max allowed : %2", "Used as a parameter for 'OVER_PROD' error message; %1 and %2 are numbers"},
        {": Trying to open an ADA95 tdc file with the old postprocessor. Use newer version instead",
         "Used as a parameter for 'TDCINCOHE' error message"},
        {" / Error during the EXECUTION of test program/%1/%2",
         "Used as a parameter for 'INCTDCRIO' error message;%1 and %2 are line read from .rio file"},
        {" / Error during the EXECUTION of test program/%1/%2",
         "Used as a parameter for 'INCTDCRIO' error message; %1 and %2 are line read from .rio file"},
        {" / SYNCHRO_RIO  - type of line not recognized : %1",
         "Used as a parameter for 'UNKNOWLIN' error message; %1 is a line read from .rio file"},
        {": synchro_rio2  - unknown type of line/%1/%2",
         "Used as a parameter for 'UNKNOWLIN' error message; %1 and %2 are line read from .rio file"},
        {" / repeated test: %1 executions missing from the trace, the first %2 reported",
         "Used as a parameter for 'INCTDCRIO' error message; %1 and %2 are numbers"},
        {"memory overflow", "Used as a parameter for 'ERRINTFCT' error message"},
        {"DECRIO2 : empty line, not handled", unknowlin},
        {"DECRIO2 - unknown type of line : %1", unknowlin},
    };
    for (const auto& [phrase, comment] : phrases) {
        const QString english = QString::fromLatin1(phrase);
        const QString french = error_parameter(phrase, comment);
        EXPECT_NE(french, english) << phrase << " / " << comment;
        EXPECT_EQ(french.count(QLatin1String("%1")), english.count(QLatin1String("%1"))) << phrase;
        EXPECT_EQ(french.count(QLatin1String("%2")), english.count(QLatin1String("%2"))) << phrase;
    }
    // Index 4 is the "%1 max allowed : %2" row, so rows put in before it would shift this choice.
    // The two-argument arg() fills both places in one pass and does not read inserted text again.
    const QString product = error_parameter(phrases[4].first, phrases[4].second)
                                .arg(QStringLiteral("4294967296"), QStringLiteral("4294967295"));
    EXPECT_EQ(run_captured([&] { msg_fatal("OVER_PROD", product); }).err,
              "Korvex-F-OVER_PROD,  D\xC3\xA9passement du nombre de combinaisons autoris\xC3\xA9" "es : "
              "4294967296, maximum autoris\xC3\xA9 : 4294967295\n");
}

}  // namespace
}  // namespace vorne
