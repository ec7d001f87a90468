#pragma once

#include <QApplication>

#include "platform/ui/QtHost.h"

// The application a benchmark of windows runs in: Qt's widgets, on the offscreen platform unless
// QT_QPA_PLATFORM chooses another, with the program's Qt host installed.
class BenchApplication {
  public:
    BenchApplication(int& argc, char** argv);

  private:
    QApplication application_;
    platform::QtHost host_;
};
