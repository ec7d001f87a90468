# add_dw_definitions(<target> <dir>): compiles every <dir>/*.json DataWindow definition into
# <target> as the Qt resource :/dw/<name>.json, where DefinitionRegistry finds it by name.
function(add_dw_definitions target dir)
  get_filename_component(base "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(GLOB definitions CONFIGURE_DEPENDS "${base}/*.json")
  if(NOT definitions)
    message(FATAL_ERROR "add_dw_definitions(${target} ${dir}): no DataWindow definitions in ${base}")
  endif()
  qt_add_resources(${target} "${target}_dw_definitions"
    PREFIX "/dw"
    BASE "${base}"
    FILES ${definitions})
endfunction()
