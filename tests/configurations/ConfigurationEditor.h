#pragma once

#include "support/window/PartsWindowSession.h"

class w_new_tjpz;

// A shop with two categories (CPU: two parts of 英特尔 and AMD; 内存: one part) and one stored
// configuration "办公配置" of two lines under number 231201090000; the program directory in a
// temporary folder.
class ConfigurationEditor : public testsupport::PartsWindowSession<w_new_tjpz> {
  protected:
    void SetUp() override;

    // Picks `name` from the names list as the operator does.
    void chooseConfiguration(const QString& name);
    void typeName(const QString& name);
    // The stored lines as "zjh xm pjmc sl je", ordered by line time.
    QStringList storedLines();
};
