# The program with what it finds beside itself (its PDF writer, its fonts, the host's bundles) and
# the plug-in's bundle, copied to another folder as a moved build folder is: the copy runs the
# export example and writes its PDF files. Without its own PDF writer the copy's export fails and
# names the file beside it that it looked for, not the build's.
#   cmake -DBUILD=dir -DSCRIPT=export.job -DSAMPLE=export-sample.sdoc -DWORK=dir -P moved-build.cmake
set(moved ${WORK}/moved)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${moved})
file(COPY ${BUILD}/kerbix-host ${BUILD}/kerbix-pdf-writer.so ${BUILD}/fonts ${BUILD}/host-bundles
          ${BUILD}/KerbixAI30.plugin DESTINATION ${moved})
set(HOST ${moved}/kerbix-host)
set(BUNDLE ${moved}/KerbixAI30.plugin)
set(example ${WORK}/example)
set(WORK ${example})
include(${CMAKE_CURRENT_LIST_DIR}/export-example.cmake)

file(REMOVE ${moved}/kerbix-pdf-writer.so)
file(REMOVE_RECURSE ${example})
file(MAKE_DIRECTORY ${example}/print ${example}/cut)
file(COPY_FILE ${SAMPLE} ${example}/Carton.sdoc)
execute_process(COMMAND ${HOST} --bundle ${BUNDLE} --report ${SCRIPT} WORKING_DIRECTORY ${example}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
string(FIND "${report}" "the PDF writer ${moved}/kerbix-pdf-writer.so cannot be loaded" named)
if(named EQUAL -1)
  message(FATAL_ERROR "without its PDF writer the copy did not say which it looked for (${result}):\n${report}${errors}")
endif()
file(GLOB written ${example}/print/*.pdf ${example}/cut/*.pdf)
if(written)
  message(FATAL_ERROR "without its PDF writer the copy wrote ${written}")
endif()
file(REMOVE_RECURSE ${WORK})
