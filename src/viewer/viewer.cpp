/*
 * Runs the command from its arguments to its exit status. The arguments are parsed and the output
 * names checked against the inputs before any result file is read. Each file is then read once for
 * its events, which a fan-out passes to the summary and to the writers asked for. The writers get
 * their output files only after the last input, through finish, and the status is worked out from
 * the summary and the success of those writes.
 */
#include "viewer/viewer.h"

#include "viewer/html_texts.h"
#include "viewer/junit.h"
#include "viewer/outcome.h"
#include "viewer/summary.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#ifndef VORNE_VERSION
// Used when the build defines no version: --version then prints "vornerod unknown".
#define VORNE_VERSION "unknown"
#endif

namespace vorne::viewer {

namespace {

constexpr const char kUsage[] =
    "usage: vornerod [--junit FILE] [--html FILE] [--checks all|incorrect|none] [--title TEXT] ROD...\n"
    "Reads result files (ROD) written by vornepostpro, prints one summary line per file and a total,\n"
    "and writes JUnit XML for CI servers and a self-contained HTML page.\n"
    "  --junit FILE    write the JUnit XML (one test suite per service, one test case per test)\n"
    "  --html FILE     write the HTML page\n"
    "  --checks WHICH  check lines the page shows: all, incorrect (the default) or none\n"
    "  --title TEXT    title of the page and name of the JUnit test suites\n"
    "  --help          print this text and exit; --version prints the version\n"
    "Exit status: 0 every test correct or empty, 1 a test incorrect or a run stopped,\n"
    "2 a usage error or a file that could not be read or written.\n";

// Hands every event to each of the outputs.
class Fanout : public RodConsumer {
public:
    // Keeps the bare pointer without owning it, so the consumer must outlive the fan-out; null is
    // ignored. Events reach the consumers in the order they were added.
    void add(RodConsumer* consumer) {
        if (consumer) consumers_.push_back(consumer);
    }
    void begin_run(const RunInfo& run) override {
        for (RodConsumer* c : consumers_) c->begin_run(run);
    }
    void service(const RunInfo& run, const Service& service) override {
        for (RodConsumer* c : consumers_) c->service(run, service);
    }
    void end_run(const RunInfo& run) override {
        for (RodConsumer* c : consumers_) c->end_run(run);
    }
private:
    std::vector<RodConsumer*> consumers_;
};

bool same_file(const std::string& a, const std::string& b) {
    // Equal names match even when the file does not exist yet, as is usual for an output.
    // Different names match when stat finds the same device and inode, which covers links and
    // other spellings of a path.
    if (a == b) return true;
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A refusal before anything is read: an output would overwrite an input or the other output.
bool outputs_are_safe(const ViewerOptions& options, std::string& error) {
    if (!options.junit.empty() && !options.html.empty() && same_file(options.junit, options.html)) {
        error = "--junit and --html name the same file: " + options.junit;
        return false;
    }
    for (const std::string* output : {&options.junit, &options.html}) {
        if (output->empty()) continue;
        for (const std::string& rod : options.rods)
            if (same_file(*output, rod)) {
                error = "the output " + *output + " would overwrite the result file " + rod;
                return false;
            }
    }
    return true;
}

// French when every file that tells its language is French (FR or FA), and one does.
int page_language(const std::vector<std::string>& rods) {
    bool french = false;
    for (const std::string& path : rods) {
        FileSource source;
        // Skipped without a message here: run_viewer opens the same path again and reports the
        // failure.
        if (!source.open(path)) continue;
        const int language = scan_language(source);
        // One file in language 2 settles the page as English, whatever the others say, so the rest
        // are not scanned. Values other than 0, 1 and 2 have no influence.
        if (language == 2) return PAGE_EN;
        if (language == 0 || language == 1) french = true;
    }
    return french ? PAGE_FR : PAGE_EN;
}

// Writes one output file; a file left half written is removed.
bool write_output(const std::string& path, const char* what, std::ostream& err,
                  const std::function<bool(ByteSink&, std::string&)>& write) {
    FileSink sink;
    if (!sink.open(path)) {
        err << "vornerod: cannot create the " << what << " file " << path << ": " << sink.error() << "\n";
        return false;
    }
    std::string error;
    if (write(sink, error)) return true;
    err << "vornerod: cannot write the " << what << " file " << path << ": " << error << "\n";
    struct stat info;
    // lstat does not follow a symbolic link, so a link, a device such as /dev/null or a pipe given
    // as the output stays in place; only a regular file is removed.
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    return false;
}

}  // namespace

const char* usage_text() { return kUsage; }

// Fills options as it goes, so after a false return they may be half set. A repeated value option
// keeps its last value.
bool parse_arguments(const std::vector<std::string>& args, ViewerOptions& options, std::string& error) {
    struct ValueOption {
        const char* name;
        std::string* target;
        const char* value_name;
    };
    std::string checks;
    bool checks_given = false;
    const ValueOption value_options[] = {
        {"--junit", &options.junit, "a file name"},
        {"--html", &options.html, "a file name"},
        {"--title", &options.title, "a text"},
        {"--checks", &checks, "all, incorrect or none"},
    };
    bool only_files = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" count as file names, and so does everything after "--".
        if (only_files || arg.size() < 2 || arg[0] != '-') {
            options.rods.push_back(arg);
            continue;
        }
        if (arg == "--") {
            only_files = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without "=", equals is npos and the name is the whole argument. "--title=a=b" is cut at
        // the first "=", giving the value "a=b".
        const std::string name = arg.substr(0, equals);
        const ValueOption* option = nullptr;
        for (const ValueOption& candidate : value_options)
            if (name == candidate.name) option = &candidate;
        if (!option) {
            error = "unknown option " + name;
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like: "--title --html" sets the title
            // to "--html". The increment keeps the loop from reading it again.
            value = args[++i];
        } else {
            error = "option " + name + " needs " + option->value_name;
            return false;
        }
        // Only the title may be empty. An empty output name would mean that the output was not
        // asked for.
        if (value.empty() && option->target != &options.title) {
            error = "option " + name + " needs " + option->value_name;
            return false;
        }
        *option->target = value;
        if (option->target == &checks) checks_given = true;
    }
    // Checked after the loop, so only the last --checks counts. Without one, the default in
    // ViewerOptions stays.
    if (checks_given) {
        if (checks == "all")
            options.checks = ChecksShown::All;
        else if (checks == "incorrect")
            options.checks = ChecksShown::Incorrect;
        else if (checks == "none")
            options.checks = ChecksShown::None;
        else {
            error = "--checks takes all, incorrect or none, not \"" + checks + "\"";
            return false;
        }
    }
    // Help and version need no input file.
    if (options.rods.empty() && !options.help && !options.version) {
        error = "no result file (ROD) given";
        return false;
    }
    return true;
}

int run_viewer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ViewerOptions options;
    std::string error;
    // The names are compared only once parsing has succeeded, because both functions share error
    // and the second relies on complete options.
    if (!parse_arguments(args, options, error) || !outputs_are_safe(options, error)) {
        err << "vornerod: " << error << "\n" << "Try 'vornerod --help'.\n";
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    if (options.version) {
        out << "vornerod " << VORNE_VERSION << "\n";
        return 0;
    }

    // The summary is added first, so it sees each event before the writers do. The unique_ptrs own
    // the writers and stand before the fan-out, which holds only their bare pointers.
    Summary summary(out);
    std::unique_ptr<JunitWriter> junit;
    std::unique_ptr<HtmlWriter> html;
    Fanout outputs;
    outputs.add(&summary);
    if (!options.junit.empty()) {
        junit = std::make_unique<JunitWriter>(options.title);
        outputs.add(junit.get());
    }
    if (!options.html.empty()) {
        HtmlOptions page;
        page.checks = options.checks;
        page.title = options.title;
        // The page language is needed to construct the writer, before the first event, so the
        // files are scanned for it in a pass of their own.
        page.language = page_language(options.rods);
        html = std::make_unique<HtmlWriter>(std::move(page));
        outputs.add(html.get());
    }
    ReadOptions reading;
    // Correct checks are kept only when a page will show them; neither the summary nor the JUnit
    // file is a reason to keep them.
    reading.keep_correct_checks = html && options.checks == ChecksShown::All;

    for (const std::string& path : options.rods) {
        RunInfo run;
        run.path = path;
        run.file_stem = file_stem_of(path);
        FileSource source;
        if (!source.open(path)) {
            // A file that cannot be opened still goes through begin_run and end_run, with no
            // service between, so each output hears of it. The summary line then shows 0 tests and
            // "unreadable", and reading goes on with the next file.
            run.unreadable = true;
            run.error = "cannot open: " + source.error();
            outputs.begin_run(run);
            outputs.end_run(run);
        } else {
            read_rod(source, run, outputs, reading);
        }
        if (run.unreadable) err << "vornerod: " << error_location(run) << "\n";
    }
    summary.write_total();

    // The &= evaluates its right side even when written is already false, so a failed JUnit file
    // does not keep the HTML page from being written.
    bool written = true;
    if (junit)
        written &= write_output(options.junit, "JUnit", err, [&](ByteSink& sink, std::string& why) {
            if (junit->finish(sink)) return true;
            why = junit->error();
            return false;
        });
    if (html)
        written &= write_output(options.html, "HTML", err, [&](ByteSink& sink, std::string& why) {
            if (html->finish(sink)) return true;
            why = html->error();
            return false;
        });
    // Status 2 comes before 1: an unreadable file or a failed output outranks incorrect tests.
    if (!written || summary.unreadable()) return 2;
    return summary.failing() ? 1 : 0;
}

}  // namespace vorne::viewer
