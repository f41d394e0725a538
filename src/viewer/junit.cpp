/*
 * Writes a JUnit testsuite element for each service as it arrives and holds back the testsuites
 * head until the totals are known. begin_run stores the module name, time stamp and properties
 * that service and end_run read, so it has to come first for each run. Suite text goes from xml_
 * through device_ into spool_; finish then writes the head with a second XML writer and copies the
 * spool in behind it. The name table and the totals last as long as the writer, so test names stay
 * unique across runs, not just within one.
 */
#include "viewer/junit.h"

#include "viewer/html_texts.h"
#include "viewer/outcome.h"
#include "viewer/rod_records.h"
#include "viewer/rod_text.h"

#include <limits>

namespace vorne::viewer {

namespace {

// The separator keeps ("ab", "c") and ("a", "bc") apart, which plain concatenation would hash
// alike. The casts matter where char is signed: a byte above 127 would be sign-extended and flip
// the upper bits of h as well.
std::uint64_t fnv1a(std::string_view a, std::string_view b) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : a) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h = (h ^ 0xFFu) * 1099511628211ull;  // a byte that UTF-8 never holds, between the two parts
    for (char c : b) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h == 0 ? 1 : h;  // 0 marks a free slot
}

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// qs copies the characters into the QString before scratch is destroyed, so the result never
// refers to it.
QString clean_q(std::string_view raw) {
    std::string scratch;
    return qs(clean_text(raw, scratch));
}

// The room left is compared before adding, because signed overflow is undefined. max - sum cannot
// overflow itself as long as sum is not negative. With sum at max - 5, adding 7 gives max.
void add_saturated(std::int64_t& sum, std::int64_t value) {
    sum = value > std::numeric_limits<std::int64_t>::max() - sum ? std::numeric_limits<std::int64_t>::max() : sum + value;
}

// English texts for CI servers, from the page's table.
QString english(int key) { return QString::fromUtf8(page_text(key, PAGE_EN)); }

}  // namespace

// Adds a hash to an open-addressing table and returns false when it is there already. The hash
// must not be 0, which fnv1a guarantees, as a 0 would be taken for a free slot.
bool UniqueNames::insert(std::uint64_t hash) {
    // Keeps at least half of the slots free, so the probe below always meets a free one and ends.
    // With 1024 slots the call that finds 512 used computes 1026 > 1024 and doubles the table. An
    // empty table passes the test too (2 > 0), which makes the first allocation.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<std::uint64_t> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
        used_ = 0;
        // The nested calls count each hash again, hence the reset of used_. They cannot grow the
        // table a second time, since the old hashes fill no more than a quarter of the new one.
        for (std::uint64_t h : old)
            if (h != 0) insert(h);
    }
    // The mask works as a modulo only because the size is a power of two: 1024, then doubled.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == hash) return false;
        if (slots_[i] == 0) {
            slots_[i] = hash;
            ++used_;
            return true;
        }
    }
}

// Returns the name unchanged the first time a class and name pair is seen, and with a number after
// that. Two different pairs with the same hash count as a repeat, which costs a needless suffix
// but never yields a double name.
std::string UniqueNames::take(std::string_view classname, std::string_view name) {
    const std::uint64_t first = fnv1a(classname, name);
    if (insert(first)) return std::string(name);
    // Remembers where the search for a free number goes on, so a label repeated a thousand times
    // does not try from 2 each time. A new entry starts at 0 and is raised to 2, the first suffix.
    std::uint32_t& next = next_suffix_[first];
    if (next < 2) next = 2;
    // Candidates are checked and registered like plain names, because a label may already end in
    // such a suffix: "x", "x #2", "x" come out as "x", "x #2", "x #3".
    for (;; ++next) {
        std::string candidate = std::string(name) + " #" + std::to_string(next);
        if (insert(fnv1a(classname, candidate))) {
            ++next;
            return candidate;
        }
    }
}

// Members are built in the order the header declares them and destroyed in reverse. spool_,
// device_, xml_ must keep that order so that each target outlives what writes to it. xml_ never
// starts a document: it yields a plain sequence of testsuite elements for finish to enclose.
JunitWriter::JunitWriter(std::string title) : title_(std::move(title)), device_(spool_), xml_(&device_) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(2);
}

JunitWriter::~JunitWriter() = default;

