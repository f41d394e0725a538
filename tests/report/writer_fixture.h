// Runs the report writer into real RO and ROD files of a scratch directory and reads them back.
#pragma once

#include "description/repetition.h"
#include "description/test_model.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/texts.h"
#include "support/ribbon.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorne::testing {

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Lines of a file whose every line must end with CR LF.
inline std::vector<std::string> crlf_lines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "line without CR LF: " << content.substr(start);
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Lines from the first one equal to `from` (empty when absent).
inline std::vector<std::string> lines_from(const std::vector<std::string>& lines, const std::string& from) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == from) return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
    return {};
}

// What the evaluation pass does at a service line: the model's next service, given its line's
// number, handed to the writer.
inline ServiceEntry* service_header(std::uint32_t tdc_sequence) {
    ServiceEntry* service = next_service();
    if (service) service->tdc_sequence = tdc_sequence;
    write_service_header(report_writer(), service);
    return service;
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScratchDir>();
        header.language = "C";
        header.module_name = "m1";
    }
    // A new run, for a test that writes several reports: nothing of the one before is kept
    // (the header and the options are the test's own).
    void new_run() { run_.restart(); }

    // The RO slot stays closed when open_ro is false (report output off).
    void start(int ra_mode = RA, int language = LANG_GB, int va_mode = EXEC, bool open_ro = true) {
        init_report_writer(ra_mode, language, options.compare, header, va_mode, options);
        if (open_ro) open_logical_file("out", SLOT_RO);
        if (options.rod_output) open_logical_file("out", SLOT_ROD);
        ro_name_ = logical_file_name(SLOT_RO);
        rod_name_ = logical_file_name(SLOT_ROD);
    }

    // Closes both files and reads them back.
    void finish() {
        close_logical_file(SLOT_RO, 0);
        close_logical_file(SLOT_ROD, 0);
        if (!ro_name_.empty()) ro = crlf_lines(read_file(ro_name_));
        if (options.rod_output) rod = crlf_lines(read_file(rod_name_));
    }

    TestEntry* add_test(ServiceEntry* service, Verdict verdict, std::uint32_t sequence = 0) {
        TestEntry* test = append_test(service);
        test->verdict = verdict;
        test->tdc_sequence = sequence;
        return test;
    }

    TdcHeader header;
    OptionSet options;
    std::vector<std::string> ro;
    std::vector<std::string> rod;
    std::string ro_name_;
    std::string rod_name_;

private:
    std::unique_ptr<ScratchDir> dir_;
    TestRun run_;  // after dir_: the run closes its files before the directory goes
};

}  // namespace vorne::testing
