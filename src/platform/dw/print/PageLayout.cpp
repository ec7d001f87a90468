/*
 * Splits a DataWindow's rows into pages by walking them once and stacking bands downwards from the
 * header. Before a row come the headers of the groups that begin at it, after it the trailers of
 * the groups that end, and the summary closes the report. A band that would run into the footer
 * opens a new page, and finished pages receive their header and footer bands. Page numbers and
 * counts are filled in at the end, because a run's length is not known until its last page exists.
 */
#include "platform/dw/print/PageLayout.h"

#include <vector>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/ReportUnits.h"

namespace platform {

namespace {

QString groupBand(const char* kind, int level) {
    return QString::fromLatin1(kind) + u'.' + QString::number(level);
}

// For each row, the outermost group level that begins at it (1 for the first row), or 0 when no
// group begins there; one more entry after the last row ends every group.
std::vector<int> groupStarts(const DataWindow& dataWindow) {
    const int rows = dataWindow.rowCount();
    // Index 0 is unused so that rows index directly; entry rows + 1 is the end marker.
    std::vector<int> starts(static_cast<size_t>(rows) + 2, 0);
    if (dataWindow.definition().groups.isEmpty())
        return starts;
    for (int row = 1; row <= rows; ++row)
        starts[static_cast<size_t>(row)] = dataWindow.groupBreak(row);
    starts[static_cast<size_t>(rows) + 1] = 1;
    return starts;
}

class Paginator {
  public:
    Paginator(const DataWindow& dataWindow, const PageSetup& setup)
        : dataWindow_(dataWindow),
          definition_(dataWindow.definition()),
          units_(definition_),
          header_(height(QStringLiteral("header"))),
          footer_(height(QStringLiteral("footer"))),
          bodyBottom_(setup.printable().height() - footer_),
          detail_{QStringLiteral("detail"), height(QStringLiteral("detail"))},
          summary_{QStringLiteral("summary"), height(QStringLiteral("summary"))} {
        for (int level = 1; level <= definition_.groups.size(); ++level) {
            headers_.push_back(band(groupBand("header", level)));
            trailers_.push_back(band(groupBand("trailer", level)));
        }
    }

    // Fills rowPages so that entry n is the page of row n, with entry 0 unused, and returns the
    // pages. Call it once per Paginator, as the members keep the pages of the run.
    QList<LaidOutPage> run(QList<int>& rowPages) {
        const int rows = dataWindow_.rowCount();
        const int levels = static_cast<int>(definition_.groups.size());
        const std::vector<int> starts = groupStarts(dataWindow_);
        rowPages.fill(0, rows + 1);
        startPage(true);
        for (int row = 1; row <= rows; ++row) {
            if (starts[row] > 0)
                placeGroupHeaders(starts[row], levels, row);
            placeDetail(row);
            // Recorded after placing, because placing the row may have opened a new page.
            rowPages[row] = static_cast<int>(pages_.size());
            const int next = starts[static_cast<size_t>(row) + 1];
            if (next > 0) {
                // Closes groups from the innermost outwards. With three levels and a next row that
                // begins level 2, trailers 3 and 2 are placed and level 1 stays open.
                for (int level = levels; level >= next; --level)
                    place(trailers_[static_cast<size_t>(level - 1)], row);
            }
        }
        // Without rows this carries row 0, and the first page still exists because it was opened
        // before the loop.
        place(summary_, rows);
        finish();
        return pages_;
    }

  private:
    // A band's name and height, looked up once per pagination.
    struct Band {
        QString name;
        qreal height = 0;
    };

    qreal height(const QString& band) const {
        return units_.bandHeight(definition_.properties, band);
    }
    Band band(const QString& name) const { return {name, height(name)}; }

    void placeGroupHeaders(int from, int levels, int row) {
        for (int level = from; level <= levels; ++level) {
            const DataWindowDefinition::Group& group = definition_.groups[level - 1];
            // The first row needs no break, as its page has just been opened. A group that resets
            // the page count also begins a new numbering run with its page.
            if (row > 1 && (group.newPage || group.resetPageCount) && hasBody())
                startPage(group.resetPageCount);
            else if (row > 1 && group.resetPageCount &&
                     runStarts_.last() != static_cast<int>(pages_.size()))
                runStarts_.append(static_cast<int>(pages_.size()));
            place(headers_[static_cast<size_t>(level - 1)], row);
        }
    }

