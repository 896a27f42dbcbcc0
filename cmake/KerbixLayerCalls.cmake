# Fails when a layer of the stand-in host calls a function that only a layer it may not use defines:
# a call against the layers' direction, which no include or link rule sees when the callee is
# declared by hand. Run by the build once the layers' archives are made:
#   cmake -DNM=nm -DLAYERS=core,model,... -DARCHIVE_<layer>=path -DUSES_<layer>=model,core -DSTAMP=file -P ...
# The assembly, which may call every layer, is one more "layer" that none uses.
cmake_minimum_required(VERSION 3.25)

# The symbols of an archive of one nm type class, one list item each.
function(symbols archive options pattern out)
  execute_process(COMMAND ${NM} --format=posix ${options} ${archive} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${NM} could not read ${archive}")
  endif()
  string(REGEX MATCHALL "[^\n]+ ${pattern}[^\n]*" lines "${text}")
  list(TRANSFORM lines REPLACE " ${pattern}.*" "")
  list(REMOVE_DUPLICATES lines)
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" LAYERS "${LAYERS}")
foreach(layer IN LISTS LAYERS)
  string(REPLACE "," ";" USES_${layer} "${USES_${layer}}")
endforeach()
foreach(layer IN LISTS LAYERS)
  # What a layer defines for others: its strong global definitions (inline code, W and V, is
  # everyone's).
  symbols(${ARCHIVE_${layer}} "--defined-only;--extern-only" "[TDBR]( |$)" defined_${layer})
  symbols(${ARCHIVE_${layer}} "--undefined-only" "U( |$)" called_${layer})
endforeach()

set(wrong)
foreach(layer IN LISTS LAYERS)
  foreach(other IN LISTS LAYERS)
    if(other STREQUAL layer OR other IN_LIST USES_${layer} OR NOT called_${layer})
      continue()
    endif()
    # The calls of `layer` that `other` answers: those that remain when its definitions are taken away.
    set(outside ${called_${layer}})
    list(REMOVE_ITEM outside ${defined_${other}})
    set(into ${called_${layer}})
    if(outside)
      list(REMOVE_ITEM into ${outside})
    endif()
    foreach(symbol IN LISTS into)
      string(APPEND wrong "  ${layer} calls ${symbol}, defined in ${other}\n")
    endforeach()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "calls against the host's layers (a layer may call only the layers it uses):\n${wrong}")
endif()
file(TOUCH ${STAMP})
