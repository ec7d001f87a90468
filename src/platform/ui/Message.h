#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

// The run-time's message object: carries a parameter from openWithParm to the opened window
// and from closeWithReturn back to the opener.
struct Message {
    QString stringParm;
    double doubleParm = 0;
    QPointer<QObject> powerObjectParm;
};

// The one message object. The program's globals install theirs; without one a built-in
// object serves (platform tests).
Message& message();
void setMessage(Message* message);

}  // namespace platform
