# A style built on halcyon that overrides halcyon's accent sheet alone, read
# back at chosen pixels of the Quick controls.
quilt_add_controls_quick_test(tst_controlshalcyonaccent
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/halcyonaccent/tst_halcyonaccent.cpp" WINDOW
    ENVIRONMENT "QUILT_TEST_SHIPPED_STYLES=${QUILT_DATA_OUTPUT_DIR}/quilt/styles" "QUILT_STYLE_NAME=accented")
add_dependencies(tst_controlshalcyonaccent quilt-halcyon)
