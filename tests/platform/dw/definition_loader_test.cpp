#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

#include "platform/dw/DefinitionError.h"
#include "platform/dw/DefinitionLoader.h"
#include "platform/dw/DefinitionRegistry.h"

using platform::DataWindowDefinition;
using platform::DefinitionError;
using platform::DefinitionLoader;

namespace {

QJsonObject column(const QString& name, const QString& type) {
    return {{"name", name}, {"type", type}, {"updatable", true}};
}

// A sound definition of dw_goods.json that each case breaks in one place.
QJsonObject goods() {
    QJsonObject key = column("xlh", "char(12)");
    key["key"] = true;
    return {
        {"name", "dw_goods"},
        {"style", "grid"},
        {"arguments", QJsonArray{QJsonObject{{"name", "s_lx"}, {"type", "string"}}}},
        {"select", "SELECT xlh, pjmc, sl FROM pjb WHERE lx = :s_lx AND cs1 <> ':x'"},
        {"update", QJsonObject{{"table", "pjb"}}},
        {"columns", QJsonArray{key, column("pjmc", "char(16)"), column("sl", "long")}},
        {"sort", "pjmc A, sl D"},
        {"objects", QJsonArray{QJsonObject{{"type", "compute"},
                                           {"name", "compute_1"},
                                           {"band", "summary"},
                                           {"expression", "sum(sl for all)"}}}},
    };
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson();
}

struct Fault {
    const char* name;
    std::function<void(QJsonObject&)> breakIt;
    QString field;
    QString problem;
};

void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.name;
}

void setColumnField(QJsonObject& definition, int index, const QString& key,
                    const QJsonValue& value) {
    QJsonArray columns = definition["columns"].toArray();
    QJsonObject changed = columns[index].toObject();
    changed[key] = value;
    columns[index] = changed;
    definition["columns"] = columns;
}

const std::vector<Fault>& faults() {
    static const std::vector<Fault> list = {
        {"UnknownType", [](QJsonObject& d) { setColumnField(d, 1, "type", "chr(16)"); },
         "columns[1].type", "unknown type \"chr(16)\""},
        {"MisspelledField", [](QJsonObject& d) { setColumnField(d, 0, "updateable", true); },
         "columns[0].updateable", "unknown field"},
        {"MissingColumns", [](QJsonObject& d) { d.remove("columns"); }, "columns", "is missing"},
        {"NameDiffersFromFile", [](QJsonObject& d) { d["name"] = "dw_other"; }, "name",
         "differs from the file name"},
        {"DuplicateColumn", [](QJsonObject& d) { setColumnField(d, 2, "name", "PJMC"); },
         "columns[2].name", "defined twice"},
        {"UpdateTableWithoutKey", [](QJsonObject& d) { setColumnField(d, 0, "key", false); },
         "update.table", "needs at least one key column"},
        {"UndeclaredArgument", [](QJsonObject& d) { d["arguments"] = QJsonArray(); }, "select",
         "undeclared argument :s_lx"},
        {"GroupOfUnknownColumn",
         [](QJsonObject& d) {
             d["groups"] = QJsonArray{QJsonObject{{"columns", QJsonArray{"zjh"}}}};
         },
         "groups[0].columns", "unknown column \"zjh\""},
        {"ObjectInUnknownBand",
         [](QJsonObject& d) {
             d["objects"] =
                 QJsonArray{QJsonObject{{"type", "text"}, {"name", "t_1"}, {"band", "header.1"}}};
         },
         "objects[0].band", "unknown band \"header.1\""},
        {"MalformedCompute",
         [](QJsonObject& d) {
             QJsonArray objects = d["objects"].toArray();
             QJsonObject compute = objects[0].toObject();
             compute["expression"] = "sum(sl for all";
             objects[0] = compute;
             d["objects"] = objects;
         },
         "objects[0].expression", "position"},
        {"RuleNamesUnknownColumn",
         [](QJsonObject& d) {
             setColumnField(d, 1, "validation", QJsonObject{{"rule", "len(pjmcc) < 12"}});
         },
         "columns[1].validation.rule", "pjmcc"},
        {"SortByUnknownColumn", [](QJsonObject& d) { d["sort"] = "pjmc A, dj D"; }, "sort", "dj"},
        {"CheckBoxWithoutValues",
         [](QJsonObject& d) {
             setColumnField(d, 1, "edit", QJsonObject{{"style", "checkBox"}});
         },
         "columns[1].edit.checked", "checked and unchecked"},
        {"InitialOfWrongType", [](QJsonObject& d) { setColumnField(d, 2, "initial", "many"); },
         "columns[2].initial", "not a value of type long"},
        {"MalformedColourExpression",
         [](QJsonObject& d) {
             d["bands"] = QJsonObject{{"detail", QJsonObject{{"color", "0~tif(getrow() > 1, 1"}}}};
         },
         "properties.detail.color", "position"},
        {"UnknownWhereStyle",
         [](QJsonObject& d) {
             d["update"] = QJsonObject{{"table", "pjb"}, {"where", "all"}};
         },
         "update.where", "unknown where style"},
        {"UpdatableWithoutTable", [](QJsonObject& d) { d.remove("update"); },
         "columns[0].updatable", "needs update.table"},
    };
    return list;
}

