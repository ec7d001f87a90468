#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionLoader.h"

using platform::DataStore;
using platform::ItemErrorEvent;

namespace {

// The payments list: money columns with and without a message of their own, date texts with a
// length rule, a check box, a rated column with a code table, and the parts grid's name rule.
platform::DataWindowDefinition payments() {
    return platform::DefinitionLoader::parse(R"json({
        "name": "dw_payments", "style": "grid",
        "select": "SELECT zjh, bjj1, bjr1, bjj2, bz, yhpj, pjmc, pp FROM fyzb",
        "columns": [
            {"name": "zjh", "type": "char(12)"},
            {"name": "bjj1", "type": "decimal(2)", "tabOrder": 10,
             "validation": {"rule": "isnull(dec(gettext())) = false", "message": "必须输入数字或零"}},
            {"name": "bjr1", "type": "char(10)", "tabOrder": 20,
             "validation": {"rule": "len(trim(gettext())) = 10 or len(trim(gettext())) = 0",
                            "message": "日期格式为：年/月/日 如 2004/05/12"}},
            {"name": "bjj2", "type": "decimal(2)", "tabOrder": 30},
            {"name": "bz", "type": "char(1)", "tabOrder": 50,
             "edit": {"style": "checkBox", "checked": "1", "unchecked": "0"}},
            {"name": "yhpj", "type": "char(1)", "tabOrder": 60,
             "edit": {"style": "dropDownList",
                      "codeTable": [{"display": "满意", "data": "1"}, {"display": "不满意", "data": "2"}]}},
            {"name": "pjmc", "type": "char(16)", "tabOrder": 70,
             "validation": {"rule": "len(trim(gettext()))<=12", "message": "配件名称要求小于六个汉字"}},
            {"name": "pp", "type": "char(16)", "tabOrder": 80}
        ]
    })json",
                                             "dw_payments.json");
}

class TypedText : public ::testing::Test {
  protected:
    void SetUp() override {
        list.setDefinition(payments());
        list.insertRow(0);
        list.setRow(1);
        list.itemError = [this](const ItemErrorEvent& event) {
            errors.append(event);
            return answer;
        };
    }

    // Types `text` into `column` of row 1 and accepts it.
    int type(const QString& column, const QString& text) {
        list.setColumn(column);
        list.setText(text);
        return list.acceptText();
    }

    RecordingHost host;
    DataStore list;
    QList<ItemErrorEvent> errors;
    int answer = 1;
};

// A typed text, and what the item then holds (taken) or the message of the refusal.
struct Entry {
    const char* column;
    QString text;
    bool taken;
    QString storedOrMessage;
};

