#include "BenchApplication.h"

namespace {

// Runs before QApplication reads the platform.
int& offscreenUnlessChosen(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

}  // namespace

BenchApplication::BenchApplication(int& argc, char** argv)
    : application_(offscreenUnlessChosen(argc), argv) {
    platform::setHost(&host_);
}
