# Runs kerbix-host on a script that must fail, and checks the message names the line.
execute_process(COMMAND ${HOST} --bundle ${BUNDLE} ${SCRIPT} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "kerbix-host succeeded on a failing script")
endif()
if(NOT err MATCHES "line 3: unknown command 'frobnicate'")
  message(FATAL_ERROR "message does not name the line: ${err}")
endif()
