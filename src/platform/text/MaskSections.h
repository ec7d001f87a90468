#pragma once

#include <QStringList>

namespace platform {

// The sections of a display format, split at each ';' that is not quoted ("..." or '...'),
// bracketed ([...]) or escaped (\;). Quotes and escapes stay in the sections. Internal to
// platform_text.
QStringList maskSections(const QString& mask);

}  // namespace platform
