#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

namespace platform {
class DataWindowControl;
}

// The drag rule of a document window's splitter bar: while the left button is held, the bar's
// top edge follows the pointer, the upper list ends `upperGap` units above it, the lower list
// begins `lowerOffset` units below it and keeps its bottom edge, and the strip controls take
// the bar's top. Positions are the run-time's window units, kept here exactly; only y and
// heights change. The bar stops where either list would become shorter than kMinimumHeight.
class SplitterDrag : public QObject {
    Q_OBJECT

  public:
    struct Rule {
        int upperGap = 70;
        int lowerOffset = 110;
        // The upper list is redrawn right after its height changes.
        bool repaintUpper = true;
    };
    static constexpr int kMinimumHeight = 80;

    SplitterDrag(QWidget* bar, platform::DataWindowControl* upper,
                 platform::DataWindowControl* lower, QList<QWidget*> strip, Rule rule,
                 QObject* parent = nullptr);

    // Puts `control` (the bar, a list or a strip control) at its designed place, in units.
    void place(QWidget* control, const QRect& units);
    // Where `control` stands now, in units.
    QRect placeOf(QWidget* control) const;
    // A strip control that rides `offset` units below the bar's top (above it when negative)
    // instead of at it.
    void setStripOffset(QWidget* control, int offset);
    // One drag step with the pointer at `pointerY` (window units): the bar's us_mousemove.
    void step(int pointerY, bool leftButtonDown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setTop(QWidget* control, int y);
    void setHeight(QWidget* control, int height);

    QWidget* bar_;
    platform::DataWindowControl* upper_;
    platform::DataWindowControl* lower_;
    QList<QWidget*> strip_;
    Rule rule_;
    QHash<QWidget*, QRect> places_;
    QHash<QWidget*, int> stripOffsets_;
};
