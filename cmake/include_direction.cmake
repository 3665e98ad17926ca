# The include direction between the folders of src/: a file may include the
# headers of a folder only when every target it is built into links that
# folder's library (or is built from that folder's sources), so that headers
# follow the links and no folder leans on one above it. Here the targets are
# written down as the build has them; the test include_direction reads every
# source and header they reach, as they are now.

# quandry_targets_below(DIRECTORY OUT): the targets of the folder and of
# every folder below it.
function(quandry_targets_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quandry_targets_below(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# quandry_source_folder(PATH OUT): the folder of src/ that holds PATH, or "".
function(quandry_source_folder path out)
  set(folder "")
  if(path MATCHES "^${PROJECT_SOURCE_DIR}/src/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# quandry_add_include_direction_test(): the test, over every target defined so far.
function(quandry_add_include_direction_test)
  quandry_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(manifest "")
  set(checked "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(roots "")
    set(allowed "")
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
      if(NOT path MATCHES "^${PROJECT_SOURCE_DIR}/" OR NOT EXISTS ${path})
        continue()  # generated in the build folder
      endif()
      list(APPEND roots ${path})
      quandry_source_folder(${path} folder)
      list(APPEND allowed ${folder})
    endforeach()
    # A folder library answers for every header of its folder as well.
    if(type STREQUAL "STATIC_LIBRARY")
      file(GLOB headers ${source_dir}/*.h)
      list(APPEND roots ${headers})
    endif()
    quandry_link_closure(${target} closure)
    set(directories "")
    foreach(library IN LISTS closure)
      get_target_property(imported ${library} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(library_dir ${library} SOURCE_DIR)
      quandry_source_folder(${library_dir}/ folder)
      list(APPEND allowed ${folder})
      get_target_property(include_dirs ${library} INTERFACE_INCLUDE_DIRECTORIES)
      if(include_dirs)
        list(APPEND directories ${include_dirs})
      endif()
    endforeach()
    list(REMOVE_ITEM allowed "")
    list(REMOVE_DUPLICATES allowed)
    if(NOT roots)
      continue()
    endif()
    list(APPEND checked ${target})
    string(APPEND manifest "set(allowed_${target} \"${allowed}\")\n"
                           "set(roots_${target} \"${roots}\")\n"
                           "set(directories_${target} \"${directories}\")\n")
  endforeach()
  string(PREPEND manifest "set(targets \"${checked}\")\n")
  file(WRITE ${PROJECT_BINARY_DIR}/include_direction_targets.cmake "${manifest}")
  add_test(NAME include_direction
           COMMAND ${CMAKE_COMMAND} -DTOP=${PROJECT_SOURCE_DIR}
                   -DMANIFEST=${PROJECT_BINARY_DIR}/include_direction_targets.cmake
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_include_direction.cmake)
  set_tests_properties(include_direction PROPERTIES TIMEOUT 120)
endfunction()
