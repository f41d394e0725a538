// The vornerod command: reads result files, prints the summary, writes the JUnit XML and the
// HTML page. Everything goes through run_viewer, which returns the exit status (0 every test
// correct or empty, 1 a test incorrect or a run stopped, 2 a usage error or a file that could
// not be read or written), so tests run the whole command in-process.
#pragma once

#include "viewer/html.h"

#include <ostream>
#include <string>
#include <vector>

namespace vorne::viewer {

struct ViewerOptions {
    std::string junit;  // output file names, empty when not asked for
    std::string html;
    std::string title;
    ChecksShown checks = ChecksShown::Incorrect;
    std::vector<std::string> rods;
    bool help = false;
    bool version = false;
};

// false with a one-line message for a usage error.
bool parse_arguments(const std::vector<std::string>& args, ViewerOptions& options, std::string& error);

const char* usage_text();

int run_viewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vorne::viewer
