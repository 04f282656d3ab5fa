# Whole runs of the automatic player on the shipped game: in the house EASY and MEDIUM
# must reach the stair ending with two seeds each; HARD and EXTREME are only reported. And a
# recorded automatic run must replay to the same end state. A full run needs about
# three minutes of game time; ten end a stuck one as a timeout.
set(HM_AUTOPLAY_RUN ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/autoplay_run.cmake)
set(HM_AUTOPLAY_WORK ${CMAKE_CURRENT_BINARY_DIR}/autoplay)
foreach(difficulty EASY MEDIUM HARD EXTREME)
  if(difficulty STREQUAL "EASY" OR difficulty STREQUAL "MEDIUM")
    set(expect stair)
  else()
    set(expect report)
  endif()
  foreach(seed 1 2)
    set(name autoplay_${difficulty}_${seed})
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DDIFFICULTY=${difficulty} -DSEED=${seed}
                     -DEXPECT=${expect} -DTIME_LIMIT=600 -DWORK=${HM_AUTOPLAY_WORK} -P ${HM_AUTOPLAY_RUN})
    set_tests_properties(${name} PROPERTIES LABELS autoplay TIMEOUT 600)
  endforeach()
endforeach()
# The school: EASY and MEDIUM must take the photo with two seeds each (a run is about
# 35 s of game time; five minutes end a stuck one); HARD and EXTREME are reported.
foreach(difficulty EASY MEDIUM HARD EXTREME)
  if(difficulty STREQUAL "EASY" OR difficulty STREQUAL "MEDIUM")
    set(expect photo)
  else()
    set(expect report)
  endif()
  foreach(seed 1 2)
    set(name autoplay_Scen1_${difficulty}_${seed})
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DLEVEL=Scen1 -DDIFFICULTY=${difficulty}
                     -DSEED=${seed} -DEXPECT=${expect} -DTIME_LIMIT=300 -DWORK=${HM_AUTOPLAY_WORK} -P ${HM_AUTOPLAY_RUN})
    set_tests_properties(${name} PROPERTIES LABELS autoplay TIMEOUT 600)
  endforeach()
endforeach()
add_test(NAME autoplay_replay
         COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DMODE=replay -DTIME_LIMIT=60
                 -DWORK=${HM_AUTOPLAY_WORK} -P ${HM_AUTOPLAY_RUN})
set_tests_properties(autoplay_replay PROPERTIES LABELS autoplay TIMEOUT 600)
