/*
 * Runs one positioned read or write at a time on a second thread. hand_over() stores the job under
 * the mutex and wakes serve(), which does the file work unlocked, stores the result and signals
 * wait(). The caller collects that result before handing over the next job, since a single set of
 * fields holds the job.
 */
#include "files/background_io.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace vorne {

namespace {

// One completed pread is enough, so the count may be below size; only an interrupted call is
// repeated.
std::size_t read_at(int fd, char* to, std::size_t size, off_t offset) {
    for (;;) {
        const ssize_t n = ::pread(fd, to, size, offset);
        if (n < 0 && errno == EINTR) continue;
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
}

// A short write goes on from the first unwritten byte: with 4096 of 10000 written, 5904 remain for
// offset + 4096.
bool write_all_at(int fd, const char* from, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, from + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool IoWorker::start() {
    if (running()) return true;
    try {
        thread_ = std::thread(&IoWorker::serve, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void IoWorker::stop() {
    if (!running()) return;
    wait();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // The thread is joined, so no lock is needed; left true, this could end a restarted serve()
    // before its first job.
    stopping_ = false;
}

void IoWorker::read(int fd, char* to, std::size_t size, off_t offset, AfterRead after, void* context) {
    hand_over(Job::READ, fd, to, size, offset, after, context);
}

void IoWorker::write(int fd, const char* from, std::size_t size, off_t offset) {
    // The thread only reads the bytes of a write.
    hand_over(Job::WRITE, fd, const_cast<char*>(from), size, offset, nullptr, nullptr);
}

void IoWorker::hand_over(Job job, int fd, char* data, std::size_t size, off_t offset, AfterRead after,
                         void* context) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        fd_ = fd;
        data_ = data;
        size_ = size;
        offset_ = offset;
        after_ = after;
        context_ = context;
        finished_ = false;
    }
    wake_.notify_one();
    in_hand_ = true;
}

std::size_t IoWorker::wait() {
    if (!in_hand_) return 1;
    std::unique_lock<std::mutex> lock(mutex_);
    // finished_ stays set until taken here, so a job that ended before this call is not missed.
    done_.wait(lock, [this] { return finished_; });
    finished_ = false;
    in_hand_ = false;
    return result_;
}

void IoWorker::serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A job handed over before the stop is done first.
        wake_.wait(lock, [this] { return job_ != Job::NONE || stopping_; });
        if (job_ == Job::NONE) return;
        const Job job = job_;
        const int fd = fd_;
        char* const data = data_;
        const std::size_t size = size_;
        const off_t offset = offset_;
        const AfterRead after = after_;
        void* const context = context_;
        lock.unlock();
        std::size_t result;
        if (job == Job::READ) {
            result = read_at(fd, data, size, offset);
            // Runs before finished_ is set, so wait() returns only once the callback's work is
            // complete.
            if (after) after(context, data, result);
        } else {
            result = write_all_at(fd, data, size, offset) ? 1 : 0;
        }
        lock.lock();
        result_ = result;
        // Left in place, the job would satisfy the wait above and run again.
        job_ = Job::NONE;
        finished_ = true;
        done_.notify_one();
    }
}

}  // namespace vorne
