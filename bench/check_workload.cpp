// Checks that a test description and its trace(s) fit together the way the report
// generator reads them, so that a workload can be trusted before the generator is timed
// on it: sequence numbers of the description, the kind and number of every answer line
// of the trace, stub blocks, array element lines, and the values against the widths of
// their formats. Usage: check_workload ROOT  (reads ROOT.tdc, ROOT.rio and, when it
// exists, ROOT.ri2).

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The whole check turns on this counter: each inconsistency goes through fail, which counts it,
// and main turns a nonzero count into exit status 1. The description is read first into a map from
// sequence number to what is known about that line, and each trace is then walked line by line
// against that map. The trace walk keeps a small state (current test, open stub block, last answer
// number, waiting element ranks) and hands back the lines that two executions must share. Checking
// goes on after an error, so one run reports as much as it can.
int errors = 0;

void fail(const std::string& where, long line, const std::string& what, const std::string& text) {
    if (++errors <= 25) std::fprintf(stderr, "%s:%ld: %s: %.120s\n", where.c_str(), line, what.c_str(), text.c_str());
}

// Strips blanks and tabs at both ends; a text made only of them, or an empty one, gives an empty
// string.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Leading decimal digits at pos; -1 when there are none.
long digits_at(const std::string& s, size_t pos, size_t* end = nullptr) {
    // Reading stops once the value has reached 100000000, so the result has at most nine
    // significant digits and fits the int casts made by the callers. In that case end points at
    // the next unread digit, not at a blank.
    size_t i = pos;
    long v = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && v < 100000000) v = v * 10 + (s[i++] - '0');
    if (end) *end = i;
    return i == pos ? -1 : v;
}

