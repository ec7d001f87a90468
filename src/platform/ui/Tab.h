#pragma once

#include <QTabWidget>

namespace platform {

// A tab control with its tab pages. When another page comes to the front, the focus goes to
// the tab bar: Qt would hand it to the first control of the new page, a button the operator
// never chose, which the next Enter would press.
class Tab : public QTabWidget {
    Q_OBJECT
  public:
    explicit Tab(const QString& name, QWidget* parent = nullptr);

  private:
    void pageShown(int index);
};

}  // namespace platform
