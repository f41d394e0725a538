// Result files written in tests, and a consumer that keeps what the reader hands on.
#pragma once

#include "viewer/rod_reader.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::viewer::fixture {

// Records joined with CR LF, as the generator writes them.
inline std::string lines(std::initializer_list<std::string_view> records) {
    std::string text;
    for (std::string_view record : records) {
        text.append(record.data(), record.size());
        text += "\r\n";
    }
    return text;
}

// The head of a result file of module "m" (viewer mode, English), up to FO.
inline std::string head(bool compare = false, std::string_view module = "MO m") {
    return lines({"VORNE Plexar ROD:1.1.2 generated result file.", module, "VM 1.0", "TG C functions", "SO m.c", "VS 1.0",
                  "PT test_m", "VP 1", "VO vtc 8.0", "CI host", "DE 2026-12-01 09:30:00", "CP vtc m.ptu",
                  compare ? "OP /RA /VA=EVAL /LE=GB /COMPARE /PORTRAIT" : "OP /RA /VA=EVAL /LE=GB  /PORTRAIT", "DI",
                  compare ? "FO COMPARE" : "FO NORMAL"});
}

// The conclusions of a file whose one service is "svc" (the counts are not checked).
inline std::string tail() {
    return lines({"DB", "NS svc", "TE 1", "TV 0", "TC 1", "TI 0", "RS CORRECT", "BG", "TE 1", "TV 0", "TC 1", "TI 0"});
}

// Keeps copies of everything a reader hands on.
struct Collected : RodConsumer {
    RunInfo run;
    std::vector<Service> services;
    int begun = 0;
    int ended = 0;
    void begin_run(const RunInfo& r) override {
        ++begun;
        run = r;
    }
    void service(const RunInfo&, const Service& s) override { services.push_back(s); }
    void end_run(const RunInfo& r) override {
        ++ended;
        run = r;
    }
    const viewer::Test& test(std::size_t service, std::size_t index) const { return services.at(service).tests.at(index); }
    std::string label(std::size_t service, std::size_t index) const {
        return std::string(services.at(service).text(test(service, index).label));
    }
};

inline Collected read_text(const std::string& text, bool keep_correct = false) {
    Collected collected;
    collected.run.path = "t.rod";
    collected.run.file_stem = "t";
    MemorySource source(text);
    ReadOptions options;
    options.keep_correct_checks = keep_correct;
    read_rod(source, collected.run, collected, options);
    return collected;
}

}  // namespace vorne::viewer::fixture
