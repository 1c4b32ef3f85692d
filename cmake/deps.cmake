# Every outside library the build links, found once here.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(TK REQUIRED IMPORTED_TARGET tk8.6)
find_package(spdlog REQUIRED)
pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
# libzip's CMake package names tools from other packages: use pkg-config.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(pugixml REQUIRED)
find_package(OpenSSL REQUIRED)
# Text outlines of DXF text entities.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
if(VELMORAK_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELMORAK_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Icons, brand pictures and window pictures are drawn with cairo.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# Window capture, the screen's monitors and their work areas (X11).
pkg_check_modules(XPENCERE REQUIRED IMPORTED_TARGET x11 xrandr)
# The quote PDF (cairo + pango), its preview (poppler-cpp) and printing (CUPS).
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo-pdf cairo-png)
pkg_check_modules(POPPLER_CPP REQUIRED IMPORTED_TARGET poppler-cpp)
find_package(Cups REQUIRED)
# Raster screening of the nesting search: single-precision FFTs.
pkg_check_modules(FFTW3F REQUIRED IMPORTED_TARGET fftw3f)
# The version check of the new-version notice (HTTPS with certificate checks).
find_package(CURL REQUIRED)
# The phone web server (cpp-httplib, Debian's compiled library: its flags come
# through pkg-config so the header and the library agree), its QR code and
# pictures (qrencode, zlib).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
find_package(ZLIB REQUIRED)