// True only when the whole text is one decimal number: "12" passes, "12a" and the empty text do
// not. v may have been overwritten even when the result is false.
bool integer_text(const std::string& s, long long& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// The file is opened in binary mode and one trailing carriage return is dropped per line, so both
// line ending styles give the same lines. ok reports only whether the file could be opened; an
// empty file gives ok and no lines.
std::vector<std::string> read_lines(const std::string& name, bool& ok) {
    std::vector<std::string> lines;
    std::ifstream in(name, std::ios::binary);
    ok = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What the trace check needs to know about one numbered description line. check_description fills
// everything except answers, which check_trace counts.
struct Described {
    char kind = 0;       // O, T, R, V, A (the kinds a trace line answers), M for a stub
    char letter = 0;     // format letter, 0 when none
    int width = 0;
    long elements = 0;   // arrays: number of elements from the declared bounds
    int parameters = 0;  // stubs: number of L lines
    int test = 0;        // the test line that the line belongs to
    int answers = 0;     // trace lines that answered it
    int repetition = 0;  // tests: the number of their R line
};

// The map is keyed by sequence number. physical counts all lines of the file, comments and header
// lines included, and serves only the closing message.
struct Description {
    std::map<int, Described> lines;
    long physical = 0;
};

// Element count of a declared name such as m[1..3,0..4] or p[1..2][1..5].
long element_count(const std::string& name) {
    // Each ".." contributes one factor: m[1..3,0..4] gives 3 * 5 = 15, and p[1..2][1..5] gives 2 *
    // 5 = 10.
    long total = 1;
    size_t pos = 0;
    bool any = false;
    while ((pos = name.find("..", pos)) != std::string::npos) {
        // The bounds lie between the nearest bracket or comma on either side of the dots, so both
        // ways of writing several indices are handled by the same search.
        size_t open = name.find_last_of("[,", pos), close = name.find_first_of("],", pos);
        if (open == std::string::npos || close == std::string::npos) return -1;
        long long lo = 0, hi = 0;
        if (!integer_text(name.substr(open + 1, pos - open - 1), lo) || !integer_text(name.substr(pos + 2, close - pos - 2), hi))
            return -1;
        // Bounds may run downwards: 7..0 counts 8 elements, the same as 0..7.
        total *= static_cast<long>(hi >= lo ? hi - lo + 1 : lo - hi + 1);
        any = true;
        pos = close;
    }
    // A name without any range gives -1 rather than 1, so that the caller can tell it from a
    // one-element array.
    return any ? total : -1;
}

// Walks the description once, keeping the number due next and the test, block and stub that the
// current line falls under. Has to run before check_trace, which looks its answers up in d.
void check_description(const std::string& name, Description& d) {
    bool ok = false;
    std::vector<std::string> lines = read_lines(name, ok);
    if (!ok) {
        fail(name, 0, "cannot open", "");
        return;
    }
    // Header lines are recognised by their whole first word and take no part in the numbering.
    // That is how C0 is told from a numbered comment line such as C12.
    static const char* const keywords[] = {"C0", "H0", "E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9",
                                           "E10", "E11", "E12", "E13", "E14", "E15", "E16", "E17", "E20", "E30"};
    static const char* const languages[] = {"ADA", "PASCAL", "PLM", "C", "ASM", "AUTAN", "C++", "MODULA2"};
    const std::string accepted = "ABCDFGIJKLMNOPQRSTUVWX", required = "OSTFRBIML";
    int counter = 0, test = 0, blocks = 0, stub = 0;
    d.physical = static_cast<long>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        long at = static_cast<long>(i) + 1;
        if (line.size() >= 8000) fail(name, at, "line of 8000 characters or more", line);
        // Lines starting with * or & are skipped before any numbering, though the length limit
        // still applies to them.
        if (!line.empty() && (line[0] == '*' || line[0] == '&')) continue;
        if (line.size() < 2) {
            fail(name, at, "line shorter than two characters", line);
            continue;
        }
        // Without a blank, find gives npos and the word is the whole line.
        std::string word = line.substr(0, line.find(' '));
        bool header = false;
        if (std::strchr("CHEX", line[0]))
            for (const char* k : keywords) header = header || word == k;
        if (header) {
            if (word == "E9") {
                bool known = false;
                for (const char* l : languages) known = known || trim(line.substr(2)) == l;
                if (!known) fail(name, at, "unknown language", line);
            }
            continue;
        }
        char kind = line[0];
        if (accepted.find(kind) == std::string::npos) {
            fail(name, at, "unknown kind letter", line);
            continue;
        }
        size_t end = 0;
        long n = digits_at(line, 1, &end);
        if (n < 0) {
            fail(name, at, "kind letter not followed by a number", line);
            continue;
        }
        // L, K and W lines carry numbers of their own and leave the common sequence alone.
        bool own_number = kind == 'L' || kind == 'K' || kind == 'W';
        if (!own_number) {
            if (!(n == 0 && (kind == 'M' || kind == 'R'))) ++counter;
            if (n != counter) fail(name, at, "sequence number " + std::to_string(n) + " where " + std::to_string(counter) + " is due", line);
            // The count resumes from the number found, so one gap is reported once: after 7, 9, 10
            // only the 9 is reported, and 10 is then the number due.
            counter = static_cast<int>(n);
        }
        // The text counts only when a blank follows the number; with anything else there it is
        // taken as empty, which is reported for the kinds that need a text.
        std::string text = end < line.size() && line[end] == ' ' ? trim(line.substr(end + 1)) : std::string();
        if (required.find(kind) != std::string::npos && text.empty() && !(kind == 'M' && n == 0))
            fail(name, at, "text missing", line);
        // A line of another kind ends the parameter list of a stub. Comment and header lines never
        // get here, so they may stand between the parameters.
        if (kind != 'L') stub = 0;
        int seq = static_cast<int>(n);
        switch (kind) {
        // A service heading ends the current test; lines up to the next T then belong to test 0,
        // which means none.
        case 'O': d.lines[seq].kind = 'O'; test = 0; break;
        case 'T': d.lines[seq].kind = 'T'; test = seq; blocks = 0; break;
        case 'R':
            if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '?'))
                fail(name, at, "repetition count neither a number nor ?", line);
            d.lines[seq].kind = 'R';
            d.lines[seq].test = test;
            // The link back from the test to its R line is what lets check_trace accept the same T
            // line more than once.
            if (test) d.lines[test].repetition = seq;
            break;
        case 'B':
            // Only the presence of an earlier block is checked, not that the numbers rise by one.
            // The counter goes up even on failure, so a test that starts with block 2 is reported
            // once.
            if (text == "1") blocks = 1;
            else if (blocks++ == 0) fail(name, at, "element block other than 1 with no block before it", line);
            break;
        case 'M':
            d.lines[seq].kind = 'M';
            stub = seq;
            break;
        case 'L':
            // parameters holds the last number accepted, so the next L line must carry one more.
            // It later bounds the parameter numbers allowed in the stub's trace blocks.
            if (!stub) fail(name, at, "stub parameter outside a stub definition", line);
            else if (n != d.lines[stub].parameters + 1) fail(name, at, "stub parameters not numbered 1, 2, ...", line);
            else d.lines[stub].parameters = static_cast<int>(n);
            break;
        case 'V':
        case 'A': {
            Described& v = d.lines[seq];
            v.kind = kind;
            v.test = test;
            // VA is searched for only behind INIT, so the order of the two is checked as well. The
            // equals sign after INIT may follow directly or after one blank.
            size_t init = line.find("INIT"), va = init == std::string::npos ? init : line.find("VA", init + 4);
            if (init == std::string::npos || va == std::string::npos || trim(line.substr(init + 4, 2)).substr(0, 1) != "=" ||
                trim(line.substr(va + 2)).substr(0, 1) != "=")
                fail(name, at, "variable line without INIT = and VA =", line);
            size_t form = line.find("FORM=");
            if (form != std::string::npos) {
                // The format runs from FORM= to the next comma. In SH16 the letter is the second
                // character and the width, 1 to 64, starts at the third.
                std::string spec = trim(line.substr(form + 5, line.find(',', form) - form - 5));
                if (spec.size() < 3 || !std::strchr("HDUB", spec[1]) || digits_at(spec, 2) < 1 || digits_at(spec, 2) > 64)
                    fail(name, at, "format other than S|N, H|D|U|B, width", line);
                else {
                    // Stored only when the format passed; otherwise letter stays 0 and check_range
                    // skips the values of this line.
                    v.letter = spec[1];
                    v.width = static_cast<int>(digits_at(spec, 2));
                }
            }
            if (kind == 'A') {
                // The declared name ends at the first blank, so the bounds must be written without
                // blanks inside.
                std::string declared = line.substr(end + 1, line.find(' ', end + 1) - end - 1);
                v.elements = element_count(declared);
                if (v.elements < 1) fail(name, at, "array name without integer bounds", line);
            }
            break;
        }
        default: break;
        }
    }
}

