# The Quick controls under halcyon in the light and the dark scheme, read
# back at chosen pixels of the drawn window; the pictures of the focus rings
# go into the build's look/ folder.
quilt_add_controls_quick_test(tst_controlshalcyonpixels
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/halcyonpixels/tst_halcyonpixels.cpp" WINDOW
    ENVIRONMENT "QUILT_TEST_SHIPPED_STYLES=${QUILT_DATA_OUTPUT_DIR}/quilt/styles" "QUILT_STYLE_NAME=halcyon"
    "QUILT_LOOK_DIR=${CMAKE_BINARY_DIR}/look")
add_dependencies(tst_controlshalcyonpixels quilt-halcyon)
target_compile_definitions(tst_controlshalcyonpixels PRIVATE
    QUILT_TEST_DARK_SCHEME="${PROJECT_SOURCE_DIR}/src/tools/quickgallery/schemes/dark.colors"
    QUILT_TEST_ICONS_DIR="${QUILT_DATA_OUTPUT_DIR}/icons" QUILT_TEST_ICON_INDEX_DIR="${QUILT_ICON_INDEX_OUTPUT_DIR}/icons")
# Every control in both schemes, each focus ring pictured: several minutes
# under the sanitizers on a busy machine.
# About its seconds there, so that CTest starts it among the first (see
# sweep.cmake).
set_tests_properties(tst_controlshalcyonpixels PROPERTIES TIMEOUT 900 COST 500)
