#include "support/link/LinkProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
    QByteArray bytes;
    Clock::time_point due;
};

// One direction of a connection: what was read from `from` and waits to be written to `to`.
struct Flow {
    int from = -1;
    int to = -1;
    std::deque<Chunk> waiting;
    bool held = false;
    bool ended = false;  // `from` closed; `to` is shut down once everything waiting is written
};

struct Connection {
    Flow sent;      // program to server
    Flow answered;  // server to program
    bool programSpokeLast = false;
    bool closed = false;
};

int listenOnLoopback(int& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(s, 64);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return s;
}

int connectTo(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

}  // namespace

struct LinkProxy::Private {
    int serverPort;
    int port = 0;
    int listener = -1;
    int wake[2] = {-1, -1};
    std::thread thread;
    std::atomic<bool> quit{false};

    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Connection>> connections;
    std::chrono::milliseconds delay{0};
    bool everythingHeld = false;
    QByteArray trigger;
    std::optional<Cut> pendingCut;
    bool cutMade = false;
    long roundTrips = 0;

    void poke() const {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake[1], &byte, 1);
    }

    void cutNow(Cut cut) {
        if (cut == Cut::Everything) {
            everythingHeld = true;
            for (auto& c : connections)
                c->sent.held = c->answered.held = true;
        } else {
            for (auto& c : connections)
                (cut == Cut::Answers ? c->answered : c->sent).held = true;
        }
    }

    void accept() {
        const int program = ::accept(listener, nullptr, nullptr);
        if (program < 0)
            return;
        const int server = connectTo(serverPort);
        if (server < 0) {
            ::close(program);
            return;
        }
        auto c = std::make_unique<Connection>();
        c->sent.from = c->answered.to = program;
        c->sent.to = c->answered.from = server;
        c->sent.held = c->answered.held = everythingHeld;
        connections.push_back(std::move(c));
    }

    void read(Connection& c, Flow& flow) {
        char buffer[65536];
        const ssize_t n = ::read(flow.from, buffer, sizeof buffer);
        if (n <= 0) {
            flow.ended = true;
            return;
        }
        QByteArray bytes(buffer, n);
        if (&flow == &c.sent) {
            if (!c.programSpokeLast)
                ++roundTrips;
            c.programSpokeLast = true;
            if (pendingCut && !trigger.isEmpty() && bytes.contains(trigger)) {
                const Cut cut = *pendingCut;
                pendingCut.reset();
                cutMade = true;
                if (cut != Cut::Answers)
                    cutNow(cut);
                flow.waiting.push_back({std::move(bytes), Clock::now() + delay});
                if (cut == Cut::Answers)
                    cutNow(cut);
                return;
            }
        } else {
            c.programSpokeLast = false;
        }
        flow.waiting.push_back({std::move(bytes), Clock::now() + delay});
    }

    void write(Flow& flow) {
        while (!flow.held && !flow.waiting.empty() && flow.waiting.front().due <= Clock::now()) {
            const QByteArray& bytes = flow.waiting.front().bytes;
            qsizetype done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::send(flow.to, bytes.constData() + done,
                                         size_t(bytes.size() - done), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                done += n;
            }
            flow.waiting.pop_front();
        }
        if (flow.ended && !flow.held && flow.waiting.empty())
            ::shutdown(flow.to, SHUT_WR);
    }

    void close(Connection& c) {
        ::close(c.sent.from);
        ::close(c.sent.to);
        c.closed = true;
    }

    void run() {
        while (!quit) {
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
            std::vector<std::pair<Connection*, Flow*>> flows;
            int timeout = 50;
            {
                const std::lock_guard lock(mutex);
                for (auto& c : connections) {
                    for (Flow* flow : {&c->sent, &c->answered}) {
                        if (!flow->ended) {
                            fds.push_back({flow->from, POLLIN, 0});
                            flows.emplace_back(c.get(), flow);
                        }
                        if (!flow->held && !flow->waiting.empty())
                            timeout = 1;
                    }
                }
            }
            ::poll(fds.data(), fds.size(), timeout);
            const std::lock_guard lock(mutex);
            if (fds[0].revents & POLLIN) {
                char drain[64];
                [[maybe_unused]] const ssize_t n = ::read(wake[0], drain, sizeof drain);
            }
            if (fds[1].revents & POLLIN)
                accept();
            for (std::size_t i = 0; i < flows.size(); ++i) {
                if (fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))
                    read(*flows[i].first, *flows[i].second);
            }
            for (auto& c : connections) {
                write(c->sent);
                write(c->answered);
                if (c->sent.ended && c->answered.ended && c->sent.waiting.empty() &&
                    c->answered.waiting.empty())
                    close(*c);
            }
            std::erase_if(connections, [](const auto& c) { return c->closed; });
        }
        for (auto& c : connections)
            close(*c);
    }
};

LinkProxy::LinkProxy(int serverPort) : d(std::make_unique<Private>()) {
    d->serverPort = serverPort;
    d->listener = listenOnLoopback(d->port);
    [[maybe_unused]] const int piped = ::pipe(d->wake);
    d->thread = std::thread([this] { d->run(); });
}

LinkProxy::~LinkProxy() {
    d->quit = true;
    d->poke();
    d->thread.join();
    ::close(d->listener);
    ::close(d->wake[0]);
    ::close(d->wake[1]);
}

int LinkProxy::port() const {
    return d->port;
}

void LinkProxy::setDelay(int ms) {
    const std::lock_guard lock(d->mutex);
    d->delay = std::chrono::milliseconds(ms);
}

void LinkProxy::cut(Cut cut) {
    const std::lock_guard lock(d->mutex);
    d->cutNow(cut);
}

void LinkProxy::cutWhenSent(const QByteArray& text, Cut cut) {
    const std::lock_guard lock(d->mutex);
    d->trigger = text;
    d->pendingCut = cut;
    d->cutMade = false;
}

bool LinkProxy::hasCut() const {
    const std::lock_guard lock(d->mutex);
    return d->cutMade;
}

void LinkProxy::heal() {
    {
        const std::lock_guard lock(d->mutex);
        d->everythingHeld = false;
        d->pendingCut.reset();
        for (auto& c : d->connections) {
            if (c->sent.ended)
                c->sent.waiting.clear();
            c->sent.held = c->answered.held = false;
        }
    }
    d->poke();
}

long LinkProxy::roundTrips() const {
    const std::lock_guard lock(d->mutex);
    return d->roundTrips;
}

void LinkProxy::resetRoundTrips() {
    const std::lock_guard lock(d->mutex);
    d->roundTrips = 0;
}

}  // namespace testsupport
