// Writes a synthetic test description (.tdc) and the matching execution trace (.rio, and
// with --second-trace the .ri2 of a second execution with the same answers), for timing
// the report generator on large runs. The output depends on nothing but the options, so
// the same command gives the same bytes on every machine.
//
// The description numbers every numbered line one above the previous one; the trace
// answers each service, test, repetition, variable and array line by its kind letter and
// number, and carries on the way the lines that only inform: evaluated initial values (N),
// stub call blocks (M n c ... M0 0) with their verdict lines (L), exception checks (W),
// incorrect array elements by rank (B, X), comments (C) and durations (D).

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Options are parsed by main and, when a target size is asked for, adjusted by generating the
// whole workload into sinks that only count bytes. The real run then sends the description to one
// sink and the trace to one or two others. A single random stream drives every choice, so the
// order of the draws is part of the output: adding, removing or moving one changes what follows
// it. Each test is planned and described first, which fixes its sequence numbers and expected
// values, and then executed once or several times from that plan.
struct Options {
    uint64_t seed = 1;
    int services = 4;
    int tests = 10;    // per service
    int checks = 20;   // per test
    // Array checks use twice this rate and exception checks three times; the option's limit of 300
    // keeps even the triple, 900, below 1000.
    int incorrect_per_mille = 30;
    bool repeat = false;
    int repeat_count = 3;
    bool second_trace = false;
    bool arrays = true;
    bool stubs = true;
    // 0 means that the size follows from the counts above.
    double target_mb = 0;
    // These two record that the user chose the number, so that size_for_target does not replace it
    // with its own default.
    bool services_given = false;
    bool checks_given = false;
    std::string out;
};

// splitmix64: small, fast, and the same sequence everywhere (the standard distributions
// are not specified bit for bit, so they are not used).
struct Rng {
    uint64_t state;
    // The added constant gives seed 0 a nonzero start. Overflow here and in next is intended:
    // unsigned arithmetic wraps modulo 2^64.
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n = 0 it returns 0 without drawing, so the state does not move.
    uint64_t below(uint64_t n) { return n ? next() % n : 0; }
    // Both ends are included: range(0, 4) gives five different values. hi must not be below lo.
    int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint64_t>(hi - lo + 1))); }
    // Takes one draw whatever the rate, even for 0 per thousand, which is never true.
    bool chance(int per_mille) { return below(1000) < static_cast<uint64_t>(per_mille); }
    // The array size is deduced, so a table can grow without a change at the call. The result
    // refers to the table entry itself.
    template <class T, size_t N> const T& pick(const T (&a)[N]) { return a[below(N)]; }
};

// A file written in large blocks; with no file it only counts, which --target-mb uses to
// size the workload before writing it.
class Sink {
public:
    ~Sink() { close(); }
    bool open(const std::string& name) {
        // Kept even if opening fails, for use in messages.
        name_ = name;
        // Binary mode keeps each newline a single byte, so the size on disk agrees with the count
        // made in put.
        file_ = std::fopen(name.c_str(), "wb");
        return file_ != nullptr;
    }
    void put(const std::string& line) {
        // Counted before the check for a file, the extra 1 being the newline, so a counting run
        // and a writing run give the same total.
        bytes_ += line.size() + 1;
        if (!file_) return;
        buffer_ += line;
        buffer_ += '\n';
        // Lines collect in memory until there is 1 MiB of them.
        if (buffer_.size() >= (1u << 20)) flush();
    }
    // May be called again, as the destructor does after main. A sink that was never opened reports
    // success, which lets main close the second trace without asking whether it is in use.
    bool close() {
        if (!file_) return ok_;
        flush();
        // Data still held by the C library is written here, so a full disk may show only at this
        // point.
        if (std::fclose(file_) != 0) ok_ = false;
        file_ = nullptr;
        return ok_;
    }
    uint64_t bytes() const { return bytes_; }
    const std::string& name() const { return name_; }

private:
    // Needs an open file. A failed write is remembered in ok_ and the buffer is emptied all the
    // same, so it cannot grow without limit; the failure surfaces in close.
    void flush() {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            ok_ = false;
        buffer_.clear();
    }
    // Null means count only.
    FILE* file_ = nullptr;
    std::string name_;
    std::string buffer_;
    uint64_t bytes_ = 0;
    bool ok_ = true;
};

// The trace of the first execution and, when asked, of the second one. Both carry the
// same answers; only the execution date and the durations differ.
struct Traces {
    // The sinks belong to the caller. ri2 is null when no second trace is wanted.
    Sink* rio;
    Sink* ri2;
    void both(const std::string& line) {
        rio->put(line);
        if (ri2) ri2->put(line);
    }
};

std::string num(long long v) { return std::to_string(v); }

// ---------------------------------------------------------------------------------------
// Value formats: significance mark, letter, width in bits ("SH16", "ND32", ...).

enum Letter : char { NONE = 0, HEX = 'H', DEC = 'D', UNS = 'U', BIN = 'B' };

