/*
 * Checks the table of report texts in its three languages and the lookups built on it.
 * set_report_language picks the variant that report_text and execution_label then return, so tests
 * set the language before they look a text up. The table tests read the rows directly and do not
 * depend on that choice.
 */
#include "report/texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vorne {
namespace {

class TextsTest : public ::testing::Test {
protected:
    // The language outlives a test, so it is put back to English for whichever test runs next.
    void TearDown() override { set_report_language(LANG_GB); }
};

// A row's index must equal its key. The longest text is pinned at 78 bytes over all variants.
TEST_F(TextsTest, RowsSitAtTheirKeysAndHoldNoControlCharacters) {
    const ReportTextRow* table = report_text_table();
    std::size_t longest = 0;
    for (int i = 0; i < TXT_COUNT; ++i) {
        EXPECT_EQ(table[i].key, i);
        for (const char* text : {table[i].fr, table[i].fa, table[i].gb}) {
            longest = std::max(longest, std::strlen(text));
            for (const char* p = text; *p; ++p) {
                EXPECT_NE(*p, '\n') << i;
                EXPECT_NE(*p, '\t') << i;
            }
        }
    }
    EXPECT_EQ(longest, 78u);
}

// FA differs from FR only in the accented rows, where each é is the byte 0xE9 and
// removing the accent gives the FR text back (except the three FA spellings of their own).
TEST_F(TextsTest, AccentedVariantIsTheFrenchTextWithE9) {
    const ReportTextRow* table = report_text_table();
    int accented = 0;
    for (int i = 0; i < TXT_COUNT; ++i) {
        std::string fa = table[i].fa;
        for (unsigned char c : fa) EXPECT_TRUE(c < 0x80 || c == 0xE9) << i;
        if (fa == table[i].fr) continue;
        ++accented;
        // These four keys skip the comparison but were already counted among the 15 differing
        // rows.
        if (i == TXT_NOT_EXPECTED_ITEM || i == TXT_COL_NAME_FIELD || i == TXT_CALL_NUMBER ||
            i == TXT_HDR_OPTIONS)
            continue;
        for (char& c : fa)
            if (static_cast<unsigned char>(c) == 0xE9) c = 'e';
        EXPECT_EQ(fa, table[i].fr) << i;
    }
    EXPECT_EQ(accented, 15);
    for (unsigned char c : std::string(table[TXT_TEST_NUMBER].gb)) EXPECT_LT(c, 0x80);
}

TEST_F(TextsTest, LanguageSelectsTheVariant) {
    // Literals are split after \xE9 where a hex digit such as e follows, since the escape would
    // swallow it.
    struct Case {
        int language;
        int key;
        const char* text;
    } cases[] = {
        {LANG_GB, TXT_EMPTY, "*** E M P T Y ***"},
        {LANG_FR, TXT_EMPTY, "*** V I D E ***"},
        {LANG_FA, TXT_DURATION, "Dur\xE9" "e du test"},
        {LANG_FR, TXT_DURATION, "Duree du test"},
        {LANG_FA, TXT_CALL_NUMBER, " appel num\xE9" "ro"},
        {LANG_FR, TXT_CALL_NUMBER, " appel numero "},
        {LANG_FA, TXT_COL_NAME_FIELD, "NOMCHAMP"},
        {LANG_FA, TXT_NOT_EXPECTED_ITEM, "ELEMENT .ATTENDU"},
        {LANG_GB, TXT_UNIT_MS + 4, " nano sec."},
        {LANG_FR, TXT_OPT_VA_COMBINED, "VA=COMBINE "},
        {LANG_GB, TXT_SERVICE_TYPE_LABEL, "SERVICE  "},
    };
    for (const Case& c : cases) {
        set_report_language(c.language);
        EXPECT_STREQ(report_text(c.key), c.text) << c.key;
    }
    // A key one past the last row gives an empty text.
    EXPECT_STREQ(report_text(TXT_COUNT), "");
}

// Only 1 and 2 have a label; 0 and 3 give an empty one.
TEST_F(TextsTest, ExecutionLabels) {
    set_report_language(LANG_FA);
    EXPECT_STREQ(execution_label(0), "");
    EXPECT_STREQ(execution_label(2), "Ex\xE9" "cution 2: ");
    set_report_language(LANG_GB);
    EXPECT_STREQ(execution_label(1), "Execution 1: ");
    EXPECT_STREQ(execution_label(3), "");
}

}  // namespace
}  // namespace vorne