// Collects the properties once per run, since each suite of the run repeats them. What the
// previous run left is dropped first.
void JunitWriter::begin_run(const RunInfo& run) {
    module_ = clean_q(run.module_name());
    timestamp_.clear();
    properties_.clear();
    properties_.emplace_back(QStringLiteral("module"), module_);
    for (const HeaderRow& row : header_rows()) {
        // A header record that is missing or empty gives no property at all.
        const std::string* text = run.field(row.code);
        if (!text || text->empty()) continue;
        properties_.emplace_back(QString::fromLatin1(row.property), clean_q(*text));
        if (row.code[0] == 'D') timestamp_ = QString::fromStdString(iso_timestamp(*text));
    }
    for (const IncludedFile& file : run.includes) {
        std::string text = file.file;
        if (!file.directory.empty()) text += " (" + file.directory + ")";
        properties_.emplace_back(QStringLiteral("included.file"), clean_q(text));
    }
    // FX and FP have no row in header_rows, so they are copied here, one property for each such
    // record, named header.FX or header.FP.
    for (const HeaderField& copy : run.header)
        if (copy.code == "FX" || copy.code == "FP")
            properties_.emplace_back(QStringLiteral("header.") + QString::fromStdString(copy.code), clean_q(copy.text));
    for (const std::string& line : run.coverage) properties_.emplace_back(QStringLiteral("coverage"), clean_q(line));
    if (run.compare) properties_.emplace_back(QStringLiteral("executions"), QStringLiteral("2"));
    properties_.emplace_back(QStringLiteral("result.file"), clean_q(run.path));
}

// Adds service.type after the shared properties, as it is the one that differs between suites. An
// empty type leaves it out, which write_run_entries uses because its suite stands for no service.
void JunitWriter::write_properties(const QString& service_type) {
    xml_.writeStartElement(QStringLiteral("properties"));
    const auto property = [&](const QString& name, const QString& value) {
        // Attributes written after writeEmptyElement still belong to that element, and it takes no
        // writeEndElement.
        xml_.writeEmptyElement(QStringLiteral("property"));
        xml_.writeAttribute(QStringLiteral("name"), name);
        xml_.writeAttribute(QStringLiteral("value"), value);
    };
    for (const auto& [name, value] : properties_) property(name, value);
    if (!service_type.isEmpty()) property(QStringLiteral("service.type"), service_type);
    xml_.writeEndElement();
}

void JunitWriter::service(const RunInfo& run, const Service& service) {
    const QString classname = module_ + QLatin1Char('.') + clean_q(service.text(service.name));
    Counts counts;
    std::int64_t picoseconds = 0;
    // Tells "no test has a time" from "the times add up to 0": only the first leaves out the time
    // attribute.
    bool timed = false;
    // A separate pass before any output, because the counts are attributes of the start tag and
    // the tests come after it.
    for (const Test& test : service.tests) {
        counts.add(test);
        if (test.duration.kind == Duration::Time) {
            add_saturated(picoseconds, test.duration.picoseconds);
            timed = true;
        }
    }
    xml_.writeStartElement(QStringLiteral("testsuite"));
    xml_.writeAttribute(QStringLiteral("name"), classname);
    xml_.writeAttribute(QStringLiteral("tests"), QString::number(counts.tests));
    xml_.writeAttribute(QStringLiteral("failures"), QString::number(counts.failures));
    xml_.writeAttribute(QStringLiteral("errors"), QString::number(counts.errors));
    xml_.writeAttribute(QStringLiteral("skipped"), QString::number(counts.skipped));
    if (timed) xml_.writeAttribute(QStringLiteral("time"), QString::fromStdString(seconds_text(picoseconds)));
    if (!timestamp_.isEmpty()) xml_.writeAttribute(QStringLiteral("timestamp"), timestamp_);
    // Opens a child element, so the attributes of the testsuite have to be written before this
    // call.
    write_properties(clean_q(service.text(service.type)));
    const std::string classname_utf8 = classname.toStdString();
    for (const Test& test : service.tests) write_test(service, test, classname, classname_utf8, run.compare);

    // What belongs to the service rather than to one test.
    QStringList out;
    for (const TextRef& line : service.coverage) out << QStringLiteral("coverage: ") + clean_q(service.text(line));
    // The notes are the half-open range notes_first to notes_end of the service's items; kinds
    // other than the two below are passed over.
    for (std::uint32_t i = service.notes_first; i < service.notes_end; ++i) {
        const Item& item = service.items[i];
        if (item.kind == ItemKind::Comment) out << QStringLiteral("comment: ") + clean_q(service.text(item.text[0]));
        if (item.kind == ItemKind::Requirement)
            out << QStringLiteral("requirement: ") + clean_q(service.text(item.text[0]));
    }
    if (!service.complete) out << QStringLiteral("the result file ends inside this service");
    if (!out.isEmpty()) xml_.writeTextElement(QStringLiteral("system-out"), out.join(QLatin1Char('\n')));
    xml_.writeEndElement();

    tests_ += counts.tests;
    failures_ += counts.failures;
    errors_ += counts.errors;
    skipped_ += counts.skipped;
    // The run total is marked as timed only by a suite that has a time, so finish can leave the
    // attribute out as well.
    if (timed) {
        add_saturated(picoseconds_, picoseconds);
        timed_ = true;
    }
}

