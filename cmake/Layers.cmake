# The layers of docs/architecture.md as targets. Link the highest one you need:
#
#   bramble_foundation < bramble_proto < bramble_rules < bramble_game
#                                        bramble_stage <
#
# The stage and the screens are linked as plain objects, because their components register themselves by name and an
# archive would drop those that only a view asset mentions. A shared library keeps every object, so where the layers are
# shared (Toolchain.cmake), those two are shared libraries as well.

include_directories(${PROJECT_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)

set(empty_source ${CMAKE_BINARY_DIR}/Empty.cpp)
file(CONFIGURE OUTPUT ${empty_source} CONTENT "")

function(bramble_precompiled_header name header)
    add_library(${name} OBJECT ${empty_source})
    target_precompile_headers(${name} PRIVATE ${header})
    target_link_libraries(${name} PRIVATE bramble::core_libraries)
endfunction()

bramble_precompiled_header(bramble_standard_pch ${PROJECT_SOURCE_DIR}/cmake/StandardPch.h)
bramble_precompiled_header(bramble_game_pch ${PROJECT_SOURCE_DIR}/cmake/GamePch.h)
add_dependencies(bramble_game_pch bramble_proto_headers)

add_library(bramble_rules ${BRAMBLE_LIBRARY_KIND} ${empty_source})
target_link_libraries(bramble_rules PUBLIC bramble_proto)

if(BRAMBLE_LIBRARY_KIND STREQUAL SHARED)
    set(object_layer_kind SHARED ${empty_source})
    set(object_layer_scope PUBLIC)
else()
    set(object_layer_kind INTERFACE)
    set(object_layer_scope INTERFACE)
endif()

add_library(bramble_stage ${object_layer_kind})
target_link_libraries(bramble_stage ${object_layer_scope} bramble_system bramble::stage_libraries)

add_library(bramble_game ${object_layer_kind})
target_link_libraries(bramble_game ${object_layer_scope} bramble_stage bramble_rules)

# Compiles the sources given after `pch` into `layer`.
function(bramble_add_to_layer layer name pch)
    add_library(${name} OBJECT ${empty_source} ${ARGN})
    target_precompile_headers(${name} REUSE_FROM ${pch})
    if(NOT layer STREQUAL bramble_rules)
        target_link_libraries(${name} PRIVATE bramble::stage_libraries)
    endif()
    get_target_property(kind ${layer} TYPE)
    if(kind STREQUAL INTERFACE_LIBRARY)
        target_sources(${layer} INTERFACE $<TARGET_OBJECTS:${name}>)
    else()
        target_sources(${layer} PRIVATE $<TARGET_OBJECTS:${name}>)
    endif()
endfunction()

# Lists the sources below the current folder, those under screens/ apart from the others.
function(bramble_split_sources folder others screens)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${folder}/*.cpp)
    file(GLOB_RECURSE on_screen CONFIGURE_DEPENDS ${folder}/screens/*.cpp)
    list(REMOVE_ITEM all ${on_screen} "")
    set(${others} ${all} PARENT_SCOPE)
    set(${screens} ${on_screen} PARENT_SCOPE)
endfunction()

# A feature: its rules, and in screens/ what shows them.
function(bramble_feature name)
    bramble_split_sources(${CMAKE_CURRENT_SOURCE_DIR} rules screens)
    bramble_add_to_layer(bramble_rules ${name}_rules bramble_game_pch ${rules})
    if(screens)
        bramble_add_to_layer(bramble_game ${name}_screens bramble_game_pch ${screens})
    endif()
endfunction()

# A folder that is all screens.
function(bramble_screens name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    bramble_add_to_layer(bramble_game ${name}_screens bramble_game_pch ${sources})
endfunction()

# A program of the whole game, with its assets beside it.
function(bramble_game_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE bramble_game)
    add_dependencies(${name} bramble_data)
endfunction()

# Everything that the build puts in share/bramble. Each compiler of assets adds its own target to this one.
add_custom_target(bramble_data)

function(bramble_add_subdirectory folder)
    file(GLOB lists CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
    if(lists)
        add_subdirectory(${folder})
    endif()
endfunction()

function(bramble_add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
