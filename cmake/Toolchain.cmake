set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# A fused multiply-add rounds differently, and a replay must give the same result on every processor.
add_compile_options(-ffp-contract=off)
# Records and option structs are filled with designated initialisers that name only what differs from the default.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)

# The layers are archives, linked into each program. Sanitised code is so large that sixty programs which each carry
# every layer fill tens of gigabytes of disk, so a sanitised build makes the layers shared libraries that the programs load.
set(BRAMBLE_LIBRARY_KIND STATIC)
if(BRAMBLE_SANITIZE)
    add_compile_options(-fsanitize=${BRAMBLE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${BRAMBLE_SANITIZE})
    set(BRAMBLE_LIBRARY_KIND SHARED)
    set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")
    # Every object, the precompiled headers' too, is built alike, so that each program can use the one header.
    add_compile_options(-fPIC)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
else()
    add_compile_options(-fpch-preprocess)
    # GCC 12 reports overlaps and overruns inside std::string and std::vector that cannot happen.
    add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()

find_program(BRAMBLE_CCACHE ccache)
if(BRAMBLE_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${BRAMBLE_CCACHE})
endif()

find_program(BRAMBLE_MOLD mold)
if(BRAMBLE_MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()
