# Every module (one folder of a layer) has an include root of its own that holds only a link to
# its folder, so sources include "engine/core/GameObject.h" and a module can reach only the headers
# of the modules it links: an upward include, or one into a sibling module it does not link,
# fails to compile instead of linking by luck of order.

# lawnshot_module(LAYER FOLDER [DEPS...]): static library lawnshot_LAYER_FOLDER from every .cpp
# under LAYER/FOLDER/ (FOLDER "." takes the layer's top folder without its sub-folders).
function(lawnshot_module layer folder)
  if(folder STREQUAL ".")
    set(target lawnshot_${layer}_base)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.h)
  else()
    string(REPLACE "/" "_" flat ${folder})
    set(target lawnshot_${layer}_${flat})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/${folder}/*.cpp)
  endif()
  set(root ${CMAKE_BINARY_DIR}/modules/${target})
  file(REMOVE_RECURSE ${root})
  if(folder STREQUAL ".")
    # The layer's top folder also holds its sub-modules, so this root links its headers one by one.
    file(MAKE_DIRECTORY ${root}/${layer})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${layer}/${name} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${layer}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer}/${folder} ${root}/${layer}/${folder} SYMBOLIC)
  endif()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${ARGN})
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
    target_link_libraries(tests_${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(tests_${name} PRIVATE LAWNSHOT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    add_dependencies(tests_${name} game_data)
    gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  endforeach()
endfunction()
