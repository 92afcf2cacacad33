# The real dependencies, all from Debian packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenCASCADE REQUIRED CONFIG)
pkg_check_modules(OSMESA REQUIRED IMPORTED_TARGET osmesa)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(Iconv REQUIRED)

if(QZ_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(QZ_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# OpenGL comes from OSMesa alone: libGL next to it makes GLU quadrics draw
# nothing. GLU is not linked here but built into QzGL (platform/CMakeLists.txt
# says why); code that calls GLU links QzGL.
add_library(QzOpenGL INTERFACE)
target_link_libraries(QzOpenGL INTERFACE PkgConfig::OSMESA)
target_include_directories(QzOpenGL INTERFACE ${GLU_INCLUDE_DIRS})

# The Open CASCADE toolkits the modelling code uses (never TKOpenGl). Its
# headers are outside code: their warnings are not ours.
add_library(QzOcct INTERFACE)
target_include_directories(QzOcct SYSTEM INTERFACE ${OpenCASCADE_INCLUDE_DIR})
target_link_libraries(QzOcct INTERFACE
  TKernel TKMath TKG2d TKG3d TKGeomBase TKGeomAlgo TKBRep TKTopAlgo TKPrim TKBO TKBool TKOffset TKShHealing TKMesh)
