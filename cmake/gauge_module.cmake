# gauge_module(NAME
#   SOURCES  <module sources>
#   RESOURCES <resource manifests: bitmaps and data, see assets/README.md>
#   [DEFINITIONS <compile definitions of a build variant>]
#   [LIBS <further libraries>]
#   [WIN32_LIBS <system import libraries, Windows only>]
#   [DEPENDS <targets that generate files the manifests name>])
#
# Bitmaps listed by size take the artwork drawn for (NAME, id) by artgen
# (<build>/generated/art/NAME/bmp_<id>.bmp); without one, resgen's placeholder.
#
# Windows: <NAME>.gau in dist/Gauges, runtime linked statically, exporting
# only Linkage and ImportTable. Native: <NAME>.so in <build>/gauges, hidden
# visibility but for the same two records, resources compiled in.
function(gauge_module NAME)
  cmake_parse_arguments(GM "" "" "SOURCES;RESOURCES;DEFINITIONS;LIBS;WIN32_LIBS;DEPENDS" ${ARGN})
  set(res_dir ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_resources)
  set(manifests)
  foreach(m ${GM_RESOURCES})
    get_filename_component(abs ${m} ABSOLUTE)
    list(APPEND manifests ${abs})
  endforeach()
  add_custom_command(
    OUTPUT ${res_dir}/resources.rc ${res_dir}/resources.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${res_dir}
    COMMAND ${GAUGE_TOOLS_DIR}/resgen --rc ${res_dir}/resources.rc --cpp ${res_dir}/resources.cpp
            --gen-dir ${res_dir} --gen-root ${PROJECT_BINARY_DIR}/generated --art-dir ${GAUGE_ART_DIR}/${NAME}
            ${manifests}
    DEPENDS tool_resgen artwork ${GAUGE_ART_STAMP} ${manifests} ${GM_DEPENDS}
    COMMENT "Resources of ${NAME}")
  if(GAUGE_WINDOWS)
    set(res_source ${res_dir}/resources.rc)
  else()
    set(res_source ${res_dir}/resources.cpp)
  endif()
  add_library(${NAME} SHARED ${GM_SOURCES} ${res_source})
  target_link_libraries(${NAME} PRIVATE frame ${GM_LIBS})
  target_compile_definitions(${NAME} PRIVATE ${GM_DEFINITIONS})
  if(GM_DEPENDS)
    add_dependencies(${NAME} ${GM_DEPENDS})
  endif()
  if(GAUGE_WINDOWS)
    target_link_libraries(${NAME} PRIVATE ${GM_WIN32_LIBS})
    target_link_options(${NAME} PRIVATE -Wl,--exclude-all-symbols -Wl,--enable-stdcall-fixup)
    set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".gau"
      RUNTIME_OUTPUT_DIRECTORY ${GAUGE_DIST_DIR} RUNTIME_OUTPUT_DIRECTORY_RELEASE ${GAUGE_DIST_DIR})
  else()
    target_link_libraries(${NAME} PRIVATE winplat)
    target_link_options(${NAME} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic)
    set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".so"
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
      LIBRARY_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY GAUGE_MODULES ${NAME})
endfunction()
