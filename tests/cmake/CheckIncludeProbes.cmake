# Builds each include probe (see CMakeLists.txt beside this file) and checks that it builds, or that
# it stops for the reason expected. Run by ctest as: cmake -DBUILD=<build> -P <this>.
function(build_probe name)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target probe_${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result ${result} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_builds name)
  build_probe(${name})
  if(NOT result EQUAL 0)
    message(SEND_ERROR "probe_${name} should build:\n${output}")
  endif()
endfunction()

function(expect_failure name reason)
  build_probe(${name})
  string(FIND "${output}" "${reason}" found)
  if(result EQUAL 0)
    message(SEND_ERROR "probe_${name} built, but should fail with: ${reason}")
  elseif(found EQUAL -1)
    message(SEND_ERROR "probe_${name} failed, but not with: ${reason}\n${output}")
  endif()
endfunction()

function(expect_unreachable name header)
  expect_failure(${name} "${header}: No such file or directory")
endfunction()

expect_builds(physics_world_in_physics_tests)
expect_builds(shader_program_in_render_tests)
expect_builds(ui_renderer_in_ui_tests)
expect_builds(keyed_member_in_physics)
expect_unreachable(physics_world_above_physics engine/physics/internal/PhysicsWorld.h)
expect_unreachable(bullet_above_physics btBulletDynamicsCommon.h)
expect_unreachable(shader_program_in_ui engine/render/internal/ShaderProgram.h)
expect_unreachable(ui_renderer_above_ui engine/ui/internal/UIRenderer.h)
expect_failure(keyed_member_above_physics "incomplete type")
