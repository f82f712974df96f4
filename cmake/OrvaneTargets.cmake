# Shared flags and one-line helpers for the project's own targets.

add_library(orvane_flags INTERFACE)
target_compile_options(orvane_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wconversion -Wno-sign-conversion -Wno-missing-field-initializers
    -Wnon-virtual-dtor -Woverloaded-virtual -Werror
    # No fused multiply-add: results must match the saved games bit for bit.
    -ffp-contract=off)
target_include_directories(orvane_flags INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports a -Wrestrict overlap inside std::string's operator+ that cannot happen
    # (GCC bug 105329); it would otherwise fail optimised builds of plain "x" + text.
    target_compile_options(orvane_flags INTERFACE -Wno-restrict)
endif()
if(ORVANE_SANITIZE)
    target_compile_options(orvane_flags INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
        # The sanitizers' instrumentation makes GCC report uninitialised reads inside the
        # standard library (std::function in std::regex) that do not exist.
        -Wno-maybe-uninitialized)
    target_link_options(orvane_flags INTERFACE -fsanitize=address,undefined)
    # The libraries run at -O1 under the sanitizers (fast enough for the scenario tests); as a
    # build flag rather than a target option, so a test target's own -O0 below comes after it.
    string(APPEND CMAKE_CXX_FLAGS " -O1")
    string(APPEND CMAKE_C_FLAGS " -O1")
endif()

# orvane_add_library(name SOURCES ... DEPS ... [PRIVATE_DEPS ...])
function(orvane_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC orvane_flags ${ARG_DEPS})
    if(ARG_PRIVATE_DEPS)
        target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
    endif()
endfunction()

# orvane_add_test(name SOURCES ... DEPS ... [LABEL unit|scenario])
function(orvane_add_test name)
    if(NOT ORVANE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_LABEL)
        set(ARG_LABEL unit)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvane_flags ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # The libraries under test keep the build's optimisation; the test code itself gains
    # nothing from it and compiles in about half the time at -O1 (-O0 under the sanitizers).
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>
        $<$<BOOL:${ORVANE_SANITIZE}>:-O0>)
    add_test(NAME ${name} COMMAND ${name})
    # Each build tree gets a temporary folder of its own, so two builds' tests running at once
    # (the two presets, or two checkouts on one machine) never share fixed file names.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-tmp)
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 600
        ENVIRONMENT "TMPDIR=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# orvane_add_benchmark(name SOURCES ... DEPS ...)
function(orvane_add_benchmark name)
    if(NOT ORVANE_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE orvane_flags ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
