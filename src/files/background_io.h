// A thread of its own for the reads or the writes of one open file: the next buffer of an
// input is read, or the last buffer of an output written, while the run goes on with the
// buffer before. On large runs the kernel's copies then no longer add to the run's time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include <sys/types.h>

namespace vorne {

class IoWorker {
public:
    IoWorker() = default;
    IoWorker(const IoWorker&) = delete;
    IoWorker& operator=(const IoWorker&) = delete;
    ~IoWorker() { stop(); }

    // Starts the thread; false when the system gives none (the file is then read and
    // written in the calling thread, as a small one is).
    bool start();
    // Lets the job in hand finish, then ends the thread. Nothing is lost: a write handed
    // over is written.
    void stop();
    bool running() const { return thread_.joinable(); }

    // Work done by the thread on the bytes it has just read.
    using AfterRead = void (*)(void* context, const char* data, std::size_t size);

    // Hands over one job. Only one is in hand at a time: the caller waits for the last first.
    void read(int fd, char* to, std::size_t size, off_t offset, AfterRead after = nullptr,
              void* context = nullptr);
    void write(int fd, const char* from, std::size_t size, off_t offset);
    bool busy() const { return in_hand_; }
    // Waits for the job in hand and returns what it did: the bytes read (0 at the end of the
    // file or on a read error), or for a write 1 when all was written and 0 otherwise.
    // 1 when there is no job in hand.
    std::size_t wait();

private:
    enum class Job { NONE, READ, WRITE };
    void serve();
    void hand_over(Job job, int fd, char* data, std::size_t size, off_t offset, AfterRead after,
                   void* context);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // Shared with the thread, under the mutex.
    Job job_ = Job::NONE;
    bool finished_ = false;
    bool stopping_ = false;
    int fd_ = -1;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    off_t offset_ = 0;
    AfterRead after_ = nullptr;
    void* context_ = nullptr;
    std::size_t result_ = 1;
    // The caller's own.
    bool in_hand_ = false;
};

}  // namespace vorne