// width is meaningful only with a letter; significant chooses S or N as the first character of the
// written format.
struct Format {
    Letter letter = NONE;
    int width = 0;
    bool significant = true;

    std::string spec() const {
        // Without a letter there is no format at all, and the description line then leaves out its
        // FORM= part.
        if (letter == NONE) return std::string();
        return std::string(significant ? "S" : "N") + static_cast<char>(letter) + num(width);
    }
    // Only D is signed: width 8 starts at -128, while the other letters start at 0.
    long long low() const { return letter == DEC ? -(1LL << (width - 1)) : 0; }
    long long high() const {
        if (letter == DEC) return (1LL << (width - 1)) - 1;
        // Values without a format have no width to limit them; 999 is the ceiling used for them
        // here.
        if (letter == NONE) return 999;
        // A 63-bit shift would not fit a signed 64-bit number, hence the fixed maximum.
        return width >= 63 ? INT64_MAX : (1LL << width) - 1;
    }
    // How the description writes a value: hexadecimal literals under H, decimal otherwise.
    std::string source(long long v) const {
        if (letter != HEX) return num(v);
        char text[32];
        // Padded to one digit per four bits, so 31 under H16 becomes 0x001F. Only the description
        // uses this form; the trace writes decimal numbers for every letter.
        std::snprintf(text, sizeof text, "0x%0*llX", width / 4, static_cast<unsigned long long>(v));
        return text;
    }
};

// Mostly small values, now and then one near the top of the range, as real checks have.
long long pick_value(Rng& rng, const Format& f) {
    long long lo = f.low(), hi = f.high();
    // 15 in 100 values sit exactly on an end of the range, split evenly between top and bottom.
    if (rng.chance(150)) return rng.chance(500) ? hi : lo;
    // The rest lie between 0 and the smaller of the top and 1000: up to 127 for D8, up to 1000 for
    // U16.
    long long span = std::min<long long>(hi, 1000);
    long long v = static_cast<long long>(rng.below(static_cast<uint64_t>(span) + 1));
    // Three in ten signed values turn negative. Since v is at most hi, -v stays above the lower
    // limit.
    if (f.letter == DEC && rng.chance(300)) v = -v;
    return std::max(lo, std::min(hi, v));
}

// A value that differs from v and stays within the format's range.
long long other_value(const Format& f, long long v) { return v < f.high() ? v + 1 : v - 1; }

Format pick_format(Rng& rng) {
    static const int hex_widths[] = {8, 16, 32};
    static const int dec_widths[] = {8, 16, 32};
    static const int uns_widths[] = {8, 16, 32};
    static const int bin_widths[] = {8, 16};
    Format f;
    // Out of 100 variables about 25 get H, 25 D, 15 U and 10 B; the remaining 25 keep no format
    // and may become text or real values.
    int r = rng.range(0, 99);
    if (r < 25) { f.letter = HEX; f.width = rng.pick(hex_widths); }
    else if (r < 50) { f.letter = DEC; f.width = rng.pick(dec_widths); }
    else if (r < 65) { f.letter = UNS; f.width = rng.pick(uns_widths); }
    else if (r < 75) { f.letter = BIN; f.width = rng.pick(bin_widths); }
    // For a value without a format no draw is made here, because the test stops at its first half.
    f.significant = f.letter == NONE || !rng.chance(30);
    return f;
}

// ---------------------------------------------------------------------------------------
// The checks of one test, decided once and written into the description once, and into
// the trace once per execution.

enum class ValueKind { INTEGER, RANGE, ENUMERATION, STRING, REAL };

// Filled by describe_block and only read afterwards, so every execution answers the same names,
// numbers and expected values.
struct Check {
    char kind = 'V';  // 'V' variable, 'A' array
    int seq = 0;
    std::string name;
    Format format;
    // Variables
    ValueKind value_kind = ValueKind::INTEGER;
    // low and high are used by ranges only; the other integer checks compare with expected.
    long long init = 0, expected = 0, low = 0, high = 0;
    std::string text_expected;  // enumeration, string and real values
    // Arrays
    std::vector<int> dims;  // element count per index
    // Flattened row by row, with as many entries as the product of dims. The rank of an element in
    // the trace is its index here plus 1.
    std::vector<long long> elements;
};

struct StubParam {
    const char* name;
    Letter letter;
    int width;
};

// params has room for three; param_count tells how many are filled. A stub with more parameters
// needs a larger array.
struct StubKind {
    const char* name;
    const char* signature;
    StubParam params[3];
    int param_count;
};

const StubKind stub_kinds[] = {
    {"read_sensor", "int read_sensor(int channel)", {{"channel", DEC, 32}}, 1},
    {"write_reg", "void write_reg(unsigned addr, unsigned value)", {{"addr", HEX, 16}, {"value", HEX, 32}}, 2},
    {"log_event", "void log_event(int code, unsigned char level)", {{"code", DEC, 16}, {"level", UNS, 8}}, 2},
    {"send_frame", "int send_frame(const unsigned char *data, unsigned len, int flags)",
     {{"data", HEX, 32}, {"len", UNS, 16}, {"flags", BIN, 8}}, 3},
};

