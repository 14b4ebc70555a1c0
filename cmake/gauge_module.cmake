# gauge_module(NAME
#   SOURCES  <module sources>
#   [RESOURCES <resource manifests: what the bitmap table does not hold, see assets/README.md>]
#   [DEFINITIONS <compile definitions of a build variant>]
#   [LIBS <further libraries>]
#   [WIN32_LIBS <system import libraries, Windows only>]
#   [DEPENDS <targets that generate files the manifests name>])
#
# The module's bitmaps are the rows of assets/art/bitmap_table.inc for NAME
# (resgen --table); each takes the artwork drawn for (NAME, id) by artgen
# (<build>/generated/art/NAME/bmp_<id>.bmp); without one, resgen's placeholder.
#
# Windows: <NAME>.gau in dist/Gauges, runtime linked statically, exporting
# only Linkage and ImportTable, stripped, its debug information in
# dist/debug/<NAME>.gau.debug. Native: <NAME>.so in <build>/gauges, hidden
# visibility but for the same two records, resources compiled in.
function(gauge_module NAME)
  cmake_parse_arguments(GM "" "" "SOURCES;RESOURCES;DEFINITIONS;LIBS;WIN32_LIBS;DEPENDS" ${ARGN})
  set(res_dir ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_resources)
  set(manifests)
  foreach(m ${GM_RESOURCES})
    get_filename_component(abs ${m} ABSOLUTE)
    list(APPEND manifests ${abs})
  endforeach()
  # The stamp is the rule's output and resgen's depfile names every file the
  # manifests refer to (bitmaps, generated sounds), so a change to any of them
  # alone reruns resgen. resgen rewrites the .rc and .cpp only when their text
  # changes, and the .rc names each file with its content's hash: the module's
  # resources are compiled again, and the module linked, only when a resource
  # really changed (artwork redrawn the same leaves every module as it is).
  add_custom_command(
    OUTPUT ${res_dir}/resources.stamp
    BYPRODUCTS ${res_dir}/resources.rc ${res_dir}/resources.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${res_dir}
    COMMAND ${GAUGE_TOOLS_DIR}/resgen --rc ${res_dir}/resources.rc --cpp ${res_dir}/resources.cpp
            --gen-dir ${res_dir} --gen-root ${PROJECT_BINARY_DIR}/generated --art-dir ${GAUGE_ART_DIR}/${NAME}
            --table ${GAUGE_BITMAP_TABLE} --module ${NAME}
            --depfile ${res_dir}/resources.d --stamp ${res_dir}/resources.stamp ${manifests}
    DEPFILE ${res_dir}/resources.d
    DEPENDS tool_resgen artwork ${GAUGE_ART_STAMP} ${GAUGE_BITMAP_TABLE} ${manifests} ${GM_DEPENDS}
    COMMENT "Resources of ${NAME}")
  add_custom_target(${NAME}_resources DEPENDS ${res_dir}/resources.stamp)
  if(GAUGE_WINDOWS)
    set(res_source ${res_dir}/resources.rc)
  else()
    set(res_source ${res_dir}/resources.cpp)
  endif()
  set_source_files_properties(${res_source} PROPERTIES GENERATED ON)
  add_library(${NAME} SHARED ${GM_SOURCES} ${res_source})
  add_dependencies(${NAME} ${NAME}_resources)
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
    # What ships is stripped; its debug information stays beside it in
    # dist/debug, linked by .gnu_debuglink so a debugger finds it.
    set(debug_file ${GAUGE_DEBUG_DIR}/${NAME}.gau.debug)
    add_custom_command(TARGET ${NAME} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GAUGE_DEBUG_DIR}
      COMMAND ${GAUGE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${NAME}> ${debug_file}
      COMMAND ${GAUGE_STRIP} --strip-all $<TARGET_FILE:${NAME}>
      COMMAND ${GAUGE_OBJCOPY} --add-gnu-debuglink=${debug_file} $<TARGET_FILE:${NAME}>
      VERBATIM)
  elseif(GAUGE_WASM)
    # A side module: its Win32, sound library and DirectSound imports are
    # left for the main module (the emulator with the stand-ins) to serve.
    # Hidden visibility and -Bsymbolic keep the frame's names and ImportTable
    # the module's own.
    target_compile_options(${NAME} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
    target_link_options(${NAME} PRIVATE -sSIDE_MODULE=1 -Wl,-Bsymbolic)
    set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".so" NO_SONAME ON
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
      LIBRARY_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR} RUNTIME_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR})
  else()
    target_link_libraries(${NAME} PRIVATE winplat)
    # Built as the .gau is (see the frame): no position-independent code, so
    # the module carries text relocations.
    target_compile_options(${NAME} PRIVATE -fno-pic)
    target_link_options(${NAME} PRIVATE -Wl,--no-undefined -Wl,-Bsymbolic -Wl,-z,notext)
    set_target_properties(${NAME} PROPERTIES PREFIX "" SUFFIX ".so"
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
      LIBRARY_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR})
  endif()
  set_property(GLOBAL APPEND PROPERTY GAUGE_MODULES ${NAME})
endfunction()