// An obtained value or bound against the width of its format.
void check_range(const std::string& where, long at, const Described& v, const std::string& value, const std::string& line) {
    // Without a format letter the value may be text or a real number, so there is nothing to
    // compare.
    if (!v.letter) return;
    long long x = 0;
    if (!integer_text(value, x)) {
        fail(where, at, "value of an integer format is not a decimal integer", line);
        return;
    }
    long long lo = 0, hi = 0;
    // D is signed: width 8 allows -128 to 127. The other letters are unsigned: width 8 allows 0 to
    // 255.
    if (v.letter == 'D') {
        lo = -(1LL << (v.width - 1));
        hi = (1LL << (v.width - 1)) - 1;
    } else {
        // From 63 bits on the shift would not fit a signed 64-bit number, so the limit is the
        // largest value that x can hold.
        hi = v.width >= 63 ? INT64_MAX : (1LL << v.width) - 1;
    }
    if (x < lo || x > hi) fail(where, at, "value outside the width of its format", line);
}

// The parts of one V, A or X line. min and max are filled only when bounds is true.
struct CheckLine {
    long number = -1;
    std::string value, min, max;
    bool correct = true, bounds = false;
};

// V, A, X lines: number, blank, value, RA=T|F, optional MI= ... MA= ...
bool parse_check_line(const std::string& line, CheckLine& c) {
    size_t end = 0;
    c.number = digits_at(line, 1, &end);
    if (c.number < 0 || end >= line.size() || line[end] != ' ') return false;
    // The value is cut at " RA=" and not at the first blank, because string values can contain
    // blanks.
    size_t ra = line.find(" RA=", end);
    if (ra == std::string::npos) return false;
    c.value = trim(line.substr(end + 1, ra - end - 1));
    std::string rest = trim(line.substr(ra + 4));
    if (rest.empty() || (rest[0] != 'T' && rest[0] != 'F')) return false;
    c.correct = rest[0] == 'T';
    size_t mi = rest.find("MI=");
    // Bounds are optional, but MI= without a later MA= makes the line malformed.
    if (mi == std::string::npos) return true;
    size_t ma = rest.find("MA=", mi);
    if (ma == std::string::npos) return false;
    c.bounds = true;
    c.min = trim(rest.substr(mi + 3, ma - mi - 3));
    c.max = trim(rest.substr(ma + 3));
    return true;
}