TEST_F(TypedText, RulesLimitsAndTypesDecideWithTheirMessages) {
    const QString standard = "输入的“%1”不符合要求，请重新输入！";
    const Entry entries[] = {
        {"pjmc", "显卡显卡显卡", true, "显卡显卡显卡"},
        {"pjmc", "  显卡显卡显卡  ", true, "  显卡显卡显卡  "},
        {"pjmc", "显卡显卡显卡显", false, "配件名称要求小于六个汉字"},
        {"pjmc", "abcdefghijkl", true, "abcdefghijkl"},
        {"pjmc", "abcdefghijklm", false, "配件名称要求小于六个汉字"},
        {"pp", "一二三四五六七八", true, "一二三四五六七八"},
        {"pp", "一二三四五六七八九", false, standard.arg("一二三四五六七八九")},
        {"pp", "abcdefghijklmnop", true, "abcdefghijklmnop"},
        {"pp", "abcdefghijklmnopq", false, standard.arg("abcdefghijklmnopq")},
        {"pp", "主板\t华硕", false, standard.arg("主板\t华硕")},
        {"pp", "主板\r\n", false, standard.arg("主板\r\n")},
        {"pp", "ab\x1b", false, standard.arg("ab\x1b")},
        {"pp", "主板😀", false, standard.arg("主板😀")},
        {"pp", "主板€", true, "主板€"},
        {"bjj1", "12.5", true, "12.5"},
        {"bjj1", "abc", false, "必须输入数字或零"},
        {"bjj2", "abc", false, standard.arg("abc")},
        {"bjj1", "99999999999999999", false, "必须输入数字或零"},
        {"bjj2", "9999999999999.99", true, "9999999999999.99"},
        {"bjj2", "-9999999999999.994", true, "-9999999999999.994"},
        {"bjj2", "10000000000000", false, standard.arg("10000000000000")},
        {"bjj2", "9999999999999.995", false, standard.arg("9999999999999.995")},
        {"bjj2", "12345678901234567890", false, standard.arg("12345678901234567890")},
        {"bjj2", "1e400", false, standard.arg("1e400")},
        {"bjj2", "nan", false, standard.arg("nan")},
        {"bjr1", "2004/05/12", true, "2004/05/12"},
        {"bjr1", "", true, ""},
        {"bjr1", "2004/5/12", false, "日期格式为：年/月/日 如 2004/05/12"},
        {"bz", "1", true, "1"},
        {"bz", "2", false, standard.arg("2")},
        {"yhpj", "不满意", true, "2"},
        {"yhpj", "1", true, "1"},
        {"yhpj", "很好", false, standard.arg("很好")},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(QString("%1 <- %2").arg(entry.column, entry.text).toStdString());
        errors.clear();
        list.setItem(1, entry.column, QVariant());
        EXPECT_EQ(type(entry.column, entry.text), entry.taken ? 1 : -1);
        if (entry.taken) {
            EXPECT_TRUE(errors.isEmpty());
            EXPECT_EQ(list.getItemString(1, entry.column), entry.storedOrMessage);
            EXPECT_EQ(list.getText(), "");
        } else {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_EQ(errors[0].message, entry.storedOrMessage);
            EXPECT_EQ(errors[0].text, entry.text);
            EXPECT_EQ(errors[0].columnName, entry.column);
            EXPECT_TRUE(list.getItem(1, entry.column).isNull());
            EXPECT_EQ(list.getText(), entry.text);
        }
    }
}

TEST_F(TypedText, CodeTableStoresTheDataValue) {
    ASSERT_EQ(type("yhpj", "满意"), 1);
    EXPECT_EQ(list.getItemString(1, "yhpj"), "1");
    ASSERT_EQ(type("bjj1", "1,200.50"), 1);
    EXPECT_EQ(list.getItemString(1, "bjj1"), "1200.5");
}

TEST_F(TypedText, ItemErrorAnswersDecideWhatHappens) {
    answer = 2;
    EXPECT_EQ(type("pjmc", "显卡显卡显卡显"), 1);
    EXPECT_EQ(list.getItemString(1, "pjmc"), "显卡显卡显卡显");
    answer = 3;
    EXPECT_EQ(type("pjmc", "显示卡显示卡显示卡"), -1);
    EXPECT_EQ(list.getText(), "");
    EXPECT_EQ(list.acceptText(), 1);
    EXPECT_TRUE(host.boxes.isEmpty());
}

TEST_F(TypedText, UnhandledItemErrorShowsTheMessage) {
    list.itemError = nullptr;
    EXPECT_EQ(type("pjmc", "显卡显卡显卡显"), -1);
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0].text, "配件名称要求小于六个汉字");
}

TEST_F(TypedText, ItemChangedSeesTheTextAndMayRefuse) {
    QString seen;
    list.itemChanged = [&seen](int row, int column, const QString& data) {
        seen = data;
        return data == "0" ? 1 : 0;
    };
    EXPECT_EQ(type("bjj2", "7"), 1);
    EXPECT_EQ(seen, "7");
    EXPECT_EQ(list.getItemString(1, "bjj2"), "7");
    EXPECT_EQ(type("bjj2", "0"), -1);
    EXPECT_EQ(list.getItemString(1, "bjj2"), "7");
}

TEST_F(TypedText, NothingPendingIsAccepted) {
    EXPECT_EQ(list.acceptText(), 1);
    EXPECT_EQ(list.modifiedCount(), 0);
}

}  // namespace
