#pragma once

#include <QString>
#include <QVariant>

#include <span>

namespace platform {

class ExpressionContext;

// A scalar function of the expression language. `call` gets the evaluated arguments (already
// checked against minArgs..maxArgs at parse time) and the row being evaluated.
struct ExpressionFunction {
    const char* name;
    int minArgs;
    int maxArgs;
    // A null argument makes the result null without calling `call`.
    bool nullGivesNull;
    QVariant (*call)(const ExpressionContext& context, int row, std::span<const QVariant> args);
    // The result depends on the arguments only, not on the row or the context, so a call with
    // literal arguments is worked out once when the text is parsed.
    bool pure = true;
};

class ExpressionFunctions {
  public:
    // The function called `name` (case-insensitive), or nullptr when there is none.
    static const ExpressionFunction* find(const QString& name);
};

}  // namespace platform
