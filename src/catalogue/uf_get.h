#pragma once

namespace platform {
class DropDownListBox;
}

// The drop-down list fillers: each appends the values of one column to `ddlb` and shows the
// value appended last as its text, by fillDropDown (DropDownFiller.h). They never empty the
// list first; callers that refill a list reset it. Each returns 1.

// The brands of ppp that make one kind of component (its flag column is '1').
int uf_get_cpu(platform::DropDownListBox& ddlb);
int uf_get_zhu(platform::DropDownListBox& ddlb);
int uf_get_nei(platform::DropDownListBox& ddlb);
int uf_get_yp(platform::DropDownListBox& ddlb);
int uf_get_xk(platform::DropDownListBox& ddlb);
int uf_get_xsq(platform::DropDownListBox& ddlb);
int uf_get_sk(platform::DropDownListBox& ddlb);
int uf_get_rq(platform::DropDownListBox& ddlb);
int uf_get_gq(platform::DropDownListBox& ddlb);
int uf_get_key(platform::DropDownListBox& ddlb);
int uf_get_mouse(platform::DropDownListBox& ddlb);
int uf_get_jx(platform::DropDownListBox& ddlb);
int uf_get_modem(platform::DropDownListBox& ddlb);
int uf_get_net(platform::DropDownListBox& ddlb);
int uf_get_yx(platform::DropDownListBox& ddlb);
int uf_get_print(platform::DropDownListBox& ddlb);

// The distinct brands of the parts in pjb.
int uf_get_pp(platform::DropDownListBox& ddlb);
// The distinct part names of pjb.
int uf_get_pjmc(platform::DropDownListBox& ddlb);
// The distinct brands of the parts whose category lx is the global p_pjmc.
int uf_get_pp_new(platform::DropDownListBox& ddlb);
// The distinct models (gg) of the parts whose name is LIKE the global cs1 and whose brand
// is the global cs2.
int uf_get_gg(platform::DropDownListBox& ddlb);
// The distinct recommended-configuration names of tjpz.
int uf_get_tjpz(platform::DropDownListBox& ddlb);
// Every supplier of gys.
int uf_get_dw(platform::DropDownListBox& ddlb);
// Every operator's name of gzry, a name that two operators share twice.
int uf_get_zjy(platform::DropDownListBox& ddlb);
