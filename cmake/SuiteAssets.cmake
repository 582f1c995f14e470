# Generated art and sound, and resource scripts compiled for windres (windows) or wrc (winelib).
#
# Generated files go to ${SUITE_ASSET_DIR} in the build tree, never into git.

set(SUITE_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${SUITE_ASSET_DIR})
set(SUITE_ASSET_SCRIPTS ${SUITE_ROOT}/assets)

# suite_generate(NAME OUTPUTS f1 [f2 ...] COMMAND tool args... [DEPENDS ...])
# Runs one generator; OUTPUTS are relative to SUITE_ASSET_DIR. Creates the target asset_NAME.
function(suite_generate name)
  cmake_parse_arguments(G "" "" "OUTPUTS;COMMAND;DEPENDS" ${ARGN})
  set(outputs)
  foreach(o ${G_OUTPUTS})
    list(APPEND outputs ${SUITE_ASSET_DIR}/${o})
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${G_COMMAND}
    WORKING_DIRECTORY ${SUITE_ASSET_DIR}
    DEPENDS ${G_DEPENDS}
    COMMENT "Generating ${name}"
    VERBATIM)
  add_custom_target(asset_${name} DEPENDS ${outputs})
  # The files themselves, so a resource that embeds them is compiled again when they change.
  set_property(TARGET asset_${name} PROPERTY SUITE_ASSET_FILES "${outputs}")
endfunction()

# Convenience wrappers over assets/gen.py (assets/README.md lists the kinds and options).
set(SUITE_ASSET_GENERATOR ${SUITE_ASSET_SCRIPTS}/gen.py ${SUITE_ASSET_SCRIPTS}/assetlib.py)

# suite_asset(NAME OUTPUT file KIND strip|buttons|bitmap|tga|gif|voice|tone|icon|cursor ARGS ...)
# Writes one file into SUITE_ASSET_DIR; creates the target asset_NAME.
function(suite_asset name)
  cmake_parse_arguments(A "" "OUTPUT;KIND" "ARGS" ${ARGN})
  if(TARGET asset_${name})
    return()
  endif()
  suite_generate(${name} OUTPUTS ${A_OUTPUT}
    COMMAND ${SUITE_PYTHON} ${SUITE_ASSET_SCRIPTS}/gen.py ${A_KIND} --out ${SUITE_ASSET_DIR}/${A_OUTPUT} ${A_ARGS}
    DEPENDS ${SUITE_ASSET_GENERATOR})
endfunction()

