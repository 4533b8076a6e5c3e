# Shared compile settings. Debug builds without optimisation keep CI's clean build short.
function(app_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  if(MSVC)
    target_compile_options(${target} PRIVATE /W3 /utf-8 /await:strict)
  endif()
endfunction()

# app_headers_only(<target> <imported>): compiles <target> against the headers of a library it
# opens at run time instead of linking (see utils/runtime_library.h).
function(app_headers_only target imported)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  # Without its -D_REENTRANT (libmpv's pkg-config flags; the headers do not depend on it): a define
  # the layers' shared precompiled header was built without would make GCC refuse that header.
  target_compile_options(${target} PRIVATE
    "$<FILTER:$<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>,EXCLUDE,^-D_REENTRANT$>")
endfunction()

# Precompiled headers for the heavy Qt and library headers, shared by the app libraries and tests.
set(APP_PCH_HEADERS
  <QtCore/QtCore>
  <QtNetwork/QtNetwork>
  <QtQml/QtQml>
  <QCoro/QCoroTask>
  <models/nlohmann_json.h>)

# app_add_fuzz(<name> SOURCES ... [LIBS ...]): one libFuzzer target, listed in the "fuzz" target
# and run by scripts/fuzz.sh over fuzz/corpus/<name>.
function(app_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  app_target_defaults(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_property(GLOBAL APPEND PROPERTY APP_FUZZ_TARGETS ${name})
endfunction()

# Sources named in cmake/unity_skip.txt are compiled alone in every folder that builds a target
# (source properties belong to a folder: tests' targets are made in their area folders).
function(app_apply_unity_skips)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity_skip.txt lines)
  set(files)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    list(APPEND files ${PROJECT_SOURCE_DIR}/${line})
  endforeach()
  set(dirs ${PROJECT_SOURCE_DIR})
  set(queue ${PROJECT_SOURCE_DIR})
  while(queue)
    list(POP_FRONT queue dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    list(APPEND queue ${subdirs})
  endwhile()
  if(files)
    set_source_files_properties(${files} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