// kind points into the static table of stub kinds, so it stays valid for the whole run.
struct Stub {
    int number;  // the sequence number of its description line
    const StubKind* kind;
};

// One element block of a test. stub points into the generator's list for the current service, so a
// block must not be kept beyond the next service heading.
struct Block {
    int seq = 0;
    int number = 1;
    bool value_lines = false;  // the harness wrote evaluated initial values (N lines)
    int exception_code = -1;   // 5 or 6: an expected exception was checked
    const char* exception_name = "";
    const Stub* stub = nullptr;
    int stub_calls = 0;
    std::vector<Check> checks;
};

// Twelve names here and five array names below: the callers of indexed pass these sizes as plain
// numbers, so a change to either table has to be repeated there.
const char* const variable_names[] = {"speed", "status.flags", "ctx.count", "result", "level", "mode",
                                      "limit_hi", "err_code", "temp_c", "cfg.gain", "crc", "head"};
const char* const array_names[] = {"buf", "samples", "table", "regs", "hist"};
const char* const service_words[] = {"motor", "valve", "sensor", "pump", "relay", "timer",
                                     "queue", "filter", "clock", "alarm"};
const char* const test_words[] = {"nominal", "limit", "overflow", "reset", "fault", "boundary", "idle"};
const char* const families[] = {"nominal", "limits", "errors", "robustness", "registers"};
const char* const enumerations[] = {"MODE_IDLE", "MODE_RUN", "MODE_STOP", "MODE_FAULT"};
// The quotation marks are part of the value as written to both files, and some values contain a
// blank.
const char* const strings[] = {"\"ready\"", "\"low battery\"", "\"ok\"", "\"overheat alarm\""};
const char* const reals[] = {"3.25", "0.5", "12.75", "-1.5"};
const char* const exceptions[] = {"SENSOR_FAULT", "BUS_ERROR", "TIMEOUT"};

// The first pool checks of a block get the bare name and later ones a group number: k = 25 with a
// pool of 12 gives "_2". Names are drawn at random, so two checks of the same group can still
// share one.
std::string indexed(const char* base, int k, int pool) {
    std::string s = base;
    if (k >= pool) s += "_" + num(k / pool);
    return s;
}

class Generator {
public:
    // Options and sinks are held by reference or pointer and must outlive the generator.
    Generator(const Options& o, Sink& tdc, Traces traces) : opt_(o), rng_(o.seed), tdc_(tdc), trace_(traces) {}

    // Meant for one call per generator, since the sequence numbers carry on from where they stand.
    void run() {
        header();
        // The repeated test lies in the middle: with 4 services of 10 tests it is test 5 of
        // service 2, both counted from 0. With one service and one test it is that test.
        int repeated_service = opt_.services / 2, repeated_test = opt_.tests / 2;
        for (int s = 0; s < opt_.services; ++s) {
            service(s);
            for (int t = 0; t < opt_.tests; ++t)
                test(s, t, opt_.repeat && s == repeated_service && t == repeated_test);
        }
    }

private:
    // The first number handed out is 1. Numbers must be taken in the order in which their lines
    // are written, or the description is no longer consecutive.
    int next_seq() { return ++seq_; }

    void header() {
        tdc_.put("* Synthetic test description, seed " + num(static_cast<long long>(opt_.seed)) + ": " +
                 num(opt_.services) + " services x " + num(opt_.tests) + " tests x " + num(opt_.checks) +
                 " checks.");
        tdc_.put("C0 vornetc -lang=C workload.ptu");
        tdc_.put("H0 2026-12-18 08:00:00");
        tdc_.put("E1 workload");
        tdc_.put("E2 1.0");
        tdc_.put("E3 C functions");
        tdc_.put("E4 src/workload.c");
        tdc_.put("E5 1.0");
        tdc_.put("E6 test_workload");
        tdc_.put("E7 linux-x86_64");
        tdc_.put("E8 C test compiler 8.0.1");
        tdc_.put("E9 C");
        tdc_.put("E10 1");
        tdc_.put("I" + num(next_seq()) + " workload.h / - / src/workload.h");
        // The heading is one of the lines in which the two traces differ, so it does not go
        // through both.
        trace_.rio->put("H 2026-12-18 09:00:00");
        if (trace_.ri2) trace_.ri2->put("H 2026-12-18 09:30:00");
    }

