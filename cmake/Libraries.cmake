# Everything comes from Debian packages (tools/packages.txt); nothing is vendored.
find_package(PkgConfig REQUIRED)

# Makes bramble::NAME from pkg-config modules. It carries no compiler flags, so that every target can share one
# precompiled header.
function(bramble_find_libraries name)
    pkg_check_modules(${name} QUIET REQUIRED ${ARGN})
    add_library(bramble::${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(bramble::${name} INTERFACE ${${name}_INCLUDE_DIRS})
    target_link_libraries(bramble::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

bramble_find_libraries(core_libraries fmt icu-uc icu-i18n openssl zlib)
bramble_find_libraries(stage_libraries sdl2 SDL2_image SDL2_mixer glesv2 freetype2 pugixml libcurl imgui stb)
if(BRAMBLE_TESTS)
    bramble_find_libraries(test_libraries gmock gtest)
endif()
