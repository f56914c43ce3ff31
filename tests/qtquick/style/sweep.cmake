# The robustness sweep: every document in sweep/ (one per family of
# controls, each holding its controls in their usual forms and with bad
# input) and in sweep/absurd/ (every type with absurd values) created,
# shown, driven and destroyed, in three processes: under halcyon, under a
# style without rules and without any style (the applications' fonts once
# more under a style that gives every element a font). On xcb, so that the
# scene graph's own materials render what the controls become.
#
# Each absurd form, and each state of the teardown sweep, runs as a test of
# its own, so that one slow form under the sanitizers neither takes the
# others past the time limit nor keeps them from running side by side.
set(dir "${CMAKE_CURRENT_SOURCE_DIR}/sweep")
file(GLOB absurd_forms CONFIGURE_DEPENDS "${dir}/absurd/*.qml")
foreach(variant IN ITEMS halcyon emptystyle nostyle)
    set(environment "QUILT_SWEEP_DIR=${dir}")
    if(variant STREQUAL "halcyon")
        list(APPEND environment "QUILT_SWEEP_STYLE=halcyon" "QUILT_STYLE_NAME=halcyon"
             "QUILT_TEST_SHIPPED_STYLES=${QUILT_DATA_OUTPUT_DIR}/quilt/styles")
    elseif(variant STREQUAL "emptystyle")
        list(APPEND environment "QUILT_SWEEP_STYLE=empty")
    else()
        list(APPEND environment "QUILT_SWEEP_STYLE=none" "QUILT_STYLE_NAME=quilt-no-such-style")
    endif()
    set(name tst_controlssweep_${variant})
    quilt_add_controls_quick_test(${name} SOURCES "${dir}/tst_controlssweep.cpp" WINDOW
        LIBRARIES Qt6::CorePrivate Qt6::QuickPrivate ENVIRONMENT ${environment} "QUILT_SWEEP_FORMS_APART=1")
    # The icon that the applications' uses name by a resource URL.
    qt_add_resources(${name} "sweepimages_${variant}" PREFIX "/sweep" BASE "${dir}" FILES "${dir}/images/icon.png")
    get_test_property(${name} ENVIRONMENT test_environment)
    # A form drives every control through hundreds of values: under the
    # sanitizers on a busy machine it takes minutes, not seconds.
    # QTest stops a single function after five minutes of its own: the
    # whole sweep of one form is one function.
    set(test_timeout 900)
    list(APPEND test_environment "QTEST_FUNCTION_TIMEOUT=900000")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${test_timeout} ENVIRONMENT "${test_environment}")
    foreach(form IN LISTS absurd_forms)
        get_filename_component(form "${form}" NAME_WE)
        add_test(NAME ${name}_absurd_${form} COMMAND ${name} absurd:${form})
        set_tests_properties(${name}_absurd_${form} PROPERTIES ENVIRONMENT "${test_environment}"
            TIMEOUT ${test_timeout} COST 100)
    endforeach()
    # Likewise what applications do to controls, beside Fusion.
    add_test(NAME ${name}_uses COMMAND ${name} applicationUses)
    set_tests_properties(${name}_uses PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT ${test_timeout})
    # Likewise what applications see beyond the look, beside Fusion: focus
    # by key and click apart from the rest.
    add_test(NAME ${name}_contract COMMAND ${name} asFusion)
    set_tests_properties(${name}_contract PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT ${test_timeout})
    add_test(NAME ${name}_focus COMMAND ${name} activeFocusControl)
    set_tests_properties(${name}_focus PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT ${test_timeout})
    add_test(NAME ${name}_engines COMMAND ${name} newEngines textControlsInTurns)
    set_tests_properties(${name}_engines PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT ${test_timeout})
    # Mirrored controls with unequal paddings, beside Basic.
    add_test(NAME ${name}_mirrored COMMAND ${name} mirroredPaddings)
    set_tests_properties(${name}_mirrored PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT ${test_timeout})
    # The documented properties that change a control's look, beside Fusion:
    # a style without rules and no style draw too little to compare.
    if(variant STREQUAL "halcyon")
        add_test(NAME ${name}_appearance COMMAND ${name} appearanceProperties)
        set_tests_properties(${name}_appearance PROPERTIES ENVIRONMENT "${test_environment}"
            TIMEOUT ${test_timeout})
    endif()
    # The application's fonts, beside Basic.
    add_test(NAME ${name}_fonts COMMAND ${name} applicationFonts)
    set_tests_properties(${name}_fonts PROPERTIES ENVIRONMENT "${test_environment}" TIMEOUT ${test_timeout})
    if(variant STREQUAL "emptystyle")
        # And under a style that gives every element a font of its own.
        list(FILTER test_environment EXCLUDE REGEX "^QUILT_SWEEP_STYLE=")
        add_test(NAME tst_controlssweep_fontstyle_fonts COMMAND ${name} applicationFonts)
        set_tests_properties(tst_controlssweep_fontstyle_fonts PROPERTIES ENVIRONMENT
            "${test_environment};QUILT_SWEEP_STYLE=fonts;QUILT_STYLE_NAME=quilt-sweep-fonts" TIMEOUT ${test_timeout})
    endif()
    # Likewise each state of the teardown sweep.
    foreach(state IN ITEMS hovered pressed wheel "destroyed by the wheel" popup "context gone first"
                          "parent gone first" "reparented to null")
        string(REPLACE " " "_" tag "${state}")
        add_test(NAME ${name}_teardown_${tag} COMMAND ${name} teardown)
        set_tests_properties(${name}_teardown_${tag} PROPERTIES
            ENVIRONMENT "${test_environment};QUILT_SWEEP_TEARDOWN_STATE=${state}" TIMEOUT ${test_timeout})
    endforeach()