    void service(int s) {
        std::string name = std::string(rng_.pick(service_words)) + "_" + num(s);
        int o = next_seq();
        tdc_.put("O" + num(o) + " " + name);
        // The S line uses up a number but has no answer in the trace, so the answer numbers have
        // gaps.
        tdc_.put("S" + num(next_seq()) + " int " + name + "(void)");
        trace_.both("O" + num(o));
        // The stubs of a service are defined once, after its heading; its tests call them.
        stubs_.clear();
        // Six services in ten get one or two stubs. With stubs switched off no draw happens here,
        // so that option also changes the later random choices.
        int count = opt_.stubs && rng_.chance(600) ? rng_.range(1, 2) : 0;
        for (int i = 0; i < count; ++i) {
            // Taking the address is sound because pick returns the table entry itself, not a copy.
            const StubKind* kind = &rng_.pick(stub_kinds);
            Stub stub{next_seq(), kind};
            tdc_.put("M" + num(stub.number) + " " + kind->name + " " + kind->signature);
            for (int p = 0; p < kind->param_count; ++p) {
                const StubParam& param = kind->params[p];
                Format f{param.letter, param.width, true};
                // Parameters are numbered 1, 2, ... within their stub and take nothing from the
                // common sequence.
                tdc_.put("L" + num(p + 1) + " " + param.name + " FORM=" + f.spec() + ", INIT = 0, VA = 0.");
            }
            stubs_.push_back(stub);
        }
    }

    // Writes the description of one test completely before its first trace line, then replays the
    // plan once per execution.
    void test(int s, int t, bool repeated) {
        int test_seq = next_seq();
        // Service and test index make the name unique although the word is drawn from a short
        // list.
        tdc_.put("T" + num(test_seq) + " " + rng_.pick(test_words) + "_" + num(s) + "_" + num(t));
        int repetition_seq = 0;
        if (repeated) {
            repetition_seq = next_seq();
            // The description leaves the count open with "?"; the R line of the trace supplies it.
            tdc_.put("R" + num(repetition_seq) + " ?");
        }
        std::string fam = rng_.pick(families);
        if (rng_.chance(300)) fam += std::string(",") + rng_.pick(families);
        tdc_.put("F" + num(next_seq()) + " " + fam);
        // About three tests in a hundred carry a Q line, which takes a number of its own.
        if (rng_.chance(30)) tdc_.put("Q" + num(next_seq()) + " REQ-" + num(rng_.range(100, 999)) + " covered here");

        std::vector<Block> blocks = plan_blocks(t, repeated);
        for (Block& b : blocks) describe_block(b);

        int executions = repeated ? opt_.repeat_count : 1;
        for (int e = 1; e <= executions; ++e) {
            trace_.both("T" + num(test_seq));
            // The repetition count follows the first T line only; later executions start with T
            // alone.
            if (e == 1 && repeated) trace_.both("R" + num(repetition_seq) + " " + num(executions));
            if (rng_.chance(20)) trace_.both("C trace note for test " + num(test_seq));
            // Whether an answer is correct is drawn during execution, so repeated runs of a test
            // can end differently while their expected values stay the same.
            for (const Block& b : blocks) execute_block(b);
            durations();
        }
    }

    // Decides how many element blocks a test has and what happens in each besides its checks. The
    // checks are only placeholders at this point; describe_block fills them in.
    std::vector<Block> plan_blocks(int t, bool repeated) {
        int count = rng_.chance(800) ? 1 : rng_.range(2, 3);
        // Never more blocks than checks, so that no block stays empty when there are checks to
        // spread.
        count = std::max(1, std::min(count, opt_.checks));
        std::vector<Block> blocks(static_cast<size_t>(count));
        // Spreads the checks evenly and in order: 5 checks over 2 blocks give 0, 0, 0, 1, 1, that
        // is three and two. The inner maximum guards the division when there are no checks.
        for (int c = 0; c < opt_.checks; ++c)
            blocks[static_cast<size_t>(c * count / std::max(1, opt_.checks))].checks.emplace_back();
        for (size_t i = 0; i < blocks.size(); ++i) {
            Block& b = blocks[i];
            b.number = static_cast<int>(i) + 1;
            b.value_lines = rng_.chance(250);
            if (rng_.chance(40)) {
                // The triple rate decides between the two outcomes: at the default of 30, 90 in
                // 1000 of these checks get code 5 and the others 6.
                b.exception_code = rng_.chance(opt_.incorrect_per_mille * 3) ? 5 : 6;
                b.exception_name = rng_.pick(exceptions);
            }
            // The first tests of a service call each of its stubs once, so that no stub
            // stays defined and never called; later tests call them now and then.
            if (i == 0 && !repeated && !stubs_.empty()) {
                // With two stubs, test 0 calls the first and test 1 the second. The pointers hold
                // because stubs_ does not change while a test is being written.
                if (static_cast<size_t>(t) < stubs_.size()) b.stub = &stubs_[static_cast<size_t>(t)];
                else if (rng_.chance(250)) b.stub = &stubs_[rng_.below(stubs_.size())];
                if (b.stub) b.stub_calls = rng_.range(1, 3);
            }
        }
        return blocks;
    }

