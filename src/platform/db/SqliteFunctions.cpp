#include "platform/db/SqliteFunctions.h"

#include "platform/db/LikePattern.h"

#include <sqlite3.h>
#include <QStringEncoder>
#include <algorithm>
#include <memory>
#include <optional>

namespace platform {

namespace {

QString textArgument(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

void resultError(sqlite3_context* context, const QString& message) {
    sqlite3_result_error(context, message.toUtf8().constData(), -1);
}

// GBK has no code for some characters; a column that must stay GBK refuses them.
std::optional<qsizetype> gbkBytes(const QString& text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.size();
    // Opening the converter costs more than encoding a value, so one serves every call until
    // it meets a character it cannot encode: its error mark cannot be reset, so the next call
    // opens a new one.
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder || encoder->hasError())
        encoder.emplace("GBK", QStringEncoder::Flag::Stateless);
    const QByteArray bytes = encoder->encode(text);
    if (encoder->hasError())
        return std::nullopt;
    return bytes.size();
}

void gbkFits(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(context, 1);
        return;
    }
    const QString text = textArgument(argv[0]);
    const int width = sqlite3_value_int(argv[1]);
    const QString table = textArgument(argv[2]);
    const QString column = textArgument(argv[3]);
    const std::optional<qsizetype> bytes = gbkBytes(text);
    if (!bytes) {
        resultError(context, QStringLiteral("字符不能用 GBK 表示: 表 %1 列 %2 (character not "
                                            "representable in GBK for table %1, column %2)")
                                 .arg(table, column));
    } else if (*bytes > width) {
        resultError(context, QStringLiteral("数据超出列宽: 表 %1 列 %2 最多 %3 字节 (value too "
                                            "long for table %1, column %2: at most %3 bytes)")
                                 .arg(table, column)
                                 .arg(width));
    } else {
        sqlite3_result_int(context, 1);
    }
}

void deletePattern(void* pattern) {
    delete static_cast<LikePattern*>(pattern);
}

std::unique_ptr<LikePattern> compilePattern(sqlite3_context* context, int argc,
                                            sqlite3_value** argv) {
    std::optional<char32_t> escape = LikePattern::defaultEscape;
    if (argc == 3) {
        const QList<uint> characters = textArgument(argv[2]).toUcs4();
        if (characters.size() > 1) {
            resultError(context, QStringLiteral("invalid escape string"));
            return nullptr;
        }
        escape = characters.isEmpty() ? std::nullopt : std::optional<char32_t>(characters[0]);
    }
    auto pattern = std::make_unique<LikePattern>(textArgument(argv[0]), escape);
    if (!pattern->isValid()) {
        resultError(context, QStringLiteral("LIKE pattern must not end with escape character"));
        return nullptr;
    }
    return pattern;
}

// SQLite calls like(pattern, text[, escape]) for `text LIKE pattern [ESCAPE escape]`.
void like(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    }
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const QByteArrayView text(chars, sqlite3_value_bytes(argv[1]));
    // The text as SQLite holds it; decoded only when it is not plain UTF-8.
    const auto matches = [&text](const LikePattern& pattern) {
        const std::optional<bool> inPlace = pattern.matchesUtf8(text);
        return inPlace ? *inPlace : pattern.matches(QString::fromUtf8(text));
    };
    // Only the two-argument form is cached: the escape argument could change under it.
    const bool cacheable = argc == 2;
    if (auto* cached =
            cacheable ? static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0)) : nullptr)
        return sqlite3_result_int(context, matches(*cached) ? 1 : 0);
    std::unique_ptr<LikePattern> pattern = compilePattern(context, argc, argv);
    if (!pattern)
        return;
    sqlite3_result_int(context, matches(*pattern) ? 1 : 0);
    // Kept by SQLite while the pattern argument stays the same; may be deleted at once.
    if (cacheable)
        sqlite3_set_auxdata(context, 0, pattern.release(), deletePattern);
}

}  // namespace

bool installSqliteFunctions(sqlite3* connection) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function(connection, "gbk_fits", 4, flags, nullptr, gbkFits, nullptr,
                                   nullptr) == SQLITE_OK &&
           sqlite3_create_function(connection, "like", 2, flags, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(connection, "like", 3, flags, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK;
}

}  // namespace platform
