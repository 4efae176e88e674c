# A layer (engine, services, config, framework, game) has one include root that holds only a
# link to its own folder, so sources include "engine/core/GameObject.h" and a layer cannot reach
# headers of a layer it does not link: an upward include fails to compile.
function(lawnshot_include_root layer)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
endfunction()

# lawnshot_module(LAYER FOLDER [DEPS...]): static library lawnshot_LAYER_FOLDER from every .cpp
# under LAYER/FOLDER/ (FOLDER "." takes the layer's top folder without its sub-folders).
function(lawnshot_module layer folder)
  if(folder STREQUAL ".")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
    set(target lawnshot_${layer}_base)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/${folder}/*.cpp)
    string(REPLACE "/" "_" flat ${folder})
    set(target lawnshot_${layer}_${flat})
  endif()
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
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
    file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/support/*.cpp)
    add_executable(tests_${name} ${sources} ${support})
    target_link_libraries(tests_${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    gtest_discover_tests(tests_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  endforeach()
endfunction()
