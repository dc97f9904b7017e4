# ConfigureTemplate(<template> <output>): configure_file with @ONLY, except
# that a @NAME@ of no defined variable stops the configuration, where
# configure_file would quietly put nothing in its place.

function(ConfigureTemplate template output)
  get_filename_component(path ${template} ABSOLUTE)
  file(READ ${path} text)
  string(REGEX MATCHALL "@[A-Za-z_][A-Za-z0-9_]*@" placeholders "${text}")
  list(REMOVE_DUPLICATES placeholders)
  foreach(placeholder IN LISTS placeholders)
    string(REGEX REPLACE "^@(.*)@$" "\\1" name "${placeholder}")
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "${path}: ${placeholder} names no defined variable")
    endif()
  endforeach()
  configure_file(${path} ${output} @ONLY)
endfunction()