endforeach()

# A fresh clone has no timings of earlier runs, and CTest then starts its
# entries in the order they were added: the longest, started last, would
# keep a parallel run waiting at its end. Their cost (about their seconds
# under the sanitizers) starts them first; what is not named costs less
# (an absurd form not named, about 100).
set(sweep_costs
    halcyon_absurd_text 570 halcyon_engines 460 halcyon_appearance 420 emptystyle_fonts 360 fontstyle_fonts 360
    halcyon_fonts 330 nostyle_absurd_text 250 nostyle_fonts 220 emptystyle_absurd_text 200 emptystyle_engines 200
    nostyle_engines 200 halcyon_uses 185 emptystyle_uses 180 nostyle_uses 185 halcyon_contract 180
    halcyon_focus 95 emptystyle_focus 65 nostyle_focus 65 halcyon_mirrored 90 emptystyle_mirrored 75
    nostyle_mirrored 65)
foreach(variant IN ITEMS halcyon emptystyle nostyle)
    foreach(state IN ITEMS hovered pressed wheel destroyed_by_the_wheel popup context_gone_first parent_gone_first
                          reparented_to_null)
        if(variant STREQUAL "nostyle")
            list(APPEND sweep_costs ${variant}_teardown_${state} 75)
        else()
            list(APPEND sweep_costs ${variant}_teardown_${state} 110)
        endif()
    endforeach()
endforeach()
while(sweep_costs)
    list(POP_FRONT sweep_costs entry cost)
    set_tests_properties(tst_controlssweep_${entry} PROPERTIES COST ${cost})
endwhile()

# Controls destroyed in the ways applications destroy them (from a handler of
# the wheel, with their parent, their action or their context menu), under
# a style whose parts match other rules once they have lost their control.
set(dir "${CMAKE_CURRENT_SOURCE_DIR}/teardown")
quilt_add_controls_qml_test(tst_controlsteardown DIRECTORY "${dir}" STYLE_SHEET "${dir}/style.css" WINDOW)
