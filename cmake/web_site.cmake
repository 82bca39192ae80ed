# Writes the site folder an installable page is served from: the page, its manifest, the icons the
# manifest names and the service worker that keeps them. Run as cmake -P with
#   PAGE      the built ledcalc.html
#   TOOL      the command that prints the manifest (with --files: the site's file names), a list
#   WORKER    the worker's template
#   ICONS     the folder the icons are drawn into (resources/)
#   SITE      the folder to write
file(MAKE_DIRECTORY ${SITE})
execute_process(COMMAND ${TOOL} OUTPUT_FILE ${SITE}/ledcalc.webmanifest RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "web site: the manifest tool failed (${status})")
endif()
execute_process(COMMAND ${TOOL} --files OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "web site: the manifest tool could not list the files (${status})")
endif()
string(STRIP "${listed}" listed)
string(REPLACE "\n" ";" files "${listed}")
file(COPY_FILE ${PAGE} ${SITE}/ledcalc.html ONLY_IF_DIFFERENT)
set(quoted "")
foreach(name IN LISTS files)
  if(name MATCHES "^icon.*\\.png$")
    file(COPY_FILE ${ICONS}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
  endif()
  list(APPEND quoted "'${name}'")
endforeach()
list(JOIN quoted ", " LEDCALC_SITE_FILES)
set(LEDCALC_SITE_FILES "[${LEDCALC_SITE_FILES}]")
# The version follows every byte the worker keeps, so each new build is taken on the next visit.
set(hashes "${LEDCALC_SITE_FILES}")
foreach(name IN LISTS files)
  if(EXISTS ${SITE}/${name} AND NOT name STREQUAL "ledcalc-worker.js")
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes " ${hash}")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 LEDCALC_SITE_VERSION)
configure_file(${WORKER} ${SITE}/ledcalc-worker.js @ONLY)
