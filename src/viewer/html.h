// The results page: one self-contained HTML file (inline style and script, nothing from the
// network) with the run headers, a chart and a table of the counts by module and service,
// and every test, collapsible, with its check grid. Every text from a result file is
// escaped on output; the script reads them only from text nodes and an inert JSON block.
// The services are spooled as they are read; the head with the overview goes first at the end.
#pragma once

#include "viewer/outcome.h"
#include "viewer/output.h"
#include "viewer/rod_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorne::viewer {

enum class ChecksShown { All, Incorrect, None };

struct HtmlOptions {
    ChecksShown checks = ChecksShown::Incorrect;
    std::string title;     // command-line text (UTF-8); empty: the page's default title
    int language = 0;      // PAGE_EN or PAGE_FR
};

class HtmlWriter : public RodConsumer {
public:
    explicit HtmlWriter(HtmlOptions options);
    void begin_run(const RunInfo& run) override;
    void service(const RunInfo& run, const Service& service) override;
    void end_run(const RunInfo& run) override;
    bool finish(ByteSink& out);
    std::string error() const { return error_; }

private:
    struct ModuleRow {
        std::string id, name;
        Counts counts;
        std::vector<std::string> alerts;  // clean texts
    };
    struct ServiceRow {
        std::string id, name, suite;
        std::size_t module;
        Counts counts;
    };

    const char* text(int key) const;
    void write_test(const RunInfo& run, const Service& service, const Test& test);
    void write_rows(const RunInfo& run, const Service& service, std::uint32_t first, std::uint32_t end,
                    std::uint32_t checks, std::uint32_t incorrect);
    void write_overview(std::string& out) const;
    void write_chart(std::string& out) const;
    void write_counts_table(std::string& out) const;
    void flush();

    HtmlOptions options_;
    Spool spool_;
    std::string buffer_;   // the page part being written, spooled when large
    std::string scratch_;
    std::vector<ModuleRow> modules_;
    std::vector<ServiceRow> services_;
    Counts total_;
    std::string error_;
};

// Percent-encoding of a URL fragment parameter (UTF-8 bytes; unreserved characters kept).
std::string fragment_encoded(std::string_view text);

}  // namespace vorne::viewer
