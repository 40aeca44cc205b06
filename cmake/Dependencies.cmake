# Every dependency is a Debian package; scripts/setup installs them. Nothing is downloaded here.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(OpenGL REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship plain libraries and headers without a CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(glacivar_recast INTERFACE)
target_include_directories(glacivar_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(glacivar_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY}
                                                ${RECAST_LIBRARY})

add_library(glacivar_bullet INTERFACE)
target_link_libraries(glacivar_bullet INTERFACE PkgConfig::BULLET)

# stb is header-only for us: one translation unit per library defines the implementation.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(glacivar_stb INTERFACE)
target_include_directories(glacivar_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

# Text shaping for the scripts that join, reorder or stack (Arabic, Devanagari, Thai).
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
add_library(glacivar_harfbuzz INTERFACE)
target_link_libraries(glacivar_harfbuzz INTERFACE PkgConfig::HARFBUZZ)
