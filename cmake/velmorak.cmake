# Small helpers shared by the folders' CMakeLists.

# velmorak_library(<name> SOURCES ... [DEPS ...])
# One library per folder under src/, static unless BUILD_SHARED_LIBS is on
# (the sanitizer test build); headers are included as "<folder>/<file>.h"
# from the src/ root.
function(velmorak_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# velmorak_test(<name> SOURCES ... [DEPS ...] [GUI])
# A GoogleTest executable registered with CTest. GUI tests open windows and
# carry the CTest label "gui"; they skip themselves when DISPLAY is unset.
# Every test program knows the source tree's test data folder from the build
# (tests/ortak/veri.h); VELMORAK_TEST_DATA and VELMORAK_DXF_SAMPLES in the
# environment name other folders. Each waits for the background threads its
# tests started before it ends (tests/ortak/arka_bekle.cpp).
set(VELMORAK_EKRAN_SERITLERI 4 CACHE STRING "Lanes of window tests, each on its own X display")
# Every window test runs a second time in English ("en:" entries): the check
# at the Tk door judges each text its windows show (tests/ortak/ingilizce_kapi.cpp).
# These runs have lanes of their own, numbered after the Turkish ones.
set(VELMORAK_INGILIZCE_SERITLERI 4 CACHE STRING "Lanes of the window tests' English runs (0: no English runs)")
function(velmorak_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET velmorak_arka_bekle)
    add_library(velmorak_arka_bekle OBJECT ${PROJECT_SOURCE_DIR}/tests/ortak/arka_bekle.cpp)
    target_link_libraries(velmorak_arka_bekle PRIVATE core GTest::gtest)
  endif()
  if(ARG_GUI AND NOT TARGET velmorak_ingilizce_kapi)
    add_library(velmorak_ingilizce_kapi OBJECT ${PROJECT_SOURCE_DIR}/tests/ortak/ingilizce_kapi.cpp)
    target_link_libraries(velmorak_ingilizce_kapi PRIVATE ui tk core GTest::gtest)
    target_compile_definitions(velmorak_ingilizce_kapi PRIVATE
      VELMORAK_INGILIZCE_BEKLEYEN="${PROJECT_SOURCE_DIR}/tests/ortak/ingilizce_bekleyen.txt")
  endif()
  if(ARG_GUI)
    # its own main: the English run's verdict is what the door saw
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:velmorak_arka_bekle> $<TARGET_OBJECTS:velmorak_ingilizce_kapi>)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ui tk core GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES} $<TARGET_OBJECTS:velmorak_arka_bekle>)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} core GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VELMORAK_TEST_VERISI="${PROJECT_SOURCE_DIR}/tests/data")
  set(labels unit)
  if(ARG_GUI)
    set(labels gui)
  endif()
  # A window of one test can take the keyboard focus or a grab from
  # another's, so window tests never share a display at once: each program
  # belongs to one of VELMORAK_EKRAN_SERITLERI lanes (in turn), a lane runs
  # one test at a time on its own display (tests/ortak/ekranda_calistir.sh)
  # and the lanes and the unit tests run beside each other.
  set(props LABELS "${labels}")
  if(ARG_GUI)
    get_property(sira GLOBAL PROPERTY VELMORAK_PENCERE_TESTLERI)
    if(NOT sira)
      set(sira 0)
    endif()
    math(EXPR serit "${sira} % ${VELMORAK_EKRAN_SERITLERI}")
    math(EXPR sira "${sira} + 1")
    set_property(GLOBAL PROPERTY VELMORAK_PENCERE_TESTLERI ${sira})
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "${PROJECT_SOURCE_DIR}/tests/ortak/ekranda_calistir.sh;${serit}")
    list(APPEND props RESOURCE_LOCK x_ekrani_${serit})
  endif()
  # The tests are listed when ctest starts, one program after another: a
  # sanitizer build on a busy machine takes far longer than the 5 s given by
  # default to list them, and a program that is cut short then fails the
  # whole run. Listing waits as long as a test may run.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 600
    PROPERTIES ${props})
  if(ARG_GUI AND VELMORAK_INGILIZCE_SERITLERI GREATER 0)
    math(EXPR en_serit "${VELMORAK_EKRAN_SERITLERI} + (${sira} - 1) % ${VELMORAK_INGILIZCE_SERITLERI}")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 600
      TEST_PREFIX "en:"
      EXTRA_ARGS --velmorak-dil=en --velmorak-serit=${en_serit}
      # One value a property: the discovery script flattens the list, so a
      # value holding ";" would be split into names and take the lane's
      # lock with it (the English runs would share their displays at once).
      PROPERTIES LABELS gui RESOURCE_LOCK x_ekrani_${en_serit})
  endif()
endfunction()

# velmorak_bench(<name> SOURCES ... [DEPS ...]): built, never run by ctest.
function(velmorak_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VELMORAK_TEST_VERISI="${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# Sets ctest's own environment, which every test inherits (a per-test
# ENVIRONMENT list does not survive test discovery).
function(velmorak_test_ortami)
  set(f ${PROJECT_BINARY_DIR}/velmorak_test_ortami.cmake)
  file(WRITE ${f}
    # No OpenCL platform is seen by the tests except where one asks for it:
    # the processor platform (pocl) started from a thread that then ends
    # upsets AddressSanitizer's thread teardown.
    "set(ENV{OCL_ICD_VENDORS} \"${PROJECT_BINARY_DIR}/opencl_yok\")\n")
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/opencl_yok)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${f})
endfunction()
