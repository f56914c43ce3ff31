# The Quick controls when no style can be had at all (no package of the
# default style's name, and no halcyon to fall back to), read back at chosen
# pixels of the drawn window.
quilt_add_controls_quick_test(tst_controlsnostylepixels
    SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/nostyle/tst_nostylepixels.cpp" WINDOW
    ENVIRONMENT "QUILT_STYLE_NAME=quilt-no-such-style")
