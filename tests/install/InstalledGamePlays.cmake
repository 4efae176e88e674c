# An installed copy runs from its prefix alone: it finds its data relative to the executable, not
# in the build or source tree. Run by ctest as: cmake -DBUILD=<build> -DPREFIX=<folder> -P <this>.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
execute_process(COMMAND ${PREFIX}/bin/lawnshot --headless --frames 600 --autoplay --seed 1
    --data-dir ${PREFIX}/data
  WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result)
  message(FATAL_ERROR "the installed game exited with ${result}:\n${output}")
endif()
# A run that logged an error and went on still plays, but from data it could not fully use.
string(FIND "${output}" "[error] " error)
if(NOT error EQUAL -1)
  message(FATAL_ERROR "the installed game logged an error:\n${output}")
endif()
file(READ ${PREFIX}/data/events.jsonl events)
string(FIND "${events}" "\"level_start\"" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the installed game started no level; its event log:\n${events}")
endif()
