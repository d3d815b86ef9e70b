# vemblo_library(NAME [DEPS lib...] [PRIVATE_DEPS lib...]): a static library
# made of every .cpp in the calling folder, with src/ on its include path.
# DEPS are what its headers need too; PRIVATE_DEPS only its .cpp files.
function(vemblo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# vemblo_test_folder(FOLDER [DEPS lib...] [PCH header...]): one GoogleTest
# executable made of every .cpp in tests/FOLDER, run from the repository root
# so that fixtures are found as tests/data/...
function(vemblo_test_folder folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PCH" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} vemblo_testsupport GTest::gtest_main GTest::gmock)
  # GoogleTest's headers are the bulk of every test file's compile: built
  # once, in the test support library, and reused by every test executable
  # (PCH: a folder whose flags differ builds its own).
  if(ARG_PCH)
    target_precompile_headers(${target} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${target} REUSE_FROM vemblo_testsupport)
  endif()
  # The program runs as a few shards (GoogleTest's own sharding), not as a
  # process per test case: a sanitized process takes longer to start and end
  # than most cases take to run, and one process per case cost the suite
  # several times its work. A failing shard prints the failing cases' names;
  # one case alone is `tests/test_<folder> --gtest_filter=<Suite.Case>`.
  foreach(shard RANGE 1 ${VEMBLO_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${target}/${shard} COMMAND ${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(${target}/${shard} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=${VEMBLO_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
