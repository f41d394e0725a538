// The page's own texts (headings, legend, filter, column titles), in English and French.
// The page is French when every result file it shows is French (FR or FA).
#pragma once

namespace vorne::viewer {

enum PageText {
    PT_TITLE,
    PT_TOTALS,             // %1 files, %2 tests, %3 correct, %4 incorrect, %5 empty
    PT_TEST_COUNTS,        // %1 tests, %2 correct, %3 incorrect, %4 empty
    PT_OVERVIEW,
    PT_CHART_TITLE,
    PT_CHART_CUT,          // %1 services
    PT_CORRECT,
    PT_INCORRECT,
    PT_EMPTY,
    PT_ABORTED,
    PT_MODULE_SERVICE,
    PT_TESTS,
    PT_FAILING,
    PT_FILTER_FAILING,
    PT_SEARCH,
    PT_SHOWN,              // %1 of %2
    PT_SERVICE_FILTER,
    PT_ALL_SERVICES,
    PT_EXPAND,
    PT_COLLAPSE,
    PT_RESULTS,
    PT_MODULE,
    PT_SERVICE,
    PT_SERVICE_TYPE,
    PT_HDR_MODULE_VERSION,
    PT_HDR_SERVICES_TYPE,
    PT_HDR_SOURCE_FILE,
    PT_HDR_SOURCE_VERSION,
    PT_HDR_TEST_PROGRAM,
    PT_HDR_TEST_PROGRAM_VERSION,
    PT_HDR_PRODUCT,
    PT_HDR_TARGET,
    PT_HDR_EXECUTION_DATE,
    PT_HDR_PREPROCESSOR_DATE,
    PT_HDR_COMMAND_LINE,
    PT_HDR_OPTIONS,
    PT_HDR_INCLUDED_FILES,
    PT_HDR_RESULT_FILE,
    PT_HDR_HEADER_COPY,
    PT_HDR_MODE,
    PT_MODE_TWO,
    PT_COVERAGE,
    PT_V_CORRECT,
    PT_V_INCORRECT,
    PT_V_EMPTY,
    PT_V_ABORTED,
    PT_P_STOP,
    PT_P_STOP_BEFORE,
    PT_P_PROBLEM,
    PT_RUN_STOPPED,        // %1: the banner's text
    PT_RUN_PROBLEM,        // %1
    PT_UNREADABLE,         // %1: where and what
    PT_SERVICE_CUT,
    PT_FAMILY,
    PT_DURATION,
    PT_NOT_MEASURED,
    PT_CHECKS,             // %1 checks, %2 incorrect
    PT_COL_NAME,
    PT_COL_INITIAL,
    PT_COL_EXPECTED,
    PT_COL_OBTAINED,
    PT_COL_EXEC1,
    PT_COL_EXEC2,
    PT_ELEMENT_BLOCK,      // %1
    PT_STUB_COUNT,         // %1
    PT_STUB_CALL,          // %1
    PT_TABLE,              // %1
    PT_TABLE_END,          // %1
    PT_ENVIRONMENT,        // %1
    PT_COMMENT,
    PT_REQUIREMENT,
    PT_CHECKS_NOT_SHOWN,   // %1: the --checks value
    PT_CORRECT_NOT_SHOWN,  // %1 correct lines
    PT_SERVICE_NOTES,
    PT_NO_TEST,
    PT_NO_SCRIPT,
    PT_COUNT
};

enum PageLanguage { PAGE_EN = 0, PAGE_FR = 1 };

// UTF-8.
const char* page_text(int key, int language);

}  // namespace vorne::viewer
