#include "messages/reporter.h"

#include "messages/run_state.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace vorne {

namespace {

struct ReporterState {
    unsigned errors = 0;
    unsigned warnings = 0;
    // The transparent comparator lets catalogue_lookup search by string_view without building a
    // std::string.
    std::map<std::string, QString, std::less<>> catalogue;
    std::function<void()> close_all_files;
    std::function<void()> exit_cleanup;
    ProcessEndHook end_hook;
};

ReporterState& state() { return run_context<ReporterState>(); }

QString from_latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString from_local(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Each hook runs at most once: a failure it reports while the run is ending must not
// call it again.
void close_files_first() {
    if (auto hook = std::exchange(state().close_all_files, nullptr)) hook();
}

}  // namespace

char severity_letter(MessageSeverity severity) {
    switch (severity) {
    case MessageSeverity::INTERNAL: return 'S';
    case MessageSeverity::FATAL: return 'F';
    case MessageSeverity::ERROR: return 'E';
    case MessageSeverity::WARNING: return 'W';
    case MessageSeverity::INFORMATION: return 'I';
    }
    return '?';
}

void write_console(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// With the catalogue loaded, a fatal IMPOUVFIC with an empty first and "a.txt" as second gives a
// line ending in "F-IMPOUVFIC,  Cannot open the file a.txt". A code not in the catalogue prints
// both parameters with a space between them.
void msg_emit(MessageSeverity severity, std::string_view code, const QString& first, const QString& second) {
    ReporterState& s = state();
    if (severity == MessageSeverity::ERROR) ++s.errors;
    if (severity == MessageSeverity::WARNING) ++s.warnings;

    QString line = QStringLiteral("Korvex-");
    line += QChar::fromLatin1(severity_letter(severity));
    line += QChar::fromLatin1('-');
    line += from_latin1(code);
    line += QStringLiteral(",  ");
    if (const QString* text = catalogue_lookup(code)) {
        // QString::arg replaces every occurrence of the lowest-numbered placeholder and never
        // rescans what it inserted, so "%" in a parameter prints as it stands.
        QString body = *text;
        // The order matters: arg fills the lowest number present, so %2 is reached only once %1 is
        // gone. The contains tests avoid Qt's warning about a missing placeholder.
        if (body.contains(QStringLiteral("%1"))) body = body.arg(first);
        if (body.contains(QStringLiteral("%2"))) body = body.arg(second);
        line += body;
    } else {
        line += first;
        line += QChar::fromLatin1(' ');
        line += second;
    }
    line += QChar::fromLatin1('\n');
    write_console(line);

    // Tested here so that a fatal or internal severity passed through msg_report ends the run too.
    if (severity == MessageSeverity::FATAL) end_process(7);
    if (severity == MessageSeverity::INTERNAL) end_process(9);
}

void msg_info(std::string_view code, std::string_view text) {
    msg_emit(MessageSeverity::INFORMATION, code, QString(), from_latin1(text));
}
void msg_warning(std::string_view code, std::string_view text) {
    msg_emit(MessageSeverity::WARNING, code, QString(), from_latin1(text));
}
void msg_warning(std::string_view code, const QString& text) {
    msg_emit(MessageSeverity::WARNING, code, QString(), text);
}
void msg_error(std::string_view code, std::string_view text) {
    msg_emit(MessageSeverity::ERROR, code, QString(), from_latin1(text));
}
void msg_error(std::string_view code, const QString& text) {
    msg_emit(MessageSeverity::ERROR, code, QString(), text);
}
void msg_fatal(std::string_view code, std::string_view text) {
    const QString parameter = from_latin1(text);  // converted before the files go
    close_files_first();
    msg_emit(MessageSeverity::FATAL, code, QString(), parameter);
    end_process(7);
}
void msg_fatal(std::string_view code, const QString& text) {
    close_files_first();
    msg_emit(MessageSeverity::FATAL, code, QString(), text);
    end_process(7);
}
void msg_internal(std::string_view code, std::string_view text) {
    const QString parameter = from_latin1(text);
    close_files_first();
    msg_emit(MessageSeverity::INTERNAL, code, QString(), parameter);
    end_process(9);
}
void msg_internal(std::string_view code, const QString& text) {
    msg_emit(MessageSeverity::INTERNAL, code, QString(), text);
    end_process(9);
}

// Narrow text is read in the local 8-bit encoding here, whereas msg_error and its siblings read it
// as Latin-1.
void msg_report(MessageSeverity severity, std::string_view code, std::string_view text) {
    msg_emit(severity, code, QString(), from_local(text));
}
void msg_report(MessageSeverity severity, std::string_view code, const QString& text) {
    msg_emit(severity, code, QString(), text);
}

// Two errors and one warning select ENDERRWAR and status 5; three warnings alone select ENDNOEWAR
// and status 3. A zero count is passed as an empty string, so "%1%2 warning(s)" becomes "3
// warning(s)" and the placeholders of ENDNOENWR vanish.
void msg_end_of_execution() {
    const ReporterState& s = state();
    const QString first = s.errors ? QString::number(s.errors) : QString();
    const QString second = s.warnings ? QString::number(s.warnings) : QString();
    const char* code = s.errors ? (s.warnings ? "ENDERRWAR" : "ENDERRNWR")
                                : (s.warnings ? "ENDNOEWAR" : "ENDNOENWR");
    msg_emit(MessageSeverity::INFORMATION, code, first, second);
    end_process(s.errors ? 5 : (s.warnings ? 3 : 0));
}

unsigned error_count() { return state().errors; }
unsigned warning_count() { return state().warnings; }

void catalogue_store(std::string_view code, const QString& text) {
    state().catalogue[std::string(code)] = text;
}

// The pointer refers to the map's own string: storing other codes leaves it valid, storing the
// same code changes the text behind it, and reset_reporter invalidates it.
const QString* catalogue_lookup(std::string_view code) {
    const auto& catalogue = state().catalogue;
    const auto found = catalogue.find(code);
    return found == catalogue.end() ? nullptr : &found->second;
}

void set_close_all_files_hook(std::function<void()> hook) { state().close_all_files = std::move(hook); }

void set_process_end_hook(ProcessEndHook hook) { state().end_hook = std::move(hook); }

void set_exit_cleanup_hook(std::function<void()> hook) { state().exit_cleanup = std::move(hook); }

// The cleanup is taken out of the state before it runs, so a failure reported from inside it comes
// back here without starting it again. The end hook comes last and may leave by throwing; if it
// returns, std::exit still ends the process.
void end_process(int status) {
    if (auto cleanup = std::exchange(state().exit_cleanup, nullptr)) cleanup();
    std::fflush(stderr);
    std::fflush(stdout);
    if (state().end_hook) state().end_hook(status);
    std::exit(status);
}

// Replaces any earlier end hook. The exception unwinds through the reporting call, so the caller
// has to catch ProcessEnded to read the status.
void use_throwing_process_end() {
    set_process_end_hook([](int status) { throw ProcessEnded{status}; });
}

}  // namespace vorne
