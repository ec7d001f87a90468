#include "platform/db/StatementCache.h"

#include <algorithm>

namespace platform {

StatementCache::Statement* StatementCache::find(const QString& sql) {
    const auto found = statements_.find(sql);
    if (found == statements_.end())
        return nullptr;
    found->second.lastUse = ++uses_;
    return &found->second;
}

StatementCache::Statement& StatementCache::add(const QString& sql, StatementKind kind) {
    if (statements_.size() >= capacity_) {
        const auto oldest = std::min_element(
            statements_.begin(), statements_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        statements_.erase(oldest);
    }
    Statement& statement = statements_[sql];
    statement.kind = kind;
    statement.lastUse = ++uses_;
    return statement;
}

void StatementCache::clear() {
    statements_.clear();
}

}  // namespace platform
