# What applications do to controls, done to ours and to Fusion's in the same
# run (dragging switches, flicking tumblers, emptying a combo box, sizing
# tabs, aligning placeholders, clicking selected text): where Fusion's
# behave one way, ours behave alike. Under halcyon, whose sizes decide
# where a press lands.
quilt_add_controls_qml_test(tst_controlsasfusion DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/asfusion" WINDOW
    ENVIRONMENT "QUILT_TEST_SHIPPED_STYLES=${QUILT_DATA_OUTPUT_DIR}/quilt/styles" "QUILT_STYLE_NAME=halcyon")
add_dependencies(tst_controlsasfusion quilt-halcyon)
