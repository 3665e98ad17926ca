# What Debian keeps beside the programs (manual pages and changelog
# compressed without a time stamp, the copyright notice of the programs and
# of the word lists the default dictionary is compiled from), installed by
# `cmake --install` as well, and the Debian package of it all:
#   cpack -G DEB          (in the build folder)
find_program(QUANDRY_GZIP gzip REQUIRED)
set(QUANDRY_PACKAGE_MAINTAINER "Quandry developers <quandry@packages.invalid>" CACHE STRING
    "The Maintainer of the Debian package: who answers for it")

set(shipped ${CMAKE_BINARY_DIR}/shipped)

# Writes the file only when its text changes, so that what is made from it
# is made again only then.
function(quandry_write_if_changed path text)
  file(WRITE ${path}.new "${text}")
  configure_file(${path}.new ${path} COPYONLY)
  file(REMOVE ${path}.new)
endfunction()

set(compressed "")
foreach(page quandry.1 quandry-cli.1)
  add_custom_command(
    OUTPUT ${shipped}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${shipped}
    COMMAND ${QUANDRY_GZIP} -9nc ${PROJECT_SOURCE_DIR}/man/${page} > ${shipped}/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
    VERBATIM)
  list(APPEND compressed ${shipped}/${page}.gz)
  install(FILES ${shipped}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# One entry, the release's.
string(CONCAT changelog "quandry (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
              "  * Quandry ${PROJECT_VERSION}.\n\n"
              " -- ${QUANDRY_PACKAGE_MAINTAINER}  Sun, 20 Dec 2026 00:00:00 +0000\n")
quandry_write_if_changed(${shipped}/changelog "${changelog}")
add_custom_command(
  OUTPUT ${shipped}/changelog.gz
  COMMAND ${QUANDRY_GZIP} -9nc ${shipped}/changelog > ${shipped}/changelog.gz
  DEPENDS ${shipped}/changelog
  VERBATIM)
list(APPEND compressed ${shipped}/changelog.gz)
add_custom_target(shipped_files ALL DEPENDS ${compressed})
install(FILES ${shipped}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The programs' licence, then the word lists' notice when master.lex is made
# from them.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(CONCAT copyright "Quandry, the full-screen word-game solver quandry and its command-line\n"
              "companion quandry-cli:\n\n${licence}")
set(scowl_copyright /usr/share/doc/scowl/copyright)
if(NOT QUANDRY_WORDLIST AND EXISTS ${scowl_copyright})
  file(READ ${scowl_copyright} notice)
  string(APPEND copyright "\nThe default dictionary share/quandry/master.lex is compiled from SCOWL's\n"
                          "word lists as Debian's scowl package ships them, with this notice:\n\n${notice}")
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scowl_copyright})
elseif(QUANDRY_WORDLIST)
  string(APPEND copyright "\nThe default dictionary share/quandry/master.lex is compiled from\n"
                          "${QUANDRY_WORDLIST}, under the terms of that list.\n")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
quandry_write_if_changed(${shipped}/copyright "${copyright}")
install(FILES ${shipped}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME quandry)
set(CPACK_PACKAGE_VENDOR "Quandry developers")
set(CPACK_PACKAGE_CONTACT "${QUANDRY_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen word-game solver for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Quandry answers crossword, anagram and letters-game questions from
compressed word lists: word patterns with wildcards, anagrams, and a
Complex Search over Source, Include and Exclude letters that also finds
whole phrases made from the Source. A user dictionary holds words of
one's own, and the matches of a search can be copied to a file.
.
quandry-cli runs the same searches from the command line and compiles
word lists into dictionaries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