    // Plans each check and writes its line in the same step. Must run for every block before the
    // first execution, since the trace needs the sequence numbers assigned here.
    void describe_block(Block& b) {
        b.seq = next_seq();
        tdc_.put("B" + num(b.seq) + " " + num(b.number));
        if (rng_.chance(50)) tdc_.put("C" + num(next_seq()) + " block " + num(b.number) + " of the test");
        int k = 0;
        for (Check& c : b.checks) {
            // About 8 checks in 100 are arrays; with arrays off the draw is skipped.
            if (opt_.arrays && rng_.chance(80)) plan_array(c, k);
            else plan_variable(c, k);
            ++k;
            // Taken right before the line is written, so that the numbers rise in file order.
            c.seq = next_seq();
            tdc_.put(description_line(c));
        }
    }

    void plan_variable(Check& c, int k) {
        c.kind = 'V';
        c.name = indexed(rng_.pick(variable_names), k, 12);
        c.format = pick_format(rng_);
        if (c.format.letter == NONE) {
            // Of the variables without a format, half are integers, a fifth enumerations, a fifth
            // strings and a tenth reals.
            int r = rng_.range(0, 9);
            c.value_kind = r < 5 ? ValueKind::INTEGER : r < 7 ? ValueKind::ENUMERATION : r < 9 ? ValueKind::STRING : ValueKind::REAL;
        } else if (c.format.letter == DEC && rng_.chance(100)) {
            c.value_kind = ValueKind::RANGE;
        }
        // Both numbers are drawn for every kind of value, though text kinds do not use them.
        c.init = pick_value(rng_, c.format);
        c.expected = pick_value(rng_, c.format);
        switch (c.value_kind) {
        case ValueKind::RANGE:
            // The two drawn values become the ends of the range. If both are 127 under D8, high
            // becomes 126 and the swap yields 126..127. If they span all of -128..127, high drops
            // to 126, so that answer_variable can still find a value outside.
            c.low = std::min(c.init, c.expected);
            c.high = std::max(c.init, c.expected);
            if (c.low == c.high) c.high = other_value(c.format, c.low);
            if (c.low > c.high) std::swap(c.low, c.high);
            if (c.low == c.format.low() && c.high == c.format.high()) --c.high;  // leave room for a wrong value
            break;
        case ValueKind::ENUMERATION: c.text_expected = rng_.pick(enumerations); break;
        case ValueKind::STRING: c.text_expected = rng_.pick(strings); break;
        case ValueKind::REAL: c.text_expected = rng_.pick(reals); break;
        case ValueKind::INTEGER: break;
        }
    }

    void plan_array(Check& c, int k) {
        static const Letter letters[] = {HEX, UNS, DEC, NONE};
        static const int sizes[] = {4, 8, 16, 32, 64};
        c.kind = 'A';
        c.format.letter = rng_.pick(letters);
        // H arrays hold 8-bit values and the others 16-bit ones. Without a letter the width is not
        // used.
        c.format.width = c.format.letter == HEX ? 8 : 16;
        c.format.significant = !rng_.chance(30);
        std::string base = indexed(rng_.pick(array_names), k, 5);
        // Five shapes of bounds: from 0, from 1, descending, two indices in one bracket, and two
        // brackets. dims must match the bounds in the name, because a reader derives the element
        // count from the name alone.
        switch (rng_.range(0, 4)) {
        case 0: { int n = rng_.pick(sizes); c.dims = {n}; c.name = base + "[0.." + num(n - 1) + "]"; break; }
        case 1: { int n = rng_.pick(sizes); c.dims = {n}; c.name = base + "[1.." + num(n) + "]"; break; }
        case 2: { int n = rng_.pick(sizes); c.dims = {n}; c.name = base + "[" + num(n - 1) + "..0]"; break; }
        case 3: {
            int r = rng_.range(2, 4), w = rng_.range(2, 8);
            c.dims = {r, w};
            c.name = base + "[0.." + num(r - 1) + ",0.." + num(w - 1) + "]";
            break;
        }
        default: {
            int r = rng_.range(2, 4), w = rng_.range(2, 8);
            c.dims = {r, w};
            c.name = base + "[1.." + num(r) + "][1.." + num(w) + "]";
            break;
        }
        }
        // dims {3, 5} gives 15 elements.
        size_t total = 1;
        for (int d : c.dims) total *= static_cast<size_t>(d);
        c.elements.resize(total);
        for (long long& e : c.elements) e = pick_value(rng_, c.format);
    }

    // The aggregate of an array, nested one bracket level per index.
    std::string aggregate(const Check& c, bool initial) const {
        std::string s;
        size_t i = 0;
        // Each call appends one element and moves on, so the loops below must visit exactly as
        // many items as elements holds. Initial aggregates write 0 throughout.
        auto item = [&](void) { s += initial ? std::string("0") : c.format.source(c.elements[i]); ++i; };
        s += "[";
        // One index gives [a,b,c]; dims {2, 3} give [[a,b,c],[d,e,f]], with the last index running
        // fastest.
        if (c.dims.size() == 1) {
            for (int e = 0; e < c.dims[0]; ++e) { if (e) s += ","; item(); }
        } else {
            for (int r = 0; r < c.dims[0]; ++r) {
                s += r ? ",[" : "[";
                for (int e = 0; e < c.dims[1]; ++e) { if (e) s += ","; item(); }
                s += "]";
            }
        }
        s += "]";
        return s;
    }

