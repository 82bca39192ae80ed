# Debian's nlohmann-json headers for targets whose compiler must not see the host's /usr/include
# (WebAssembly): only the nlohmann folder, through a link in the build tree. Gives the target
# find_package(nlohmann_json) gives.
set(LEDCALC_NLOHMANN_JSON_HEADERS /usr/include/nlohmann CACHE PATH "nlohmann-json's header folder")
if(NOT EXISTS ${LEDCALC_NLOHMANN_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "nlohmann-json headers not found in ${LEDCALC_NLOHMANN_JSON_HEADERS}")
endif()
set(include_dir ${CMAKE_BINARY_DIR}/nlohmann-json-include)
file(MAKE_DIRECTORY ${include_dir})
file(CREATE_LINK ${LEDCALC_NLOHMANN_JSON_HEADERS} ${include_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${include_dir})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
