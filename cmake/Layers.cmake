# Every module (one folder of a layer) has an include root of its own, so sources include
# "engine/core/GameObject.h" and a module can reach only the headers of the modules it links: an
# upward include, or one into a sibling module it does not link, fails to compile instead of
# linking by luck of order.
#
# A module's public face is its folder less internal/: the root links the folder's headers and
# sub-folders one by one. Its internals (the headers other modules have no business with) sit in
# FOLDER/internal/, which only the module's own sources see, as "LAYER/FOLDER/internal/X.h",
# through a second root; the interface library lawnshot_LAYER_FOLDER_internal hands that root to
# the module's tests and benchmarks.

# lawnshot_module(LAYER FOLDER [DEPS...] [PRIVATE DEPS...]): static library lawnshot_LAYER_FOLDER
# from every .cpp under LAYER/FOLDER/ (FOLDER "." takes the layer's top folder without its
# sub-folders). Libraries after PRIVATE (SDL, GL, Bullet behind a module's sources) lend their
# headers to the module and its internal library only, so a public header that includes one does
# not build in the modules above.
function(lawnshot_module layer folder)
  set(public_deps ${ARGN})
  set(private_deps)
  list(FIND ARGN PRIVATE at)
  if(at GREATER -1)
    list(SUBLIST ARGN 0 ${at} public_deps)
    math(EXPR after "${at} + 1")
    list(SUBLIST ARGN ${after} -1 private_deps)
  endif()
  if(folder STREQUAL ".")
    set(target lawnshot_${layer}_base)
    set(path ${layer})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.cpp)
  else()
    string(REPLACE "/" "_" flat ${folder})
    set(target lawnshot_${layer}_${flat})
    set(path ${layer}/${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.cpp)
  endif()
  file(GLOB public CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.h)
  if(NOT folder STREQUAL ".")
    # The layer's top folder holds its sub-modules, not sub-folders of its own.
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*)
    foreach(entry ${entries})
      if(IS_DIRECTORY ${entry} AND NOT entry STREQUAL ${CMAKE_SOURCE_DIR}/${path}/internal)
        list(APPEND public ${entry})
      endif()
    endforeach()
  endif()
  set(root ${CMAKE_BINARY_DIR}/modules/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${path})
  foreach(entry ${public})
    get_filename_component(name ${entry} NAME)
    file(CREATE_LINK ${entry} ${root}/${path}/${name} SYMBOLIC)
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${public_deps} PRIVATE ${private_deps})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${public_deps} ${private_deps})
  endif()
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${path}/internal)
    set(internal_root ${CMAKE_BINARY_DIR}/modules/${target}_internal)
    file(REMOVE_RECURSE ${internal_root})
    file(MAKE_DIRECTORY ${internal_root}/${path})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path}/internal ${internal_root}/${path}/internal SYMBOLIC)
    target_include_directories(${target} PRIVATE ${internal_root})
    add_library(${target}_internal INTERFACE)
    target_include_directories(${target}_internal INTERFACE ${internal_root})
    target_link_libraries(${target}_internal INTERFACE ${target} ${private_deps})
  endif()
  set_property(GLOBAL APPEND PROPERTY LAWNSHOT_MODULES_${layer} ${target})
endfunction()

# lawnshot_layer(LAYER [DEPS...]): interface library lawnshot_LAYER joining the layer's modules.
function(lawnshot_layer layer)
  get_property(modules GLOBAL PROPERTY LAWNSHOT_MODULES_${layer})
  add_library(lawnshot_${layer} INTERFACE)
  target_link_libraries(lawnshot_${layer} INTERFACE ${modules} ${ARGN})
endfunction()

# lawnshot_tests(LAYER LIBS...): one GoogleTest program per folder under tests/LAYER/
# (tests/engine/core -> tests_engine_core), so a folder's tests build and run on their own.
# Each program also holds the sources of tests/LAYER/support/ and of tests/support/, whose
# UnexpectedErrorsFail.cpp fails a test on any error line it did not capture.
# Tests read their fixtures from the source tree and the packaged data from the build's.
# Tests run in English whatever the developer's locale, so texts and their pictures never depend
# on it; the language tests set the locale they need.
set(LAWNSHOT_TEST_LOCALE "LANGUAGE=;LC_ALL=;LC_MESSAGES=;LANG=C.UTF-8")
function(lawnshot_tests layer)
  file(GLOB folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/${layer}/*)
  set(groups ${CMAKE_SOURCE_DIR}/tests/${layer})
  foreach(folder ${folders})
    if(IS_DIRECTORY ${folder} AND NOT folder MATCHES "/(fixtures|support)$")
      list(APPEND groups ${folder})
    endif()
  endforeach()
  foreach(group ${groups})
    file(GLOB sources CONFIGURE_DEPENDS ${group}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${group})
    string(REPLACE "/" "_" name ${rel})
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/support/*.cpp
      ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
    add_executable(tests_${name} ${sources} ${support})
    # The shared support reads screenshots back with stb_image.
    target_link_libraries(tests_${name} PRIVATE ${ARGN} PkgConfig::STB GTest::gtest GTest::gmock GTest::gtest_main)
    # A module's tests reach its internals too.
    if(TARGET lawnshot_${name}_internal)
      target_link_libraries(tests_${name} PRIVATE lawnshot_${name}_internal)
    endif()
    target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(tests_${name} PRIVATE LAWNSHOT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(tests_${name} game_data)
    gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;${LAWNSHOT_TEST_LOCALE}")
  endforeach()
endfunction()
