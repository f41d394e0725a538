// The fixed texts of the report (RO lines, ROD text fields and some message parameters),
// each in three variants chosen by the run's report language: FR (no accents), FA (accents,
// é as the single byte 0xE9) and GB. They are written byte for byte, never translated.
#pragma once

#include "messages/run_state.h"

#include <string>
#include <string_view>

namespace vorne {

enum ReportLanguage { LANG_FR = 0, LANG_FA = 1, LANG_GB = 2 };

// Keys in table order: some entries are chosen relative to others (duration units,
// singular/plural pairs), so the order binds.
enum ReportTextKey {
    TXT_CORRECT_VALUE,
    TXT_MISSING_VALUE,
    TXT_GENERAL_EXECUTION_ERROR,
    TXT_EXC_TEST_INIT,
    TXT_EXC_OUT_PARAM_INIT,
    TXT_EXC_TEST_EXECUTION,
    TXT_EXC_VALUE_DISPLAY,
    TXT_UNABLE_TO_DISPLAY,
    TXT_EXCEPTION_BANNER,
    TXT_NOT_RAISED,
    TXT_EXCEPTION_BANNER_2,
    TXT_RAISED,
    TXT_WARNING_ARROW,
    TXT_NOT_IMPLEMENTED,
    TXT_EXECUTION_1_SUFFIX,
    TXT_EXECUTION_2_SUFFIX,
    TXT_PASS1_SUFFIX,
    TXT_PASS2_SUFFIX,
    TXT_SYNCHRO_UNKNOWN_LINE,
    TXT_ERR_SYMBOL_LINE_WIDTH,
    TXT_ERR_TITLE_LINE_1,
    TXT_ERR_TITLE_LINE_2,
    TXT_ERR_TITLE_LINE_3,
    TXT_ERR_TITLE_LINE_4,
    TXT_ERR_CONTINUATION_LINE,
    TXT_ERROR,
    TXT_BAD_ARRAY,
    TXT_ARRAY_OK,
    TXT_BAD_LIST,
    TXT_LIST_OK,
    TXT_EXPECTED_ITEM,
    TXT_NOT_EXPECTED_ITEM,
    TXT_BAD_ITEM,
    TXT_BAD_STRUCTURE,
    TXT_STRUCTURE_OK,
    TXT_INIT_FROM_TO_PROBLEM,
    TXT_CAUTION,
    TXT_STOP_DURING_EXECUTION,
    TXT_SERVICE_BEFORE_ABORT,
    TXT_TEST_BEFORE_ABORT,
    TXT_TEST_EXECUTION_PROBLEM,
    TXT_CURRENT_SERVICE,
    TXT_OPT_RA,
    TXT_OPT_RA_ERR,
    TXT_OPT_RA_TEST,
    TXT_OPT_RA_COLLAPSE,
    TXT_OPT_VA_NOEVAL,
    TXT_OPT_VA_EVAL,
    TXT_OPT_VA_COMBINED,
    TXT_OPT_LE,
    TXT_OPT_LE_FR,
    TXT_OPT_LE_FA,
    TXT_OPT_LE_GB,
    TXT_OPT_UNKNOWN,
    TXT_OPT_COMPARE,
    TXT_REPORT_TITLE,
    TXT_HDR_MODULE,
    TXT_HDR_MODULE_VERSION,
    TXT_HDR_SERVICES_TYPE,
    TXT_HDR_SOURCE_FILE,
    TXT_HDR_SOURCE_VERSION,
    TXT_HDR_TEST_PROGRAM,
    TXT_HDR_TEST_PROGRAM_VERSION,
    TXT_HDR_PRODUCT,
    TXT_HDR_TARGET,
    TXT_HDR_EXECUTION_DATE,
    TXT_HDR_PREPROCESSOR_DATE,
    TXT_HDR_COMMAND_LINE,
    TXT_HDR_OPTIONS,
    TXT_MODIFICATION_OF,
    TXT_INSERTION_OF,
    TXT_CONSTANT_TOO_LONG,
    TXT_INCLUDED_FILES_TITLE,
    TXT_SERVICE_NAME_LABEL,
    TXT_SERVICE_TYPE_LABEL,
    TXT_NOT_INFORMED,
    TXT_SERVICE_UNDERLINE,
    TXT_ERR_SERVICE_HEADER,
    TXT_TEST_NUMBER,
    TXT_CORRECT,
    TXT_INCORRECT,
    TXT_EMPTY,
    TXT_NOT_INFORMED_FAMILY,
    TXT_FAMILY,
    TXT_SERVICE,
    TXT_COL_NAME,
    TXT_COL_INIT,
    TXT_COL_INIT_SHORT,
    TXT_COL_EXPECTED,
    TXT_COL_EXPECTED_SHORT,
    TXT_COL_EXPECTED_SHORTER,
    TXT_COL_OBTAINED_SHORT,
    TXT_COL_OBTAINED,
    TXT_COL_EXEC1,
    TXT_COL_EXEC2,
    TXT_COL_EXEC1_SHORT,
    TXT_COL_EXEC2_SHORT,
    TXT_COL_NAME_FIELD,
    TXT_COL_INIT_ACTION,
    TXT_COL_INIT_ACTION_SHORT,
    TXT_TABLE,
    TXT_INIT_FILE,
    TXT_EXPECTED_FILE,
    TXT_ENVIRONMENT,
    TXT_ENVIRONMENT_SHORT,
    TXT_ELEMENT_BLOCK,
    TXT_DURATION,
    TXT_UNIT_MS,
    TXT_UNIT_MICROSEC,
    TXT_UNIT_CYCLES,
    TXT_UNIT_TOPS,
    TXT_UNIT_NANOSEC,
    TXT_NOT_MEASURED,
    TXT_INCORRECT_VARIABLE,
    TXT_INCORRECT_VARIABLES,
    TXT_INCORRECT_EXCEPTION,
    TXT_INCORRECT_EXCEPTIONS,
    TXT_TEST_CONCLUSION,
    TXT_ERR_TEST_CONCLUSION,
    TXT_INCORRECT_FIELD,
    TXT_INCORRECT_FIELDS,
    TXT_SUMMARY_SERVICE_NAME,
    TXT_SUMMARY_EXECUTED,
    TXT_SUMMARY_EMPTY,
    TXT_SUMMARY_CORRECT,
    TXT_SUMMARY_INCORRECT,
    TXT_SUMMARY_INCORRECT_LIST,
    TXT_ERR_TEST_KIND,
    TXT_MODULE_CONCLUSION,
    TXT_GLOBAL_CONCLUSION,
    TXT_GLOBAL_EXECUTED,
    TXT_GLOBAL_EMPTY,
    TXT_GLOBAL_CORRECT,
    TXT_GLOBAL_INCORRECT,
    TXT_STUB_BLOCK,
    TXT_STUB_CALL_PARAMETERS,
    TXT_CALL_NUMBER,
    TXT_NUMBER_OF_CALLS,
    TXT_STUB,
    TXT_STUB_SEPARATOR,
    TXT_CORRECT_PARAMETERS,
    TXT_INCORRECT_PARAMETERS,
    TXT_COUNT
};

static_assert(TXT_COUNT == 142, "the report text table has 142 entries");

struct ReportTextRow {
    ReportTextKey key;
    const char* fr;
    const char* fa;
    const char* gb;
};

// Language of report_text() and execution_label(); LANG_GB until set.
void set_report_language(int language);
int report_language();

// The report language of the run, and its texts by key.
struct ReportTexts {
    int language;
    const std::string_view* views;
    ReportTexts();  // GB
};

// The entry in the run's language (an out-of-range key gives "").
const char* report_text(int key);
// The same as a view, for callers on the path of every check: its length is not counted,
// nor is the language looked up.
inline std::string_view report_text_view(int key) {
    if (key < 0 || key >= TXT_COUNT) return {};
    return run_context<ReportTexts>().views[key];
}
// The entry in a given language (0 FR, 1 FA, 2 GB; other values read as GB).
const char* report_text_in(int key, int language);
// "" for 0, "Execution 1: " / "Execution 2: " (accented in FA) for 1 and 2.
const char* execution_label(int n);

// The whole table, for checks.
const ReportTextRow* report_text_table();

}  // namespace vorne