    // Builds lines such as "V12 speed FORM=SD16, INIT = 5, VA = 7." and relies on seq being set
    // already.
    std::string description_line(const Check& c) const {
        std::string line(1, c.kind);
        line += num(c.seq) + " " + c.name + " ";
        if (c.format.letter != NONE) line += "FORM=" + c.format.spec() + ", ";
        if (c.kind == 'A') return line + "INIT = " + aggregate(c, true) + ", VA = " + aggregate(c, false) + ".";
        line += "INIT = ";
        // Text kinds start from a fixed value. Integers and ranges show their drawn initial value
        // in decimal, even under H, whereas the expected value follows the format.
        switch (c.value_kind) {
        case ValueKind::ENUMERATION: line += "MODE_IDLE"; break;
        case ValueKind::STRING: line += "\"\""; break;
        case ValueKind::REAL: line += "0.0"; break;
        default: line += num(c.init); break;
        }
        line += ", VA = ";
        switch (c.value_kind) {
        case ValueKind::RANGE: line += c.format.source(c.low) + ".." + c.format.source(c.high); break;
        case ValueKind::INTEGER: line += c.format.source(c.expected); break;
        default: line += c.text_expected; break;
        }
        return line + ".";
    }

    // ---- trace ----

    std::string flag(bool correct) const { return correct ? " RA=T" : " RA=F"; }

    // Writes one block of one execution: initial values, stub calls, the exception check, then the
    // answers in the order of the description, which keeps their numbers rising.
    void execute_block(const Block& b) {
        if (b.value_lines)
            for (const Check& c : b.checks)
                if (c.kind == 'V' && (c.value_kind == ValueKind::INTEGER || c.value_kind == ValueKind::RANGE))
                    trace_.both("N" + num(c.seq) + " " + num(c.init));
        // The block keeps its number of calls, so each execution makes equally many.
        if (b.stub) stub_calls(*b.stub, b.stub_calls);
        if (b.exception_code > 0) trace_.both("W" + num(b.exception_code) + " " + b.exception_name);
        for (const Check& c : b.checks) {
            if (c.kind == 'A') answer_array(c);
            else answer_variable(c);
        }
    }

    void answer_variable(const Check& c) {
        bool correct = !rng_.chance(opt_.incorrect_per_mille);
        std::string line = "V" + num(c.seq) + " ";
        switch (c.value_kind) {
        case ValueKind::INTEGER: {
            // A wrong integer is a neighbour of the expected one and fits the format. Both bounds
            // repeat the expected value.
            long long v = correct ? c.expected : other_value(c.format, c.expected);
            line += num(v) + flag(correct) + " MI=" + num(c.expected) + " MA=" + num(c.expected);
            break;
        }
        case ValueKind::RANGE: {
            // A correct value lies anywhere from low to high, both included. A wrong one is just
            // above high, or just below low when high is already the top of the format.
            long long v = correct ? c.low + static_cast<long long>(rng_.below(static_cast<uint64_t>(c.high - c.low) + 1))
                                  : (c.high < c.format.high() ? c.high + 1 : c.low - 1);
            line += num(v) + flag(correct) + " MI=" + num(c.low) + " MA=" + num(c.high);
            break;
        }
        default: {
            std::string v = c.text_expected;
            if (!correct) {
                // The substitute is one fixed text, or a second one when the expected value equals
                // the first, so it always differs.
                if (c.value_kind == ValueKind::ENUMERATION) v = v == "MODE_FAULT" ? "MODE_IDLE" : "MODE_FAULT";
                else if (c.value_kind == ValueKind::STRING) v = v == "\"ok\"" ? "\"ready\"" : "\"ok\"";
                else v = v == "0.5" ? "3.25" : "0.5";
            }
            line += v + flag(correct) + " MI=" + c.text_expected + " MA=" + c.text_expected;
            break;
        }
        }
        trace_.both(line);
    }

    void answer_array(const Check& c) {
        // Drawn once for the whole array, at twice the rate of a single variable.
        bool correct = !rng_.chance(opt_.incorrect_per_mille * 2);
        // A correct array takes a single line; elements are listed only when something is wrong.
        if (correct) {
            trace_.both("A" + num(c.seq) + " OK RA=T");
            return;
        }
        // One to three incorrect elements, by rank in ascending order.
        size_t n = c.elements.size();
        std::vector<size_t> ranks;
        int wanted = rng_.range(1, 3);
        // A rank drawn twice is kept once, so there may be fewer than wanted, but there is always
        // at least one, as a BAD answer needs.
        for (int i = 0; i < wanted; ++i) {
            size_t r = 1 + rng_.below(n);
            bool seen = false;
            for (size_t x : ranks) seen = seen || x == r;
            if (!seen) ranks.push_back(r);
        }
        // Insertion sort; the list never holds more than three ranks.
        for (size_t i = 1; i < ranks.size(); ++i)
            for (size_t j = i; j > 0 && ranks[j - 1] > ranks[j]; --j) std::swap(ranks[j - 1], ranks[j]);
        // Half of the incorrect arrays get a B line ahead of their elements.
        if (rng_.chance(500)) trace_.both("B");
        for (size_t r : ranks) {
            long long e = c.elements[r - 1];
            trace_.both("X" + num(static_cast<long long>(r)) + " " + num(other_value(c.format, e)) + " RA=F MI=" +
                        num(e) + " MA=" + num(e));
        }
        // The verdict comes after its element lines, because a reader collects the ranks until it
        // meets the A line.
        trace_.both("A" + num(c.seq) + " BAD RA=F");
    }

