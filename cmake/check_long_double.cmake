# Fails when a source under src/ outside the extended arithmetic (src/elements/extended*) names
# long double: every 80-bit step must go through Extended, or the portable build would compute
# it in another format.  Run as: cmake -DSOURCE_DIR=<repo> -P cmake/check_long_double.cmake
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*)
set(offenders "")
foreach(f IN LISTS sources)
  if(f MATCHES "^src/elements/extended[^/]*$")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${f} hits REGEX "long[ \t]+double")
  if(hits)
    list(APPEND offenders ${f})
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " shown)
  message(FATAL_ERROR "long double outside src/elements/extended*:\n  ${shown}")
endif()
