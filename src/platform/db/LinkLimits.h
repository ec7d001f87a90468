#pragma once

namespace platform {

// How long a terminal waits on its server before it gives up. The defaults suit a shop's
// network; tests shorten them.
struct LinkLimits {
    // A connect, and so a reconnect, gives up after this many seconds.
    int connectSeconds = 5;
    // Data sent and not acknowledged for this long breaks the connection (tcp_user_timeout), as
    // a cut cable does; an idle connection is probed by TCP keepalives.
    int unacknowledgedMs = 5000;
    // A statement waits this long for a row another terminal holds, then fails with SQLSTATE
    // 55P03 (lock_timeout).
    int lockWaitMs = 10000;
    // The server ends a session whose transaction stays open and idle this long, so the locks of
    // a terminal cut off mid-booking do not outlive it
    // (idle_in_transaction_session_timeout).
    int idleInTransactionMs = 15000;
    // A statement that changes data, or the COMMIT or ROLLBACK of an open transaction, that has
    // no answer after this long is taken as a broken connection; it must exceed lockWaitMs.
    int answerMs = 15000;
};

}  // namespace platform