    // One parameter block per call, then the number of calls, then the verdict of each run
    // of calls with the same outcome.
    void stub_calls(const Stub& stub, int calls) {
        std::vector<bool> call_ok;
        for (int call = 1; call <= calls; ++call) {
            trace_.both("M" + num(stub.number) + " " + num(call));
            bool ok = true;
            for (int p = 0; p < stub.kind->param_count; ++p) {
                const StubParam& param = stub.kind->params[p];
                Format f{param.letter, param.width, true};
                long long e = pick_value(rng_, f);
                bool correct = !rng_.chance(opt_.incorrect_per_mille);
                // One wrong parameter makes the whole call count as wrong, but the remaining
                // parameters are still written.
                ok = ok && correct;
                long long v = correct ? e : other_value(f, e);
                // Numbered by position within the stub, not by a sequence number.
                trace_.both("V" + num(p + 1) + " " + num(v) + flag(correct) + " MI=" + num(e) + " MA=" + num(e));
            }
            trace_.both("M0 0");
            call_ok.push_back(ok);
        }
        // Call number 0 opens the block that carries the count, and V0 in it gives the number of
        // calls, which always agrees with the expected one.
        trace_.both("M" + num(stub.number) + " 0");
        trace_.both("V0 " + num(calls) + " RA=T MI=" + num(calls) + " MA=" + num(calls));
        trace_.both("M0 0");
        // call_ok is indexed from 0, so entry last is the call after last. Outcomes good, bad, bad
        // give "O1" and then "N2 3"; the second number is left out for a run of one call.
        for (int first = 1; first <= calls;) {
            int last = first;
            while (last < calls && call_ok[static_cast<size_t>(last)] == call_ok[static_cast<size_t>(first - 1)]) ++last;
            std::string line = "L" + num(stub.number) + " " + (call_ok[static_cast<size_t>(first - 1)] ? "O" : "N") + num(first);
            if (last != first) line += " " + num(last);
            trace_.both(line);
            first = last + 1;
        }
    }

    // Each trace gets its own draws, so the durations differ. The draws for the second trace also
    // shift the random stream, so asking for it changes what is generated afterwards.
    void durations() {
        char text[64];
        std::snprintf(text, sizeof text, "D0 %d.%03d", rng_.range(0, 2), rng_.range(0, 999));
        trace_.rio->put(text);
        if (trace_.ri2) {
            std::snprintf(text, sizeof text, "D0 %d.%03d", rng_.range(0, 2), rng_.range(0, 999));
            trace_.ri2->put(text);
        }
    }

    const Options& opt_;
    // The only source of randomness for the whole workload.
    Rng rng_;
    Sink& tdc_;
    Traces trace_;
    int seq_ = 0;
    // The stubs of the current service only; blocks point into it.
    std::vector<Stub> stubs_;
};

// Generates everything with sinks that have no file, so the answer is exact but costs as much work
// as a full run without the writing.
uint64_t input_bytes(const Options& o) {
    Sink tdc, rio, ri2;
    Generator(o, tdc, Traces{&rio, o.second_trace ? &ri2 : nullptr}).run();
    return tdc.bytes() + rio.bytes() + ri2.bytes();
}

// Keeps the services and checks per test and chooses the tests per service: a larger run
// has more tests (which is what makes a nightly run large), not longer ones.
void size_for_target(Options& o) {
    // Defaults for large runs, applied only where the user gave no number. A number of tests given
    // by the user is replaced below.
    if (!o.services_given) o.services = 20;
    if (!o.checks_given) o.checks = 40;
    // A megabyte is one million bytes here, as in the closing message.
    double target = o.target_mb * 1e6;
    o.tests = 10;
    // Scales the tests by target over measured size: if 10 tests give 2 MB and 100 MB are wanted,
    // the next try is 500. Headings do not grow with the tests, so the first estimate is off and
    // is measured again, three times at most.
    for (int round = 0; round < 3; ++round) {
        double bytes = static_cast<double>(input_bytes(o));
        double tests = std::round(o.tests * target / bytes);
        // Kept between 1 and the upper limit of the --tests option, so that the cast to int holds.
        if (tests < 1) tests = 1;
        if (tests > 1e7) tests = 1e7;
        // The estimate has settled, and another round would measure the same workload again.
        if (static_cast<int>(tests) == o.tests) break;
        o.tests = static_cast<int>(tests);
    }
}