void JunitWriter::write_test(const Service& service, const Test& test, const QString& classname,
                             const std::string& classname_utf8, bool compare) {
    std::string scratch;
    // take registers the name, so it must be called exactly once per test; a second call would
    // return a suffixed one. scratch has to live until take has made its own string.
    const std::string name = names_.take(classname_utf8, clean_text(service.text(test.label), scratch));
    xml_.writeStartElement(QStringLiteral("testcase"));
    xml_.writeAttribute(QStringLiteral("classname"), classname);
    xml_.writeAttribute(QStringLiteral("name"), qs(name));
    if (test.duration.kind == Duration::Time)
        xml_.writeAttribute(QStringLiteral("time"), QString::fromStdString(seconds_text(test.duration.picoseconds)));

    const Outcome outcome = outcome_of(test);
    if (outcome == Outcome::Failed || outcome == Outcome::Errored) {
        // Collected for errored tests too: checks that were incorrect in a test that then stopped
        // appear as the text of its error element.
        const std::vector<std::string> lines = incorrect_check_lines(service, test, compare);
        QString text;
        for (const std::string& line : lines) {
            if (!text.isEmpty()) text += QLatin1Char('\n');
            text += qs(line);
        }
        if (outcome == Outcome::Failed) {
            xml_.writeStartElement(QStringLiteral("failure"));
            xml_.writeAttribute(QStringLiteral("type"), QStringLiteral("INCORRECT"));
            const std::size_t n = lines.size();
            // The verdict can be Incorrect without any item marked incorrect, so zero lines gets a
            // message of its own instead of "0 incorrect checks".
            xml_.writeAttribute(QStringLiteral("message"),
                                n == 0   ? QStringLiteral("incorrect test (no incorrect line in the result file)")
                                : n == 1 ? QStringLiteral("1 incorrect check")
                                         : QString::number(n) + QStringLiteral(" incorrect checks"));
        } else {
            xml_.writeStartElement(QStringLiteral("error"));
            // An aborted verdict counts as a stop even if problem is not Stop. For a stop,
            // has_header then chooses between the two stop messages.
            const bool stop = test.problem == Problem::Stop || test.verdict == Verdict::Aborted;
            xml_.writeAttribute(QStringLiteral("type"), stop ? QStringLiteral("STOP") : QStringLiteral("TEST PROBLEM"));
            xml_.writeAttribute(QStringLiteral("message"), english(!stop                ? PT_P_PROBLEM
                                                                   : test.has_header ? PT_P_STOP
                                                                                     : PT_P_STOP_BEFORE));
        }
        if (!text.isEmpty()) xml_.writeCharacters(text);
        xml_.writeEndElement();
    } else if (outcome == Outcome::Skipped) {
        xml_.writeEmptyElement(QStringLiteral("skipped"));
        xml_.writeAttribute(QStringLiteral("message"), QStringLiteral("empty test"));
    }

    QStringList out;
    for (std::uint32_t i = test.first_item; i < test.end_item; ++i) {
        const Item& item = service.items[i];
        const char* prefix = item.kind == ItemKind::Coverage      ? "coverage: "
                             : item.kind == ItemKind::Comment     ? "comment: "
                             : item.kind == ItemKind::Requirement ? "requirement: "
                                                                  : nullptr;
        if (prefix) out << QString::fromLatin1(prefix) + clean_q(service.text(item.text[0]));
    }
    // A duration that is no time cannot fill the time attribute, so its text from the result file
    // is kept here.
    if (test.duration.kind == Duration::Count || test.duration.kind == Duration::Unknown)
        out << QStringLiteral("duration: ") + clean_q(service.text(test.duration_text));
    if (!out.isEmpty()) xml_.writeTextElement(QStringLiteral("system-out"), out.join(QLatin1Char('\n')));
    xml_.writeEndElement();
}

