# A fuzzing run of SECONDS over a copy of the seeds (the fuzzer adds what it finds to the
# copy). A failing input is kept beside the copy as corpus_<name>-crash-<hash>.
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=4096
                        -artifact_prefix=${WORK}- ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzer failed (${result})")
endif()
