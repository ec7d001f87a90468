#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/RadioChoices.h"
#include "platform/dw/view/DataWindowControl.h"
#include "support/host/UserInput.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

using platform::ColumnType;
using platform::DataWindowControl;
using platform::DrawObject;

// One order on one of the four repair order forms, whole in a shown window; clicks land as the
// windowing system delivers them, on the editor where it stands, else on the form.
class OrderFormFields : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        window.resize(780, 480);
        form = new DataWindowControl(QStringLiteral("dw_1"), &window);
        form->setGeometry(0, 0, 780, 480);
        ASSERT_EQ(form->setDataObject(QString::fromLatin1(GetParam())), 1);
        form->insertRow(0);
        form->setItem(1, "xm", QStringLiteral("张三"));
        form->setItem(1, "yhpj", "2");
        window.show();
        QApplication::setActiveWindow(&window);
        form->setFocus();
    }

    void clickOn(const QString& column) {
        testsupport::clickAt(form->viewport(), form->itemRect(1, column).center());
    }

    // The columns the form shows, in the order they are drawn.
    QStringList shownColumns() const {
        const platform::DataWindowDefinition& definition = form->dataWindow().definition();
        QStringList columns;
        for (const DrawObject& object : definition.objects) {
            if (object.kind == DrawObject::Kind::Column && object.band == u"detail")
                columns << object.properties.value(QStringLiteral("column"), object.name);
        }
        return columns;
    }

    testsupport::ScopedWindowTestHost host;
    QWidget window;
    DataWindowControl* form = nullptr;
};

TEST_P(OrderFormFields, EveryFieldTakesTheClickAndAnEditableOneTheFocusAndTheTyping) {
    const platform::DataWindowDefinition& definition = form->dataWindow().definition();
    for (const QString& column : shownColumns()) {
        SCOPED_TRACE(column.toStdString());
        const QString before = form->dataWindow().getColumnName();
        clickOn(column);
        EXPECT_EQ(form->getClickedColumn(), form->dataWindow().columnIndex(column));
        if (!form->takesInput(1, column)) {
            EXPECT_EQ(form->dataWindow().getColumnName(), before);
            continue;
        }
        EXPECT_EQ(form->dataWindow().getColumnName(), column);
        ASSERT_NE(form->editor(), nullptr);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == form->editor() || form->editor()->isAncestorOf(focus));
        auto* line = qobject_cast<QLineEdit*>(form->editor());
        if (!line)
            continue;
        const bool text =
            definition.columns[form->dataWindow().columnIndex(column) - 1].type.kind ==
            ColumnType::Kind::Char;
        line->clear();
        testsupport::typeText(line, text ? QStringLiteral("修") : QStringLiteral("12"));
        ASSERT_EQ(form->acceptText(), 1);
        if (text)
            EXPECT_EQ(form->getItemString(1, column), QStringLiteral("修"));
        else
            EXPECT_EQ(form->getItemNumber(1, column), 12);
    }
}

// 满意 is the fourth choice of the rating; the forms that only show the rating keep it.
TEST_P(OrderFormFields, OneClickOnARatingPicksItWhereTheFormTakesIt) {
    const bool editable = form->takesInput(1, "yhpj");
    QFont font = form->font();
    if (editable) {
        ASSERT_EQ(form->setColumn("yhpj"), 1);
        font = form->editor()->font();
        ASSERT_EQ(form->setColumn("xm"), 1);
    }
    const int rating = form->dataWindow().columnIndex("yhpj");
    const QList<platform::RadioChoice> choices = platform::radioChoices(
        font, form->dataWindow().definition().columns[rating - 1].edit.codeTable,
        form->itemRect(1, "yhpj"));
    ASSERT_EQ(choices.size(), 5);
    testsupport::clickAt(form->viewport(), choices[3].label.center().toPoint());

    EXPECT_EQ(form->getClickedColumn(), rating);
    EXPECT_EQ(form->getItemString(1, "yhpj"), editable ? "3" : "2");
}

INSTANTIATE_TEST_SUITE_P(Forms, OrderFormFields,
                         ::testing::Values("dw_wxpgb", "dw_wxpgb_2", "dw_wxpgb_3", "dw_wxpgb_xg"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
