# The layer walls (DESIGN.md §1). Each layer is a static library (an interface library while it has no
# sources) that sees only the include roots of itself and the layers below it: an include root is a folder of
# the build that holds a link to one folder of the repository and nothing else. Before a layer compiles, a
# check of its includes names the rule that an include breaks (cmake/check_includes.cmake).
#
# What a new file follows:
#  - It includes only its own layer and the layers below it: engine < framework < sdk < app < game < screens
#    < features < desktop (sdk/game, the SDK's game-side wrappers, is a library of its own above game).
#  - A header in an internal/ folder is for its own layer (and that layer's tests); the layers above include
#    the part's public headers.
#  - SDL, SQLite, OpenSSL and the HTTP library are included inside engine/ only.
#  - tests/<layer>/ is the program <layer>_tests, linked with that layer alone: it includes tests/support (which
#    stands on the engine alone), its own folder and the test folders of the layers below. A test that runs
#    the program's whole launch (desktop::InstallGameLaunch, the game's panels) is in tests/desktop; tests/e2e
#    runs the built program as a child and sees the framework.
#  - Warnings are errors, -Wshadow and -Woverloaded-virtual included: no parameter or local takes the name of a
#    member (a base class's private one too) or of an outer local or parameter.
#  - A component names its template fields once, ENGINE_FIELDS(...) in its class; that list registers them
#    and remaps them in a clone, so no copy constructor or OnCloned repeats them.
#  - What lives as long as a run belongs to the App (a service of it), not to a static.
#  - Changed C++ files are formatted with the repository's .clang-format (scripts/test checks them).
set(SOLITAIRE_LAYERS engine framework sdk app game screens features desktop)
set(SOLITAIRE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include_roots)

# The include root that holds only the repository's folder `folder`.
function(solitaire_include_root folder out)
  set(root ${SOLITAIRE_INCLUDE_ROOTS}/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Checks the includes of every header and source under the repository's folder `folder` but the folders
# given after it (sub-folders that are libraries of their own), as code of `layer`, before `target` compiles.
function(solitaire_check_includes target layer folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(own IN LISTS ARGN)
    list(FILTER files EXCLUDE REGEX "^${own}/")
  endforeach()
  get_property(sees GLOBAL PROPERTY SOLITAIRE_SEES_${layer})
  set(dir ${CMAKE_BINARY_DIR}/include_check)
  string(REPLACE ";" "\n" listed "${files}")
  file(CONFIGURE OUTPUT ${dir}/${target}.files CONTENT "${listed}\n")
  string(REPLACE ";" "," sees "${sees}")
  string(REPLACE ";" "," layers "${SOLITAIRE_LAYERS}")
  add_custom_command(OUTPUT ${dir}/${target}.stamp
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DSEES=${sees} -DLAYERS=${layers} -DFILES=${dir}/${target}.files
            -DFOLDER=${folder} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${dir}/${target}.stamp
            -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    DEPENDS ${files} ${dir}/${target}.files ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
    COMMENT "Checking the includes of ${folder}/" VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${dir}/${target}.stamp)
  add_dependencies(${target} ${target}_includes)
endfunction()

# solitaire_layer(name [LAYERS below...] [PUBLIC libs...] [PRIVATE libs...] [EXCLUDE file...])
# The library of the folder `name`: every .cpp under it but the EXCLUDE ones (relative to the folder) and
# those of sub-folders that are libraries of their own (with their own CMakeLists.txt). It links the layers it
# stands on and, for third-party libraries, PRIVATE unless their types are part of the layer's own headers.
function(solitaire_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LAYERS;PUBLIC;PRIVATE;EXCLUDE")
  set(sees ${arg_LAYERS})
  foreach(below IN LISTS arg_LAYERS)
    get_property(more GLOBAL PROPERTY SOLITAIRE_SEES_${below})
    list(APPEND sees ${more})
  endforeach()
  list(REMOVE_DUPLICATES sees)
  set_property(GLOBAL PROPERTY SOLITAIRE_SEES_${name} ${sees})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${name}/${excluded})
  endforeach()
  file(GLOB_RECURSE own_libraries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*/CMakeLists.txt)
  set(own_folders "")
  foreach(list_file IN LISTS own_libraries)
    get_filename_component(folder ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
    list(APPEND own_folders ${folder})
  endforeach()
  solitaire_include_root(${name} root)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${arg_LAYERS} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    solitaire_check_includes(${name} ${name} ${name} ${own_folders})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${arg_LAYERS} ${arg_PUBLIC})
  endif()
endfunction()
