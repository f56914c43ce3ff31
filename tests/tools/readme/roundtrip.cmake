# Takes the indented block of the README's "A style's round trip" as it
# stands and runs it in a shell of `tools/dev run`, in a folder and a home
# of its own; the variables that the test suite sets for every test are
# removed, so that only what tools/dev provides is there.
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(folder work home data config cache)
    file(MAKE_DIRECTORY "${WORK_DIR}/${folder}")
endforeach()

# Read whole: as a list of lines, the block's continuation backslashes
# would escape the separators.
file(READ "${SOURCE_DIR}/README.md" readme)
string(REGEX MATCH "\n    # A new CSS style[^\n]*(\n    [^\n]*)*" block "${readme}")
string(REGEX REPLACE "\n    " "\n" block "${block}")
if(block STREQUAL "")
    message(FATAL_ERROR "The README has no block that starts with \"# A new CSS style\"")
endif()

execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=QT_PLUGIN_PATH --unset=XDG_DATA_DIRS --unset=QML_IMPORT_PATH
        --unset=QT_QPA_PLATFORM --unset=QUILT_STYLE_NAME --unset=QT_LOGGING_RULES --unset=XDG_CURRENT_DESKTOP
        QUILT_USE_HOST=1 "QUILT_BUILD_DIR=${BUILD_DIR}" "HOME=${WORK_DIR}/home"
        "XDG_DATA_HOME=${WORK_DIR}/data" "XDG_CONFIG_HOME=${WORK_DIR}/config" "XDG_CACHE_HOME=${WORK_DIR}/cache"
        "${SOURCE_DIR}/tools/dev" run bash -e -c "${block}"
    WORKING_DIRECTORY "${WORK_DIR}/work"
    INPUT_FILE /dev/null
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The README's block failed (${result}):\n${block}\nPrinted:\n${output}${errors}")
endif()
# The style was listed once installed, and the query read the sheet the
# block wrote: #3daee9 as a button's background.
foreach(expected "- ID: +my-style\n  Path: +[^\n]*/my-style\n" "Matched properties:\n"
        "color: Color\\(RGBA, 61, 174, 233, 255\\)")
    if(NOT output MATCHES "${expected}")
        message(FATAL_ERROR "The README's block printed nothing like \"${expected}\":\n${output}${errors}")
    endif()
endforeach()
foreach(complaint "Could not find style" "No usable style")
    string(FIND "${errors}" "${complaint}" found)
    if(NOT found EQUAL -1)
        message(FATAL_ERROR "The README's block complained:\n${errors}")
    endif()
endforeach()
