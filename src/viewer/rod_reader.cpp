/*
 * Parses a result file line by line as a state machine and hands its services to a consumer one at
 * a time. Each line is split into a record code and its text, then goes to the handler of the
 * current phase, which accepts it and moves the state or records an error that ends the reading.
 * In the body a second state, the step, narrows what may come next, and the parts of a check are
 * gathered until its verdict arrives. One finished service is held back because a later stop
 * banner may still name its last test. After an error, what was read so far is still delivered.
 */
#include "viewer/rod_reader.h"

#include "viewer/rod_records.h"
#include "viewer/rod_text.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

namespace vorne::viewer {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the name.
// "out/run.a.rod" gives "run.a"; a name whose only dot comes first, such as ".rod", is kept whole.
std::string file_stem_of(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

namespace {

// ---- records ------------------------------------------------------------------------------

// The header block, in the order the generator writes it; the date is DE or DP.
constexpr Record kHeaderOrder[] = {Record::MO, Record::VM, Record::TG, Record::SO, Record::VS, Record::PT,
                                   Record::VP, Record::VO, Record::CI, Record::DE, Record::CP, Record::OP};
constexpr int kHeaderSteps = sizeof kHeaderOrder / sizeof kHeaderOrder[0];

// A service summary after DB: NS TE TF* TV TC TI RS LI*; the global conclusion: BG TE TV TC TI.
constexpr Record kSummaryOrder[] = {Record::NS, Record::TE, Record::TV, Record::TC, Record::TI, Record::RS};
// BG is not in the list: summary_record consumes it when it switches to the global phase.
constexpr Record kGlobalOrder[] = {Record::TE, Record::TV, Record::TC, Record::TI};

// Phases only move forward, in the order listed, except that a stop banner leads from Body
// straight to Stopped. End and Stopped accept no further record.
enum class Phase : std::uint8_t { Start, Header, AfterHeader, Includes, Body, Summary, Global, End, Stopped };

// Where the body stands between two records.
enum class Step : std::uint8_t {
    Free,         // any record of a service or a test
    WantTS,       // after NS
    WantRT,       // after NT
    // WantIN to WantRV must stay adjacent and in this order: check_record and end_of_file turn the
    // distance from WantIN into an index of their record tables, and keep_pending tests the range.
    WantIN,       // after NV
    WantVA,       // after IN or MP
    WantV1,       // after VA
    WantV2,       // after V1 in a two-execution run
    WantRV,       // after V1 (or V2)
    WantVI,       // after DT
    AfterVI,      // IC or EI may follow
    AfterIC,      // EI may follow
    AfterCoverageHead,  // after TS or RT (or a KL there): KL lines of the block may follow
    AfterMN,      // the number-of-calls line of the stub may follow without a name
};

// The kind of stub block being read. Outside viewer mode it decides whether a named line with "-"
// as initial value is a call count or a stub parameter.
enum class StubBlock : std::uint8_t { None, Count, Call };

// Reads one file and cannot be reused, since its phase never goes back. The caller passes each
// line to line() until one fails, calls end_of_file() when the input ends normally, and calls
// deliver_rest() last in both cases. The run, the consumer and the options are held by reference
// and must outlive the reader.
class RodReader {
public:
    RodReader(RunInfo& run, RodConsumer& consumer, const ReadOptions& options)
        : run_(run), consumer_(consumer), options_(options) {
        current_ = &services_[0];
        held_ = &services_[1];
    }

    bool line(std::string_view text, long long number);
    bool end_of_file(long long last_line);
    // The texts of the result line being read live in the line buffer until it moves.
    static void keep_pending(void* reader);
    void fail(long long line, std::string message);
    void deliver_rest();

private:
    bool record(Record record, std::string_view text);
    bool header_record(Record record, std::string_view text);
    bool include_record(Record record, std::string_view text);
    bool body_record(Record record, std::string_view text);
    bool free_record(Record record, std::string_view text);
    bool check_record(Record record, std::string_view text);
    bool summary_record(Record record, std::string_view text);
    bool global_record(Record record, std::string_view text);

    bool expected(Record found, const std::string& what);
    std::string expected_in_body() const;
    bool need_service(Record record);
    bool need_count(Record record, std::string_view text);

    void begin_run();
    void start_service(std::string_view name);
    void start_test(std::string_view label);
    void close_test();
    void finish_service();
    void deliver(Service& service);
    void add_item(ItemKind kind, std::string_view raw);
    void store_check(bool incorrect);
    void stop(std::string_view text);
    void problem(std::string_view text);
    Test* named_test(Service& service, std::string_view text, std::string_view service_name);

    RunInfo& run_;
    RodConsumer& consumer_;
    const ReadOptions& options_;
    long long line_ = 0;
    // Set by the first begin_run, so that the consumer is told of the run once, whether the header
    // was completed or the reading failed before that.
    bool begun_ = false;

    Phase phase_ = Phase::Start;
    int header_step_ = 0;
    int include_step_ = 0;
    int summary_step_ = 0;
    bool summary_families_ = false;  // TF may come (after TE)
    bool summary_list_ = false;      // LI may come (after RS)
    int global_step_ = 0;

    Step step_ = Step::Free;
    bool in_service_ = false;
    bool test_open_ = false;
    bool coverage_for_test_ = false;  // where the KL lines after the head go
    StubBlock stub_ = StubBlock::None;

    // The result line being read.
    ItemKind pending_kind_ = ItemKind::Check;
    bool pending_has_initial_ = false;
    std::string_view pending_[CHECK_TEXTS];  // views of the lines, or of owned_ once they move
    std::string owned_[CHECK_TEXTS];

    // Items, checks and blocks read after a test was concluded, for the next test header.
    std::uint32_t loose_first_ = 0;
    std::uint32_t loose_checks_ = 0;
    std::uint32_t loose_incorrect_ = 0;
    std::uint32_t loose_blocks_ = 0;
    // Goes up by one for each of these records whose number is above 0, not by the number itself;
    // close_test only asks whether it is above 0.
    std::uint32_t conclusion_incorrect_ = 0;  // VI + IC + EI of the open test
    Verdict header_verdict_ = Verdict::Correct;

    // The service being read, and the previous one until the next test header: a stop
    // banner at the head of a service still names the last test of the one before.
    Service services_[2];
    // These two point at different elements of services_ and are swapped at each NS, so a service
    // changes from current to held without being copied.
    Service* current_;
    Service* held_;
    // True while held_ is a finished service that the consumer has not received yet.
    bool held_full_ = false;
};

// Splits a line into its code and text. The views passed on point into the caller's line, so a
// handler that needs a text later has to copy it or leave it to keep_pending.
bool RodReader::line(std::string_view text, long long number) {
    line_ = number;
    if (phase_ == Phase::Start) {
        phase_ = Phase::Header;
        // The header line is consumed here and carries no record. Without it the first line must
        // be MO, and it goes on below to be handled as the first header record.
        if (is_header_line(text)) {
            run_.viewer_mode = true;
            return true;
        }
        if (text.size() < 2 || record_of(text[0], text[1]) != Record::MO) {
            fail(number, "not a result file: expected the header line \"" + std::string(kHeaderLinePrefix) +
                             "...\" or " + record_name(Record::MO) + " first, found " + quoted_for_message(text));
            return false;
        }
    }
    // An empty line fails here too: no phase skips blank lines.
    if (text.size() < 2) {
        fail(number, "expected a record (a two-letter code and its text), found " + quoted_for_message(text));
        return false;
    }
    const Record code = record_of(text[0], text[1]);
    if (code == Record::Unknown) {
        fail(number, "unknown record " + quoted_for_message(text.substr(0, 2)) + " (" + quoted_for_message(text) + ")");
        return false;
    }
    // Stays empty for a line that is just its two-letter code, so a record without text is
    // accepted here and each handler decides whether it may be empty.
    std::string_view rest;
    if (code == Record::FP) {
        // No blank is asked for after FP, and the digit stays in the text: "FP3 abc" gives "3
        // abc".
        rest = text.substr(2);  // FP2 to FP7: the digit follows the code
    } else if (text.size() > 2) {
        if (text[2] != ' ') {
            fail(number, std::string("expected a blank after the record code ") + record_code(code) + ", found " +
                             quoted_for_message(text));
            return false;
        }
        // One blank is taken off; further ones belong to the text.
        rest = text.substr(3);
    }
    return record(code, rest);
}

// The phase alone selects the handler. Start shares the case of Header although line() has already
// left it before a record gets here.
bool RodReader::record(Record record, std::string_view text) {
    switch (phase_) {
        case Phase::Start:
        case Phase::Header: return header_record(record, text);
        case Phase::AfterHeader:
        case Phase::Includes: return include_record(record, text);
        case Phase::Body: return body_record(record, text);
        case Phase::Summary: return summary_record(record, text);
        case Phase::Global: return global_record(record, text);
        case Phase::End:
            return expected(record, "the end of the file after the global conclusion");
        case Phase::Stopped:
            return expected(record, "the end of the file after " + record_name(Record::AS));
    }
    return false;
}

// Returns false in every case, so that a handler can report and refuse a record in one return
// statement.
bool RodReader::expected(Record found, const std::string& what) {
    fail(line_, "expected " + what + ", found " + record_name(found));
    return false;
}

void RodReader::fail(long long line, std::string message) {
    // The first failure is the one reported; later calls change neither its line nor its message.
    if (run_.unreadable) return;
    run_.unreadable = true;
    run_.error_line = line;
    run_.error = std::move(message);
}

// Accepts the header records strictly in the order of kHeaderOrder, each exactly once. MO goes to
// the module name, the others to the header list under the code they came with, so a date given as
// DP is found as DP and not as DE.
bool RodReader::header_record(Record record, std::string_view text) {
    const Record want = kHeaderOrder[header_step_];
    const bool date = want == Record::DE;
    if (record != want && !(date && record == Record::DP))
        return expected(record, date ? record_name(Record::DE) + " or " + record_name(Record::DP) : record_name(want));
    if (record == Record::MO)
        run_.module.assign(text);
    else
        run_.header.push_back(HeaderField{record_code(record), std::string(text)});
    if (record == Record::OP) run_.language = language_of_option_echo(text);
    // Leaving the phase after the last record keeps header_step_ from being used as an index
    // beyond the table.
    if (++header_step_ == kHeaderSteps) phase_ = Phase::AfterHeader;
    return true;
}

// Reads the global coverage lines up to DI, then any number of FI, NI, FA triples up to FO. The
// text of DI is not kept.
bool RodReader::include_record(Record record, std::string_view text) {
    if (phase_ == Phase::AfterHeader) {
        if (record == Record::KL) {
            run_.coverage.emplace_back(text);
            return true;
        }
        if (record != Record::DI) return expected(record, record_name(Record::KL) + " or " + record_name(Record::DI));
        phase_ = Phase::Includes;
        return true;
    }
    constexpr Record kSteps[] = {Record::FI, Record::NI, Record::FA};
    // FO is taken only between triples: with include_step_ at 1 or 2 an included file is still
    // incomplete, and the check below refuses it.
    if (include_step_ == 0 && record == Record::FO) {
        if (text == "COMPARE")
            run_.compare = true;
        else if (text != "NORMAL") {
            fail(line_, "expected COMPARE or NORMAL in FO, found " + quoted_for_message(text));
            return false;
        }
        // The phase must change before begin_run, which derives header_complete from it.
        phase_ = Phase::Body;
        begin_run();
        return true;
    }
    if (record != kSteps[include_step_])
        return expected(record, include_step_ == 0 ? record_name(Record::FI) + " or " + record_name(Record::FO)
                                                   : record_name(kSteps[include_step_]));
    // FI opens a new entry; NI and FA then fill that same last entry.
    if (include_step_ == 0) run_.includes.emplace_back();
    IncludedFile& file = run_.includes.back();
    (include_step_ == 0 ? file.file : include_step_ == 1 ? file.name : file.directory).assign(text);
    include_step_ = (include_step_ + 1) % 3;
    return true;
}

void RodReader::begin_run() {
    if (begun_) return;
    begun_ = true;
    // False when deliver_rest gets here after a failure before FO; the consumer then begins a run
    // whose header is only partly filled.
    run_.header_complete = phase_ != Phase::Start && phase_ != Phase::Header && phase_ != Phase::AfterHeader &&
                           phase_ != Phase::Includes;
    consumer_.begin_run(run_);
}

// ---- body ---------------------------------------------------------------------------------

std::string RodReader::expected_in_body() const {
    // Builds the list for the message from what is open: inside a test it starts with the test's
    // own records and DT, inside a service it adds NT, and NS, DB and AS are named in each case.
    std::string what;
    if (test_open_) what = "a record of the test, " + record_name(Record::DT) + ", ";
    else if (in_service_) what = "a record of a test, ";
    if (in_service_) what += record_name(Record::NT) + ", ";
    return what + record_name(Record::NS) + ", " + record_name(Record::DB) + " or " + record_name(Record::AS);
}

// Handles the records whose meaning depends on the one before. A case that returns has used up the
// record; one that breaks has found its optional records at an end and lets free_record take the
// same record.
bool RodReader::body_record(Record record, std::string_view text) {
    switch (step_) {
        case Step::Free: break;
        case Step::WantTS:
            if (record != Record::TS) return expected(record, record_name(Record::TS) + " after NS");
            current_->type = current_->add_text(text);
            step_ = Step::AfterCoverageHead;
            coverage_for_test_ = false;
            return true;
        case Step::WantRT: {
            if (record != Record::RT) return expected(record, record_name(Record::RT) + " after NT");
            const VerdictWord word = verdict_word(text);
            if (word == VerdictWord::None) {
                fail(line_, "expected a test verdict in RT (CORRECT, INCORRECT or the empty-test text), found " +
                                quoted_for_message(text));
                return false;
            }
            // Kept aside and written to the test by close_test, since checks and conclusion counts
            // still to come can turn it into INCORRECT.
            header_verdict_ = word == VerdictWord::Incorrect ? Verdict::Incorrect
                              : word == VerdictWord::Empty   ? Verdict::Empty
                                                             : Verdict::Correct;
            step_ = Step::AfterCoverageHead;
            coverage_for_test_ = true;
            return true;
        }
        case Step::WantIN:
        case Step::WantVA:
        case Step::WantV1:
        case Step::WantV2:
        case Step::WantRV: return check_record(record, text);
        case Step::WantVI:
            if (record != Record::VI) return expected(record, record_name(Record::VI) + " after DT");
            if (!need_count(record, text)) return false;
            // A test counts as concluded once VI is read; IC and EI are optional and change
            // nothing here.
            current_->tests.back().concluded = true;
            step_ = Step::AfterVI;
            return true;
        case Step::AfterVI:
            if (record == Record::IC) {
                if (!need_count(record, text)) return false;
                step_ = Step::AfterIC;
                return true;
            }
            // IC may be left out, so EI directly after VI is taken by the next case.
            [[fallthrough]];
        case Step::AfterIC:
            if (record == Record::EI) {
                if (!need_count(record, text)) return false;
                step_ = Step::Free;
                // EI is the last record a conclusion can have, so the test closes at once.
                close_test();
                return true;
            }
            // Another record ends the conclusion. With VI followed by NT, the old test is closed
            // here and free_record then starts the new one from that NT.
            step_ = Step::Free;
            close_test();
            break;
        case Step::AfterCoverageHead:
            if (record == Record::KL) {
                // The same KL code serves both blocks: a test's lines become items in its range, a
                // service's lines go to the service's own list.
                if (coverage_for_test_)
                    add_item(ItemKind::Coverage, text);
                else
                    current_->coverage.push_back(current_->add_text(text));
                return true;
            }
            step_ = Step::Free;
            break;
        case Step::AfterMN:
            step_ = Step::Free;
            // VA right after MN is a call count without NV and IN. The name and initial value are
            // emptied and the step is set to WantVA, because check_record accepts a record by the
            // step and not by its code alone.
            if (record == Record::VA) {
                pending_kind_ = ItemKind::CallCount;
                pending_has_initial_ = false;
                pending_[CHECK_NAME] = pending_[CHECK_INITIAL] = std::string_view();
                step_ = Step::WantVA;
                return check_record(record, text);
            }
            break;
    }
    return free_record(record, text);
}

bool RodReader::need_service(Record record) {
    if (in_service_) return true;
    return expected(record, record_name(Record::NS) + " before it");
}

// Refuses a text that is not a number. For VI, IC and EI it also notes a number above 0 for
// close_test: VI 3, IC 0, EI 1 raise conclusion_incorrect_ to 2. Counts of the summaries pass
// through without any effect on tests.
bool RodReader::need_count(Record record, std::string_view text) {
    if (record == Record::VI || record == Record::IC || record == Record::EI) {
        if (!is_count(text)) {
            fail(line_, std::string("expected a number in ") + record_code(record) + ", found " + quoted_for_message(text));
            return false;
        }
        // A count above 0 makes the test incorrect whatever its header said.
        if (text != "0" && text[0] != '-') ++conclusion_incorrect_;
        return true;
    }
    if (is_count(text)) return true;
    fail(line_, std::string("expected a number in ") + record_code(record) + ", found " + quoted_for_message(text));
    return false;
}

// Takes a record that may stand at any free place of the body. Those that begin a group set step_,
// so that the next record goes to body_record's matching case; the others leave it at Free.
bool RodReader::free_record(Record record, std::string_view text) {
    switch (record) {
        case Record::NS:
            start_service(text);
            step_ = Step::WantTS;
            return true;
        case Record::NT:
            if (!need_service(record)) return false;
            start_test(text);
            step_ = Step::WantRT;
            return true;
        case Record::FT:
            if (!test_open_) return expected(record, record_name(Record::NT) + " before it");
            add_item(ItemKind::Family, text);
            return true;
        case Record::NB: {
            if (!need_service(record)) return false;
            std::string_view number;
            // NB has three uses, told apart by its text and tried in this order: a number without
            // a minus sign is an element block, a stub call header yields its call number, and
            // what remains is the text of a call-count block.
            if (is_count(text) && text[0] != '-') {
                add_item(ItemKind::ElementBlock, text);
                // A block outside an open test is counted apart until the next NT takes it over.
                if (test_open_) ++current_->tests.back().element_blocks; else ++loose_blocks_;
            } else if (is_stub_call_header(text, number)) {
                add_item(ItemKind::StubCall, number);
                stub_ = StubBlock::Call;
            } else {
                add_item(ItemKind::StubCount, text);
                stub_ = StubBlock::Count;
            }
            return true;
        }
        case Record::MN:
            if (!need_service(record)) return false;
            add_item(ItemKind::StubCount, text);
            stub_ = StubBlock::Count;
            // Lets a VA without NV follow directly; a different record returns to free reading.
            step_ = Step::AfterMN;
            return true;
        case Record::MC:
            if (!need_service(record)) return false;
            add_item(ItemKind::StubCall, text);
            stub_ = StubBlock::Call;
            return true;
        case Record::BD:
        case Record::FB:
        case Record::EN:
        case Record::CO:
        case Record::RQ: {
            if (!need_service(record)) return false;
            constexpr ItemKind kKinds[] = {ItemKind::Table, ItemKind::TableEnd, ItemKind::Environment, ItemKind::Comment,
                                           ItemKind::Requirement};
            // Picks the kind by the distance from BD, so BD, FB, EN, CO and RQ must be consecutive
            // in Record and in the order of kKinds.
            add_item(kKinds[static_cast<int>(record) - static_cast<int>(Record::BD)], text);
            // Comments and requirements may stand inside a stub block without ending it; tables
            // and environments end it.
            if (record != Record::CO && record != Record::RQ) stub_ = StubBlock::None;
            return true;
        }
        case Record::NV:
            if (!need_service(record)) return false;
            // Only a first guess: the IN record that must follow sets the initial value and may
            // turn the check into a call count or a stub parameter.
            pending_kind_ = ItemKind::Check;
            pending_[CHECK_NAME] = text;
            step_ = Step::WantIN;
            return true;
        case Record::MP:
            if (!need_service(record)) return false;
            pending_kind_ = ItemKind::StubParameter;
            // No IN record follows MP, so what an earlier check left in the initial value has to
            // be cleared here.
            pending_has_initial_ = false;
            pending_[CHECK_NAME] = text;
            pending_[CHECK_INITIAL] = std::string_view();
            step_ = Step::WantVA;
            return true;
        case Record::DT: {
            if (!test_open_) return expected(record, record_name(Record::NT) + " before it");
            Test& test = current_->tests.back();
            // The raw text is kept beside the parsed duration. The test stays open: its counts are
            // still to come.
            test.duration_text = current_->add_text(text);
            test.duration = parse_duration(text);
            step_ = Step::WantVI;
            return true;
        }
        case Record::FX:
        case Record::FP:
            // These go behind the header records even though they come in the body, and need no
            // service.
            run_.header.push_back(HeaderField{record_code(record), std::string(text)});
            return true;
        case Record::AS:
            stop(text);
            // The service is not finished here; deliver_rest does that, as for a file that ends in
            // its body.
            phase_ = Phase::Stopped;
            return true;
        case Record::AT:
            problem(text);
            return true;
        case Record::DB:
            // No stop banner is accepted after DB, so nothing needs to be held back any longer.
            // The held service goes first to keep the order of the file, and both flags are
            // cleared so that deliver_rest does not deliver them again.
            finish_service();
            if (held_full_) deliver(*held_);
            held_full_ = false;
            if (in_service_) deliver(*current_);
            in_service_ = false;
            phase_ = Phase::Summary;
            summary_step_ = 0;
            return true;
        default:
            return expected(record, expected_in_body());
    }
}

// Takes the one record that step_ asks for. The step gives the index: WantV1 is two places after
// WantIN, so kWanted[2], V1, is wanted.
bool RodReader::check_record(Record record, std::string_view text) {
    static constexpr Record kWanted[] = {Record::IN, Record::VA, Record::V1, Record::V2, Record::RV};
    const int index = static_cast<int>(step_) - static_cast<int>(Step::WantIN);
    const Record want = kWanted[index];
    if (record != want) {
        if (step_ == Step::WantV2) return expected(record, record_name(Record::V2) + " (the file is of a two-execution run)");
        return expected(record, record_name(want));
    }
    switch (record) {
        case Record::IN:
            pending_[CHECK_INITIAL] = text;
            pending_has_initial_ = true;
            // Outside viewer mode the lines of a stub block carry a name and "-" as initial value.
            if (!run_.viewer_mode && text == "-" && stub_ != StubBlock::None) {
                // For a count block, NV with the number-of-calls text and IN "-" becomes a call
                // count whose name is emptied, the same form that MN followed by VA gives. In a
                // call block each such line is a parameter and keeps its name.
                if (stub_ == StubBlock::Count && is_number_of_calls(pending_[CHECK_NAME])) {
                    pending_kind_ = ItemKind::CallCount;  // named by its block's stub, as in viewer mode
                    pending_has_initial_ = false;
                    pending_[CHECK_NAME] = std::string_view();
                } else if (stub_ == StubBlock::Call) {
                    pending_kind_ = ItemKind::StubParameter;
                    pending_has_initial_ = false;
                }
            } else {
                // A real initial value means an ordinary check, so the stub block is over. In
                // viewer mode each IN ends it, because stub lines have their own records there.
                stub_ = StubBlock::None;
            }
            step_ = Step::WantVA;
            return true;
        case Record::VA:
            pending_[CHECK_EXPECTED] = text;
            step_ = Step::WantV1;
            return true;
        case Record::V1:
            pending_[CHECK_OBTAINED] = text;
            // FO decides for the whole file: after COMPARE each check must have V2, after NORMAL
            // none may.
            step_ = run_.compare ? Step::WantV2 : Step::WantRV;
            return true;
        case Record::V2:
            pending_[CHECK_OBTAINED2] = text;
            step_ = Step::WantRV;
            return true;
        case Record::RV: {
            const VerdictWord word = verdict_word(text);
            // The empty-test text is a verdict in RT but not for a single check.
            if (word != VerdictWord::Correct && word != VerdictWord::Incorrect) {
                fail(line_, "expected CORRECT or INCORRECT in RV, found " + quoted_for_message(text));
                return false;
            }
            store_check(word == VerdictWord::Incorrect);
            step_ = Step::Free;
            return true;
        }
        default: return false;
    }
}

// Called by the line reader through a plain function pointer, hence static with the reader as
// context. It copies the texts of an unfinished result line into owned_ and points the views
// there, so that a check can span a move of the buffer.
void RodReader::keep_pending(void* context) {
    RodReader& reader = *static_cast<RodReader*>(context);
    // Outside these steps no result line is open: store_check has already copied the texts of the
    // last one into the arena.
    if (reader.step_ < Step::WantIN || reader.step_ > Step::WantRV) return;
    for (int i = 0; i < CHECK_TEXTS; ++i) {
        std::string_view& text = reader.pending_[i];
        // A text saved at an earlier move already points into owned_ and is left alone.
        if (text.empty() || text.data() == reader.owned_[i].data()) continue;
        reader.owned_[i].assign(text.data(), text.size());
        text = reader.owned_[i];
    }
}

// Items of all tests lie in one list per service; a test refers to its share by index, so
// appending here is enough to make the item part of the open test.
void RodReader::add_item(ItemKind kind, std::string_view raw) {
    Item item;
    item.kind = kind;
    item.text[0] = current_->add_text(raw);
    current_->items.push_back(item);
}

// Counts the check first and stores it second, so the counts cover checks that are not kept. With
// correct checks dropped, three checks of which one is incorrect give checks 3, incorrect_checks 1
// and a single item.
void RodReader::store_check(bool incorrect) {
    if (test_open_) {
        Test& test = current_->tests.back();
        ++test.checks;
        if (incorrect) ++test.incorrect_checks;
    } else {
        // Between two tests the counts wait for the next NT, as the items themselves do.
        ++loose_checks_;
        if (incorrect) ++loose_incorrect_;
    }
    if (!incorrect && !options_.keep_correct_checks) return;
    Item item;
    item.kind = pending_kind_;
    item.incorrect = incorrect;
    item.has_initial = pending_has_initial_;
    item.text[CHECK_NAME] = current_->add_text(pending_[CHECK_NAME]);
    // Without an initial value the reference keeps size 0 and reads as an empty text; has_initial
    // tells this from an initial value that is itself empty.
    if (pending_has_initial_) item.text[CHECK_INITIAL] = current_->add_text(pending_[CHECK_INITIAL]);
    item.text[CHECK_EXPECTED] = current_->add_text(pending_[CHECK_EXPECTED]);
    item.text[CHECK_OBTAINED] = current_->add_text(pending_[CHECK_OBTAINED]);
    if (run_.compare) item.text[CHECK_OBTAINED2] = current_->add_text(pending_[CHECK_OBTAINED2]);
    current_->items.push_back(item);
}

// Closes the service before and makes it the held one. On A, B, C with tests in each, NS B moves A
// to held, the first NT of B delivers A, and NS C moves B to held. If B has no test, A is
// delivered here instead, so at most one finished service waits.
void RodReader::start_service(std::string_view name) {
    finish_service();
    if (held_full_) deliver(*held_);
    std::swap(current_, held_);
    // Reads in_service_ before it is set below: for the first service there is no earlier one to
    // hold.
    held_full_ = in_service_;
    in_service_ = true;
    current_->clear();
    current_->name = current_->add_text(name);
    loose_first_ = 0;
    loose_checks_ = loose_incorrect_ = loose_blocks_ = 0;
    stub_ = StubBlock::None;
    ++run_.services;
}

// Opens a test at NT. It also takes over the items and counts read since the previous test closed,
// so a comment written before a test header belongs to the test that follows.
void RodReader::start_test(std::string_view label) {
    // A test without conclusion ends here. This must come before first_item is set, because
    // close_test moves loose_first_ to the end of the old test.
    if (test_open_) close_test();
    // Once this service has a test header, a stop banner can no longer mean the last test of the
    // service before.
    if (held_full_) {
        deliver(*held_);
        held_full_ = false;
    }
    Test test;
    test.label = current_->add_text(label);
    test.line = line_;
    // If the previous test ended at item 5 and one comment followed, the comment is item 5 and
    // this test starts there.
    test.first_item = loose_first_;
    test.checks = loose_checks_;
    test.incorrect_checks = loose_incorrect_;
    test.element_blocks = loose_blocks_;
    loose_checks_ = loose_incorrect_ = loose_blocks_ = 0;
    current_->tests.push_back(test);
    test_open_ = true;
    conclusion_incorrect_ = 0;
    header_verdict_ = Verdict::Correct;
    stub_ = StubBlock::None;
}

// Fixes the test's item range and final verdict. Without an open test it does nothing, so callers
// need not ask first.
void RodReader::close_test() {
    if (!test_open_) return;
    Test& test = current_->tests.back();
    test.end_item = static_cast<std::uint32_t>(current_->items.size());
    test.verdict = header_verdict_;
    // One incorrect check or a conclusion count above 0 outweighs the header, even where that said
    // CORRECT or empty.
    if (test.incorrect_checks > 0 || conclusion_incorrect_ > 0) test.verdict = Verdict::Incorrect;
    test_open_ = false;
    loose_first_ = test.end_item;
    stub_ = StubBlock::None;
}

// Ends the service's ranges without delivering it. The test is closed first since that moves
// loose_first_; items from there on have no test header after them and become the notes.
void RodReader::finish_service() {
    if (!in_service_) return;
    close_test();
    current_->notes_first = loose_first_;
    current_->notes_end = static_cast<std::uint32_t>(current_->items.size());
    // After a failure, which includes a file that ends in the body, the service being read is
    // marked incomplete. One ended by NS, DB or a stop banner is complete.
    current_->complete = !run_.unreadable;
}

// Makes sure that the consumer has seen the run before its first service. The service is emptied
// right after the call, so views into its arena do not outlast it.
void RodReader::deliver(Service& service) {
    begin_run();
    consumer_.service(run_, service);
    service.clear();
}

// Last step for a file read to its end, stopped or failed: announces the run if that has not
// happened yet, then delivers what is left, the held service before the current one.
void RodReader::deliver_rest() {
    if (!begun_) begin_run();
    if (phase_ == Phase::Body || phase_ == Phase::Stopped) {
        if (run_.unreadable && test_open_) step_ = Step::Free;
        finish_service();
    }
    if (held_full_) deliver(*held_);
    held_full_ = false;
    if (in_service_) deliver(*current_);
    in_service_ = false;
}

// The test of a service that a banner's text "<test> <service>" names: its last test with a
// header, when the text is that test's label followed by the service name.
Test* RodReader::named_test(Service& service, std::string_view text, std::string_view service_name) {
    // The search passes over tests without a header, and the first one with a header decides: if
    // it does not match, older tests are not tried. Comparing by length lets labels and service
    // names contain blanks: "T 1 SVC" fits label "T 1" and service "SVC", 7 = 3 + 1 + 3.
    for (auto it = service.tests.rbegin(); it != service.tests.rend(); ++it) {
        if (!it->has_header) continue;
        const std::string_view label = service.text(it->label);
        if (text.size() == label.size() + 1 + service_name.size() && text.substr(0, label.size()) == label &&
            text[label.size()] == ' ' && text.substr(label.size() + 1) == service_name)
            return &*it;
        return nullptr;
    }
    return nullptr;
}

void RodReader::stop(std::string_view text) {
    run_.stopped = true;
    if (!in_service_) {
        // With no service open there is no test to name, so the banner is kept with the run.
        run_.stop_on_run = true;
        run_.stop_text.assign(text);
        return;
    }
    close_test();
    const std::string service_name(current_->text(current_->name));
    Test* test = named_test(*current_, text, service_name);
    // The held service's last test is matched with the current service's name, not with its own.
    if (!test && held_full_) test = named_test(*held_, text, service_name);
    if (test) {
        test->problem = Problem::Stop;
        return;
    }
    // A test that stopped before its header (its initial values could not be evaluated, or
    // the trace ends before it): named by the banner only.
    if (text.size() > service_name.size() + 1 && text.substr(text.size() - service_name.size()) == service_name &&
        text[text.size() - service_name.size() - 1] == ' ') {
        // With service "SVC", the text "T2 SVC" leaves 6 - 3 - 1 = 2 characters, the label "T2".
        const std::string label(text.substr(0, text.size() - service_name.size() - 1));
        Test aborted;
        aborted.label = current_->add_text(label);
        aborted.has_header = false;
        aborted.verdict = Verdict::Aborted;
        aborted.problem = Problem::Stop;
        aborted.line = line_;
        // A test known from the banner alone has no items, so its range is empty.
        aborted.first_item = aborted.end_item = static_cast<std::uint32_t>(current_->items.size());
        current_->tests.push_back(aborted);
        loose_first_ = aborted.end_item;
        return;
    }
    run_.stop_on_run = true;
    run_.stop_text.assign(text);
}

// Unlike a stop banner this one does not end the file, and it looks for the test in the current
// service only. If it names none there, the text is kept with the run.
void RodReader::problem(std::string_view text) {
    run_.test_problem = true;
    if (in_service_) {
        if (test_open_) close_test();
        Test* test = named_test(*current_, text, current_->text(current_->name));
        if (test) {
            if (test->problem == Problem::None) test->problem = Problem::TestProblem;
            return;
        }
    }
    run_.problem_on_run = true;
    run_.problem_text.assign(text);
}

// ---- conclusions --------------------------------------------------------------------------

bool RodReader::summary_record(Record record, std::string_view text) {
    // Checks the order and form of the service summaries but stores none of their values. TF is
    // accepted after TE or another TF.
    if (summary_families_ && record == Record::TF) {
        // "family count": the count after the last blank.
        const std::size_t blank = text.rfind(' ');
        if (blank == std::string_view::npos || !is_count(text.substr(blank + 1))) {
            fail(line_, "expected a family name and a number in TF, found " + quoted_for_message(text));
            return false;
        }
        return true;
    }
    summary_families_ = false;
    // LI lines may follow RS in any number; their text is not looked at.
    if (summary_list_ && record == Record::LI) return true;
    // BG is possible only where a new summary could start, so an unfinished summary cannot be
    // followed by the global conclusion.
    if (summary_step_ == 0 && record == Record::BG) {
        phase_ = Phase::Global;
        global_step_ = 0;
        return true;
    }
    summary_list_ = false;
    const Record want = kSummaryOrder[summary_step_];
    if (record != want) {
        std::string what = record_name(want);
        if (summary_step_ == 0) what += " or " + record_name(Record::BG);
        if (summary_step_ == 2) what = record_name(Record::TF) + " or " + what;
        return expected(record, what);
    }
    if (record == Record::RS) {
        const VerdictWord word = verdict_word(text);
        if (word != VerdictWord::Correct && word != VerdictWord::Incorrect) {
            fail(line_, "expected CORRECT or INCORRECT in RS, found " + quoted_for_message(text));
            return false;
        }
        summary_list_ = true;
    } else if (record != Record::NS && !need_count(record, text)) {
        return false;
    }
    summary_families_ = record == Record::TE;
    // Six records make a summary: after RS, at index 5, the step returns to 0 and the next NS or
    // BG is expected.
    summary_step_ = (summary_step_ + 1) % static_cast<int>(sizeof kSummaryOrder / sizeof kSummaryOrder[0]);
    return true;
}

// The four numbers must come in order and are checked, not kept. Only after the last of them does
// the run count as having its conclusions.
bool RodReader::global_record(Record record, std::string_view text) {
    const Record want = kGlobalOrder[global_step_];
    if (record != want) return expected(record, record_name(want));
    if (!need_count(record, text)) return false;
    if (++global_step_ == static_cast<int>(sizeof kGlobalOrder / sizeof kGlobalOrder[0])) {
        phase_ = Phase::End;
        run_.conclusions = true;
    }
    return true;
}

// The input may end after the global conclusion or a stop banner. In other phases this is a
// failure, and the message names the record that should have come next.
bool RodReader::end_of_file(long long last_line) {
    if (phase_ == Phase::End || phase_ == Phase::Stopped) return true;
    if (phase_ == Phase::Start) {
        fail(0, "empty file: expected the header line \"" + std::string(kHeaderLinePrefix) + "...\" or " +
                    record_name(Record::MO));
        return false;
    }
    std::string what;
    switch (phase_) {
        case Phase::Header: {
            const Record want = kHeaderOrder[header_step_];
            what = want == Record::DE ? record_name(Record::DE) + " or " + record_name(Record::DP) : record_name(want);
            break;
        }
        case Phase::AfterHeader: what = record_name(Record::DI); break;
        case Phase::Includes: what = include_step_ == 0 ? record_name(Record::FO) : record_name(include_step_ == 1 ? Record::NI : Record::FA); break;
        case Phase::Body: {
            static constexpr Record kWanted[] = {Record::IN, Record::VA, Record::V1, Record::V2, Record::RV};
            what = step_ >= Step::WantIN && step_ <= Step::WantRV
                       ? record_name(kWanted[static_cast<int>(step_) - static_cast<int>(Step::WantIN)])
                   : step_ == Step::WantVI ? record_name(Record::VI)
                   : step_ == Step::WantTS ? record_name(Record::TS)
                   : step_ == Step::WantRT ? record_name(Record::RT)
                                           : record_name(Record::DB);
            break;
        }
        case Phase::Summary: what = "the rest of the service summaries and the global conclusion"; break;
        case Phase::Global: what = record_name(kGlobalOrder[global_step_]); break;
        default: break;
    }
    fail(last_line, "the file ends after this line, before its global conclusion: expected " + what);
    return false;
}

}  // namespace

// Runs the reader over the source. The consumer gets begin_run, the services and end_run even when
// the reading fails; the result is then false and the run holds the message and its line.
bool read_rod(ByteSource& source, RunInfo& run, RodConsumer& consumer, const ReadOptions& options) {
    RodReader reader(run, consumer, options);
    LineReader lines(source);
    // Has to be set before the first line is read, as a check's texts are views into the line
    // buffer until the check is stored.
    lines.on_move(&RodReader::keep_pending, &reader);
    std::string_view line;
    bool ok = true;
    while (ok) {
        const LineReader::Status status = lines.next(line);
        if (status == LineReader::LINE) {
            ok = reader.line(line, lines.number());
            continue;
        }
        if (status == LineReader::END) {
            ok = reader.end_of_file(lines.number());
        } else if (status == LineReader::CUT) {
            // A first line without line end may be no result file at all: that says more.
            if (lines.number() > 1 || reader.line(line, lines.number()))
                reader.fail(lines.number(), "the last line has no line end: the file was cut (" + quoted_for_message(line) + ")");
            ok = false;
        } else if (status == LineReader::TOO_LONG) {
            reader.fail(lines.number(), "line longer than " + std::to_string(kMaxLineBytes) + " bytes: not a result file");
            ok = false;
        } else {
            // The failure lies after the last line that was read, hence the next number, or 0 when
            // no line was read.
            reader.fail(lines.number() > 0 ? lines.number() + 1 : 0, "cannot read: " + source.error());
            ok = false;
        }
        break;
    }
    // Done after failures too, so that the services read before the error reach the consumer ahead
    // of end_run.
    reader.deliver_rest();
    consumer.end_run(run);
    return !run.unreadable;
}

int scan_language(ByteSource& source) {
    LineReader lines(source);
    std::string_view line;
    for (int n = 0; n < 16 && lines.next(line) == LineReader::LINE; ++n)
        if (line.size() > 3 && line.substr(0, 3) == "OP ") return language_of_option_echo(line.substr(3));
    return -1;
}

}  // namespace vorne::viewer
