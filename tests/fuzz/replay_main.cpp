// Replays files through a fuzz target's entry point: every regular file of every directory
// named on the command line (or the files themselves). A crash, a sanitizer report or an
// abort of the target fails the run; otherwise it prints how many inputs went through.
#include "fuzz_common.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr unsigned kSecondsPerInput = 60;
char current_input[4096];

// An input that runs this long hangs: name it and fail.
void on_alarm(int) {
    const char prefix[] = "replay: no end after 60 s: ";
    [[maybe_unused]] ssize_t n = ::write(2, prefix, sizeof prefix - 1);
    n = ::write(2, current_input, std::strlen(current_input));
    n = ::write(2, "\n", 1);
    std::_Exit(1);
}

void collect(const std::string& path, std::vector<std::string>& files) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        files.push_back(path);
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || name == "README.md") continue;
        names.push_back(path + "/" + name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) collect(name, files);
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGALRM, on_alarm);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) collect(argv[i], files);
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replay %s\n", file.c_str());
        std::snprintf(current_input, sizeof current_input, "%s", file.c_str());
        ::alarm(kSecondsPerInput);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
        ::alarm(0);
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
