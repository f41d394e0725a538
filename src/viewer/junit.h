// JUnit XML in the common Ant form that CI servers read: one <testsuite> per service of each
// result file (module + "." + service), one <testcase> per test header, failures, errors and
// skipped tests, and the totals on <testsuites>. Written by Qt's XML writer; the suites are
// spooled while the files are read, and the head with the totals goes before them at the end.
#pragma once

#include "viewer/output.h"
#include "viewer/rod_reader.h"

#include <QString>
#include <QXmlStreamWriter>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorne::viewer {

// Test names unique within their class over one call: a repeated label gets " #2", " #3"...
// (some servers keep only the first of two equal class and name pairs). Kept as 64-bit
// hashes, 16 bytes a test.
class UniqueNames {
public:
    std::string take(std::string_view classname, std::string_view name);
private:
    bool insert(std::uint64_t hash);
    std::vector<std::uint64_t> slots_;
    std::size_t used_ = 0;
    std::unordered_map<std::uint64_t, std::uint32_t> next_suffix_;  // only for repeated labels
};

class JunitWriter : public RodConsumer {
public:
    explicit JunitWriter(std::string title);
    ~JunitWriter() override;
    void begin_run(const RunInfo& run) override;
    void service(const RunInfo& run, const Service& service) override;
    void end_run(const RunInfo& run) override;
    // The whole file into out; false (error() says why) when it could not be written.
    bool finish(ByteSink& out);
    std::string error() const { return error_; }

private:
    void write_properties(const QString& service_type);
    void write_test(const Service& service, const Test& test, const QString& classname,
                    const std::string& classname_utf8, bool compare);
    void write_run_entries(const RunInfo& run);

    std::string title_;
    Spool spool_;
    TextDevice device_;
    QXmlStreamWriter xml_;
    UniqueNames names_;
    // Of the file being read.
    QString module_;
    QString timestamp_;
    std::vector<std::pair<QString, QString>> properties_;
    // Totals.
    std::uint64_t tests_ = 0, failures_ = 0, errors_ = 0, skipped_ = 0;
    std::int64_t picoseconds_ = 0;
    bool timed_ = false;
    std::string error_;
};

}  // namespace vorne::viewer
