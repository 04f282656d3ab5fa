# One run of the automatic player as CI runs it (cmake -P):
#
#   -DBINARY=<hollowmay> -DDIFFICULTY=EASY -DSEED=1 -DWORK=<folder> -DEXPECT=stair|photo|door|family|report
#       [-DLEVEL=Scene1|Scen1|Scen2] [-DENDING=door|family] [-DWATCH_INTRO=ON]
#       plays a whole run from a fresh preference file in the level (the house by
#       default), watching the house's intro to its end with WATCH_INTRO, else
#       skipping it (in the farmhouse going for ENDING); with EXPECT=stair, photo, door
#       or family it fails unless the last line starts
#       with "outcome=" and that word; with report it only prints it.
#   -DBINARY=<hollowmay> -DMODE=replay -DWORK=<folder> [-DTIME_LIMIT=60]
#       records an automatic run and checks that playing the recording back ends with
#       the same digest line and the same last line.
cmake_minimum_required(VERSION 3.25)

function(last_line text out)
  string(STRIP "${text}" text)
  string(REGEX REPLACE ".*\n" "" line "${text}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

function(line_starting text prefix out)
  string(REGEX MATCH "(^|\n)${prefix}[^\n]*" line "${text}")
  string(STRIP "${line}" line)
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED TIME_LIMIT)
  set(TIME_LIMIT 1200)
endif()

if(MODE STREQUAL "replay")
  set(prefs "${WORK}/replay_prefs.json")
  set(record "${WORK}/replay_record.json")
  file(REMOVE "${prefs}" "${record}")
  execute_process(COMMAND "${BINARY}" --headless --autoplay --difficulty EASY --seed 3 --time-limit ${TIME_LIMIT}
                          --prefs "${prefs}" --record "${record}" --digest
                  OUTPUT_VARIABLE recorded ERROR_VARIABLE recordedErr RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the recorded run failed (${rc}):\n${recorded}\n${recordedErr}")
  endif()
  execute_process(COMMAND "${BINARY}" --headless --input "${record}" --digest
                  OUTPUT_VARIABLE replayed ERROR_VARIABLE replayedErr RESULT_VARIABLE rc)
  line_starting("${recorded}" "digest=" recordedDigest)
  line_starting("${replayed}" "digest=" replayedDigest)
  last_line("${recorded}" recordedLast)
  last_line("${replayed}" replayedLast)
  message(STATUS "recorded: ${recordedDigest} / ${recordedLast}")
  message(STATUS "replayed: ${replayedDigest} / ${replayedLast}")
  if(NOT rc EQUAL 0 OR recordedDigest STREQUAL "" OR NOT recordedDigest STREQUAL replayedDigest
     OR NOT recordedLast STREQUAL replayedLast OR NOT recordedLast MATCHES "^outcome=")
    message(FATAL_ERROR "the replay went another way (exit ${rc}):\n${replayed}\n${replayedErr}")
  endif()
  return()
endif()

if(NOT DEFINED LEVEL)
  set(LEVEL Scene1)
endif()
set(prefs "${WORK}/prefs_${LEVEL}${ENDING}_${DIFFICULTY}_${SEED}.json")
file(REMOVE "${prefs}")
set(extra)
if(WATCH_INTRO)
  set(extra --watch-intro)
endif()
if(DEFINED ENDING)
  list(APPEND extra --ending ${ENDING})
endif()
execute_process(COMMAND "${BINARY}" --headless --autoplay --level ${LEVEL} --difficulty ${DIFFICULTY} --seed ${SEED}
                        --time-limit ${TIME_LIMIT} --prefs "${prefs}" ${extra}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
last_line("${out}" line)
message(STATUS "${LEVEL} ${ENDING} ${DIFFICULTY} seed ${SEED}: ${line}")
if(NOT EXPECT STREQUAL "report" AND (NOT rc EQUAL 0 OR NOT line MATCHES "^outcome=${EXPECT}"))
  message(FATAL_ERROR "${LEVEL} ${DIFFICULTY} seed ${SEED} did not end with ${EXPECT} (exit ${rc}): ${line}\n${err}")
endif()