class MalformedDefinition : public ::testing::TestWithParam<Fault> {};

TEST_P(MalformedDefinition, NamesFileAndField) {
    QJsonObject definition = goods();
    GetParam().breakIt(definition);
    try {
        DefinitionLoader::parse(json(definition), "src/catalogue/dw/dw_goods.json");
        FAIL() << "accepted a malformed definition";
    } catch (const DefinitionError& error) {
        EXPECT_EQ(error.file(), "src/catalogue/dw/dw_goods.json");
        EXPECT_EQ(error.field(), GetParam().field) << error.what();
        EXPECT_TRUE(error.problem().contains(GetParam().problem)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedDefinition, ::testing::ValuesIn(faults()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefinitionLoader, TextThatIsNoJsonNamesTheOffset) {
    try {
        DefinitionLoader::parse("{\"name\": \"dw_goods\",", "dw_goods.json");
        FAIL() << "accepted broken JSON";
    } catch (const DefinitionError& error) {
        EXPECT_TRUE(error.field().startsWith("offset ")) << error.what();
    }
}

TEST(DefinitionLoader, SoundDefinitionCarriesItsParts) {
    QJsonObject definition = goods();
    setColumnField(
        definition, 1, "edit",
        QJsonObject{{"style", "dropDownList"},
                    {"codeTable", QJsonArray{QJsonObject{{"display", "好"}, {"data", "1"}},
                                             QJsonObject{{"display", "差"}, {"data", "2"}}}}});
    definition["objects"] = QJsonArray{QJsonObject{{"type", "text"},
                                                   {"name", "t_1"},
                                                   {"band", "header"},
                                                   {"x", 12},
                                                   {"font", QJsonObject{{"face", "宋体"}}}}};
    const DataWindowDefinition loaded = DefinitionLoader::parse(json(definition), "dw_goods.json");
    EXPECT_EQ(loaded.columns.size(), 3);
    EXPECT_EQ(loaded.columnIndex("SL"), 3);
    EXPECT_TRUE(loaded.columns[0].key);
    EXPECT_EQ(loaded.columns[1].dbName, "pjmc");
    EXPECT_EQ(loaded.columns[0].editLimit(), 12);
    EXPECT_EQ(loaded.columns[1].edit.dataOf("差").value_or(QVariant()).toString(), "2");
    EXPECT_EQ(loaded.columns[1].edit.displayOf("1").value_or(QString()), "好");
    EXPECT_EQ(loaded.whereStyle, DataWindowDefinition::WhereStyle::KeyAndModified);
    const int text = loaded.objectIndex("T_1");
    ASSERT_GE(text, 0);
    EXPECT_EQ(loaded.objects[text].properties.value("Font.Face", {}), "宋体");
    EXPECT_EQ(loaded.objects[text].properties.value("x", {}), "12");
}

TEST(DefinitionRegistry, FindsCompiledInDefinitionsAndAllAreSound) {
    QString error;
    EXPECT_NE(platform::DefinitionRegistry::find("dw_test_parts", &error), nullptr)
        << error.toStdString();
    EXPECT_EQ(platform::DefinitionRegistry::find("dw_missing", &error), nullptr);
    EXPECT_TRUE(error.contains("dw_missing"));
    EXPECT_TRUE(platform::DefinitionRegistry::compiledIn().contains("dw_test_parts"));
    EXPECT_EQ(platform::DefinitionRegistry::validateAll(), QStringList());
}

}  // namespace
