#pragma once

#include <QString>

namespace platform {

// What a statement does, judged by its first keyword (comments and blanks skipped).
enum class StatementKind { Query, DataChange, Other };

StatementKind statementKind(const QString& sql);

}  // namespace platform
