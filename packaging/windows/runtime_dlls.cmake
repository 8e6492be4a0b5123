# Run at install time: installs the DLLs that the program and its plugins import, followed through each other,
# from the folders given; whatever none of them holds is Windows' own. CMake's own search cannot serve here: it
# lowercases the names, which on Linux's file systems then match no file.
# Expects VELORINA_OBJDUMP, VELORINA_STRIP, VELORINA_MODULES (the .exe and the plugins) and VELORINA_DLL_FOLDERS.
cmake_policy(VERSION 3.25)
function(velorina_imports module result)
  execute_process(COMMAND ${VELORINA_OBJDUMP} -p ${module} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
  list(TRANSFORM lines REPLACE "DLL Name: " "")
  set(${result} ${lines} PARENT_SCOPE)
endfunction()

set(queue ${VELORINA_MODULES})
set(seen)
set(dlls)
while(queue)
  list(POP_FRONT queue module)
  velorina_imports(${module} imports)
  foreach(name IN LISTS imports)
    string(TOLOWER ${name} key)
    if(key IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${key})
    foreach(folder IN LISTS VELORINA_DLL_FOLDERS)
      if(EXISTS ${folder}/${name})
        list(APPEND dlls ${folder}/${name})
        list(APPEND queue ${folder}/${name})
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX} TYPE SHARED_LIBRARY FILES ${dlls})

# A stripped install (cpack) strips the DLLs and the plugins too: Qt's carry their symbol tables.
if(CMAKE_INSTALL_DO_STRIP)
  file(GLOB_RECURSE installed "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
  foreach(dll IN LISTS installed)
    execute_process(COMMAND ${VELORINA_STRIP} --strip-unneeded ${dll} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