// Checks one trace against the description and returns the lines to compare with another trace.
// count_answers is true for the first trace only, so that the answers field tells what that trace
// alone covers.
std::vector<std::string> check_trace(const std::string& name, Description& d, bool count_answers) {
    bool ok = false;
    std::vector<std::string> lines = read_lines(name, ok);
    std::vector<std::string> answers;  // the lines that must be the same in every execution's trace
    if (!ok) {
        fail(name, 0, "cannot open", "");
        return answers;
    }
    // last is the number of the latest answer, test the current T line, and stub the open stub
    // block, with 0 for none.
    int last = 0, test = 0, stub = 0;
    std::map<int, int> executions;
    std::map<int, long> repetition_counts;
    // Ranks from X lines wait here until the A line that closes them.
    std::vector<long> pending_elements;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        long at = static_cast<long>(i) + 1;
        if (line.size() >= 8000) fail(name, at, "line of 8000 characters or more", line);
        if (line.empty()) {
            fail(name, at, "empty line", line);
            continue;
        }
        char kind = line[0];
        // Dates and durations differ between executions and are left out. Everything else is kept
        // before it is checked, so malformed lines take part in the comparison too.
        if (kind != 'H' && kind != 'D') answers.push_back(line);
        size_t end = 0;
        long n = digits_at(line, 1, &end);
        switch (kind) {
        case 'H':
        case 'D':
            if (line.find(' ') == std::string::npos) fail(name, at, "line without a blank", line);
            if (kind == 'D' && (n < 0 || n > 4)) fail(name, at, "duration without a unit digit", line);
            break;
        case 'C': break;
        case 'B':
            if (stub) fail(name, at, "element line inside a stub block", line);
            break;
        case 'W':
            if (n != 5 && n != 6) fail(name, at, "exception check other than 5 or 6", line);
            break;
        case 'N': {
            // Initial values are tied to the current test but do not move last, since the answers
            // to the same variables still follow.
            auto it = d.lines.find(static_cast<int>(n));
            if (n < 0 || it == d.lines.end() || it->second.kind != 'V' || it->second.test != test)
                fail(name, at, "initial value for no variable of the current test", line);
            break;
        }
        case 'M': {
            // "M12 1" opens a block for stub 12 and "M0 0" closes it. Blocks do not nest.
            long call = end < line.size() && line[end] == ' ' ? digits_at(line, end + 1) : -1;
            if (n < 0 || call < 0) fail(name, at, "stub bracket other than M n c", line);
            else if (n == 0) {
                if (!stub) fail(name, at, "stub block closed while none is open", line);
                stub = 0;
            } else {
                if (stub) fail(name, at, "stub block opened inside another", line);
                auto it = d.lines.find(static_cast<int>(n));
                if (it == d.lines.end() || it->second.kind != 'M') fail(name, at, "stub not defined in the description", line);
                stub = static_cast<int>(n);
            }
            break;
        }
        case 'L': {
            auto it = d.lines.find(static_cast<int>(n));
            if (n < 1 || it == d.lines.end() || it->second.kind != 'M') fail(name, at, "verdict of an undefined stub", line);
            // In "L12 N2 3" the letter O or N and the first call number are checked; the optional
            // second number is not looked at.
            if (end >= line.size() || line[end] != ' ' || end + 2 > line.size() || !std::strchr("ON", line[end + 1]) ||
                digits_at(line, end + 2) < 1)
                fail(name, at, "stub verdict other than L n O|N a [b]", line);
            break;
        }
        case 'X': {
            CheckLine c;
            if (!parse_check_line(line, c)) fail(name, at, "malformed element line", line);
            else if (c.correct) fail(name, at, "element line of a correct element", line);
            // The rank is kept even from a faulty line, so that the array answer is still compared
            // with the fact that elements were reported.
            pending_elements.push_back(c.number);
            break;
        }
        case 'O':
        case 'T':
        case 'R':
        case 'V':
        case 'A': {
            CheckLine c;
            if (n < 0) {
                fail(name, at, "answer without a number", line);
                break;
            }
            // Inside a stub block the numbers count parameters, not description lines, so these
            // answers must not touch last or the answer counts. Number 0 is allowed.
            if (stub) {
                if (kind != 'V' && kind != 'A') fail(name, at, "structural line inside a stub block", line);
                else if (!parse_check_line(line, c)) fail(name, at, "malformed stub parameter line", line);
                else if (n > d.lines[stub].parameters) fail(name, at, "parameter number above the stub's parameters", line);
                break;
            }
            auto it = d.lines.find(static_cast<int>(n));
            if (it == d.lines.end() || it->second.kind != kind) {
                fail(name, at, "answers no description line of its kind and number", line);
                break;
            }
            Described& v = it->second;
            // Answer numbers must rise, except when a repeated test starts again: after T40 ...
            // V44 another T40 is accepted if test 40 has an R line. last then falls back to 40, so
            // V44 fits once more.
            bool repetition = kind == 'T' && n == test && v.repetition;
            if (n <= last && !repetition) fail(name, at, "answer number not above the previous answer", line);
            last = static_cast<int>(n);
            if (count_answers) ++v.answers;
            if (kind == 'T') {
                test = static_cast<int>(n);
                ++executions[test];
            } else if (kind == 'R') {
                size_t blank = line.find(' ');
                long count = blank == std::string::npos ? -1 : digits_at(line, blank + 1);
                if (count < 1) fail(name, at, "repetition count missing", line);
                // Filed under the test that the R line belongs to, for comparison with the
                // executions counted from its T lines.
                repetition_counts[v.test] = count;
            } else if (kind == 'V' || kind == 'A') {
                if (v.test != test) fail(name, at, "answer outside the test of its description line", line);
                if (!parse_check_line(line, c)) {
                    fail(name, at, "malformed check line", line);
                    break;
                }
                if (kind == 'V') {
                    check_range(name, at, v, c.value, line);
                    if (c.bounds) {
                        check_range(name, at, v, c.min, line);
                        check_range(name, at, v, c.max, line);
                    }
                } else {
                    if (c.value != "OK" && c.value != "BAD") fail(name, at, "array answer other than OK or BAD", line);
                    // OK needs RA=T and no waiting element lines; BAD needs RA=F and at least one.
                    if ((c.value == "OK") != c.correct || (c.value == "OK") != pending_elements.empty())
                        fail(name, at, "array answer disagrees with its element lines", line);
                    // Ranks start at 1 and run up to the element count taken from the declared
                    // bounds.
                    for (long r : pending_elements)
                        if (r < 1 || r > v.elements) fail(name, at, "element rank outside the array", line);
                }
            }
            if (kind != 'A' && !pending_elements.empty()) fail(name, at, "element lines not followed by an array answer", line);
            // Cleared after an error as well, so that the same element lines are not held against
            // the next answer.
            pending_elements.clear();
            break;
        }
        default: fail(name, at, "unknown trace line kind", line); break;
        }
    }
    if (stub) fail(name, static_cast<long>(lines.size()), "stub block still open at the end", "");
    if (!pending_elements.empty()) fail(name, static_cast<long>(lines.size()), "element lines at the end", "");
    // A test without an R line must run exactly once. For a repeated test with no R answer in the
    // trace the lookup gives 0, which shows up as a mismatch. Tests absent from the trace are
    // found by main instead.
    for (auto& [t, count] : executions) {
        const Described& v = d.lines[t];
        long wanted = v.repetition ? repetition_counts[t] : 1;
        if (count != wanted)
            fail(name, 0, "test " + std::to_string(t) + " executed " + std::to_string(count) + " times, " +
                              std::to_string(wanted) + " expected", "");
    }
    return answers;
}

}  // namespace

// Exit status is 0 for a consistent workload, 1 for any inconsistency and 2 for wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_workload ROOT\n");
        return 2;
    }
    std::string root = argv[1];
    Description d;
    check_description(root + ".tdc", d);
    std::vector<std::string> first = check_trace(root + ".rio", d, true);
    // Stub definitions are exempt, because a stub may be defined and not called.
    for (auto& [seq, v] : d.lines)
        if (v.kind != 'M' && v.answers == 0)
            fail(root + ".tdc", 0, std::string("line ") + v.kind + std::to_string(seq) + " has no answer in the trace", "");
    // The second trace is optional; being able to open it is the test for its presence. The
    // comparison below covers both the content and the order of the kept lines.
    bool second = static_cast<bool>(std::ifstream(root + ".ri2"));
    if (second && first != check_trace(root + ".ri2", d, false))
        fail(root + ".ri2", 0, "answers differ from the first trace (beyond dates and durations)", "");
    if (errors) {
        std::fprintf(stderr, "%s: %d inconsistencies\n", root.c_str(), errors);
        return 1;
    }
    std::printf("%s: consistent (%ld description lines, %zu answers%s)\n", root.c_str(), d.physical, first.size(),
                second ? ", second trace alike" : "");
    return 0;
}
