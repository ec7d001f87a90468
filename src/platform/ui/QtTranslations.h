#pragma once

class QCoreApplication;
class QTranslator;

namespace platform {

// Makes Qt's own texts Chinese: message box buttons (确定, 取消, 是, 否) and the file, print,
// page-setup and preview dialogs, from the Qt translations the system installs, with the
// Chinese locale as the default. Returns the installed translator, owned by `app`, or nullptr
// when the translations are missing (Qt then speaks English).
QTranslator* installChineseQtTranslations(QCoreApplication& app);

}  // namespace platform
