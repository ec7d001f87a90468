#include "platform/dw/print/Pagination.h"

#include "platform/dw/DataWindow.h"

namespace platform {

struct Pagination::State {
    DataWindow* dataWindow = nullptr;
    PageLayout layout;
    bool valid = false;
    int drawing = 0;

    const PageLayout& current() {
        if (!valid) {
            layout = PageLayout::paginate(*dataWindow);
            valid = true;
        }
        return layout;
    }

    int pageNumberOf(int row) {
        const PageLayout& pages = current();
        const int page = drawing > 0 ? drawing : pages.pageOfRow(row);
        return page > 0 ? pages.page(page).pageNumber : 1;
    }

    int pageCount() {
        const PageLayout& pages = current();
        return drawing > 0 ? pages.page(drawing).pageCount : pages.pageCount();
    }
};

Pagination& Pagination::of(DataWindow& dataWindow) {
    if (auto* existing = dataWindow.findChild<Pagination*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new Pagination(dataWindow);
}

Pagination::Pagination(DataWindow& dataWindow)
    : QObject(&dataWindow), dataWindow_(dataWindow), state_(std::make_shared<State>()) {
    state_->dataWindow = &dataWindow;
    const std::shared_ptr<State> state = state_;
    dataWindow.setPagination([state](int row) { return state->pageNumberOf(row); },
                             [state] { return state->pageCount(); });
    connect(&dataWindow, &DataWindow::rowsReset, this, &Pagination::invalidate);
    connect(&dataWindow, &DataWindow::rowInserted, this, &Pagination::invalidate);
    connect(&dataWindow, &DataWindow::rowDeleted, this, &Pagination::invalidate);
    connect(&dataWindow, &DataWindow::itemValueChanged, this, &Pagination::invalidate);
    connect(&dataWindow, &DataWindow::propertyChanged, this, &Pagination::invalidate);
}

const PageLayout& Pagination::layout() {
    return state_->current();
}

void Pagination::beginPage(int page) {
    state_->drawing = page;
}

void Pagination::endPage() {
    state_->drawing = 0;
}

void Pagination::invalidate() {
    state_->valid = false;
}

}  // namespace platform