void JunitWriter::end_run(const RunInfo& run) {
    if (run.unreadable || run.stop_on_run || run.problem_on_run) write_run_entries(run);
}

// A file that could not be read, or a banner that names no test, still shows as an error.
void JunitWriter::write_run_entries(const RunInfo& run) {
    struct Entry {
        QString name, type, message;
    };
    // Up to three entries, one for each flag, so a run that stopped and is also unreadable reports
    // both.
    std::vector<Entry> entries;
    const QString file = clean_q(run.path);
    if (run.stop_on_run)
        entries.push_back({QStringLiteral("execution stop"), QStringLiteral("STOP"),
                           english(PT_RUN_STOPPED).arg(run.stop_text.empty() ? QStringLiteral("before the first service")
                                                                             : clean_q(run.stop_text))});
    if (run.problem_on_run)
        entries.push_back({QStringLiteral("test problem"), QStringLiteral("TEST PROBLEM"),
                           english(PT_RUN_PROBLEM).arg(clean_q(run.problem_text))});
    if (run.unreadable)
        entries.push_back({QStringLiteral("result file ") + file, QStringLiteral("UNREADABLE"),
                           qs(error_location(run))});
    xml_.writeStartElement(QStringLiteral("testsuite"));
    xml_.writeAttribute(QStringLiteral("name"), module_);
    // Each entry is one test and one error, here and in the totals below, so errors never exceed
    // tests.
    xml_.writeAttribute(QStringLiteral("tests"), QString::number(entries.size()));
    xml_.writeAttribute(QStringLiteral("failures"), QStringLiteral("0"));
    xml_.writeAttribute(QStringLiteral("errors"), QString::number(entries.size()));
    xml_.writeAttribute(QStringLiteral("skipped"), QStringLiteral("0"));
    if (!timestamp_.isEmpty()) xml_.writeAttribute(QStringLiteral("timestamp"), timestamp_);
    write_properties(QString());
    for (const Entry& entry : entries) {
        xml_.writeStartElement(QStringLiteral("testcase"));
        xml_.writeAttribute(QStringLiteral("classname"), module_);
        // These names share the table with the real tests. If a second run of the same module
        // stops as well, its entry becomes "execution stop #2".
        xml_.writeAttribute(QStringLiteral("name"), qs(names_.take(module_.toStdString(), entry.name.toStdString())));
        xml_.writeEmptyElement(QStringLiteral("error"));
        xml_.writeAttribute(QStringLiteral("type"), entry.type);
        xml_.writeAttribute(QStringLiteral("message"), entry.message);
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
    tests_ += entries.size();
    errors_ += entries.size();
}

bool JunitWriter::finish(ByteSink& out) {
    // Checked before anything is written: one text refused in any suite fails the whole report.
    if (xml_.hasError()) {
        error_ = "the XML writer refused a text";
        return false;
    }
    // Head and suites both pass through this one writer, so the line ends come out alike and the
    // bytes land in the order of the calls.
    CrLfWriter crlf(out);
    TextDevice device(crlf);
    QXmlStreamWriter head(&device);
    head.setAutoFormatting(true);
    head.setAutoFormattingIndent(2);
    head.writeStartDocument();
    head.writeStartElement(QStringLiteral("testsuites"));
    if (!title_.empty()) head.writeAttribute(QStringLiteral("name"), clean_q(title_));
    head.writeAttribute(QStringLiteral("tests"), QString::number(tests_));
    head.writeAttribute(QStringLiteral("failures"), QString::number(failures_));
    head.writeAttribute(QStringLiteral("errors"), QString::number(errors_));
    head.writeAttribute(QStringLiteral("skipped"), QString::number(skipped_));
    if (timed_) head.writeAttribute(QStringLiteral("time"), QString::fromStdString(seconds_text(picoseconds_)));
    head.writeCharacters(QString());  // ends the start tag: the suites follow as they were written
    if (!spool_.copy_to(crlf)) {
        error_ = spool_.error();
        return false;
    }
    // head knows nothing of the copied suites, so the line break before its end tag is written by
    // hand.
    crlf.write("\n");
    head.writeEndElement();
    head.writeEndDocument();
    // The writes above return no status; an error of the sink shows up only here.
    if (!out.finish()) {
        error_ = out.error();
        return false;
    }
    return true;
}

}  // namespace vorne::viewer