void usage(FILE* to) {
    // Goes to standard output when help was asked for and to standard error after a mistake.
    std::fputs(
        "usage: gen_workload --out ROOT [options]\n"
        "  writes ROOT.tdc and ROOT.rio (and ROOT.ri2 with --second-trace)\n"
        "  --seed N          random seed (default 1); the same seed gives the same files\n"
        "  --services N      services (default 4)\n"
        "  --tests N         tests per service (default 10)\n"
        "  --checks N        checks per test (default 20)\n"
        "  --target-mb N     choose the tests per service to reach about N MB of input\n"
        "                    (services default to 20, checks to 40 unless given)\n"
        "  --incorrect N     incorrect checks per thousand (default 30)\n"
        "  --repeat          repeat one test; its count is read from the trace\n"
        "  --repeat-count N  executions of the repeated test (default 3)\n"
        "  --second-trace    also write the trace of a second execution\n"
        "  --no-arrays       variable checks only, no array checks\n"
        "  --no-stubs        no stub definitions and no stub calls\n",
        to);
}

// Accepts a complete decimal number within lo to hi. Empty text, trailing characters and overflow
// fail, and out is then left alone.
bool parse_number(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old value has to be cleared first.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno || !end || *end || end == text || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Reads the number behind the current option and moves i past it, so the loop does not
        // take it for an option. A missing or unfit number ends the program with status 2.
        auto value = [&](long long lo, long long hi) -> long long {
            long long v = 0;
            if (i + 1 >= argc || !parse_number(argv[i + 1], lo, hi, v)) {
                std::fprintf(stderr, "gen_workload: %s needs a number from %lld to %lld\n", a.c_str(), lo, hi);
                std::exit(2);
            }
            ++i;
            return v;
        };
        if (a == "--seed") o.seed = static_cast<uint64_t>(value(0, INT64_MAX));
        else if (a == "--services") { o.services = static_cast<int>(value(1, 100000)); o.services_given = true; }
        else if (a == "--tests") o.tests = static_cast<int>(value(1, 10000000));
        else if (a == "--checks") { o.checks = static_cast<int>(value(1, 100000)); o.checks_given = true; }
        else if (a == "--target-mb") o.target_mb = static_cast<double>(value(1, 100000));
        else if (a == "--incorrect") o.incorrect_per_mille = static_cast<int>(value(0, 300));
        else if (a == "--repeat") o.repeat = true;
        else if (a == "--repeat-count") o.repeat_count = static_cast<int>(value(1, 100000));
        else if (a == "--second-trace") o.second_trace = true;
        else if (a == "--no-arrays") o.arrays = false;
        else if (a == "--no-stubs") o.stubs = false;
        else if (a == "--out" && i + 1 < argc) o.out = argv[++i];
        else if (a == "--help" || a == "-h") { usage(stdout); return 0; }
        else {
            std::fprintf(stderr, "gen_workload: unknown argument %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    // The output root is the only required option.
    if (o.out.empty()) {
        usage(stderr);
        return 2;
    }
    // Done after all arguments are read, so the order of the options does not matter.
    if (o.target_mb > 0) size_for_target(o);

    Sink tdc, rio, ri2;
    // Opening stops at the first failure, so errno still belongs to that file when the message is
    // printed. Without a second trace ri2 stays closed and only counts, which leaves it at zero.
    bool opened = tdc.open(o.out + ".tdc") && rio.open(o.out + ".rio") && (!o.second_trace || ri2.open(o.out + ".ri2"));
    if (!opened) {
        std::fprintf(stderr, "gen_workload: cannot create %s.*: %s\n", o.out.c_str(), std::strerror(errno));
        return 1;
    }
    Generator(o, tdc, Traces{&rio, o.second_trace ? &ri2 : nullptr}).run();
    // Closed explicitly instead of by the destructors, whose result nobody sees: a failed write
    // has to end in status 1 and not in the success message.
    for (Sink* s : {&tdc, &rio, &ri2}) {
        if (!s->close()) {
            std::fprintf(stderr, "gen_workload: cannot write %s\n", s->name().c_str());
            return 1;
        }
    }
    uint64_t total = tdc.bytes() + rio.bytes() + ri2.bytes();
    // The text built for the size of the second trace is a temporary that lives until printf has
    // returned, so passing its c_str is fine.
    std::printf("%s: %d services x %d tests x %d checks%s%s, %.1f MB (tdc %llu, rio %llu%s)\n", o.out.c_str(),
                o.services, o.tests, o.checks, o.repeat ? ", one test repeated" : "",
                o.second_trace ? ", second trace" : "", static_cast<double>(total) / 1e6,
                static_cast<unsigned long long>(tdc.bytes()), static_cast<unsigned long long>(rio.bytes()),
                o.second_trace ? (", ri2 " + std::to_string(ri2.bytes())).c_str() : "");
    return 0;
}
