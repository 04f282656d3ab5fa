# One tour of a level's trigger volumes as CI runs it (cmake -P):
#
#   -DBINARY=<hollowmay> -DLEVEL=Scene1 -DSEED=1 -DWORK=<folder> -DEXPECT=all|report [-DTIME_LIMIT=1500]
#
# plays the tour from a fresh preference file and prints its table; with EXPECT=all
# it fails unless every volume was entered and changed something (exit 0 and a
# summary "toured=N/N fired=N"); with report it only prints the table.
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY "${WORK}")
if(NOT DEFINED TIME_LIMIT)
  set(TIME_LIMIT 1500)
endif()
set(prefs "${WORK}/tour_prefs_${LEVEL}_${SEED}.json")
file(REMOVE "${prefs}")
execute_process(COMMAND "${BINARY}" --headless --autoplay --tour --level ${LEVEL} --seed ${SEED}
                        --time-limit ${TIME_LIMIT} --prefs "${prefs}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(STRIP "${out}" out)
string(REGEX MATCHALL "(^|\n)(tour: |toured=)[^\n]*" table "${out}")
string(REPLACE ";" "" table "${table}")
string(REGEX REPLACE ".*\n" "" last "${out}")
message(STATUS "${LEVEL} tour, seed ${SEED} (exit ${rc}):${table}")
if(EXPECT STREQUAL "all")
  string(REGEX MATCH "^toured=([0-9]+)/([0-9]+) fired=([0-9]+)$" whole "${last}")
  if(NOT rc EQUAL 0 OR whole STREQUAL "" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR NOT CMAKE_MATCH_3 EQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "the tour of ${LEVEL} left volumes not entered or without an effect (exit ${rc}): ${last}\n${err}")
  endif()
endif()
