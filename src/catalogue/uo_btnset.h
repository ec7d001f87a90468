#pragma once

#include <QWidget>

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// The button set: "增加", "删除" and "保存" acting on the DataWindow control its host names in
// dw_name. It reads and writes its host's columns by position only: the second column takes
// the next part code of the global counter l_code, the second and third name a row in the
// delete question. The host sets dw_name and the counter before the buttons are used.
class uo_btnset : public QWidget {
    Q_OBJECT
  public:
    explicit uo_btnset(const QString& name, QWidget* parent = nullptr);

    void cb_1_clicked();
    void cb_2_clicked();
    void cb_3_clicked();

    platform::DataWindowControl* dw_name = nullptr;

    platform::CommandButton* cb_3;
    platform::CommandButton* cb_2;
    platform::CommandButton* cb_1;
};
