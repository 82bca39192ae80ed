# Every test runs in one locale, whatever the developer's or CI's: the companion and the front ends
# choose their language from these variables, and the tests pin what they expect themselves.
set(LEDCALC_TEST_LOCALE "LANGUAGE=" "LC_ALL=" "LC_MESSAGES=" "LANG=C.UTF-8")

# At the end of the calling directory the locale joins the environment of every test added there
# with add_test (the properties set_tests_properties gave them before included).
function(ledcalc_pin_locale_here)
  get_property(pinned DIRECTORY PROPERTY LEDCALC_LOCALE_PINNED)
  if(NOT pinned)
    set_property(DIRECTORY PROPERTY LEDCALC_LOCALE_PINNED ON)
    cmake_language(DEFER CALL ledcalc_pin_locale_of_directory)
  endif()
endfunction()
function(ledcalc_pin_locale_of_directory)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${LEDCALC_TEST_LOCALE})
  endif()
endfunction()
