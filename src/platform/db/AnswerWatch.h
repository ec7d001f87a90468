#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Breaks a connection whose server does not answer in time. A link that stops forwarding
// without closing (a router or proxy in between that still acknowledges) leaves the client
// waiting for good; shutting the socket down makes the client library fail the statement as a
// lost connection. One watch at a time, on a thread started with the first.
class AnswerWatch {
  public:
    AnswerWatch() = default;
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Watches `socket` for as long as it lives: `ms` after it was made, the socket is shut down.
    class Watching {
      public:
        ~Watching();
        Watching(const Watching&) = delete;
        Watching& operator=(const Watching&) = delete;

      private:
        friend class AnswerWatch;
        explicit Watching(AnswerWatch* watch) : watch_(watch) {}
        AnswerWatch* watch_;
    };
    // A socket below 0 or `ms` below 1 is not watched.
    [[nodiscard]] Watching watch(int socket, int ms);

  private:
    void run();
    void stop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    int socket_ = -1;
    std::chrono::steady_clock::time_point deadline_;
    bool quit_ = false;
};

}  // namespace platform
