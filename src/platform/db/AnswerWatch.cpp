#include "platform/db/AnswerWatch.h"

#include <sys/socket.h>

namespace platform {

AnswerWatch::~AnswerWatch() {
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

AnswerWatch::Watching AnswerWatch::watch(int socket, int ms) {
    if (socket < 0 || ms < 1)
        return Watching(nullptr);
    {
        const std::lock_guard lock(mutex_);
        socket_ = socket;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    changed_.notify_one();
    return Watching(this);
}

// The socket is shut down under the lock, so it cannot be closed and its number reused in
// between: the connection closes it only after the watch has ended.
void AnswerWatch::run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (socket_ < 0) {
            changed_.wait(lock);
            continue;
        }
        if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && socket_ >= 0 &&
            std::chrono::steady_clock::now() >= deadline_) {
            ::shutdown(socket_, SHUT_RDWR);
            socket_ = -1;
        }
    }
}

void AnswerWatch::stop() {
    {
        const std::lock_guard lock(mutex_);
        socket_ = -1;
    }
    changed_.notify_one();
}

AnswerWatch::Watching::~Watching() {
    if (watch_)
        watch_->stop();
}

}  // namespace platform
