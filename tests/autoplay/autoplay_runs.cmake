# Whole runs of the automatic player on the shipped game. In the house EASY and MEDIUM
# must reach the stair ending with two seeds each (a full run needs about three
# minutes of game time; ten end a stuck one as a timeout); in the school they must
# take the photo (about 35 s; five minutes end a stuck one), and in the farmhouse
# reach the ending asked for. HARD and EXTREME are
# only reported. Every run skips the house's intro with a tap, but the house's EASY
# with seed 2, which watches it to its end before it plays. And a recorded automatic
# run must replay to the same end state.
set(HM_AUTOPLAY_RUN ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/autoplay_run.cmake)
set(HM_AUTOPLAY_WORK ${CMAKE_CURRENT_BINARY_DIR}/autoplay)
foreach(level Scene1 Scen1)
  if(level STREQUAL "Scene1")
    set(ending stair)
    set(limit 600)
    set(prefix autoplay)
  else()
    set(ending photo)
    set(limit 300)
    set(prefix autoplay_${level})
  endif()
  foreach(difficulty EASY MEDIUM HARD EXTREME)
    if(difficulty STREQUAL "EASY" OR difficulty STREQUAL "MEDIUM")
      set(expect ${ending})
    else()
      set(expect report)
    endif()
    foreach(seed 1 2)
      set(name ${prefix}_${difficulty}_${seed})
      set(watch OFF)
      if(level STREQUAL "Scene1" AND difficulty STREQUAL "EASY" AND seed EQUAL 2)
        set(watch ON)
      endif()
      add_test(NAME ${name}
               COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DLEVEL=${level} -DDIFFICULTY=${difficulty}
                       -DSEED=${seed} -DEXPECT=${expect} -DWATCH_INTRO=${watch} -DTIME_LIMIT=${limit} -DWORK=${HM_AUTOPLAY_WORK}
                       -P ${HM_AUTOPLAY_RUN})
      set_tests_properties(${name} PROPERTIES LABELS autoplay TIMEOUT 600)
    endforeach()
  endforeach()
endforeach()
# In the farmhouse EASY and MEDIUM with two seeds each must reach both endings: the
# door after the eight pages, and the family after the hidden room.
foreach(ending door family)
  foreach(difficulty EASY MEDIUM)
    foreach(seed 1 2)
      set(name autoplay_Scen2_${ending}_${difficulty}_${seed})
      add_test(NAME ${name}
               COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DLEVEL=Scen2 -DENDING=${ending}
                       -DDIFFICULTY=${difficulty} -DSEED=${seed} -DEXPECT=${ending} -DTIME_LIMIT=300
                       -DWORK=${HM_AUTOPLAY_WORK} -P ${HM_AUTOPLAY_RUN})
      set_tests_properties(${name} PROPERTIES LABELS autoplay TIMEOUT 600)
    endforeach()
  endforeach()
endforeach()
add_test(NAME autoplay_replay
         COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DMODE=replay -DTIME_LIMIT=60
                 -DWORK=${HM_AUTOPLAY_WORK} -P ${HM_AUTOPLAY_RUN})
set_tests_properties(autoplay_replay PROPERTIES LABELS autoplay TIMEOUT 600)
# The tour of the levels' trigger volumes, reported. (The house's is to fail on any
# volume not entered or without an effect once its scares are all in place: set
# HM_TOUR_GATED to the levels that must pass.)
set(HM_TOUR_RUN ${CMAKE_CURRENT_SOURCE_DIR}/autoplay/tour_run.cmake)
set(HM_TOUR_GATED "")
foreach(level Scene1 Scen1 Scen2)
  if(level IN_LIST HM_TOUR_GATED)
    set(expect all)
  else()
    set(expect report)
  endif()
  add_test(NAME autoplay_tour_${level}
           COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:hollowmay> -DLEVEL=${level} -DSEED=1 -DEXPECT=${expect}
                   -DWORK=${HM_AUTOPLAY_WORK} -P ${HM_TOUR_RUN})
  set_tests_properties(autoplay_tour_${level} PROPERTIES LABELS autoplay TIMEOUT 900)
endforeach()
