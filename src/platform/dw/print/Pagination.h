#pragma once

#include <QObject>

#include <memory>

#include "platform/dw/print/PageLayout.h"

namespace platform {

class DataWindow;

// The pages of one DataWindow, kept up to date: laid out again on first use after its rows,
// values or properties change. It gives the DataWindow's page() and pagecount() (and so
// Describe("Evaluate('Page()', row)")) their values; while a page is drawn, page() is that
// page's number for every band on it.
class Pagination : public QObject {
    Q_OBJECT

  public:
    // The pagination attached to `dataWindow`, made (as its child) on first call.
    static Pagination& of(DataWindow& dataWindow);

    const PageLayout& layout();
    // Draws between begin and end take page() from `page` (report page number).
    void beginPage(int page);
    void endPage();

  private:
    explicit Pagination(DataWindow& dataWindow);
    void invalidate();

    struct State;
    DataWindow& dataWindow_;
    std::shared_ptr<State> state_;
};

}  // namespace platform
