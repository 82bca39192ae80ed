# Writes the guide's source texts into a C++ header as raw string literals, so that every front
# end and test reads the same bytes with no file to find at run time.
# In: RU, EN (the source files), OUT (the header to write).
file(READ "${RU}" ru)
file(READ "${EN}" en)
foreach(text IN ITEMS ru en)
  string(FIND "${${text}}" ")guide\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "the guide's text holds the raw string's end mark")
  endif()
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from src/front/guide/guide.*.md; edit those.\n"
  "constexpr std::string_view kGuideRussian = R\"guide(${ru})guide\";\n"
  "constexpr std::string_view kGuideEnglish = R\"guide(${en})guide\";\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
