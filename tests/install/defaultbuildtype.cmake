# Configures the project as the README does, with no build type, and checks
# that the build is an optimised one.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CMAKE_BUILD_TYPE
        "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DQt6_DIR=${QT_DIR}"
        -DQUILT_BUILD_TESTS=OFF -DQUILT_BUILD_BENCHMARKS=OFF
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Configuring failed (${result}):\n${output}")
endif()
file(STRINGS "${WORK_DIR}/CMakeCache.txt" type REGEX "^CMAKE_BUILD_TYPE:")
file(REMOVE_RECURSE "${WORK_DIR}")
if(NOT type STREQUAL "CMAKE_BUILD_TYPE:STRING=RelWithDebInfo")
    message(FATAL_ERROR "A build without a type is not RelWithDebInfo: ${type}")
endif()
