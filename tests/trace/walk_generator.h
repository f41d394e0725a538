// Generated descriptions and the traces of their runs, spoilt here and there: answers missing,
// repeated, swapped, of another number or kind, in forms only the full decode takes, lines
// the walks pass over, and traces that stop early. For the tests that run the same walks
// through two ways of taking them.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace vorne::testing {

struct GeneratedWalk {
    std::string tdc;
    std::string rio;
    std::string rio2;  // empty: one trace
    int strict = 0;
};

namespace walk_generator_detail {

inline bool chance(std::mt19937& random, int percent) {
    return static_cast<int>(random() % 100) < percent;
}

template <std::size_t N>
const char* pick(std::mt19937& random, const char* const (&items)[N]) {
    return items[random() % N];
}

inline std::string answer(std::mt19937& random, char kind, int number) {
    static const char* const values[] = {"600", "-12", "0", "\"ready\"", "OK", "MODE_IDLE", "7.5", "65535"};
    const std::string value = pick(random, values);
    std::string line = kind + std::to_string(number) + " " + value + (chance(random, 85) ? " RA=T" : " RA=F");
    if (chance(random, 75)) line += " MI=" + value + " MA=" + value;
    return line;
}

// The same answer in a form the straight walk does not take, or takes the same way.
inline std::string reshaped(std::mt19937& random, char kind, int number) {
    const std::string n = std::to_string(number);
    const std::string head = kind + n;
    const std::string shapes[] = {
        head + " (1,2) RA=T",
        head + " \"a b\" RA=F",
        head + " \"a\\\"b\" RA=T",
        head + " 1 RA=T   ",
        head + " 1\tRA=T",
        head + " 1 RA=T MI= 1  MA= 1 ",
        head + " 1  RA=F",
        kind + std::string("00") + n + " 4 RA=T",
        head + " 1 RA=T MI=1",
        head + " 1 RA=X",
        head + " 1 RA=T junk",
        head + " 1 RA=TRUE MI=0 MA=2",
        head + " [x] RA=T MI=0 MA=1",
        head + " 'c' RA=F MI='a' MA='z'",
        head,
    };
    return shapes[random() % (sizeof shapes / sizeof shapes[0])];
}

inline std::string extra_line(std::mt19937& random) {
    static const char* const extras[] = {
        "X1 5 RA=F", "D1 2.5", "D3 7", "N7 text", "C note", "", "K4 1,2 ! 7 RA=F",
        "M5 1\nV1 3 RA=T\nA2 1 RA=F\nM0 0", "M6 1\n V1 1 RA=T", "W6", "W5 E", "W4", "Y1 ! RA=F", "L7 C 1",
        "G3 file", "Z2 3", "B1", " V1 1 RA=T", "Q9 zz", "H run time", "J part", "R9 2"};
    return pick(random, extras);
}

// The trace lines with faults put in: percent is the chance of one at each line.
inline std::string spoilt(std::mt19937& random, std::vector<std::string> lines, int percent) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const bool check = !line.empty() && (line[0] == 'V' || line[0] == 'A');
        if (chance(random, percent)) {
            const int number = check ? std::stoi(line.substr(1)) : 0;
            switch (random() % 9) {
            case 0: continue;  // missing
            case 1: text += line + "\n"; break;  // repeated
            case 2:
                if (i + 1 < lines.size()) std::swap(lines[i + 1], line);
                break;
            case 3:
                if (check) line = answer(random, line[0], number + (chance(random, 50) ? 1 : -1));
                break;
            case 4:
                if (check) line = answer(random, "VAX"[(line[0] == 'V' ? 1 : 0) + (chance(random, 30) ? 1 : 0)], number);
                break;
            case 5:
                // A value line for this check or the next one.
                if (check) text += "N" + std::to_string(number + static_cast<int>(random() % 2)) + " 42\n";
                break;
            case 6: text += extra_line(random) + "\n"; break;
            case 7:
                if (check) line = reshaped(random, line[0], number);
                break;
            case 8:
                if (chance(random, 30)) return text;  // the trace stops here
                break;
            }
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace walk_generator_detail

// A description of a few services, tests and checks (some repeated, some with element blocks
// or an exception point), the trace of its run spoilt, and optionally a second trace.
inline GeneratedWalk generate_walk(std::mt19937& random, bool two_traces, bool strict) {
    using namespace walk_generator_detail;
    GeneratedWalk g;
    std::vector<std::string> trace;
    int number = 0;
    const int services = 1 + static_cast<int>(random() % 2);
    for (int s = 0; s < services; ++s) {
        ++number;
        g.tdc += "O" + std::to_string(number) + " S" + std::to_string(s) + "\n";
        trace.push_back("O" + std::to_string(number));
        const int tests = 1 + static_cast<int>(random() % 3);
        for (int t = 0; t < tests; ++t) {
            const int test_number = ++number;
            g.tdc += "T" + std::to_string(test_number) + " t\n";
            // The body: description lines, and the trace lines of one execution.
            std::vector<std::string> body;
            int executions = 1;
            if (chance(random, 15)) {
                ++number;
                executions = 1 + static_cast<int>(random() % 3);
                if (chance(random, 50)) {
                    g.tdc += "R" + std::to_string(number) + " ?\n";
                    body.push_back("R" + std::to_string(number) + " " + std::to_string(executions));
                } else {
                    g.tdc += "R" + std::to_string(number) + " " + std::to_string(executions) + "\n";
                }
            }
            if (chance(random, 40)) {
                g.tdc += "B" + std::to_string(++number) + " 1\n";
                if (chance(random, 30)) g.tdc += "B" + std::to_string(++number) + " 2\n";
            }
            const int checks = static_cast<int>(random() % 9);
            bool after_exception_point = false;
            for (int k = 0; k < checks; ++k) {
                ++number;
                if (chance(random, 5)) {
                    g.tdc += "W" + std::to_string(number) + "\n";
                    if (chance(random, 50)) body.push_back(chance(random, 50) ? "W6" : "W5 E");
                    after_exception_point = true;
                    continue;
                }
                const char kind = chance(random, 80) ? 'V' : 'A';
                g.tdc += kind + std::to_string(number) + " x" + std::to_string(k) +
                         (chance(random, 15) ? " FORM=N, INIT=1, VA=1\n" : " INIT=1, VA=1\n");
                // The answers after an exception point are often missing.
                if (!after_exception_point || chance(random, 50)) body.push_back(answer(random, kind, number));
            }
            for (int e = 0; e < executions; ++e) {
                trace.push_back("T" + std::to_string(test_number));
                trace.insert(trace.end(), body.begin(), body.end());
            }
        }
    }
    g.rio = spoilt(random, trace, chance(random, 20) ? 0 : 6);
    if (two_traces) {
        g.rio2 = chance(random, 40) ? g.rio : spoilt(random, trace, chance(random, 30) ? 0 : 4);
        g.strict = strict ? 1 : 0;
    }
    return g;
}

}  // namespace vorne::testing
