#pragma once

#include <QString>

#include "platform/dw/DataStore.h"
#include "platform/text/Decimal.h"
#include "platform/ui/Window.h"

namespace platform {
class CommandButton;
class DataWindowControl;
class DropDownListBox;
class StaticText;
class TreeView;
}  // namespace platform

class SplitterDrag;

// The shape every document window shares: the category tree tv_1, the parts list dw_1 of the
// chosen category with its brand filter ddlb_2, the line list dw_2 (also the printed document),
// the recalculation button cb_2, the splitter bar st_6 between the lists, and the preview, print
// and exit buttons cb_6, cb_3 and cb_5 the window makes where it wants them. It holds the line
// mechanics: a click on a part remembers it with its line time, a double-click appends it as a
// line of quantity 1, a double-click on a line removes it after a question, and each of these
// ends in the window's recalculation (cb_2 clicked). A window makes the controls through this
// class, places them, and gives its own recalculation and in-place edit handler.
class DocumentWindow : public platform::Window {
    Q_OBJECT

  public:
    // What differs between the document windows in these mechanics.
    struct Mechanics {
        // The remembered part's price a new line's dj takes: "dj" (sale price), "dhj"
        // (transfer price) or "in_price" (purchase price).
        QString linePrice = QStringLiteral("dj");
        // The remembered part's price a new line's amount je is reckoned from; empty: the
        // line price.
        QString amountPrice;
        // The splitter's upper gap and lower offset (units), and whether the parts list is
        // repainted after each step.
        int upperGap = 70;
        int lowerOffset = 110;
        bool repaintUpperList = true;
        // Whether the preview first clears the lines' selection.
        bool previewClearsSelection = true;
    };

    ~DocumentWindow() override;

    // The tree fill (us_tree) on tv_1 through dw_list.
    void us_tree();
    void tv_1_selectionchanging();
    void tv_1_selectionchanged();
    void ddlb_2_selectionchanged();
    int dw_1_clicked(int row);
    void dw_1_doubleclicked(int row);
    void dw_1_rbuttondown();
    int dw_2_clicked(int row);
    void dw_2_doubleclicked(int row);
    // The in-place edit of a line; the window's own recomputation.
    virtual int dw_2_itemchanged(int row, int column, const QString& data) = 0;
    void cb_3_clicked();
    void cb_5_clicked();
    // The sheet's number that its print job carries after the window's title; none here.
    virtual QString printedNumber() const;
    void cb_6_clicked();

    platform::TreeView* tv_1;
    platform::DataWindowControl* dw_1;
    platform::DataWindowControl* dw_2;
    platform::DropDownListBox* ddlb_2;
    platform::CommandButton* cb_2;
    platform::StaticText* st_6;
    platform::CommandButton* cb_3 = nullptr;
    platform::CommandButton* cb_5 = nullptr;
    platform::CommandButton* cb_6 = nullptr;
    platform::DataStore dw_list{QStringLiteral("dw_list")};

    // The row last clicked in each list; the part remembered by the last click on dw_1.
    qint32 r_1 = 0;
    qint32 r_2 = 0;
    QString s_xlh, s_pjmc, s_pp, s_gg, s_pxq, s_xgsj, s_gys;
    platform::Decimal d_dj, d_sl, d_je, d_jj, d_dbj;

  protected:
    // Makes the shared controls (unplaced), gives the tree its pictures and the parts list its
    // object, and wires their events.
    DocumentWindow(platform::WindowType type, Mechanics mechanics);

    // Wires cb_3, cb_5 and cb_6 once the window has made them.
    void connectSheetButtons();
    // Places the tree, `treeHeight` pixels high, and gives the parts list its scroll bars.
    void placeTree(int treeHeight);
    // The runtime font on every control but the two lists, once the window made them all.
    void useRuntimeFont();

    // Tab runs through `controls` in their order, Shift+Tab back, and on from the last to the
    // first.
    void orderTabs(const QList<QWidget*>& controls);

    // Enter on the parts list raises clicked and doubleclicked on its current row, as a
    // double-click there does: the keyboard's way of adding a part.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The splitter drag on st_6 between dw_1 and dw_2, with the controls that ride along; the
    // window then places the bar, the lists and these controls through it.
    SplitterDrag& makeSplitter(QList<QWidget*> strip);

  private:
    void connectLines();
    // The remembered part's price named by its parts-list column.
    platform::Decimal rememberedPrice(const QString& column) const;

    Mechanics mechanics_;
};
