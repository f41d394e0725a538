// The ROD viewer on one fuzzed result file: the reader and the three outputs (summary, JUnit
// XML, page, every check line kept). Whatever the input, the reader ends with the file read
// or one fault named; the XML parses; both outputs are valid UTF-8; and the page holds no
// script, style or comment that the file's texts could have opened.
#include "viewer/html.h"
#include "viewer/junit.h"
#include "viewer/rod_text.h"
#include "viewer/summary.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using namespace vorne::viewer;

void require(bool ok, const char* what, const std::string& output) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_rod: %s\n%.2000s\n", what, output.c_str());
    std::abort();
}

std::size_t count(const std::string& text, const char* what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Hands every event to the three outputs, as the command does.
struct Outputs : RodConsumer {
    RodConsumer* all[3];
    void begin_run(const RunInfo& run) override {
        for (RodConsumer* c : all) c->begin_run(run);
    }
    void service(const RunInfo& run, const Service& service) override {
        for (RodConsumer* c : all) c->service(run, service);
    }
    void end_run(const RunInfo& run) override {
        for (RodConsumer* c : all) c->end_run(run);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    Summary summary(out);
    JunitWriter junit("fuzz");
    HtmlOptions page;
    page.checks = ChecksShown::All;
    HtmlWriter html(page);
    Outputs outputs;
    outputs.all[0] = &summary;
    outputs.all[1] = &junit;
    outputs.all[2] = &html;

    RunInfo run;
    run.path = "fuzz.rod";
    run.file_stem = "fuzz";
    MemorySource source(input);
    ReadOptions options;
    options.keep_correct_checks = true;
    const bool read = read_rod(source, run, outputs, options);
    require(read != run.unreadable && (read || !run.error.empty()), "the reader gave no verdict on the file", run.error);
    summary.write_total();

    StringSink xml;
    require(junit.finish(xml), "the JUnit XML was not written", junit.error());
    require(is_valid_utf8(xml.text), "the JUnit XML is no UTF-8", xml.text);
    QXmlStreamReader reader(QByteArray::fromStdString(xml.text));
    while (!reader.atEnd()) reader.readNext();
    require(!reader.hasError(), "the JUnit XML does not parse", xml.text);

    StringSink html_page;
    require(html.finish(html_page), "the page was not written", html.error());
    const std::string& text = html_page.text;
    require(is_valid_utf8(text), "the page is no UTF-8", text);
    require(count(text, "<script") == 2 && count(text, "</script") == 2 && count(text, "<style") == 1 &&
                count(text, "</style") == 1 && count(text, "<!--") == 0,
            "a text of the file opened or closed an element of the page", text);
    return 0;
}
