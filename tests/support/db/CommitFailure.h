#pragma once

namespace platform {
class Transaction;
}

namespace testsupport {

// Makes the next COMMIT of `sqlca` fail as a deferred constraint does: the transaction, opened
// here when none is, holds a row that refers to nothing, which is checked only at COMMIT. A
// rollback removes the row, so a retry commits.
void failNextCommit(platform::Transaction& sqlca);

}  // namespace testsupport
