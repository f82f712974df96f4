# Phase cards: the card and its two faces, the level bar, the level-up button, the tap circle
# and the list that builds the cards.
target_sources(orvane_gameplay PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Phase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LockedPhase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnlockedPhase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhaseList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhaseUpgradeButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapCircle.cpp)
target_link_libraries(orvane_gameplay PUBLIC orvane_engine_motion)

orvane_add_test(gameplay_phases_test
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/Phase_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PhaseList_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/PhaseUpgradeButton_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TapCircle_test.cpp
    DEPS orvane_gameplay)
