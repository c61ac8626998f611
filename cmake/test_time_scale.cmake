# The deadlines of the slow tests (desktops, Wine) grow with
# CLIPMAVEN_TEST_TIME_SCALE, the factor by which the test rigs lengthen their
# waits on a slow or busy machine (`./dev test` sets it from the cores and the
# load). It is read when the tree is configured; unset, it is 1.
set(CLIPMAVEN_TEST_TIME_SCALE "$ENV{CLIPMAVEN_TEST_TIME_SCALE}")
if(NOT CLIPMAVEN_TEST_TIME_SCALE MATCHES "^[0-9]+(\\.[0-9]+)?$")
    set(CLIPMAVEN_TEST_TIME_SCALE 1)
endif()

# Sets `out` to `seconds` times the scale, rounded up; never less than
# `seconds`.
function(clipmaven_test_timeout out seconds)
    # In thousandths: "2.5" is 2500.
    string(REGEX MATCH "^([0-9]+)(\\.([0-9]*))?$" _ "${CLIPMAVEN_TEST_TIME_SCALE}")
    set(whole ${CMAKE_MATCH_1})
    string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 fraction)
    string(REGEX REPLACE "^0+(.)" "\\1" fraction "${fraction}")
    set(unit 1000)
    # (whole + fraction / unit) * seconds, in whole seconds rounded up.
    math(EXPR scaled "(${whole} * ${unit} + ${fraction}) * ${seconds}")
    math(EXPR scaled "(${scaled} + ${unit} - 1) / ${unit}")
    if(scaled LESS seconds)
        set(scaled ${seconds})
    endif()
    set(${out} ${scaled} PARENT_SCOPE)
endfunction()