# suite_asset_batch(NAME MANIFEST file [OUTDIR dir] [OUTPUTS names...])
# Runs every line 'KIND OUTNAME options...' of the manifest in one parallel gen.py call, into
# SUITE_ASSET_DIR (or SUITE_ASSET_DIR/OUTDIR). Without OUTPUTS the output names are read from
# the manifest at configure time, and an edit of the manifest configures again. Creates the
# target asset_NAME and sets NAME_OUTPUTS (absolute paths) in the caller's scope.
function(suite_asset_batch name)
  cmake_parse_arguments(B "" "MANIFEST;OUTDIR" "OUTPUTS" ${ARGN})
  get_filename_component(manifest ${B_MANIFEST} ABSOLUTE)
  set(outdir ${SUITE_ASSET_DIR})
  set(prefix "")
  if(B_OUTDIR)
    set(outdir ${SUITE_ASSET_DIR}/${B_OUTDIR})
    set(prefix "${B_OUTDIR}/")
    file(MAKE_DIRECTORY ${outdir})
  endif()
  set(names ${B_OUTPUTS})
  if(NOT names)
    execute_process(
      COMMAND ${SUITE_PYTHON} ${SUITE_ASSET_SCRIPTS}/gen.py batch --manifest ${manifest} --list
      OUTPUT_VARIABLE listed
      ERROR_VARIABLE list_error
      RESULT_VARIABLE list_result)
    if(NOT list_result EQUAL 0)
      message(FATAL_ERROR "asset manifest ${manifest}: ${list_error}")
    endif()
    string(REPLACE "\n" ";" names "${listed}")
    list(FILTER names EXCLUDE REGEX "^$")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  endif()
  set(outputs)
  set(relative)
  foreach(n ${names})
    list(APPEND outputs ${outdir}/${n})
    list(APPEND relative ${prefix}${n})
  endforeach()
  suite_generate(${name} OUTPUTS ${relative}
    COMMAND ${SUITE_PYTHON} ${SUITE_ASSET_SCRIPTS}/gen.py batch --manifest ${manifest} --outdir ${outdir}
    DEPENDS ${manifest} ${SUITE_ASSET_GENERATOR})
  set(${name}_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()

# suite_add_resources(TARGET rcfile [DEPENDS asset targets...] [INCLUDES dirs...])
# The resource script is UTF-8; it is converted to code page 936 with a code_page pragma first,
# because neither windres nor wrc reads UTF-8 scripts.
function(suite_add_resources target rcfile)
  cmake_parse_arguments(R "" "" "DEPENDS;INCLUDES" ${ARGN})
  get_filename_component(rc_abs ${rcfile} ABSOLUTE)
  get_filename_component(rc_name ${rcfile} NAME_WE)
  get_filename_component(rc_dir ${rc_abs} DIRECTORY)
  set(gbk ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}.gbk.rc)
  set(includes -I${rc_dir} -I${SUITE_ASSET_DIR} -I${CMAKE_CURRENT_BINARY_DIR})
  foreach(dir ${R_INCLUDES})
    get_filename_component(dir_abs ${dir} ABSOLUTE)
    list(APPEND includes -I${dir_abs})
  endforeach()
  set(asset_targets)
  foreach(d ${R_DEPENDS})
    if(TARGET ${d})
      list(APPEND asset_targets ${d})
    elseif(TARGET asset_${d})
      list(APPEND asset_targets asset_${d})
    endif()
  endforeach()
  # A target alone orders the build but does not make the resource stale: depend on the generated
  # files, and on the headers beside the script (the resource ids), which it includes.
  set(asset_files)
  foreach(t ${asset_targets})
    get_property(files TARGET ${t} PROPERTY SUITE_ASSET_FILES)
    list(APPEND asset_files ${files})
  endforeach()
  file(GLOB rc_headers ${rc_dir}/*.h)
  add_custom_command(OUTPUT ${gbk}
    COMMAND ${SUITE_PYTHON} ${SUITE_ASSET_SCRIPTS}/rc936.py ${rc_abs} ${gbk}
    DEPENDS ${rc_abs} ${SUITE_ASSET_SCRIPTS}/rc936.py
    VERBATIM)
  if(SUITE_WINDOWS)
    set(obj ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}.res.o)
    add_custom_command(OUTPUT ${obj}
      COMMAND ${CMAKE_RC_COMPILER} -c 936 ${includes} -O coff -i ${gbk} -o ${obj}
      DEPENDS ${gbk} ${asset_targets} ${asset_files} ${rc_headers}
      VERBATIM)
  else()
    set(obj ${CMAKE_CURRENT_BINARY_DIR}/${target}_${rc_name}.res)
    add_custom_command(OUTPUT ${obj}
      COMMAND wrc --nostdinc -I/usr/include/wine/wine/windows ${includes} -o ${obj} ${gbk}
      DEPENDS ${gbk} ${asset_targets} ${asset_files} ${rc_headers}
      VERBATIM)
  endif()
  add_custom_target(${target}_res_${rc_name} DEPENDS ${obj})
  add_dependencies(${target} ${target}_res_${rc_name})
  if(asset_targets)
    add_dependencies(${target}_res_${rc_name} ${asset_targets})
  endif()
  target_link_libraries(${target} PRIVATE ${obj})
endfunction()

# suite_hostile_gifs(NAME GOOD file OUTDIR dir)
# Writes the damaged and hostile variants of a good GIF (assets/hostile_gifs.py) into
# SUITE_ASSET_DIR/dir as hostile_KIND.gif; creates the target asset_NAME and sets NAME_KINDS (the
# kinds) in the caller's scope. GOOD and OUTDIR are relative to SUITE_ASSET_DIR.
function(suite_hostile_gifs name)
  cmake_parse_arguments(H "" "GOOD;OUTDIR" "" ${ARGN})
  set(kinds truncated_half truncated_tail header_only huge_screen zero_screen table_cut bad_lzw noise
    no_colour_table many_extensions empty text)
  set(outputs)
  foreach(kind ${kinds})
    list(APPEND outputs ${H_OUTDIR}/hostile_${kind}.gif)
  endforeach()
  suite_generate(${name} OUTPUTS ${outputs}
    COMMAND ${SUITE_PYTHON} ${SUITE_ASSET_SCRIPTS}/hostile_gifs.py ${SUITE_ASSET_DIR}/${H_GOOD}
      ${SUITE_ASSET_DIR}/${H_OUTDIR}
    DEPENDS ${SUITE_ASSET_SCRIPTS}/hostile_gifs.py ${SUITE_ASSET_DIR}/${H_GOOD})
  set(${name}_KINDS ${kinds} PARENT_SCOPE)
endfunction()
