/*
 * Gives each fuzz input a private directory and a program run that comes back to the caller even
 * when the run ends the process. The directory path sits in one function-local string, which the
 * creating, listing and deleting helpers share. A target enters the directory first, since
 * clearing works from that stored path and files are written relative to the current directory. It
 * then clears leftovers, writes its inputs and starts a run, after which it can check for stray
 * temporaries.
 */
#include "fuzz_common.h"

#include "driver/run.h"
#include "messages/catalogues.h"
#include "messages/reporter.h"
#include "messages/run_state.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace vorne::fuzz {

namespace {

std::string& scratch_dir() {
    static std::string dir;
    return dir;
}

// Works depth first, because rmdir only removes an empty directory. The lstat call looks at a
// symbolic link itself, so a link is unlinked and its target is left alone.
void remove_tree(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return;
    if (S_ISDIR(info.st_mode)) {
        // A run may leave a directory without owner permissions; it could then be neither listed
        // nor emptied.
        chmod(path.c_str(), 0700);
        if (DIR* dir = opendir(path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
                remove_tree(path + "/" + entry->d_name);
            }
            closedir(dir);
        }
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

// Names are collected before the caller acts on them, so deletions do not disturb an open
// directory listing.
std::vector<std::string> scratch_entries() {
    std::vector<std::string> names;
    if (DIR* dir = opendir(scratch_dir().c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            names.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

}  // namespace

void enter_scratch() {
    std::string& dir = scratch_dir();
    if (dir.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/vorne-fuzz-XXXXXX";
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable, null-terminated copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        dir = buffer.data();
        // The temporary stem of the run lives in the scratch directory too.
        setenv("TMPDIR", dir.c_str(), 1);
        setenv("TEMP", dir.c_str(), 1);
        if (!std::getenv("KORVEXDIR")) setenv("KORVEXDIR", dir.c_str(), 1);
        setenv("VORNE_SUPPRESS_COPYRIGHT", "1", 1);
        // The string behind scratch_dir() was constructed before this registration, so at exit the
        // handler runs before that string is destroyed.
        std::atexit([] { remove_tree(scratch_dir()); });
    }
    if (chdir(dir.c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
}

void write_file(const std::string& name, std::string_view data) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
        std::perror(name.c_str());
        std::abort();
    }
    std::fwrite(data.data(), 1, data.size(), file);
    std::fclose(file);
}

void clear_scratch() {
    for (const std::string& name : scratch_entries()) remove_tree(scratch_dir() + "/" + name);
}

namespace {

bool is_temporary_name(const std::string& name) {
    static const std::regex pattern("vn[0-9a-fA-F]+_[0-9a-fA-F]+(tmp|\\.vi1|\\.vi2)");
    return std::regex_match(name, pattern);
}

}  // namespace

void check_no_temporary_left() {
    for (const std::string& name : scratch_entries()) {
        if (!is_temporary_name(name)) continue;
        std::fprintf(stderr, "temporary file left behind by the run: %s\n", name.c_str());
        std::abort();
    }
}

int run_guarded(const std::function<void()>& body) {
    RunState run;                // every module starts anew, and ends with the run
    use_throwing_process_end();  // in the run's reporter: after the run is made
    register_message_catalogues();
    // Stays -1 when body returns normally; only ProcessEnded is caught, and other exceptions pass
    // through to the caller.
    int status = -1;
    try {
        body();
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }
    return status;
}

int run_generator_in_process(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    words.emplace_back("vornepostpro");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once words is complete, since a growing vector could move its
    // strings and leave them dangling.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    RunState run;
    use_throwing_process_end();
    int status = -1;
    try {
        run_generator(static_cast<int>(words.size()), argv.data());
    } catch (const ProcessEnded& ended) {
        status = ended.status;
    }
    return status;
}

// The parts are views into data, which must outlive them. With marker "%%" and two parts,
// "ab\n%%\ncd" gives "ab\n" and "cd": the newline before the marker stays with the first part.
std::vector<std::string_view> split_at_marker(std::string_view data, std::string_view marker,
                                              std::size_t max_parts) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    std::size_t line = 0;
    while (parts.size() + 1 < max_parts && line <= data.size()) {
        std::size_t end = data.find('\n', line);
        std::size_t stop = end == std::string_view::npos ? data.size() : end;
        if (data.substr(line, stop - line) == marker) {
            parts.push_back(data.substr(start, line - start));
            // A marker on an unterminated last line puts start at the end of data, so the final
            // part is empty.
            start = end == std::string_view::npos ? data.size() : end + 1;
        }
        if (end == std::string_view::npos) break;
        line = end + 1;
    }
    parts.push_back(data.substr(std::min(start, data.size())));
    return parts;
}

}  // namespace vorne::fuzz
