// Coded messages on the standard error stream, error and warning counters,
// the end-of-execution summary and the single hook through which the process ends.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

namespace vorne {

// The number is the dispatch order, the letter is printed.
enum class MessageSeverity { INTERNAL = 0, FATAL = 1, ERROR = 2, WARNING = 3, INFORMATION = 4 };

char severity_letter(MessageSeverity severity);

// Generator entry points: an 8-bit parameter is read as Latin-1.
// msg_fatal and the 8-bit msg_internal close (and delete the temporary) logical files first.
void msg_info(std::string_view code, std::string_view text);
void msg_warning(std::string_view code, std::string_view text);
void msg_warning(std::string_view code, const QString& text);
void msg_error(std::string_view code, std::string_view text);
void msg_error(std::string_view code, const QString& text);
[[noreturn]] void msg_fatal(std::string_view code, std::string_view text);
[[noreturn]] void msg_fatal(std::string_view code, const QString& text);
[[noreturn]] void msg_internal(std::string_view code, std::string_view text);
[[noreturn]] void msg_internal(std::string_view code, const QString& text);  // closes nothing

// String literals take the 8-bit forms (a literal converts to both string_view and QString).
inline void msg_info(std::string_view code, const char* text) { msg_info(code, std::string_view(text)); }
inline void msg_warning(std::string_view code, const char* text) { msg_warning(code, std::string_view(text)); }
inline void msg_error(std::string_view code, const char* text) { msg_error(code, std::string_view(text)); }
[[noreturn]] inline void msg_fatal(std::string_view code, const char* text) { msg_fatal(code, std::string_view(text)); }
[[noreturn]] inline void msg_internal(std::string_view code, const char* text) { msg_internal(code, std::string_view(text)); }
inline void msg_warning(std::string_view code, const std::string& text) { msg_warning(code, std::string_view(text)); }
inline void msg_error(std::string_view code, const std::string& text) { msg_error(code, std::string_view(text)); }
inline void msg_info(std::string_view code, const std::string& text) { msg_info(code, std::string_view(text)); }
[[noreturn]] inline void msg_fatal(std::string_view code, const std::string& text) { msg_fatal(code, std::string_view(text)); }
[[noreturn]] inline void msg_internal(std::string_view code, const std::string& text) { msg_internal(code, std::string_view(text)); }

// Library entry point: an 8-bit parameter is read in the local 8-bit encoding;
// FATAL and INTERNAL end the run without closing the logical files.
void msg_report(MessageSeverity severity, std::string_view code, std::string_view text);
void msg_report(MessageSeverity severity, std::string_view code, const QString& text);
inline void msg_report(MessageSeverity severity, std::string_view code, const char* text) {
    msg_report(severity, code, std::string_view(text));
}
inline void msg_report(MessageSeverity severity, std::string_view code, const std::string& text) {
    msg_report(severity, code, std::string_view(text));
}

// Formats and writes one message line; counts ERROR and WARNING; ends the run on FATAL/INTERNAL.
void msg_emit(MessageSeverity severity, std::string_view code, const QString& first, const QString& second);

// Prints ENDERRWAR / ENDERRNWR / ENDNOEWAR / ENDNOENWR and ends the process with 5, 3 or 0.
[[noreturn]] void msg_end_of_execution();

unsigned error_count();
unsigned warning_count();

// The message catalogue: code -> (translated) text; a later registration replaces an earlier one.
void catalogue_store(std::string_view code, const QString& text);
const QString* catalogue_lookup(std::string_view code);

// Installed by the file layer: closes all logical files, deleting the temporary ones and the RO.
void set_close_all_files_hook(std::function<void()> hook);

// Installed by the file layer: deletes the temporary files still open. Called by end_process
// on every exit path, so no temporary file outlives the run whoever reported the end.
void set_exit_cleanup_hook(std::function<void()> hook);

// Ends the process with the given status: flushes stderr then stdout and calls the
// process-end hook (default: std::exit). A hook installed by tests or fuzz targets may
// throw instead, so that a whole run can execute in-process; it must never return.
using ProcessEndHook = std::function<void(int status)>;
void set_process_end_hook(ProcessEndHook hook);
[[noreturn]] void end_process(int status);

// Exception thrown by the in-process end hook of tests and fuzz targets.
struct ProcessEnded {
    int status;
};
// Installs a hook that throws ProcessEnded.
void use_throwing_process_end();

// Writes a raw text on the standard error stream (start-up texts, decoder diagnostics).
void write_console(const QString& text);

}  // namespace vorne
