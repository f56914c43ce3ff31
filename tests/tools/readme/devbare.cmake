# "Running from a prefix": `tools/dev run` puts the build tree on the paths,
# `tools/dev run --bare` leaves them as the caller set them, so that a
# prefix tried through it shows what the prefix alone provides.
foreach(mode plain bare)
    set(flag "")
    if(mode STREQUAL "bare")
        set(flag "--bare")
    endif()
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=QT_PLUGIN_PATH --unset=XDG_DATA_DIRS --unset=QML_IMPORT_PATH
            --unset=QUILT_RUN_PATH QUILT_USE_HOST=1 "QUILT_BUILD_DIR=${BUILD_DIR}"
            # A shell of tools/dev has the build's programs on its PATH.
            PATH=/usr/local/bin:/usr/bin:/bin
            "${SOURCE_DIR}/tools/dev" run ${flag} sh -c
            "printf '%s\\n' \"PATH=$PATH\" \"QT_PLUGIN_PATH=\${QT_PLUGIN_PATH-}\" \"XDG_DATA_DIRS=\${XDG_DATA_DIRS-}\" \"QML_IMPORT_PATH=\${QML_IMPORT_PATH-}\""
        INPUT_FILE /dev/null
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tools/dev run ${flag} failed (${result}):\n${output}${errors}")
    endif()
    foreach(variable PATH QT_PLUGIN_PATH XDG_DATA_DIRS QML_IMPORT_PATH)
        string(REGEX MATCH "(^|\n)${variable}=[^\n]*" line "${output}")
        string(FIND "${line}" "${BUILD_DIR}" found)
        if(mode STREQUAL "bare" AND NOT found EQUAL -1)
            message(FATAL_ERROR "tools/dev run --bare put the build tree on ${variable}:\n${output}")
        elseif(mode STREQUAL "plain" AND found EQUAL -1)
            message(FATAL_ERROR "tools/dev run left the build tree off ${variable}:\n${output}")
        endif()
    endforeach()
endforeach()
