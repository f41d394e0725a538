// Rewrites a description or trace file in a way the line reader must not see, for the
// metamorphic runs of the golden cases:
//
//   rewrite_inputs <rewrite> <file> [trace]
//
//   crlf      every line that ends with LF alone ends with CR LF
//   comments  a comment line ("*") before the first line and after every line
//   records   a line of another tool's record code before the first line and after every
//             line (traces only: the description has no record codes)
//   split     every line of 4 to 20000 characters that is not a comment or a continuation is
//             split in two, the second half on a continuation line ("&"); longer lines are left
//             whole, since a physical line is cut at the reader's limit
//
// The file is rewritten in place, byte for byte apart from the rewrite.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string text;  // without its line end
    std::string end;   // "\n", "\r\n" or "" for a last line without one
};

std::vector<Line> split_lines(const std::string& data) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        const std::size_t lf = data.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({data.substr(start), ""});
            break;
        }
        std::size_t end = lf;
        if (end > start && data[end - 1] == '\r') --end;
        lines.push_back({data.substr(start, end - start), data.substr(end, lf + 1 - end)});
        start = lf + 1;
    }
    return lines;
}

std::string join(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& line : lines) out += line.text + line.end;
    return out;
}

// Inserts a line before the first one and after every line that has a line end.
std::vector<Line> interleave(const std::vector<Line>& lines, const std::string& inserted) {
    std::vector<Line> out;
    out.push_back({inserted, "\n"});
    for (const Line& line : lines) {
        out.push_back(line);
        if (!line.end.empty()) out.push_back({inserted, "\n"});
    }
    return out;
}

std::vector<Line> split_continuations(const std::vector<Line>& lines) {
    std::vector<Line> out;
    for (const Line& line : lines) {
        const std::string& t = line.text;
        if (t.size() < 4 || t.size() > 20000 || t[0] == '*' || t[0] == '&' || line.end.empty()) {
            out.push_back(line);
            continue;
        }
        const std::size_t half = t.size() / 2;
        out.push_back({t.substr(0, half), line.end});
        out.push_back({"&" + t.substr(half), line.end});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: rewrite_inputs crlf|comments|records|split <file> [trace]\n";
        return 2;
    }
    const std::string rewrite = argv[1];
    const std::string name = argv[2];
    const bool trace = argc > 3 && std::string(argv[3]) == "trace";
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        std::cerr << "rewrite_inputs: cannot read " << name << "\n";
        return 2;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::vector<Line> lines = split_lines(data);
    if (rewrite == "crlf") {
        for (Line& line : lines)
            if (line.end == "\n") line.end = "\r\n";
    } else if (rewrite == "comments") {
        lines = interleave(lines, "* a comment line the reader passes over");
    } else if (rewrite == "records") {
        if (trace) lines = interleave(lines, "TX a record of another tool");
    } else if (rewrite == "split") {
        lines = split_continuations(lines);
    } else {
        std::cerr << "rewrite_inputs: unknown rewrite " << rewrite << "\n";
        return 2;
    }
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << join(lines);
    return out ? 0 : 2;
}