    // Bands placed on the page so far, detail bands without height included.
    bool hasBody() const { return placed_ > 0; }

    // Closes the previous page first, since closePage works on the last page in the list. A new
    // run is remembered by the number of its first page.
    void startPage(bool newRun) {
        if (!pages_.isEmpty())
            closePage();
        pages_.append(LaidOutPage{});
        pages_.last().number = static_cast<int>(pages_.size());
        if (newRun)
            runStarts_.append(static_cast<int>(pages_.size()));
        cursor_ = header_;
        placed_ = 0;
    }

    // Reserves room for a band of height `h`, on a new page when it does not fit.
    void makeRoom(qreal h) {
        // A band that ends exactly at the footer still fits. One taller than the whole body is put
        // on an empty page and overruns it, as a further page would not help.
        if (cursor_ + h > bodyBottom_ && hasBody())
            startPage(false);
        // Counted after the possible break, because startPage sets the count back to 0.
        ++placed_;
    }

    void place(const Band& band, int row) {
        makeRoom(band.height);
        body_.append(PlacedBand{band.name, row, cursor_, band.height});
        cursor_ += band.height;
    }

    // A detail band without height shows nothing (the lines of a group report that shows only
    // its groups): its row is counted on the page, no band is listed for it.
    void placeDetail(int row) {
        if (detail_.height > 0) {
            place(detail_, row);
        } else {
            // Does not move the cursor but does count, so hasBody() is true for a page that holds
            // nothing but such rows.
            makeRoom(0);
        }
        // Taken after placing, since the calls above may append a page and the row belongs to that
        // one.
        LaidOutPage& page = pages_.last();
        if (page.firstRow == 0)
            page.firstRow = row;
        page.lastRow = row;
    }

    // Header and footer show the page's first row, or the row of its first band.
    void closePage() {
        LaidOutPage& page = pages_.last();
        int row = page.firstRow;
        if (row == 0 && !body_.isEmpty())
            row = body_.first().row;
        page.bands.append(PlacedBand{QStringLiteral("header"), row, 0, header_});
        page.bands.append(body_);
        // The footer sits at a fixed height, however far down the last band reaches.
        page.bands.append(PlacedBand{QStringLiteral("footer"), row, bodyBottom_, footer_});
        body_.clear();
    }

    void finish() {
        closePage();
        // A closing entry one past the last page lets each run's length be a plain difference.
        // With 5 pages and runs starting at 1 and 4, the list becomes 1, 4, 6: pages 1 to 3 are
        // numbered 1 to 3 of 3, pages 4 and 5 are 1 and 2 of 2.
        runStarts_.append(static_cast<int>(pages_.size()) + 1);
        for (int run = 0; run + 1 < runStarts_.size(); ++run) {
            const int first = runStarts_[run];
            const int count = runStarts_[run + 1] - first;
            for (int i = 0; i < count; ++i) {
                pages_[first - 1 + i].pageNumber = i + 1;
                pages_[first - 1 + i].pageCount = count;
            }
        }
    }

    const DataWindow& dataWindow_;
    const DataWindowDefinition& definition_;
    // Members are initialized in the order declared here. height() uses definition_ and units_,
    // and bodyBottom_ uses footer_, so these must stay ahead of what depends on them.
    ReportUnits units_;
    qreal header_;
    qreal footer_;
    qreal bodyBottom_;
    Band detail_;
    Band summary_;
    std::vector<Band> headers_;
    std::vector<Band> trailers_;
    qreal cursor_ = 0;
    int placed_ = 0;
    QList<LaidOutPage> pages_;
    QList<PlacedBand> body_;
    QList<int> runStarts_;
};

}  // namespace

PageLayout PageLayout::paginate(const DataWindow& dataWindow) {
    return paginate(dataWindow, PageSetup::of(dataWindow));
}

PageLayout PageLayout::paginate(const DataWindow& dataWindow, const PageSetup& setup) {
    PageLayout layout;
    layout.setup_ = setup;
    layout.pages_ = Paginator(dataWindow, setup).run(layout.rowPages_);
    return layout;
}

// Pages count from 1; the number must be one of an existing page, as QList::at does not accept an
// index out of range.
const LaidOutPage& PageLayout::page(int number) const {
    return pages_.at(number - 1);
}

// Gives 0 for a row outside the report, which is never a page number.
int PageLayout::pageOfRow(int row) const {
    return row >= 1 && row < rowPages_.size() ? rowPages_[row] : 0;
}

}  // namespace platform
