#include "TestWindows.h"

#include <QCoreApplication>
#include <QEvent>

void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
