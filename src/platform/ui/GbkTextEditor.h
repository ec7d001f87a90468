#pragma once

#include "platform/ui/Window.h"

class QPlainTextEdit;

namespace platform {

class CommandButton;

// A plain text editor of the program's own for a GBK file, such as the shop's warranty terms:
// opens the file (a missing one as empty), saves it in GBK with its line ends as they were, and
// refuses to save text GBK cannot hold. Closing with unsaved changes asks whether to save.
class GbkTextEditor : public Window {
    Q_OBJECT
  public:
    explicit GbkTextEditor(const QString& file);

    // Writes the text into the file; false (after saying why) when it was not written.
    bool save();
    int closequery() override;

    QPlainTextEdit* mle_1;
    CommandButton* cb_1;
    CommandButton* cb_2;

  private:
    void load();

    QString file_;
    bool crlf_ = false;
};

}  // namespace platform
