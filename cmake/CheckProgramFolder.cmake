# cmake -DDIR=<program folder> -DFILES=<a;b;...> -P CheckProgramFolder.cmake
# Fails unless every file lies in the program folder.
set(missing)
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${DIR}/${name}")
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not in the program folder ${DIR}: ${missing}")
endif()
