# How a folder becomes a target.

include_directories(${PROJECT_SOURCE_DIR})

# Every module, for the programs that scripts and templates run in.
add_library(quarn_all INTERFACE)

macro(quarn_add_folders)
  set(QUARN_FOLDERS ${ARGN})
  foreach(folder IN LISTS QUARN_FOLDERS)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endmacro()

# Makes the sources in and below the current folder a module, named after the folder (src/ui/core is
# src_ui_core).
#   USES      the modules that it includes
#   PACKAGES  the pkg-config packages that its sources need
#   LIBS      other libraries that its sources need
#   EMBED     files, relative to the repository, that EmbeddedFile() is to find in the program
# A module is linked as objects and not as an archive, so that class descriptions that nothing names survive.
function(quarn_module)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "USES;PACKAGES;LIBS;EMBED")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE / _ name ${folder})

  foreach(used IN LISTS ARG_USES)
    if(NOT TARGET ${used})
      message(FATAL_ERROR "${folder} uses ${used}, which does not stand before it")
    endif()
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  if(ARG_EMBED)
    quarn_embed(${CMAKE_CURRENT_BINARY_DIR}/embedded.cpp ${ARG_EMBED})
    list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/embedded.cpp)
  endif()
  if(ARG_PACKAGES)
    pkg_check_modules(${name}_packages REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARG_PACKAGES})
    list(APPEND ARG_LIBS PkgConfig::${name}_packages)
  endif()

  add_library(${name}_objects OBJECT ${sources})
  target_link_libraries(${name}_objects PRIVATE ${ARG_USES} ${ARG_LIBS})

  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects> ${ARG_USES})
  foreach(library IN LISTS ARG_LIBS)
    target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
  endforeach()
  add_dependencies(${name} ${name}_objects)
  target_link_libraries(quarn_all INTERFACE ${name})
endfunction()

# Writes a source file that holds the given text files.
function(quarn_embed output)
  set(entries "")
  foreach(path IN LISTS ARGN)
    file(READ ${PROJECT_SOURCE_DIR}/${path} text)
    string(APPEND entries "    {\"${path}\", R\"embedded(${text})embedded\"},\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${path})
  endforeach()
  file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
    "#include \"engine/base/embedded_files.h\"\n\nstatic const quarn::EmbeddedFiles kFiles{\n@entries@};\n")
endfunction()
