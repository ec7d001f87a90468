#include <functional>

#include <QPointer>

#include <gtest/gtest.h>

#include "CatalogueWindowTest.h"
#include "catalogue/w_ppsz.h"
#include "platform/display/Units.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Open.h"
#include "signon/globals.h"

using testsupport::click;

namespace {

const QString closeQuestion = QStringLiteral("退出: 数据未保存！是否存盘?");
const QString failure = QStringLiteral("错误: 数据保存出错,请查明是否主键重复!");

class BrandWindow : public testsupport::CatalogueWindowTest {
  protected:
    void brand(const QString& pp) {
        run(QStringLiteral("insert into ppp (pp, cpu) values (?, '1')"), {pp});
    }

    // Opens the dialog, which runs modal: `script` acts inside it, then the host closes it.
    void openDialog(const std::function<void(w_ppsz&)>& script) {
        host.onModal([&](QWidget* window) { script(*static_cast<w_ppsz*>(window)); });
        auto* dialog = new w_ppsz;
        platform::open(dialog);
    }

    int stored() { return value(QStringLiteral("select count ( * ) from ppp")).toInt(); }
};

// A new brand is written with its name alone; its kind flags stay empty.
TEST_P(BrandWindow, SavesANewBrandByNameAlone) {
    brand("英特尔");
    openDialog([&](w_ppsz& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("品牌设置"));
        EXPECT_EQ(w.xUnits(), (platform::pixelsToUnitsX(1024) - w.widthUnits()) / 2);
        EXPECT_EQ(w.dw_1->rowCount(), 1);
        click(w.cb_1);
        ASSERT_EQ(w.dw_1->getRow(), 2);
        EXPECT_EQ(w.dw_1->dataWindow().getColumnName(), QStringLiteral("pp"));
        ASSERT_EQ(testsupport::typeInto(*w.dw_1, 2, QStringLiteral("pp"), QStringLiteral("超微")),
                  1);
        click(w.cb_3);
    });

    EXPECT_EQ(shownBoxes(), QStringList({"提示: 数据保存成功!"}));
    EXPECT_EQ(host.modalWindows(), QStringList({"w_ppsz"}));
    EXPECT_EQ(value(QStringLiteral("select count ( * ) from ppp where pp = ?"), {"超微"}).toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("select cpu from ppp where pp = ?"), {"超微"}), QVariant());
}

// Every save path of this window gives the same failure text.
TEST_P(BrandWindow, ADuplicateBrandIsRefusedOnEverySavePath) {
    brand("英特尔");
    const std::pair<const char*, std::function<void(w_ppsz&)>> paths[] = {
        {"save button", [](w_ppsz& w) { click(w.cb_3); }},
        {"exit button",
         [this](w_ppsz& w) {
             host.answer(1);
             click(w.cb_4);
         }},
        {"close box",
         [this](w_ppsz& w) {
             host.answer(1);
             EXPECT_FALSE(w.close());
         }},
    };
    for (const auto& [path, save] : paths) {
        SCOPED_TRACE(path);
        host.clearMessageBoxes();
        openDialog([&](w_ppsz& w) {
            click(w.cb_1);
            testsupport::typeInto(*w.dw_1, 2, QStringLiteral("pp"), QStringLiteral("英特尔"));
            save(w);
            EXPECT_EQ(lastBox(), failure);
            EXPECT_FALSE(w.isClosed());
            EXPECT_EQ(w.dw_1->rowCount(), 2);
            host.answer(2);
        });
        EXPECT_EQ(stored(), 1);
    }
}

TEST_P(BrandWindow, ARowWithoutABrandCannotBeDeleted) {
    openDialog([&](w_ppsz& w) {
        click(w.cb_1);
        click(w.cb_2);
        EXPECT_TRUE(host.messageBoxes().isEmpty());
        EXPECT_EQ(w.dw_1->rowCount(), 1);
    });
}

TEST_P(BrandWindow, DeletingAsksByTheBrandName) {
    brand("英特尔");
    openDialog([&](w_ppsz& w) {
        host.answer(1);
        click(w.cb_2);
        EXPECT_EQ(shownBoxes(), QStringList({"删除！: 确实删除*英特尔*吗?"}));
        EXPECT_EQ(w.dw_1->rowCount(), 0);
        EXPECT_EQ(stored(), 1);
        host.answer(1);
        click(w.cb_4);
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_EQ(stored(), 0);
}

TEST_P(BrandWindow, ExitAsksTwiceBeforeClosingWithoutSaving) {
    brand("英特尔");
    openDialog([&](w_ppsz& w) {
        testsupport::typeInto(*w.dw_1, 1, QStringLiteral("pp"), QStringLiteral("英特尔公司"));
        host.answer(2);
        host.answer(2);
        click(w.cb_4);
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_EQ(shownBoxes(), QStringList({closeQuestion, closeQuestion}));
    EXPECT_EQ(value(QStringLiteral("select pp from ppp")).toString(), QStringLiteral("英特尔"));
}

TEST_P(BrandWindow, ShowsTheBrandsBesideItsButtons) {
    for (const char* name : {"英特尔", "超微", "华硕", "技嘉", "金士顿", "希捷"})
        brand(QString::fromUtf8(name));
    openDialog([&](w_ppsz& w) {
        EXPECT_EQ(w.dw_1->rowCount(), 6);
        saveScreenshot(&w, QStringLiteral("w_ppsz"));
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, BrandWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
