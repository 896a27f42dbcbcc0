# Runs kerbix-host where it must refuse or report a failure, and checks each refusal is clean:
# the exit status, the message, and that no file in the way was changed.
set(dir ${WORK}/refusals)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

# expect(STATUS zero|nonzero ERROR regex ARGS ...)
function(expect)
  cmake_parse_arguments(E "" "STATUS;ERROR" "ARGS" ${ARGN})
  execute_process(COMMAND ${HOST} --bundle ${BUNDLE} ${E_ARGS} RESULT_VARIABLE status ERROR_VARIABLE err
                  OUTPUT_QUIET TIMEOUT 60)
  if(E_STATUS STREQUAL "zero" AND NOT status EQUAL 0)
    message(FATAL_ERROR "kerbix-host ${E_ARGS} exited ${status}: ${err}")
  elseif(E_STATUS STREQUAL "nonzero" AND status EQUAL 0)
    message(FATAL_ERROR "kerbix-host ${E_ARGS} exited 0: ${err}")
  endif()
  if(NOT err MATCHES "${E_ERROR}")
    message(FATAL_ERROR "kerbix-host ${E_ARGS}: the message does not match '${E_ERROR}': ${err}")
  endif()
endfunction()

function(expect_unchanged path text)
  file(READ ${path} now)
  if(NOT now STREQUAL text)
    message(FATAL_ERROR "${path} changed: ${now}")
  endif()
endfunction()

# A command line the program does not take: the unknown word is named, the usage told, exit code 2.
execute_process(COMMAND ${HOST} --bundle ${BUNDLE} --frob RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET
                TIMEOUT 60)
if(NOT status EQUAL 2 OR NOT err MATCHES "^kerbix-host: unknown option --frob\nusage: kerbix-host --bundle PATH .*\n       kerbix-host --options\n$")
  message(FATAL_ERROR "kerbix-host --frob exited ${status}: ${err}")
endif()

# The plug-in declines to start: its code is told and the run fails, unless the Option key was held.
expect(STATUS nonzero ERROR "the plug-in declined to start: start-up code 1315918708" ARGS --without-suite "AI Folders Suite")
expect(STATUS zero ERROR "the plug-in did not load: the Option key was held" ARGS --option-key)

# Preferences that cannot be written at the end fail the run and stay as they were.
set(prefs "{\"Kerbix\": {\"kept\": [1, 2]}}\n")
file(WRITE ${dir}/readonly.json "${prefs}")
file(CHMOD ${dir}/readonly.json PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
expect(STATUS nonzero ERROR "preferences not saved: cannot write .*readonly.json: the file is read-only"
       ARGS --prefs ${dir}/readonly.json)
expect_unchanged(${dir}/readonly.json "${prefs}")
# Preferences that exist but cannot be read keep the host from starting.
file(MAKE_DIRECTORY ${dir}/folder.json)
expect(STATUS nonzero ERROR "preferences: cannot read .*folder.json: it is a folder" ARGS --prefs ${dir}/folder.json)
if(NOT IS_DIRECTORY ${dir}/folder.json)
  message(FATAL_ERROR "the preferences folder was replaced")
endif()

# A save to a FIFO or over a planted link is refused; what stood there stays.
execute_process(COMMAND mkfifo ${dir}/fifo.sdoc RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make a FIFO")
endif()
file(WRITE ${dir}/victim "precious")
file(CREATE_LINK ${dir}/victim ${dir}/link.sdoc SYMBOLIC)
foreach(target fifo.sdoc link.sdoc)
  file(WRITE ${dir}/save.job "new 100 100\nsave-as ${dir}/${target}\n")
  expect(STATUS nonzero ERROR "line 2: save-as: cannot write .*${target}: it is not a regular file" ARGS ${dir}/save.job)
endforeach()
expect_unchanged(${dir}/victim "precious")
if(NOT IS_SYMLINK ${dir}/link.sdoc)
  message(FATAL_ERROR "the link was replaced")
endif()
file(REMOVE_RECURSE ${dir})
