#pragma once

#include <QString>

namespace shopadmin {

class ShopTarget;

// The PostgreSQL database a new shop names, made on the server when it does not exist yet.
class PostgresDatabase {
  public:
    enum class Outcome {
        // The server cannot be asked, or the database exists: `error` is left as it was.
        NotMissing,
        Created,
        // It is missing and cannot be made: `error` says why.
        Refused,
    };

    // Makes the database with UTF8 text and the C collation when the login may create
    // databases; asks through the server's maintenance database "postgres".
    static Outcome createIfMissing(const ShopTarget& target, QString& error);
    // Takes back a database that createIfMissing made.
    static void drop(const ShopTarget& target);
};

}  // namespace shopadmin
