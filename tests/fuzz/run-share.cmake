# One share of a fuzz target's runs: FUZZER mutates the inputs of the SEEDS folders RUNS times
# with random seed SEED, new inputs going to NEW, which starts empty every time: a share replays
# the same inputs in every build, so its cost is the same from run to run.
# Leaks are found by the leak checker at the end of the run, over every input the run executed;
# the fuzzer's own check after each input that keeps memory (the stand-in host keeps the records of
# closed documents, so nearly every input does) would run the input again and scan the whole heap
# each time, a cost that follows the random mutations rather than the inputs.
file(REMOVE_RECURSE ${NEW})
file(MAKE_DIRECTORY ${NEW})
separate_arguments(seed_folders UNIX_COMMAND "${SEEDS}")
execute_process(COMMAND ${FUZZER} -detect_leaks=0 -runs=${RUNS} -max_len=${MAX_LEN} -seed=${SEED} ${NEW} ${seed_folders}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${status}); the input it names is in the build folder")
endif()
