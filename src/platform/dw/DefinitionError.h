#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A malformed DataWindow definition: the file, the field ("columns[3].type") and what is wrong.
class DefinitionError : public std::runtime_error {
  public:
    DefinitionError(const QString& file, const QString& field, const QString& problem)
        : std::runtime_error(QStringLiteral("%1: %2: %3").arg(file, field, problem).toStdString()),
          file_(file),
          field_(field),
          problem_(problem) {}

    QString file() const { return file_; }
    QString field() const { return field_; }
    QString problem() const { return problem_; }

  private:
    QString file_;
    QString field_;
    QString problem_;
};

}  // namespace platform
