/*
 * Reads the blocks of the coverage file, copies them into the report and the result file, and
 * checks items against them. init_coverage only stores the name and joins the two output functions
 * to the writer; the file is read when loaded() is first reached. Each block has one flag per
 * output, so blocks with the same key and number are served in file order. is_covered skips blocks
 * already shown in the report, so a test's checks have to run before its block is shown.
 */
#include "report/coverage.h"

#include "files/logical_files.h"
#include "messages/reporter.h"
#include "report/grid.h"
#include "report/layout.h"
#include "report/rod.h"
#include "report/writer_state.h"
#include "support/digits.h"

#include <cstdio>

namespace vorne {

namespace {

constexpr std::size_t kCoverageLineMax = 5119;

// A number after the key letter: optional blanks and sign, then digits; -1 when none.
long long block_number(std::string_view text) {
    // " -12" gives -12, while "+ 5" gives -1 because a digit must follow the sign at once.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !is_digit(text[i])) return -1;
    const long long value = read_digits(text, i);
    return negative ? -value : value;
}

void read_coverage_file(CoverageFile& file) {
    // Set before the name is looked at, so a run without coverage input does not come back here on
    // every call.
    file.read = true;
    if (file.file_name.empty()) return;
    std::FILE* stream = open_file_for_reading(file.file_name);
    if (!stream) msg_fatal("IMPOUVFIC", "CIO");
    CoverageBlock* current = nullptr;
    std::string line;
    while (read_physical_line(stream, line, kCoverageLineMax + 1)) {
        if (line.empty()) continue;
        const char first = line[0];
        switch (first) {
        case 'G': case 'g':
            file.blocks.push_back({'G', 0, {}, false, false});
            // Taken anew after each push_back, which may move the blocks and leave the old pointer
            // dangling.
            current = &file.blocks.back();
            break;
        case 'O': case 'o': case 'T': case 't':
            file.blocks.push_back({first == 'O' || first == 'o' ? 'O' : 'T',
                                   block_number(std::string_view(line).substr(1)), {}, false, false});
            current = &file.blocks.back();
            break;
        case ' ': case '\t':
            // Only the first blank is dropped, so deeper indentation survives; text ahead of the
            // first block is ignored.
            if (current) current->lines.push_back(line.substr(1));
            break;
        default:
            break;  // not part of the format; the current block stays current
        }
    }
    std::fclose(stream);
}

CoverageFile& loaded() {
    CoverageFile& file = coverage_file();
    if (!file.read) read_coverage_file(file);
    return file;
}

CoverageBlock* first_block(char key, long long number, bool CoverageBlock::*done) {
    for (CoverageBlock& block : loaded().blocks) {
        if (block.key == key && block.number == number && !(block.*done)) return &block;
    }
    return nullptr;
}

}  // namespace

CoverageFile& coverage_file() { return run_context<CoverageFile>(); }


void init_coverage(std::string_view file_name) {
    coverage_file().file_name = std::string(file_name);
    set_coverage_output({&coverage_to_report, &coverage_to_rod});
}

void coverage_to_report(char key, long number) {
    CoverageFile& file = loaded();
    long long wanted = number;
    // A test number of 0 stands for the last non-zero one: after 'T' 7, a call with 'T' 0 takes
    // the next unshown block of test 7. coverage_to_rod has no such rule.
    if (key == 'T') {
        if (number != 0) file.last_test_number = number;
        else wanted = file.last_test_number;
    }
    if (file.blocks.empty()) return;
    // Written as soon as the file has blocks, even when none matches.
    write_ro_line(" ");
    if (CoverageBlock* block = first_block(key, wanted, &CoverageBlock::shown_in_report)) {
        for (const std::string& line : block->lines) write_ro_line("    " + line);
        block->shown_in_report = true;
    }
}

void coverage_to_rod(char key, long number) {
    if (CoverageBlock* block = first_block(key, number, &CoverageBlock::written_to_rod)) {
        for (const std::string& line : block->lines) rod_raw("KL " + line);
        block->written_to_rod = true;
    }
}

bool is_covered(long long test_number, std::string_view item) {
    const CoverageBlock* block = first_block('T', test_number, &CoverageBlock::shown_in_report);
    if (!block) return false;
    for (const std::string& line : block->lines) {
        std::string_view text = line;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        // Case and trailing blanks count in this comparison.
        if (text == item) return true;
    }
    return false;
}

void write_coverage_check(ReportWriterState& w, std::string_view check_line, TestEntry* test, ServiceEntry* service) {
    // "D 12 main loop" yields number 12 and item "main loop". A line without a blank, or without
    // digits right after the blanks, produces nothing.
    const std::size_t blank = check_line.find(' ');
    if (blank == std::string_view::npos) return;
    std::string_view field = check_line.substr(blank + 1);
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    const DigitRun digits = read_digit_run(field, 0);
    if (digits.end == 0) return;
    const long long number = digits.value;
    std::string_view item = field.substr(digits.end);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);

    VariableResult result;
    // As a VARIABLE, a missed item raises incorrect_variables in write_result_line and so shows up
    // in the test conclusion.
    result.kind = VARIABLE;
    result.name = std::string(item);
    result.initial = "not covered";
    result.expected = "covered";
    if (is_covered(number, item)) {
        result.obtained = "covered";
        result.correct = 1;
    } else {
        result.obtained = "not covered";
        result.correct = 0;
        // Either pointer may be null. This verdict is what write_service_summary later counts.
        if (test) test->verdict = INCORRECT;
        if (service) service->correct = 0;
    }
    write_result_line(w, result);
}

}  // namespace vorne
