# Checks the quoted includes of one layer's files against the two include rules (DESIGN.md §1):
#   layer rule:    a layer includes only itself and the layers below it;
#   internal rule: a header in an internal/ folder is included only from its own layer (and that layer's
#                  tests).
# Run by the build (cmake/layers.cmake): cmake -DLAYER=<name> -DSEES=<layers below, comma-separated>
#   -DLAYERS=<every layer, comma-separated> -DFILES=<file listing the files> -DFOLDER=<the files' folder>
#   -DSOURCE_DIR=<repository>
#   -DSTAMP=<file touched on success> -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" SEES "${SEES}")
string(REPLACE "," ";" LAYERS "${LAYERS}")
file(STRINGS ${FILES} files)
set(problems "")
# The layer may be a folder inside a layer (game/rules): then it includes only itself and SEES.
string(REGEX MATCH "^[^/]+" owner_top "${LAYER}")
# The tests checked are those of one folder of tests/ (tests/e2e checks as the framework); they include
# their own folder's helpers. A layer's own tests are in tests/<layer with _ for />.
if(FOLDER MATCHES "^tests/([^/]+)")
  set(tests_folder ${CMAKE_MATCH_1})
else()
  string(REPLACE "/" "_" tests_folder "${LAYER}")
endif()
foreach(file IN LISTS files)
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(FIND "${header}" "${LAYER}/" own_at)
    if(own_at EQUAL 0)
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" top "${header}")
    if(top STREQUAL "tests")
      string(REGEX REPLACE "^tests/([^/]+)/.*" "\\1" part "${header}")
      if(NOT part STREQUAL "support" AND NOT part STREQUAL tests_folder AND NOT part IN_LIST SEES)
        string(APPEND problems "\n  ${shown}: #include \"${header}\": layer rule: the tests of ${LAYER}/ "
                               "include only tests/support and the tests of ${LAYER}/ and the layers below it")
      endif()
      continue()
    endif()
    if(NOT top IN_LIST LAYERS)
      continue()
    endif()
    if(NOT top IN_LIST SEES AND (NOT top STREQUAL owner_top OR NOT owner_top STREQUAL LAYER))
      if(SEES)
        string(REPLACE ";" ", " below "${SEES}")
      else()
        set(below "nothing")
      endif()
      string(APPEND problems "\n  ${shown}: #include \"${header}\": layer rule: ${LAYER}/ may include only "
                             "itself and the layers below it (${below}); dependencies point down")
    elseif(NOT top STREQUAL owner_top AND header MATCHES "/internal/")
      string(APPEND problems "\n  ${shown}: #include \"${header}\": internal rule: a header in an internal/ "
                             "folder is for its own layer (${top}/); include the part's public headers")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that break the layer walls (DESIGN.md §1):${problems}")
endif()
file(TOUCH ${STAMP})
