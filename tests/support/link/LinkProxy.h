#pragma once

#include <QByteArray>

#include <atomic>
#include <memory>

namespace testsupport {

// A TCP link of the test's own between the program and a server on the loopback interface: it
// forwards both ways and can be slowed down, black-holed (nothing forwarded, nothing closed, as
// when a cable is cut) and healed. It also counts the program's round trips.
class LinkProxy {
  public:
    // Forwards connections made to port() to `serverPort` on 127.0.0.1, from a thread of its own.
    explicit LinkProxy(int serverPort);
    ~LinkProxy();
    LinkProxy(const LinkProxy&) = delete;
    LinkProxy& operator=(const LinkProxy&) = delete;

    int port() const;

    // Holds back everything each way for `ms` milliseconds: the round trip grows by twice that.
    void setDelay(int ms);

    enum class Cut {
        // Nothing more passes on any connection, new ones included.
        Everything,
        // The server's answers stop on the connections open now; new connections pass.
        Answers,
        // The program's messages stop on the connections open now; new connections pass.
        Requests,
    };
    void cut(Cut cut);
    // Cuts as `cut` says once the program sends a message holding `text`: Everything before
    // that message reaches the server, Answers after it has.
    void cutWhenSent(const QByteArray& text, Cut cut);
    // True once the cut asked for by cutWhenSent has been made.
    bool hasCut() const;
    // Forwards again what was held, and what comes. What a program that has closed its side
    // sent is dropped, as its own TCP gave it up.
    void heal();

    // Times the program sent after the server last spoke (or first), over all connections.
    long roundTrips() const;
    void resetRoundTrips();

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace testsupport
