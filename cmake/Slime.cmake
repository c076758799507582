# Shared build settings for the project's own targets.

if(SLIME_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# gcov counts for scripts/reach. Every target but the engine's libraries is instrumented,
# at -O0: from -O1 on GCC inlines or drops small functions (accessors, lambdas, empty
# destructors) before it instruments them, and they would vanish from the report. The app
# and the tests are instrumented too, so the copy of a header's inline function that the
# linker keeps always counts. The engine keeps the release optimisation: self-play spends
# most of its time there, and the report leaves the engine out.
option(SLIME_COVERAGE "Instrument everything above the engine for gcov" OFF)
if(SLIME_COVERAGE)
    add_compile_options("$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:SLIME_FOLDER>,engine>>:--coverage;-O0>")
    add_link_options(--coverage)
endif()

# The fuzz build (clang's libFuzzer): every library gets the coverage the fuzzer steers by and
# the sanitizers that turn a fault into a crash; the targets of tests/fuzz add libFuzzer's
# driver. Bounds checks of the standard containers stop a read past the end that ASan cannot
# see (inside a vector's spare capacity).
if(SLIME_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "slime: SLIME_FUZZ needs clang (libFuzzer), not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    # Without the function-type check: clang 14 cannot emit its prologue data together with the
    # coverage counters in a coroutine ("cannot represent a difference across sections").
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

function(slime_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # GCC's warnings gate the code (every other preset builds with GCC): a warning only clang
        # gives stays a warning in the fuzz build, so it cannot stop that build. These three flag
        # deliberate forms (a component's Update beside the base's overloads, overrides written
        # without the word, a forward declaration as class of a struct) and are left out.
        target_compile_options(${target} PRIVATE -Wno-error -Wno-overloaded-virtual
                               -Wno-inconsistent-missing-override -Wno-mismatched-tags)
    endif()
endfunction()

# Include roots, one per layer folder (each game sub-folder is one): <build>/include-roots/<folder>/<folder> links to the
# source folder, so `#include "engine/..."` resolves through the root of `engine` only. A
# library gets its own folder's root PUBLIC and every other root through what it links, so
# a header of a layer above the ones it links is not found and the build fails. (The source
# root itself is never an include folder: with it every header would be reachable.)
set(SLIME_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# slime_include_root(FOLDER OUT): makes the root of a layer folder and sets OUT to it; the root
# of game/flow is <roots>/game_flow, holding game/flow only.
function(slime_include_root folder out)
    string(REPLACE "/" "_" root_name "${folder}")
    set(root ${SLIME_INCLUDE_ROOTS}/${root_name})
    if(NOT IS_SYMLINK ${root}/${folder})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# The layer folder of the current CMakeLists.txt: the top folder (engine, framework, tests,
# tools...), or for the game its sub-folder (game/base, game/flow...), each a layer of its own.
function(slime_current_folder out)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" folder "${rel}")
    if(folder STREQUAL "" OR folder STREQUAL "..")
        message(FATAL_ERROR "slime: ${CMAKE_CURRENT_SOURCE_DIR} is not inside a top folder of the project")
    endif()
    if(folder STREQUAL "game")
        string(REGEX MATCH "^game/[^/]+" folder "${rel}")
        if(NOT folder)
            message(FATAL_ERROR "slime: the game's libraries live in its sub-folders, not in game/ itself")
        endif()
    endif()
    set(${out} ${folder} PARENT_SCOPE)
endfunction()

# The layers from the bottom up; a library of a layer may link only its own layer and those
# below (not tests/ nor tools/). The game's folders are layers of their own, in this order
# (docs/GUIDE.md says what each holds).
set(SLIME_LAYERS engine framework game/base game/data game/save game/services game/common game/player game/stage
    game/collection game/ui game/town game/flow app)

# Fails the configure step when a library of one layer links a library of a higher layer:
# that link would hand it the higher layer's include root. Called once at the end of the
# top CMakeLists.txt, when every library and link is known.
function(slime_check_layers)
    get_property(libraries GLOBAL PROPERTY SLIME_LIBRARIES)
    foreach(name ${libraries})
        get_target_property(folder ${name} SLIME_FOLDER)
        list(FIND SLIME_LAYERS ${folder} rank)
        if(rank EQUAL -1)
            continue()
        endif()
        get_target_property(public ${name} INTERFACE_LINK_LIBRARIES)
        get_target_property(private ${name} LINK_LIBRARIES)
        foreach(dep ${public} ${private})
            if(NOT TARGET ${dep})
                continue()
            endif()
            get_target_property(dep_folder ${dep} SLIME_FOLDER)
            if(NOT dep_folder)
                continue()
            endif()
            list(FIND SLIME_LAYERS ${dep_folder} dep_rank)
            if(dep_rank GREATER rank OR dep_rank EQUAL -1)
                message(FATAL_ERROR "slime: ${name} (${folder}) links ${dep} (${dep_folder}): a layer may link only its own and lower layers")
            endif()
        endforeach()
    endforeach()
endfunction()

# slime_library(NAME SOURCES ... DEPS ...): one library per source folder.
function(slime_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    slime_current_folder(folder)
    slime_include_root(${folder} root)
    if(NOT ARG_SOURCES)
        # Header-only (or not yet written): nothing to compile.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${root})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${root})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        slime_warnings(${name})
    endif()
    set_target_properties(${name} PROPERTIES SLIME_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY SLIME_LIBRARIES ${name})
endfunction()

# slime_executable_root(TARGET): an executable sees its own folder's root, and the rest
# through what it links.
function(slime_executable_root target)
    slime_current_folder(folder)
    slime_include_root(${folder} root)
    target_include_directories(${target} PRIVATE ${root})
endfunction()

# slime_test(NAME SOURCES ... DEPS ...): a GoogleTest executable registered with CTest.
function(slime_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} slime_test_support GTest::gtest GTest::gmock)
    slime_executable_root(${name})
    slime_warnings(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SLIME_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
endfunction()

# slime_fuzz_target(NAME SOURCES ... DEPS ...): a libFuzzer executable fuzz_<NAME>, built by the
# fuzz_targets target; scripts/fuzz runs it on tests/fuzz/corpus/<NAME>.
function(slime_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    slime_executable_root(fuzz_${name})
    slime_warnings(fuzz_${name})
    # The targets are built by clang alone, so its warnings are errors for them.
    target_compile_options(fuzz_${name} PRIVATE -Werror)
    add_dependencies(fuzz_targets fuzz_${name})
endfunction()
