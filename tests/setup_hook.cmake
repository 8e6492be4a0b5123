cmake_minimum_required(VERSION 3.25)
# scripts/setup.sh turns on the commit-msg hook in the clone it runs in, and
# runs as well where there is no clone. Run as
# cmake -DSOURCE=<repository> -DWORK=<scratch folder> -P setup_hook.cmake.
#
# The packages are what setup.sh is for and not what this checks: a
# dpkg-query of the test's own says every one is installed, so nothing is
# fetched.

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
file(WRITE ${WORK}/bin/dpkg-query "#!/bin/sh\nprintf 'install ok installed'\n")
file(CHMOD ${WORK}/bin/dpkg-query PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${WORK}/bin:$ENV{PATH}")
# The scratch folder may lie inside a clone (a build folder does): git looks no
# further up than it.
set(ENV{GIT_CEILING_DIRECTORIES} "${WORK}")

function(copy_of_the_scripts into)
  file(MAKE_DIRECTORY ${into}/scripts)
  file(COPY ${SOURCE}/scripts/setup.sh DESTINATION ${into}/scripts)
  file(COPY ${SOURCE}/.githooks DESTINATION ${into})
endfunction()

function(run_setup in)
  execute_process(COMMAND bash ${in}/scripts/setup.sh WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "setup.sh in ${in} ended with ${status}: ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

# A fresh clone.
copy_of_the_scripts(${WORK}/clone)
execute_process(COMMAND git init -q ${WORK}/clone RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git init failed")
endif()
run_setup(${WORK}/clone)
execute_process(COMMAND git -C ${WORK}/clone config core.hooksPath OUTPUT_VARIABLE path
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT path STREQUAL ".githooks")
  message(FATAL_ERROR "core.hooksPath in the clone is '${path}', not .githooks")
endif()

# The hook it turned on refuses a long subject and takes a short one.
execute_process(COMMAND git -C ${WORK}/clone -c user.name=t -c user.email=t@example.invalid
                        commit -q --allow-empty -m "A subject well over seventy-two characters long, which git must refuse here"
                RESULT_VARIABLE long ERROR_QUIET)
execute_process(COMMAND git -C ${WORK}/clone -c user.name=t -c user.email=t@example.invalid
                        commit -q --allow-empty -m "A short subject"
                RESULT_VARIABLE short)
if(long EQUAL 0 OR NOT short EQUAL 0)
  message(FATAL_ERROR "the hook took a long subject (${long}) or refused a short one (${short})")
endif()

# An unpacked archive: no work tree, nothing to set, no complaint.
copy_of_the_scripts(${WORK}/archive)
run_setup(${WORK}/archive)
if(err MATCHES "fatal|hook")
  message(FATAL_ERROR "setup.sh outside a clone said: ${err}")
endif()
message(STATUS "setup.sh turns the hook on in a clone and runs without one")
