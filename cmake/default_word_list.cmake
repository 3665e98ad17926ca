# What master.lex is compiled from: a plain list of one's own, or else the
# scowl package's english-words and SPELLING-words lists up to the size, which
# quandry-cli wordlist chooses; here they are only checked, at configure time.
if(QUANDRY_WORDLIST)
  if(NOT EXISTS "${QUANDRY_WORDLIST}")
    message(FATAL_ERROR "QUANDRY_WORDLIST: no word list ${QUANDRY_WORDLIST}")
  endif()
  set(QUANDRY_MASTER_WORDS ${QUANDRY_WORDLIST})
  set(QUANDRY_MASTER_SCORED_WORDS ${QUANDRY_WORDLIST})
  set(QUANDRY_MASTER_DESCRIPTION "word list ${QUANDRY_WORDLIST}")
else()
  file(GLOB english_lists ${QUANDRY_SCOWL_DIR}/english-words.*)
  if(NOT english_lists)
    message(FATAL_ERROR "The default dictionary is made from the word lists of the scowl package, and "
                        "${QUANDRY_SCOWL_DIR} has none: install it (apt-get install scowl), or give a "
                        "plain word list with -DQUANDRY_WORDLIST=FILE.")
  endif()
  set(sizes "")
  foreach(list IN LISTS english_lists)
    string(REGEX MATCH "[0-9]+$" size "${list}")
    list(APPEND sizes ${size})
  endforeach()
  list(SORT sizes COMPARE NATURAL)
  if(NOT QUANDRY_WORDLIST_SIZE IN_LIST sizes)
    list(JOIN sizes " " sizes_text)
    message(FATAL_ERROR "QUANDRY_WORDLIST_SIZE=${QUANDRY_WORDLIST_SIZE}: the scowl package in ${QUANDRY_SCOWL_DIR} "
                        "has the sizes ${sizes_text}")
  endif()
  set(spellings "")
  foreach(spelling british american canadian australian)
    file(GLOB spelling_lists ${QUANDRY_SCOWL_DIR}/${spelling}-words.*)
    if(spelling_lists)
      list(APPEND spellings ${spelling})
    endif()
  endforeach()
  if(NOT QUANDRY_WORDLIST_SPELLING IN_LIST spellings)
    list(JOIN spellings " " spellings_text)
    message(FATAL_ERROR "QUANDRY_WORDLIST_SPELLING=${QUANDRY_WORDLIST_SPELLING}: the scowl package in "
                        "${QUANDRY_SCOWL_DIR} has the spellings ${spellings_text}")
  endif()
  file(GLOB QUANDRY_SCOWL_LISTS ${QUANDRY_SCOWL_DIR}/english-words.* ${QUANDRY_SCOWL_DIR}/${QUANDRY_WORDLIST_SPELLING}-words.*)
  set(QUANDRY_MASTER_WORDS ${CMAKE_BINARY_DIR}/master-words.txt)
  # The same words with their scores (100 - size), which master.lex is compiled from.
  set(QUANDRY_MASTER_SCORED_WORDS ${CMAKE_BINARY_DIR}/master-scored-words.txt)
  string(CONCAT QUANDRY_MASTER_DESCRIPTION "scowl english-words and ${QUANDRY_WORDLIST_SPELLING}-words up to size "
                "${QUANDRY_WORDLIST_SIZE}, ${QUANDRY_WORDLIST_SPELLING} spelling")
endif()
# The default dictionary, and the plain list of its words (before the filter
# of quandry-cli build), for the tests that compare against it; its words'
# scores beside it.
set(QUANDRY_MASTER_LEX ${CMAKE_BINARY_DIR}/master.lex CACHE INTERNAL "The default dictionary")
set(QUANDRY_MASTER_SCORES ${CMAKE_BINARY_DIR}/master.scores CACHE INTERNAL "The default dictionary's scores")
