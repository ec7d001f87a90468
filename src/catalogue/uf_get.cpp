#include "catalogue/uf_get.h"

#include "catalogue/DropDownFiller.h"
#include "signon/globals.h"

namespace {

// Each value once, counted with COUNT(DISTINCT column).
DropDownSource distinctValues(const char* column, const char* table,
                              const QString& condition = QString(),
                              const QVariantList& hostVariables = {}) {
    DropDownSource source;
    source.column = QLatin1String(column);
    source.table = QLatin1String(table);
    source.condition = condition;
    source.hostVariables = hostVariables;
    return source;
}

// Every row, counted with COUNT(*).
DropDownSource everyRow(const char* column, const char* table) {
    DropDownSource source = distinctValues(column, table);
    source.distinct = false;
    return source;
}

DropDownSource brandsMaking(const char* flagColumn) {
    return distinctValues("pp", "ppp", QLatin1String(flagColumn) + QStringLiteral(" = '1'"));
}

}  // namespace

int uf_get_cpu(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("cpu"));
}

int uf_get_zhu(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("zhu"));
}

int uf_get_nei(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("nei"));
}

int uf_get_yp(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("yp"));
}

int uf_get_xk(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("xk"));
}

int uf_get_xsq(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("xsq"));
}

int uf_get_sk(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("sk"));
}

int uf_get_rq(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("rq"));
}

int uf_get_gq(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("gq"));
}

int uf_get_key(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("kkk"));
}

int uf_get_mouse(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("mouse"));
}

int uf_get_jx(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("jx"));
}

int uf_get_modem(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("modem"));
}

int uf_get_net(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("net"));
}

int uf_get_yx(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("yx"));
}

int uf_get_print(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, brandsMaking("dyj"));
}

int uf_get_pp(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, distinctValues("pp", "pjb"));
}

int uf_get_pjmc(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, distinctValues("pjmc", "pjb"));
}

int uf_get_pp_new(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb,
                        distinctValues("pp", "pjb", QStringLiteral("lx = ?"), {globals().p_pjmc}));
}

int uf_get_gg(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, distinctValues("gg", "pjb", QStringLiteral("pjmc LIKE ? AND pp = ?"),
                                             {globals().cs1, globals().cs2}));
}

int uf_get_tjpz(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, distinctValues("xm", "tjpz"));
}

int uf_get_dw(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, everyRow("gsmc", "gys"));
}

int uf_get_zjy(platform::DropDownListBox& ddlb) {
    return fillDropDown(ddlb, everyRow("name", "gzry"));
}
