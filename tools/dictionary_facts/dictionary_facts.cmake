# Writes the source of defaultDictionaryFacts() with the word count that
# `CLI check LEX` reports.
#   cmake -DCLI=... -DLEX=... -DDESCRIPTION=... -DOUTPUT=... -P dictionary_facts.cmake
execute_process(COMMAND ${CLI} check ${LEX} OUTPUT_VARIABLE verdict RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT verdict MATCHES ": sound, ([0-9]+) words")
  message(FATAL_ERROR "cannot count the words of ${LEX}: ${verdict}")
endif()
set(count ${CMAKE_MATCH_1})
string(REPLACE "\\" "\\\\" text "master.lex: ${DESCRIPTION}, ${count} words")
string(REPLACE "\"" "\\\"" text "${text}")
file(WRITE ${OUTPUT}
"// Written by the build from the master.lex it compiled.
#include \"dictionary_facts.h\"

namespace quandry::cli {

const char* defaultDictionaryFacts() { return \"${text}\"; }

}  // namespace quandry::cli
")
